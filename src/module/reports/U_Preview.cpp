/*
 * Builds the maximised preview window and routes its controls to the viewer ppViewer1. Execute
 * hands the report over and opens the window modally; the show event clears Executed and focuses
 * NumEdit1, and that first focus has the viewer produce the pages. From there the page buttons,
 * the popup menu, the zoom box and the keys typed in NumEdit1 act on the viewer, which answers
 * through pageChanged and statusChanged to refresh the page field and the status label. NumEdit1
 * is the keyboard centre of the window, so the other controls either refuse the focus or give it
 * back.
 */
#include "U_Preview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "db/value.h"
#include "report/report.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

namespace {

// Builds a captioned button and appends it to the bar at once, so the order of the calls is the
// order on screen. The fixed height of 50 fits inside the bar's fixed 55.
QToolButton* botaoGrande(QToolBar* bar, const QString& nome, const QString& texto,
                         const QString& dica, QStyle::StandardPixmap figura) {
    auto* b = new QToolButton(bar);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(b->style()->standardIcon(figura));
    b->setFixedSize(65, 50);
    bar->addWidget(b);
    return b;
}

// Unlike botaoGrande, this leaves the placing to the caller, who adds the button to the row of its
// panel.
QToolButton* botaoPagina(QWidget* pai, const QString& nome, const QString& dica,
                         QStyle::StandardPixmap figura) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setIcon(b->style()->standardIcon(figura));
    b->setFixedSize(25, 25);
    // A click must not take the focus from the page field: that would run NumEdit1Exit before the
    // button's own action and leave the scrolling keys without a receiver.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A lowered panel with its caption above the controls.
QWidget* painel(QWidget* pai, const QString& nome, const QString& titulo, QHBoxLayout*& linha) {
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    auto* coluna = new QVBoxLayout(p);
    coluna->setContentsMargins(4, 1, 4, 2);
    coluna->setSpacing(1);
    auto* rotulo = new QLabel(titulo, p);
    rotulo->setAlignment(Qt::AlignHCenter);
    coluna->addWidget(rotulo);
    // The row goes back through the reference parameter, still empty. Widgets added to it later
    // end up as children of the panel, because the row is nested in the panel's layout.
    linha = new QHBoxLayout;
    linha->setSpacing(2);
    coluna->addLayout(linha);
    return p;
}

}  // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    // Replaces the dialog's default flags with those of a normal window, which gives it minimise
    // and maximise buttons. It belongs before the first show, since changing the flags hides a
    // visible widget.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);

    ppViewer1 = new report::Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // The viewer never holds the focus itself; NumEdit1KeyDown moves its scroll bars instead.
    ppViewer1->setFocusPolicy(Qt::NoFocus);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    B_Sair = botaoGrande(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                         QStringLiteral("Fechar a janela"), QStyle::SP_DialogCloseButton);
    B_Imprime = botaoGrande(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprimir o relatório"), QStyle::SP_DialogSaveButton);
    // A toolbar separator is an action, not a button, hence the QAction type of this member.
    ToolButton7 = ToolBar1->addSeparator();

    // painel sets this pointer; it is null only until the next statement.
    QHBoxLayout* paginacao = nullptr;
    Panel2 = painel(ToolBar1, QStringLiteral("Panel2"), QStringLiteral("Paginação"), paginacao);
    SpeedButton3 = botaoPagina(Panel2, QStringLiteral("SpeedButton3"),
                               QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 = botaoPagina(Panel2, QStringLiteral("SpeedButton4"),
                               QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(TAlignment::taCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->setFixedWidth(50);
    SpeedButton5 = botaoPagina(Panel2, QStringLiteral("SpeedButton5"),
                               QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 = botaoPagina(Panel2, QStringLiteral("SpeedButton6"),
                               QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
    // The casts give the braced list one element type, without which the loop does not compile.
    // The list order is the order from left to right: first, prior, number, next, last.
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                       static_cast<QWidget*>(SpeedButton6)})
        paginacao->addWidget(w);
    ToolBar1->addWidget(Panel2);

    QHBoxLayout* zoom = nullptr;
    Panel3 = painel(ToolBar1, QStringLiteral("Panel3"), QStringLiteral("Zoom"), zoom);
    ComboBoxZoom = new QComboBox(Panel3);
    ComboBoxZoom->setObjectName(QStringLiteral("ComboBoxZoom"));
    ComboBoxZoom->setToolTip(QStringLiteral("Zoom"));
    // ComboBoxZoomChange recognises the entries by these texts, so a changed caption must be
    // changed there too. Another percentage such as 200% needs only a new entry here, because the
    // number is read from the text.
    ComboBoxZoom->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                            QStringLiteral("Tamanho Normal"), QStringLiteral("10%"),
                            QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                            QStringLiteral("100%"), QStringLiteral("150%")});
    zoom->addWidget(ComboBoxZoom);
    ToolBar1->addWidget(Panel3);

    auto* barraStatus = new QWidget(this);
    barraStatus->setFixedHeight(15);
    auto* linhaStatus = new QHBoxLayout(barraStatus);
    linhaStatus->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), barraStatus);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    linhaStatus->addWidget(L_Status);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives the viewer the height that the two fixed strips below it leave over.
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(ToolBar1);
    layout->addWidget(barraStatus);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("Sair"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Adding the actions to the dialog as well as to the menu lets their shortcuts work while the
    // menu is closed, wherever the focus is in this window.
    for (QAction* a : {Imprime1, Irparapgina1, Zoom1, Sair1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position relative to the dialog, while popup expects screen
    // coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    ui::connectGuarded(SpeedButton3, &QToolButton::clicked, this,
                       [this] { ppViewer1->firstPage(); });
    ui::connectGuarded(SpeedButton4, &QToolButton::clicked, this,
                       [this] { ppViewer1->priorPage(); });
    ui::connectGuarded(SpeedButton5, &QToolButton::clicked, this,
                       [this] { ppViewer1->nextPage(); });
    ui::connectGuarded(SpeedButton6, &QToolButton::clicked, this,
                       [this] { ppViewer1->lastPage(); });
    ui::connectGuarded(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(); });
    ui::connectGuarded(Irparapgina1, &QAction::triggered, this, [this] { Irparapgina1Click(); });
    ui::connectGuarded(Zoom1, &QAction::triggered, this, [this] { Zoom1Click(); });
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    // The activated signal follows a choice by the user, even of the entry already shown, and not
    // a change made from code.
    ui::connectGuarded(ComboBoxZoom, &QComboBox::activated, this, [this] { ComboBoxZoomChange(); });
    ui::connectGuarded(ppViewer1, &report::Viewer::pageChanged, this,
                       [this] { ppViewer1PageChange(); });
    ui::connectGuarded(ppViewer1, &report::Viewer::statusChanged, this,
                       [this] { ppViewer1StatusChange(); });
    // These are single callbacks, not signals: assigning another one replaces the handler set
    // here.
    NumEdit1->OnEnter = [this] { NumEdit1Enter(); };
    NumEdit1->OnExit = [this] { NumEdit1Exit(); };
    NumEdit1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        NumEdit1KeyDown(key, shift);
    };

    setTabOrder(NumEdit1, ComboBoxZoom);
}

