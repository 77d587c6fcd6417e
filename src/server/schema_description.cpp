// The one description of the ERP's tables, read into the model both engines render.
#include "schema_description.h"

#include <QRegularExpression>

#include "db/errors.h"

namespace zanto::server {

namespace {

// Widths, flags and codes follow the ERP's Oracle tables. Numbers are NUMBER (a bound double
// 5.0 must match the key 5, whatever type the client binds), flags INTEGER, texts VARCHAR(n)
// with the width enforced, dates DATE.
const char* const kSchemaText = R"sql(
CREATE TABLE ZANTO.CONFIG_ZANTO (
    ID_CONFIG INTEGER PRIMARY KEY CHECK (ID_CONFIG = 1),
    UTILIZA_BAIXA_SOLICIT_COMPRA INTEGER NOT NULL DEFAULT 0 CHECK (UTILIZA_BAIXA_SOLICIT_COMPRA IN (0, 1)),
    UTILIZA_LEAD_TIME INTEGER NOT NULL DEFAULT 0 CHECK (UTILIZA_LEAD_TIME IN (0, 1)),
    UTILIZA_REPLICACAO_DADOS INTEGER NOT NULL DEFAULT 0 CHECK (UTILIZA_REPLICACAO_DADOS IN (0, 1)),
    PLANO_CONTAS_UNIFICADO INTEGER NOT NULL DEFAULT 0 CHECK (PLANO_CONTAS_UNIFICADO IN (0, 1)),
    UTILIZA_GRUPO_CONTAS INTEGER NOT NULL DEFAULT 0 CHECK (UTILIZA_GRUPO_CONTAS IN (0, 1))
);

CREATE TABLE ZANTO_FIS.EMPRESA (
    CODIGO_EMPRESA NUMBER PRIMARY KEY CHECK (CODIGO_EMPRESA > 0),
    RAZAO_SOCIAL VARCHAR(100) NOT NULL CHECK (LENGTH(RAZAO_SOCIAL) <= 100),
    LOGOTIPO BLOB
);

CREATE TABLE ZANTO_FIS.USUARIO_EMPRESA (
    USUARIO VARCHAR(30) NOT NULL CHECK (USUARIO = UPPER(TRIM(USUARIO))),
    CODIGO_EMPRESA NUMBER NOT NULL REFERENCES EMPRESA,
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);

CREATE TABLE ZANTO_FIS.FILIAL (
    CODIGO_EMPRESA NUMBER NOT NULL REFERENCES EMPRESA,
    CODIGO_EMPRESA_FILIAL NUMBER NOT NULL REFERENCES EMPRESA,
    PRIMARY KEY (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL),
    CHECK (CODIGO_EMPRESA <> CODIGO_EMPRESA_FILIAL)
);

CREATE TABLE ZANTO_FIS.FECHAMENTO_CONTABIL (
    CODIGO_EMPRESA NUMBER PRIMARY KEY REFERENCES EMPRESA,
    DATA_FECHAMENTO DATE NOT NULL
);

CREATE TABLE ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA NUMBER NOT NULL,
    DATA DATE NOT NULL,
    CHAVE NUMBER,
    ESPECIE VARCHAR(30) CHECK (LENGTH(ESPECIE) <= 30),
    DOCUMENTO VARCHAR(30) CHECK (LENGTH(DOCUMENTO) <= 30),
    DESCRICAO_ERRO VARCHAR(4000) NOT NULL CHECK (LENGTH(DESCRICAO_ERRO) <= 4000)
);

CREATE TABLE ZANTO_GER.OBJETO_CUSTO (
    CODIGO_OBJETO_CUSTO NUMBER PRIMARY KEY CHECK (CODIGO_OBJETO_CUSTO > 0),
    DESCRICAO VARCHAR(100) NOT NULL CHECK (LENGTH(DESCRICAO) <= 100),
    ATIVO INTEGER NOT NULL DEFAULT 1 CHECK (ATIVO IN (0, 1))
);

CREATE TABLE ZANTO_GER.EMPENHO (
    CODIGO_EMPENHO NUMBER PRIMARY KEY CHECK (CODIGO_EMPENHO > 0),
    DESCRICAO VARCHAR(100) NOT NULL CHECK (LENGTH(DESCRICAO) <= 100),
    ATIVO INTEGER NOT NULL DEFAULT 1 CHECK (ATIVO IN (0, 1)),
    TIPO_EMPENHO_FINANCEIRO INTEGER NOT NULL DEFAULT 0 CHECK (TIPO_EMPENHO_FINANCEIRO IN (0, 1))
);

-- Accounts (no DESCRICAO or ATIVO here: statements join accounts with commitments
-- and cost objects and name those columns without a qualifier)
CREATE TABLE ZANTO_FIS.CONTA_CONTABIL (
    CODIGO_CONTA_CONTABIL NUMBER PRIMARY KEY,
    CONTA NUMBER NOT NULL,
    NOME_CONTA VARCHAR(100) NOT NULL CHECK (LENGTH(NOME_CONTA) <= 100),
    CODIGO_EMPRESA NUMBER NOT NULL REFERENCES EMPRESA,
    CODIGO_CONTA_SUPERIOR NUMBER REFERENCES CONTA_CONTABIL,
    POSSUI_CENTRO_CUSTO INTEGER NOT NULL DEFAULT 0 CHECK (POSSUI_CENTRO_CUSTO IN (0, 1)),
    UNIQUE (CODIGO_EMPRESA, CONTA),
    CHECK (CODIGO_CONTA_SUPERIOR IS NULL OR CODIGO_CONTA_SUPERIOR <> CODIGO_CONTA_CONTABIL)
);

CREATE TABLE ZANTO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (
    CODIGO_CONTA_CONTABIL NUMBER NOT NULL REFERENCES CONTA_CONTABIL,
    CODIGO_OBJETO_CUSTO NUMBER NOT NULL REFERENCES OBJETO_CUSTO,
    PRIMARY KEY (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO)
);

CREATE TABLE ZANTO_RH.FUNCIONARIO (
    CODIGO_FUNCIONARIO NUMBER PRIMARY KEY CHECK (CODIGO_FUNCIONARIO > 0),
    NOME VARCHAR(100) NOT NULL CHECK (LENGTH(NOME) <= 100),
    USERNAME VARCHAR(30) UNIQUE CHECK (USERNAME = UPPER(TRIM(USERNAME))),
    CODIGO_OBJETO_CUSTO NUMBER REFERENCES OBJETO_CUSTO,
    ALTERAR_EMPENHO_SOLICIT_COMPRA INTEGER NOT NULL DEFAULT 0 CHECK (ALTERAR_EMPENHO_SOLICIT_COMPRA IN (0, 1))
);

CREATE TABLE ZANTO_GER.OBJETO_CUSTO_FUNCIONARIO (
    CODIGO_OBJETO_CUSTO NUMBER NOT NULL REFERENCES OBJETO_CUSTO,
    CODIGO_FUNCIONARIO NUMBER NOT NULL REFERENCES FUNCIONARIO,
    PRIMARY KEY (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO)
);

CREATE TABLE ZANTO_MAN.ORDEM_SERVICO (
    SEQUENCIAL_ORDEM_SERVICO NUMBER PRIMARY KEY CHECK (SEQUENCIAL_ORDEM_SERVICO > 0),
    DATA_ABERTURA DATE NOT NULL,
    DESCRICAO_ORDEM_SERVICO VARCHAR(200) NOT NULL CHECK (LENGTH(DESCRICAO_ORDEM_SERVICO) <= 200),
    DATA_PRE_ENCERRAMENTO DATE,
    DATA_ENCERRAMENTO DATE
);

CREATE TABLE ZANTO_MAT.UNIDADE_MEDIDA (
    CODIGO_UNIDADE_MEDIDA VARCHAR(3) PRIMARY KEY CHECK (LENGTH(CODIGO_UNIDADE_MEDIDA) BETWEEN 1 AND 3),
    DESCRICAO VARCHAR(50) NOT NULL CHECK (LENGTH(DESCRICAO) <= 50)
);

CREATE TABLE ZANTO_MAT.IDENTIFICACAO (
    CODIGO_IDENTIFICACAO NUMBER PRIMARY KEY CHECK (CODIGO_IDENTIFICACAO > 0),
    DESCRICAO VARCHAR(100) NOT NULL CHECK (LENGTH(DESCRICAO) <= 100),
    CONFIRMA INTEGER CHECK (CONFIRMA IS NULL OR CONFIRMA IN (0, 1)),
    COMPRA INTEGER CHECK (COMPRA IS NULL OR COMPRA IN (0, 1))
);

CREATE TABLE ZANTO_MAT.FAMILIA (
    CODIGO_FAMILIA NUMBER PRIMARY KEY CHECK (CODIGO_FAMILIA BETWEEN 1 AND 99),
    NOME VARCHAR(40) NOT NULL CHECK (LENGTH(NOME) <= 40)
);

CREATE TABLE ZANTO_MAT.GRUPO (
    CODIGO_FAMILIA NUMBER NOT NULL REFERENCES FAMILIA,
    CODIGO_GRUPO NUMBER NOT NULL CHECK (CODIGO_GRUPO BETWEEN 1 AND 99),
    NOME VARCHAR(40) NOT NULL CHECK (LENGTH(NOME) <= 40),
    ATIVO INTEGER NOT NULL DEFAULT 1 CHECK (ATIVO IN (0, 1)),
    CONTA_CONTABIL NUMBER REFERENCES CONTA_CONTABIL,
    CODIGO_EMPENHO NUMBER REFERENCES EMPENHO,
    PRIMARY KEY (CODIGO_FAMILIA, CODIGO_GRUPO)
);

CREATE TABLE ZANTO_MAT.GRUPO_USUARIO (
    CODIGO_FAMILIA NUMBER NOT NULL,
    CODIGO_GRUPO NUMBER NOT NULL,
    USUARIO VARCHAR(30) NOT NULL CHECK (USUARIO = UPPER(TRIM(USUARIO))),
    SOLICITA_COMPRA INTEGER NOT NULL DEFAULT 0 CHECK (SOLICITA_COMPRA IN (0, 1)),
    PRIMARY KEY (CODIGO_FAMILIA, CODIGO_GRUPO, USUARIO),
    FOREIGN KEY (CODIGO_FAMILIA, CODIGO_GRUPO) REFERENCES GRUPO
);

CREATE TABLE ZANTO_MAT.GRUPO_OBJETO_EMPENHO (
    CODIGO_FAMILIA NUMBER NOT NULL,
    CODIGO_GRUPO NUMBER NOT NULL,
    CODIGO_EMPENHO NUMBER NOT NULL REFERENCES EMPENHO,
    CODIGO_OBJETO_CUSTO NUMBER REFERENCES OBJETO_CUSTO,
    PRIMARY KEY (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO),
    FOREIGN KEY (CODIGO_FAMILIA, CODIGO_GRUPO) REFERENCES GRUPO
);

CREATE TABLE ZANTO_MAT.GRUPO_CONTA_CONTABIL (
    CODIGO_FAMILIA NUMBER NOT NULL,
    CODIGO_GRUPO NUMBER NOT NULL,
    CODIGO_EMPRESA NUMBER NOT NULL REFERENCES EMPRESA,
    CONTA_ESTOQUE NUMBER NOT NULL REFERENCES CONTA_CONTABIL,
    PRIMARY KEY (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA),
    FOREIGN KEY (CODIGO_FAMILIA, CODIGO_GRUPO) REFERENCES GRUPO
);

CREATE TABLE ZANTO_MAT.ALMOXARIFADO (
    CODIGO_ALMOXARIFADO NUMBER PRIMARY KEY CHECK (CODIGO_ALMOXARIFADO > 0),
    NOME VARCHAR(100) NOT NULL CHECK (LENGTH(NOME) <= 100),
    ATIVO INTEGER NOT NULL DEFAULT 1 CHECK (ATIVO IN (0, 1)),
    CODIGO_EMPRESA NUMBER NOT NULL REFERENCES EMPRESA,
    CODIGO_OBJETO_CUSTO NUMBER REFERENCES OBJETO_CUSTO
);

-- No DATA, QUANTIDADE, CODIGO_EMPRESA or ID_OBSERVACAO_MATERIAL in MATERIAL and ESTOQUE:
-- the report statements name those columns without a qualifier beside these tables.
CREATE TABLE ZANTO_MAT.MATERIAL (
    CODIGO_MATERIAL NUMBER PRIMARY KEY CHECK (CODIGO_MATERIAL > 0),
    NOME VARCHAR(250) NOT NULL CHECK (LENGTH(NOME) <= 250),
    CODIGO_FAMILIA NUMBER NOT NULL,
    CODIGO_GRUPO NUMBER NOT NULL,
    CODIGO_ALMOXARIFADO NUMBER NOT NULL REFERENCES ALMOXARIFADO,
    CODIGO_IDENTIFICACAO NUMBER REFERENCES IDENTIFICACAO,
    CODIGO_UNIDADE_MEDIDA VARCHAR(3) NOT NULL REFERENCES UNIDADE_MEDIDA,
    XYZ VARCHAR(1) NOT NULL CHECK (XYZ IN ('X', 'Y', 'Z')),
    APLICACAO_DIRETA INTEGER CHECK (APLICACAO_DIRETA IS NULL OR APLICACAO_DIRETA IN (0, 1)),
    LEAD_TIME NUMBER CHECK (LEAD_TIME IS NULL OR LEAD_TIME >= 0),
    ESTOQUE_MINIMO NUMBER NOT NULL DEFAULT 0 CHECK (ESTOQUE_MINIMO >= 0),
    ESTOQUE_MAXIMO NUMBER NOT NULL DEFAULT 0 CHECK (ESTOQUE_MAXIMO >= 0),
    DATA_VISTO DATE,
    TIPO_MATERIAL NUMBER NOT NULL DEFAULT 1 CHECK (TIPO_MATERIAL IN (1, 2, 3)),
    FOREIGN KEY (CODIGO_FAMILIA, CODIGO_GRUPO) REFERENCES GRUPO
);

CREATE TABLE ZANTO_MAT.ESTOQUE (
    CODIGO_MATERIAL NUMBER NOT NULL REFERENCES MATERIAL,
    CODIGO_ALMOXARIFADO NUMBER NOT NULL REFERENCES ALMOXARIFADO,
    XYZ VARCHAR(1) NOT NULL CHECK (XYZ IN ('X', 'Y', 'Z')),
    ESTOQUE_MINIMO NUMBER CHECK (ESTOQUE_MINIMO IS NULL OR ESTOQUE_MINIMO >= 0),
    ESTOQUE_MAXIMO NUMBER CHECK (ESTOQUE_MAXIMO IS NULL OR ESTOQUE_MAXIMO >= 0),
    ATIVO INTEGER NOT NULL DEFAULT 1 CHECK (ATIVO IN (0, 1)),
    PRIMARY KEY (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO)
);

-- The stock ledger: one row per movement; SALDO is the running balance of the material in
-- the warehouse after the movement, in (DATA_SALDO, ID_MOVIMENTO) order, kept by triggers.
-- The running totals beside it (quantity out per warehouse; quantity in, out and value in per
-- company and per material, in the same order) turn every period total of the routines into
-- two index seeks. CODIGO_EMPRESA is the warehouse's company, filled in by the triggers.
CREATE TABLE ZANTO_MAT.CONTA_CORRENTE_ESTOQUE (
    ID_MOVIMENTO ROW_ID,
    CODIGO_MATERIAL NUMBER NOT NULL REFERENCES MATERIAL,
    CODIGO_ALMOXARIFADO NUMBER NOT NULL REFERENCES ALMOXARIFADO,
    DATA_SALDO DATE NOT NULL,
    TIPO_MOVIMENTO VARCHAR(1) NOT NULL CHECK (TIPO_MOVIMENTO IN ('E', 'S')),
    QUANTIDADE_ENTRADA NUMBER NOT NULL DEFAULT 0 CHECK (QUANTIDADE_ENTRADA >= 0),
    QUANTIDADE_SAIDA NUMBER NOT NULL DEFAULT 0 CHECK (QUANTIDADE_SAIDA >= 0),
    VALOR_ENTRADA NUMBER NOT NULL DEFAULT 0 CHECK (VALOR_ENTRADA >= 0),
    SALDO NUMBER NOT NULL DEFAULT 0,
    CODIGO_EMPRESA NUMBER,
    SAIDA_ACUMULADA NUMBER NOT NULL DEFAULT 0,
    ENTRADA_ACUMULADA_EMPRESA NUMBER NOT NULL DEFAULT 0,
    SAIDA_ACUMULADA_EMPRESA NUMBER NOT NULL DEFAULT 0,
    VALOR_ACUMULADO_EMPRESA NUMBER NOT NULL DEFAULT 0,
    ENTRADA_ACUMULADA_MATERIAL NUMBER NOT NULL DEFAULT 0,
    SAIDA_ACUMULADA_MATERIAL NUMBER NOT NULL DEFAULT 0,
    VALOR_ACUMULADO_MATERIAL NUMBER NOT NULL DEFAULT 0,
    CHECK ((TIPO_MOVIMENTO = 'E' AND QUANTIDADE_SAIDA = 0) OR
           (TIPO_MOVIMENTO = 'S' AND QUANTIDADE_ENTRADA = 0 AND VALOR_ENTRADA = 0))
);

CREATE TABLE ZANTO_MAT.PARAMETRO_MATERIAIS (
    ID_PARAMETRO INTEGER PRIMARY KEY CHECK (ID_PARAMETRO = 1),
    VISUALIZA_SUGESTAO_COMPRA INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ZANTO_MAT.OBSERVACAO_MATERIAL (
    ID_OBSERVACAO_MATERIAL ROW_ID,
    CODIGO_MATERIAL NUMBER NOT NULL REFERENCES MATERIAL,
    OBSERVACAO VARCHAR(4000) NOT NULL CHECK (LENGTH(OBSERVACAO) <= 4000)
);

CREATE TABLE ZANTO_MAT.HISTORICO_BLOQUEIO_MATERIAL (
    CODIGO_MATERIAL NUMBER NOT NULL REFERENCES MATERIAL,
    DATA DATE NOT NULL,
    TIPO VARCHAR(1) NOT NULL CHECK (TIPO IN ('B', 'D')),
    MOTIVO VARCHAR(200) CHECK (LENGTH(MOTIVO) <= 200),
    PRIMARY KEY (CODIGO_MATERIAL, DATA)
);

CREATE TABLE ZANTO_MAT.ORDEM_COMPRA (
    ANO_ORDEM_COMPRA NUMBER NOT NULL,
    NUMERO_ORDEM_COMPRA NUMBER NOT NULL CHECK (NUMERO_ORDEM_COMPRA > 0),
    CODIGO_EMPRESA NUMBER NOT NULL REFERENCES EMPRESA,
    DATA_EMISSAO DATE NOT NULL,
    SITUACAO VARCHAR(1) NOT NULL DEFAULT 'A' CHECK (SITUACAO IN ('A', 'E', 'C')),
    FORNECEDOR VARCHAR(100) CHECK (LENGTH(FORNECEDOR) <= 100),
    PRIMARY KEY (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)
);

CREATE TABLE ZANTO_MAT.ITEM_ORDEM_COMPRA (
    ID_ITEM_COMPRA ROW_ID,
    ANO_ORDEM_COMPRA NUMBER NOT NULL,
    NUMERO_ORDEM_COMPRA NUMBER NOT NULL,
    CODIGO_MATERIAL NUMBER NOT NULL REFERENCES MATERIAL,
    QUANTIDADE NUMBER NOT NULL CHECK (QUANTIDADE > 0),
    QUANTIDADE_RECEBIDA NUMBER NOT NULL DEFAULT 0 CHECK (QUANTIDADE_RECEBIDA >= 0),
    VALOR_UNITARIO NUMBER NOT NULL CHECK (VALOR_UNITARIO >= 0),
    FOREIGN KEY (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) REFERENCES ORDEM_COMPRA
);

-- Process columns may name an order of another system, hence no foreign key on them; the
-- warehouse, employee and budget cost object hold 0 for "none".
CREATE TABLE ZANTO_MAT.SOLICITACAO_COMPRA (
    ANO_SOLICITACAO NUMBER NOT NULL CHECK (ANO_SOLICITACAO BETWEEN 1900 AND 9999),
    NUMERO_SOLICITACAO NUMBER NOT NULL CHECK (NUMERO_SOLICITACAO > 0),
    CODIGO_EMPENHO NUMBER,
    CODIGO_OBJETO_CUSTO NUMBER REFERENCES OBJETO_CUSTO,
    CODIGO_MATERIAL NUMBER NOT NULL REFERENCES MATERIAL,
    CODIGO_OBJETO_CUSTO_ORCAMENTO NUMBER NOT NULL DEFAULT 0,
    APROVADO VARCHAR(1) NOT NULL CHECK (APROVADO IN ('S', 'P', 'N')),
    DATA DATE NOT NULL,
    QUANTIDADE NUMBER NOT NULL CHECK (QUANTIDADE >= 0),
    PREVISAO_ENTREGA DATE,
    OBSERVACAO VARCHAR(237) CHECK (LENGTH(OBSERVACAO) <= 237),
    CODIGO_FUNCIONARIO NUMBER NOT NULL DEFAULT 0,
    CODIGO_UNIDADE_MEDIDA VARCHAR(3) NOT NULL REFERENCES UNIDADE_MEDIDA,
    CODIGO_EMPRESA NUMBER NOT NULL REFERENCES EMPRESA,
    USO_INTERNO VARCHAR(393) CHECK (LENGTH(USO_INTERNO) <= 393),
    MARCA VARCHAR(18) CHECK (LENGTH(MARCA) <= 18),
    TIPO NUMBER NOT NULL CHECK (TIPO IN (1, 2)),
    FORMA NUMBER NOT NULL DEFAULT 1,
    PRIORIDADE INTEGER NOT NULL DEFAULT 0 CHECK (PRIORIDADE IN (0, 1)),
    CODIGO_ALMOXARIFADO NUMBER NOT NULL DEFAULT 0,
    SEQUENCIAL_ORDEM_SERVICO NUMBER REFERENCES ORDEM_SERVICO,
    ANO_PROCESSO NUMBER,
    NUMERO_PROCESSO NUMBER,
    DATA_BAIXA DATE,
    ID_ITEM_COMPRA NUMBER REFERENCES ITEM_ORDEM_COMPRA,
    PRIMARY KEY (ANO_SOLICITACAO, NUMERO_SOLICITACAO),
    CHECK ((ANO_PROCESSO IS NULL) = (NUMERO_PROCESSO IS NULL))
);

-- Tax rates of a material in a company (the requisition summary prints them).
CREATE TABLE ZANTO_MAT.ALIQUOTA_MATERIAL (
    CODIGO_MATERIAL NUMBER NOT NULL REFERENCES MATERIAL,
    CODIGO_EMPRESA NUMBER NOT NULL REFERENCES EMPRESA,
    ICMS_ENTRADA NUMBER NOT NULL DEFAULT 0 CHECK (ICMS_ENTRADA BETWEEN 0 AND 100),
    IPI_ENTRADA NUMBER NOT NULL DEFAULT 0 CHECK (IPI_ENTRADA BETWEEN 0 AND 100),
    ICMS_SAIDA NUMBER NOT NULL DEFAULT 0 CHECK (ICMS_SAIDA BETWEEN 0 AND 100),
    IPI_SAIDA NUMBER NOT NULL DEFAULT 0 CHECK (IPI_SAIDA BETWEEN 0 AND 100),
    PRIMARY KEY (CODIGO_MATERIAL, CODIGO_EMPRESA)
);

CREATE SEQUENCE ZANTO_MAT.SQ_SOLICITACAO_COMPRA;

CREATE VIEW ZANTO_MAT.V_ALMOXARIFADO AS
SELECT CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO
  FROM ALMOXARIFADO
 WHERE ATIVO = 1;

CREATE VIEW ZANTO_MAT.V_HISTORICO_CONSUMO_COMPRA AS
SELECT S.CODIGO_EMPRESA, S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, S.DATA, S.PREVISAO_ENTREGA,
       S.QUANTIDADE, S.CODIGO_UNIDADE_MEDIDA, FU.NOME AS SOLICITANTE, S.CODIGO_MATERIAL,
       M.NOME AS MATERIAL, F.NOME AS FAMILIA, G.NOME AS GRUPO,
       AL.ICMS_ENTRADA, AL.IPI_ENTRADA, AL.ICMS_SAIDA, AL.IPI_SAIDA, S.OBSERVACAO
  FROM SOLICITACAO_COMPRA S
  JOIN MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL
  JOIN FAMILIA F ON F.CODIGO_FAMILIA = M.CODIGO_FAMILIA
  JOIN GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
  LEFT JOIN FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO
  LEFT JOIN ALIQUOTA_MATERIAL AL
         ON AL.CODIGO_MATERIAL = S.CODIGO_MATERIAL AND AL.CODIGO_EMPRESA = S.CODIGO_EMPRESA;

INSERT INTO CONFIG_ZANTO (ID_CONFIG) VALUES (1);
INSERT INTO PARAMETRO_MATERIAIS (ID_PARAMETRO) VALUES (1);

-- Indexes for the routines and the big statements; the ledger's cover what its routines
-- read, so a period total is two index seeks.
CREATE INDEX IX_MATERIAL_GRUPO ON MATERIAL (CODIGO_FAMILIA, CODIGO_GRUPO);
CREATE INDEX IX_MATERIAL_NOME ON MATERIAL (NOME);
CREATE INDEX IX_MATERIAL_ALMOXARIFADO ON MATERIAL (CODIGO_ALMOXARIFADO);
CREATE INDEX IX_MATERIAL_IDENTIFICACAO ON MATERIAL (CODIGO_IDENTIFICACAO);
CREATE INDEX IX_ESTOQUE_ALMOXARIFADO ON ESTOQUE (CODIGO_ALMOXARIFADO);
CREATE INDEX IX_SOLICITACAO_MATERIAL_DATA ON SOLICITACAO_COMPRA (CODIGO_MATERIAL, DATA);
CREATE INDEX IX_SOLICITACAO_FUNCIONARIO ON SOLICITACAO_COMPRA (CODIGO_FUNCIONARIO);
CREATE INDEX IX_SOLICITACAO_NUMERO ON SOLICITACAO_COMPRA (NUMERO_SOLICITACAO);
CREATE INDEX IX_SOLICITACAO_DATA ON SOLICITACAO_COMPRA (DATA);
CREATE INDEX IX_ITEM_ORDEM_MATERIAL ON ITEM_ORDEM_COMPRA (CODIGO_MATERIAL);
CREATE INDEX IX_ITEM_ORDEM_ORDEM ON ITEM_ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA);
CREATE INDEX IX_OBSERVACAO_MATERIAL ON OBSERVACAO_MATERIAL (CODIGO_MATERIAL, ID_OBSERVACAO_MATERIAL);
CREATE INDEX IX_CONTA_SUPERIOR ON CONTA_CONTABIL (CODIGO_CONTA_SUPERIOR);
CREATE INDEX IX_CONTA_NUMERO ON CONTA_CONTABIL (CONTA);
CREATE INDEX IX_GRUPO_USUARIO_USUARIO ON GRUPO_USUARIO (USUARIO);
CREATE INDEX IX_ALMOXARIFADO_EMPRESA ON ALMOXARIFADO (CODIGO_EMPRESA);
CREATE INDEX IX_FILIAL_FILIAL ON FILIAL (CODIGO_EMPRESA_FILIAL);
CREATE INDEX IX_CCE_MATERIAL_ALMOX_DATA ON CONTA_CORRENTE_ESTOQUE
    (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA_SALDO, ID_MOVIMENTO, QUANTIDADE_ENTRADA,
     QUANTIDADE_SAIDA, VALOR_ENTRADA, SALDO, SAIDA_ACUMULADA);
CREATE INDEX IX_CCE_MATERIAL_EMPRESA_DATA ON CONTA_CORRENTE_ESTOQUE
    (CODIGO_MATERIAL, CODIGO_EMPRESA, DATA_SALDO, ID_MOVIMENTO, ENTRADA_ACUMULADA_EMPRESA,
     SAIDA_ACUMULADA_EMPRESA, VALOR_ACUMULADO_EMPRESA);
CREATE INDEX IX_CCE_MATERIAL_DATA ON CONTA_CORRENTE_ESTOQUE
    (CODIGO_MATERIAL, DATA_SALDO, ID_MOVIMENTO, ENTRADA_ACUMULADA_MATERIAL,
     SAIDA_ACUMULADA_MATERIAL, VALOR_ACUMULADO_MATERIAL);
)sql";

