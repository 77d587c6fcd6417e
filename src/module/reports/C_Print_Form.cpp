/*
 * Builds the tool strip, popup menu and shortcuts of a report screen and runs its preview and
 * print clicks one at a time. Both report buttons go through BotaoClick, which settles the field
 * being edited, then holds BotaoClicado while the stored handler runs. Menu items and shortcuts
 * press the same buttons, and showing the screen enables or disables the two report buttons by
 * permission.
 */
#include "C_Print_Form.h"

#include "forms/C_Form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>

#include "db/errors.h"
#include "shell/U_ZANTO.h"
#include "ui/exit_events.h"
#include "ui/guard.h"

namespace zanto::module {

namespace {

QToolButton* botao(QToolBar* bar, const QString& nome, const QString& texto, const QString& dica) {
    auto* b = new QToolButton(bar);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFixedSize(80, 26);
    bar->addWidget(b);
    return b;
}

}  // namespace

TF_Print_Form::TF_Print_Form(QWidget* parent) : TF_Global_Form(parent) {
    setObjectName(QStringLiteral("F_Print_Form"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    B_Visualiza = botao(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                        QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime = botao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                      QStringLiteral("Imprime o relatório"));
    ToolButton7 = ToolBar1->addSeparator();
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    B_Sair = botao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                   QStringLiteral("Fecha a tela"));
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    // The menu items repeat the buttons, so their shortcuts work from any field.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Visualiza1 = PopupMenu1->addAction(QStringLiteral("&Visualiza"));
    Visualiza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("&Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("&Sair"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction* a : {Visualiza1, Imprime1, Sair1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        // The popup menu hangs on no menu bar, so adding the actions to the form itself is what
        // makes their shortcuts work in this window.
        addAction(a);
    }
    // click() does nothing on a disabled button, so Ctrl+L and Ctrl+P obey the permission set in
    // FormShow too.
    connect(Visualiza1, &QAction::triggered, B_Visualiza, &QToolButton::click);
    connect(Imprime1, &QAction::triggered, B_Imprime, &QToolButton::click);
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    QApplication::processEvents();
    // The virtual is resolved at click time, so a subclass's override is reached. A subclass may
    // also assign another function later, because the connections below read the member on each
    // click.
    EventoVisualizaFilho = [this](QObject* s) { B_VisualizaClick(s); };
    EventoImprimeFilho = [this](QObject* s) { B_ImprimeClick(s); };
    ui::connectGuarded(B_Visualiza, &QToolButton::clicked, this,
                       [this] { BotaoClick(B_Visualiza, EventoVisualizaFilho); });
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this,
                       [this] { BotaoClick(B_Imprime, EventoImprimeFilho); });
    BotaoClicado = false;

    // The screen sees the keys before its controls.
    new RegraEnter(this, false);
}

void TF_Print_Form::BotaoClick(QObject* Sender, const std::function<void(QObject*)>& evento) {
    // The field being edited is checked first; a field that refuses its value ends the click.
    if (QWidget* campo = focusWidget(); campo && campo->window() == this) {
        if (!ui::runPendingExit(this)) throw db::SilentAbort();
        // Losing the focus makes the field run its own checks. One that takes it back, as TNumEdit
        // does with a value out of bounds, still has it on the next line, and the report does not
        // start.
        if (campo->hasFocus()) campo->clearFocus();
        if (campo->hasFocus()) throw db::SilentAbort();
    }
    if (BotaoClicado) throw db::SilentAbort();
    BotaoClicado = true;
    // Lowers the flag when the handler throws as well as when it returns; otherwise one failed
    // report would block both buttons.
    struct Libera {
        bool& clicado;
        ~Libera() { clicado = false; }
    } libera{BotaoClicado};
    if (evento) evento(Sender);
}

void TF_Print_Form::B_SairClick() { close(); }

// Asks under the current objectName(), so a subclass that sets another name is checked under that
// one.
void TF_Print_Form::FormShow() {
    const bool pode = VerificaPermissao(QStringLiteral("print"), objectName());
    B_Visualiza->setEnabled(pode);
    B_Imprime->setEnabled(pode);
}

void TF_Print_Form::showEvent(QShowEvent* event) {
    TF_Global_Form::showEvent(event);
    ui::guarded([this] { FormShow(); });
}

}  // namespace zanto::module
