/*
 * Builds the frame that the screens and lookup dialogs share: a white strip of fixed height with
 * the tool bar, and below it an empty area that takes the remaining space. Descendants append
 * their buttons to the bar and put their layout on the empty area after this constructor has run.
 */
#include "C_Global_Form.h"

#include <QFrame>
#include <QToolBar>
#include <QVBoxLayout>

namespace zanto::module {

namespace {

QWidget* whitePanel(QWidget* parent, const QString& name) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    // Without this a plain child widget does not paint its palette's window colour, and the white
    // would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    return w;
}

}  // namespace

TF_Global_Form::TF_Global_Form(QWidget* parent, bool linha5) : QDialog(parent) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = whitePanel(this, QStringLiteral("Panel_ToolBar"));
    // The 5 pixel top panel and the 30 pixel bar use 35 of the 37, which leaves 2 for the bevel.
    Panel_ToolBar->setFixedHeight(37);
    auto* barLayout = new QVBoxLayout(Panel_ToolBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    Panel_TopToolBar = whitePanel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(30);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setStyleSheet(
        QStringLiteral("QToolBar { background: white; border: none; }"
                       "QToolButton { min-width: 70px; min-height: 26px; }"));
    if (linha5) {
        // Added while the bar is still empty, so it stands to the left of the buttons that
        // descendants append.
        Panel_Separator_1 = whitePanel(ToolBar1, QStringLiteral("Panel_Separator_1"));
        Panel_Separator_1->setFixedWidth(1);
        ToolBar1->addWidget(Panel_Separator_1);
    }
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setLineWidth(3);
    barLayout->addWidget(Panel_TopToolBar);
    barLayout->addWidget(ToolBar1);
    barLayout->addStretch();
    barLayout->addWidget(Bevel_Panel);

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    layout->addWidget(Panel_ToolBar);
    // The stretch factor gives Client the height left over when the window grows.
    layout->addWidget(Client, 1);
}

// Closes with the result Rejected, which a modal caller reads as a cancel. Descendants override
// this to decide otherwise.
void TF_Global_Form::B_SairClick() { reject(); }

}  // namespace zanto::module