// Statements of the text without comments, split at semicolons outside strings.
QStringList statements(const QString& text) {
    // A single pass over the characters with one bit of state, inString. Outside a string a quote
    // opens one, two hyphens start a comment and a semicolon ends a statement; inside a string all
    // three are plain text. Each character that is kept goes to current unchanged, so a statement
    // keeps its line breaks.
    QStringList out;
    QString current;
    bool inString = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            current += c;
            // The doubled quote needs no case of its own: in 'a''b' the second quote closes the
            // string and the third opens it again at once. Both are copied, and nothing stands
            // between them that could be taken for a separator.
            if (c == QLatin1Char('\'')) inString = false;  // '' reads as two strings
        } else if (c == QLatin1Char('\'')) {
            inString = true;
            current += c;
        } else if (c == QLatin1Char('-') && i + 1 < text.size() && text[i + 1] == c) {
            while (i < text.size() && text[i] != QLatin1Char('\n')) ++i;
            // The loop above stops on the newline and the for statement then steps past it, so the
            // newline is put back here. Without it the words around a comment could run together:
            // NUMBER-- key, followed by PRIMARY on the next line, would become NUMBERPRIMARY.
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char(';')) {
            // The semicolon itself is dropped and the ends are trimmed, because the patterns in
            // parseSchemaDescription() are anchored at the first character, and most of them at
            // the last one too. Blank pieces, as between two semicolons in a row, give no
            // statement.
            if (!current.trimmed().isEmpty()) out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // The last statement may go without its semicolon. When the text ends with one, only white
    // space is left in current and nothing is added.
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

// Items of a parenthesised list, split at commas outside nested parentheses and strings.
QStringList items(const QString& list) {
    // The caller has already taken off the table's outer parentheses, so depth 0 is the level of
    // the columns and constraints. In "A NUMBER CHECK (A IN (0, 1)), B DATE" the comma between 0
    // and 1 is met at depth 2 and stays; the one before B is met at depth 0 and splits the list
    // into two items.
    QStringList out;
    QString current;
    int depth = 0;
    bool inString = false;
    for (const QChar c : list) {
        if (inString) {
            // Inside quotes neither commas nor parentheses count, so a literal holding a lone
            // parenthesis cannot upset depth for the rest of the table.
            if (c == QLatin1Char('\'')) inString = false;
        } else if (c == QLatin1Char('\'')) {
            inString = true;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            // simplified() turns line breaks and indentation into single spaces. table() relies on
            // that when it cuts out the first word at a space, and a CHECK written over several
            // lines becomes one line. A comma with nothing before it gives an empty item here,
            // which column() then refuses.
            out << current.simplified();
            current.clear();
            // Skips the append below, so the separating comma belongs to neither item.
            continue;
        }
        current += c;
    }
    // The last item has no comma after it and is added here. A blank remainder is ignored, so an
    // empty list gives no items and a comma after the last column does no harm.
    if (!current.trimmed().isEmpty()) out << current.simplified();
    return out;
}

// The one way out for text the reader does not understand. Being noreturn, it lets callers go on
// after their test as if the input were good. The message shows only the first 80 characters,
// since the text passed in can be a whole CREATE statement.
[[noreturn]] void unknown(const QString& what) {
    throw db::Error(QStringLiteral("Schema description: cannot read '%1'").arg(what.left(80)));
}

// Splits at the first dot and puts both halves in capitals: zanto_mat.Grupo gives ZANTO_MAT and
// GRUPO. A name without a dot is an error, so tables, views and sequences must each be written
// with their schema in the description.
void splitName(const QString& qualified, QString& schema, QString& name) {
    const int dot = qualified.indexOf(QLatin1Char('.'));
    if (dot < 0) unknown(qualified);
    schema = qualified.left(dot).toUpper();
    name = qualified.mid(dot + 1).toUpper();
}

// Reads one column item in three parts: name and type from the head of the text, then the
// reference, then whatever remains as constraints. "CODIGO_EMPRESA NUMBER NOT NULL REFERENCES
// EMPRESA" gives the name CODIGO_EMPRESA, the type Number, references "EMPRESA" and constraints
// "NOT NULL".
ColumnDescription column(const QString& item) {
    // Group 1 is the name, 2 the type, 3 the digits of a VARCHAR width and 4 the rest. The
    // lookahead makes the type end at a space or at the end of the item, so NUMBER(10) and
    // DATETIME do not match; VARCHAR without a width does not match either.
    static const QRegularExpression head(
        QStringLiteral("^(\\w+)\\s+(NUMBER|INTEGER|VARCHAR\\s*\\((\\d+)\\)|DATE|BLOB|ROW_ID)(?=\\s|"
                       "$)\\s*(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    // Takes in the spaces before REFERENCES and a column list in parentheses, if one follows the
    // table. The table must be written without its schema, because \w+ stops at a dot.
    static const QRegularExpression reference(
        QStringLiteral("\\s*\\bREFERENCES\\s+(\\w+(\\s*\\([^)]*\\))?)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(item);
    // table() sends here each item that does not start with one of its constraint keywords, so a
    // misspelt keyword also ends in this error: in "FORIEGN KEY (A)" the word KEY is not a type.
    if (!m.hasMatch()) unknown(item);
    ColumnDescription c;
    c.name = m.captured(1).toUpper();
    // The patterns ignore case, so name and type are put in capitals before they are stored or
    // compared. For a text column this holds the width as well, as in VARCHAR(30), which is why
    // that branch below tests only the start.
    const QString type = m.captured(2).toUpper();
    if (type == QLatin1String("NUMBER")) {
        c.type = ColumnType::Number;
    } else if (type == QLatin1String("INTEGER")) {
        c.type = ColumnType::Integer;
    } else if (type.startsWith(QLatin1String("VARCHAR"))) {
        c.type = ColumnType::Text;
        // The pattern lets a VARCHAR through only with digits in group 3, so there is a number to
        // convert: VARCHAR(250) gives 250.
        c.width = m.captured(3).toInt();
    } else if (type == QLatin1String("DATE")) {
        c.type = ColumnType::Date;
    } else if (type == QLatin1String("BLOB")) {
        c.type = ColumnType::Blob;
    } else {
        // Only ROW_ID can get this far, as the pattern admits just these six types. A type added
        // to the pattern needs its own branch above, or its columns would silently become row ids.
        c.type = ColumnType::RowId;
    }
    QString rest = m.captured(4);
    // The reference is kept apart from the other constraints so that a table can be created
    // without its foreign keys and allForeignKeys() can hand them out later, when the rows are
    // loaded.
    if (const QRegularExpressionMatch r = reference.match(rest); r.hasMatch()) {
        c.references = r.captured(1).simplified();
        // Cuts out exactly the matched stretch, so constraints may stand on either side of it.
        // "REFERENCES EMPRESA CHECK (X > 0)" leaves " CHECK (X > 0)", and simplified() below
        // removes the leading space.
        rest.remove(r.capturedStart(), r.capturedLength());
    }
    // What is left is not examined further: NOT NULL, DEFAULT, CHECK, PRIMARY KEY and UNIQUE stay
    // together as one piece of SQL text, in the order they were written.
    c.constraints = rest.simplified();
    return c;
}

// Sorts the items of a table body by their first word into foreign keys, other table constraints
// and columns. Each of the three lists keeps the order of the text, so columns come out as they
// are declared.
TableDescription table(const QString& qualified, const QString& body) {
    TableDescription t;
    splitName(qualified, t.schema, t.name);
    for (const QString& item : items(body)) {
        // The keyword has to be followed by a space. "CHECK (A > 0)" is a constraint, while
        // "CHECK(A > 0)" would have "CHECK(A" as its first word, go to column() and be refused
        // there.
        const QString first = item.section(QLatin1Char(' '), 0, 0).toUpper();
        // Only an item that begins with FOREIGN counts as a foreign key. One given a name through
        // CONSTRAINT would go to the other constraints and would not show up in allForeignKeys(),
        // so foreign keys are written unnamed in the description.
        if (first == QLatin1String("FOREIGN"))
            t.foreignKeys << item;
        else if (first == QLatin1String("PRIMARY") || first == QLatin1String("UNIQUE") ||
                 first == QLatin1String("CHECK") || first == QLatin1String("CONSTRAINT"))
            t.constraints << item;
        else
            t.columns.push_back(column(item));
    }
    return t;
}

}  // namespace

QStringList TableDescription::columnNames() const {
    QStringList names;
    for (const ColumnDescription& c : columns) names << c.name;
    return names;
}

// Brings the two ways of writing a foreign key into one form. The column "CODIGO_EMPRESA NUMBER
// NOT NULL REFERENCES EMPRESA" gives "FOREIGN KEY (CODIGO_EMPRESA) REFERENCES EMPRESA", the same
// shape as the items that table() stored as they stood.
QStringList TableDescription::allForeignKeys() const {
    QStringList keys;
    for (const ColumnDescription& c : columns)
        if (!c.references.isEmpty())
            keys << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2").arg(c.name, c.references);
    // Keys written on columns come first, then those of the table. GRUPO_OBJETO_EMPENHO gives
    // three: CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, and last the pair CODIGO_FAMILIA and
    // CODIGO_GRUPO.
    return keys + foreignKeys;
}

// A linear search that ignores case and gives nullptr for an unknown name, so callers must test
// the result. The pointer leads into this table's own columns: it is good only while the table
// exists and its column list is left unchanged.
const ColumnDescription* TableDescription::column(const QString& name) const {
    for (const ColumnDescription& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Compares the bare table name, without the schema: "grupo" finds ZANTO_MAT.GRUPO, but
// "ZANTO_MAT.GRUPO" finds nothing. The first match wins, which relies on table names being unique
// across the schemas, as they are in the description. Views are not searched, and an unknown name
// gives nullptr.
const TableDescription* SchemaDescription::table(const QString& name) const {
    for (const TableDescription& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Written out by hand and not gathered from the description. The parser does not compare the two,
// so a table placed in a further schema would be read without complaint while that schema stayed
// out of this list.
QStringList erpSchemaNames() {
    return {QStringLiteral("ZANTO"),     QStringLiteral("ZANTO_MAT"), QStringLiteral("ZANTO_FIS"),
            QStringLiteral("ZANTO_GER"), QStringLiteral("ZANTO_RH"),  QStringLiteral("ZANTO_MAN")};
}

// Cuts the text into statements and files each one by its kind. Within a kind the order of the
// text is kept, but the order between kinds is lost, so a user of the result has to know that
// tables come before the views, indexes and rows that need them.
SchemaDescription parseSchemaDescription(const QString& text) {
    // The body runs over many lines, so the dot must match newlines too. The closing parenthesis
    // is tied to the end of the statement, which makes group 2 reach past nested parentheses to
    // the last one; anything written after it makes the statement unreadable.
    static const QRegularExpression createTable(
        QStringLiteral("^CREATE\\s+TABLE\\s+([\\w.]+)\\s*\\((.*)\\)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The name must be followed directly by AS, so a view takes its column names from its SELECT
    // and cannot list them in parentheses.
    static const QRegularExpression createView(
        QStringLiteral("^CREATE\\s+VIEW\\s+([\\w.]+)\\s+AS\\s+(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Matches only the opening of the statement, as far as the parenthesis, because just the names
    // of the index and its table are needed. Both are written without a schema, and CREATE UNIQUE
    // INDEX does not match.
    static const QRegularExpression createIndex(
        QStringLiteral("^CREATE\\s+INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    // Tied to the end of the statement, so a sequence with options such as START WITH is refused
    // instead of losing them unnoticed.
    static const QRegularExpression createSequence(
        QStringLiteral("^CREATE\\s+SEQUENCE\\s+([\\w.]+)$"),
        QRegularExpression::CaseInsensitiveOption);
    SchemaDescription d;
    for (const QString& sql : statements(text)) {
        // Each pattern asks for a different word after CREATE, so at most one can match and the
        // order of these tests does not affect the result.
        if (const auto m = createTable.match(sql); m.hasMatch()) {
            d.tables.push_back(table(m.captured(1), m.captured(2)));
        } else if (const auto v = createView.match(sql); v.hasMatch()) {
            ViewDescription view;
            splitName(v.captured(1), view.schema, view.name);
            // The SELECT is kept as written, line breaks included. Its tables carry no schema
            // there, so they are found only if the database resolves unqualified names across the
            // ERP's schemas.
            view.select = v.captured(2);
            d.views.push_back(view);
        } else if (const auto i = createIndex.match(sql); i.hasMatch()) {
            // The values go in by position: index name, table name, then the complete statement.
            // The indexed columns are not taken apart and exist only inside that SQL.
            d.indexes.push_back({i.captured(1).toUpper(), i.captured(2).toUpper(), sql});
        } else if (const auto s = createSequence.match(sql); s.hasMatch()) {
            SequenceDescription sequence;
            splitName(s.captured(1), sequence.schema, sequence.name);
            d.sequences.push_back(sequence);
        } else if (sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)) {
            // Stored as SQL and not checked against the tables read above, so a wrong table or
            // column name would show only when the statement runs. The description's two rows name
            // just their id and leave every other column to its default.
            d.initialRows << sql;
        } else {
            // Any other statement, an ALTER TABLE for instance, stops the whole reading. Nothing
            // is passed over in silence, and the caller gets either a full description or an
            // exception.
            unknown(sql);
        }
    }
    return d;
}

// The conversion happens on the first call and the same string is returned by reference
// afterwards. C++ makes the initialisation of a local static happen once even when several threads
// arrive together.
const QString& erpSchemaText() {
    static const QString text = QString::fromUtf8(kSchemaText);
    return text;
}

const SchemaDescription& erpSchema() {
    // Parsed on first use and constant from then on, so pointers that table() and column() give
    // out from it stay good while the program runs. If the parse throws, the static remains
    // uninitialised, and the next call parses again and throws again.
    static const SchemaDescription description = parseSchemaDescription(erpSchemaText());
    return description;
}

}  // namespace zanto::server
