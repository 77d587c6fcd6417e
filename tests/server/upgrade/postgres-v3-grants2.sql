--
-- PostgreSQL database dump
--

\restrict JIn4cfCSXugnq9SDQ106sKlITtyut7OF4AJPKkd9lm9M1ZWpGdcepefK8YH6jjV

-- Dumped from database version 15.18 (Debian 15.18-0+deb12u1)
-- Dumped by pg_dump version 15.18 (Debian 15.18-0+deb12u1)

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: zanto; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA zanto;


--
-- Name: SCHEMA zanto; Type: COMMENT; Schema: -; Owner: -
--

COMMENT ON SCHEMA zanto IS 'ZANTO ERP database, schema version 3, grants 2';


--
-- Name: zanto_dialect; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA zanto_dialect;


--
-- Name: zanto_fis; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA zanto_fis;


--
-- Name: zanto_ger; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA zanto_ger;


--
-- Name: zanto_man; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA zanto_man;


--
-- Name: zanto_mat; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA zanto_mat;


--
-- Name: zanto_rh; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA zanto_rh;


--
-- Name: permissao_empresa(numeric); Type: FUNCTION; Schema: zanto; Owner: -
--

CREATE FUNCTION zanto.permissao_empresa(p_empresa numeric) RETURNS integer
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM zanto_fis.usuario_empresa u
                              WHERE u.usuario = upper(btrim(session_user::text))
                                AND u.codigo_empresa = p_empresa)
                THEN 1 ELSE 0 END
$$;


--
-- Name: pkg_erro__mensagem_erro(text); Type: FUNCTION; Schema: zanto; Owner: -
--

CREATE FUNCTION zanto.pkg_erro__mensagem_erro(p_erro text) RETURNS text
    LANGUAGE plpgsql STABLE
    AS $_$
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
END $_$;


--
-- Name: pkg_zanto__get_empresa(); Type: FUNCTION; Schema: zanto; Owner: -
--

CREATE FUNCTION zanto.pkg_zanto__get_empresa() RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT trim_scale(nullif(current_setting('zanto.empresa', true), '')::numeric)
$$;


--
-- Name: pkg_zanto__set_empresa(numeric); Type: FUNCTION; Schema: zanto; Owner: -
--

CREATE FUNCTION zanto.pkg_zanto__set_empresa(p_empresa numeric) RETURNS void
    LANGUAGE plpgsql
    AS $$
BEGIN
    PERFORM set_config('zanto.empresa', coalesce(p_empresa::text, ''), false);
END $$;


--
-- Name: prepare_session(); Type: FUNCTION; Schema: zanto; Owner: -
--

CREATE FUNCTION zanto.prepare_session() RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
BEGIN
    DELETE FROM ZANTO.ZANTO_SESSION_DATA D
     WHERE D.BACKEND_PID = pg_catalog.pg_backend_pid()
        OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity A WHERE A.pid = D.BACKEND_PID);
    PERFORM pg_catalog.set_config('zanto.session_id', pg_catalog.gen_random_uuid()::text, false);
END $$;


--
-- Name: session_id(); Type: FUNCTION; Schema: zanto; Owner: -
--

CREATE FUNCTION zanto.session_id() RETURNS uuid
    LANGUAGE plpgsql
    AS $$
DECLARE
    id text := current_setting('zanto.session_id', true);
BEGIN
    IF id IS NULL OR id = '' THEN
        id := gen_random_uuid()::text;
        PERFORM set_config('zanto.session_id', id, false);
    END IF;
    RETURN id::uuid;
END $$;


--
-- Name: set_nls_parameters(); Type: FUNCTION; Schema: zanto; Owner: -
--

CREATE FUNCTION zanto.set_nls_parameters() RETURNS void
    LANGUAGE plpgsql
    AS $$
BEGIN
    PERFORM set_config('datestyle', 'ISO, YMD', false);
END $$;


--
-- Name: tr_recusa(); Type: FUNCTION; Schema: zanto; Owner: -
--

CREATE FUNCTION zanto.tr_recusa() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE = TG_ARGV[0],
        SCHEMA = TG_TABLE_SCHEMA, TABLE = TG_TABLE_NAME, CONSTRAINT = TG_NAME;
END $$;


--
-- Name: z_restricao(text); Type: FUNCTION; Schema: zanto; Owner: -
--

CREATE FUNCTION zanto.z_restricao(p_nome text, OUT tabela text, OUT colunas text) RETURNS record
    LANGUAGE sql STABLE
    AS $$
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


