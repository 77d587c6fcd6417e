/*
 * Builds the Oracle SQL text a requisition screen runs, without touching the database itself.
 * Fixed statements are static objects filled on the first call and handed out by const reference,
 * so a caller that alters one works on its own copy; the rest are assembled on each call and
 * returned by value. The rule for which commitments a material group admits is written once in
 * contasAdmitidas and shared by the check statement and the lookup. Likewise one pair of column
 * lists feeds the insert, the update and colunasSolicitacao, so their names and parameters stay in
 * step. Parameters are named, and a caller has to bind the names exactly as the text spells them.
 */
#include "U_Detalhe_Solicitacao_Direta_Sql.h"

namespace zanto::module::U_Detalhe_Solicitacao_Direta {

// Without a WHERE, this returns whatever rows CONFIG_ZANTO holds, with every column, so a reader
// can pick any setting by name.
const QStringList& Q_Parametro() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ * FROM ZANTO.CONFIG_ZANTO")};
    return lines;
}

// Reads a single column of the same configuration table as Q_Parametro, for callers that need just
// this switch.
const QStringList& utilizaLeadTime() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ UTILIZA_LEAD_TIME FROM ZANTO.CONFIG_ZANTO")};
    return lines;
}

// NVL turns an empty lead time into 0, but a code with no material gives no row at all, so a
// reader has to tell the two apart. The lines carry no trailing blank: they have to be joined with
// a space or a line break, since "LEAD_TIME" and "FROM" would otherwise run together as
// "LEAD_TIMEFROM".
const QStringList& Q_Lead_Time() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ NVL(LEAD_TIME,0) LEAD_TIME"),
        QStringLiteral("FROM ZANTO_MAT.MATERIAL"),
        QStringLiteral("WHERE CODIGO_MATERIAL=:material"),
    };
    return lines;
}

// A group is identified by family and group together, so MATERIAL joins GRUPO on both codes;
// joining on the group code alone would mix groups of different families. The joins are all inner
// ones: a material whose group, family, unit of measure or identification is not found yields no
// row, just like an unknown code.
const QStringList& Q_Pesquisa_Material() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ MATERIAL.CODIGO_MATERIAL,"),
        QStringLiteral("       MATERIAL.NOME MATERIAL,"),
        QStringLiteral("       MATERIAL.CODIGO_GRUPO,"),
        QStringLiteral("       MATERIAL.CODIGO_UNIDADE_MEDIDA,"),
        QStringLiteral("       FAMILIA.NOME FAMILIA,"),
        QStringLiteral("       GRUPO.CODIGO_FAMILIA,"),
        QStringLiteral("       GRUPO.NOME GRUPO,"),
        QStringLiteral("       UNIDADE_MEDIDA.DESCRICAO UNIDADE_MEDIDA,"),
        QStringLiteral("       IDENTIFICACAO.COMPRA EFETUA_COMPRA"),
        QStringLiteral("  FROM ZANTO_MAT.MATERIAL,"),
        QStringLiteral("       ZANTO_MAT.FAMILIA,"),
        QStringLiteral("       ZANTO_MAT.GRUPO,"),
        QStringLiteral("       ZANTO_MAT.UNIDADE_MEDIDA,"),
        QStringLiteral("       ZANTO_MAT.IDENTIFICACAO"),
        QStringLiteral(" WHERE MATERIAL.CODIGO_FAMILIA = GRUPO.CODIGO_FAMILIA"),
        QStringLiteral("   AND MATERIAL.CODIGO_GRUPO = GRUPO.CODIGO_GRUPO"),
        QStringLiteral("   AND GRUPO.CODIGO_FAMILIA = FAMILIA.CODIGO_FAMILIA"),
        QStringLiteral(
            "   AND MATERIAL.CODIGO_UNIDADE_MEDIDA = UNIDADE_MEDIDA.CODIGO_UNIDADE_MEDIDA"),
        QStringLiteral("   AND IDENTIFICACAO.CODIGO_IDENTIFICACAO = MATERIAL.CODIGO_IDENTIFICACAO"),
        QStringLiteral("   AND MATERIAL.CODIGO_MATERIAL=:material"),
    };
    return lines;
}

