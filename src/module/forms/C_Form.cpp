/*
 * Gives a screen its exit button, its Esc menu item and its Enter-key rule. Key presses reach the
 * rule through an application-wide event filter, which narrows them down to the focused control of
 * its own window before it acts on them. Esc, the menu and the button end in the same click
 * handler, so a descendant changes closing in one place. The flag for the newer line is handed
 * down at construction and decides texts, look and which controls keep their own Enter.
 */
#include "C_Form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "ui/guard.h"

namespace zanto::module {

namespace {

const char* const kGradeNova = "zantoGradeNova";

bool ehGradeNova(QWidget* w) {
    // The focus may be on a control inside the grid, such as a cell editor, so the mark is looked
    // for on the control and then on each parent up to the top.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->property(kGradeNova).toBool()) return true;
    return false;
}

// The next control in tab order of the same window, as Tab would choose it.
void focaProximo(QWidget* atual) {
    // Qt's focus chain is a ring, so coming back to the start means that no other control
    // qualifies, and the focus stays where it is. Controls with a focus proxy are passed over, as
    // focusing them would send the focus elsewhere.
    for (QWidget* w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain()) {
        if (w->window() == atual->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled() && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace

void marcaGradeNova(QWidget* grade) { grade->setProperty(kGradeNova, true); }

RegraEnter::RegraEnter(QWidget* tela, bool linha5) : QObject(tela), tela_(tela), linha5_(linha5) {
    // Installed on the application, the filter sees keys before the controls do, but also those of
    // other windows, which eventFilter has to let through.
    qApp->installEventFilter(this);
}

RegraEnter::~RegraEnter() { qApp->removeEventFilter(this); }

bool RegraEnter::tecla(QWidget* focused, QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier, so that one is masked out. Enter with Shift, Ctrl
    // or Alt is left to the control.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    // A focused push button is pressed, as buyers expect of Enter on a button.
    if (qobject_cast<QPushButton*>(focused) || qobject_cast<QToolButton*>(focused)) {
        static_cast<QAbstractButton*>(focused)->click();
        return true;
    }
    auto* grade = qobject_cast<QAbstractItemView*>(focused);
    if (linha5_ && (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused) ||
                    ehGradeNova(focused)))
        return false;
    if (!grade) {
        focaProximo(focused);
        return true;
    }
    // Move to the next column, wrapping at the last; the grid sees the key as well.
    if (QAbstractItemModel* m = grade->model(); m && m->columnCount() > 0) {
        QModelIndex cur = grade->currentIndex();
        const int row = cur.isValid() ? cur.row() : 0;
        // With 3 columns, column 1 goes to (1 + 1) % 3 = 2 and column 2 to (2 + 1) % 3 = 0, in the
        // same row. Without a current cell the first one is taken.
        const int col = cur.isValid() ? (cur.column() + 1) % m->columnCount() : 0;
        grade->setCurrentIndex(m->index(row, col));
    }
    // The key is not consumed, so the grid handles it after the move and finds the new cell as its
    // current one.
    return false;
}

bool RegraEnter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != tela_ || !tela_->isActiveWindow()) return false;
    // Only the event as the focused control receives it, once.
    if (w != QApplication::focusWidget()) return false;
    bool consumed = false;
    // Pressing a button here runs its click handlers, and Qt does not support exceptions passing
    // through its event delivery, hence the guarded call.
    ui::guarded([&] { consumed = tecla(w, static_cast<QKeyEvent*>(event)); });
    return consumed;
}

TF_Single_Form::TF_Single_Form(QWidget* parent, bool linha5)
    : TF_Global_Form(parent, linha5), regraEnter_(new RegraEnter(this, linha5)) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    if (linha5) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::black);
        setPalette(p);
    }
    B_Sair = new QToolButton(ToolBar1);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setText(QStringLiteral("&Sair"));
    B_Sair->setToolTip(linha5 ? QStringLiteral("Fechar a tela")
                              : QStringLiteral("Cerra la pantalla"));
    B_Sair->setAutoRaise(true);
    B_Sair->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: navy; }"));
    if (linha5) B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->addWidget(B_Sair);
    // B_SairClick is virtual and is looked up at the time of the click, so a descendant's override
    // runs although the connection is made here.
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(linha5 ? QStringLiteral("&Sair") : QStringLiteral("&Salir"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    // The action also has to belong to the window: Esc must work while the menu is closed.
    addAction(Sair1);
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu3->popup(mapToGlobal(pos)); });

    // Runs before the body of a descendant's constructor, so events handled in this call find the
    // controls made above but none of the descendant's.
    FormCreate();
}

void TF_Single_Form::FormCreate() { QApplication::processEvents(); }

// Esc reaches QDialog as well; route it through the menu item so a descendant's B_Sair
// handler decides.
void TF_Single_Form::Sair1Click() { B_Sair->click(); }

}  // namespace zanto::module