// The report has to be set before the window opens, because showing it leads through FormShow and
// NumEdit1Enter to produce(). The caller keeps the report alive for the whole call, as the viewer
// gets its address.
void TF_Preview::Execute(report::Report& report) {
    ppViewer1->setReport(&report);
    ui::execModal(*this);
}

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::guarded([this] { FormShow(); });
}

void TF_Preview::FormShow() {
    // Cleared before the focus moves, since NumEdit1Enter returns at once while it is set. A
    // window shown a second time thus produces its pages again.
    Executed = false;
    // Index 0 is "Largura da Página". Setting it from code does not emit activated, so
    // ComboBoxZoomChange does not run and the focus is left to the line below.
    ComboBoxZoom->setCurrentIndex(0);
    // The page field takes the focus first, and with it the pages are produced.
    NumEdit1->setFocus(Qt::ActiveWindowFocusReason);
}

// Produces the pages on the first entry after a show; later entries, for instance on return from
// the zoom box, find Executed set and do nothing.
void TF_Preview::NumEdit1Enter() {
    if (Executed) return;
    ppViewer1->produce();
    // Set after produce() has returned, so if that throws, the next entry tries again.
    Executed = true;
}

// Runs when the field loses the focus and also on Enter. The text is converted before the viewer
// is touched, so text that is no integer fails with the page unchanged. With 12 pages and 40
// typed, the viewer goes to 12 and the field is corrected from 40 to 12. Without pages the typed
// number stays.
void TF_Preview::NumEdit1Exit() {
    // Through the text, as typed: a page number with decimals is no page number.
    ppViewer1->gotoPage(static_cast<int>(db::strToInt(NumEdit1->text())));
    // A number beyond the pages lands on the nearest one; the field says which.
    if (ppViewer1->pageCount() > 0 && NumEdit1->Value() != ppViewer1->absolutePageNo())
        NumEdit1->setValue(ppViewer1->absolutePageNo());
}