// :codigo_almoxarifado picks the stock row. For a material whose own warehouse is 3, the value 0
// makes the last decode compare with 3, while 7 makes it compare with 7; the same decode inside
// the select hands that warehouse to the stock and pending-request functions, so the copies have
// to change together. Minimum and maximum come from the stock row first and from the material when
// that is null.
const QStringList& dadosMaterial() {
    // The month bounds derive from sysdate: on 15 March the current month starts at trunc = 1
    // March, and the previous one runs from add_months(1 March, -1) = 1 February to last_day(15
    // February), the last day of February. The consumption figures take the company of the
    // material's own warehouse (a.codigo_empresa), whereas pending quantities and the last price
    // take :codigo_empresa.
    static const QStringList lines{
        QStringLiteral(" select /*prg #1597*/ "),
        QStringLiteral("        zanto_mat.estoque_atual_almoxarifado(m.codigo_material,"
                       "decode(:codigo_almoxarifado, 0, nvl(e.codigo_almoxarifado,"
                       "m.codigo_almoxarifado), :codigo_almoxarifado), sysdate) estoque_atual,"),
        QStringLiteral("        nvl(e.estoque_minimo, m.estoque_minimo) estoque_minimo,"),
        QStringLiteral("        nvl(e.estoque_maximo, m.estoque_maximo) estoque_maximo,"),
        QStringLiteral(
            "        zanto_mat.saidas(m.codigo_material, trunc(sysdate, 'MONTH'), sysdate, "
            "a.codigo_empresa) consumo_mes_atual,"),
        QStringLiteral("        zanto_mat.saidas(m.codigo_material, add_months(trunc(sysdate, "
                       "'MONTH'), - 1), last_day(add_months(sysdate, - 1)), a.codigo_empresa) "
                       "consumo_mes_anterior,"),
        QStringLiteral("        nvl(zanto_mat.pkg_solicitacao_compra.consumo_medio_trimestre("
                       "m.codigo_material, :data_solicitacao, a.codigo_empresa),0) "
                       "consumo_medio_trimestral,"),
        QStringLiteral("        nvl(zanto_mat.pkg_solicitacao_compra.quantidade_solicitacao("
                       "m.codigo_material, decode(:codigo_almoxarifado, 0, "
                       "nvl(e.codigo_almoxarifado,m.codigo_almoxarifado), :codigo_almoxarifado), "
                       ":codigo_empresa, :data_solicitacao, :ano_solicitacao, "
                       ":numero_solicitacao),0) qtde_solicitacao_pendente,"),
        QStringLiteral(
            "        nvl(zanto_mat.pkg_ordem_compra.quantidade_pendente(m.codigo_material, "
            ":codigo_empresa),0) oc_pendente,"),
        QStringLiteral("        nvl(zanto_mat.pkg_solicitacao_compra.valor_ultima_compra("
                       "m.codigo_material,:data_solicitacao, :codigo_empresa),0) "
                       "preco_ultima_compra"),
        QStringLiteral(
            "   from zanto_mat.estoque e, zanto_mat.material m, zanto_mat.almoxarifado a"),
        QStringLiteral("  where m.codigo_material = e.codigo_material(+)"),
        QStringLiteral("    and m.codigo_almoxarifado = a.codigo_almoxarifado"),
        QStringLiteral("    and m.codigo_material = :codigo_material"),
        QStringLiteral("    and nvl(e.codigo_almoxarifado,m.codigo_almoxarifado) = "
                       "decode(:codigo_almoxarifado, 0, m.codigo_almoxarifado, "
                       ":codigo_almoxarifado)"),
        QStringLiteral("    and e.ativo = 1"),
    };
    return lines;
}

// Both codes have to match in one row, so no row means either that the warehouse does not exist or
// that it belongs to another company; the statement does not tell which.
const QStringList& almoxarifadoEmpresa() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ CODIGO_ALMOXARIFADO, NOME"),
        QStringLiteral("  FROM ZANTO_MAT.V_ALMOXARIFADO"),
        QStringLiteral(" WHERE CODIGO_EMPRESA = :codigo_empresa"),
        QStringLiteral("   AND CODIGO_ALMOXARIFADO = :codigo_almoxarifado"),
    };
    return lines;
}

// An order counts as open while both its pre-closing and its closing dates are null.
// pesquisaOrdemServico lists orders by the same two tests; if one changes alone, the lookup could
// offer an order this check then rejects.
const QStringList& ordemServicoAberta() {
    static const QStringList lines{
        QStringLiteral("SELECT os.descricao_ordem_servico, "),
        QStringLiteral("os.sequencial_ordem_servico "),
        QStringLiteral("FROM zanto_man.ordem_servico os "),
        QStringLiteral("WHERE os.data_pre_encerramento IS NULL "),
        QStringLiteral("AND os.data_encerramento IS NULL "),
        QStringLiteral("AND os.sequencial_ordem_servico = :sequencial_ordem_servico"),
    };
    return lines;
}

// COUNT(*) without GROUP BY returns exactly one row, so a group with nothing configured shows as
// CONTADOR = 0 and not as an empty result.
const QStringList& Q_Checagem() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ COUNT(*) CONTADOR"),
        QStringLiteral("FROM ZANTO_MAT.GRUPO_OBJETO_EMPENHO"),
        QStringLiteral("WHERE CODIGO_FAMILIA = :familia"),
        QStringLiteral("AND   CODIGO_GRUPO = :grupo"),
    };
    return lines;
}

