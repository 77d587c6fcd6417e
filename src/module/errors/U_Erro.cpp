#include "U_Erro.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "db/connection.h"
#include "db/errors.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "shell/Biblioteca.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

namespace {

db::Connection& banco() { return db::connectionByAlias(QStringLiteral("Data_Base")); }

QString textoDa(const std::exception& e) {
    if (auto* err = dynamic_cast<const db::Error*>(&e)) return err->message();
    return QString::fromUtf8(e.what());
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
    Image1->setStyleSheet(QStringLiteral("border: 1px solid navy;"));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(24, 16, 53, 57);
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
    SpeedButton1->setFocusPolicy(Qt::NoFocus);  // the text box is the only control that takes the focus
    SpeedButton1->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    ui::connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    Memo1->addAction(Fechar1);
    ui::connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                       [this] { Copiarinformaestcnicas1Click(); });
    ui::connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

void TF_Erro::Copiarinformaestcnicas1Click() {
    const QString crlf = QStringLiteral("\r\n");
    // The text box's text as a whole: every line ends with a line break.
    QString memo;
    for (const QString& linha : Memo1->toPlainText().split(QLatin1Char('\n'))) memo += linha + crlf;
    if (Memo1->toPlainText().isEmpty()) memo.clear();
    const QStringList entradas{QStringLiteral("****** Mensagem Exibida ******"), memo, QString(),
                               QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString texto;
    for (const QString& e : entradas) texto += e + crlf;
    QApplication::clipboard()->setText(texto);
}

void TF_Erro::Translate(QObject*, const std::exception& e) {
    const QString texto = textoDa(e);
    if (texto.contains(QStringLiteral("CTB_ONLINE"), Qt::CaseSensitive))
        contabilizacao();
    else
        mensagem(texto);
}

void TF_Erro::contabilizacao() {
    banco().run(QStringLiteral("BEGIN") +
                QStringLiteral("  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                QStringLiteral("END;"));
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
    banco().run(QStringLiteral("BEGIN") +
                QStringLiteral("  ZANTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                QStringLiteral("  DELETE ZANTO_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    if (falha) std::rethrow_exception(falha);
}

void TF_Erro::mensagem(const QString& texto) {
    sMensagemTecnica = texto;
    const db::ResultSet rs = banco().run(
        QStringLiteral("select zanto.pkg_erro.mensagem_erro(:1) mensagem from dual"), {{QStringLiteral("1"), texto}});
    QString m = rs.rows.empty() ? QString() : rs.rows.front().front().toString();
    m.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo1->setPlainText(m);
    Memo1->setFocus();
    ui::execModal(*this);
}

}  // namespace zanto::module