--
-- Name: ora_abs(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_abs(n numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT abs(n) $$;


--
-- Name: ora_add(numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add(a numeric, b numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT a + b $$;


--
-- Name: ora_add(numeric, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add(a numeric, b text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT a + zanto_dialect.ora_num(b) $$;


--
-- Name: ora_add(numeric, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add(a numeric, b timestamp without time zone) RETURNS timestamp without time zone
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT zanto_dialect.ora_add_days(b, a) $$;


--
-- Name: ora_add(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add(a text, b numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_num(a) + b $$;


--
-- Name: ora_add(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add(a text, b text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_num(a) + zanto_dialect.ora_num(b)
$$;


--
-- Name: ora_add(text, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add(a text, b timestamp without time zone) RETURNS timestamp without time zone
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_add_days(b, zanto_dialect.ora_num(a))
$$;


--
-- Name: ora_add(timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add(a timestamp without time zone, b numeric) RETURNS timestamp without time zone
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT zanto_dialect.ora_add_days(a, b) $$;


--
-- Name: ora_add(timestamp without time zone, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add(a timestamp without time zone, b text) RETURNS timestamp without time zone
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_add_days(a, zanto_dialect.ora_num(b))
$$;


--
-- Name: ora_add(timestamp without time zone, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add(a timestamp without time zone, b timestamp without time zone) RETURNS timestamp without time zone
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_fail('ORA-00975: date + date not allowed', NULL::timestamp)
$$;


--
-- Name: ora_add_days(timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add_days(d timestamp without time zone, n numeric) RETURNS timestamp without time zone
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT d + make_interval(secs => round(n * 86400)::double precision)
$$;


--
-- Name: ora_add_months(timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_add_months(d timestamp without time zone, n numeric) RETURNS timestamp without time zone
    LANGUAGE plpgsql IMMUTABLE STRICT
    AS $$
DECLARE
    total int := extract(year FROM d)::int * 12 + extract(month FROM d)::int - 1 + trunc(n)::int;
    first date := make_date(total / 12, total % 12 + 1, 1);
    last int := extract(day FROM first + interval '1 month' - interval '1 day');
    dd int := extract(day FROM d);
BEGIN
    IF d::date = (date_trunc('month', d) + interval '1 month' - interval '1 day')::date
       OR dd > last THEN
        dd := last;
    END IF;
    RETURN first + (dd - 1) + d::time;
END $$;


--
-- Name: ora_ascii(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_ascii(s text) RETURNS numeric
    LANGUAGE plpgsql IMMUTABLE STRICT
    AS $$
DECLARE
    b bytea := convert_to(left(s, 1), 'UTF8');
    v numeric := 0;
BEGIN
    IF length(b) = 0 THEN
        RETURN NULL;
    END IF;
    FOR i IN 0..length(b) - 1 LOOP
        v := v * 256 + get_byte(b, i);
    END LOOP;
    RETURN v;
END $$;


--
-- Name: ora_cased(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_cased(upper_name text, element text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT CASE
        WHEN left(element, 1) <> lower(left(element, 1))
             AND substr(element, 2, 1) <> lower(substr(element, 2, 1)) THEN upper_name
        WHEN left(element, 1) <> lower(left(element, 1))
            THEN left(upper_name, 1) || lower(substr(upper_name, 2))
        ELSE lower(upper_name) END
$$;


--
-- Name: ora_ceil(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_ceil(n numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT ceil(n) $$;


--
-- Name: ora_chr(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_chr(n numeric) RETURNS text
    LANGUAGE plpgsql STABLE STRICT
    AS $$
DECLARE
    v bigint := trunc(least(greatest(n, -1), 1099511627776));
    b bytea := '';
    r text;
BEGIN
    WHILE v > 0 LOOP
        b := set_byte('\x00'::bytea, 0, (v % 256)::int) || b;
        v := v / 256;
    END LOOP;
    BEGIN
        r := convert_from(b, 'UTF8');
    EXCEPTION WHEN OTHERS THEN
        r := NULL;
    END;
    IF r IS NULL OR char_length(r) <> 1 THEN
        RAISE EXCEPTION USING MESSAGE =
            format('CHR(%s) is no character of the database character set AL32UTF8', n);
    END IF;
    RETURN r;
END $$;


--
-- Name: ora_cmp(numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_cmp(a numeric, b numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT b $$;


--
-- Name: ora_cmp(numeric, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_cmp(a numeric, b text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_num(b) $$;


--
-- Name: ora_cmp(numeric, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_cmp(a numeric, b timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: expected NUMBER got DATE',
                                  NULL::numeric)
$$;


--
-- Name: ora_cmp(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_cmp(a text, b numeric) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT zanto_dialect.ora_text(b) $$;


--
-- Name: ora_cmp(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_cmp(a text, b text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT b $$;


--
-- Name: ora_cmp(text, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_cmp(a text, b timestamp without time zone) RETURNS text
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_text(b) $$;


--
-- Name: ora_cmp(timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_cmp(a timestamp without time zone, b numeric) RETURNS timestamp without time zone
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: expected DATE got NUMBER',
                                  NULL::timestamp)
$$;


--
-- Name: ora_cmp(timestamp without time zone, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_cmp(a timestamp without time zone, b text) RETURNS timestamp without time zone
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_date_text(b) $$;


--
-- Name: ora_cmp(timestamp without time zone, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_cmp(a timestamp without time zone, b timestamp without time zone) RETURNS timestamp without time zone
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT b $$;


--
-- Name: ora_concat(text[]); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_concat(VARIADIC parts text[]) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT nullif(array_to_string(parts, ''), '')
$$;


--
-- Name: ora_date_element(text, integer); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_date_element(upper_mask text, at integer) RETURNS text
    LANGUAGE plpgsql IMMUTABLE
    AS $$
DECLARE
    e text;
BEGIN
    FOREACH e IN ARRAY ARRAY['SYYYY', 'SSSSS', 'MONTH', 'YYYY', 'RRRR', 'IYYY', 'HH24', 'HH12',
                             'A.M.', 'P.M.', 'YYY', 'DDD', 'MON', 'DAY', 'SCC', 'IYY', 'YY', 'RR',
                             'MM', 'DD', 'DY', 'HH', 'MI', 'SS', 'AM', 'PM', 'FM', 'FX', 'CC',
                             'WW', 'IW', 'RM', 'IY', 'Q', 'Y', 'D', 'J', 'W', 'I'] LOOP
        IF substr(upper_mask, at, length(e)) = e THEN
            RETURN e;
        END IF;
    END LOOP;
    RETURN NULL;
END $$;


--
-- Name: ora_date_text(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_date_text(input text) RETURNS timestamp without time zone
    LANGUAGE plpgsql STABLE STRICT
    AS $_$
DECLARE
    t text := btrim(input);
BEGIN
    IF t ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}([ T][0-9]{2}:[0-9]{2}(:[0-9]{2})?)?$' THEN
        BEGIN
            RETURN t::timestamp;
        EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
            NULL;  -- not a date after all: the session's format says why
        END;
    END IF;
    RETURN zanto_dialect.ora_to_date(t, 'DD/MM/YYYY HH24:MI:SS');
END $_$;


--
-- Name: ora_day_names(); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_day_names() RETURNS text[]
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT ARRAY['SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA', 'SEXTA-FEIRA',
                 'SÁBADO', 'DOMINGO']
$$;


--
-- Name: ora_days(timestamp without time zone, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_days(a timestamp without time zone, b timestamp without time zone) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT trim_scale((extract(epoch FROM a) - extract(epoch FROM b))
                      / 86400.0000000000000000000000000000000000000000)
$$;


--
-- Name: ora_div(numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_div(a numeric, b numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN b = 0
                THEN zanto_dialect.ora_fail('ORA-01476: divisor is equal to zero', NULL::numeric)
                ELSE trim_scale((a + 0.0000000000000000000000000000000000000000) / b) END
$$;


--
-- Name: ora_div(numeric, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_div(a numeric, b text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_div(a, zanto_dialect.ora_num(b))
$$;


--
-- Name: ora_div(numeric, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_div(numeric, timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: / of a date', NULL::numeric) $$;


--
-- Name: ora_div(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_div(a text, b numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_div(zanto_dialect.ora_num(a), b)
$$;


--
-- Name: ora_div(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_div(a text, b text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_div(zanto_dialect.ora_num(a), zanto_dialect.ora_num(b))
$$;


--
-- Name: ora_div(text, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_div(text, timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: / of a date', NULL::numeric) $$;


--
-- Name: ora_div(timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_div(timestamp without time zone, numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: / of a date', NULL::numeric) $$;


--
-- Name: ora_div(timestamp without time zone, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_div(timestamp without time zone, text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: / of a date', NULL::numeric) $$;


--
-- Name: ora_div(timestamp without time zone, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_div(timestamp without time zone, timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: / of a date', NULL::numeric) $$;


--
-- Name: ora_exp(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_exp(n numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT trim_scale(exp(n)) $$;


--
-- Name: ora_exponent(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_exponent(a numeric) RETURNS integer
    LANGUAGE sql IMMUTABLE STRICT
    AS $$
    SELECT CASE WHEN a >= 1 THEN length(trunc(a)::text) - 1
                ELSE -(length(substring(trim_scale(a)::text FROM '\.(0*)')) + 1) END
$$;


--
-- Name: ora_extract(text, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_extract(field text, d timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE upper(field)
        WHEN 'YEAR' THEN extract(year FROM d)
        WHEN 'MONTH' THEN extract(month FROM d)
        WHEN 'DAY' THEN extract(day FROM d)
        ELSE zanto_dialect.ora_fail('ORA-30076: invalid extract field for extract source',
                                    NULL::numeric) END
$$;


--
-- Name: ora_fail(text, anyelement); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_fail(message text, result anyelement) RETURNS anyelement
    LANGUAGE plpgsql STABLE
    AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = message;
END $$;


--
-- Name: ora_floor(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_floor(n numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT floor(n) $$;


--
-- Name: ora_greatest(anycompatiblearray); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_greatest(VARIADIC v anycompatiblearray) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT max(x) FROM unnest(v) x) END
$$;


--
-- Name: ora_instr(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_instr(s text, sub text) RETURNS numeric
    LANGUAGE sql STABLE STRICT
    AS $$ SELECT zanto_dialect.ora_instr(s, sub, 1, 1) $$;


--
-- Name: ora_instr(text, text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_instr(s text, sub text, p numeric) RETURNS numeric
    LANGUAGE sql STABLE STRICT
    AS $$ SELECT zanto_dialect.ora_instr(s, sub, p, 1) $$;


--
-- Name: ora_instr(text, text, numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_instr(s text, sub text, p numeric, k numeric) RETURNS numeric
    LANGUAGE plpgsql STABLE STRICT
    AS $$
DECLARE
    n int := char_length(s);
    m int := char_length(sub);
    pos bigint := greatest(least(trunc(p), n + 1), -(n + 1));
    occurrence bigint := least(trunc(k), 1073741824);
BEGIN
    IF occurrence < 1 THEN
        RAISE EXCEPTION USING MESSAGE =
            format('ORA-01428: argument ''%s'' is out of range', occurrence);
    END IF;
    IF pos = 0 OR m = 0 OR m > n THEN
        RETURN 0;
    END IF;
    IF pos > 0 THEN
        FOR i IN pos..(n - m + 1) LOOP
            IF substr(s, i::int, m) = sub THEN
                occurrence := occurrence - 1;
                IF occurrence = 0 THEN RETURN i; END IF;
            END IF;
        END LOOP;
    ELSE
        FOR i IN REVERSE least(n + pos + 1, n - m + 1)..1 LOOP
            IF substr(s, i::int, m) = sub THEN
                occurrence := occurrence - 1;
                IF occurrence = 0 THEN RETURN i; END IF;
            END IF;
        END LOOP;
    END IF;
    RETURN 0;
END $$;


--
-- Name: ora_last_day(timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_last_day(d timestamp without time zone) RETURNS timestamp without time zone
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT date_trunc('month', d) + interval '1 month' - interval '1 day' + d::time
$$;


--
-- Name: ora_least(anycompatiblearray); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_least(VARIADIC v anycompatiblearray) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT min(x) FROM unnest(v) x) END
$$;


--
-- Name: ora_ln(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_ln(n numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN n <= 0 THEN zanto_dialect.ora_out_of_range(n) ELSE trim_scale(ln(n)) END
$$;


--
-- Name: ora_log(numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_log(base numeric, n numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN base <= 0 OR base = 1 THEN zanto_dialect.ora_out_of_range(base)
                WHEN n <= 0 THEN zanto_dialect.ora_out_of_range(n)
                ELSE trim_scale(log(base, n)) END
$$;


--
-- Name: ora_lpad(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_lpad(s text, n numeric) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT zanto_dialect.ora_lpad(s, n, ' ') $$;


--
-- Name: ora_lpad(text, numeric, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_lpad(s text, n numeric, pad text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT nullif(lpad(s, least(trunc(n), 32767)::int, pad), '')
$$;


--
-- Name: ora_ltrim(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_ltrim(s text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT nullif(ltrim(s, ' '), '') $$;


--
-- Name: ora_ltrim(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_ltrim(s text, set text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT nullif(ltrim(s, set), '') $$;


--
-- Name: ora_mod(numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_mod(m numeric, n numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT CASE WHEN n = 0 THEN m ELSE mod(m, n) END
$$;


--
-- Name: ora_month_names(); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_month_names() RETURNS text[]
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO', 'AGOSTO',
                 'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO']
$$;


--
-- Name: ora_months_between(timestamp without time zone, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_months_between(a timestamp without time zone, b timestamp without time zone) RETURNS numeric
    LANGUAGE plpgsql IMMUTABLE STRICT
    AS $$
DECLARE
    months int := (extract(year FROM a)::int - extract(year FROM b)::int) * 12
                  + extract(month FROM a)::int - extract(month FROM b)::int;
BEGIN
    IF extract(day FROM a) = extract(day FROM b)
       OR (zanto_dialect.ora_last_day(a)::date = a::date
           AND zanto_dialect.ora_last_day(b)::date = b::date) THEN
        RETURN months;
    END IF;
    RETURN trim_scale(months + (extract(day FROM a) * 86400 + extract(epoch FROM a::time)
                                - extract(day FROM b) * 86400 - extract(epoch FROM b::time))
                               / 2678400.0000000000000000000000000000000000000000);
END $$;


--
-- Name: ora_mul(numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_mul(a numeric, b numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT a * b $$;


--
-- Name: ora_mul(numeric, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_mul(a numeric, b text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT a * zanto_dialect.ora_num(b) $$;


--
-- Name: ora_mul(numeric, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_mul(numeric, timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: * of a date', NULL::numeric) $$;


--
-- Name: ora_mul(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_mul(a text, b numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_num(a) * b $$;


--
-- Name: ora_mul(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_mul(a text, b text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_num(a) * zanto_dialect.ora_num(b)
$$;


--
-- Name: ora_mul(text, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_mul(text, timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: * of a date', NULL::numeric) $$;


--
-- Name: ora_mul(timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_mul(timestamp without time zone, numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: * of a date', NULL::numeric) $$;


--
-- Name: ora_mul(timestamp without time zone, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_mul(timestamp without time zone, text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: * of a date', NULL::numeric) $$;


--
-- Name: ora_mul(timestamp without time zone, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_mul(timestamp without time zone, timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: * of a date', NULL::numeric) $$;


--
-- Name: ora_name_at(text, integer, text[], boolean); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_name_at(txt text, pos integer, names text[], abbreviated boolean, OUT entry integer, OUT taken integer) RETURNS record
    LANGUAGE plpgsql IMMUTABLE
    AS $$
BEGIN
    entry := 0;
    taken := 0;
    FOR k IN 1..array_length(names, 1) LOOP
        IF length(names[k]) > taken AND substr(txt, pos, length(names[k])) = names[k] THEN
            entry := k;
            taken := length(names[k]);
        END IF;
    END LOOP;
    IF entry = 0 AND abbreviated THEN
        FOR k IN 1..array_length(names, 1) LOOP
            IF substr(txt, pos, 3) = left(names[k], 3) THEN
                entry := k;
                taken := 3;
            END IF;
        END LOOP;
    END IF;
END $$;


--
-- Name: ora_next_day(timestamp without time zone, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_next_day(d timestamp without time zone, name text) RETURNS timestamp without time zone
    LANGUAGE plpgsql STABLE STRICT
    AS $$
DECLARE
    -- Sunday first, as extract(dow) counts.
    days text[] := ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA',
                         'QUINTA-FEIRA', 'SEXTA-FEIRA', 'SÁBADO'];
    want text := upper(btrim(name));
    ahead int;
BEGIN
    FOR i IN 1..7 LOOP
        IF want IN (days[i], left(days[i], 3), split_part(days[i], '-', 1)) THEN
            ahead := (i - 1) - extract(dow FROM d)::int;
            IF ahead <= 0 THEN
                ahead := ahead + 7;
            END IF;
            RETURN d + ahead * interval '1 day';
        END IF;
    END LOOP;
    RAISE EXCEPTION USING MESSAGE =
        format('ORA-01846: not a valid day of the week: ''%s''', name);
END $$;


--
-- Name: ora_num(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_num(t text) RETURNS numeric
    LANGUAGE plpgsql STABLE STRICT
    AS $_$
BEGIN
    IF t ~ '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\s*$' THEN
        RETURN btrim(t, E' \t\n\r')::numeric;
    END IF;
    RAISE EXCEPTION USING MESSAGE = format('ORA-01722: invalid number: ''%s''', t);
END $_$;


--
-- Name: ora_number_mask(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_number_mask(mask text, OUT fm boolean, OUT dollar boolean, OUT blank boolean, OUT sci boolean, OUT roman boolean, OUT tm boolean, OUT lower_case boolean, OUT sign text, OUT int_part text, OUT frac integer, OUT frac_mask text, OUT point boolean, OUT shift integer, OUT hex integer, OUT hex_zero boolean, OUT len integer) RETURNS record
    LANGUAGE plpgsql IMMUTABLE
    AS $_$
DECLARE
    f text := mask;
    u text;
    c text;
    rest text;
    i int := 1;
    after_v boolean := false;
    digit_seen boolean := false;
    bad text := format('ORA-01481: invalid number format model ''%s''', mask);
BEGIN
    fm := false; dollar := false; blank := false; sci := false; roman := false; tm := false;
    lower_case := false; sign := 'default'; int_part := ''; frac := 0; frac_mask := '';
    point := false; shift := 0; hex := 0; hex_zero := false;
    IF upper(left(f, 2)) = 'FM' THEN
        fm := true;
        f := substr(f, 3);
    END IF;
    len := length(f);
    u := upper(f);
    IF u IN ('TM', 'TM9', 'TME') THEN
        tm := true;
        sci := u = 'TME';
        RETURN;
    END IF;
    IF u = 'RN' THEN
        roman := true;
        lower_case := left(f, 1) = 'r';
        RETURN;
    END IF;
    IF left(u, 1) = 'S' THEN
        sign := 'leading';
        i := 2;
    END IF;
    WHILE i <= len LOOP
        c := substr(u, i, 1);
        rest := substr(u, i);
        IF c = '$' THEN
            IF dollar THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            dollar := true;
        ELSIF c = 'B' THEN
            blank := true;
        ELSIF c = 'X' THEN
            IF digit_seen AND NOT hex_zero THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            hex := hex + 1;
            lower_case := substr(f, i, 1) = 'x';
        ELSIF c IN ('0', '9') THEN
            IF hex > 0 OR sci THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            IF c = '0' AND NOT digit_seen AND substr(u, i + 1, 1) = 'X' THEN
                hex_zero := true;
            END IF;
            digit_seen := true;
            IF after_v THEN
                shift := shift + 1;
                int_part := int_part || c;
            ELSIF point THEN
                frac := frac + 1;
                frac_mask := frac_mask || c;
            ELSE
                int_part := int_part || c;
            END IF;
        ELSIF c IN (',', 'G') THEN
            IF point OR after_v OR NOT digit_seen THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            int_part := int_part || ',';
        ELSIF c IN ('.', 'D') THEN
            IF point OR after_v THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            point := true;
        ELSIF c = 'V' THEN
            IF point OR after_v THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            after_v := true;
        ELSIF left(rest, 4) = 'EEEE' THEN
            IF sci OR NOT digit_seen THEN RAISE EXCEPTION USING MESSAGE = bad; END IF;
            sci := true;
            i := i + 3;
        ELSIF rest = 'MI' AND sign = 'default' THEN
            sign := 'minus';
            EXIT;
        ELSIF rest = 'PR' AND sign = 'default' THEN
            sign := 'brackets';
            EXIT;
        ELSIF rest = 'S' AND sign = 'default' THEN
            sign := 'trailing';
            EXIT;
        ELSIF c IN ('L', 'C', 'U') THEN
            RAISE EXCEPTION USING MESSAGE =
                format('TO_CHAR: the currency element %s is not supported', c);
        ELSE
            RAISE EXCEPTION USING MESSAGE = bad;
        END IF;
        i := i + 1;
    END LOOP;
    IF hex > 0 THEN
        IF point OR sign <> 'default' OR dollar OR blank OR sci THEN
            RAISE EXCEPTION USING MESSAGE = bad;
        END IF;
        IF hex_zero THEN
            hex := hex + 1;  -- the 0 is a position too
        END IF;
        RETURN;
    END IF;
    IF int_part = '' AND frac = 0 THEN
        RAISE EXCEPTION USING MESSAGE = bad;
    END IF;
END $_$;


--
-- Name: ora_out_of_range(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_out_of_range(n numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_fail(format('ORA-01428: argument ''%s'' is out of range',
                                         zanto_dialect.ora_text(n)), NULL::numeric)
$$;


--
-- Name: ora_power(numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_power(m numeric, n numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN m < 0 AND n <> trunc(n) THEN zanto_dialect.ora_out_of_range(m)
                WHEN m = 0 AND n < 0 THEN zanto_dialect.ora_out_of_range(n)
                ELSE trim_scale(power(m, n)) END
$$;


--
-- Name: ora_replace(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_replace(s text, f text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT zanto_dialect.ora_replace(s, f, NULL) $$;


--
-- Name: ora_replace(text, text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_replace(s text, f text, t text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT CASE WHEN f IS NULL THEN s ELSE nullif(replace(s, f, coalesce(t, '')), '') END
$$;


--
-- Name: ora_roman(integer); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_roman(v integer) RETURNS text
    LANGUAGE plpgsql IMMUTABLE
    AS $$
DECLARE
    vals int[] := ARRAY[1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1];
    txt text[] := ARRAY['M', 'CM', 'D', 'CD', 'C', 'XC', 'L', 'XL', 'X', 'IX', 'V', 'IV', 'I'];
    result text := '';
BEGIN
    FOR k IN 1..13 LOOP
        WHILE v >= vals[k] LOOP
            result := result || txt[k];
            v := v - vals[k];
        END LOOP;
    END LOOP;
    RETURN result;
END $$;


--
-- Name: ora_roman_months(); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_roman_months() RETURNS text[]
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT ARRAY['I', 'II', 'III', 'IV', 'V', 'VI', 'VII', 'VIII', 'IX', 'X', 'XI', 'XII']
$$;


--
-- Name: ora_round(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_round(n numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT round(n) $$;


--
-- Name: ora_round(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_round(t text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT round(zanto_dialect.ora_num(t)) $$;


--
-- Name: ora_round(timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_round(d timestamp without time zone) RETURNS timestamp without time zone
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_round(d, 'DD') $$;


--
-- Name: ora_round(numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_round(n numeric, places numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT round(n, greatest(least(trunc(places), 1000), -1000)::int)
$$;


--
-- Name: ora_round(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_round(t text, places numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_round(zanto_dialect.ora_num(t), places)
$$;


--
-- Name: ora_round(timestamp without time zone, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_round(d timestamp without time zone, fmt text) RETURNS timestamp without time zone
    LANGUAGE plpgsql STABLE STRICT
    AS $$
DECLARE
    f text := upper(btrim(fmt));
    lo timestamp;
    hi timestamp;
    up boolean;
    m int := extract(month FROM d);
    dd int := extract(day FROM d);
BEGIN
    BEGIN
        lo := zanto_dialect.ora_trunc(d, f);
    EXCEPTION WHEN raise_exception THEN
        RAISE EXCEPTION USING MESSAGE =
            format('ORA-01821: ROUND: date format not recognized: ''%s''', fmt);
    END;
    CASE
        WHEN f IN ('CC', 'SCC') THEN
            up := (extract(year FROM d)::int - 1) % 100 >= 50;
            hi := lo + interval '100 years';
        WHEN f IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
            up := m >= 7;
            hi := lo + interval '1 year';
        WHEN f = 'Q' THEN
            up := (m - 1) % 3 = 2 OR ((m - 1) % 3 = 1 AND dd >= 16);
            hi := lo + interval '3 months';
        WHEN f IN ('MONTH', 'MON', 'MM', 'RM') THEN
            up := dd >= 16;
            hi := lo + interval '1 month';
        WHEN f IN ('DDD', 'DD', 'J') THEN
            up := extract(hour FROM d) >= 12;
            hi := lo + interval '1 day';
        WHEN f IN ('HH', 'HH12', 'HH24') THEN
            up := extract(minute FROM d) >= 30;
            hi := lo + interval '1 hour';
        WHEN f = 'MI' THEN
            up := extract(second FROM d) >= 30;
            hi := lo + interval '1 minute';
        ELSE
            IF f IN ('IYYY', 'IYY', 'IY', 'I') THEN
                hi := date_trunc('week',
                                 make_date(extract(isoyear FROM d)::int + 1, 1, 4)::timestamp);
            ELSE
                hi := lo + interval '7 days';
            END IF;
            IF f = 'W' THEN
                hi := least(hi, date_trunc('month', d) + interval '1 month');
            END IF;
            up := (d - lo) * 2 >= hi - lo;
    END CASE;
    RETURN CASE WHEN up THEN hi ELSE lo END;
END $$;


--
-- Name: ora_rownum_limit(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_rownum_limit(op text, n numeric) RETURNS bigint
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT CASE
        WHEN n IS NULL THEN 0
        WHEN op = '<=' THEN greatest(floor(least(n, 9e15)), 0)
        WHEN op = '<' THEN greatest(ceil(least(n, 9e15)) - 1, 0)
        WHEN op = '=' THEN CASE WHEN n = 1 THEN 1 ELSE 0 END
        WHEN op = '>=' THEN CASE WHEN n <= 1 THEN NULL ELSE 0 END
        WHEN op = '>' THEN CASE WHEN n < 1 THEN NULL ELSE 0 END
        -- <>: the row numbered n never comes, so every row before it does
        ELSE CASE WHEN n = trunc(n) AND n >= 1 THEN least(n, 9e15) - 1 END
    END::bigint
$$;


--
-- Name: ora_rpad(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_rpad(s text, n numeric) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT zanto_dialect.ora_rpad(s, n, ' ') $$;


--
-- Name: ora_rpad(text, numeric, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_rpad(s text, n numeric, pad text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT nullif(rpad(s, least(trunc(n), 32767)::int, pad), '')
$$;


--
-- Name: ora_rtrim(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_rtrim(s text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT nullif(rtrim(s, ' '), '') $$;


--
-- Name: ora_rtrim(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_rtrim(s text, set text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT nullif(rtrim(s, set), '') $$;


--
-- Name: ora_sci(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sci(n numeric) RETURNS text
    LANGUAGE plpgsql IMMUTABLE STRICT
    AS $$
DECLARE
    a numeric := abs(n);
    e int;
    m text;
BEGIN
    IF a = 0 THEN
        RETURN '0E+00';
    END IF;
    e := zanto_dialect.ora_exponent(a);
    m := trim_scale(a / power(10::numeric, e))::text;
    RETURN CASE WHEN n < 0 THEN '-' ELSE '' END || m || 'E' ||
           CASE WHEN e < 0 THEN '-' ELSE '+' END || lpad(abs(e)::text, 2, '0');
END $$;


--
-- Name: ora_sign(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sign(n numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT sign(n) $$;


--
-- Name: ora_sqrt(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sqrt(n numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN n < 0 THEN zanto_dialect.ora_out_of_range(n) ELSE trim_scale(sqrt(n)) END
$$;


--
-- Name: ora_sub(numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sub(a numeric, b numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT a - b $$;


--
-- Name: ora_sub(numeric, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sub(a numeric, b text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT a - zanto_dialect.ora_num(b) $$;


--
-- Name: ora_sub(numeric, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sub(a numeric, b timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: expected NUMBER got DATE',
                                  NULL::numeric)
$$;


--
-- Name: ora_sub(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sub(a text, b numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_num(a) - b $$;


--
-- Name: ora_sub(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sub(a text, b text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_num(a) - zanto_dialect.ora_num(b)
$$;


--
-- Name: ora_sub(text, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sub(a text, b timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_fail('ORA-00932: inconsistent datatypes: expected NUMBER got DATE',
                                  NULL::numeric)
$$;


--
-- Name: ora_sub(timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sub(a timestamp without time zone, b numeric) RETURNS timestamp without time zone
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT zanto_dialect.ora_add_days(a, -b) $$;


--
-- Name: ora_sub(timestamp without time zone, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sub(a timestamp without time zone, b text) RETURNS timestamp without time zone
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_add_days(a, -zanto_dialect.ora_num(b))
$$;


--
-- Name: ora_sub(timestamp without time zone, timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sub(a timestamp without time zone, b timestamp without time zone) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT zanto_dialect.ora_days(a, b) $$;


--
-- Name: ora_substr(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_substr(s text, p numeric) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT
    AS $$
    SELECT zanto_dialect.ora_substr(s, p, char_length(s))
$$;


--
-- Name: ora_substr(text, numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_substr(s text, p numeric, n numeric) RETURNS text
    LANGUAGE plpgsql IMMUTABLE STRICT
    AS $$
DECLARE
    len int := char_length(s);
    start bigint := greatest(least(trunc(p), len + 1), -(len + 1));
    count bigint := greatest(least(trunc(n), len + 1), -1);
BEGIN
    IF start = 0 THEN
        start := 1;
    ELSIF start < 0 THEN
        start := len + start + 1;
    END IF;
    IF start < 1 OR start > len OR count < 1 THEN
        RETURN NULL;
    END IF;
    RETURN substr(s, start::int, count::int);
END $$;


--
-- Name: ora_sysdate(); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_sysdate() RETURNS timestamp without time zone
    LANGUAGE sql STABLE
    AS $$
    SELECT date_trunc('second', localtimestamp)
$$;


--
-- Name: ora_text(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_text(n numeric) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT
    AS $$
    SELECT regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.')
$$;


--
-- Name: ora_text(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_text(t text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT t
$$;


--
-- Name: ora_text(timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_text(d timestamp without time zone) RETURNS text
    LANGUAGE sql STABLE STRICT
    AS $$
    SELECT to_char(d, 'DD/MM/YYYY')
$$;


--
-- Name: ora_to_char(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_to_char(n numeric) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT zanto_dialect.ora_text(n) $$;


--
-- Name: ora_to_char(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_to_char(t text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT t $$;


--
-- Name: ora_to_char(timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_to_char(d timestamp without time zone) RETURNS text
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_text(d) $$;


--
-- Name: ora_to_char(numeric, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_to_char(n numeric, mask text) RETURNS text
    LANGUAGE plpgsql STABLE STRICT
    AS $_$
DECLARE
    m record;
    a numeric := abs(n);
    negative boolean := n < 0;
    zero boolean;
    exponent int := 0;
    int_digits text;
    frac_digits text;
    t text;
    h text;
    width int;
    positions int;
    first_zero int;
    blank_int boolean;
    ip text[];
    k int;
    body text;
    lead int;
    prefix text;
    digits text;
    result text;
BEGIN
    m := zanto_dialect.ora_number_mask(mask);
    IF m.tm THEN
        RETURN CASE WHEN m.sci THEN zanto_dialect.ora_sci(n) ELSE zanto_dialect.ora_text(n) END;
    END IF;
    IF m.roman THEN
        a := round(n);
        IF a < 1 OR a > 3999 THEN
            RETURN repeat('#', 15);
        END IF;
        result := zanto_dialect.ora_roman(a::int);
        IF m.lower_case THEN result := lower(result); END IF;
        RETURN CASE WHEN m.fm THEN result ELSE lpad(result, 15) END;
    END IF;
    IF m.hex > 0 THEN
        a := round(n);
        IF a < 0 THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01481: a hexadecimal format takes no negative number';
        END IF;
        IF a >= 9223372036854775807 THEN
            RETURN repeat('#', m.hex + 1);
        END IF;
        h := upper(to_hex(a::bigint));
        IF length(h) > m.hex THEN
            RETURN repeat('#', m.hex + 1);
        END IF;
        IF m.lower_case THEN h := lower(h); END IF;
        IF m.hex_zero THEN
            RETURN lpad(h, m.hex, '0');
        END IF;
        RETURN CASE WHEN m.fm THEN h ELSE ' ' || lpad(h, m.hex) END;
    END IF;

    IF m.sci THEN
        -- One digit before the point, whatever the model has there.
        IF a <> 0 THEN
            exponent := zanto_dialect.ora_exponent(a);
            a := round(a / power(10::numeric, exponent), m.frac);
            IF a >= 10 THEN  -- 9.99 rounded up to 10.0
                exponent := exponent + 1;
                a := round(a / 10, m.frac);
            END IF;
        END IF;
        a := round(a, m.frac);
        zero := a = 0;
        t := a::text;
        int_digits := split_part(t, '.', 1);
        frac_digits := split_part(t, '.', 2);
    ELSE
        a := round(a * power(10::numeric, m.shift), m.frac);
        zero := a = 0;
        t := a::text;
        int_digits := split_part(t, '.', 1);
        frac_digits := split_part(t, '.', 2);
        IF int_digits = '0' THEN int_digits := ''; END IF;
    END IF;
    positions := length(replace(m.int_part, ',', ''));
    width := m.len + CASE WHEN m.sign = 'default' THEN 1 ELSE 0 END;
    IF NOT m.sci AND length(int_digits) > positions THEN
        RETURN repeat('#', width);
    END IF;

    IF m.sci THEN
        body := int_digits;
    ELSE
        first_zero := position('0' IN m.int_part);
        blank_int := m.blank AND int_digits = '';
        ip := string_to_array(repeat(' ', length(m.int_part)), NULL);
        k := length(int_digits);
        FOR pos IN REVERSE length(m.int_part)..1 LOOP
            IF substr(m.int_part, pos, 1) <> ',' THEN
                IF k >= 1 THEN
                    ip[pos] := substr(int_digits, k, 1);
                    k := k - 1;
                ELSIF NOT blank_int AND first_zero > 0 AND pos >= first_zero THEN
                    ip[pos] := '0';
                END IF;
            ELSIF k >= 1 OR (NOT blank_int AND first_zero > 0 AND first_zero < pos) THEN
                ip[pos] := ',';
            END IF;
        END LOOP;
        -- Zero shows one 0 when nothing else would show it.
        IF int_digits = '' AND frac_digits = '' AND NOT blank_int AND first_zero = 0
           AND length(m.int_part) > 0 THEN
            ip[length(m.int_part)] := '0';
        END IF;
        body := array_to_string(ip, '');
    END IF;
    lead := length(body) - length(ltrim(body, ' '));
    prefix := left(body, lead);
    digits := substr(body, lead + 1);
    IF m.point AND NOT (m.blank AND zero) THEN
        IF m.fm AND NOT m.sci THEN
            -- FM drops the trailing zeros that 9s asked for.
            WHILE frac_digits <> '' AND substr(m.frac_mask, length(frac_digits), 1) = '9'
                  AND right(frac_digits, 1) = '0' LOOP
                frac_digits := left(frac_digits, -1);
            END LOOP;
        END IF;
        digits := digits || '.' || frac_digits;
    END IF;
    IF m.sci THEN
        digits := digits || 'E' || CASE WHEN exponent < 0 THEN '-' ELSE '+' END ||
                  lpad(abs(exponent)::text, 2, '0');
    END IF;
    IF m.dollar THEN digits := '$' || digits; END IF;
    negative := negative AND NOT zero;
    digits := CASE m.sign
        WHEN 'default' THEN CASE WHEN negative THEN '-' ELSE ' ' END || digits
        WHEN 'leading' THEN CASE WHEN negative THEN '-' ELSE '+' END || digits
        WHEN 'trailing' THEN digits || CASE WHEN negative THEN '-' ELSE '+' END
        WHEN 'minus' THEN digits || CASE WHEN negative THEN '-' ELSE ' ' END
        ELSE CASE WHEN negative THEN '<' || digits || '>' ELSE ' ' || digits || ' ' END END;
    result := prefix || digits;
    IF m.sci AND NOT m.fm AND length(result) < width THEN
        result := repeat(' ', width - length(result)) || result;
    END IF;
    IF m.blank AND zero AND NOT m.sci THEN
        result := repeat(' ', length(result));
    END IF;
    IF m.fm THEN
        result := btrim(result);
    END IF;
    RETURN nullif(result, '');
END $_$;


--
-- Name: ora_to_char(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_to_char(t text, mask text) RETURNS text
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_to_char(zanto_dialect.ora_num(t), mask)
$$;


--
-- Name: ora_to_char(timestamp without time zone, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_to_char(d timestamp without time zone, mask text) RETURNS text
    LANGUAGE plpgsql STABLE STRICT
    AS $$
DECLARE
    months text[] := zanto_dialect.ora_month_names();
    roman text[] := zanto_dialect.ora_roman_months();
    days text[] := zanto_dialect.ora_day_names();
    up text := upper(mask);
    n int := length(mask);
    i int := 1;
    e int;
    fm boolean := false;
    el text;
    w text;
    v bigint;
    width int;
    nm text;
    result text := '';
    y int := extract(year FROM d);
    mo int := extract(month FROM d);
    h int := extract(hour FROM d);
BEGIN
    WHILE i <= n LOOP
        IF substr(mask, i, 1) = '"' THEN
            e := position('"' IN substr(mask, i + 1));
            IF e = 0 THEN
                result := result || substr(mask, i + 1);
                EXIT;
            END IF;
            result := result || substr(mask, i + 1, e - 1);
            i := i + e + 1;
            CONTINUE;
        END IF;
        el := zanto_dialect.ora_date_element(up, i);
        IF el IS NULL THEN
            IF substr(mask, i, 1) ~ '[[:alnum:]]' THEN
                RAISE EXCEPTION USING MESSAGE =
                    format('ORA-01821: date format not recognized: ''%s''', mask);
            END IF;
            result := result || substr(mask, i, 1);
            i := i + 1;
            CONTINUE;
        END IF;
        w := substr(mask, i, length(el));
        i := i + length(el);
        v := NULL;
        nm := NULL;
        width := 0;
        CASE el
            WHEN 'FM' THEN fm := NOT fm;
            WHEN 'FX' THEN NULL;
            WHEN 'YYYY', 'RRRR', 'SYYYY' THEN v := y; width := 4;
            WHEN 'YYY' THEN v := y % 1000; width := 3;
            WHEN 'YY', 'RR' THEN v := y % 100; width := 2;
            WHEN 'Y' THEN v := y % 10; width := 1;
            WHEN 'IYYY' THEN v := extract(isoyear FROM d); width := 4;
            WHEN 'IYY' THEN v := extract(isoyear FROM d)::int % 1000; width := 3;
            WHEN 'IY' THEN v := extract(isoyear FROM d)::int % 100; width := 2;
            WHEN 'I' THEN v := extract(isoyear FROM d)::int % 10; width := 1;
            WHEN 'CC', 'SCC' THEN v := (y + 99) / 100; width := 2;
            WHEN 'MM' THEN v := mo; width := 2;
            WHEN 'RM' THEN nm := roman[mo]; width := 4;
            WHEN 'MONTH' THEN nm := months[mo]; width := 9;
            WHEN 'MON' THEN nm := left(months[mo], 3); width := 3;
            WHEN 'WW' THEN v := (extract(doy FROM d)::int - 1) / 7 + 1; width := 2;
            WHEN 'IW' THEN v := extract(week FROM d); width := 2;
            WHEN 'W' THEN v := (extract(day FROM d)::int - 1) / 7 + 1; width := 1;
            WHEN 'DDD' THEN v := extract(doy FROM d); width := 3;
            WHEN 'DD' THEN v := extract(day FROM d); width := 2;
            WHEN 'DAY' THEN nm := days[extract(isodow FROM d)::int]; width := 13;
            WHEN 'DY' THEN nm := left(days[extract(isodow FROM d)::int], 3); width := 3;
            WHEN 'D' THEN v := extract(dow FROM d)::int + 1; width := 1;
            WHEN 'J' THEN v := to_char(d, 'J')::bigint; width := 7;
            WHEN 'Q' THEN v := (mo - 1) / 3 + 1; width := 1;
            WHEN 'HH24' THEN v := h; width := 2;
            WHEN 'HH', 'HH12' THEN v := (h + 11) % 12 + 1; width := 2;
            WHEN 'MI' THEN v := extract(minute FROM d); width := 2;
            WHEN 'SS' THEN v := trunc(extract(second FROM d)); width := 2;
            WHEN 'SSSSS' THEN v := trunc(extract(epoch FROM d::time)); width := 5;
            WHEN 'AM', 'PM' THEN
                result := result || zanto_dialect.ora_cased(CASE WHEN h < 12 THEN 'AM' ELSE 'PM' END, w);
            ELSE
                result := result || zanto_dialect.ora_cased(CASE WHEN h < 12 THEN 'A.M.' ELSE 'P.M.' END, w);
        END CASE;
        IF v IS NOT NULL THEN
            result := result || CASE WHEN fm OR length(v::text) >= width THEN v::text
                                     ELSE lpad(v::text, width, '0') END;
        ELSIF nm IS NOT NULL THEN
            nm := zanto_dialect.ora_cased(nm, w);
            result := result || CASE WHEN fm THEN nm ELSE rpad(nm, greatest(width, length(nm))) END;
        END IF;
    END LOOP;
    RETURN nullif(result, '');
END $$;


--
-- Name: ora_to_date(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_to_date(input text) RETURNS timestamp without time zone
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_date_text(input)
$$;


--
-- Name: ora_to_date(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_to_date(input text, mask text) RETURNS timestamp without time zone
    LANGUAGE plpgsql STABLE STRICT
    AS $$
DECLARE
    months text[] := zanto_dialect.ora_month_names();
    roman text[] := zanto_dialect.ora_roman_months();
    days text[] := zanto_dialect.ora_day_names();
    today date := current_date;
    txt text := btrim(input);
    up_txt text := upper(btrim(input));
    up text := upper(mask);
    y int := extract(year FROM today);
    mo int := extract(month FROM today);
    dd int := 1;
    h int := 0;
    mi int := 0;
    s int := 0;
    day_of_year int := 0;
    seconds_of_day int := -1;
    julian bigint := 0;
    pm boolean := false;
    twelve boolean := false;
    meridian boolean := false;
    ti int := 1;
    mp int := 1;
    e int;
    lit text;
    el text;
    num text;
    v bigint;
    best int;
    best_len int;
    century int := extract(year FROM today)::int / 100;
    here int := extract(year FROM today)::int % 100;
    invalid text := format('''%s'' is not a valid date for the format ''%s''', input, mask);
BEGIN
    WHILE mp <= length(up) LOOP
        IF substr(up, mp, 1) = '"' THEN
            e := position('"' IN substr(up, mp + 1));
            lit := substr(mask, mp + 1, CASE WHEN e = 0 THEN length(up) ELSE e - 1 END);
            IF upper(substr(txt, ti, length(lit))) <> upper(lit) THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01861: ' || invalid;
            END IF;
            ti := ti + length(lit);
            mp := CASE WHEN e = 0 THEN length(up) + 1 ELSE mp + e + 1 END;
            CONTINUE;
        END IF;
        el := zanto_dialect.ora_date_element(up, mp);
        IF el IS NULL THEN
            IF substr(up, mp, 1) ~ '[[:alnum:]]' THEN
                RAISE EXCEPTION USING MESSAGE =
                    format('ORA-01821: date format not recognized: ''%s''', mask);
            END IF;
            -- Punctuation of the mask matches any punctuation of the text, or none.
            IF ti <= length(txt) AND substr(txt, ti, 1) !~ '[[:alnum:]]' THEN
                ti := ti + 1;
            END IF;
            mp := mp + 1;
            CONTINUE;
        END IF;
        mp := mp + length(el);
        CONTINUE WHEN ti > length(txt);  -- a shorter text leaves the rest at its default
        CONTINUE WHEN el IN ('FM', 'FX');
        -- The digits an element may take.
        num := substring(substr(txt, ti) FROM '^[0-9]{1,' || CASE
            WHEN el IN ('YYYY', 'SYYYY', 'RRRR') THEN 4
            WHEN el IN ('YYY', 'DDD') THEN 3
            WHEN el IN ('Y', 'D') THEN 1
            WHEN el = 'SSSSS' THEN 5
            WHEN el = 'J' THEN 7
            ELSE 2 END || '}');
        v := num::bigint;
        IF el IN ('YYYY', 'SYYYY', 'RRRR', 'YYY', 'YY', 'Y', 'RR', 'DD', 'DDD', 'HH24', 'HH',
                  'HH12', 'MI', 'SS')
           AND num IS NULL THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01858: ' || invalid;
        END IF;
        IF num IS NOT NULL AND el NOT IN ('MON', 'MONTH', 'MM', 'RM', 'DAY', 'DY', 'AM', 'PM',
                                          'A.M.', 'P.M.') THEN
            ti := ti + length(num);
        END IF;
        CASE
            WHEN el IN ('YYYY', 'SYYYY', 'RRRR') THEN
                y := v;
                IF el = 'RRRR' AND length(num) <= 2 THEN
                    y := CASE WHEN v < 50 THEN (CASE WHEN here < 50 THEN century ELSE century + 1 END)
                              ELSE (CASE WHEN here < 50 THEN century - 1 ELSE century END) END
                         * 100 + v;
                END IF;
            WHEN el IN ('YYY', 'YY', 'Y') THEN
                -- The current century supplies what the text leaves out.
                y := extract(year FROM today)::int
                     - extract(year FROM today)::int % (10 ^ length(el))::int + v;
            WHEN el = 'RR' THEN
                y := CASE WHEN v < 50 THEN (CASE WHEN here < 50 THEN century ELSE century + 1 END)
                          ELSE (CASE WHEN here < 50 THEN century - 1 ELSE century END) END
                     * 100 + v;
            WHEN el IN ('MM', 'MON', 'MONTH') THEN
                -- Oracle reads a month name for MM and a number for MON as well.
                IF num IS NOT NULL THEN
                    mo := v;
                    ti := ti + length(num);
                ELSE
                    SELECT * INTO best, best_len
                      FROM zanto_dialect.ora_name_at(up_txt, ti, months, true);
                    IF best = 0 THEN
                        RAISE EXCEPTION USING MESSAGE = 'ORA-01843: ' || invalid;
                    END IF;
                    ti := ti + best_len;
                    mo := best;
                END IF;
                IF mo < 1 OR mo > 12 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01843: ' || invalid;
                END IF;
            WHEN el = 'RM' THEN
                SELECT * INTO best, best_len
                  FROM zanto_dialect.ora_name_at(up_txt, ti, roman, false);
                IF best = 0 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01843: ' || invalid;
                END IF;
                ti := ti + best_len;
                mo := best;
            WHEN el = 'DD' THEN
                dd := v;
            WHEN el = 'DDD' THEN
                day_of_year := v;
            WHEN el IN ('DAY', 'DY') THEN
                SELECT * INTO best, best_len
                  FROM zanto_dialect.ora_name_at(up_txt, ti, days, true);
                IF best = 0 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01846: ' || invalid;
                END IF;
                ti := ti + best_len;
            WHEN el = 'D' THEN
                IF num IS NULL OR v < 1 OR v > 7 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01839: ' || invalid;
                END IF;
            WHEN el = 'HH24' THEN
                h := v;
                IF h > 23 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01850: ' || invalid; END IF;
            WHEN el IN ('HH', 'HH12') THEN
                h := v;
                twelve := true;
                IF h < 1 OR h > 12 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01849: ' || invalid;
                END IF;
            WHEN el = 'MI' THEN
                mi := v;
                IF mi > 59 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01851: ' || invalid; END IF;
            WHEN el = 'SS' THEN
                s := v;
                IF s > 59 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-01852: ' || invalid; END IF;
            WHEN el = 'SSSSS' THEN
                IF num IS NULL OR v > 86399 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01853: ' || invalid;
                END IF;
                seconds_of_day := v;
            WHEN el = 'J' THEN
                IF num IS NULL OR v < 1 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01854: ' || invalid;
                END IF;
                julian := v;
            WHEN el IN ('AM', 'PM', 'A.M.', 'P.M.') THEN
                meridian := true;
                IF substr(up_txt, ti, 4) IN ('A.M.', 'P.M.') THEN
                    pm := substr(up_txt, ti, 1) = 'P';
                    ti := ti + 4;
                ELSIF substr(up_txt, ti, 2) IN ('AM', 'PM') THEN
                    pm := substr(up_txt, ti, 1) = 'P';
                    ti := ti + 2;
                ELSE
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01855: ' || invalid;
                END IF;
            ELSE
                -- Week and quarter elements name no single day.
                RAISE EXCEPTION USING MESSAGE =
                    format('ORA-01820: format code cannot appear in date input format: ''%s''', el);
        END CASE;
    END LOOP;
    IF ti <= length(txt) THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01830: ' || invalid;
    END IF;
    IF twelve OR meridian THEN
        h := h % 12 + CASE WHEN pm THEN 12 ELSE 0 END;
    END IF;
    IF seconds_of_day >= 0 THEN
        h := seconds_of_day / 3600;
        mi := seconds_of_day / 60 % 60;
        s := seconds_of_day % 60;
    END IF;
    IF julian > 0 THEN
        RETURN to_date(julian::text, 'J') + make_time(h, mi, s);
    END IF;
    IF y < 1 OR y > 9999 THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01841: ' || invalid;
    END IF;
    IF day_of_year > 0 THEN
        IF day_of_year > extract(doy FROM make_date(y, 12, 31)) THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01848: ' || invalid;
        END IF;
        RETURN make_date(y, 1, 1) + (day_of_year - 1) + make_time(h, mi, s);
    END IF;
    IF dd < 1 OR dd > extract(day FROM make_date(y, mo, 1) + interval '1 month' - interval '1 day')
    THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01847: ' || invalid;
    END IF;
    RETURN make_date(y, mo, dd) + make_time(h, mi, s);
END $$;


--
-- Name: ora_to_number(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_to_number(t text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT zanto_dialect.ora_num(t) $$;


--
-- Name: ora_to_number(text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_to_number(input text, mask text) RETURNS numeric
    LANGUAGE plpgsql STABLE STRICT
    AS $_$
DECLARE
    m record;
    t text := btrim(input);
    negative boolean := false;
    plain text := '';
    int_digits int := 0;
    frac_digits int := 0;
    point boolean := false;
    groups boolean;
    c text;
    i int := 1;
    result numeric;
    invalid text := format('ORA-01722: invalid number: ''%s''', input);
BEGIN
    m := zanto_dialect.ora_number_mask(mask);
    IF m.roman THEN
        RAISE EXCEPTION USING MESSAGE = 'TO_NUMBER: the RN format is not supported';
    END IF;
    IF m.tm THEN
        RETURN zanto_dialect.ora_num(t);
    END IF;
    IF m.hex > 0 THEN
        IF t = '' OR length(t) > m.hex OR t !~* '^[0-9a-f]+$' THEN
            RAISE EXCEPTION USING MESSAGE = invalid;
        END IF;
        EXECUTE 'SELECT x''' || lpad(t, 16, '0') || '''::bigint' INTO result;
        RETURN result;
    END IF;
    CASE m.sign
        WHEN 'default' THEN
            IF left(t, 1) = '-' THEN negative := true; t := substr(t, 2);
            ELSIF left(t, 1) = '+' THEN t := substr(t, 2); END IF;
        WHEN 'leading' THEN
            IF left(t, 1) = '-' THEN negative := true;
            ELSIF left(t, 1) <> '+' THEN RAISE EXCEPTION USING MESSAGE = invalid; END IF;
            t := substr(t, 2);
        WHEN 'trailing' THEN
            IF right(t, 1) = '-' THEN negative := true;
            ELSIF right(t, 1) <> '+' THEN RAISE EXCEPTION USING MESSAGE = invalid; END IF;
            t := left(t, -1);
        WHEN 'minus' THEN
            IF right(t, 1) = '-' THEN negative := true; t := left(t, -1); END IF;
        ELSE
            IF left(t, 1) = '<' THEN
                IF right(t, 1) <> '>' THEN RAISE EXCEPTION USING MESSAGE = invalid; END IF;
                t := substr(t, 2, length(t) - 2);
                negative := true;
            END IF;
    END CASE;
    IF m.dollar AND left(t, 1) = '$' THEN
        t := substr(t, 2);
    END IF;
    t := btrim(t);
    groups := position(',' IN m.int_part) > 0;
    WHILE i <= length(t) LOOP
        c := substr(t, i, 1);
        IF c BETWEEN '0' AND '9' THEN
            plain := plain || c;
            IF point THEN frac_digits := frac_digits + 1; ELSE int_digits := int_digits + 1; END IF;
        ELSIF c = ',' AND groups AND NOT point AND int_digits > 0 THEN
            NULL;
        ELSIF c = '.' AND m.point AND NOT point THEN
            point := true;
            plain := plain || c;
        ELSE
            EXIT;
        END IF;
        i := i + 1;
    END LOOP;
    IF m.sci AND upper(substr(t, i, 1)) = 'E' THEN
        plain := plain || substr(t, i);
        i := length(t) + 1;
    END IF;
    IF i <= length(t) OR int_digits + frac_digits = 0
       OR int_digits > length(replace(m.int_part, ',', '')) OR frac_digits > m.frac THEN
        RAISE EXCEPTION USING MESSAGE = invalid;
    END IF;
    result := zanto_dialect.ora_num(plain);
    IF m.shift > 0 THEN
        result := trim_scale(result / power(10::numeric, m.shift));
    END IF;
    RETURN CASE WHEN negative THEN -result ELSE result END;
END $_$;


--
-- Name: ora_translate(text, text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_translate(s text, f text, t text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT nullif(translate(s, f, t), '') $$;


--
-- Name: ora_trim(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_trim(s text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT nullif(btrim(s, ' '), '') $$;


--
-- Name: ora_trim(text, text, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_trim(s text, side text, c text) RETURNS text
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE
        WHEN char_length(c) <> 1
            THEN zanto_dialect.ora_fail('ORA-30001: trim set should have only one character',
                                        NULL::text)
        ELSE nullif(CASE side WHEN 'L' THEN ltrim(s, c) WHEN 'T' THEN rtrim(s, c)
                              ELSE btrim(s, c) END, '') END
$$;


--
-- Name: ora_trunc(numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_trunc(n numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT trunc(n) $$;


--
-- Name: ora_trunc(text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_trunc(t text) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT trunc(zanto_dialect.ora_num(t)) $$;


--
-- Name: ora_trunc(timestamp without time zone); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_trunc(d timestamp without time zone) RETURNS timestamp without time zone
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT date_trunc('day', d) $$;


--
-- Name: ora_trunc(numeric, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_trunc(n numeric, places numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT trunc(n, greatest(least(trunc(places), 1000), -1000)::int)
$$;


--
-- Name: ora_trunc(text, numeric); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_trunc(t text, places numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_dialect.ora_trunc(zanto_dialect.ora_num(t), places)
$$;


--
-- Name: ora_trunc(timestamp without time zone, text); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_trunc(d timestamp without time zone, fmt text) RETURNS timestamp without time zone
    LANGUAGE plpgsql STABLE STRICT
    AS $$
DECLARE
    f text := upper(btrim(fmt));
    day0 timestamp := date_trunc('day', d);
BEGIN
    CASE
        WHEN f IN ('CC', 'SCC') THEN
            RETURN make_date((extract(year FROM d)::int - 1) / 100 * 100 + 1, 1, 1)::timestamp;
        WHEN f IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
            RETURN date_trunc('year', d);
        WHEN f IN ('IYYY', 'IYY', 'IY', 'I') THEN
            RETURN date_trunc('week', make_date(extract(isoyear FROM d)::int, 1, 4)::timestamp);
        WHEN f = 'Q' THEN
            RETURN date_trunc('quarter', d);
        WHEN f IN ('MONTH', 'MON', 'MM', 'RM') THEN
            RETURN date_trunc('month', d);
        WHEN f = 'WW' THEN
            RETURN day0 - ((extract(doy FROM d)::int - 1) % 7) * interval '1 day';
        WHEN f = 'IW' THEN
            RETURN date_trunc('week', d);
        WHEN f = 'W' THEN
            RETURN day0 - ((extract(day FROM d)::int - 1) % 7) * interval '1 day';
        WHEN f IN ('DDD', 'DD', 'J') THEN
            RETURN day0;
        WHEN f IN ('DAY', 'DY', 'D') THEN
            RETURN day0 - extract(dow FROM d)::int * interval '1 day';
        WHEN f IN ('HH', 'HH12', 'HH24') THEN
            RETURN date_trunc('hour', d);
        WHEN f = 'MI' THEN
            RETURN date_trunc('minute', d);
        ELSE
            RAISE EXCEPTION USING MESSAGE =
                format('ORA-01821: TRUNC: date format not recognized: ''%s''', fmt);
    END CASE;
END $$;


--
-- Name: ora_user(); Type: FUNCTION; Schema: zanto_dialect; Owner: -
--

CREATE FUNCTION zanto_dialect.ora_user() RETURNS text
    LANGUAGE sql STABLE
    AS $$ SELECT upper(session_user::text) $$;


--
-- Name: pkg_conta_contabil__possui_filhos(numeric); Type: FUNCTION; Schema: zanto_fis; Owner: -
--

CREATE FUNCTION zanto_fis.pkg_conta_contabil__possui_filhos(p_conta numeric) RETURNS bigint
    LANGUAGE sql STABLE
    AS $$
    SELECT count(*) FROM zanto_fis.conta_contabil c WHERE c.codigo_conta_superior = p_conta
$$;


--
-- Name: pkg_contabilizacao__reserva_orcamentaria(numeric, timestamp without time zone, numeric, numeric, numeric, numeric); Type: FUNCTION; Schema: zanto_fis; Owner: -
--

CREATE FUNCTION zanto_fis.pkg_contabilizacao__reserva_orcamentaria(p_empresa numeric, p_data timestamp without time zone, p_ano numeric, p_numero numeric, p_empenho numeric, p_objeto_custo numeric) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: pkg_inconsistencia_contabil__grava_inconsistencia(); Type: FUNCTION; Schema: zanto_fis; Owner: -
--

CREATE FUNCTION zanto_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: pkg_inconsistencia_contabil__zera_inconsistencia(); Type: FUNCTION; Schema: zanto_fis; Owner: -
--

CREATE FUNCTION zanto_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
    LANGUAGE sql
    AS $$
    SELECT zanto_fis.z_esquece_pendencias()
$$;


--
-- Name: z_data_br(date); Type: FUNCTION; Schema: zanto_fis; Owner: -
--

CREATE FUNCTION zanto_fis.z_data_br(p date) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT to_char(p, 'DD/MM/YYYY') $$;


--
-- Name: z_esquece_pendencias(); Type: FUNCTION; Schema: zanto_fis; Owner: -
--

CREATE FUNCTION zanto_fis.z_esquece_pendencias() RETURNS void
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: z_guarda_pendencia(integer, bigint); Type: FUNCTION; Schema: zanto_fis; Owner: -
--

CREATE FUNCTION zanto_fis.z_guarda_pendencia(p_figura integer, p_valor bigint) RETURNS void
    LANGUAGE plpgsql
    AS $$
DECLARE
    baixa bigint := p_valor & 4294967295;
BEGIN
    PERFORM pg_advisory_lock_shared(1514340352 + 2 * p_figura,
        (CASE WHEN baixa >= 2147483648 THEN baixa - 4294967296 ELSE baixa END)::integer);
    PERFORM pg_advisory_lock_shared(1514340352 + 2 * p_figura + 1, (p_valor >> 32)::integer);
END $$;


--
-- Name: z_pendencias(); Type: FUNCTION; Schema: zanto_fis; Owner: -
--

CREATE FUNCTION zanto_fis.z_pendencias() RETURNS TABLE(figura integer, valor bigint)
    LANGUAGE sql
    AS $$
    SELECT (l.classid::bigint - 1514340352)::integer / 2,
           sum(CASE WHEN (l.classid::bigint - 1514340352) % 2 = 0 THEN l.objid::bigint
                    ELSE (CASE WHEN l.objid::bigint >= 2147483648 THEN l.objid::bigint - 4294967296
                               ELSE l.objid::bigint END) << 32 END)::bigint
      FROM pg_catalog.pg_locks l
     WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid() AND l.objsubid = 2
       AND l.granted AND l.classid::bigint BETWEEN 1514340352 AND 1514340352 + 63
     GROUP BY 1
$$;


--
-- Name: cce_refaz_meses(); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.cce_refaz_meses() RETURNS bigint
    LANGUAGE sql
    AS $$
DELETE FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE_MES;
WITH I AS (
    INSERT INTO ZANTO_MAT.CONTA_CORRENTE_ESTOQUE_MES
          (CODIGO_MATERIAL, ANO_MES, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, QUANTIDADE_ENTRADA,
           QUANTIDADE_SAIDA, VALOR_ENTRADA, PRIMEIRO_DIA, ULTIMO_DIA)
    SELECT C.CODIGO_MATERIAL, to_char(date_trunc('month', C.DATA_SALDO), 'YYYYMM')::integer,
           C.CODIGO_ALMOXARIFADO, A.CODIGO_EMPRESA, SUM(C.QUANTIDADE_ENTRADA),
           SUM(C.QUANTIDADE_SAIDA), SUM(C.VALOR_ENTRADA),
           extract(day FROM MIN(C.DATA_SALDO))::integer,
           extract(day FROM MAX(C.DATA_SALDO))::integer
      FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
      JOIN ZANTO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = C.CODIGO_ALMOXARIFADO
     GROUP BY C.CODIGO_MATERIAL, date_trunc('month', C.DATA_SALDO), C.CODIGO_ALMOXARIFADO,
              A.CODIGO_EMPRESA
    RETURNING 1)
SELECT COUNT(*) FROM I;
$$;


--
-- Name: cce_refaz_totais(); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.cce_refaz_totais() RETURNS bigint
    LANGUAGE sql
    AS $$
WITH T AS (
    SELECT C.ID_MOVIMENTO AS ID, A.CODIGO_EMPRESA AS EMPRESA,
           SUM(C.QUANTIDADE_ENTRADA - C.QUANTIDADE_SAIDA) OVER W AS S,
           SUM(C.QUANTIDADE_SAIDA) OVER W AS SW,
           SUM(C.QUANTIDADE_ENTRADA) OVER E AS IE, SUM(C.QUANTIDADE_SAIDA) OVER E AS OE,
           SUM(C.VALOR_ENTRADA) OVER E AS VE,
           SUM(C.QUANTIDADE_ENTRADA) OVER M AS IM, SUM(C.QUANTIDADE_SAIDA) OVER M AS OM,
           SUM(C.VALOR_ENTRADA) OVER M AS VM
      FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
      JOIN ZANTO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = C.CODIGO_ALMOXARIFADO
    WINDOW W AS (PARTITION BY C.CODIGO_MATERIAL, C.CODIGO_ALMOXARIFADO
                 ORDER BY C.DATA_SALDO, C.ID_MOVIMENTO),
           E AS (PARTITION BY C.CODIGO_MATERIAL, A.CODIGO_EMPRESA
                 ORDER BY C.DATA_SALDO, C.ID_MOVIMENTO),
           M AS (PARTITION BY C.CODIGO_MATERIAL ORDER BY C.DATA_SALDO, C.ID_MOVIMENTO)),
U AS (
    UPDATE ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
       SET CODIGO_EMPRESA = T.EMPRESA, SALDO = T.S, SAIDA_ACUMULADA = T.SW,
           ENTRADA_ACUMULADA_EMPRESA = T.IE, SAIDA_ACUMULADA_EMPRESA = T.OE,
           VALOR_ACUMULADO_EMPRESA = T.VE, ENTRADA_ACUMULADA_MATERIAL = T.IM,
           SAIDA_ACUMULADA_MATERIAL = T.OM, VALOR_ACUMULADO_MATERIAL = T.VM
      FROM T
     WHERE C.ID_MOVIMENTO = T.ID
       AND (C.CODIGO_EMPRESA, C.SALDO, C.SAIDA_ACUMULADA, C.ENTRADA_ACUMULADA_EMPRESA,
            C.SAIDA_ACUMULADA_EMPRESA, C.VALOR_ACUMULADO_EMPRESA, C.ENTRADA_ACUMULADA_MATERIAL,
            C.SAIDA_ACUMULADA_MATERIAL, C.VALOR_ACUMULADO_MATERIAL)
           IS DISTINCT FROM (T.EMPRESA, T.S, T.SW, T.IE, T.OE, T.VE, T.IM, T.OM, T.VM)
    RETURNING 1)
SELECT COUNT(*) FROM U;
$$;


--
-- Name: consumo_acumulado(numeric, numeric, timestamp without time zone, text); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.consumo_acumulado(p_almoxarifado numeric, p_material numeric, p_data timestamp without time zone, p_tipo text) RETURNS numeric
    LANGUAGE plpgsql STABLE
    AS $$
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


--
-- Name: consumo_medio(numeric, timestamp without time zone); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.consumo_medio(p_material numeric, p_data timestamp without time zone) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN p_data IS NOT NULL THEN
        zanto_mat.z_media_mensal_antes(p_material, p_data, 12, 0) END
$$;


--
-- Name: consumo_medio_periodo(numeric, timestamp without time zone, timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.consumo_medio_periodo(p_material numeric, p_de timestamp without time zone, p_ate timestamp without time zone, p_empresa numeric) RETURNS numeric
    LANGUAGE plpgsql STABLE
    AS $$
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


--
-- Name: consumo_medio_periodo_mes(numeric, timestamp without time zone, timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.consumo_medio_periodo_mes(p_material numeric, p_de timestamp without time zone, p_ate timestamp without time zone, p_meses numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN p_de IS NOT NULL AND p_ate IS NOT NULL AND p_meses > 0 THEN
        (SELECT t.saida FROM zanto_mat.z_movimentos(p_material, p_de::date, p_ate::date + 1,
                                                    0, 0) t) / p_meses
    END
$$;


--
-- Name: custo_medio(numeric, timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.custo_medio(p_material numeric, p_data timestamp without time zone, p_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN p_data IS NOT NULL THEN
        (SELECT CASE WHEN t.entrada > 0 THEN t.valor / t.entrada ELSE 0 END
           FROM zanto_mat.z_movimentos(p_material, NULL, p_data::date + 1,
                                       zanto_mat.z_codigo(p_empresa), 0) t)
    END
$$;


--
-- Name: entradas(numeric, timestamp without time zone, timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.entradas(p_material numeric, p_de timestamp without time zone, p_ate timestamp without time zone, p_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN p_de IS NOT NULL AND p_ate IS NOT NULL THEN
        (SELECT t.entrada
           FROM zanto_mat.z_movimentos(p_material, p_de::date, p_ate::date + 1,
                                       zanto_mat.z_codigo(p_empresa), 0) t)
    END
$$;


--
-- Name: estoque_atual(numeric, timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.estoque_atual(p_material numeric, p_data timestamp without time zone, p_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN p_data IS NOT NULL THEN
        (SELECT t.entrada - t.saida
           FROM zanto_mat.z_movimentos(p_material, NULL, p_data::date + 1,
                                       zanto_mat.z_codigo(p_empresa), 0) t)
    END
$$;


--
-- Name: estoque_atual_almoxarifado(numeric, numeric, timestamp without time zone); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.estoque_atual_almoxarifado(p_material numeric, p_almoxarifado numeric, p_data timestamp without time zone) RETURNS numeric
    LANGUAGE plpgsql STABLE
    AS $$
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


--
-- Name: pkg_ordem_compra__quantidade_pendente(numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.pkg_ordem_compra__quantidade_pendente(p_material numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT zanto_mat.pkg_ordem_compra__quantidade_pendente(p_material, 0)
$$;


--
-- Name: pkg_ordem_compra__quantidade_pendente(numeric, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.pkg_ordem_compra__quantidade_pendente(p_material numeric, p_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)), 0)
      FROM zanto_mat.item_ordem_compra i
      JOIN zanto_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra
                                   AND o.numero_ordem_compra = i.numero_ordem_compra
     WHERE i.codigo_material = p_material AND o.situacao = 'A'
       AND (zanto_mat.z_codigo(p_empresa) = 0 OR o.codigo_empresa = zanto_mat.z_codigo(p_empresa))
$$;


--
-- Name: pkg_solicitacao_compra__consumo_medio_trimestre(numeric, timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.pkg_solicitacao_compra__consumo_medio_trimestre(p_material numeric, p_data timestamp without time zone, p_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN p_data IS NOT NULL THEN
        zanto_mat.z_media_mensal_antes(p_material, p_data, 3, zanto_mat.z_codigo(p_empresa)) END
$$;


--
-- Name: pkg_solicitacao_compra__quantidade_solicitacao(numeric, numeric, numeric, timestamp without time zone, numeric, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.pkg_solicitacao_compra__quantidade_solicitacao(p_material numeric, p_almoxarifado numeric, p_empresa numeric, p_data timestamp without time zone, p_ano numeric, p_numero numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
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


--
-- Name: pkg_solicitacao_compra__valor_ultima_compra(numeric, timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.pkg_solicitacao_compra__valor_ultima_compra(p_material numeric, p_data timestamp without time zone, p_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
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


--
-- Name: saidas(numeric, timestamp without time zone, timestamp without time zone, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.saidas(p_material numeric, p_de timestamp without time zone, p_ate timestamp without time zone, p_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT CASE WHEN p_de IS NOT NULL AND p_ate IS NOT NULL THEN
        (SELECT t.saida
           FROM zanto_mat.z_movimentos(p_material, p_de::date, p_ate::date + 1,
                                       zanto_mat.z_codigo(p_empresa), 0) t)
    END
$$;


--
-- Name: tr_almoxarifado_empresa(); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.tr_almoxarifado_empresa() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
                WHERE C.CODIGO_ALMOXARIFADO = OLD.CODIGO_ALMOXARIFADO) THEN
        RAISE EXCEPTION USING ERRCODE = 'check_violation',
            MESSAGE = 'almoxarifado com movimentos não pode mudar de empresa',
            SCHEMA = TG_TABLE_SCHEMA, TABLE = TG_TABLE_NAME, CONSTRAINT = TG_NAME;
    END IF;
    RETURN NEW;
END $$;


--
-- Name: tr_cce_mes_delete(); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.tr_cce_mes_delete() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
DECLARE
    inicio timestamp := date_trunc('month', OLD.DATA_SALDO);
BEGIN
    DELETE FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE_MES M
     WHERE M.CODIGO_MATERIAL = OLD.CODIGO_MATERIAL
       AND M.ANO_MES = to_char(inicio, 'YYYYMM')::integer
       AND M.CODIGO_ALMOXARIFADO = OLD.CODIGO_ALMOXARIFADO;
    INSERT INTO ZANTO_MAT.CONTA_CORRENTE_ESTOQUE_MES
          (CODIGO_MATERIAL, ANO_MES, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, QUANTIDADE_ENTRADA,
           QUANTIDADE_SAIDA, VALOR_ENTRADA, PRIMEIRO_DIA, ULTIMO_DIA)
    SELECT OLD.CODIGO_MATERIAL, to_char(inicio, 'YYYYMM')::integer, OLD.CODIGO_ALMOXARIFADO,
           OLD.CODIGO_EMPRESA, SUM(C.QUANTIDADE_ENTRADA), SUM(C.QUANTIDADE_SAIDA),
           SUM(C.VALOR_ENTRADA), extract(day FROM MIN(C.DATA_SALDO))::integer,
           extract(day FROM MAX(C.DATA_SALDO))::integer
      FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
     WHERE C.CODIGO_MATERIAL = OLD.CODIGO_MATERIAL
       AND C.CODIGO_ALMOXARIFADO = OLD.CODIGO_ALMOXARIFADO
       AND C.DATA_SALDO >= inicio AND C.DATA_SALDO < inicio + interval '1 month'
    HAVING COUNT(*) > 0;
    RETURN NULL;
END $$;


--
-- Name: tr_cce_mes_insert(); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.tr_cce_mes_insert() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    INSERT INTO ZANTO_MAT.CONTA_CORRENTE_ESTOQUE_MES AS M
          (CODIGO_MATERIAL, ANO_MES, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, QUANTIDADE_ENTRADA,
           QUANTIDADE_SAIDA, VALOR_ENTRADA, PRIMEIRO_DIA, ULTIMO_DIA)
    VALUES (NEW.CODIGO_MATERIAL, to_char(NEW.DATA_SALDO, 'YYYYMM')::integer,
            NEW.CODIGO_ALMOXARIFADO, NEW.CODIGO_EMPRESA, NEW.QUANTIDADE_ENTRADA,
            NEW.QUANTIDADE_SAIDA, NEW.VALOR_ENTRADA, extract(day FROM NEW.DATA_SALDO)::integer,
            extract(day FROM NEW.DATA_SALDO)::integer)
    ON CONFLICT (CODIGO_MATERIAL, ANO_MES, CODIGO_ALMOXARIFADO) DO UPDATE
       SET QUANTIDADE_ENTRADA = M.QUANTIDADE_ENTRADA + EXCLUDED.QUANTIDADE_ENTRADA,
           QUANTIDADE_SAIDA = M.QUANTIDADE_SAIDA + EXCLUDED.QUANTIDADE_SAIDA,
           VALOR_ENTRADA = M.VALOR_ENTRADA + EXCLUDED.VALOR_ENTRADA,
           PRIMEIRO_DIA = least(M.PRIMEIRO_DIA, EXCLUDED.PRIMEIRO_DIA),
           ULTIMO_DIA = greatest(M.ULTIMO_DIA, EXCLUDED.ULTIMO_DIA);
    RETURN NULL;
END $$;


--
-- Name: tr_cce_mes_valor(); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.tr_cce_mes_valor() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    UPDATE ZANTO_MAT.CONTA_CORRENTE_ESTOQUE_MES M
       SET VALOR_ENTRADA = M.VALOR_ENTRADA + NEW.VALOR_ENTRADA - OLD.VALOR_ENTRADA
     WHERE M.CODIGO_MATERIAL = OLD.CODIGO_MATERIAL
       AND M.ANO_MES = to_char(OLD.DATA_SALDO, 'YYYYMM')::integer
       AND M.CODIGO_ALMOXARIFADO = OLD.CODIGO_ALMOXARIFADO;
    RETURN NULL;
END $$;


--
-- Name: tr_cce_saldo_delete(); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.tr_cce_saldo_delete() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    UPDATE ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
       SET SALDO = C.SALDO - CASE WHEN C.CODIGO_ALMOXARIFADO = OLD.CODIGO_ALMOXARIFADO
                                  THEN OLD.QUANTIDADE_ENTRADA - OLD.QUANTIDADE_SAIDA ELSE 0 END,
           SAIDA_ACUMULADA = C.SAIDA_ACUMULADA
               - CASE WHEN C.CODIGO_ALMOXARIFADO = OLD.CODIGO_ALMOXARIFADO
                      THEN OLD.QUANTIDADE_SAIDA ELSE 0 END,
           ENTRADA_ACUMULADA_EMPRESA = C.ENTRADA_ACUMULADA_EMPRESA
               - CASE WHEN C.CODIGO_EMPRESA = OLD.CODIGO_EMPRESA
                      THEN OLD.QUANTIDADE_ENTRADA ELSE 0 END,
           SAIDA_ACUMULADA_EMPRESA = C.SAIDA_ACUMULADA_EMPRESA
               - CASE WHEN C.CODIGO_EMPRESA = OLD.CODIGO_EMPRESA
                      THEN OLD.QUANTIDADE_SAIDA ELSE 0 END,
           VALOR_ACUMULADO_EMPRESA = C.VALOR_ACUMULADO_EMPRESA
               - CASE WHEN C.CODIGO_EMPRESA = OLD.CODIGO_EMPRESA
                      THEN OLD.VALOR_ENTRADA ELSE 0 END,
           ENTRADA_ACUMULADA_MATERIAL = C.ENTRADA_ACUMULADA_MATERIAL - OLD.QUANTIDADE_ENTRADA,
           SAIDA_ACUMULADA_MATERIAL = C.SAIDA_ACUMULADA_MATERIAL - OLD.QUANTIDADE_SAIDA,
           VALOR_ACUMULADO_MATERIAL = C.VALOR_ACUMULADO_MATERIAL - OLD.VALOR_ENTRADA
     WHERE C.CODIGO_MATERIAL = OLD.CODIGO_MATERIAL
       AND (C.DATA_SALDO, C.ID_MOVIMENTO) > (OLD.DATA_SALDO, OLD.ID_MOVIMENTO);
    RETURN NULL;
END $$;


--
-- Name: tr_cce_saldo_insert(); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.tr_cce_saldo_insert() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
DECLARE
    v_saldo numeric;
    v_saida numeric;
    v_entrada_empresa numeric;
    v_saida_empresa numeric;
    v_valor_empresa numeric;
    v_entrada_material numeric;
    v_saida_material numeric;
    v_valor_material numeric;
BEGIN
    NEW.CODIGO_EMPRESA := (SELECT A.CODIGO_EMPRESA FROM ZANTO_MAT.ALMOXARIFADO A
                            WHERE A.CODIGO_ALMOXARIFADO = NEW.CODIGO_ALMOXARIFADO);
    SELECT C.SALDO, C.SAIDA_ACUMULADA INTO v_saldo, v_saida
      FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
     WHERE C.CODIGO_MATERIAL = NEW.CODIGO_MATERIAL
       AND C.CODIGO_ALMOXARIFADO = NEW.CODIGO_ALMOXARIFADO
       AND (C.DATA_SALDO, C.ID_MOVIMENTO) < (NEW.DATA_SALDO, NEW.ID_MOVIMENTO)
     ORDER BY C.DATA_SALDO DESC, C.ID_MOVIMENTO DESC LIMIT 1;
    SELECT C.ENTRADA_ACUMULADA_EMPRESA, C.SAIDA_ACUMULADA_EMPRESA, C.VALOR_ACUMULADO_EMPRESA
      INTO v_entrada_empresa, v_saida_empresa, v_valor_empresa
      FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
     WHERE C.CODIGO_MATERIAL = NEW.CODIGO_MATERIAL
       AND C.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
       AND (C.DATA_SALDO, C.ID_MOVIMENTO) < (NEW.DATA_SALDO, NEW.ID_MOVIMENTO)
     ORDER BY C.DATA_SALDO DESC, C.ID_MOVIMENTO DESC LIMIT 1;
    SELECT C.ENTRADA_ACUMULADA_MATERIAL, C.SAIDA_ACUMULADA_MATERIAL, C.VALOR_ACUMULADO_MATERIAL
      INTO v_entrada_material, v_saida_material, v_valor_material
      FROM ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
     WHERE C.CODIGO_MATERIAL = NEW.CODIGO_MATERIAL
       AND (C.DATA_SALDO, C.ID_MOVIMENTO) < (NEW.DATA_SALDO, NEW.ID_MOVIMENTO)
     ORDER BY C.DATA_SALDO DESC, C.ID_MOVIMENTO DESC LIMIT 1;
    NEW.SALDO := COALESCE(v_saldo, 0) + NEW.QUANTIDADE_ENTRADA - NEW.QUANTIDADE_SAIDA;
    NEW.SAIDA_ACUMULADA := COALESCE(v_saida, 0) + NEW.QUANTIDADE_SAIDA;
    NEW.ENTRADA_ACUMULADA_EMPRESA := COALESCE(v_entrada_empresa, 0) + NEW.QUANTIDADE_ENTRADA;
    NEW.SAIDA_ACUMULADA_EMPRESA := COALESCE(v_saida_empresa, 0) + NEW.QUANTIDADE_SAIDA;
    NEW.VALOR_ACUMULADO_EMPRESA := COALESCE(v_valor_empresa, 0) + NEW.VALOR_ENTRADA;
    NEW.ENTRADA_ACUMULADA_MATERIAL := COALESCE(v_entrada_material, 0) + NEW.QUANTIDADE_ENTRADA;
    NEW.SAIDA_ACUMULADA_MATERIAL := COALESCE(v_saida_material, 0) + NEW.QUANTIDADE_SAIDA;
    NEW.VALOR_ACUMULADO_MATERIAL := COALESCE(v_valor_material, 0) + NEW.VALOR_ENTRADA;
    -- One pass over the material's later rows moves all three orders' totals.
    UPDATE ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
       SET SALDO = C.SALDO + CASE WHEN C.CODIGO_ALMOXARIFADO = NEW.CODIGO_ALMOXARIFADO
                                  THEN NEW.QUANTIDADE_ENTRADA - NEW.QUANTIDADE_SAIDA ELSE 0 END,
           SAIDA_ACUMULADA = C.SAIDA_ACUMULADA
               + CASE WHEN C.CODIGO_ALMOXARIFADO = NEW.CODIGO_ALMOXARIFADO
                      THEN NEW.QUANTIDADE_SAIDA ELSE 0 END,
           ENTRADA_ACUMULADA_EMPRESA = C.ENTRADA_ACUMULADA_EMPRESA
               + CASE WHEN C.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
                      THEN NEW.QUANTIDADE_ENTRADA ELSE 0 END,
           SAIDA_ACUMULADA_EMPRESA = C.SAIDA_ACUMULADA_EMPRESA
               + CASE WHEN C.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
                      THEN NEW.QUANTIDADE_SAIDA ELSE 0 END,
           VALOR_ACUMULADO_EMPRESA = C.VALOR_ACUMULADO_EMPRESA
               + CASE WHEN C.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
                      THEN NEW.VALOR_ENTRADA ELSE 0 END,
           ENTRADA_ACUMULADA_MATERIAL = C.ENTRADA_ACUMULADA_MATERIAL + NEW.QUANTIDADE_ENTRADA,
           SAIDA_ACUMULADA_MATERIAL = C.SAIDA_ACUMULADA_MATERIAL + NEW.QUANTIDADE_SAIDA,
           VALOR_ACUMULADO_MATERIAL = C.VALOR_ACUMULADO_MATERIAL + NEW.VALOR_ENTRADA
     WHERE C.CODIGO_MATERIAL = NEW.CODIGO_MATERIAL
       AND (C.DATA_SALDO, C.ID_MOVIMENTO) > (NEW.DATA_SALDO, NEW.ID_MOVIMENTO);
    RETURN NEW;
END $$;


--
-- Name: tr_cce_valor_update(); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.tr_cce_valor_update() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    UPDATE ZANTO_MAT.CONTA_CORRENTE_ESTOQUE C
       SET VALOR_ACUMULADO_EMPRESA = C.VALOR_ACUMULADO_EMPRESA
               + CASE WHEN C.CODIGO_EMPRESA = OLD.CODIGO_EMPRESA
                      THEN NEW.VALOR_ENTRADA - OLD.VALOR_ENTRADA ELSE 0 END,
           VALOR_ACUMULADO_MATERIAL = C.VALOR_ACUMULADO_MATERIAL + NEW.VALOR_ENTRADA
               - OLD.VALOR_ENTRADA
     WHERE C.CODIGO_MATERIAL = OLD.CODIGO_MATERIAL
       AND (C.DATA_SALDO, C.ID_MOVIMENTO) >= (OLD.DATA_SALDO, OLD.ID_MOVIMENTO);
    RETURN NULL;
END $$;


--
-- Name: tr_solicitacao_contabiliza(); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.tr_solicitacao_contabiliza() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    PERFORM zanto_fis.pkg_contabilizacao__reserva_orcamentaria(
        NEW.codigo_empresa, NEW.data, NEW.ano_solicitacao, NEW.numero_solicitacao,
        NEW.codigo_empenho, NEW.codigo_objeto_custo);
    RETURN NEW;
END $$;


--
-- Name: z_codigo(numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.z_codigo(p numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT coalesce(trunc(p), 0) $$;


--
-- Name: z_media_mensal_antes(numeric, timestamp without time zone, integer, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.z_media_mensal_antes(p_material numeric, p_data timestamp without time zone, p_meses integer, p_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
    SELECT t.saida / p_meses
      FROM zanto_mat.z_movimentos(p_material,
               (date_trunc('month', p_data) - make_interval(months => p_meses))::date,
               date_trunc('month', p_data)::date, p_empresa, 0) t
$$;


--
-- Name: z_movimentos(numeric, date, date, numeric, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.z_movimentos(p_material numeric, p_de date, p_ate date, p_empresa numeric, p_almoxarifado numeric, OUT entrada numeric, OUT saida numeric, OUT valor numeric) RETURNS record
    LANGUAGE plpgsql STABLE
    AS $$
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


--
-- Name: z_movimentos_razao(numeric, date, date, numeric, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.z_movimentos_razao(p_material numeric, p_de date, p_ate date, p_empresa numeric, p_almoxarifado numeric, OUT entrada numeric, OUT saida numeric, OUT valor numeric) RETURNS record
    LANGUAGE plpgsql STABLE
    AS $$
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


--
-- Name: z_totais_antes(numeric, timestamp without time zone, numeric, numeric); Type: FUNCTION; Schema: zanto_mat; Owner: -
--

CREATE FUNCTION zanto_mat.z_totais_antes(p_material numeric, p_fim timestamp without time zone, p_empresa numeric, p_almoxarifado numeric, OUT entrada numeric, OUT saida numeric, OUT valor numeric) RETURNS record
    LANGUAGE plpgsql STABLE
    AS $$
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


SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: config_zanto; Type: TABLE; Schema: zanto; Owner: -
--

CREATE TABLE zanto.config_zanto (
    id_config integer NOT NULL,
    utiliza_baixa_solicit_compra integer DEFAULT 0 NOT NULL,
    utiliza_lead_time integer DEFAULT 0 NOT NULL,
    utiliza_replicacao_dados integer DEFAULT 0 NOT NULL,
    plano_contas_unificado integer DEFAULT 0 NOT NULL,
    utiliza_grupo_contas integer DEFAULT 0 NOT NULL,
    CONSTRAINT config_zanto_id_config_check CHECK ((id_config = 1)),
    CONSTRAINT config_zanto_plano_contas_unificado_check CHECK ((plano_contas_unificado = ANY (ARRAY[0, 1]))),
    CONSTRAINT config_zanto_utiliza_baixa_solicit_compra_check CHECK ((utiliza_baixa_solicit_compra = ANY (ARRAY[0, 1]))),
    CONSTRAINT config_zanto_utiliza_grupo_contas_check CHECK ((utiliza_grupo_contas = ANY (ARRAY[0, 1]))),
    CONSTRAINT config_zanto_utiliza_lead_time_check CHECK ((utiliza_lead_time = ANY (ARRAY[0, 1]))),
    CONSTRAINT config_zanto_utiliza_replicacao_dados_check CHECK ((utiliza_replicacao_dados = ANY (ARRAY[0, 1])))
);


--
-- Name: zanto_session_data; Type: TABLE; Schema: zanto; Owner: -
--

CREATE TABLE zanto.zanto_session_data (
    session_id uuid DEFAULT zanto.session_id() NOT NULL,
    backend_pid integer DEFAULT pg_backend_pid() NOT NULL,
    name character varying(100) NOT NULL,
    c_value character varying(255),
    n_value numeric
);


--
-- Name: zanto_session; Type: VIEW; Schema: zanto; Owner: -
--

CREATE VIEW zanto.zanto_session AS
 SELECT zanto_session_data.name,
    zanto_session_data.c_value,
    zanto_session_data.n_value
   FROM zanto.zanto_session_data
  WHERE (zanto_session_data.session_id = zanto.session_id());


--
-- Name: conta_contabil; Type: TABLE; Schema: zanto_fis; Owner: -
--

CREATE TABLE zanto_fis.conta_contabil (
    codigo_conta_contabil numeric NOT NULL,
    conta numeric NOT NULL,
    nome_conta character varying(100) NOT NULL,
    codigo_empresa numeric NOT NULL,
    codigo_conta_superior numeric,
    possui_centro_custo integer DEFAULT 0 NOT NULL,
    CONSTRAINT conta_contabil_check CHECK (((codigo_conta_superior IS NULL) OR (codigo_conta_superior <> codigo_conta_contabil))),
    CONSTRAINT conta_contabil_nome_conta_check CHECK ((length((nome_conta)::text) <= 100)),
    CONSTRAINT conta_contabil_possui_centro_custo_check CHECK ((possui_centro_custo = ANY (ARRAY[0, 1])))
);


--
-- Name: conta_contabil_objeto_custo; Type: TABLE; Schema: zanto_fis; Owner: -
--

CREATE TABLE zanto_fis.conta_contabil_objeto_custo (
    codigo_conta_contabil numeric NOT NULL,
    codigo_objeto_custo numeric NOT NULL
);


--
-- Name: empresa; Type: TABLE; Schema: zanto_fis; Owner: -
--

CREATE TABLE zanto_fis.empresa (
    codigo_empresa numeric NOT NULL,
    razao_social character varying(100) NOT NULL,
    logotipo bytea,
    CONSTRAINT empresa_codigo_empresa_check CHECK ((codigo_empresa > (0)::numeric)),
    CONSTRAINT empresa_razao_social_check CHECK ((length((razao_social)::text) <= 100))
);


--
-- Name: fechamento_contabil; Type: TABLE; Schema: zanto_fis; Owner: -
--

CREATE TABLE zanto_fis.fechamento_contabil (
    codigo_empresa numeric NOT NULL,
    data_fechamento timestamp(0) without time zone NOT NULL
);


--
-- Name: filial; Type: TABLE; Schema: zanto_fis; Owner: -
--

CREATE TABLE zanto_fis.filial (
    codigo_empresa numeric NOT NULL,
    codigo_empresa_filial numeric NOT NULL,
    CONSTRAINT filial_check CHECK ((codigo_empresa <> codigo_empresa_filial))
);


--
-- Name: inconsistencia_contabilizacao; Type: TABLE; Schema: zanto_fis; Owner: -
--

CREATE TABLE zanto_fis.inconsistencia_contabilizacao (
    codigo_empresa numeric NOT NULL,
    data timestamp(0) without time zone NOT NULL,
    chave numeric,
    especie character varying(30),
    documento character varying(30),
    descricao_erro character varying(4000) NOT NULL,
    CONSTRAINT inconsistencia_contabilizacao_descricao_erro_check CHECK ((length((descricao_erro)::text) <= 4000)),
    CONSTRAINT inconsistencia_contabilizacao_documento_check CHECK ((length((documento)::text) <= 30)),
    CONSTRAINT inconsistencia_contabilizacao_especie_check CHECK ((length((especie)::text) <= 30))
);


--
-- Name: usuario_empresa; Type: TABLE; Schema: zanto_fis; Owner: -
--

CREATE TABLE zanto_fis.usuario_empresa (
    usuario character varying(30) NOT NULL,
    codigo_empresa numeric NOT NULL,
    CONSTRAINT usuario_empresa_usuario_check CHECK (((usuario)::text = upper(TRIM(BOTH FROM usuario)))),
    CONSTRAINT usuario_empresa_usuario_check1 CHECK ((length((usuario)::text) <= 30))
);


--
-- Name: empenho; Type: TABLE; Schema: zanto_ger; Owner: -
--

CREATE TABLE zanto_ger.empenho (
    codigo_empenho numeric NOT NULL,
    descricao character varying(100) NOT NULL,
    ativo integer DEFAULT 1 NOT NULL,
    tipo_empenho_financeiro integer DEFAULT 0 NOT NULL,
    CONSTRAINT empenho_ativo_check CHECK ((ativo = ANY (ARRAY[0, 1]))),
    CONSTRAINT empenho_codigo_empenho_check CHECK ((codigo_empenho > (0)::numeric)),
    CONSTRAINT empenho_descricao_check CHECK ((length((descricao)::text) <= 100)),
    CONSTRAINT empenho_tipo_empenho_financeiro_check CHECK ((tipo_empenho_financeiro = ANY (ARRAY[0, 1])))
);


--
-- Name: objeto_custo; Type: TABLE; Schema: zanto_ger; Owner: -
--

CREATE TABLE zanto_ger.objeto_custo (
    codigo_objeto_custo numeric NOT NULL,
    descricao character varying(100) NOT NULL,
    ativo integer DEFAULT 1 NOT NULL,
    CONSTRAINT objeto_custo_ativo_check CHECK ((ativo = ANY (ARRAY[0, 1]))),
    CONSTRAINT objeto_custo_codigo_objeto_custo_check CHECK ((codigo_objeto_custo > (0)::numeric)),
    CONSTRAINT objeto_custo_descricao_check CHECK ((length((descricao)::text) <= 100))
);


--
-- Name: objeto_custo_funcionario; Type: TABLE; Schema: zanto_ger; Owner: -
--

CREATE TABLE zanto_ger.objeto_custo_funcionario (
    codigo_objeto_custo numeric NOT NULL,
    codigo_funcionario numeric NOT NULL
);


--
-- Name: ordem_servico; Type: TABLE; Schema: zanto_man; Owner: -
--

CREATE TABLE zanto_man.ordem_servico (
    sequencial_ordem_servico numeric NOT NULL,
    data_abertura timestamp(0) without time zone NOT NULL,
    descricao_ordem_servico character varying(200) NOT NULL,
    data_pre_encerramento timestamp(0) without time zone,
    data_encerramento timestamp(0) without time zone,
    CONSTRAINT ordem_servico_descricao_ordem_servico_check CHECK ((length((descricao_ordem_servico)::text) <= 200)),
    CONSTRAINT ordem_servico_sequencial_ordem_servico_check CHECK ((sequencial_ordem_servico > (0)::numeric))
);


--
-- Name: aliquota_material; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.aliquota_material (
    codigo_material numeric NOT NULL,
    codigo_empresa numeric NOT NULL,
    icms_entrada numeric DEFAULT 0 NOT NULL,
    ipi_entrada numeric DEFAULT 0 NOT NULL,
    icms_saida numeric DEFAULT 0 NOT NULL,
    ipi_saida numeric DEFAULT 0 NOT NULL,
    CONSTRAINT aliquota_material_icms_entrada_check CHECK (((icms_entrada >= (0)::numeric) AND (icms_entrada <= (100)::numeric))),
    CONSTRAINT aliquota_material_icms_saida_check CHECK (((icms_saida >= (0)::numeric) AND (icms_saida <= (100)::numeric))),
    CONSTRAINT aliquota_material_ipi_entrada_check CHECK (((ipi_entrada >= (0)::numeric) AND (ipi_entrada <= (100)::numeric))),
    CONSTRAINT aliquota_material_ipi_saida_check CHECK (((ipi_saida >= (0)::numeric) AND (ipi_saida <= (100)::numeric)))
);


--
-- Name: almoxarifado; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.almoxarifado (
    codigo_almoxarifado numeric NOT NULL,
    nome character varying(100) NOT NULL,
    ativo integer DEFAULT 1 NOT NULL,
    codigo_empresa numeric NOT NULL,
    codigo_objeto_custo numeric,
    CONSTRAINT almoxarifado_ativo_check CHECK ((ativo = ANY (ARRAY[0, 1]))),
    CONSTRAINT almoxarifado_codigo_almoxarifado_check CHECK ((codigo_almoxarifado > (0)::numeric)),
    CONSTRAINT almoxarifado_nome_check CHECK ((length((nome)::text) <= 100))
);


--
-- Name: conta_corrente_estoque; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.conta_corrente_estoque (
    id_movimento bigint NOT NULL,
    codigo_material numeric NOT NULL,
    codigo_almoxarifado numeric NOT NULL,
    data_saldo timestamp(0) without time zone NOT NULL,
    tipo_movimento character varying(1) NOT NULL,
    quantidade_entrada numeric DEFAULT 0 NOT NULL,
    quantidade_saida numeric DEFAULT 0 NOT NULL,
    valor_entrada numeric DEFAULT 0 NOT NULL,
    saldo numeric DEFAULT 0 NOT NULL,
    codigo_empresa numeric,
    saida_acumulada numeric DEFAULT 0 NOT NULL,
    entrada_acumulada_empresa numeric DEFAULT 0 NOT NULL,
    saida_acumulada_empresa numeric DEFAULT 0 NOT NULL,
    valor_acumulado_empresa numeric DEFAULT 0 NOT NULL,
    entrada_acumulada_material numeric DEFAULT 0 NOT NULL,
    saida_acumulada_material numeric DEFAULT 0 NOT NULL,
    valor_acumulado_material numeric DEFAULT 0 NOT NULL,
    CONSTRAINT conta_corrente_estoque_check CHECK (((((tipo_movimento)::text = 'E'::text) AND (quantidade_saida = (0)::numeric)) OR (((tipo_movimento)::text = 'S'::text) AND (quantidade_entrada = (0)::numeric) AND (valor_entrada = (0)::numeric)))),
    CONSTRAINT conta_corrente_estoque_quantidade_entrada_check CHECK ((quantidade_entrada >= (0)::numeric)),
    CONSTRAINT conta_corrente_estoque_quantidade_saida_check CHECK ((quantidade_saida >= (0)::numeric)),
    CONSTRAINT conta_corrente_estoque_tipo_movimento_check CHECK (((tipo_movimento)::text = ANY ((ARRAY['E'::character varying, 'S'::character varying])::text[]))),
    CONSTRAINT conta_corrente_estoque_valor_entrada_check CHECK ((valor_entrada >= (0)::numeric))
);


--
-- Name: conta_corrente_estoque_id_movimento_seq; Type: SEQUENCE; Schema: zanto_mat; Owner: -
--

ALTER TABLE zanto_mat.conta_corrente_estoque ALTER COLUMN id_movimento ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME zanto_mat.conta_corrente_estoque_id_movimento_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: conta_corrente_estoque_mes; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.conta_corrente_estoque_mes (
    codigo_material numeric NOT NULL,
    ano_mes integer NOT NULL,
    codigo_almoxarifado numeric NOT NULL,
    codigo_empresa numeric NOT NULL,
    quantidade_entrada numeric DEFAULT 0 NOT NULL,
    quantidade_saida numeric DEFAULT 0 NOT NULL,
    valor_entrada numeric DEFAULT 0 NOT NULL,
    primeiro_dia integer NOT NULL,
    ultimo_dia integer NOT NULL,
    CONSTRAINT conta_corrente_estoque_mes_ano_mes_check CHECK ((((ano_mes % 100) >= 1) AND ((ano_mes % 100) <= 12))),
    CONSTRAINT conta_corrente_estoque_mes_check CHECK (((ultimo_dia >= primeiro_dia) AND (ultimo_dia <= 31))),
    CONSTRAINT conta_corrente_estoque_mes_primeiro_dia_check CHECK (((primeiro_dia >= 1) AND (primeiro_dia <= 31)))
);


--
-- Name: estoque; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.estoque (
    codigo_material numeric NOT NULL,
    codigo_almoxarifado numeric NOT NULL,
    xyz character varying(1) NOT NULL,
    estoque_minimo numeric,
    estoque_maximo numeric,
    ativo integer DEFAULT 1 NOT NULL,
    CONSTRAINT estoque_ativo_check CHECK ((ativo = ANY (ARRAY[0, 1]))),
    CONSTRAINT estoque_estoque_maximo_check CHECK (((estoque_maximo IS NULL) OR (estoque_maximo >= (0)::numeric))),
    CONSTRAINT estoque_estoque_minimo_check CHECK (((estoque_minimo IS NULL) OR (estoque_minimo >= (0)::numeric))),
    CONSTRAINT estoque_xyz_check CHECK (((xyz)::text = ANY ((ARRAY['X'::character varying, 'Y'::character varying, 'Z'::character varying])::text[])))
);


--
-- Name: familia; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.familia (
    codigo_familia numeric NOT NULL,
    nome character varying(40) NOT NULL,
    CONSTRAINT familia_codigo_familia_check CHECK (((codigo_familia >= (1)::numeric) AND (codigo_familia <= (99)::numeric))),
    CONSTRAINT familia_nome_check CHECK ((length((nome)::text) <= 40))
);


--
-- Name: grupo; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.grupo (
    codigo_familia numeric NOT NULL,
    codigo_grupo numeric NOT NULL,
    nome character varying(40) NOT NULL,
    ativo integer DEFAULT 1 NOT NULL,
    conta_contabil numeric,
    codigo_empenho numeric,
    CONSTRAINT grupo_ativo_check CHECK ((ativo = ANY (ARRAY[0, 1]))),
    CONSTRAINT grupo_codigo_grupo_check CHECK (((codigo_grupo >= (1)::numeric) AND (codigo_grupo <= (99)::numeric))),
    CONSTRAINT grupo_nome_check CHECK ((length((nome)::text) <= 40))
);


--
-- Name: grupo_conta_contabil; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.grupo_conta_contabil (
    codigo_familia numeric NOT NULL,
    codigo_grupo numeric NOT NULL,
    codigo_empresa numeric NOT NULL,
    conta_estoque numeric NOT NULL
);


--
-- Name: grupo_objeto_empenho; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.grupo_objeto_empenho (
    codigo_familia numeric NOT NULL,
    codigo_grupo numeric NOT NULL,
    codigo_empenho numeric NOT NULL,
    codigo_objeto_custo numeric
);


--
-- Name: grupo_usuario; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.grupo_usuario (
    codigo_familia numeric NOT NULL,
    codigo_grupo numeric NOT NULL,
    usuario character varying(30) NOT NULL,
    solicita_compra integer DEFAULT 0 NOT NULL,
    CONSTRAINT grupo_usuario_solicita_compra_check CHECK ((solicita_compra = ANY (ARRAY[0, 1]))),
    CONSTRAINT grupo_usuario_usuario_check CHECK (((usuario)::text = upper(TRIM(BOTH FROM usuario)))),
    CONSTRAINT grupo_usuario_usuario_check1 CHECK ((length((usuario)::text) <= 30))
);


--
-- Name: historico_bloqueio_material; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.historico_bloqueio_material (
    codigo_material numeric NOT NULL,
    data timestamp(0) without time zone NOT NULL,
    tipo character varying(1) NOT NULL,
    motivo character varying(200),
    CONSTRAINT historico_bloqueio_material_motivo_check CHECK ((length((motivo)::text) <= 200)),
    CONSTRAINT historico_bloqueio_material_tipo_check CHECK (((tipo)::text = ANY ((ARRAY['B'::character varying, 'D'::character varying])::text[])))
);


--
-- Name: identificacao; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.identificacao (
    codigo_identificacao numeric NOT NULL,
    descricao character varying(100) NOT NULL,
    confirma integer,
    compra integer,
    CONSTRAINT identificacao_codigo_identificacao_check CHECK ((codigo_identificacao > (0)::numeric)),
    CONSTRAINT identificacao_compra_check CHECK (((compra IS NULL) OR (compra = ANY (ARRAY[0, 1])))),
    CONSTRAINT identificacao_confirma_check CHECK (((confirma IS NULL) OR (confirma = ANY (ARRAY[0, 1])))),
    CONSTRAINT identificacao_descricao_check CHECK ((length((descricao)::text) <= 100))
);


--
-- Name: item_ordem_compra; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.item_ordem_compra (
    id_item_compra bigint NOT NULL,
    ano_ordem_compra numeric NOT NULL,
    numero_ordem_compra numeric NOT NULL,
    codigo_material numeric NOT NULL,
    quantidade numeric NOT NULL,
    quantidade_recebida numeric DEFAULT 0 NOT NULL,
    valor_unitario numeric NOT NULL,
    CONSTRAINT item_ordem_compra_quantidade_check CHECK ((quantidade > (0)::numeric)),
    CONSTRAINT item_ordem_compra_quantidade_recebida_check CHECK ((quantidade_recebida >= (0)::numeric)),
    CONSTRAINT item_ordem_compra_valor_unitario_check CHECK ((valor_unitario >= (0)::numeric))
);


--
-- Name: item_ordem_compra_id_item_compra_seq; Type: SEQUENCE; Schema: zanto_mat; Owner: -
--

ALTER TABLE zanto_mat.item_ordem_compra ALTER COLUMN id_item_compra ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME zanto_mat.item_ordem_compra_id_item_compra_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: material; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.material (
    codigo_material numeric NOT NULL,
    nome character varying(250) NOT NULL,
    codigo_familia numeric NOT NULL,
    codigo_grupo numeric NOT NULL,
    codigo_almoxarifado numeric NOT NULL,
    codigo_identificacao numeric,
    codigo_unidade_medida character varying(3) NOT NULL,
    xyz character varying(1) NOT NULL,
    aplicacao_direta integer,
    lead_time numeric,
    estoque_minimo numeric DEFAULT 0 NOT NULL,
    estoque_maximo numeric DEFAULT 0 NOT NULL,
    data_visto timestamp(0) without time zone,
    tipo_material numeric DEFAULT 1 NOT NULL,
    CONSTRAINT material_aplicacao_direta_check CHECK (((aplicacao_direta IS NULL) OR (aplicacao_direta = ANY (ARRAY[0, 1])))),
    CONSTRAINT material_codigo_material_check CHECK ((codigo_material > (0)::numeric)),
    CONSTRAINT material_codigo_unidade_medida_check CHECK ((length((codigo_unidade_medida)::text) <= 3)),
    CONSTRAINT material_estoque_maximo_check CHECK ((estoque_maximo >= (0)::numeric)),
    CONSTRAINT material_estoque_minimo_check CHECK ((estoque_minimo >= (0)::numeric)),
    CONSTRAINT material_lead_time_check CHECK (((lead_time IS NULL) OR (lead_time >= (0)::numeric))),
    CONSTRAINT material_nome_check CHECK ((length((nome)::text) <= 250)),
    CONSTRAINT material_tipo_material_check CHECK ((tipo_material = ANY (ARRAY[(1)::numeric, (2)::numeric, (3)::numeric]))),
    CONSTRAINT material_xyz_check CHECK (((xyz)::text = ANY ((ARRAY['X'::character varying, 'Y'::character varying, 'Z'::character varying])::text[])))
);


--
-- Name: observacao_material; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.observacao_material (
    id_observacao_material bigint NOT NULL,
    codigo_material numeric NOT NULL,
    observacao character varying(4000) NOT NULL,
    CONSTRAINT observacao_material_observacao_check CHECK ((length((observacao)::text) <= 4000))
);


--
-- Name: observacao_material_id_observacao_material_seq; Type: SEQUENCE; Schema: zanto_mat; Owner: -
--

ALTER TABLE zanto_mat.observacao_material ALTER COLUMN id_observacao_material ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME zanto_mat.observacao_material_id_observacao_material_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: ordem_compra; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.ordem_compra (
    ano_ordem_compra numeric NOT NULL,
    numero_ordem_compra numeric NOT NULL,
    codigo_empresa numeric NOT NULL,
    data_emissao timestamp(0) without time zone NOT NULL,
    situacao character varying(1) DEFAULT 'A'::character varying NOT NULL,
    fornecedor character varying(100),
    CONSTRAINT ordem_compra_fornecedor_check CHECK ((length((fornecedor)::text) <= 100)),
    CONSTRAINT ordem_compra_numero_ordem_compra_check CHECK ((numero_ordem_compra > (0)::numeric)),
    CONSTRAINT ordem_compra_situacao_check CHECK (((situacao)::text = ANY ((ARRAY['A'::character varying, 'E'::character varying, 'C'::character varying])::text[])))
);


--
-- Name: parametro_materiais; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.parametro_materiais (
    id_parametro integer NOT NULL,
    visualiza_sugestao_compra integer DEFAULT 0 NOT NULL,
    CONSTRAINT parametro_materiais_id_parametro_check CHECK ((id_parametro = 1))
);


--
-- Name: solicitacao_compra; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.solicitacao_compra (
    ano_solicitacao numeric NOT NULL,
    numero_solicitacao numeric NOT NULL,
    codigo_empenho numeric,
    codigo_objeto_custo numeric,
    codigo_material numeric NOT NULL,
    codigo_objeto_custo_orcamento numeric DEFAULT 0 NOT NULL,
    aprovado character varying(1) NOT NULL,
    data timestamp(0) without time zone NOT NULL,
    quantidade numeric NOT NULL,
    previsao_entrega timestamp(0) without time zone,
    observacao character varying(237),
    codigo_funcionario numeric DEFAULT 0 NOT NULL,
    codigo_unidade_medida character varying(3) NOT NULL,
    codigo_empresa numeric NOT NULL,
    uso_interno character varying(393),
    marca character varying(18),
    tipo numeric NOT NULL,
    forma numeric DEFAULT 1 NOT NULL,
    prioridade integer DEFAULT 0 NOT NULL,
    codigo_almoxarifado numeric DEFAULT 0 NOT NULL,
    sequencial_ordem_servico numeric,
    ano_processo numeric,
    numero_processo numeric,
    data_baixa timestamp(0) without time zone,
    id_item_compra bigint,
    CONSTRAINT solicitacao_compra_ano_solicitacao_check CHECK (((ano_solicitacao >= (1900)::numeric) AND (ano_solicitacao <= (9999)::numeric))),
    CONSTRAINT solicitacao_compra_aprovado_check CHECK (((aprovado)::text = ANY ((ARRAY['S'::character varying, 'P'::character varying, 'N'::character varying])::text[]))),
    CONSTRAINT solicitacao_compra_check CHECK (((ano_processo IS NULL) = (numero_processo IS NULL))),
    CONSTRAINT solicitacao_compra_codigo_unidade_medida_check CHECK ((length((codigo_unidade_medida)::text) <= 3)),
    CONSTRAINT solicitacao_compra_marca_check CHECK ((length((marca)::text) <= 18)),
    CONSTRAINT solicitacao_compra_numero_solicitacao_check CHECK ((numero_solicitacao > (0)::numeric)),
    CONSTRAINT solicitacao_compra_observacao_check CHECK ((length((observacao)::text) <= 237)),
    CONSTRAINT solicitacao_compra_prioridade_check CHECK ((prioridade = ANY (ARRAY[0, 1]))),
    CONSTRAINT solicitacao_compra_quantidade_check CHECK ((quantidade >= (0)::numeric)),
    CONSTRAINT solicitacao_compra_tipo_check CHECK ((tipo = ANY (ARRAY[(1)::numeric, (2)::numeric]))),
    CONSTRAINT solicitacao_compra_uso_interno_check CHECK ((length((uso_interno)::text) <= 393))
);


--
-- Name: sq_solicitacao_compra; Type: SEQUENCE; Schema: zanto_mat; Owner: -
--

CREATE SEQUENCE zanto_mat.sq_solicitacao_compra
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: unidade_medida; Type: TABLE; Schema: zanto_mat; Owner: -
--

CREATE TABLE zanto_mat.unidade_medida (
    codigo_unidade_medida character varying(3) NOT NULL,
    descricao character varying(50) NOT NULL,
    CONSTRAINT unidade_medida_codigo_unidade_medida_check CHECK (((length((codigo_unidade_medida)::text) >= 1) AND (length((codigo_unidade_medida)::text) <= 3))),
    CONSTRAINT unidade_medida_descricao_check CHECK ((length((descricao)::text) <= 50))
);


--
-- Name: v_almoxarifado; Type: VIEW; Schema: zanto_mat; Owner: -
--

CREATE VIEW zanto_mat.v_almoxarifado AS
 SELECT almoxarifado.codigo_almoxarifado,
    almoxarifado.nome,
    almoxarifado.codigo_empresa,
    almoxarifado.codigo_objeto_custo
   FROM zanto_mat.almoxarifado
  WHERE (almoxarifado.ativo = 1);


--
-- Name: funcionario; Type: TABLE; Schema: zanto_rh; Owner: -
--

CREATE TABLE zanto_rh.funcionario (
    codigo_funcionario numeric NOT NULL,
    nome character varying(100) NOT NULL,
    username character varying(30),
    codigo_objeto_custo numeric,
    alterar_empenho_solicit_compra integer DEFAULT 0 NOT NULL,
    CONSTRAINT funcionario_alterar_empenho_solicit_compra_check CHECK ((alterar_empenho_solicit_compra = ANY (ARRAY[0, 1]))),
    CONSTRAINT funcionario_codigo_funcionario_check CHECK ((codigo_funcionario > (0)::numeric)),
    CONSTRAINT funcionario_nome_check CHECK ((length((nome)::text) <= 100)),
    CONSTRAINT funcionario_username_check CHECK (((username)::text = upper(TRIM(BOTH FROM username)))),
    CONSTRAINT funcionario_username_check1 CHECK ((length((username)::text) <= 30))
);


--
-- Name: v_historico_consumo_compra; Type: VIEW; Schema: zanto_mat; Owner: -
--

CREATE VIEW zanto_mat.v_historico_consumo_compra AS
 SELECT s.codigo_empresa,
    s.numero_solicitacao,
    s.ano_solicitacao,
    s.data,
    s.previsao_entrega,
    s.quantidade,
    s.codigo_unidade_medida,
    fu.nome AS solicitante,
    s.codigo_material,
    m.nome AS material,
    f.nome AS familia,
    g.nome AS grupo,
    al.icms_entrada,
    al.ipi_entrada,
    al.icms_saida,
    al.ipi_saida,
    s.observacao
   FROM (((((zanto_mat.solicitacao_compra s
     JOIN zanto_mat.material m ON ((m.codigo_material = s.codigo_material)))
     JOIN zanto_mat.familia f ON ((f.codigo_familia = m.codigo_familia)))
     JOIN zanto_mat.grupo g ON (((g.codigo_familia = m.codigo_familia) AND (g.codigo_grupo = m.codigo_grupo))))
     LEFT JOIN zanto_rh.funcionario fu ON ((fu.codigo_funcionario = s.codigo_funcionario)))
     LEFT JOIN zanto_mat.aliquota_material al ON (((al.codigo_material = s.codigo_material) AND (al.codigo_empresa = s.codigo_empresa))));


--
-- Data for Name: config_zanto; Type: TABLE DATA; Schema: zanto; Owner: -
--

COPY zanto.config_zanto (id_config, utiliza_baixa_solicit_compra, utiliza_lead_time, utiliza_replicacao_dados, plano_contas_unificado, utiliza_grupo_contas) FROM stdin;
1	1	0	0	1	0
\.


--
-- Data for Name: zanto_session_data; Type: TABLE DATA; Schema: zanto; Owner: -
--

COPY zanto.zanto_session_data (session_id, backend_pid, name, c_value, n_value) FROM stdin;
\.


--
-- Data for Name: conta_contabil; Type: TABLE DATA; Schema: zanto_fis; Owner: -
--

COPY zanto_fis.conta_contabil (codigo_conta_contabil, conta, nome_conta, codigo_empresa, codigo_conta_superior, possui_centro_custo) FROM stdin;
100	1	ATIVO	1	\N	0
101	11	ESTOQUES	1	100	0
102	1101	MATERIAL DE ESCRITÓRIO	1	101	0
103	1102	MATERIAIS DE MANUTENÇÃO	1	101	0
110	3	DESPESAS	1	\N	0
111	3101	DESPESAS COM MANUTENÇÃO	1	110	1
112	3102	DESPESAS ADMINISTRATIVAS	1	110	1
113	3103	SERVIÇOS DE TERCEIROS	1	110	1
114	3104	DESPESAS GERAIS	1	110	0
300	1	ATIVO	3	\N	0
301	1101	ESTOQUE DE MATERIAIS	3	300	0
310	3	DESPESAS	3	\N	0
311	3105	DESPESAS COM LIMPEZA	3	310	1
312	3104	DESPESAS GERAIS	3	310	0
\.


--
-- Data for Name: conta_contabil_objeto_custo; Type: TABLE DATA; Schema: zanto_fis; Owner: -
--

COPY zanto_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) FROM stdin;
111	30
112	10
112	20
311	40
\.


--
-- Data for Name: empresa; Type: TABLE DATA; Schema: zanto_fis; Owner: -
--

COPY zanto_fis.empresa (codigo_empresa, razao_social, logotipo) FROM stdin;
1	Zanto Indústria e Comércio Ltda	\\x424d363600000000000036000000280000006000000030000000010018000000000000360000610f0000610f00000000000000000000663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300663300
2	Zanto Filial Campinas Ltda	\\x424d363600000000000036000000280000006000000030000000010018000000000000360000610f0000610f00000000000000000000336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600336600
3	Açúcar Ltda	\N
\.


--
-- Data for Name: fechamento_contabil; Type: TABLE DATA; Schema: zanto_fis; Owner: -
--

COPY zanto_fis.fechamento_contabil (codigo_empresa, data_fechamento) FROM stdin;
1	2024-12-31 00:00:00
2	2026-11-30 00:00:00
\.


--
-- Data for Name: filial; Type: TABLE DATA; Schema: zanto_fis; Owner: -
--

COPY zanto_fis.filial (codigo_empresa, codigo_empresa_filial) FROM stdin;
1	2
\.


--
-- Data for Name: inconsistencia_contabilizacao; Type: TABLE DATA; Schema: zanto_fis; Owner: -
--

COPY zanto_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro) FROM stdin;
\.


--
-- Data for Name: usuario_empresa; Type: TABLE DATA; Schema: zanto_fis; Owner: -
--

COPY zanto_fis.usuario_empresa (usuario, codigo_empresa) FROM stdin;
ZANTO	1
ZANTO	2
ZANTO	3
COMPRADOR	1
COMPRADOR	2
ALMOX	3
\.


--
-- Data for Name: empenho; Type: TABLE DATA; Schema: zanto_ger; Owner: -
--

COPY zanto_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) FROM stdin;
11	ESTOQUES	1	1
1101	MATERIAL DE ESCRITÓRIO EM ESTOQUE	1	1
1102	MATERIAIS DE MANUTENÇÃO EM ESTOQUE	1	1
3101	DESPESAS COM MANUTENÇÃO	1	1
3102	DESPESAS ADMINISTRATIVAS	1	1
3103	SERVIÇOS DE TERCEIROS	1	1
3104	DESPESAS GERAIS	1	1
3105	DESPESAS COM LIMPEZA	1	1
500	VERBA OPERACIONAL	1	0
501	VERBA DE EVENTOS	0	1
9001	VERBA SEM CONTA CONTÁBIL	1	1
\.


--
-- Data for Name: objeto_custo; Type: TABLE DATA; Schema: zanto_ger; Owner: -
--

COPY zanto_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) FROM stdin;
10	ADMINISTRAÇÃO	1
20	COMPRAS	1
30	MANUTENÇÃO INDUSTRIAL	1
40	PRODUÇÃO	1
50	PROJETO ENCERRADO	0
60	LOGÍSTICA	1
\.


--
-- Data for Name: objeto_custo_funcionario; Type: TABLE DATA; Schema: zanto_ger; Owner: -
--

COPY zanto_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) FROM stdin;
30	1
40	1
50	1
60	2
\.


--
-- Data for Name: ordem_servico; Type: TABLE DATA; Schema: zanto_man; Owner: -
--

COPY zanto_man.ordem_servico (sequencial_ordem_servico, data_abertura, descricao_ordem_servico, data_pre_encerramento, data_encerramento) FROM stdin;
1	2026-11-28 00:00:00	TROCA DE ROLAMENTOS DA ESTEIRA 3	\N	\N
2	2026-11-08 00:00:00	REVISÃO DO COMPRESSOR DE AR	2026-12-13 00:00:00	\N
3	2026-09-19 00:00:00	PINTURA DO GALPÃO B	2026-10-09 00:00:00	2026-10-19 00:00:00
5	2026-12-15 00:00:00	MANUTENÇÃO PREVENTIVA DA CALDEIRA	\N	\N
\.


--
-- Data for Name: aliquota_material; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.aliquota_material (codigo_material, codigo_empresa, icms_entrada, ipi_entrada, icms_saida, ipi_saida) FROM stdin;
1	1	18	5	18	10
1	2	18	5	18	10
1	3	12	5	12	10
2	1	18	10	18	0
2	2	18	10	18	0
2	3	12	10	12	0
3	1	18	0	18	10
3	2	18	0	18	10
3	3	12	0	12	10
4	1	18	5	18	0
4	2	18	5	18	0
4	3	12	5	12	0
5	1	18	10	18	10
5	2	18	10	18	10
5	3	12	10	12	10
6	1	18	0	18	0
6	2	18	0	18	0
6	3	12	0	12	0
7	1	18	5	18	10
7	2	18	5	18	10
7	3	12	5	12	10
8	1	18	10	18	0
8	2	18	10	18	0
8	3	12	10	12	0
9	1	18	0	18	10
9	2	18	0	18	10
9	3	12	0	12	10
10	1	18	5	18	0
10	2	18	5	18	0
10	3	12	5	12	0
11	1	18	10	18	10
11	2	18	10	18	10
11	3	12	10	12	10
12	1	18	0	18	0
12	2	18	0	18	0
12	3	12	0	12	0
13	1	18	5	18	10
13	2	18	5	18	10
13	3	12	5	12	10
14	1	18	10	18	0
14	2	18	10	18	0
14	3	12	10	12	0
15	1	18	0	18	10
15	2	18	0	18	10
15	3	12	0	12	10
16	1	18	5	18	0
16	2	18	5	18	0
16	3	12	5	12	0
17	1	18	10	18	10
17	2	18	10	18	10
17	3	12	10	12	10
18	1	18	0	18	0
18	2	18	0	18	0
18	3	12	0	12	0
19	1	18	5	18	10
19	2	18	5	18	10
19	3	12	5	12	10
20	1	18	10	18	0
20	2	18	10	18	0
20	3	12	10	12	0
21	1	18	0	18	10
21	2	18	0	18	10
21	3	12	0	12	10
\.


--
-- Data for Name: almoxarifado; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.almoxarifado (codigo_almoxarifado, nome, ativo, codigo_empresa, codigo_objeto_custo) FROM stdin;
1	ALMOXARIFADO CENTRAL	1	1	10
2	ALMOXARIFADO DE MANUTENÇÃO	1	1	30
3	ALMOXARIFADO CAMPINAS	1	2	60
4	ALMOXARIFADO AÇÚCAR	1	3	40
5	DEPÓSITO DE EMBALAGENS	1	3	40
6	ALMOXARIFADO DESATIVADO	0	1	\N
\.


--
-- Data for Name: conta_corrente_estoque; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.conta_corrente_estoque (id_movimento, codigo_material, codigo_almoxarifado, data_saldo, tipo_movimento, quantidade_entrada, quantidade_saida, valor_entrada, saldo, codigo_empresa, saida_acumulada, entrada_acumulada_empresa, saida_acumulada_empresa, valor_acumulado_empresa, entrada_acumulada_material, saida_acumulada_material, valor_acumulado_material) FROM stdin;
1	1	1	2025-11-05 00:00:00	E	100	0	2000	100	1	0	100	0	2000	100	0	2000
2	1	1	2025-12-10 00:00:00	S	0	10	0	90	1	10	100	10	2000	100	10	2000
3	1	1	2026-01-10 00:00:00	S	0	10	0	80	1	20	100	20	2000	100	20	2000
4	1	1	2026-02-10 00:00:00	S	0	10	0	70	1	30	100	30	2000	100	30	2000
5	1	1	2026-03-10 00:00:00	S	0	10	0	60	1	40	100	40	2000	100	40	2000
6	1	1	2026-04-10 00:00:00	S	0	10	0	50	1	50	100	50	2000	100	50	2000
7	1	1	2026-05-10 00:00:00	S	0	10	0	40	1	60	100	60	2000	100	60	2000
8	1	1	2026-06-02 00:00:00	E	60	0	1320	100	1	60	160	60	3320	160	60	3320
9	1	1	2026-06-10 00:00:00	S	0	10	0	90	1	70	160	70	3320	160	70	3320
10	1	1	2026-07-10 00:00:00	S	0	10	0	80	1	80	160	80	3320	160	80	3320
11	1	1	2026-08-10 00:00:00	S	0	10	0	70	1	90	160	90	3320	160	90	3320
12	1	1	2026-09-10 00:00:00	S	0	10	0	60	1	100	170	100	3520	170	100	3520
13	1	1	2026-10-10 00:00:00	S	0	10	0	50	1	110	170	110	3520	170	110	3520
14	1	1	2026-11-10 00:00:00	S	0	10	0	40	1	120	170	120	3520	170	120	3520
15	1	1	2026-12-01 00:00:00	E	40	0	1000	80	1	120	210	124	4520	210	124	4520
16	1	1	2026-12-18 00:00:00	S	0	7	0	73	1	127	210	131	4520	210	131	4520
17	1	2	2026-09-01 00:00:00	E	10	0	200	10	1	0	170	90	3520	170	90	3520
18	1	2	2026-11-15 00:00:00	S	0	4	0	6	1	4	170	124	3520	170	124	3520
19	2	1	2026-10-01 00:00:00	E	80	0	120	80	1	0	80	0	120	80	0	120
20	2	1	2026-11-01 00:00:00	S	0	30	0	50	1	30	80	30	120	80	30	120
21	3	1	2026-07-03 00:00:00	E	6	0	1800	6	1	0	6	0	1800	6	0	1800
22	3	1	2026-08-01 00:00:00	S	0	1	0	5	1	1	6	1	1800	6	1	1800
23	3	1	2026-09-01 00:00:00	S	0	1	0	4	1	2	6	2	1800	6	2	1800
24	3	1	2026-10-01 00:00:00	S	0	1	0	3	1	3	6	3	1800	6	3	1800
25	3	1	2026-11-01 00:00:00	S	0	1	0	2	1	4	6	4	1800	6	4	1800
26	3	1	2026-12-01 00:00:00	S	0	1	0	1	1	5	6	5	1800	6	5	1800
27	4	2	2026-04-01 00:00:00	E	20	0	918	20	1	0	20	0	918	20	0	918
28	4	2	2026-05-20 00:00:00	S	0	2	0	18	1	2	20	2	918	20	2	918
29	4	2	2026-06-20 00:00:00	S	0	2	0	16	1	4	20	4	918	20	4	918
30	4	2	2026-07-20 00:00:00	S	0	2	0	14	1	6	20	6	918	20	6	918
31	4	2	2026-08-20 00:00:00	S	0	2	0	12	1	8	20	8	918	20	8	918
32	4	2	2026-09-20 00:00:00	S	0	2	0	10	1	10	20	10	918	20	10	918
33	4	2	2026-10-20 00:00:00	S	0	2	0	8	1	12	20	12	918	20	12	918
34	4	2	2026-11-20 00:00:00	S	0	2	0	6	1	14	20	14	918	20	14	918
35	7	4	2026-08-01 00:00:00	E	60	0	1104	60	3	0	60	0	1104	60	0	1104
36	7	4	2026-09-01 00:00:00	S	0	9	0	51	3	9	60	9	1104	60	9	1104
37	7	4	2026-10-01 00:00:00	S	0	9	0	42	3	18	60	18	1104	60	18	1104
38	7	4	2026-11-01 00:00:00	S	0	9	0	33	3	27	60	27	1104	60	27	1104
39	7	4	2026-12-01 00:00:00	S	0	9	0	24	3	36	60	36	1104	60	36	1104
40	8	5	2026-10-01 00:00:00	E	400	0	1280	400	3	0	400	0	1280	400	0	1280
41	8	5	2026-11-10 00:00:00	S	0	150	0	250	3	150	400	150	1280	400	150	1280
42	8	5	2026-12-01 00:00:00	S	0	120	0	130	3	270	400	270	1280	400	270	1280
43	18	2	2026-09-01 00:00:00	E	2	0	4.2	2	1	0	2	0	4.2	2	0	4.2
44	19	1	2026-10-01 00:00:00	E	80	0	64	80	1	0	80	0	64	80	0	64
45	19	1	2026-11-01 00:00:00	S	0	31	0	49	1	31	80	31	64	80	31	64
46	20	4	2026-11-01 00:00:00	E	100	0	110	100	3	0	100	0	110	100	0	110
47	20	4	2026-12-01 00:00:00	S	0	30	0	70	3	30	100	30	110	100	30	110
48	21	2	2026-10-01 00:00:00	E	200	0	180	200	1	0	200	0	180	200	0	180
49	21	2	2026-11-01 00:00:00	S	0	60	0	140	1	60	200	60	180	200	60	180
\.


--
-- Data for Name: conta_corrente_estoque_mes; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.conta_corrente_estoque_mes (codigo_material, ano_mes, codigo_almoxarifado, codigo_empresa, quantidade_entrada, quantidade_saida, valor_entrada, primeiro_dia, ultimo_dia) FROM stdin;
1	202611	2	1	0	4	0	15	15
1	202608	1	1	0	10	0	10	10
7	202612	4	3	0	9	0	1	1
3	202612	1	1	0	1	0	1	1
3	202607	1	1	6	0	1800	3	3
1	202610	1	1	0	10	0	10	10
1	202609	2	1	10	0	200	1	1
7	202611	4	3	0	9	0	1	1
1	202604	1	1	0	10	0	10	10
19	202610	1	1	80	0	64	1	1
4	202610	2	1	0	2	0	20	20
4	202605	2	1	0	2	0	20	20
7	202608	4	3	60	0	1104	1	1
3	202610	1	1	0	1	0	1	1
1	202601	1	1	0	10	0	10	10
4	202609	2	1	0	2	0	20	20
2	202611	1	1	0	30	0	1	1
1	202512	1	1	0	10	0	10	10
21	202610	2	1	200	0	180	1	1
8	202610	5	3	400	0	1280	1	1
21	202611	2	1	0	60	0	1	1
19	202611	1	1	0	31	0	1	1
7	202609	4	3	0	9	0	1	1
4	202611	2	1	0	2	0	20	20
2	202610	1	1	80	0	120	1	1
1	202605	1	1	0	10	0	10	10
20	202611	4	3	100	0	110	1	1
4	202607	2	1	0	2	0	20	20
4	202604	2	1	20	0	918	1	1
1	202606	1	1	60	10	1320	2	10
1	202603	1	1	0	10	0	10	10
4	202608	2	1	0	2	0	20	20
3	202611	1	1	0	1	0	1	1
1	202609	1	1	0	10	0	10	10
1	202511	1	1	100	0	2000	5	5
18	202609	2	1	2	0	4.2	1	1
1	202611	1	1	0	10	0	10	10
1	202602	1	1	0	10	0	10	10
20	202612	4	3	0	30	0	1	1
4	202606	2	1	0	2	0	20	20
3	202608	1	1	0	1	0	1	1
8	202612	5	3	0	120	0	1	1
1	202612	1	1	40	7	1000	1	18
8	202611	5	3	0	150	0	10	10
7	202610	4	3	0	9	0	1	1
3	202609	1	1	0	1	0	1	1
1	202607	1	1	0	10	0	10	10
\.


--
-- Data for Name: estoque; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.estoque (codigo_material, codigo_almoxarifado, xyz, estoque_minimo, estoque_maximo, ativo) FROM stdin;
1	1	X	20	100	1
2	1	Y	50	200	1
3	1	Z	2	6	1
4	2	X	4	12	1
5	2	Y	2	5	1
6	2	Z	1	2	1
7	4	Z	10	40	1
8	5	X	100	500	1
9	1	Y	2	8	1
10	1	Y	2	8	1
11	1	Z	10	50	1
12	1	Z	1	3	1
13	1	Z	1	2	1
18	2	X	10	0	1
19	1	Y	50	200	1
20	4	X	20	100	1
21	2	X	50	300	1
1	2	Y	5	10	1
15	2	Y	5	20	0
16	6	X	10	30	1
\.


--
-- Data for Name: familia; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.familia (codigo_familia, nome) FROM stdin;
1	MATERIAL DE ESCRITÓRIO
2	MANUTENÇÃO
3	LIMPEZA E HIGIENE
5	EMBALAGENS
\.


--
-- Data for Name: grupo; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, conta_contabil, codigo_empenho) FROM stdin;
1	1	PAPELARIA	1	102	3102
1	2	SUPRIMENTOS DE INFORMÁTICA	1	102	3102
2	1	ROLAMENTOS	1	103	3101
2	2	FERRAMENTAS	1	103	\N
2	3	PEÇAS OBSOLETAS	0	103	\N
3	1	PRODUTOS DE LIMPEZA	1	301	3105
5	1	CAIXAS	1	\N	\N
5	2	FITAS E LACRES	1	\N	\N
\.


--
-- Data for Name: grupo_conta_contabil; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.grupo_conta_contabil (codigo_familia, codigo_grupo, codigo_empresa, conta_estoque) FROM stdin;
1	1	1	102
1	2	1	102
2	1	1	103
2	2	1	103
3	1	3	301
\.


--
-- Data for Name: grupo_objeto_empenho; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_empenho, codigo_objeto_custo) FROM stdin;
2	1	3101	30
2	1	3103	\N
3	1	3105	40
\.


--
-- Data for Name: grupo_usuario; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, solicita_compra) FROM stdin;
1	1	ZANTO	1
1	2	ZANTO	1
2	1	ZANTO	1
2	3	ZANTO	1
3	1	ZANTO	1
5	1	ZANTO	1
2	2	ZANTO	0
1	1	COMPRADOR	1
1	2	COMPRADOR	1
2	1	COMPRADOR	1
3	1	COMPRADOR	1
5	1	COMPRADOR	1
3	1	ALMOX	1
\.


--
-- Data for Name: historico_bloqueio_material; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.historico_bloqueio_material (codigo_material, data, tipo, motivo) FROM stdin;
9	2026-10-19 00:00:00	B	Fornecedor único descredenciado
9	2026-12-08 00:00:00	B	Aguardando novo fornecedor
10	2026-10-19 00:00:00	B	Lote com defeito
10	2026-12-13 00:00:00	D	Lote substituído
1	2026-06-01 00:00:00	D	Cadastro revisado
\.


--
-- Data for Name: identificacao; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.identificacao (codigo_identificacao, descricao, confirma, compra) FROM stdin;
1	MATERIAL DE CONSUMO	0	1
2	MATERIAL CONTROLADO	1	1
3	MATERIAL DE USO RESTRITO	0	0
4	ATIVO IMOBILIZADO	\N	\N
\.


--
-- Data for Name: item_ordem_compra; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.item_ordem_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, quantidade_recebida, valor_unitario) FROM stdin;
1	2026	1	1	100	40	22.5
2	2026	1	3	10	0	310
3	2026	2	1	50	0	23
4	2026	3	1	200	200	21
5	2026	4	7	20	0	12
6	2026	5	4	8	8	45.9
\.


--
-- Data for Name: material; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_almoxarifado, codigo_identificacao, codigo_unidade_medida, xyz, aplicacao_direta, lead_time, estoque_minimo, estoque_maximo, data_visto, tipo_material) FROM stdin;
1	PAPEL A4 SULFITE 75G 210X297MM	1	1	1	1	RSM	X	0	10	20	100	2025-11-13 00:00:00	1
2	CANETA ESFEROGRÁFICA AZUL	1	1	1	1	UN	Y	0	\N	50	200	2025-11-13 00:00:00	1
3	CARTUCHO DE TONER PRETO	1	2	1	2	UN	Z	0	30	2	6	2025-11-13 00:00:00	1
4	ROLAMENTO 6205 ZZ	2	1	2	1	PC	X	1	15	4	12	2025-11-13 00:00:00	1
5	CHAVE COMBINADA 13MM	2	2	2	1	PC	Y	0	20	2	5	2025-11-13 00:00:00	1
6	ENGRENAGEM MODELO ANTIGO	2	3	2	1	PC	Z	0	\N	1	2	2025-11-13 00:00:00	1
7	DETERGENTE NEUTRO 5L	3	1	4	1	L	Z	0	7	10	40	2025-11-13 00:00:00	1
8	CAIXA DE PAPELÃO 40X30X20	5	1	5	1	CX	X	0	5	100	500	2025-11-13 00:00:00	1
9	GRAMPEADOR DE MESA	1	1	1	1	UN	Y	0	10	2	8	2025-11-13 00:00:00	1
10	PERFURADOR DE PAPEL	1	1	1	1	UN	Y	0	10	2	8	2025-11-13 00:00:00	1
11	CLIPE NIQUELADO 2/0	1	1	1	1	CX	Z	0	5	10	50	\N	1
12	CADEIRA GIRATÓRIA	1	1	1	3	UN	Z	0	30	1	3	2025-11-13 00:00:00	1
13	NOTEBOOK 14 POLEGADAS	1	2	1	4	UN	Z	0	45	1	2	2025-11-13 00:00:00	1
14	ÓLEO LUBRIFICANTE SAE 40	2	1	2	1	L	Y	0	10	5	20	2025-11-13 00:00:00	1
15	GRAXA DE LÍTIO	2	1	2	1	KG	Y	0	10	5	20	2025-11-13 00:00:00	1
16	FITA ADESIVA TRANSPARENTE	1	1	6	1	UN	X	0	5	10	30	2025-11-13 00:00:00	1
17	MATERIAL SEM IDENTIFICAÇÃO	1	1	1	\N	UN	Z	0	\N	0	0	2025-11-13 00:00:00	1
18	LIXA D'ÁGUA GRÃO 220	2	2	2	1	UN	X	0	\N	10	0	2025-11-13 00:00:00	1
19	BORRACHA BRANCA	1	1	1	1	UN	Y	0	\N	50	200	2025-11-13 00:00:00	1
20	LUVA NITRÍLICA	3	1	4	2	PAR	X	1	3	20	100	2025-11-13 00:00:00	1
21	PARAFUSO SEXTAVADO AÇO INOX M8 X 40MM ROSCA TOTAL COM PORCA E ARRUELA LISA	2	2	2	1	PC	X	0	12	50	300	2025-11-13 00:00:00	1
\.


--
-- Data for Name: observacao_material; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.observacao_material (id_observacao_material, codigo_material, observacao) FROM stdin;
1	1	Papel reciclado não é aceito pela gráfica.
2	1	Conferir a gramatura na entrega.
3	1	Comprar somente papel com certificação florestal.
4	4	Rolamento blindado dos dois lados.\nUsado nas esteiras 1 a 4.
\.


--
-- Data for Name: ordem_compra; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data_emissao, situacao, fornecedor) FROM stdin;
2026	1	1	2026-11-18 00:00:00	A	ROLAMAX COMÉRCIO DE ROLAMENTOS LTDA
2026	2	2	2026-12-08 00:00:00	A	PAPELARIA SÃO JORGE EIRELI
2026	3	1	2026-10-19 00:00:00	E	HIGIENIZA PRODUTOS DE LIMPEZA S.A.
2026	4	3	2026-11-28 00:00:00	C	DISTRIBUIDORA PAULISTA DE MATERIAIS LTDA
2026	5	1	2026-11-08 00:00:00	A	ROLAMAX COMÉRCIO DE ROLAMENTOS LTDA
\.


--
-- Data for Name: parametro_materiais; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.parametro_materiais (id_parametro, visualiza_sugestao_compra) FROM stdin;
1	0
\.


--
-- Data for Name: solicitacao_compra; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empenho, codigo_objeto_custo, codigo_material, codigo_objeto_custo_orcamento, aprovado, data, quantidade, previsao_entrega, observacao, codigo_funcionario, codigo_unidade_medida, codigo_empresa, uso_interno, marca, tipo, forma, prioridade, codigo_almoxarifado, sequencial_ordem_servico, ano_processo, numero_processo, data_baixa, id_item_compra) FROM stdin;
2026	1	\N	\N	1	0	S	2026-12-13 00:00:00	10	2027-01-12 00:00:00	\N	1	RSM	1	\N	\N	1	1	0	1	\N	\N	\N	\N	\N
2026	2	\N	\N	1	0	P	2026-12-15 00:00:00	5	2027-01-14 00:00:00	\N	1	RSM	1	\N	\N	1	1	0	1	\N	\N	\N	\N	\N
2026	3	\N	\N	1	0	S	2026-11-28 00:00:00	7	2026-12-28 00:00:00	\N	1	RSM	1	\N	\N	1	1	0	1	\N	\N	\N	2026-12-08 00:00:00	\N
2026	4	\N	\N	1	0	S	2026-12-03 00:00:00	4	2027-01-02 00:00:00	\N	1	RSM	1	\N	\N	1	1	0	1	\N	2026	1	\N	1
2026	5	\N	\N	1	0	N	2026-12-14 00:00:00	3	2027-01-13 00:00:00	\N	1	RSM	1	\N	\N	1	1	0	1	\N	\N	\N	\N	\N
2026	6	\N	\N	1	0	S	2026-12-16 00:00:00	6	2027-01-15 00:00:00	\N	2	RSM	2	\N	\N	1	1	0	3	\N	\N	\N	\N	\N
2026	7	\N	\N	1	0	S	2026-12-17 00:00:00	2	2027-01-16 00:00:00	\N	1	RSM	1	\N	\N	1	1	0	2	\N	\N	\N	\N	\N
2026	8	\N	\N	1	0	S	2026-12-12 00:00:00	9	2027-01-11 00:00:00	\N	1	RSM	1	\N	\N	1	1	0	1	\N	2026	99	\N	\N
2026	9	3101	30	4	30	S	2026-12-11 00:00:00	4	2027-01-10 00:00:00	Rolamentos para a esteira 3.	1	PC	1	\N	\N	2	1	0	2	1	\N	\N	\N	\N
2026	10	\N	\N	3	0	P	2026-12-16 00:00:00	2	2027-01-15 00:00:00	\N	0	UN	1	\N	\N	1	1	0	1	\N	\N	\N	\N	\N
2026	11	\N	\N	7	0	S	2026-11-18 00:00:00	12	2026-12-18 00:00:00	\N	4	L	3	\N	\N	1	1	0	4	\N	\N	\N	2026-12-17 00:00:00	\N
2025	12	\N	\N	1	0	S	2025-12-10 00:00:00	1	2026-01-09 00:00:00	\N	1	RSM	1	\N	\N	1	1	0	1	\N	\N	\N	2025-12-20 00:00:00	\N
\.


--
-- Data for Name: unidade_medida; Type: TABLE DATA; Schema: zanto_mat; Owner: -
--

COPY zanto_mat.unidade_medida (codigo_unidade_medida, descricao) FROM stdin;
UN	UNIDADE
CX	CAIXA
KG	QUILOGRAMA
L	LITRO
PC	PEÇA
M	METRO
RSM	RESMA
PAR	PAR
\.


--
-- Data for Name: funcionario; Type: TABLE DATA; Schema: zanto_rh; Owner: -
--

COPY zanto_rh.funcionario (codigo_funcionario, nome, username, codigo_objeto_custo, alterar_empenho_solicit_compra) FROM stdin;
1	ANA PAULA SOUZA	ZANTO	10	1
2	CARLOS EDUARDO LIMA	COMPRADOR	20	0
3	MARIA JOSÉ FERREIRA	\N	30	0
4	JOÃO BATISTA ROCHA	ALMOX	\N	1
\.


--
-- Name: conta_corrente_estoque_id_movimento_seq; Type: SEQUENCE SET; Schema: zanto_mat; Owner: -
--

SELECT pg_catalog.setval('zanto_mat.conta_corrente_estoque_id_movimento_seq', 50, false);


--
-- Name: item_ordem_compra_id_item_compra_seq; Type: SEQUENCE SET; Schema: zanto_mat; Owner: -
--

SELECT pg_catalog.setval('zanto_mat.item_ordem_compra_id_item_compra_seq', 7, false);


--
-- Name: observacao_material_id_observacao_material_seq; Type: SEQUENCE SET; Schema: zanto_mat; Owner: -
--

SELECT pg_catalog.setval('zanto_mat.observacao_material_id_observacao_material_seq', 5, false);


--
-- Name: sq_solicitacao_compra; Type: SEQUENCE SET; Schema: zanto_mat; Owner: -
--

SELECT pg_catalog.setval('zanto_mat.sq_solicitacao_compra', 12, true);


--
-- Name: config_zanto config_zanto_pkey; Type: CONSTRAINT; Schema: zanto; Owner: -
--

ALTER TABLE ONLY zanto.config_zanto
    ADD CONSTRAINT config_zanto_pkey PRIMARY KEY (id_config);


--
-- Name: conta_contabil conta_contabil_codigo_empresa_conta_key; Type: CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.conta_contabil
    ADD CONSTRAINT conta_contabil_codigo_empresa_conta_key UNIQUE (codigo_empresa, conta);


--
-- Name: conta_contabil_objeto_custo conta_contabil_objeto_custo_pkey; Type: CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.conta_contabil_objeto_custo
    ADD CONSTRAINT conta_contabil_objeto_custo_pkey PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo);


--
-- Name: conta_contabil conta_contabil_pkey; Type: CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.conta_contabil
    ADD CONSTRAINT conta_contabil_pkey PRIMARY KEY (codigo_conta_contabil);


--
-- Name: empresa empresa_pkey; Type: CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.empresa
    ADD CONSTRAINT empresa_pkey PRIMARY KEY (codigo_empresa);


--
-- Name: fechamento_contabil fechamento_contabil_pkey; Type: CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.fechamento_contabil
    ADD CONSTRAINT fechamento_contabil_pkey PRIMARY KEY (codigo_empresa);


--
-- Name: filial filial_pkey; Type: CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.filial
    ADD CONSTRAINT filial_pkey PRIMARY KEY (codigo_empresa, codigo_empresa_filial);


--
-- Name: usuario_empresa usuario_empresa_pkey; Type: CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.usuario_empresa
    ADD CONSTRAINT usuario_empresa_pkey PRIMARY KEY (usuario, codigo_empresa);


--
-- Name: empenho empenho_pkey; Type: CONSTRAINT; Schema: zanto_ger; Owner: -
--

ALTER TABLE ONLY zanto_ger.empenho
    ADD CONSTRAINT empenho_pkey PRIMARY KEY (codigo_empenho);


--
-- Name: objeto_custo_funcionario objeto_custo_funcionario_pkey; Type: CONSTRAINT; Schema: zanto_ger; Owner: -
--

ALTER TABLE ONLY zanto_ger.objeto_custo_funcionario
    ADD CONSTRAINT objeto_custo_funcionario_pkey PRIMARY KEY (codigo_objeto_custo, codigo_funcionario);


--
-- Name: objeto_custo objeto_custo_pkey; Type: CONSTRAINT; Schema: zanto_ger; Owner: -
--

ALTER TABLE ONLY zanto_ger.objeto_custo
    ADD CONSTRAINT objeto_custo_pkey PRIMARY KEY (codigo_objeto_custo);


--
-- Name: ordem_servico ordem_servico_pkey; Type: CONSTRAINT; Schema: zanto_man; Owner: -
--

ALTER TABLE ONLY zanto_man.ordem_servico
    ADD CONSTRAINT ordem_servico_pkey PRIMARY KEY (sequencial_ordem_servico);


--
-- Name: aliquota_material aliquota_material_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.aliquota_material
    ADD CONSTRAINT aliquota_material_pkey PRIMARY KEY (codigo_material, codigo_empresa);


--
-- Name: almoxarifado almoxarifado_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.almoxarifado
    ADD CONSTRAINT almoxarifado_pkey PRIMARY KEY (codigo_almoxarifado);


--
-- Name: conta_corrente_estoque_mes conta_corrente_estoque_mes_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.conta_corrente_estoque_mes
    ADD CONSTRAINT conta_corrente_estoque_mes_pkey PRIMARY KEY (codigo_material, ano_mes, codigo_almoxarifado);


--
-- Name: conta_corrente_estoque conta_corrente_estoque_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.conta_corrente_estoque
    ADD CONSTRAINT conta_corrente_estoque_pkey PRIMARY KEY (id_movimento);


--
-- Name: estoque estoque_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.estoque
    ADD CONSTRAINT estoque_pkey PRIMARY KEY (codigo_material, codigo_almoxarifado);


--
-- Name: familia familia_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.familia
    ADD CONSTRAINT familia_pkey PRIMARY KEY (codigo_familia);


--
-- Name: grupo_conta_contabil grupo_conta_contabil_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo_conta_contabil
    ADD CONSTRAINT grupo_conta_contabil_pkey PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empresa);


--
-- Name: grupo_objeto_empenho grupo_objeto_empenho_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo_objeto_empenho
    ADD CONSTRAINT grupo_objeto_empenho_pkey PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empenho);


--
-- Name: grupo grupo_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo
    ADD CONSTRAINT grupo_pkey PRIMARY KEY (codigo_familia, codigo_grupo);


--
-- Name: grupo_usuario grupo_usuario_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo_usuario
    ADD CONSTRAINT grupo_usuario_pkey PRIMARY KEY (codigo_familia, codigo_grupo, usuario);


--
-- Name: historico_bloqueio_material historico_bloqueio_material_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.historico_bloqueio_material
    ADD CONSTRAINT historico_bloqueio_material_pkey PRIMARY KEY (codigo_material, data);


--
-- Name: identificacao identificacao_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.identificacao
    ADD CONSTRAINT identificacao_pkey PRIMARY KEY (codigo_identificacao);


--
-- Name: item_ordem_compra item_ordem_compra_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.item_ordem_compra
    ADD CONSTRAINT item_ordem_compra_pkey PRIMARY KEY (id_item_compra);


--
-- Name: material material_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.material
    ADD CONSTRAINT material_pkey PRIMARY KEY (codigo_material);


--
-- Name: observacao_material observacao_material_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.observacao_material
    ADD CONSTRAINT observacao_material_pkey PRIMARY KEY (id_observacao_material);


--
-- Name: ordem_compra ordem_compra_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.ordem_compra
    ADD CONSTRAINT ordem_compra_pkey PRIMARY KEY (ano_ordem_compra, numero_ordem_compra);


--
-- Name: parametro_materiais parametro_materiais_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.parametro_materiais
    ADD CONSTRAINT parametro_materiais_pkey PRIMARY KEY (id_parametro);


--
-- Name: solicitacao_compra solicitacao_compra_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.solicitacao_compra
    ADD CONSTRAINT solicitacao_compra_pkey PRIMARY KEY (ano_solicitacao, numero_solicitacao);


--
-- Name: unidade_medida unidade_medida_pkey; Type: CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.unidade_medida
    ADD CONSTRAINT unidade_medida_pkey PRIMARY KEY (codigo_unidade_medida);


--
-- Name: funcionario funcionario_pkey; Type: CONSTRAINT; Schema: zanto_rh; Owner: -
--

ALTER TABLE ONLY zanto_rh.funcionario
    ADD CONSTRAINT funcionario_pkey PRIMARY KEY (codigo_funcionario);


--
-- Name: funcionario funcionario_username_key; Type: CONSTRAINT; Schema: zanto_rh; Owner: -
--

ALTER TABLE ONLY zanto_rh.funcionario
    ADD CONSTRAINT funcionario_username_key UNIQUE (username);


--
-- Name: ix_zanto_session_data; Type: INDEX; Schema: zanto; Owner: -
--

CREATE INDEX ix_zanto_session_data ON zanto.zanto_session_data USING btree (session_id);


--
-- Name: ix_conta_numero; Type: INDEX; Schema: zanto_fis; Owner: -
--

CREATE INDEX ix_conta_numero ON zanto_fis.conta_contabil USING btree (conta);


--
-- Name: ix_conta_superior; Type: INDEX; Schema: zanto_fis; Owner: -
--

CREATE INDEX ix_conta_superior ON zanto_fis.conta_contabil USING btree (codigo_conta_superior);


--
-- Name: ix_filial_filial; Type: INDEX; Schema: zanto_fis; Owner: -
--

CREATE INDEX ix_filial_filial ON zanto_fis.filial USING btree (codigo_empresa_filial);


--
-- Name: ix_almoxarifado_empresa; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_almoxarifado_empresa ON zanto_mat.almoxarifado USING btree (codigo_empresa);


--
-- Name: ix_cce_material_almox_data; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_cce_material_almox_data ON zanto_mat.conta_corrente_estoque USING btree (codigo_material, codigo_almoxarifado, data_saldo, id_movimento, quantidade_entrada, quantidade_saida, valor_entrada, saldo, saida_acumulada);


--
-- Name: ix_cce_material_data; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_cce_material_data ON zanto_mat.conta_corrente_estoque USING btree (codigo_material, data_saldo, id_movimento, entrada_acumulada_material, saida_acumulada_material, valor_acumulado_material);


--
-- Name: ix_cce_material_empresa_data; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_cce_material_empresa_data ON zanto_mat.conta_corrente_estoque USING btree (codigo_material, codigo_empresa, data_saldo, id_movimento, entrada_acumulada_empresa, saida_acumulada_empresa, valor_acumulado_empresa);


--
-- Name: ix_cce_mes_material; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_cce_mes_material ON zanto_mat.conta_corrente_estoque_mes USING btree (codigo_material, ano_mes, codigo_almoxarifado, codigo_empresa, quantidade_entrada, quantidade_saida, valor_entrada, primeiro_dia, ultimo_dia);


--
-- Name: ix_estoque_almoxarifado; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_estoque_almoxarifado ON zanto_mat.estoque USING btree (codigo_almoxarifado);


--
-- Name: ix_grupo_usuario_usuario; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_grupo_usuario_usuario ON zanto_mat.grupo_usuario USING btree (usuario);


--
-- Name: ix_item_ordem_material; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_item_ordem_material ON zanto_mat.item_ordem_compra USING btree (codigo_material);


--
-- Name: ix_item_ordem_ordem; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_item_ordem_ordem ON zanto_mat.item_ordem_compra USING btree (ano_ordem_compra, numero_ordem_compra);


--
-- Name: ix_material_almoxarifado; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_material_almoxarifado ON zanto_mat.material USING btree (codigo_almoxarifado);


--
-- Name: ix_material_grupo; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_material_grupo ON zanto_mat.material USING btree (codigo_familia, codigo_grupo);


--
-- Name: ix_material_identificacao; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_material_identificacao ON zanto_mat.material USING btree (codigo_identificacao);


--
-- Name: ix_material_nome; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_material_nome ON zanto_mat.material USING btree (nome);


--
-- Name: ix_observacao_material; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_observacao_material ON zanto_mat.observacao_material USING btree (codigo_material, id_observacao_material);


--
-- Name: ix_solicitacao_data; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_solicitacao_data ON zanto_mat.solicitacao_compra USING btree (data);


--
-- Name: ix_solicitacao_funcionario; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_solicitacao_funcionario ON zanto_mat.solicitacao_compra USING btree (codigo_funcionario);


--
-- Name: ix_solicitacao_material_data; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_solicitacao_material_data ON zanto_mat.solicitacao_compra USING btree (codigo_material, data);


--
-- Name: ix_solicitacao_numero; Type: INDEX; Schema: zanto_mat; Owner: -
--

CREATE INDEX ix_solicitacao_numero ON zanto_mat.solicitacao_compra USING btree (numero_solicitacao);


--
-- Name: config_zanto tr_config_zanto_unica; Type: TRIGGER; Schema: zanto; Owner: -
--

CREATE TRIGGER tr_config_zanto_unica BEFORE DELETE ON zanto.config_zanto FOR EACH ROW EXECUTE FUNCTION zanto.tr_recusa('CONFIG_ZANTO deve manter sua linha');


--
-- Name: config_zanto tr_config_zanto_unica_truncate; Type: TRIGGER; Schema: zanto; Owner: -
--

CREATE TRIGGER tr_config_zanto_unica_truncate BEFORE TRUNCATE ON zanto.config_zanto FOR EACH STATEMENT EXECUTE FUNCTION zanto.tr_recusa('CONFIG_ZANTO deve manter sua linha');


--
-- Name: almoxarifado tr_almoxarifado_empresa; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_almoxarifado_empresa BEFORE UPDATE OF codigo_empresa ON zanto_mat.almoxarifado FOR EACH ROW WHEN ((new.codigo_empresa IS DISTINCT FROM old.codigo_empresa)) EXECUTE FUNCTION zanto_mat.tr_almoxarifado_empresa();


--
-- Name: conta_corrente_estoque tr_cce_imutavel; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_cce_imutavel BEFORE UPDATE OF codigo_material, codigo_almoxarifado, data_saldo, quantidade_entrada, quantidade_saida, id_movimento ON zanto_mat.conta_corrente_estoque FOR EACH ROW EXECUTE FUNCTION zanto.tr_recusa('movimento de estoque não pode ser alterado; registre um estorno');


--
-- Name: conta_corrente_estoque tr_cce_mes_delete; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_cce_mes_delete AFTER DELETE ON zanto_mat.conta_corrente_estoque FOR EACH ROW EXECUTE FUNCTION zanto_mat.tr_cce_mes_delete();


--
-- Name: conta_corrente_estoque tr_cce_mes_insert; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_cce_mes_insert AFTER INSERT ON zanto_mat.conta_corrente_estoque FOR EACH ROW EXECUTE FUNCTION zanto_mat.tr_cce_mes_insert();


--
-- Name: conta_corrente_estoque tr_cce_mes_valor; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_cce_mes_valor AFTER UPDATE OF valor_entrada ON zanto_mat.conta_corrente_estoque FOR EACH ROW WHEN ((new.valor_entrada IS DISTINCT FROM old.valor_entrada)) EXECUTE FUNCTION zanto_mat.tr_cce_mes_valor();


--
-- Name: conta_corrente_estoque tr_cce_saldo_delete; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_cce_saldo_delete AFTER DELETE ON zanto_mat.conta_corrente_estoque FOR EACH ROW EXECUTE FUNCTION zanto_mat.tr_cce_saldo_delete();


--
-- Name: conta_corrente_estoque tr_cce_saldo_insert; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_cce_saldo_insert BEFORE INSERT ON zanto_mat.conta_corrente_estoque FOR EACH ROW EXECUTE FUNCTION zanto_mat.tr_cce_saldo_insert();


--
-- Name: conta_corrente_estoque tr_cce_valor_update; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_cce_valor_update AFTER UPDATE OF valor_entrada ON zanto_mat.conta_corrente_estoque FOR EACH ROW WHEN ((new.valor_entrada IS DISTINCT FROM old.valor_entrada)) EXECUTE FUNCTION zanto_mat.tr_cce_valor_update();


--
-- Name: parametro_materiais tr_parametro_materiais_unica; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_parametro_materiais_unica BEFORE DELETE ON zanto_mat.parametro_materiais FOR EACH ROW EXECUTE FUNCTION zanto.tr_recusa('PARAMETRO_MATERIAIS deve manter sua linha');


--
-- Name: parametro_materiais tr_parametro_materiais_unica_truncate; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_parametro_materiais_unica_truncate BEFORE TRUNCATE ON zanto_mat.parametro_materiais FOR EACH STATEMENT EXECUTE FUNCTION zanto.tr_recusa('PARAMETRO_MATERIAIS deve manter sua linha');


--
-- Name: solicitacao_compra tr_solicitacao_contabiliza; Type: TRIGGER; Schema: zanto_mat; Owner: -
--

CREATE TRIGGER tr_solicitacao_contabiliza BEFORE INSERT ON zanto_mat.solicitacao_compra FOR EACH ROW WHEN (((new.tipo = (2)::numeric) AND (new.codigo_empenho IS NOT NULL))) EXECUTE FUNCTION zanto_mat.tr_solicitacao_contabiliza();


--
-- Name: conta_contabil conta_contabil_codigo_conta_superior_fkey; Type: FK CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.conta_contabil
    ADD CONSTRAINT conta_contabil_codigo_conta_superior_fkey FOREIGN KEY (codigo_conta_superior) REFERENCES zanto_fis.conta_contabil(codigo_conta_contabil);


--
-- Name: conta_contabil conta_contabil_codigo_empresa_fkey; Type: FK CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.conta_contabil
    ADD CONSTRAINT conta_contabil_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zanto_fis.empresa(codigo_empresa);


--
-- Name: conta_contabil_objeto_custo conta_contabil_objeto_custo_codigo_conta_contabil_fkey; Type: FK CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.conta_contabil_objeto_custo
    ADD CONSTRAINT conta_contabil_objeto_custo_codigo_conta_contabil_fkey FOREIGN KEY (codigo_conta_contabil) REFERENCES zanto_fis.conta_contabil(codigo_conta_contabil);


--
-- Name: conta_contabil_objeto_custo conta_contabil_objeto_custo_codigo_objeto_custo_fkey; Type: FK CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.conta_contabil_objeto_custo
    ADD CONSTRAINT conta_contabil_objeto_custo_codigo_objeto_custo_fkey FOREIGN KEY (codigo_objeto_custo) REFERENCES zanto_ger.objeto_custo(codigo_objeto_custo);


--
-- Name: fechamento_contabil fechamento_contabil_codigo_empresa_fkey; Type: FK CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.fechamento_contabil
    ADD CONSTRAINT fechamento_contabil_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zanto_fis.empresa(codigo_empresa);


--
-- Name: filial filial_codigo_empresa_filial_fkey; Type: FK CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.filial
    ADD CONSTRAINT filial_codigo_empresa_filial_fkey FOREIGN KEY (codigo_empresa_filial) REFERENCES zanto_fis.empresa(codigo_empresa);


--
-- Name: filial filial_codigo_empresa_fkey; Type: FK CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.filial
    ADD CONSTRAINT filial_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zanto_fis.empresa(codigo_empresa);


--
-- Name: usuario_empresa usuario_empresa_codigo_empresa_fkey; Type: FK CONSTRAINT; Schema: zanto_fis; Owner: -
--

ALTER TABLE ONLY zanto_fis.usuario_empresa
    ADD CONSTRAINT usuario_empresa_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zanto_fis.empresa(codigo_empresa);


--
-- Name: objeto_custo_funcionario objeto_custo_funcionario_codigo_funcionario_fkey; Type: FK CONSTRAINT; Schema: zanto_ger; Owner: -
--

ALTER TABLE ONLY zanto_ger.objeto_custo_funcionario
    ADD CONSTRAINT objeto_custo_funcionario_codigo_funcionario_fkey FOREIGN KEY (codigo_funcionario) REFERENCES zanto_rh.funcionario(codigo_funcionario);


--
-- Name: objeto_custo_funcionario objeto_custo_funcionario_codigo_objeto_custo_fkey; Type: FK CONSTRAINT; Schema: zanto_ger; Owner: -
--

ALTER TABLE ONLY zanto_ger.objeto_custo_funcionario
    ADD CONSTRAINT objeto_custo_funcionario_codigo_objeto_custo_fkey FOREIGN KEY (codigo_objeto_custo) REFERENCES zanto_ger.objeto_custo(codigo_objeto_custo);


--
-- Name: aliquota_material aliquota_material_codigo_empresa_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.aliquota_material
    ADD CONSTRAINT aliquota_material_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zanto_fis.empresa(codigo_empresa);


--
-- Name: aliquota_material aliquota_material_codigo_material_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.aliquota_material
    ADD CONSTRAINT aliquota_material_codigo_material_fkey FOREIGN KEY (codigo_material) REFERENCES zanto_mat.material(codigo_material);


--
-- Name: almoxarifado almoxarifado_codigo_empresa_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.almoxarifado
    ADD CONSTRAINT almoxarifado_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zanto_fis.empresa(codigo_empresa);


--
-- Name: almoxarifado almoxarifado_codigo_objeto_custo_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.almoxarifado
    ADD CONSTRAINT almoxarifado_codigo_objeto_custo_fkey FOREIGN KEY (codigo_objeto_custo) REFERENCES zanto_ger.objeto_custo(codigo_objeto_custo);


--
-- Name: conta_corrente_estoque conta_corrente_estoque_codigo_almoxarifado_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.conta_corrente_estoque
    ADD CONSTRAINT conta_corrente_estoque_codigo_almoxarifado_fkey FOREIGN KEY (codigo_almoxarifado) REFERENCES zanto_mat.almoxarifado(codigo_almoxarifado);


--
-- Name: conta_corrente_estoque conta_corrente_estoque_codigo_material_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.conta_corrente_estoque
    ADD CONSTRAINT conta_corrente_estoque_codigo_material_fkey FOREIGN KEY (codigo_material) REFERENCES zanto_mat.material(codigo_material);


--
-- Name: estoque estoque_codigo_almoxarifado_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.estoque
    ADD CONSTRAINT estoque_codigo_almoxarifado_fkey FOREIGN KEY (codigo_almoxarifado) REFERENCES zanto_mat.almoxarifado(codigo_almoxarifado);


--
-- Name: estoque estoque_codigo_material_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.estoque
    ADD CONSTRAINT estoque_codigo_material_fkey FOREIGN KEY (codigo_material) REFERENCES zanto_mat.material(codigo_material);


--
-- Name: grupo grupo_codigo_empenho_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo
    ADD CONSTRAINT grupo_codigo_empenho_fkey FOREIGN KEY (codigo_empenho) REFERENCES zanto_ger.empenho(codigo_empenho);


--
-- Name: grupo grupo_codigo_familia_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo
    ADD CONSTRAINT grupo_codigo_familia_fkey FOREIGN KEY (codigo_familia) REFERENCES zanto_mat.familia(codigo_familia);


--
-- Name: grupo_conta_contabil grupo_conta_contabil_codigo_empresa_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo_conta_contabil
    ADD CONSTRAINT grupo_conta_contabil_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zanto_fis.empresa(codigo_empresa);


--
-- Name: grupo_conta_contabil grupo_conta_contabil_codigo_familia_codigo_grupo_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo_conta_contabil
    ADD CONSTRAINT grupo_conta_contabil_codigo_familia_codigo_grupo_fkey FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES zanto_mat.grupo(codigo_familia, codigo_grupo);


--
-- Name: grupo_conta_contabil grupo_conta_contabil_conta_estoque_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo_conta_contabil
    ADD CONSTRAINT grupo_conta_contabil_conta_estoque_fkey FOREIGN KEY (conta_estoque) REFERENCES zanto_fis.conta_contabil(codigo_conta_contabil);


--
-- Name: grupo grupo_conta_contabil_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo
    ADD CONSTRAINT grupo_conta_contabil_fkey FOREIGN KEY (conta_contabil) REFERENCES zanto_fis.conta_contabil(codigo_conta_contabil);


--
-- Name: grupo_objeto_empenho grupo_objeto_empenho_codigo_empenho_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo_objeto_empenho
    ADD CONSTRAINT grupo_objeto_empenho_codigo_empenho_fkey FOREIGN KEY (codigo_empenho) REFERENCES zanto_ger.empenho(codigo_empenho);


--
-- Name: grupo_objeto_empenho grupo_objeto_empenho_codigo_familia_codigo_grupo_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo_objeto_empenho
    ADD CONSTRAINT grupo_objeto_empenho_codigo_familia_codigo_grupo_fkey FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES zanto_mat.grupo(codigo_familia, codigo_grupo);


--
-- Name: grupo_objeto_empenho grupo_objeto_empenho_codigo_objeto_custo_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo_objeto_empenho
    ADD CONSTRAINT grupo_objeto_empenho_codigo_objeto_custo_fkey FOREIGN KEY (codigo_objeto_custo) REFERENCES zanto_ger.objeto_custo(codigo_objeto_custo);


--
-- Name: grupo_usuario grupo_usuario_codigo_familia_codigo_grupo_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.grupo_usuario
    ADD CONSTRAINT grupo_usuario_codigo_familia_codigo_grupo_fkey FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES zanto_mat.grupo(codigo_familia, codigo_grupo);


--
-- Name: historico_bloqueio_material historico_bloqueio_material_codigo_material_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.historico_bloqueio_material
    ADD CONSTRAINT historico_bloqueio_material_codigo_material_fkey FOREIGN KEY (codigo_material) REFERENCES zanto_mat.material(codigo_material);


--
-- Name: item_ordem_compra item_ordem_compra_ano_ordem_compra_numero_ordem_compra_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.item_ordem_compra
    ADD CONSTRAINT item_ordem_compra_ano_ordem_compra_numero_ordem_compra_fkey FOREIGN KEY (ano_ordem_compra, numero_ordem_compra) REFERENCES zanto_mat.ordem_compra(ano_ordem_compra, numero_ordem_compra);


--
-- Name: item_ordem_compra item_ordem_compra_codigo_material_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.item_ordem_compra
    ADD CONSTRAINT item_ordem_compra_codigo_material_fkey FOREIGN KEY (codigo_material) REFERENCES zanto_mat.material(codigo_material);


--
-- Name: material material_codigo_almoxarifado_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.material
    ADD CONSTRAINT material_codigo_almoxarifado_fkey FOREIGN KEY (codigo_almoxarifado) REFERENCES zanto_mat.almoxarifado(codigo_almoxarifado);


--
-- Name: material material_codigo_familia_codigo_grupo_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.material
    ADD CONSTRAINT material_codigo_familia_codigo_grupo_fkey FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES zanto_mat.grupo(codigo_familia, codigo_grupo);


--
-- Name: material material_codigo_identificacao_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.material
    ADD CONSTRAINT material_codigo_identificacao_fkey FOREIGN KEY (codigo_identificacao) REFERENCES zanto_mat.identificacao(codigo_identificacao);


--
-- Name: material material_codigo_unidade_medida_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.material
    ADD CONSTRAINT material_codigo_unidade_medida_fkey FOREIGN KEY (codigo_unidade_medida) REFERENCES zanto_mat.unidade_medida(codigo_unidade_medida);


--
-- Name: observacao_material observacao_material_codigo_material_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.observacao_material
    ADD CONSTRAINT observacao_material_codigo_material_fkey FOREIGN KEY (codigo_material) REFERENCES zanto_mat.material(codigo_material);


--
-- Name: ordem_compra ordem_compra_codigo_empresa_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.ordem_compra
    ADD CONSTRAINT ordem_compra_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zanto_fis.empresa(codigo_empresa);


--
-- Name: solicitacao_compra solicitacao_compra_codigo_empresa_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.solicitacao_compra
    ADD CONSTRAINT solicitacao_compra_codigo_empresa_fkey FOREIGN KEY (codigo_empresa) REFERENCES zanto_fis.empresa(codigo_empresa);


--
-- Name: solicitacao_compra solicitacao_compra_codigo_material_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.solicitacao_compra
    ADD CONSTRAINT solicitacao_compra_codigo_material_fkey FOREIGN KEY (codigo_material) REFERENCES zanto_mat.material(codigo_material);


--
-- Name: solicitacao_compra solicitacao_compra_codigo_objeto_custo_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.solicitacao_compra
    ADD CONSTRAINT solicitacao_compra_codigo_objeto_custo_fkey FOREIGN KEY (codigo_objeto_custo) REFERENCES zanto_ger.objeto_custo(codigo_objeto_custo);


--
-- Name: solicitacao_compra solicitacao_compra_codigo_unidade_medida_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.solicitacao_compra
    ADD CONSTRAINT solicitacao_compra_codigo_unidade_medida_fkey FOREIGN KEY (codigo_unidade_medida) REFERENCES zanto_mat.unidade_medida(codigo_unidade_medida);


--
-- Name: solicitacao_compra solicitacao_compra_id_item_compra_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.solicitacao_compra
    ADD CONSTRAINT solicitacao_compra_id_item_compra_fkey FOREIGN KEY (id_item_compra) REFERENCES zanto_mat.item_ordem_compra(id_item_compra);


--
-- Name: solicitacao_compra solicitacao_compra_sequencial_ordem_servico_fkey; Type: FK CONSTRAINT; Schema: zanto_mat; Owner: -
--

ALTER TABLE ONLY zanto_mat.solicitacao_compra
    ADD CONSTRAINT solicitacao_compra_sequencial_ordem_servico_fkey FOREIGN KEY (sequencial_ordem_servico) REFERENCES zanto_man.ordem_servico(sequencial_ordem_servico);


--
-- Name: funcionario funcionario_codigo_objeto_custo_fkey; Type: FK CONSTRAINT; Schema: zanto_rh; Owner: -
--

ALTER TABLE ONLY zanto_rh.funcionario
    ADD CONSTRAINT funcionario_codigo_objeto_custo_fkey FOREIGN KEY (codigo_objeto_custo) REFERENCES zanto_ger.objeto_custo(codigo_objeto_custo);


--
-- PostgreSQL database dump complete
--

\unrestrict JIn4cfCSXugnq9SDQ106sKlITtyut7OF4AJPKkd9lm9M1ZWpGdcepefK8YH6jjV

