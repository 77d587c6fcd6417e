-- The ERP's stored routines on PostgreSQL: the same meanings and figures as the embedded
-- engine's (src/server/sqlite/routines.cpp). Oracle's S.P.R is the function S.P__R, S.R stays
-- S.R. Runs after the tables exist and may run again: every object is created or replaced.
--
-- Codes are numeric and dates timestamp: a code bound as text reaches them as an untyped
-- literal and is read as a number, a date as "yyyy-MM-dd[ HH:mm:ss]". Dates compare by day,
-- a code of 0 (or NULL) where "every company / warehouse" is meant takes every one.

-- ---- internal: running totals of the stock ledger ---------------------------------------

-- Totals of the last movement of a material before the day `fim` (exclusive): of one
-- warehouse (quantity out only), else of a company's warehouses, else (both 0) of every
-- warehouse. One backward index seek each, however long the history.
CREATE OR REPLACE FUNCTION zanto_mat.z_totais_antes(
    p_material numeric, p_fim timestamp, p_empresa numeric, p_almoxarifado numeric,
    OUT entrada numeric, OUT saida numeric, OUT valor numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_almoxarifado <> 0 THEN
        SELECT 0, c.saida_acumulada, 0 INTO entrada, saida, valor
          FROM zanto_mat.conta_corrente_estoque c
         WHERE c.codigo_material = p_material AND c.codigo_almoxarifado = p_almoxarifado
           AND c.data_saldo < p_fim
         ORDER BY c.data_saldo DESC, c.id_movimento DESC LIMIT 1;
    ELSIF p_empresa <> 0 THEN
        SELECT c.entrada_acumulada_empresa, c.saida_acumulada_empresa, c.valor_acumulado_empresa
          INTO entrada, saida, valor
          FROM zanto_mat.conta_corrente_estoque c
         WHERE c.codigo_material = p_material AND c.codigo_empresa = p_empresa
           AND c.data_saldo < p_fim
         ORDER BY c.data_saldo DESC, c.id_movimento DESC LIMIT 1;
    ELSE
        SELECT c.entrada_acumulada_material, c.saida_acumulada_material,
               c.valor_acumulado_material
          INTO entrada, saida, valor
          FROM zanto_mat.conta_corrente_estoque c
         WHERE c.codigo_material = p_material AND c.data_saldo < p_fim
         ORDER BY c.data_saldo DESC, c.id_movimento DESC LIMIT 1;
    END IF;
    entrada := coalesce(entrada, 0);
    saida := coalesce(saida, 0);
    valor := coalesce(valor, 0);
END $$;

-- Movements of a material over the days [p_de, p_ate) read from the ledger: the totals at
-- the end minus those before the start; no start means since the first movement, a start not
-- before the end means nothing moved.
CREATE OR REPLACE FUNCTION zanto_mat.z_movimentos_razao(
    p_material numeric, p_de date, p_ate date, p_empresa numeric, p_almoxarifado numeric,
    OUT entrada numeric, OUT saida numeric, OUT valor numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    antes record;
BEGIN
    IF p_de IS NOT NULL AND p_de >= p_ate THEN
        entrada := 0; saida := 0; valor := 0;
        RETURN;
    END IF;
    SELECT * INTO entrada, saida, valor
      FROM zanto_mat.z_totais_antes(p_material, p_ate, p_empresa, p_almoxarifado);
    IF p_de IS NOT NULL THEN
        SELECT * INTO antes
          FROM zanto_mat.z_totais_antes(p_material, p_de, p_empresa, p_almoxarifado);
        entrada := entrada - antes.entrada;
        saida := saida - antes.saida;
        valor := valor - antes.valor;
    END IF;
END $$;

-- The same from the month rows: a month whose movements all fall inside the period is its
-- row; a month the period cuts between two of its movements (at most the first and the last)
-- is read from the ledger. Days compare as yyyymmdd numbers.
CREATE OR REPLACE FUNCTION zanto_mat.z_movimentos(
    p_material numeric, p_de date, p_ate date, p_empresa numeric, p_almoxarifado numeric,
    OUT entrada numeric, OUT saida numeric, OUT valor numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    inicio integer := coalesce(to_char(p_de, 'YYYYMMDD')::integer, 0);
    fim integer := to_char(p_ate, 'YYYYMMDD')::integer;
    cortes integer[];
    ano_mes integer;
    mes date;
    parte record;
BEGIN
    entrada := 0; saida := 0; valor := 0;
    IF p_de IS NOT NULL AND p_de >= p_ate THEN
        RETURN;
    END IF;
    SELECT coalesce(array_agg(DISTINCT m.ano_mes), '{}') INTO cortes
      FROM zanto_mat.conta_corrente_estoque_mes m
     WHERE m.codigo_material = p_material AND m.ano_mes BETWEEN inicio / 100 AND fim / 100
       AND CASE WHEN p_almoxarifado <> 0 THEN m.codigo_almoxarifado = p_almoxarifado
                ELSE p_empresa = 0 OR m.codigo_empresa = p_empresa END
       AND m.ano_mes * 100 + m.ultimo_dia >= inicio AND m.ano_mes * 100 + m.primeiro_dia < fim
       AND (m.ano_mes * 100 + m.primeiro_dia < inicio OR m.ano_mes * 100 + m.ultimo_dia >= fim);
    SELECT coalesce(sum(m.quantidade_entrada), 0), coalesce(sum(m.quantidade_saida), 0),
           coalesce(sum(m.valor_entrada), 0)
      INTO entrada, saida, valor
      FROM zanto_mat.conta_corrente_estoque_mes m
     WHERE m.codigo_material = p_material AND m.ano_mes BETWEEN inicio / 100 AND fim / 100
       AND CASE WHEN p_almoxarifado <> 0 THEN m.codigo_almoxarifado = p_almoxarifado
                ELSE p_empresa = 0 OR m.codigo_empresa = p_empresa END
       AND m.ano_mes * 100 + m.ultimo_dia >= inicio AND m.ano_mes * 100 + m.primeiro_dia < fim
       AND m.ano_mes <> ALL (cortes);
    FOREACH ano_mes IN ARRAY cortes LOOP
        mes := make_date(ano_mes / 100, ano_mes % 100, 1);
        SELECT * INTO parte
          FROM zanto_mat.z_movimentos_razao(p_material, greatest(p_de, mes),
                   least(p_ate, (mes + interval '1 month')::date), p_empresa, p_almoxarifado);
        entrada := entrada + parte.entrada;
        saida := saida + parte.saida;
        valor := valor + parte.valor;
    END LOOP;
END $$;

-- A code where 0 (or NULL) stands for "every one"; a fraction counts as its whole part.
CREATE OR REPLACE FUNCTION zanto_mat.z_codigo(p numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(trunc(p), 0) $$;

-- ---- ZANTO ---------------------------------------------------------------------------------

-- ZANTO.PKG_ZANTO.GET_EMPRESA: the company SET_EMPRESA last set on this connection; NULL
-- before. Kept in a session setting (a SET_EMPRESA inside a transaction that is rolled back is
-- undone with it).
CREATE OR REPLACE FUNCTION zanto.pkg_zanto__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT trim_scale(nullif(current_setting('zanto.empresa', true), '')::numeric)
$$;

-- ZANTO.PKG_ZANTO.SET_EMPRESA(company): this connection's current company (NULL: none).
CREATE OR REPLACE FUNCTION zanto.pkg_zanto__set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM set_config('zanto.empresa', coalesce(p_empresa::text, ''), false);
END $$;

-- ZANTO.SET_NLS_PARAMETERS: the session settings the routines and the module assume: dates
-- read and written year first.
CREATE OR REPLACE FUNCTION zanto.set_nls_parameters() RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM set_config('datestyle', 'ISO, YMD', false);
END $$;

-- ZANTO.PERMISSAO_EMPRESA(company): 1 when the login may use the company, else 0.
CREATE OR REPLACE FUNCTION zanto.permissao_empresa(p_empresa numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM zanto_fis.usuario_empresa u
                              WHERE u.usuario = upper(btrim(session_user::text))
                                AND u.codigo_empresa = p_empresa)
                THEN 1 ELSE 0 END
$$;

-- ---- ZANTO.PKG_ERRO.MENSAGEM_ERRO ----------------------------------------------------------

-- Upper-case names of a constraint's table and columns, by the constraint's name.
CREATE OR REPLACE FUNCTION zanto.z_restricao(p_nome text, OUT tabela text, OUT colunas text)
LANGUAGE sql STABLE AS $$
    SELECT upper(r.relname),
           upper((SELECT string_agg(a.attname, ', ' ORDER BY k.ord)
                    FROM unnest(c.conkey) WITH ORDINALITY k(num, ord)
                    JOIN pg_catalog.pg_attribute a
                      ON a.attrelid = c.conrelid AND a.attnum = k.num))
      FROM pg_catalog.pg_constraint c
      JOIN pg_catalog.pg_class r ON r.oid = c.conrelid
      JOIN pg_catalog.pg_namespace n ON n.oid = r.relnamespace
     WHERE c.conname = p_nome
     ORDER BY n.nspname LIKE 'zanto%' DESC, n.nspname
     LIMIT 1
$$;

-- The user's message for an error text: Portuguese, says what happened and what to do; never
-- empty and never the raw text. The message follows the error's kind, the SQLSTATE leading the
-- text ("SQLSTATE 23505: ...", or "23505: ..."), or for a routine's own refusal (P0001) the
-- Oracle code leading its text ("ORA-01476: ..."); the wording is read only for the names a
-- message shows. The embedded engine's routine decides alike, kind for kind.
CREATE OR REPLACE FUNCTION zanto.pkg_erro__mensagem_erro(p_erro text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    t text := btrim(coalesce(p_erro, ''));
    lead text[];
    estado text := '';
    classe text;
    ora text;
    nome text;
    tabela text;
    colunas text;
    invalido constant text := 'Valor inválido: o dado informado não é aceito pelas regras do '
        'cadastro.' || chr(10) || 'Verifique os valores, datas e tamanhos dos campos.';
    conversao constant text := 'Valor inválido: um dado informado não pôde ser convertido para o '
        'tipo esperado (número ou data).' || chr(10) || 'Verifique os valores digitados.';
    numero constant text := 'Número inválido: um texto que não é número foi usado ou comparado '
        'como número.' || chr(10) || 'Verifique os valores digitados.';
    divisao constant text := 'Divisão por zero: um cálculo dividiu um valor por zero.' || chr(10) ||
        'Verifique os valores informados.';
    inesperado constant text := 'Ocorreu um erro inesperado na operação.' || chr(10) ||
        'Use "Copiar informações técnicas" e envie o texto ao suporte do sistema.';
BEGIN
    -- The accounting's refusal is known by its mark wherever it stands.
    IF t ~* 'ctb_online' THEN
        RETURN 'A contabilização da operação foi recusada pela contabilidade.' || chr(10) ||
               'Verifique as inconsistências contábeis.';
    END IF;
    -- A code has a digit: "ERROR:" or "FATAL:" leading a text are no kind.
    lead := regexp_match(t, '^(?:SQLSTATE\s*)?([0-9A-Z]{5})(?=[:\s]|$):?\s*(.*)$', 'is');
    IF lead IS NOT NULL AND lead[1] ~ '[0-9]' THEN
        estado := upper(lead[1]);
        ora := substring(lead[2] FROM '(?i)^ORA-([0-9]{5})');
    ELSE
        ora := substring(t FROM '(?i)^ORA-([0-9]{5})');
    END IF;
    classe := left(estado, 2);

    IF estado = '23505' THEN
        nome := substring(t FROM '(?i)unique constraint "([^"]+)"');
        SELECT r.tabela, r.colunas INTO tabela, colunas FROM zanto.z_restricao(nome) r;
        IF colunas IS NULL THEN
            colunas := upper(substring(t FROM '(?i)key \(([^)]*)\)='));
        END IF;
        RETURN format('Registro já cadastrado: já existe um registro com o mesmo valor em %s (%s).',
                      coalesce(colunas, ''), coalesce(tabela, '')) || chr(10) ||
               'Verifique os dados informados.';
    ELSIF estado = '23503' THEN
        RETURN 'Operação não permitida: o registro faz referência a um cadastro inexistente, ou '
               'outros registros dependem dele.' || chr(10) || 'Verifique os códigos informados.';
    ELSIF estado = '23502' THEN
        colunas := upper(substring(t FROM '(?i)null value in column "([^"]+)"'));
        tabela := upper(substring(t FROM '(?i)null value in column "[^"]+" of relation "([^"]+)"'));
        RETURN format('Campo obrigatório não informado: %s (%s).', coalesce(colunas, ''),
                      coalesce(tabela, ''));
    -- Rules of the table (checks, refusing triggers) and texts longer than their column.
    ELSIF classe = '23' OR estado = '22001' THEN
        RETURN invalido;
    ELSIF estado IN ('40001', '40P01', '55P03', '55006') THEN
        RETURN 'O banco de dados está ocupado por outro usuário ou processo.' || chr(10) ||
               'Aguarde alguns instantes e tente novamente.';
    ELSIF estado = '25006' THEN
        RETURN 'O banco de dados está aberto somente para leitura: a alteração não foi gravada.' ||
               chr(10) || 'Procure o administrador do sistema.';
    ELSIF estado = '42501' THEN
        RETURN 'Acesso negado: o usuário não tem permissão para esta operação no banco de dados.' ||
               chr(10) || 'Solicite a permissão ao administrador do sistema.';
    ELSIF estado = '42P01' THEN
        -- Named without its schema, as the embedded engine, one file of every schema, names it.
        nome := upper(substring(t FROM '(?i)relation "(?:[^"]*\.)?([^".]+)" does not exist'));
        RETURN format('Tabela ou visão inexistente no banco de dados: %s.', coalesce(nome, '')) ||
               chr(10) || 'Procure o suporte do sistema.';
    ELSIF estado = '42703' THEN
        nome := upper(replace(substring(t FROM '(?i)column (\S+)'), '"', ''));
        RETURN format('Coluna inexistente no banco de dados: %s.', coalesce(nome, '')) ||
               chr(10) || 'Procure o suporte do sistema.';
    ELSIF estado = '42883' THEN
        -- A routine, or an operator between types that do not meet.
        nome := upper(replace(substring(t FROM '(?i)(?:function|procedure) ([^(\s]+)\('), '__', '.'));
        IF nome IS NULL THEN
            RETURN conversao;
        END IF;
        RETURN format('Rotina inexistente no banco de dados: %s.', nome) || chr(10) ||
               'Procure o suporte do sistema.';
    ELSIF estado = '22012' THEN
        RETURN divisao;
    ELSIF estado = '22P02' THEN
        RETURN numero;
    ELSIF estado IN ('22007', '22008', '22003', '22018', '42804') THEN
        RETURN conversao;
    ELSIF estado = '0A000' THEN
        RETURN 'Comando não suportado pelo banco de dados.' || chr(10) ||
               'Procure o suporte do sistema.';
    ELSIF estado IN ('53100', 'XX001', 'XX002') OR classe = '58' THEN
        RETURN 'Não foi possível acessar o arquivo do banco de dados.' || chr(10) ||
               'Procure o administrador do sistema.';
    ELSIF classe IN ('08', '53') OR estado IN ('57P01', '57P02', '57P03') THEN
        RETURN 'Não foi possível comunicar com o servidor do banco de dados.' || chr(10) ||
               'Verifique a conexão e, se o problema continuar, procure o administrador do sistema.';
    ELSIF estado IN ('', 'P0001') THEN
        -- A routine's own refusal, by its Oracle code.
        IF ora = '01476' THEN
            RETURN divisao;
        ELSIF ora = '01722' THEN
            RETURN numero;
        ELSIF ora LIKE '018%' OR ora IN ('01426', '00932') THEN
            RETURN conversao;
        END IF;
    END IF;
    RETURN inesperado;
END $$;

-- ---- ZANTO_FIS: accounting -----------------------------------------------------------------

-- ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(account): number of its direct sub-accounts.
CREATE OR REPLACE FUNCTION zanto_fis.pkg_conta_contabil__possui_filhos(p_conta numeric)
RETURNS bigint LANGUAGE sql STABLE AS $$
    SELECT count(*) FROM zanto_fis.conta_contabil c WHERE c.codigo_conta_superior = p_conta
$$;

-- The inconsistencies of a refused posting must outlive the failed INSERT that rolls back
-- everything the posting wrote, settings and temporary tables included. Session-level
-- advisory locks are the connection's own state that a rollback leaves alone: the refused
-- posting keeps its figures (company, day, requisition, commitment, closing day, whether the
-- commitment's account exists) as shared advisory locks of this connection, each figure a
-- 64-bit number in two locks (key1 = 0x5A430000 + 2 * figure + half, key2 = that half), and
-- GRAVA_INCONSISTENCIA writes the lines from them. Shared locks never wait for one another.
CREATE OR REPLACE FUNCTION zanto_fis.z_pendencias()
RETURNS TABLE (figura integer, valor bigint) LANGUAGE sql VOLATILE AS $$
    SELECT (l.classid::bigint - 1514340352)::integer / 2,
           sum(CASE WHEN (l.classid::bigint - 1514340352) % 2 = 0 THEN l.objid::bigint
                    ELSE (CASE WHEN l.objid::bigint >= 2147483648 THEN l.objid::bigint - 4294967296
                               ELSE l.objid::bigint END) << 32 END)::bigint
      FROM pg_catalog.pg_locks l
     WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid() AND l.objsubid = 2
       AND l.granted AND l.classid::bigint BETWEEN 1514340352 AND 1514340352 + 63
     GROUP BY 1
$$;

CREATE OR REPLACE FUNCTION zanto_fis.z_esquece_pendencias() RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    l record;
BEGIN
    FOR l IN SELECT classid::bigint AS k1,
                    (CASE WHEN objid::bigint >= 2147483648 THEN objid::bigint - 4294967296
                          ELSE objid::bigint END)::integer AS k2
               FROM pg_catalog.pg_locks
              WHERE locktype = 'advisory' AND pid = pg_backend_pid() AND objsubid = 2
                AND granted AND classid::bigint BETWEEN 1514340352 AND 1514340352 + 63 LOOP
        -- Each is taken once: a posting forgets the last one's before it keeps its own.
        PERFORM pg_advisory_unlock_shared(l.k1::integer, l.k2);
    END LOOP;
END $$;

CREATE OR REPLACE FUNCTION zanto_fis.z_guarda_pendencia(p_figura integer, p_valor bigint)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    baixa bigint := p_valor & 4294967295;
BEGIN
    PERFORM pg_advisory_lock_shared(1514340352 + 2 * p_figura,
        (CASE WHEN baixa >= 2147483648 THEN baixa - 4294967296 ELSE baixa END)::integer);
    PERFORM pg_advisory_lock_shared(1514340352 + 2 * p_figura + 1, (p_valor >> 32)::integer);
END $$;

CREATE OR REPLACE FUNCTION zanto_fis.z_data_br(p date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(p, 'DD/MM/YYYY') $$;

-- ZANTO_FIS.PKG_CONTABILIZACAO.RESERVA_ORCAMENTARIA(company, date, year, number, commitment,
-- cost object): the online posting of a direct-application requisition's budget reservation.
-- A date inside the company's closed accounting period refuses it with "CTB_ONLINE"; the
-- inconsistencies wait on the connection for GRAVA_INCONSISTENCIA.
CREATE OR REPLACE FUNCTION zanto_fis.pkg_contabilizacao__reserva_orcamentaria(
    p_empresa numeric, p_data timestamp, p_ano numeric, p_numero numeric, p_empenho numeric,
    p_objeto_custo numeric)
RETURNS integer LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    empresa bigint := trunc(coalesce(p_empresa, 0))::bigint;
    dia date := p_data::date;
    fechado date;
    possui_conta boolean;
BEGIN
    SELECT f.data_fechamento::date INTO fechado
      FROM zanto_fis.fechamento_contabil f WHERE f.codigo_empresa = empresa;
    IF dia IS NULL OR fechado IS NULL OR dia > fechado THEN
        RETURN 1;
    END IF;
    -- The commitment's account among the company's own or its head's.
    possui_conta := EXISTS (
        SELECT 1 FROM zanto_fis.conta_contabil c
         WHERE c.conta = trunc(coalesce(p_empenho, 0))
           AND (c.codigo_empresa = empresa
                OR c.codigo_empresa IN (SELECT fi.codigo_empresa FROM zanto_fis.filial fi
                                         WHERE fi.codigo_empresa_filial = empresa)));
    PERFORM zanto_fis.z_esquece_pendencias();
    PERFORM zanto_fis.z_guarda_pendencia(1, empresa);
    PERFORM zanto_fis.z_guarda_pendencia(2, to_char(dia, 'J')::bigint);
    PERFORM zanto_fis.z_guarda_pendencia(3, trunc(coalesce(p_ano, 0))::bigint);
    PERFORM zanto_fis.z_guarda_pendencia(4, trunc(coalesce(p_numero, 0))::bigint);
    PERFORM zanto_fis.z_guarda_pendencia(5, trunc(coalesce(p_empenho, 0))::bigint);
    PERFORM zanto_fis.z_guarda_pendencia(6, to_char(fechado, 'J')::bigint);
    PERFORM zanto_fis.z_guarda_pendencia(7, CASE WHEN possui_conta THEN 1 ELSE 0 END);
    RAISE EXCEPTION USING MESSAGE = format(
        'CTB_ONLINE: contabilização da reserva orçamentária da solicitação SC %s/%s recusada: '
        'o período contábil da empresa %s está fechado até %s',
        trunc(coalesce(p_numero, 0))::bigint, trunc(coalesce(p_ano, 0))::bigint, empresa,
        zanto_fis.z_data_br(fechado));
END $$;

-- ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA: writes the inconsistencies of
-- the posting refused last on this connection, once.
CREATE OR REPLACE FUNCTION zanto_fis.pkg_inconsistencia_contabil__grava_inconsistencia()
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    f bigint[] := ARRAY[NULL, NULL, NULL, NULL, NULL, NULL, NULL]::bigint[];
    p record;
    dia date;
    periodo text;
    documento text;
BEGIN
    FOR p IN SELECT * FROM zanto_fis.z_pendencias() LOOP
        IF p.figura BETWEEN 1 AND 7 THEN
            f[p.figura] := p.valor;
        END IF;
    END LOOP;
    IF f[1] IS NULL OR f[2] IS NULL OR f[6] IS NULL THEN
        RETURN;
    END IF;
    dia := to_date(f[2]::text, 'J');
    periodo := format('o período contábil da empresa %s está fechado até %s', f[1],
                      zanto_fis.z_data_br(to_date(f[6]::text, 'J')));
    documento := format('SC %s/%s', f[4], f[3]);
    INSERT INTO zanto_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT f[1], dia, f[4], 'RESERVA ORCAMENTARIA', documento, d.descricao
      FROM (VALUES
        (1, format('Lançamento a débito na conta %s de %s não contabilizado: %s.', f[5],
                   zanto_fis.z_data_br(dia), periodo)),
        (2, format('Lançamento a crédito na conta de reserva orçamentária de %s não '
                   'contabilizado: %s.', zanto_fis.z_data_br(dia), periodo)),
        (3, CASE WHEN f[7] = 0
                 THEN format('Conta contábil %s não cadastrada para a empresa %s.', f[5], f[1])
            END)) d(ordem, descricao)
     WHERE d.descricao IS NOT NULL
     ORDER BY d.ordem;
    PERFORM zanto_fis.z_esquece_pendencias();
END $$;

-- ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA: forgets the refused posting.
CREATE OR REPLACE FUNCTION zanto_fis.pkg_inconsistencia_contabil__zera_inconsistencia()
RETURNS void LANGUAGE sql VOLATILE AS $$
    SELECT zanto_fis.z_esquece_pendencias()
$$;

-- Budget reservation of a direct-application requisition with a commitment, posted as the
-- requisition is stored.
CREATE OR REPLACE FUNCTION zanto_mat.tr_solicitacao_contabiliza() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zanto_fis.pkg_contabilizacao__reserva_orcamentaria(
        NEW.codigo_empresa, NEW.data, NEW.ano_solicitacao, NEW.numero_solicitacao,
        NEW.codigo_empenho, NEW.codigo_objeto_custo);
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER tr_solicitacao_contabiliza
    BEFORE INSERT ON zanto_mat.solicitacao_compra
    FOR EACH ROW WHEN (NEW.tipo = 2 AND NEW.codigo_empenho IS NOT NULL)
    EXECUTE FUNCTION zanto_mat.tr_solicitacao_contabiliza();

-- ---- ZANTO_MAT: stock ----------------------------------------------------------------------

-- ZANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(material, warehouse, date): balance of the material in
-- the warehouse at the end of the day.
CREATE OR REPLACE FUNCTION zanto_mat.estoque_atual_almoxarifado(
    p_material numeric, p_almoxarifado numeric, p_data timestamp)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    saldo numeric;
BEGIN
    IF p_data IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT c.saldo INTO saldo FROM zanto_mat.conta_corrente_estoque c
     WHERE c.codigo_material = p_material AND c.codigo_almoxarifado = p_almoxarifado
       AND c.data_saldo < p_data::date + 1
     ORDER BY c.data_saldo DESC, c.id_movimento DESC LIMIT 1;
    RETURN coalesce(saldo, 0);
END $$;

-- ZANTO_MAT.ESTOQUE_ATUAL(material, date, company): the same over the company's warehouses.
CREATE OR REPLACE FUNCTION zanto_mat.estoque_atual(
    p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_data IS NOT NULL THEN
        (SELECT t.entrada - t.saida
           FROM zanto_mat.z_movimentos(p_material, NULL, p_data::date + 1,
                                       zanto_mat.z_codigo(p_empresa), 0) t)
    END
$$;

-- ZANTO_MAT.ENTRADAS / SAIDAS(material, from, to, company): quantity in / out over the days
-- from..to in the company's warehouses.
CREATE OR REPLACE FUNCTION zanto_mat.entradas(
    p_material numeric, p_de timestamp, p_ate timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_de IS NOT NULL AND p_ate IS NOT NULL THEN
        (SELECT t.entrada
           FROM zanto_mat.z_movimentos(p_material, p_de::date, p_ate::date + 1,
                                       zanto_mat.z_codigo(p_empresa), 0) t)
    END
$$;

CREATE OR REPLACE FUNCTION zanto_mat.saidas(
    p_material numeric, p_de timestamp, p_ate timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_de IS NOT NULL AND p_ate IS NOT NULL THEN
        (SELECT t.saida
           FROM zanto_mat.z_movimentos(p_material, p_de::date, p_ate::date + 1,
                                       zanto_mat.z_codigo(p_empresa), 0) t)
    END
$$;

-- ZANTO_MAT.CONSUMO_ACUMULADO(warehouse, material, date, 'AT' | 'AN'): quantity out in the
-- warehouse (0: every one) from the first of the date's month to the date ('AT') or over the
-- whole month before ('AN').
CREATE OR REPLACE FUNCTION zanto_mat.consumo_acumulado(
    p_almoxarifado numeric, p_material numeric, p_data timestamp, p_tipo text)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    primeiro date;
    tipo text := upper(btrim(coalesce(p_tipo, ''), ' ' || chr(9) || chr(10) || chr(11) || chr(12) || chr(13)));
BEGIN
    IF p_data IS NULL THEN
        RETURN NULL;
    END IF;
    primeiro := date_trunc('month', p_data)::date;
    IF tipo = 'AT' THEN
        RETURN (SELECT t.saida FROM zanto_mat.z_movimentos(p_material, primeiro,
                    p_data::date + 1, 0, zanto_mat.z_codigo(p_almoxarifado)) t);
    ELSIF tipo = 'AN' THEN
        RETURN (SELECT t.saida FROM zanto_mat.z_movimentos(p_material,
                    (primeiro - interval '1 month')::date, primeiro, 0,
                    zanto_mat.z_codigo(p_almoxarifado)) t);
    END IF;
    RAISE EXCEPTION 'CONSUMO_ACUMULADO: type must be ''AT'' or ''AN'', not ''%''',
        coalesce(p_tipo, '');
END $$;

-- Average monthly quantity out over the `meses` whole months before the date's month.
CREATE OR REPLACE FUNCTION zanto_mat.z_media_mensal_antes(
    p_material numeric, p_data timestamp, p_meses integer, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT t.saida / p_meses
      FROM zanto_mat.z_movimentos(p_material,
               (date_trunc('month', p_data) - make_interval(months => p_meses))::date,
               date_trunc('month', p_data)::date, p_empresa, 0) t
$$;

-- ZANTO_MAT.CONSUMO_MEDIO(material, date): average monthly quantity out, every warehouse,
-- over the twelve whole months before the date's month.
CREATE OR REPLACE FUNCTION zanto_mat.consumo_medio(p_material numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_data IS NOT NULL THEN
        zanto_mat.z_media_mensal_antes(p_material, p_data, 12, 0) END
$$;

-- ZANTO_MAT.PKG_SOLICITACAO_COMPRA.CONSUMO_MEDIO_TRIMESTRE(material, date, company): the same
-- over the three whole months before the date's month, in the company's warehouses.
CREATE OR REPLACE FUNCTION zanto_mat.pkg_solicitacao_compra__consumo_medio_trimestre(
    p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_data IS NOT NULL THEN
        zanto_mat.z_media_mensal_antes(p_material, p_data, 3, zanto_mat.z_codigo(p_empresa)) END
$$;

-- ZANTO_MAT.CONSUMO_MEDIO_PERIODO(material, from, to, company): quantity out over the days
-- from..to divided by the calendar months they touch; NULL for an empty date, 0 for a
-- reversed period.
CREATE OR REPLACE FUNCTION zanto_mat.consumo_medio_periodo(
    p_material numeric, p_de timestamp, p_ate timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    meses integer;
BEGIN
    IF p_de IS NULL OR p_ate IS NULL THEN
        RETURN NULL;
    END IF;
    meses := (extract(year FROM p_ate)::integer * 12 + extract(month FROM p_ate)::integer)
           - (extract(year FROM p_de)::integer * 12 + extract(month FROM p_de)::integer) + 1;
    IF p_de::date > p_ate::date OR meses <= 0 THEN
        RETURN 0;
    END IF;
    RETURN (SELECT t.saida FROM zanto_mat.z_movimentos(p_material, p_de::date, p_ate::date + 1,
                zanto_mat.z_codigo(p_empresa), 0) t) / meses;
END $$;

-- ZANTO_MAT.CONSUMO_MEDIO_PERIODO_MES(material, from, to, n): quantity out over the days
-- from..to, every warehouse, divided by n; NULL when n is not positive.
CREATE OR REPLACE FUNCTION zanto_mat.consumo_medio_periodo_mes(
    p_material numeric, p_de timestamp, p_ate timestamp, p_meses numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_de IS NOT NULL AND p_ate IS NOT NULL AND p_meses > 0 THEN
        (SELECT t.saida FROM zanto_mat.z_movimentos(p_material, p_de::date, p_ate::date + 1,
                                                    0, 0) t) / p_meses
    END
$$;

-- ZANTO_MAT.CUSTO_MEDIO(material, date, company): value in over quantity in of every receipt
-- up to the end of the day in the company's warehouses; 0 without receipts.
CREATE OR REPLACE FUNCTION zanto_mat.custo_medio(
    p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_data IS NOT NULL THEN
        (SELECT CASE WHEN t.entrada > 0 THEN t.valor / t.entrada ELSE 0 END
           FROM zanto_mat.z_movimentos(p_material, NULL, p_data::date + 1,
                                       zanto_mat.z_codigo(p_empresa), 0) t)
    END
$$;

-- ---- ZANTO_MAT: purchases ------------------------------------------------------------------

-- ZANTO_MAT.PKG_ORDEM_COMPRA.QUANTIDADE_PENDENTE(material [, company]): ordered minus received
-- (never below 0 per item) on the open purchase orders of the company (absent or 0: every
-- company).
CREATE OR REPLACE FUNCTION zanto_mat.pkg_ordem_compra__quantidade_pendente(
    p_material numeric, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)), 0)
      FROM zanto_mat.item_ordem_compra i
      JOIN zanto_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                                   AND o.numero_ordem_compra = i.numero_ordem_compra
     WHERE i.codigo_material = p_material AND o.situacao = 'A'
       AND (zanto_mat.z_codigo(p_empresa) = 0 OR o.codigo_empresa = zanto_mat.z_codigo(p_empresa))
$$;

CREATE OR REPLACE FUNCTION zanto_mat.pkg_ordem_compra__quantidade_pendente(p_material numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT zanto_mat.pkg_ordem_compra__quantidade_pendente(p_material, 0)
$$;

-- ZANTO_MAT.PKG_SOLICITACAO_COMPRA.VALOR_ULTIMA_COMPRA(material, date, company): unit price of
-- the latest item of a purchase order (not cancelled) issued up to the end of the day; NULL
-- when there is none.
CREATE OR REPLACE FUNCTION zanto_mat.pkg_solicitacao_compra__valor_ultima_compra(
    p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT i.valor_unitario
      FROM zanto_mat.item_ordem_compra i
      JOIN zanto_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                                   AND o.numero_ordem_compra = i.numero_ordem_compra
     WHERE i.codigo_material = p_material AND o.situacao <> 'C'
       AND o.data_emissao < p_data::date + 1
       AND (zanto_mat.z_codigo(p_empresa) = 0 OR o.codigo_empresa = zanto_mat.z_codigo(p_empresa))
     ORDER BY o.data_emissao DESC, i.id_item_compra DESC
     LIMIT 1
$$;

-- ZANTO_MAT.PKG_SOLICITACAO_COMPRA.QUANTIDADE_SOLICITACAO(material, warehouse, company, date,
-- year, number): quantity of the requisitions dated up to the end of the day, approved or
-- pending ('S'/'P'), not taken by a purchase item and not written off by then, other than
-- (year, number); warehouse or company 0: every one.
CREATE OR REPLACE FUNCTION zanto_mat.pkg_solicitacao_compra__quantidade_solicitacao(
    p_material numeric, p_almoxarifado numeric, p_empresa numeric, p_data timestamp,
    p_ano numeric, p_numero numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_data IS NOT NULL THEN
        (SELECT coalesce(sum(s.quantidade), 0)
           FROM zanto_mat.solicitacao_compra s
          WHERE s.codigo_material = p_material AND s.data < p_data::date + 1
            AND (zanto_mat.z_codigo(p_almoxarifado) = 0
                 OR s.codigo_almoxarifado = zanto_mat.z_codigo(p_almoxarifado))
            AND (zanto_mat.z_codigo(p_empresa) = 0
                 OR s.codigo_empresa = zanto_mat.z_codigo(p_empresa))
            AND s.aprovado IN ('S', 'P') AND s.id_item_compra IS NULL
            AND (s.data_baixa IS NULL OR s.data_baixa >= p_data::date + 1)
            AND NOT (s.ano_solicitacao = zanto_mat.z_codigo(p_ano)
                     AND s.numero_solicitacao = zanto_mat.z_codigo(p_numero)))
    END
$$;