// Narrows the rows Q_Checagem counts to one commitment and returns the cost object configured with
// it. Here, unlike the count, a commitment not configured for the group gives no row.
const QStringList& Q_Checagem3() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG #1599*/ CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO"),
        QStringLiteral("FROM ZANTO_MAT.GRUPO_OBJETO_EMPENHO"),
        QStringLiteral("WHERE CODIGO_FAMILIA = :familia"),
        QStringLiteral("AND   CODIGO_GRUPO = :grupo"),
        QStringLiteral("AND   CODIGO_EMPENHO = :empenho"),
    };
    return lines;
}

// The inner query counts the cost objects tied to the account and gives a code only when there is
// exactly one. With object 40 alone, possui_objeto_custo is 1 and codigo_objeto_custo is 40; with
// 40 and 55 the count is 2 and the code is null, as it is for a count of 0. The outer join on
// objeto_custo keeps the account's row in those null cases, with an empty description. MAX only
// serves to make the subquery return a single value.
const QStringList& Q_ContaContabil() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ tmp.*, o.descricao"),
        QStringLiteral("  FROM (SELECT e.codigo_empenho,"),
        QStringLiteral("               c.possui_centro_custo,"),
        QStringLiteral("               (SELECT COUNT(*)"),
        QStringLiteral("                  FROM zanto_fis.conta_contabil_objeto_custo co"),
        QStringLiteral("                 WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) "
                       "possui_objeto_custo,"),
        QStringLiteral("               DECODE((SELECT COUNT(*)"),
        QStringLiteral("                         FROM zanto_fis.conta_contabil_objeto_custo co"),
        QStringLiteral("                        WHERE co.codigo_conta_contabil = "
                       "c.codigo_conta_contabil),"),
        QStringLiteral("                      1, (SELECT MAX(co.codigo_objeto_custo)"),
        QStringLiteral("                            FROM zanto_fis.conta_contabil_objeto_custo co"),
        QStringLiteral("                           WHERE co.codigo_conta_contabil = "
                       "c.codigo_conta_contabil),"),
        QStringLiteral("                      NULL) codigo_objeto_custo,"),
        QStringLiteral("               c.codigo_conta_contabil,"),
        QStringLiteral("               c.conta"),
        QStringLiteral("          FROM zanto_ger.empenho e, zanto_fis.conta_contabil c"),
        QStringLiteral("         WHERE e.codigo_empenho = c.conta"),
        QStringLiteral("           AND e.codigo_empenho = :codigo_empenho"),
        QStringLiteral("           AND ((c.codigo_empresa = :codigo_empresa) OR"),
        QStringLiteral("                (c.codigo_empresa IN (SELECT f.codigo_empresa"),
        QStringLiteral("                                        FROM zanto_fis.filial f"),
        QStringLiteral("                                       WHERE f.codigo_empresa_filial = "
                       ":codigo_empresa)))) tmp,"),
        QStringLiteral("       zanto_ger.objeto_custo o"),
        QStringLiteral(" WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)"),
    };
    return lines;
}

