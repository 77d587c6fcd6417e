/*
 * Drives the error dialog with provoked failures and checks what the user reads, what is kept as
 * technical text and which statements reach the database. Translate() shows a message for most
 * failures; one carrying the CTB_ONLINE mark has its inconsistencies stored, listed on a screen of
 * their own and then deleted. A recorder runs a callback while a window is modal, so values are
 * copied out there and compared once Translate() has returned. The connection's statements are
 * traced: marca() sets the starting point and comando() gives positions after it, which is how
 * order is checked. marca() therefore comes before Translate(), and comando() before later
 * statements that match the same pattern.
 */
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "db/errors.h"
#include "erp_fixture.h"
#include "errors/U_Erro.h"
#include "errors/U_Erro_Sql.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "file_modes.h"
#include "qt_printers.h"
#include "report/paint.h"
#include "requisition/U_Detalhe_Solicitacao_Direta_Sql.h"
#include "shell/Biblioteca.h"
#include "ui/messages.h"

using namespace zanto;
using namespace zanto::module;

namespace {

using Tela = TF_ProcessarContabilizacaoInconsistencia;

const QString kCabecalhoExibida = QStringLiteral("****** Mensagem Exibida ******");
const QString kCabecalhoTecnica = QStringLiteral("****** Mensagem Técnica ******");

// What the inconsistency screen showed while it was open.
struct Listagem {
    QString titulo;
    QStringList colunas;
    std::vector<QStringList> linhas;
    QString rodape;
    QString empresa, periodo;
    // Stays -1 when the screen never opened, which no real count can be.
    int linhasNaTabela = -1;
};

// Copies the texts into plain values because the screen is gone when the test compares them. The
// cells are read as displayed, so dates and numbers arrive formatted.
Listagem le(Tela& t, const std::function<int()>& linhasNaTabela) {
    Listagem l;
    l.titulo = t.windowTitle();
    const QAbstractItemModel* m = t.cxGrid1->model();
    for (int c = 0; c < m->columnCount(); ++c)
        l.colunas << m->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList linha;
        for (int c = 0; c < m->columnCount(); ++c) linha << m->index(r, c).data().toString();
        l.linhas.push_back(linha);
    }
    l.rodape = t.rodape->text();
    l.empresa = t.sEmpresaContabil;
    l.periodo = t.sPeriodoContabil;
    // Called while the screen is still open, so it shows the state between storing the rows and
    // deleting them. It is passed in as a function because the query needs the test's connection.
    l.linhasNaTabela = linhasNaTabela();
    return l;
}

QString hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

// 600 characters without blanks, each ten of them numbered, so any cut shows.
QString descricaoLonga() {
    QString s;
    // Nine digits padded with zeros and an x make ten characters: 000000000x, 000000001x and so on
    // up to 000000059x, 600 in all.
    for (int i = 0; i < 60; ++i) s += QStringLiteral("%1x").arg(i, 9, 10, QLatin1Char('0'));
    return s;
}

