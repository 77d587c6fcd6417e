/*
 * Holds the building blocks the lookup dialogs share: SQL text for the where and order lines,
 * chooser controls, toolbar and menu helpers, and a keyboard router for menus. LinhaWhere turns
 * the choosers' state into one line, and SubstituiWhere and SubstituiOrdem swap such lines in a
 * statement, finding their place by marker lines. AceitaLinhaUnica then looks at the reopened
 * result. MenusDaJanela filters the application's key presses and hands each to the menu nearest
 * the focused control.
 */
#include "C_Pesquisa_Comum.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "db/errors.h"
#include "ui/guard.h"

namespace zanto::module {

QToolButton* BotaoPesquisa(QWidget* pai, const char* nome) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setFixedSize(21, 21);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString TituloPesquisa(const QString& oQue) {
    return oQue.isEmpty() ? QStringLiteral("Pesquisa ") : QStringLiteral("Pesquisa de ") + oQue;
}

// Doubles inner quotes, so a"b becomes "a""b" and the name cannot end early.
QString NomeEntreAspas(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

const QString& TextoPesquisa(const QString& texto) {
    // No statement or parameter carries a NUL: the engine would end the text there.
    if (texto.contains(QChar(0))) throw db::ConversionError(texto, QStringLiteral("text"));
    return texto;
}

// The NUL check comes first and may throw. Inner apostrophes are doubled: O'Neil becomes
// 'O''Neil'.
QString LiteralTexto(const QString& valor) {
    QString v = TextoPesquisa(valor);
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// The three Portuguese words become LIKE patterns: "Contendo" with ana gives LIKE '%ana%'. Any
// other operator goes into the SQL as it stands, and the value is always a quoted text, as in >=
// '10'.
QString Predicado(const QString& operador, const QString& valor) {
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + LiteralTexto(QLatin1Char('%') + valor + QLatin1Char('%'));
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + LiteralTexto(valor + QLatin1Char('%'));
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + LiteralTexto(QLatin1Char('%') + valor);
    return operador + QLatin1Char(' ') + LiteralTexto(valor);
}

// Column and value are folded the same way, so that case does not matter except in Identico. The
// text is trimmed before the percent signs go on: NOME, Maiusculas, "Contendo" and " ana " give
// WHERE Upper("NOME") LIKE '%ANA%'. With empty text "Contendo" gives LIKE '%%', which matches
// every value that is not null.
QString LinhaWhere(const QString& coluna, ModoCaixa modo, const QString& operador,
                   const QString& texto) {
    QString expressao = NomeEntreAspas(coluna);
    QString valor = texto;
    switch (modo) {
        case ModoCaixa::Maiusculas:
            expressao = QStringLiteral("Upper(") + expressao + QLatin1Char(')');
            valor = valor.toUpper();
            break;
        case ModoCaixa::Minusculas:
            expressao = QStringLiteral("Lower(") + expressao + QLatin1Char(')');
            valor = valor.toLower();
            break;
        case ModoCaixa::Identico:
            break;
    }
    return QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') +
           Predicado(operador, valor.trimmed());
}

// Searches from the end because the caller's own SQL stands before the markers and might contain
// the same text. Returns -1 when no line matches.
int UltimaLinhaCom(const QStringList& linhas, const QString& texto) {
    for (int i = static_cast<int>(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(texto)) return i;
    return -1;
}

ControlesPredicado CriaControlesPredicado(QWidget* painel, const QStringList& operadores) {
    auto lista = [painel](const QString& nome, int largura, const QStringList& itens) {
        auto* c = new QComboBox(painel);
        c->setObjectName(nome);
        c->setEditable(false);
        c->setFixedWidth(largura);
        c->addItems(itens);
        return c;
    };
    auto radio = [painel](const QString& nome, const QString& texto) {
        auto* r = new QRadioButton(texto, painel);
        r->setObjectName(nome);
        return r;
    };
    ControlesPredicado c;
    c.colunas = lista(QStringLiteral("ComboBox1"), 145, {});
    c.operadores = lista(QStringLiteral("ComboBox2"), 81, operadores);
    c.busca = new QLineEdit(painel);
    c.busca->setObjectName(QStringLiteral("Word_Search"));
    c.busca->setFixedWidth(196);
    c.maiusculas = radio(QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"));
    c.minusculas = radio(QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"));
    c.identico = radio(QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"));
    // One case mode is chosen from the start; the three buttons share a parent, so Qt keeps them
    // exclusive.
    c.maiusculas->setChecked(true);
    return c;
}

ModoCaixa ModoEscolhido(const ControlesPredicado& c) {
    if (c.minusculas->isChecked()) return ModoCaixa::Minusculas;
    if (c.identico->isChecked()) return ModoCaixa::Identico;
    return ModoCaixa::Maiusculas;
}

// Drops everything from the marker line to the end, last line first so that the remaining indices
// hold, and then writes the marker back for the next sort to find.
void SubstituiOrdem(db::Dataset& query, int marcador, QString campo) {
    while (query.sql().size() > marcador) query.removeSql(query.sql().size() - 1);
    query.addSql(kClausulaOrderBy);
    query.addSql(QStringLiteral("ORDER BY ") + NomeEntreAspas(campo));
}

void SubstituiWhere(db::Dataset& query, const QString& linhaWhere) {
    const int w = UltimaLinhaCom(query.sql(), kClausulaWhere);
    const int o = UltimaLinhaCom(query.sql(), kClausulaOrderBy);
    // A missing order marker gives -1 and is caught by o < w as well.
    if (w < 0 || o < w) throw db::Error(QStringLiteral("Lookup statement without its markers"));
    // The where marker and any previous where-line go; the order part stays.
    for (int i = 0; i < o - w; ++i) query.removeSql(w);
    // With the markers at 3 and 5 and an old where-line at 4, two removals at 3 bring the order
    // marker to 3, and these two insertions push it back to 5. On a first search, with markers at
    // 3 and 4, one removal is enough and it also ends at 5.
    query.insertSql(w, kClausulaWhere);
    query.insertSql(w + 1, linhaWhere);
}

// Clicks OK only for exactly one row. An empty result just returns; at the second row the count
// stops and SilentAbort ends the caller's action with the cursor on the first row.
void AceitaLinhaUnica(db::Dataset& query, QToolButton* ok) {
    if (query.isEmpty()) return;
    query.first();
    int linhas = 0;
    while (!query.eof()) {
        if (++linhas == 2) {
            query.first();
            throw db::SilentAbort();
        }
        query.next();
    }
    // Counting has run past the end, so the cursor goes back for the accepted dialog to read the
    // row.
    query.first();
    ok->click();
}

// Qt stacks override cursors, so nested objects are fine as long as each push has its pop; the
// destructor provides it on exceptions too.
CursorOcupado::CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CursorOcupado::~CursorOcupado() { QApplication::restoreOverrideCursor(); }

MenusDaJanela::MenusDaJanela(QWidget* janela) : QObject(janela), janela_(janela) {
    // Key presses go straight to the focused child control, so the filter sits on the application
    // rather than on the window.
    qApp->installEventFilter(this);
}

MenusDaJanela::~MenusDaJanela() { qApp->removeEventFilter(this); }

void MenusDaJanela::associa(QWidget* controle, QMenu* menu) {
    desassocia(controle);
    menus_.emplace_back(controle, menu);
    controle->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(controle, &QWidget::customContextMenuRequested, menu,
            [controle, menu](const QPoint& pos) { menu->popup(controle->mapToGlobal(pos)); });
}

void MenusDaJanela::desassocia(QWidget* controle) {
    std::erase_if(menus_, [controle](const auto& m) { return m.first == controle; });
}

QMenu* MenusDaJanela::menuDe(QWidget* controle) const {
    for (const auto& [c, m] : menus_)
        if (c == controle) return m;
    return nullptr;
}

namespace {

// Enter of the keypad is Enter; the keypad flag is no modifier.
QKeySequence teclaDe(const QKeyEvent* ke) {
    int key = ke->key();
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

}  // namespace

bool MenusDaJanela::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Only the event as the focused control of this window receives it, once.
    if (!w || w != QApplication::focusWidget() || w->window() != janela_) return false;
    const QKeySequence tecla = teclaDe(static_cast<QKeyEvent*>(event));
    // Climbs from the focused control to the window, which is the last one tried. The innermost
    // menu that knows the key wins; a menu without it lets the search go on to the parents.
    for (QWidget* c = w; c; c = c == janela_ ? nullptr : c->parentWidget()) {
        QMenu* menu = menuDe(c);
        if (!menu) continue;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->shortcuts().contains(tecla)) continue;
            // A greyed item still takes its key, and does nothing.
            if (a->isEnabled()) a->trigger();
            // Consumes the key, so that the control or the dialog does not act on it as well.
            return true;
        }
    }
    return false;
}

void CentraNaTela(QWidget& pesquisa) {
    QWidget* janela = QApplication::activeWindow();
    // The dialog itself or a hidden window says nothing about which screen the user is working on,
    // so the primary screen is used instead.
    if (janela == &pesquisa || (janela && !janela->isVisible())) janela = nullptr;
    QScreen* tela = janela ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    // Uses the frame's size, title bar included, so that the whole window is centred.
    QRect r(QPoint(0, 0), pesquisa.frameGeometry().size());
    r.moveCenter(area.center());
    // Larger than the screen: its title bar stays in view.
    r.moveTopLeft(QPoint(std::max(r.left(), area.left()), std::max(r.top(), area.top())));
    pesquisa.move(r.topLeft());
}

QTableView* GradePesquisa(QWidget* pai, ui::DatasetModel* modelo) {
    auto* grade = new QTableView(pai);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->setModel(modelo);
    new ui::DatasetViewSync(grade, modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    // Qt reports header clicks only for clickable sections, and sorting by title depends on them.
    grade->horizontalHeader()->setSectionsClickable(true);
    grade->horizontalHeader()->setHighlightSections(true);
    // The last column (the name or description) takes the dialog's free width.
    grade->horizontalHeader()->setStretchLastSection(true);
    QFont titulo = grade->horizontalHeader()->font();
    titulo.setBold(true);
    grade->horizontalHeader()->setFont(titulo);
    return grade;
}

QAction* ItemMenu(QMenu* menu, const QString& nome, const QString& texto,
                  const QList<QKeySequence>& atalhos, std::function<void()> acao) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(nome);
    a->setShortcuts(atalhos);
    // Shown in the menu only; the window's router decides which menu a key reaches.
    a->setShortcutContext(Qt::WidgetShortcut);
    // Tied to the menu, so the connection ends with it; guarded keeps an exception of the action
    // out of Qt's signal code.
    QObject::connect(a, &QAction::triggered, menu, [acao = std::move(acao)] { ui::guarded(acao); });
    return a;
}

QAction* Separador(QMenu* menu, const QString& nome) {
    QAction* a = menu->addSeparator();
    a->setObjectName(nome);
    return a;
}

QToolButton* BotaoBarra(QToolBar* barra, const QString& nome, const QString& texto,
                        bool negritoAzul) {
    auto* b = new QToolButton(barra);
    b->setObjectName(nome);
    b->setText(texto);
    b->setAutoRaise(true);
    // A click must not take the focus from the search box or the grid, as the key router goes by
    // the focused control.
    b->setFocusPolicy(Qt::NoFocus);
    if (negritoAzul)
        b->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: navy; }"));
    barra->addWidget(b);
    return b;
}

// A toolbar shows its widgets through the actions that wrap them, so visibility has to be set on
// the action, not on the button.
void MostraNaBarra(QToolBar* barra, QWidget* botao, bool visivel) {
    for (QAction* a : barra->actions())
        if (barra->widgetForAction(a) == botao) a->setVisible(visivel);
}

}  // namespace zanto::module