namespace {

// The admitted commitments of a material group after the list of active financial
// commitments: the leaf-account test of that list, the fallback test (the group configures
// none), then the group's own commitments. The check statement passes parameters; the lookup
// writes the row's numbers in. Every company test compares with the same company: a fixed
// company number would let the group's own accounts go unchecked for any other company.
QStringList contasAdmitidas(const QString& empresa, const QString& familia, const QString& grupo,
                            bool mensagem) {
    // Template of the company test: %1 is the alias of the account table, %2 the company and %3
    // the alias for FILIAL. An account passes when it belongs to the company itself or to a
    // company that has it registered as a branch: if 12 is a branch of 10, accounts of 10 are
    // valid for 12, but those of 12 are not thereby valid for 10. The three-argument arg()
    // replaces all the markers in one pass, so a value put in is not searched for markers again.
    const QString contaValida = QStringLiteral(
        "((%1.CODIGO_EMPRESA = %2) OR (%1.CODIGO_EMPRESA IN (SELECT "
        "%3.CODIGO_EMPRESA FROM ZANTO_FIS.FILIAL %3 WHERE "
        "%3.CODIGO_EMPRESA_FILIAL = %2)))");
    // At most one half of this UNION ALL returns rows. The NOT EXISTS looks for a commitment of
    // the group that passes the company and leaf-account tests, and the second half demands those
    // same tests, so once it has a row the general list is shut off. A group whose only commitment
    // has an account with children, or one of an unrelated company, counts as having none and
    // falls back to the general list. Changing the tests in one place only would let both halves
    // appear together or both vanish.
    return {
        QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ZANTO_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("                WHERE CC.CONTA = S.\"CÓDIGO\""),
        QStringLiteral("                  AND ") +
            contaValida.arg(QStringLiteral("CC"), empresa, QStringLiteral("FI")),
        QStringLiteral("                  AND ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                       "CC.CODIGO_CONTA_CONTABIL) = 0)"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1"),
        QStringLiteral("                     FROM (SELECT GOE.CODIGO_EMPENHO FROM "
                       "ZANTO_MAT.GRUPO_OBJETO_EMPENHO GOE"),
        QStringLiteral("                            WHERE GOE.CODIGO_FAMILIA = %1 AND "
                       "GOE.CODIGO_GRUPO = %2")
            .arg(familia, grupo),
        QStringLiteral("                           UNION"),
        QStringLiteral(
            "                           SELECT GR.CODIGO_EMPENHO FROM ZANTO_MAT.GRUPO GR"),
        QStringLiteral("                            WHERE GR.CODIGO_FAMILIA = %1 AND "
                       "GR.CODIGO_GRUPO = %2) GE,")
            .arg(familia, grupo),
        QStringLiteral("                          ZANTO_FIS.CONTA_CONTABIL CG"),
        QStringLiteral("                    WHERE CG.CONTA = GE.CODIGO_EMPENHO"),
        QStringLiteral("                      AND ") +
            contaValida.arg(QStringLiteral("CG"), empresa, QStringLiteral("FG")),
        QStringLiteral("                      AND ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                       "CG.CODIGO_CONTA_CONTABIL) = 0)"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral(
            "        SELECT DESCRICAO_EMPENHO \"DESCRIÇÃO\", CODIGO_EMPENHO \"CÓDIGO\"") +
            (mensagem ? QStringLiteral(", '1' MENSAGEM") : QString()),
        QStringLiteral("          FROM (SELECT E1.DESCRICAO DESCRICAO_EMPENHO, E1.CODIGO_EMPENHO"),
        QStringLiteral(
            "                  FROM ZANTO_MAT.GRUPO_OBJETO_EMPENHO GOE, ZANTO_GER.EMPENHO E1, "
            "ZANTO_GER.OBJETO_CUSTO OC"),
        QStringLiteral("                 WHERE GOE.CODIGO_EMPENHO = E1.CODIGO_EMPENHO"),
        QStringLiteral(
            "                   AND GOE.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO(+)"),
        QStringLiteral("                   AND GOE.CODIGO_FAMILIA = %1 AND GOE.CODIGO_GRUPO = %2")
            .arg(familia, grupo),
        QStringLiteral("                UNION"),
        QStringLiteral("                SELECT E2.DESCRICAO DESCRICAO_EMPENHO, E2.CODIGO_EMPENHO"),
        QStringLiteral("                  FROM ZANTO_MAT.GRUPO GR, ZANTO_MAT.FAMILIA FA, "
                       "ZANTO_GER.EMPENHO E2"),
        QStringLiteral("                 WHERE GR.CODIGO_FAMILIA = FA.CODIGO_FAMILIA"),
        QStringLiteral("                   AND GR.CODIGO_EMPENHO = E2.CODIGO_EMPENHO"),
        QStringLiteral("                   AND GR.CODIGO_FAMILIA = %1 AND GR.CODIGO_GRUPO = %2) GE")
            .arg(familia, grupo),
        QStringLiteral("         WHERE EXISTS (SELECT 1 FROM ZANTO_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("                        WHERE CC.CONTA = GE.CODIGO_EMPENHO"),
        QStringLiteral("                          AND ") +
            contaValida.arg(QStringLiteral("CC"), empresa, QStringLiteral("FI")),
        QStringLiteral("                          AND ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                       "CC.CODIGO_CONTA_CONTABIL) = 0)"),
    };
}

// Stops before the WHERE because each user adds its own conditions. The quoted aliases are part of
// the contract: contasAdmitidas refers to S."CÓDIGO", and its second half returns the same two
// columns in the same order.
const QString kListaEmpenhos = QStringLiteral(
    "SELECT DESCRICAO \"DESCRIÇÃO\", CODIGO_EMPENHO \"CÓDIGO\" FROM ZANTO_GER.EMPENHO ");

}  // namespace