QString pdfTexto(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    // The dash makes pdftotext write to its standard output. On failure the empty text returned
    // makes the caller's own checks fail too.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed (poppler-utils installed?)";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Holds the dialog under test and a trace of the statements on the module's connection. SQLite
// reports each statement through a callback; libpq writes its protocol to a temporary file that is
// parsed on demand. Both end up in comandos_.
class Erros : public test::ErpTest {
  protected:
    void SetUp() override {
        ErpTest::SetUp();
        // Made after the base SetUp(), when the module's connection is attached to its database,
        // and destroyed in TearDown() before that connection goes.
        erro_ = std::make_unique<TF_Erro>(nullptr);
        if (test::onPostgres()) {
            // The protocol trace holds every statement the connection sends.
            rastroPg_.reset(std::tmpfile());
            ASSERT_TRUE(rastroPg_);
            // libpq writes to this file for as long as tracing is on, so PQuntrace() has to come
            // before the file is closed.
            PQtrace(pg(), rastroPg_.get());
            // Without timestamps a message's line starts with its direction, F or B, which lePg()
            // relies on. The flags take effect only once PQtrace() has been called.
            PQsetTraceFlags(pg(), PQTRACE_SUPPRESS_TIMESTAMPS);
        } else {
            // The callback gets this object as its context, so the trace must be switched off
            // before the object goes.
            sqlite3_trace_v2(handle_.get(), SQLITE_TRACE_STMT, &Erros::rastro, this);
        }
    }

    void TearDown() override {
        // Tracing stops first, so nothing run while the dialog and the database are taken down is
        // recorded. A mask of 0 with no callback turns SQLite's trace off.
        if (rastroPg_)
            PQuntrace(pg());
        else
            sqlite3_trace_v2(handle_.get(), 0, nullptr, nullptr);
        erro_.reset();
        // Screens released with deleteLater() are really deleted here, while the module's
        // connection still exists.
        liberaTelas();
        ErpTest::TearDown();
    }

    // For SQLITE_TRACE_STMT the last argument is the statement's text. The text holds parameter
    // names and not their values, so patterns can match only what stands in the SQL.
    static int rastro(unsigned, void* self, void*, void* texto) {
        static_cast<Erros*>(self)->comandos_ << QString::fromUtf8(static_cast<const char*>(texto));
        return 0;
    }

    // The cast is right only on PostgreSQL; on SQLite the same field holds another type of handle.
    PGconn* pg() const { return static_cast<PGconn*>(connection_->handle().handle); }

    // From here on comando() looks.
    void marca() {
        // Forgets what SQLite's callback has gathered. The file of the PostgreSQL trace is not
        // cut: only the position where reading will start moves to its present end.
        comandos_.clear();
        if (rastroPg_) {
            std::fflush(rastroPg_.get());
            inicioPg_ = std::ftell(rastroPg_.get());
        }
    }

    // Position of the first statement run since the mark that matches, -1 when none did.
    int comando(const QString& padrao) {
        // On PostgreSQL the trace is read again from the mark on each call, so positions from
        // several calls count from the same statement and can be compared.
        if (rastroPg_) lePg();
        // The pattern may match anywhere in the statement and in either case, so one pattern
        // serves both engines' spelling of names.
        const QRegularExpression re(padrao, QRegularExpression::CaseInsensitiveOption);
        for (int i = 0; i < comandos_.size(); ++i)
            if (re.match(comandos_[i]).hasMatch()) return i;
        return -1;
    }

    // The statements of the trace since the mark: the client's Parse and Query messages (a
    // message's text may go over several lines).
    void lePg() {
        // The stream is written by libpq and read here, and C requires a flush or a seek between
        // writing and reading. The loop then reads to the end of the file, which puts the position
        // back where libpq's next write belongs.
        std::fflush(rastroPg_.get());
        std::fseek(rastroPg_.get(), inicioPg_, SEEK_SET);
        QByteArray texto;
        char bloco[4096];
        for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, rastroPg_.get())) > 0;)
            texto.append(bloco, qsizetype(n));
        // Emptied before parsing, or a second call would add the same statements again.
        comandos_.clear();
        bool dentro = false;
        for (const QByteArray& linha : texto.split('\n')) {
            // A line starting with F or B and a tab opens a new message. Other lines continue the
            // one before, and are kept only if that was a Parse or Query from the client. A
            // statement written over three lines thus becomes one entry of three lines.
            if (linha.startsWith("F\t") || linha.startsWith("B\t")) {
                dentro = linha.startsWith("F\t") &&
                         (linha.contains("\tParse\t") || linha.contains("\tQuery\t"));
                if (dentro) comandos_ << QString::fromUtf8(linha);
            } else if (dentro) {
                // last() has an entry to extend because dentro becomes true only where one is
                // added.
                comandos_.last() += u'\n' + QString::fromUtf8(linha);
            }
        }
    }

    // Counts on the module's own connection, so it also sees rows not yet committed there. The
    // count is traced like other statements and its text contains INCONSISTENCIA.
    int inconsistenciasNaTabela() {
        return int(
            run(QStringLiteral("select count(*) n from zanto_fis.inconsistencia_contabilizacao"))
                .rows.at(0)
                .at(0)
                .toInt());
    }

    void empresaAtual(int empresa) {
        run(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:e); END;"),
            {{QStringLiteral("e"), std::int64_t(empresa)}});
    }

    // Saves a direct-application requisition of company 2 (the branch) in a closed month with
    // a commitment that has no account there: the accounting refuses it with three
    // inconsistencies that stay on the connection.
    db::DatabaseError contabilizacaoRecusada() {
        // Last month is the closed month that the accounting refuses. Counting back from today
        // keeps this true on whatever day the test runs.
        const QDate mesFechado = m1();
        const db::ParamList p{
            {QStringLiteral("ANO_SOLICITACAO"), std::int64_t(mesFechado.year())},
            {QStringLiteral("NUMERO_SOLICITACAO"), std::int64_t(777001)},
            {QStringLiteral("CODIGO_EMPENHO"), std::int64_t(9001)},
            {QStringLiteral("CODIGO_OBJETO_CUSTO"), db::Value()},
            {QStringLiteral("CODIGO_MATERIAL"), std::int64_t(4)},
            {QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"), std::int64_t(0)},
            {QStringLiteral("APROVADO"), QStringLiteral("S")},
            {QStringLiteral("DATA"), mesFechado},
            {QStringLiteral("QUANTIDADE"), 2.0},
            {QStringLiteral("PREVISAO_ENTREGA"), db::Value()},
            {QStringLiteral("OBSERVACAO"), db::Value()},
            {QStringLiteral("CODIGO_FUNCIONARIO"), std::int64_t(1)},
            {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("PC")},
            {QStringLiteral("CODIGO_EMPRESA"), std::int64_t(2)},
            {QStringLiteral("USO_INTERNO"), db::Value()},
            {QStringLiteral("MARCA"), db::Value()},
            {QStringLiteral("TIPO"), std::int64_t(2)},
            {QStringLiteral("FORMA"), std::int64_t(1)},
            {QStringLiteral("PRIORIDADE"), std::int64_t(0)},
            {QStringLiteral("CODIGO_ALMOXARIFADO"), std::int64_t(3)},
            {QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), db::Value()},
        };
        try {
            // Goes to the connection and not through ErpTest::run(), which would record the
            // expected refusal as a test failure.
            connection_->run(module::U_Detalhe_Solicitacao_Direta::insereSolicitacao(true).join(
                                 QLatin1Char('\n')),
                             p);
        } catch (const db::DatabaseError& e) {
            // Returned by value, so the error outlives the handler and can be given to Translate()
            // later.
            return e;
        }
        // An accepted requisition fails the test here. The empty error returned carries no
        // accounting mark, so a check of its message fails as well.
        ADD_FAILURE() << "the accounting accepted the requisition";
        return db::DatabaseError(QString(), QString(), QString());
    }

    void insereInconsistencia(int empresa, const QDate& data, const QString& especie,
                              const QString& descricao) {
        // Writes straight to the table, so a case can have rows to list without a refused
        // accounting. The key 1 and the document DOC are the same in each row; cases tell rows
        // apart by date, kind and description.
        run(QStringLiteral("insert into zanto_fis.inconsistencia_contabilizacao "
                           "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                           "values (:e, :d, 1, :esp, 'DOC', :descr)"),
            {{QStringLiteral("e"), std::int64_t(empresa)},
             {QStringLiteral("d"), data},
             {QStringLiteral("esp"), especie},
             {QStringLiteral("descr"), descricao}});
    }

    // The accounting branch, with `script` run while the inconsistency screen is open.
    void translate(const std::exception& e, ui::MessageRecorder& rec,
                   std::function<void(Tela&)> script = {}) {
        // Without a script no callback is set; the callers that leave it out expect no window and
        // check that modalCount() is 0.
        if (script) {
            rec.onModal([script](QDialog& d) {
                auto* t = dynamic_cast<Tela*>(&d);
                // EXPECT only records the failure, so the null test below is still needed before
                // the script uses the screen.
                EXPECT_NE(t, nullptr) << "the modal window is not the inconsistency screen";
                if (t) script(*t);
                return int(QDialog::Rejected);
            });
        }
        // Set as late as possible, so positions count from the first statement of Translate().
        // Queries a script makes while the screen is open are in the trace too.
        marca();
        erro_->Translate(nullptr, e);
    }

    // A screen closed with deleteLater() lives until its event is handled. The pending deletions
    // are delivered first, so what is counted is screens that nobody has released.
    static int telasVivas() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(Aplicacao()->findChildren<Tela*>().size());
    }
    static void liberaTelas() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    struct Fecha {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::unique_ptr<TF_Erro> erro_;
    QStringList comandos_;
    std::unique_ptr<std::FILE, Fecha> rastroPg_;
    // A byte offset into the trace file, set by marca() and used by lePg(). 0 reads the trace from
    // its beginning.
    long inicioPg_ = 0;
};