// Turns keys typed in the page field into movements of the viewer. The key comes by reference: a
// handled one is set to 0 at the end, while the default case returns early and leaves digits and
// editing keys to the field.
void TF_Preview::NumEdit1KeyDown(int& key, Qt::KeyboardModifiers shift) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    const int passo = v->singleStep();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter applies the number as leaving the field would, but the focus stays here.
            NumEdit1Exit();
            break;
        case Qt::Key_Down:
            // No bounds check is needed for these moves, since a Qt scroll bar limits the value to
            // its own range.
            v->setValue(v->value() + passo);
            break;
        case Qt::Key_Up:
            v->setValue(v->value() - passo);
            break;
        case Qt::Key_Right:
            h->setValue(h->value() + h->singleStep());
            break;
        case Qt::Key_Left:
            h->setValue(h->value() - h->singleStep());
            break;
        case Qt::Key_PageDown:
            // Scrolls ten steps, and turns the page once the bottom is reached. With a step of 20,
            // a maximum of 300 and a position of 150, the first press asks for 350 and stops at
            // 300; the second goes to the top of the next page. A page that fits the window has a
            // maximum of 0, so each press turns it.
            if (v->value() >= v->maximum()) {
                // On the last page there is nowhere to go; stay at its bottom.
                const int antes = ppViewer1->absolutePageNo();
                ppViewer1->nextPage();
                if (ppViewer1->absolutePageNo() != antes) v->setValue(0);
            } else {
                v->setValue(v->value() + 10 * passo);
            }
            break;
        case Qt::Key_PageUp:
            // The mirror of PageDown: from the top it goes to the bottom of the prior page. On the
            // first page the number does not change and the view stays at the top.
            if (v->value() <= 0) {
                const int antes = ppViewer1->absolutePageNo();
                ppViewer1->priorPage();
                if (ppViewer1->absolutePageNo() != antes) v->setValue(v->maximum());
            } else {
                v->setValue(v->value() - 10 * passo);
            }
            break;
        case Qt::Key_Home:
            // The comparison is exact, so Ctrl together with Shift counts as plain Home and
            // scrolls within the page.
            if (shift == Qt::ControlModifier)
                ppViewer1->firstPage();
            else
                v->setValue(0);
            break;
        case Qt::Key_End:
            if (shift == Qt::ControlModifier)
                ppViewer1->lastPage();
            else
                v->setValue(v->maximum());
            break;
        default:
            return;
    }
    key = 0;
}

// Keeps the field in step with page changes that did not start from it, such as those of the
// buttons.
void TF_Preview::ppViewer1PageChange() { NumEdit1->setValue(ppViewer1->absolutePageNo()); }

void TF_Preview::ppViewer1StatusChange() { L_Status->setText(ppViewer1->status()); }

void TF_Preview::ComboBoxZoomChange() {
    const QString escolha = ComboBoxZoom->currentText();
    if (escolha == QStringLiteral("Largura da Página")) {
        ppViewer1->setZoom(report::Viewer::Zoom::PageWidth);
    } else if (escolha == QStringLiteral("Página Inteira")) {
        ppViewer1->setZoom(report::Viewer::Zoom::WholePage);
    } else if (escolha == QStringLiteral("Tamanho Normal")) {
        ppViewer1->setZoomPercentage(100);
    } else if (escolha.endsWith(QLatin1Char('%'))) {
        // "75%" loses its last character and becomes 75.
        ppViewer1->setZoomPercentage(escolha.chopped(1).toInt());
    }
    // Gives the focus back to the page field, so that the arrow and page keys scroll the viewer
    // again after a zoom.
    NumEdit1->setFocus();
}

void TF_Preview::B_ImprimeClick() { ppViewer1->print(); }

// Closes with the result Rejected, which also ends the modal loop started by Execute.
void TF_Preview::B_SairClick() { reject(); }

void TF_Preview::Irparapgina1Click() { NumEdit1->setFocus(); }

// Moving the focus away from the page field runs NumEdit1Exit, so a number typed there is applied
// first.
void TF_Preview::Zoom1Click() { ComboBoxZoom->setFocus(); }

}  // namespace zanto::module