// MENSAGEM tells where a code came from: '0' for the general list of active financial commitments,
// '1' for the group's own. The outer SELECT * wraps both halves so that one filter at the end
// applies to the whole union and not just to its second half.
const QStringList& Q_Verifica_conta_contabil() {
    static const QStringList lines = [] {
        QStringList l{
            QStringLiteral("SELECT * FROM ("),
            QStringLiteral("        SELECT S.*, '0' MENSAGEM"),
            QStringLiteral("          FROM ( "),
            QStringLiteral("                ") + kListaEmpenhos,
            QStringLiteral("                WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1 "),
            QStringLiteral("               )S "),
        };
        // The flag is true because the first half already selects S.* plus '0' MENSAGEM, three
        // columns; UNION ALL requires the second half to have as many, so it has to add its '1'.
        l << contasAdmitidas(QStringLiteral(":CODIGO_EMPRESA"), QStringLiteral(":CODIGO_FAMILIA"),
                             QStringLiteral(":CODIGO_GRUPO"), true);
        // The filter has to remain the last element, on its own line. Emptying that line then
        // still leaves a complete statement, because the closing parenthesis sits in the element
        // before it; anything appended after the filter would be what gets emptied instead.
        l << QStringLiteral(")") << kFiltroCodigoEmpenho;
        return l;
    }();
    return lines;
}

// Without the unified chart, the company, family and group codes are not used and the text is the
// plain list of active financial commitments. With it, the false passed to contasAdmitidas leaves
// MENSAGEM out, since S.* has just two columns here. WORDSEARCH goes straight into a LIKE, so the
// wildcards have to come in the bound value.
QStringList pesquisaEmpenho(bool planoContasUnificado, qint64 codigoEmpresa, qint64 codigoFamilia,
                            qint64 codigoGrupo) {
    QStringList l{
        QStringLiteral("SELECT X.* "),
        QStringLiteral("  FROM ( "),
        QStringLiteral("        SELECT S.* "),
        QStringLiteral("          FROM ( "),
        QStringLiteral("                ") + kListaEmpenhos,
        QStringLiteral("                WHERE DESCRICAO LIKE :WORDSEARCH AND ATIVO = 1 AND "
                       "TIPO_EMPENHO_FINANCEIRO = 1 "),
        QStringLiteral("               )S "),
    };
    // Codes reach the text as numbers only.
    if (planoContasUnificado)
        l << contasAdmitidas(QString::number(codigoEmpresa), QString::number(codigoFamilia),
                             QString::number(codigoGrupo), false);
    l << QStringLiteral(" )x ");
    return l;
}

// Joins two sources of cost objects: those linked to the employee through Objeto_Custo_Funcionario
// and the one recorded on the employee's own row. An object found in both, say 40 linked and also
// the employee's own, comes twice out of the UNION ALL and is reduced to one by the outer
// DISTINCT.
QStringList pesquisaObjetoCusto(bool restritaAConta) {
    const QString select = QStringLiteral(
        "SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Objeto de Custo\"");
    // Shared by both halves, so user, search word and active flag cannot drift apart. It opens
    // with AND and therefore has to follow a WHERE that is already there. The user name is
    // compared as given, without the UPPER that permissaoAlteraEmpenho applies.
    const QStringList user{QStringLiteral("   AND F.UserName = :username "),
                           QStringLiteral("   AND O.Descricao like :wordsearch "),
                           QStringLiteral("   and O.Ativo = 1 ")};
    QStringList l{
        QStringLiteral("SELECT /*PRG# 1599*/ DISTINCT \"Descrição\", \"Objeto de Custo\" FROM ( "),
        select,
        QStringLiteral("  FROM ZANTO_GER.Objeto_Custo O, ZANTO_GER.Objeto_Custo_Funcionario C, "
                       "ZANTO_RH.Funcionario F"),
        QStringLiteral(" WHERE C.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo "),
        QStringLiteral("   AND F.Codigo_Funcionario = C.Codigo_Funcionario "),
    };
    l << user << QStringLiteral("UNION ALL") << select
      << QStringLiteral("  FROM ZANTO_GER.Objeto_Custo O, ZANTO_RH.Funcionario F")
      << QStringLiteral(" WHERE F.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo ") << user
      << QStringLiteral(" ) T");
    // Sits outside the derived table T, so a single test covers both halves. The
    // :codigo_conta_contabil parameter is in the text only when the flag is set, and the caller
    // has to bind it under the same condition.
    if (restritaAConta)
        l << QStringLiteral(
                 "   where exists (select 1 from zanto_fis.conta_contabil_objeto_custo co ")
          << QStringLiteral("                where co.codigo_objeto_custo = T.\"Objeto de Custo\" ")
          << QStringLiteral(
                 "                  and co.codigo_conta_contabil = :codigo_conta_contabil) ");
    return l;
}

// Gives the family and group pair that identifies a material's group, the two values Q_Checagem,
// Q_Checagem3 and the commitment statements ask for.
const QStringList& familiaMaterial() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG #1597*/ codigo_familia, codigo_grupo FROM ZANTO_MAT.Material"),
        QStringLiteral("WHERE codigo_material = :cod_material"),
    };
    return lines;
}