// ------------------------------------------------------------------------- message branch

const QString kValorInvalido = QStringLiteral(
    "Valor inválido: o dado informado não é aceito pelas regras do cadastro.\n"
    "Verifique os valores, datas e tamanhos dos campos.");
const QString kConversao = QStringLiteral(
    "Valor inválido: um dado informado não pôde ser convertido para o tipo esperado (número ou "
    "data).\nVerifique os valores digitados.");
// The text expected when the failure's raw text gives no clue to its kind, as with a plain C++
// exception.
const QString kInesperado = QStringLiteral(
    "Ocorreu um erro inesperado na operação.\nUse \"Copiar informações técnicas\" e envie o texto "
    "ao suporte do sistema.");

// An error provoked on the test's database (a statement through the module's connection, after
// what the case sets up on the engine), or thrown as it is; and the one message the user reads
// for it on either engine.
struct CasoMensagem {
    // Also the last part of the test's name, so it must be unique in the list and made of letters
    // and digits.
    const char* nome;
    // Called before the statement runs; left empty where nothing needs setting up. It receives the
    // base class, and the cases cast it to ErrosMensagem, the class this parameter list is
    // instantiated for.
    std::function<void(Erros&)> prepara;
    // An empty text, never a null pointer, since the test reads its first character to decide.
    // Empty means that falha supplies the exception.
    const char* sql;
    // Called only when sql is empty, and must then return an exception; the cases with a statement
    // leave it out.
    std::function<std::exception_ptr()> falha;
    QString mensagem;
};

// Found by GoogleTest through the argument's namespace, so a failing case is shown by its name and
// not as a dump of bytes.
void PrintTo(const CasoMensagem& c, std::ostream* os) { *os << c.nome; }

class ErrosMensagem : public Erros, public ::testing::WithParamInterface<CasoMensagem> {
  public:
    // The login may not insert companies: a grant withheld on the server, the connection's
    // authorizer on the embedded engine.
    void semDireitoDeIncluirEmpresa() {
        if (test::onPostgres()) {
            exec(QStringLiteral("REVOKE INSERT ON zanto_fis.empresa FROM teste"));
            return;
        }
        // SQLite asks the authorizer while it compiles a statement, so this must be set before the
        // insert is prepared. Only inserts into EMPRESA are denied, and the comparison is exact:
        // the name is the one in the schema, in capitals, whatever the statement writes.
        // Captureless lambdas serve here because SQLite takes a plain function pointer.
        sqlite3_set_authorizer(
            handle_.get(),
            [](void*, int acao, const char* tabela, const char*, const char*, const char*) {
                return acao == SQLITE_INSERT && tabela && QByteArray(tabela) == "EMPRESA"
                           ? SQLITE_DENY
                           : SQLITE_OK;
            },
            nullptr);
    }
    // What only an administrator's session may write: a buyer's login would be refused before
    // the rule the case is about.
    void comoAdministrador() {
        // Unlike exec(), this does not change back: the session keeps the superuser's rights for
        // the rest of the case. SQLite has no such login, so there is nothing to do.
        if (test::onPostgres())
            PQclear(PQexec(static_cast<PGconn*>(connection_->handle().handle),
                           "RESET SESSION AUTHORIZATION"));
    }
    // The session may read and not write.
    void somenteLeitura() {
        // Both settings belong to the session or handle, so they hold for the module's statements
        // that follow and end with the test's database connection.
        exec(test::onPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                                : QStringLiteral("PRAGMA query_only = ON"));
    }
};

