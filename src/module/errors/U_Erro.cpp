#include "U_Erro.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "errors/U_Erro_Sql.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "shell/Biblioteca.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

namespace {

const QString kAlias = QStringLiteral("Data_Base");

// The raw text of the exception, led by its kind when it has one: what the error package
// decides on and what support reads.
QString textoDa(const std::exception& e) {
    if (auto* err = dynamic_cast<const db::Error*>(&e)) return err->technicalText();
    return QString::fromUtf8(e.what());
}

const QString kSemConexao = QStringLiteral(
    "Não foi possível comunicar com o servidor do banco de dados.\n"
    "Verifique a conexão e, se o problema continuar, procure o administrador do sistema.");
const QString kSomenteLeitura = QStringLiteral(
    "O arquivo do banco de dados é somente para leitura e não pôde ser aberto.\n"
    "Procure o administrador do sistema.");
const QString kOcupado = QStringLiteral(
    "O banco de dados está ocupado por outro usuário ou processo.\n"
    "Aguarde alguns instantes e tente novamente.");

// The message the dialog gives itself when the database cannot be asked for it: the connection
// to the server failed or was lost (SQLSTATE class 08, or the server shutting down), or the
// database refused to be opened at all (nothing is connected after a database failure: a file
// that is read-only or locked). Empty when the error package can be asked.
QString semBanco(const std::exception& e) {
    auto* err = dynamic_cast<const db::DatabaseError*>(&e);
    if (!err) return {};
    const QString& estado = err->sqlState();
    if (estado.startsWith(QLatin1String("08")) || estado == QLatin1String("57P01") ||
        estado == QLatin1String("57P02") || estado == QLatin1String("57P03"))
        return kSemConexao;
    const db::Connection* banco = db::findConnection(kAlias);
    if (banco && banco->connected()) return {};
    if (estado == QLatin1String("25006")) return kSomenteLeitura;
    if (estado == QLatin1String("55P03") || estado == QLatin1String("40001")) return kOcupado;
    return kSemConexao;
}

// White with a thin navy frame: the dialog has no border of its own.
QPixmap fundo(const QSize& tamanho) {
    QPixmap p(tamanho);
    p.fill(Qt::white);
    QPainter pintor(&p);
    pintor.setPen(QColor(0, 0, 128));
    pintor.drawRect(0, 0, tamanho.width() - 1, tamanho.height() - 1);
    return p;
}

}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(fundo(Image1->size()));
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(24, 16, 53, 57);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(24, 76, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(260, 172, 100, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    // A flat button never takes the focus: Enter belongs to the text box's menu.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    ui::connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The menu's shortcut works while the text box has the focus, as a context menu's does.
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    Memo1->addAction(Fechar1);
    ui::connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                       [this] { Copiarinformaestcnicas1Click(); });
    ui::connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
}

void TF_Erro::showEvent(QShowEvent* event) {
    // Centred on the screen, not on the hidden window that owns the dialog.
    if (QScreen* tela = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(tela->availableGeometry().center());
        move(r.topLeft());
    }
    Memo1->setFocus();
    QDialog::showEvent(event);
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

void TF_Erro::Copiarinformaestcnicas1Click() {
    const QString crlf = QStringLiteral("\r\n");
    // The text box's text as a whole, every line ended by a line break, as its lines give it.
    QString exibida;
    const QString memo = Memo1->toPlainText();
    if (!memo.isEmpty())
        for (const QString& linha : memo.split(QLatin1Char('\n'))) exibida += linha + crlf;
    const QStringList entradas{QStringLiteral("****** Mensagem Exibida ******"), exibida, QString(),
                               QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString texto;
    for (const QString& entrada : entradas) texto += entrada + crlf;
    QApplication::clipboard()->setText(texto);
}

void TF_Erro::Translate(QObject*, const std::exception& e) {
    const QString texto = textoDa(e);
    // A connection that could not be made says why itself: there is no server to ask.
    if (auto* conexao = dynamic_cast<const db::ConnectionError*>(&e))
        mostra(conexao->engineMessage(), conexao->message());
    else if (const QString propria = semBanco(e); !propria.isEmpty())
        mostra(texto, propria);
    else if (texto.contains(QStringLiteral("CTB_ONLINE"), Qt::CaseSensitive))
        contabilizacao();
    else
        mensagem(texto);
}

void TF_Erro::contabilizacao() {
    db::Connection& banco = db::connectionByAlias(kAlias);
    banco.run(U_Erro::gravaInconsistencia());
    // The reset runs whatever happens to the screen; a failure of the screen leaves
    // Translate after it.
    std::exception_ptr falha;
    QPointer<TF_ProcessarContabilizacaoInconsistencia> tela;
    try {
        tela = new TF_ProcessarContabilizacaoInconsistencia(Aplicacao());
        tela->Q_Inconsistencia.close();
        tela->Q_Inconsistencia.open();
        if (!tela->Q_Inconsistencia.isEmpty()) ui::execModal(*tela);
    } catch (...) {
        falha = std::current_exception();
    }
    if (tela) tela->deleteLater();
    banco.run(U_Erro::zeraInconsistencia());
    if (falha) std::rethrow_exception(falha);
}

void TF_Erro::mensagem(const QString& texto) {
    QString m;
    {
        db::Dataset consulta(kAlias);
        consulta.addSql(U_Erro::mensagemErro());
        consulta.param(QStringLiteral("1")).setAsString(texto);
        consulta.open();
        if (!consulta.isEmpty()) m = consulta.field(QStringLiteral("MENSAGEM")).asString();
    }
    mostra(texto, m);
}

void TF_Erro::mostra(const QString& texto, QString m) {
    sMensagemTecnica = texto;
    // Every kind of line break starts a new line of the text box.
    m.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Memo1->setPlainText(m);
    Memo1->moveCursor(QTextCursor::Start);
    ui::execModal(*this);
}

}  // namespace zanto::module