// Ignores the active flag on purpose of the question it answers: an inactive commitment still
// returns its row here, and empenhoAtivo is what tells it from an active one.
const QStringList& empenhoExiste() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ Codigo_Empenho FROM ZANTO_GER.Empenho"),
        QStringLiteral("WHERE Codigo_Empenho = :empenho"),
    };
    return lines;
}

// Returns the flag instead of filtering by it, so an inactive commitment gives a row with its
// value while an unknown one gives no row.
const QStringList& empenhoAtivo() {
    static const QStringList lines{
        QStringLiteral(" Select /*PRG# 1599*/ ativo from zanto_ger.empenho "),
        QStringLiteral("  Where codigo_empenho = :codigo_empenho "),
    };
    return lines;
}

// Counterpart of empenhoExiste for cost objects: an inactive object is found as well.
const QStringList& objetoCustoExiste() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ Codigo_Objeto_Custo FROM ZANTO_GER.Objeto_Custo"),
        QStringLiteral("WHERE Codigo_Objeto_Custo = :objeto"),
    };
    return lines;
}

// As in empenhoAtivo, the flag is the result and not a condition, so no row means an unknown
// object and not an inactive one.
const QStringList& objetoCustoAtivo() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ ativo from ZANTO_ger.objeto_custo"),
        QStringLiteral("where codigo_objeto_custo = :codigo_objeto_custo "),
    };
    return lines;
}

// UPPER on both sides makes the user name match whatever its case. A name with no employee gives
// no row, which a reader has to handle apart from a permission flag that is off.
const QStringList& permissaoAlteraEmpenho() {
    static const QStringList lines{
        QStringLiteral("select /*PRG# 1599*/ f.alterar_empenho_solicit_compra Altera_Empenho"),
        QStringLiteral("  from zanto_rh.funcionario f"),
        QStringLiteral(" where UPPER(f.Username) = UPPER(:username) "),
    };
    return lines;
}

namespace {

// The columns the screen owns, in the insert's order, on its two lines; the service order
// follows for a direct-application row.
const QStringList& colunasLinha1() {
    static const QStringList c{
        QStringLiteral("ANO_SOLICITACAO"), QStringLiteral("NUMERO_SOLICITACAO"),
        QStringLiteral("CODIGO_EMPENHO"),  QStringLiteral("CODIGO_OBJETO_CUSTO"),
        QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"),
        QStringLiteral("APROVADO")};
    return c;
}

// A column added here reaches the insert's names and values, the update's SET and
// colunasSolicitacao at once, and the code that binds the row then has to supply a parameter of
// the same name.
const QStringList& colunasLinha2() {
    static const QStringList c{QStringLiteral("DATA"),
                               QStringLiteral("QUANTIDADE"),
                               QStringLiteral("PREVISAO_ENTREGA"),
                               QStringLiteral("OBSERVACAO"),
                               QStringLiteral("CODIGO_FUNCIONARIO"),
                               QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                               QStringLiteral("CODIGO_EMPRESA"),
                               QStringLiteral("USO_INTERNO"),
                               QStringLiteral("MARCA"),
                               QStringLiteral("TIPO"),
                               QStringLiteral("FORMA"),
                               QStringLiteral("PRIORIDADE"),
                               QStringLiteral("CODIGO_ALMOXARIFADO")};
    return c;
}

// Kept out of both lists because its presence varies. It goes in last, so leaving it out does not
// shift the position of the other columns.
const QString kOrdemServico = QStringLiteral("SEQUENCIAL_ORDEM_SERVICO");

// Turns column names into their parameters, so {DATA, MARCA} becomes ":DATA, :MARCA". Using the
// column name as the parameter name is what keeps the insert's two lists in the same order without
// a second list to maintain.
QString comDoisPontos(const QStringList& colunas) {
    QStringList out;
    for (const QString& c : colunas) out << u':' + c;
    return out.join(QStringLiteral(", "));
}

}  // namespace

// Returns 20 names for a stock row (7 and 13 from the two lists) and 21 for a direct application.
// The names double as the insert's parameter names.
QStringList colunasSolicitacao(bool aplicacaoDireta) {
    QStringList c = colunasLinha1() + colunasLinha2();
    if (aplicacaoDireta) c << kOrdemServico;
    return c;
}