// Through the real dialog: the engine's failure, led by its kind, is what the error package
// reads, and what the user reads is the same text on both engines.
TEST_P(ErrosMensagem, ShowsThePackagesMessageAndKeepsTheRawText) {
    // Stored before prepara runs, since the read-only case would refuse it afterwards. The row is
    // bait: the accounting branch would list and delete it, so finding it at the end shows that
    // the branch was not taken.
    insereInconsistencia(1, today(), QStringLiteral("NF"), QStringLiteral("anterior"));
    const CasoMensagem& c = GetParam();
    std::exception_ptr falha;
    if (c.prepara) c.prepara(*this);
    if (*c.sql) {
        try {
            // Called on the connection itself because ErpTest::run() would count the expected
            // error as a failure. FAIL() leaves the test, so falha is filled on each path that
            // goes on.
            connection_->run(QString::fromUtf8(c.sql));
            FAIL() << "the statement did not fail";
        } catch (const db::DatabaseError&) {
            // Keeps the exception with its real type. It is thrown again twice below, once to read
            // its raw text and once to hand it to the dialog.
            falha = std::current_exception();
        }
    } else {
        falha = c.falha();
    }
    QString bruto;
    try {
        // Throwing again lets the catch clauses sort the failure by type. db::Error comes first
        // because the later clause takes the remaining standard exceptions, whose raw text is just
        // what().
        std::rethrow_exception(falha);
    } catch (const db::Error& e) {
        bruto = e.technicalText();
        // Only an error from the engine has a state code to lead with; the cases that build their
        // own exception are not held to it.
        if (*c.sql) {
            EXPECT_TRUE(bruto.startsWith(QStringLiteral("SQLSTATE "))) << bruto.toStdString();
        }
    } catch (const std::exception& e) {
        bruto = QString::fromUtf8(e.what());
    }

    ui::MessageRecorder rec;
    QString mostrada;
    bool visivel = false;
    // The memo is read while the dialog is open. Comparing addresses proves that the window is the
    // dialog under test and not the inconsistency screen.
    rec.onModal([&](QDialog& d) {
        EXPECT_EQ(&d, erro_.get());
        visivel = d.isVisible();
        mostrada = erro_->Memo1->toPlainText();
        return int(QDialog::Accepted);
    });
    // Comes after the failing statement and the stored row, so the search for INCONSISTENCIA below
    // sees nothing of the preparation.
    marca();
    try {
        // Translate() is called from inside a handler with the exception as std::exception, so it
        // has to find the real type by itself.
        std::rethrow_exception(falha);
    } catch (const std::exception& e) {
        erro_->Translate(nullptr, e);
    }

    EXPECT_EQ(rec.modalCount(), 1);
    EXPECT_TRUE(visivel);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(mostrada, c.mensagem) << bruto.toStdString();
    EXPECT_FALSE(mostrada.contains(bruto));
    EXPECT_EQ(erro_->sMensagemTecnica, bruto);
    // The error package's own answer for the raw text, asked as the dialog asks it.
    const QString doPacote = run(module::U_Erro::mensagemErro(), {{QStringLiteral("1"), bruto}})
                                 .rows.at(0)
                                 .at(0)
                                 .toString();
    EXPECT_EQ(mostrada, doPacote);
    // Nothing of the accounting branch ran: the stored row is still there.
    EXPECT_EQ(comando(QStringLiteral("INCONSISTENCIA")), -1);
    // Has to follow the trace check above it, because the text of this count would match the
    // pattern INCONSISTENCIA.
    EXPECT_EQ(inconsistenciasNaTabela(), 1);
    EXPECT_EQ(telasVivas(), 0);
}

// One case for each kind of failure. Those with a statement provoke it on the running engine, and
// the single expected text applies to both engines. kValorInvalido recurs because a refused value,
// a text too long and a broken rule on rows all give the user the same message. The cases that
// call comoAdministrador() do so because a buyer would be refused for lack of rights first, and so
// get another text.
INSTANTIATE_TEST_SUITE_P(
    Falhas, ErrosMensagem,
    ::testing::Values(
        CasoMensagem{
            "ChaveDuplicada",
            [](Erros& t) { static_cast<ErrosMensagem&>(t).comoAdministrador(); },
            "insert into zanto_fis.empresa (codigo_empresa, razao_social) values (1, 'X')",
            {},
            QStringLiteral("Registro já cadastrado: já existe um registro com o mesmo valor em "
                           "CODIGO_EMPRESA (EMPRESA).\nVerifique os dados informados.")},
        CasoMensagem{"ReferenciaInexistente",
                     [](Erros& t) { static_cast<ErrosMensagem&>(t).comoAdministrador(); },
                     "insert into zanto_fis.usuario_empresa (usuario, codigo_empresa) "
                     "values ('X', 99)",
                     {},
                     QStringLiteral("Operação não permitida: o registro faz referência a um "
                                    "cadastro inexistente, ou outros registros dependem dele.\n"
                                    "Verifique os códigos informados.")},
        CasoMensagem{"CampoObrigatorio",
                     [](Erros& t) { static_cast<ErrosMensagem&>(t).comoAdministrador(); },
                     "insert into zanto_fis.empresa (codigo_empresa) values (99)",
                     {},
                     QStringLiteral("Campo obrigatório não informado: RAZAO_SOCIAL (EMPRESA).")},
        CasoMensagem{"ValorRecusado",
                     {},
                     "update zanto_mat.solicitacao_compra set aprovado = 'X' "
                     "where numero_solicitacao = 900001",
                     {},
                     kValorInvalido},
        CasoMensagem{"UnidadeLongaDemais",
                     {},
                     "update zanto_mat.solicitacao_compra set codigo_unidade_medida = 'UNID' "
                     "where numero_solicitacao = 900001",
                     {},
                     kValorInvalido},
        CasoMensagem{"ConfiguracaoSemSuaLinha",
                     [](Erros& t) { static_cast<ErrosMensagem&>(t).comoAdministrador(); },
                     "delete from zanto.config_zanto",
                     {},
                     kValorInvalido},
        CasoMensagem{"MovimentoAlterado",
                     [](Erros& t) { static_cast<ErrosMensagem&>(t).comoAdministrador(); },
                     "update zanto_mat.conta_corrente_estoque set data_saldo = data_saldo + 1 "
                     "where codigo_material = 900001",
                     {},
                     kValorInvalido},
        CasoMensagem{"AlmoxarifadoMudaDeEmpresa",
                     [](Erros& t) { static_cast<ErrosMensagem&>(t).comoAdministrador(); },
                     "update zanto_mat.almoxarifado set codigo_empresa = 91 "
                     "where codigo_almoxarifado = 90",
                     {},
                     kValorInvalido},
        CasoMensagem{"TabelaInexistente",
                     {},
                     "select * from zanto_mat.tabela_que_nao_existe",
                     {},
                     QStringLiteral("Tabela ou visão inexistente no banco de dados: "
                                    "TABELA_QUE_NAO_EXISTE.\nProcure o suporte do sistema.")},
        CasoMensagem{"ColunaInexistente",
                     {},
                     "select nada from zanto_fis.empresa",
                     {},
                     QStringLiteral("Coluna inexistente no banco de dados: NADA.\nProcure o "
                                    "suporte do sistema.")},
        CasoMensagem{"RotinaInexistente",
                     {},
                     "select zanto_mat.pkg_x.nao_existe(1) from dual",
                     {},
                     QStringLiteral("Rotina inexistente no banco de dados: "
                                    "ZANTO_MAT.PKG_X.NAO_EXISTE.\nProcure o suporte do sistema.")},
        CasoMensagem{"PermissaoNegada",
                     [](Erros& t) { static_cast<ErrosMensagem&>(t).semDireitoDeIncluirEmpresa(); },
                     "insert into zanto_fis.empresa (codigo_empresa, razao_social) "
                     "values (99, 'X')",
                     {},
                     QStringLiteral("Acesso negado: o usuário não tem permissão para esta "
                                    "operação no banco de dados.\nSolicite a permissão ao "
                                    "administrador do sistema.")},
        CasoMensagem{"SomenteLeitura",
                     [](Erros& t) { static_cast<ErrosMensagem&>(t).somenteLeitura(); },
                     "delete from zanto_fis.filial",
                     {},
                     QStringLiteral("O banco de dados está aberto somente para leitura: a "
                                    "alteração não foi gravada.\nProcure o administrador do "
                                    "sistema.")},
        CasoMensagem{"DivisaoPorZero",
                     {},
                     "select 1 / (select count(*) - count(*) from zanto.config_zanto) x from dual",
                     {},
                     QStringLiteral("Divisão por zero: um cálculo dividiu um valor por zero.\n"
                                    "Verifique os valores informados.")},
        CasoMensagem{"NumeroInvalido",
                     {},
                     "select to_number('abc') x from dual",
                     {},
                     QStringLiteral("Número inválido: um texto que não é número foi usado ou "
                                    "comparado como número.\nVerifique os valores digitados.")},
        CasoMensagem{"DataInvalida",
                     {},
                     "select zanto_mat.estoque_atual(900001, '2026-02-30', 90) x from dual",
                     {},
                     kConversao},
        CasoMensagem{"ComandoNaoSuportado",
                     {},
                     "select * from zanto_fis.empresa where rownum = 1 or codigo_empresa = 2",
                     {},
                     QStringLiteral("Comando não suportado pelo banco de dados.\nProcure o suporte "
                                    "do sistema.")},
        CasoMensagem{"TextoQueNaoENumero",
                     {},
                     "",
                     [] {
                         // make_exception_ptr() builds the exception without a throw and keeps its
                         // type, so it passes through the same steps as one caught from the
                         // engine.
                         return std::make_exception_ptr(
                             db::ConversionError(QStringLiteral("12a"), QStringLiteral("integer")));
                     },
                     kConversao},
        CasoMensagem{"MarcaEmMinusculas",
                     {},
                     "",
                     [] {
                         // With the mark in small letters the message dialog opens, and not the
                         // accounting screen. The error package still recognises the text and
                         // answers that the accounting refused the operation.
                         return std::make_exception_ptr(
                             std::runtime_error("ORA-20001: ctb_online: lancamento recusado"));
                     },
                     QStringLiteral("A contabilização da operação foi recusada pela "
                                    "contabilidade.\nVerifique as inconsistências contábeis.")},
        CasoMensagem{"ExcecaoComum",
                     {},
                     "",
                     [] { return std::make_exception_ptr(std::runtime_error("std::bad_alloc")); },
                     kInesperado}),
    [](const auto& info) { return std::string(info.param.nome); });

// A database that cannot be opened cannot be asked for its message: the dialog says itself
// that the file is read-only, and asks nothing.
TEST_F(Erros, AFileThatCannotBeOpenedForBeingReadOnlySaysSo) {
    ZANTO_SQLITE_ONLY("a database file of the module's own connection");
    server::sqlite::registerErpOpener();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("erp.db"));
    // Creates and fills the file, then closes it at once by resetting the returned handle, so the
    // later open is the only user of the file.
    server::sqlite::openErpDatabase(arquivo, QStringLiteral("TESTE"),
                                    server::DemoOptions(server::DemoScale::Tiny))
        .reset();
    // Lets go of the fixture's database first. With the parameters set, the connection's next
    // statement opens the file by itself.
    connection_->detach();
    connection_->setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("DATABASE=") + arquivo,
                            QStringLiteral("USER NAME=TESTE")});
    std::exception_ptr falha;
    {
        const test::FileModesHold modos;
        // Read and search rights without write: SQLite can find the file but cannot create its
        // companion files in the folder.
        QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::ExeOwner);
        try {
            // The connection opens the file on this first statement, so the failure of the opening
            // comes out here.
            connection_->run(QStringLiteral("select 1 from dual"));
        } catch (const db::DatabaseError&) {
            falha = std::current_exception();
        }
        // The right to write is given back before anything can leave the test, because
        // QTemporaryDir needs it to delete the folder's contents.
        QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ASSERT_TRUE(falha) << "the read-only folder's database opened";
    // The case depends on a closed connection: with an open one the dialog could ask the database
    // for its message.
    ASSERT_FALSE(connection_->connected());

    ui::MessageRecorder rec;
    QString mostrada;
    rec.onModal([&](QDialog&) {
        mostrada = erro_->Memo1->toPlainText();
        return int(QDialog::Accepted);
    });
    try {
        std::rethrow_exception(falha);
    } catch (const std::exception& e) {
        erro_->Translate(nullptr, e);
    }
    EXPECT_EQ(rec.modalCount(), 1);
    EXPECT_EQ(mostrada, QStringLiteral("O arquivo do banco de dados é somente para leitura e não "
                                       "pôde ser aberto.\nProcure o administrador do sistema."));
    // 25006 is the SQL standard's state for writing in a read-only transaction; here it leads the
    // raw text of a failed opening.
    EXPECT_TRUE(erro_->sMensagemTecnica.startsWith(QStringLiteral("SQLSTATE 25006: ")))
        << erro_->sMensagemTecnica.toStdString();
    // The folder is writable again by now, so a question from Translate() could have opened the
    // file. A connection still closed shows that none was asked.
    EXPECT_FALSE(connection_->connected());
}