// The service order is added to the names and to the values under the same flag, because the two
// lists have to stay equally long. The flag given here also has to match the one used for
// colunasSolicitacao, or the bound names would differ from those in the text.
QStringList insereSolicitacao(bool aplicacaoDireta) {
    const QString os = aplicacaoDireta ? QStringLiteral(", ") + kOrdemServico : QString();
    const QString osValor = aplicacaoDireta ? QStringLiteral(", :") + kOrdemServico : QString();
    const QString separador = QStringLiteral(", ");
    // Each list is split over two lines, so the first half ends with a separator; without it the
    // seventh and eighth names, APROVADO and DATA, would run together with no comma between them.
    return {
        QStringLiteral(" insert into /*PRG# 1599*/ ZANTO_MAT.SOLICITACAO_COMPRA "),
        QStringLiteral(" (") + colunasLinha1().join(separador) + separador,
        u' ' + colunasLinha2().join(separador) + os + QStringLiteral(") "),
        QStringLiteral(" Values "),
        QStringLiteral(" (") + comDoisPontos(colunasLinha1()) + separador,
        u' ' + comDoisPontos(colunasLinha2()) + osValor + QStringLiteral(") "),
    };
}

// Since the text has no variant for stock rows, SEQUENCIAL_ORDEM_SERVICO has to be bound for them
// too, with a null to clear it.
QStringList atualizaSolicitacao() {
    // The service order is always set: a stock row has none, as the insert leaves it.
    QStringList sets;
    // The two key columns are skipped because they identify the row in the WHERE: of the 21 names,
    // 19 become "COLUMN = :COLUMN". All 21 parameters still have to be bound, the key ones for the
    // WHERE.
    for (const QString& c : colunasSolicitacao(true))
        if (c != QLatin1String("ANO_SOLICITACAO") && c != QLatin1String("NUMERO_SOLICITACAO"))
            sets << c + QStringLiteral(" = :") + c;
    return {
        QStringLiteral("UPDATE /*PRG# 1599*/ ZANTO_MAT.SOLICITACAO_COMPRA"),
        QStringLiteral("   SET ") + sets.join(QStringLiteral(", ")),
        QStringLiteral(" WHERE ANO_SOLICITACAO = :ANO_SOLICITACAO"),
        QStringLiteral("   AND NUMERO_SOLICITACAO = :NUMERO_SOLICITACAO"),
    };
}

// SELECT * also brings the columns the screen does not write. With the lock, the statement waits
// if another session holds the row, and the lock then lasts until commit or rollback, so what was
// read stays true up to the update in the same transaction.
QStringList leSolicitacao(bool trava) {
    QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ * FROM ZANTO_MAT.SOLICITACAO_COMPRA"),
        QStringLiteral(" WHERE ANO_SOLICITACAO = :ano AND NUMERO_SOLICITACAO = :numero"),
    };
    if (trava) lines << QStringLiteral("   FOR UPDATE");
    return lines;
}

// Changes the warehouse alone and leaves the row's other columns as stored, where
// atualizaSolicitacao would need all of them bound. A key that does not exist updates no row and
// raises no error.
const QStringList& atualizaAlmoxarifado() {
    static const QStringList lines{
        QStringLiteral(
            "UPDATE /*PRG# 1599*/ ZANTO_MAT.SOLICITACAO_COMPRA SET CODIGO_ALMOXARIFADO = "
            ":CODIGO_ALMOXARIFADO"),
        QStringLiteral("WHERE ANO_SOLICITACAO = :ANO_SOLICITACAO AND NUMERO_SOLICITACAO = "
                       ":NUMERO_SOLICITACAO"),
    };
    return lines;
}

// A row comes back only when the object is active and tied to the account. An account with no tied
// objects therefore never gives a row, whatever the object, so such an account has to be told
// apart beforehand, for instance by the count in Q_ContaContabil.
const QStringList& objetoCustoDaConta() {
    static const QStringList lines{
        QStringLiteral("SELECT /*PRG# 1599*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO "
                       "\"Descrição\" FROM ZANTO_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "),
        QStringLiteral(
            "   AND EXISTS (SELECT 1 FROM zanto_fis.conta_contabil_objeto_custo co WHERE "
            "co.codigo_objeto_custo = o.codigo_objeto_custo "),
        QStringLiteral("                  AND co.codigo_conta_contabil = :codigo_conta_contabil)"),
        QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo"),
    };
    return lines;
}

// Applies the company and leaf-account tests of contasAdmitidas to one active financial
// commitment, without looking at the material group. Inside the branch subquery, E stands for
// FILIAL and hides the outer E of EMPENHO.
const QStringList& contaValidaEmpresa() {
    static const QStringList lines{
        QStringLiteral(" SELECT /*PRG #2073*/ E.CODIGO_EMPENHO "),
        QStringLiteral("   FROM ZANTO_GER.EMPENHO E, ZANTO_FIS.CONTA_CONTABIL CC "),
        QStringLiteral("  WHERE E.ATIVO                   = 1 "),
        QStringLiteral("    AND E.TIPO_EMPENHO_FINANCEIRO = 1 "),
        QStringLiteral("    AND E.CODIGO_EMPENHO = CC.CONTA "),
        QStringLiteral("    AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR      "),
        // The branch test opens its own parenthesis: three close at its end.
        QStringLiteral("         (CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA "),
        QStringLiteral("FROM ZANTO_FIS.FILIAL E  "),
        QStringLiteral("WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) "),
        QStringLiteral(
            "AND ZANTO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"),
        QStringLiteral("    AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO "),
    };
    return lines;
}