// A lost server cannot be asked for its message: the dialog says so in Portuguese, asks the
// database nothing, and keeps the engine's text for the technical details.
TEST_F(Erros, ALostConnectionShowsTheConnectionMessageWithoutAskingTheServer) {
    const QString bruto = QStringLiteral("server closed the connection unexpectedly");
    ui::MessageRecorder rec;
    QString mostrada;
    rec.onModal([&](QDialog&) {
        mostrada = erro_->Memo1->toPlainText();
        return int(QDialog::Accepted);
    });
    comandos_.clear();
    // The loss is built by hand, with the engine's text, the statement before and after
    // translation, and 08006, the standard state for a failed connection. The database behind the
    // test is still there.
    erro_->Translate(nullptr,
                     db::DatabaseError(bruto, QStringLiteral("select 1 from dual"),
                                       QStringLiteral("select 1"), QStringLiteral("08006")));
    EXPECT_EQ(rec.modalCount(), 1);
    EXPECT_TRUE(mostrada.startsWith(
        QStringLiteral("Não foi possível comunicar com o servidor do banco de dados.\n")));
    EXPECT_FALSE(mostrada.contains(bruto));
    // The state is put before the engine's text, and this joined form is what the technical
    // details show.
    EXPECT_EQ(erro_->sMensagemTecnica, QStringLiteral("SQLSTATE 08006: ") + bruto);
    EXPECT_TRUE(comandos_.isEmpty()) << comandos_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Erros, CopyingTheTechnicalInformationGivesFiveEntriesEndedByCrLf) {
    const QString bruto = QStringLiteral("ORA-20001: ctb_online: lancamento recusado");
    ui::MessageRecorder rec;
    QString copiado;
    QStringList memo;
    rec.onModal([&](QDialog&) {
        memo = erro_->Memo1->toPlainText().split(QLatin1Char('\n'));
        // Known contents are put on the clipboard first, so text left by an earlier test cannot
        // pass for the copy.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        // Triggered while the dialog is open, in the way its menu would do it, without the menu
        // being shown.
        erro_->Copiarinformaestcnicas1->trigger();
        copiado = QApplication::clipboard()->text();
        return int(QDialog::Accepted);
    });
    erro_->Translate(nullptr, db::Error(bruto));

    // ASSERT, because memo[0] and memo[1] are read below and a shorter message would put them out
    // of range.
    ASSERT_EQ(memo.size(), 2) << "the case needs a two-line message";
    // Eight pieces mean seven separators. The last piece is empty because the text ends with a
    // line break, and the two empty ones in the middle are the gap between the shown message and
    // the technical one.
    const QStringList linhas = copiado.split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas, (QStringList{kCabecalhoExibida, memo[0], memo[1], QString(), QString(),
                                   kCabecalhoTecnica, bruto, QString()}));
    // Every line break is a CR LF pair.
    EXPECT_EQ(copiado.count(QLatin1Char('\n')), 7);
    // Seven of each character, with seven CR LF pairs already counted by the split, leave no lone
    // one of either kind.
    EXPECT_EQ(copiado.count(QLatin1Char('\r')), 7);
}

TEST_F(Erros, EnterAndTheOkButtonCloseTheDialog) {
    struct Caso {
        const char* nome;
        std::function<void()> fecha;
    };
    // The keys go to the text box, since it has the focus when the dialog opens. Return and the
    // keypad's Enter are different key codes in Qt, so each needs its own case.
    const std::vector<Caso> casos{
        {"Return", [&] { QTest::keyClick(erro_->Memo1, Qt::Key_Return); }},
        {"Enter", [&] { QTest::keyClick(erro_->Memo1, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"OK", [&] { QTest::mouseClick(erro_->SpeedButton1, Qt::LeftButton); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new recorder in each round, while the same dialog object is shown three times. This
        // also checks that it can be opened again after closing.
        ui::MessageRecorder rec;
        bool focoNoTexto = false, fechou = false;
        int resultado = -1;
        rec.onModal([&](QDialog& d) {
            // Qt reports a focus widget only for an active window, so the dialog must be active
            // before the focus is read.
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            focoNoTexto = QApplication::focusWidget() == erro_->Memo1;
            // Accepted is 1, so starting from -1 proves that the key or the button set the result.
            d.setResult(-1);
            c.fecha();
            // Read right after the event: the dialog must have hidden itself during the handling
            // of the key or click, before this callback returns.
            fechou = !d.isVisible();
            resultado = d.result();
            return resultado;
        });
        erro_->Translate(nullptr, std::runtime_error("falha"));
        EXPECT_TRUE(focoNoTexto);
        EXPECT_TRUE(fechou);
        EXPECT_EQ(resultado, int(QDialog::Accepted));
    }
}

TEST_F(Erros, TheDialogIsAFramelessBoxWithTheTextUnderTheIconAndOkBelowRightOfCentre) {
    TF_Erro& d = *erro_;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Mensagem"));
    EXPECT_EQ(d.size(), QSize(479, 208));
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    // The background image fills the dialog exactly, and the other widgets lie on top of it.
    EXPECT_EQ(d.Image1->geometry(), d.rect());
    EXPECT_EQ(d.Image2->size(), QSize(53, 57));
    EXPECT_EQ(d.Memo1->size(), QSize(305, 90));
    EXPECT_TRUE(d.Memo1->isReadOnly());
    EXPECT_EQ(d.Image2->x(), d.Memo1->x());
    // QRect::bottom() is y + height - 1, the last row of pixels inside. An icon 57 high at y = 10
    // has bottom 66, so a text box starting at 67 touches it without overlapping.
    EXPECT_LE(d.Image2->geometry().bottom(), d.Memo1->y());
    EXPECT_EQ(d.SpeedButton1->text(), QStringLiteral("&OK"));
    EXPECT_EQ(d.SpeedButton1->size(), QSize(100, 25));
    EXPECT_GE(d.SpeedButton1->y(), d.Memo1->geometry().bottom());
    // Compares centres: half of 479 is 239 in whole numbers, so the button's middle must lie at
    // 240 or further right.
    EXPECT_GT(d.SpeedButton1->geometry().center().x(), d.width() / 2);
    EXPECT_LE(d.SpeedButton1->geometry().bottom(), d.height());
    QStringList menu;
    for (QAction* a : d.PopupMenu1->actions()) menu << a->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Copiar informações técnicas"),
                                 QStringLiteral("Fechar")}));
}

// ---------------------------------------------------------------------- accounting branch

TEST_F(Erros, ARealAccountingFailureListsItsThreeInconsistenciesAndLeavesTheTableEmpty) {
    // The current company is 90 while the refused requisition belongs to company 2. The heading
    // must name the first and the rows the second, so a mix-up of the two shows.
    empresaAtual(test::kEmpresa);
    const db::DatabaseError falha = contabilizacaoRecusada();
    // The capital mark in the message is what leads Translate() to the accounting branch. Without
    // it the rest of the test would examine the wrong window.
    ASSERT_TRUE(falha.message().contains(QStringLiteral("CTB_ONLINE")));
    EXPECT_EQ(inconsistenciasNaTabela(), 0);  // still on the connection

    ui::MessageRecorder rec;
    Listagem l;
    // The count is taken inside the callback: 3 while the screen is open, against 0 before
    // Translate() and 0 after it.
    translate(falha, rec, [&](Tela& t) { l = le(t, [&] { return inconsistenciasNaTabela(); }); });

    EXPECT_EQ(rec.modalCount(), 1);
    EXPECT_TRUE(rec.messages().empty());
    // The message dialog takes no part here, so its memo and its technical text must still be as
    // empty as when it was made.
    EXPECT_FALSE(erro_->isVisible());
    EXPECT_TRUE(erro_->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(erro_->sMensagemTecnica.isEmpty());

    EXPECT_EQ(l.titulo, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(l.colunas, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Data"),
                                      QStringLiteral("Chave"), QStringLiteral("Espécie"),
                                      QStringLiteral("Documento"), QStringLiteral("Descrição")}));
    EXPECT_EQ(l.linhasNaTabela, 3);
    ASSERT_EQ(l.linhas.size(), 3u);
    const QString data = m1().toString(QStringLiteral("dd/MM/yyyy"));
    for (const QStringList& linha : l.linhas) {
        // The first five columns are the same in each row, since the three inconsistencies come
        // from one requisition.
        EXPECT_EQ(linha.mid(0, 5), (QStringList{QStringLiteral("2"), data, QStringLiteral("777001"),
                                                QStringLiteral("RESERVA ORCAMENTARIA"),
                                                QStringLiteral("SC 777001/%1").arg(m1().year())}));
        EXPECT_FALSE(linha[5].isEmpty());
    }
    EXPECT_EQ(l.rodape, QStringLiteral("Total:3"));
    EXPECT_EQ(l.empresa, QStringLiteral("EMPRESA TESTE NOVENTA"));
    EXPECT_EQ(l.periodo, hoje() + QStringLiteral(" a ") + hoje());

    // Stored first, listed, then forgotten and deleted once the screen has closed.
    const int grava = comando(QStringLiteral("GRAVA_INCONSISTENCIA"));
    const int lista = comando(QStringLiteral("substr\\(.*DESCRICAO_ERRO"));
    const int zera = comando(QStringLiteral("ZERA_INCONSISTENCIA"));
    const int apaga =
        comando(QStringLiteral("DELETE\\s+FROM\\s+\\S*INCONSISTENCIA_CONTABILIZACAO"));
    // comando() gives -1 for a statement that was not run. A first position of at least 0 and each
    // following one greater prove both that the four ran and that they ran in this order.
    EXPECT_GE(grava, 0);
    EXPECT_LT(grava, lista);
    EXPECT_LT(lista, zera);
    EXPECT_LT(zera, apaga);
    EXPECT_EQ(inconsistenciasNaTabela(), 0);
    EXPECT_EQ(telasVivas(), 0);
}

TEST_F(Erros, AnEmptyListShowsNothingAndStillResets) {
    ui::MessageRecorder rec;
    // The mark is present but no accounting has failed, so there is nothing to store and nothing
    // to list. No script is passed because no window should open.
    translate(db::Error(QStringLiteral("ORA-20001: CTB_ONLINE: nada a contabilizar")), rec);

    EXPECT_EQ(rec.modalCount(), 0);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_FALSE(erro_->isVisible());
    EXPECT_GE(comando(QStringLiteral("GRAVA_INCONSISTENCIA")), 0);
    const int zera = comando(QStringLiteral("ZERA_INCONSISTENCIA"));
    EXPECT_GE(zera, 0);
    // The list on the connection is cleared before the table's rows are deleted, the same order as
    // after a shown screen.
    EXPECT_GT(comando(QStringLiteral("DELETE\\s+FROM\\s+\\S*INCONSISTENCIA_CONTABILIZACAO")), zera);
    EXPECT_EQ(inconsistenciasNaTabela(), 0);
    EXPECT_EQ(telasVivas(), 0);
}

TEST_F(Erros, AFailureWhileTheScreenIsCreatedStillRunsTheReset) {
    empresaAtual(test::kEmpresa);
    const db::DatabaseError falha = contabilizacaoRecusada();
    // The company's name can no longer be read when the screen is created.
    exec(QStringLiteral("ALTER TABLE EMPRESA RENAME TO EMPRESA_FORA"));

    ui::MessageRecorder rec;
    // The error met while creating the screen has to leave Translate() and not be swallowed, yet
    // the checks below demand that the clean-up ran on the way out.
    EXPECT_THROW(translate(falha, rec), db::DatabaseError);

    EXPECT_EQ(rec.modalCount(), 0);
    EXPECT_FALSE(erro_->isVisible());
    EXPECT_GE(comando(QStringLiteral("ZERA_INCONSISTENCIA")), 0);
    EXPECT_EQ(inconsistenciasNaTabela(), 0);
    EXPECT_EQ(telasVivas(), 0);
    // The failed accounting's list is gone from the connection as well.
    run(module::U_Erro::gravaInconsistencia());
    // Still 0 after storing again: had the refused requisition's list survived on the connection,
    // its three rows would be in the table now.
    EXPECT_EQ(inconsistenciasNaTabela(), 0);
}

TEST_F(Erros, RowsComeByDateThenKindAndTheFooterCountsThemWithSeparators) {
    const QDate d1 = today().addDays(-3), d2 = today().addDays(-1);
    // Inserted out of order on purpose: the older date d1 must come first, with NOTA before
    // RESERVA, then d2 with AVISO before BAIXA. Neither the order of insertion nor that of the
    // kinds alone would give the expected list.
    insereInconsistencia(1, d2, QStringLiteral("AVISO"), QStringLiteral("quarta"));
    insereInconsistencia(1, d1, QStringLiteral("RESERVA"), QStringLiteral("segunda"));
    insereInconsistencia(1, d1, QStringLiteral("NOTA"), QStringLiteral("primeira"));
    insereInconsistencia(1, d2, QStringLiteral("BAIXA"), QStringLiteral("quinta"));
    ui::MessageRecorder rec;
    Listagem l;
    const db::Error falha(QStringLiteral("CTB_ONLINE"));
    // The row count is of no interest in this case, so a function returning 0 fills its place in
    // le().
    translate(falha, rec, [&](Tela& t) { l = le(t, [] { return 0; }); });
    QStringList ordem;
    for (const QStringList& linha : l.linhas) ordem << linha[5];
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("primeira"), QStringLiteral("segunda"),
                                  QStringLiteral("quarta"), QStringLiteral("quinta")}));
    EXPECT_EQ(l.rodape, QStringLiteral("Total:4"));

    // Makes 1234 rows, enough for the footer to need a thousands separator. The first Translate()
    // deleted its four rows on closing, so the new total is 1234 and not 1238. The engine itself
    // runs this text, so it is kept to syntax that SQLite and PostgreSQL share.
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
        "INSERT INTO INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, ESPECIE, DESCRICAO_ERRO) "
        "SELECT 1, '2026-01-02 00:00:00', 'X', 'linha ' || i FROM n"));
    translate(falha, rec, [&](Tela& t) { l = le(t, [] { return 0; }); });
    EXPECT_EQ(l.linhas.size(), 1234u);
    // A point separates the thousands in the Portuguese format, whatever the language of the
    // machine.
    EXPECT_EQ(l.rodape, QStringLiteral("Total:1.234"));
}