// The configuration switch utiliza_grupo_contas chooses the half: 0 takes the account from the
// material's group, 1 takes the stock account set for the group and company. CONFIG_ZANTO is
// joined with no key, so each row it holds would repeat the result. In the second half, company 12
// registered as a branch of 10 also matches a setting made for 10. Despite its alias, the returned
// codigo_conta_contabil holds cc.conta, the account's number, and not the key the join uses.
const QStringList& contaEstoqueMaterial() {
    static const QStringList lines{
        QStringLiteral(" SELECT /*PRG# 2073*/ cc.conta codigo_conta_contabil "),
        QStringLiteral("   FROM zanto.config_zanto c, zanto_mat.grupo g, zanto_mat.material m, "
                       "zanto_fis.conta_contabil cc "),
        QStringLiteral("  WHERE m.codigo_familia = g.codigo_familia "),
        QStringLiteral("    AND m.codigo_grupo   = g.codigo_grupo "),
        QStringLiteral("    AND g.conta_contabil = cc.codigo_conta_contabil "),
        QStringLiteral("    AND m.codigo_material = :codigo_material "),
        QStringLiteral("    AND c.utiliza_grupo_contas = 0 "),
        QStringLiteral(" UNION ALL "),
        QStringLiteral(" SELECT cc.conta codigo_conta_contabil "),
        QStringLiteral("   FROM zanto.config_zanto c, zanto_mat.grupo_conta_contabil gc, "
                       "zanto_mat.material m, zanto_fis.conta_contabil cc "),
        QStringLiteral("  WHERE m.codigo_familia = gc.codigo_familia "),
        QStringLiteral("    AND m.codigo_grupo   = gc.codigo_grupo "),
        QStringLiteral("    AND gc.conta_estoque = cc.codigo_conta_contabil "),
        QStringLiteral("    AND m.codigo_material = :codigo_material "),
        QStringLiteral("    AND ( (gc.codigo_empresa = :codigo_empresa) OR (:codigo_empresa IN "
                       "(SELECT codigo_empresa_filial  "),
        QStringLiteral("                                                  FROM zanto_fis.filial "),
        QStringLiteral("                                                 WHERE codigo_empresa = "
                       "gc.codigo_empresa "),
        QStringLiteral("                                                 )) )"),
        QStringLiteral("    AND c.utiliza_grupo_contas = 1 "),
    };
    return lines;
}

// An unknown warehouse gives no row, while one without a cost object gives a row with a null, so a
// reader has to allow for both.
const QStringList& objetoCustoAlmoxarifado() {
    static const QStringList lines{
        QStringLiteral(" SELECT /*PRG# 2073*/ codigo_objeto_custo "),
        QStringLiteral("  FROM zanto_mat.v_almoxarifado "),
        QStringLiteral(" WHERE codigo_almoxarifado = :codigo_almoxarifado "),
    };
    return lines;
}

// No user is passed in: permissao_empresa receives just the company code, and a company is listed
// only when it returns 1. The quoted aliases become the result's column names, accents and blanks
// included.
const QString& pesquisaEmpresa() {
    static const QString text = QStringLiteral(
        "select /*PRG# 1599*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" "
        "from zanto_fis.empresa where zanto.permissao_empresa(empresa.codigo_empresa) = 1");
    return text;
}

// The company is part of the text, so the statement is built anew on each call; for company 5 it
// ends in "CODIGO_EMPRESA = 5". Taking a qint64 means nothing but digits and a sign can enter the
// text.
QString pesquisaAlmoxarifado(qint64 codigoEmpresa) {
    return QStringLiteral(
               "SELECT /*PRG# 1599*/ CODIGO_ALMOXARIFADO \"Código\", NOME "
               "\"Descrição\" FROM ZANTO_MAT.V_ALMOXARIFADO WHERE CODIGO_EMPRESA = ") +
           QString::number(codigoEmpresa);
}

// Has to keep the same definition of an open order as ordemServicoAberta, which tests a single
// code.
const QString& pesquisaOrdemServico() {
    static const QString text = QStringLiteral(
        "select /*PRG #1597*/ os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data "
        "Abertura\", os.descricao_ordem_servico \"Descrição\" from zanto_man.ordem_servico os "
        "where os.data_pre_encerramento IS NULL AND os.data_encerramento IS NULL order by "
        "os.data_abertura desc");
    return text;
}

}  // namespace zanto::module::U_Detalhe_Solicitacao_Direta