TEST_F(Erros, ALongDescriptionShows250CharactersInTheGridAndAllOfThemPrinted) {
    empresaAtual(test::kEmpresa);
    const QString longa = descricaoLonga();
    ASSERT_EQ(longa.size(), 600);
    insereInconsistencia(1, today(), QStringLiteral("NF"), longa);
    QTemporaryDir pasta;
    const QString antes = report::printSettings().fallbackPdf;
    // The print settings are shared by the whole process, so the earlier path is kept in antes and
    // put back after the screen has closed.
    report::printSettings().fallbackPdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));
    const bool semImpressora = QPrinterInfo::defaultPrinter().isNull();

    ui::MessageRecorder rec;
    QString naGrade;
    report::Document paginas;
    translate(db::Error(QStringLiteral("CTB_ONLINE")), rec, [&](Tela& t) {
        // Read from the screen's data set by column name, so the check does not depend on the
        // order of the grid's columns.
        naGrade =
            t.DS_Inconsistencia.index(0, t.DS_Inconsistencia.columnOf(QStringLiteral("DESCRICAO")))
                .data()
                .toString();
        // The click prints through the screen's own button, and the report is then run once more
        // to get its pages as objects. Both need the screen, which exists only while the callback
        // runs.
        QTest::mouseClick(t.B_Imprime, Qt::LeftButton);
        paginas = t.Relatorio.run();
    });
    report::printSettings().fallbackPdf = antes;

    // 250 characters are the first 25 numbered groups, ending in 000000024x.
    EXPECT_EQ(naGrade, longa.left(250));
    ASSERT_EQ(paginas.pageCount(), 1);
    const report::Page& p = paginas.pages[0];
    const report::TextItem* memo = p.find(QStringLiteral("ppDBMemoDescricao"));
    ASSERT_NE(memo, nullptr);
    // More than one line shows that the memo wrapped the text. Joined without a separator the
    // lines must give back all 600 characters, which works because the text has no blanks that
    // wrapping could drop.
    EXPECT_GT(memo->lines.size(), 1);
    EXPECT_EQ(memo->lines.join(QString()), longa);
    // The header and footer of the printed list.
    const QStringList textos = p.allText();
    // contains() on a list looks for an equal item and not for part of one, so each label and
    // value has to be a text item of its own on the page.
    for (const QString& esperado :
         {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
          QStringLiteral("EMPRESA TESTE NOVENTA"), QStringLiteral("Período:"),
          hoje() + QStringLiteral(" a ") + hoje(), QStringLiteral("Espécie"),
          QStringLiteral("Descrição"), QStringLiteral("ZANTO ERP - Suprimentos"),
          QStringLiteral("Emissão:"), hoje(), QStringLiteral("Pag.:"), QStringLiteral("1")})
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString();

    // Straight to the printer, which is a PDF file on a machine without one.
    if (semImpressora) {
        const QString impresso = pdfTexto(pasta.filePath(QStringLiteral("inconsistencias.pdf")));
        // pdftotext breaks the lines where the page does. Removing the white space joins the
        // pieces again, and since the long text has none of its own, it must then appear whole.
        EXPECT_TRUE(
            QString(impresso).remove(QRegularExpression(QStringLiteral("\\s"))).contains(longa));
        EXPECT_TRUE(impresso.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    }
    EXPECT_EQ(rec.modalCount(), 1);  // no preview
}

}  // namespace
