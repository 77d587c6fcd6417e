/*
 * Drives data-bound controls with simulated keys, clicks and scrolling, and checks both
 * directions: what the dataset's cursor makes them show, and what they write back to its fields.
 * Two fixtures each build an in-memory dataset, bind the widgets to it and show a window; one has
 * a control of each kind, the other a single grid filled with predictable numbers. The
 * constructors wait until the window is active, since the tests depend on focus changes. Within a
 * test the steps build on each other, so the expected rows hold only in the written order.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

#include "db/errors.h"
#include "qt_printers.h"
#include "ui/data_controls.h"
#include "ui/messages.h"

using namespace zanto;
using namespace zanto::ui;

namespace {

// An in-memory table of two rows and a window with one control of each kind bound to it.
struct Tela {
    // Declared before the window so that it is destroyed after it: w deletes its child controls
    // while the dataset they are bound to still exists.
    db::Dataset ds;
    QWidget w;
    // The order of creation is also the tab order. The memo sits between the date and the radio
    // group, and the Tab test relies on that.
    DBEdit* edit = new DBEdit(&w);
    DBDateEdit* data = new DBDateEdit(&w);
    DBMemo* memo = new DBMemo(&w);
    // Captions and stored values are matched by position, so a field holding "A" selects item 1,
    // "Aplicação Direta".
    DBRadioGroup* tipo = new DBRadioGroup(
        QStringLiteral("Tipo"), {QStringLiteral("Estoque"), QStringLiteral("Aplicação Direta")},
        {QStringLiteral("E"), QStringLiteral("A")}, &w);
    DBCheckBox* urgente =
        new DBCheckBox(QStringLiteral("Urgente"), QStringLiteral("S"), QStringLiteral("N"), &w);
    // Bound to the same field as edit, so a test can see the formatted field value apart from what
    // is being typed.
    DBText* texto = new DBText(&w);
    DBGrid* grade = new DBGrid(&w);

    Tela() {
        ds.addField(QStringLiteral("QUANTIDADE"), db::FieldType::Float)
            .setDisplayFormat(QStringLiteral("###,##0.00"));
        ds.addField(QStringLiteral("DATA"), db::FieldType::DateTime);
        ds.addField(QStringLiteral("OBS"), db::FieldType::String, 200);
        ds.addField(QStringLiteral("TIPO"), db::FieldType::String, 1);
        ds.addField(QStringLiteral("URGENTE"), db::FieldType::String, 1);
        // The fields have to be declared before this call and the rows added after it. Each append
        // moves the cursor to the new row, hence the first() before the controls are bound.
        ds.createDataset();
        linha(1234.5, QDate(2026, 3, 7), QStringLiteral("a\nb"), QStringLiteral("A"),
              QStringLiteral("S"));
        linha(2, QDate(), QString(), QStringLiteral("E"), QStringLiteral("N"));
        ds.first();
        edit->bind(&ds, QStringLiteral("QUANTIDADE"));
        data->bind(&ds, QStringLiteral("DATA"));
        memo->bind(&ds, QStringLiteral("OBS"));
        tipo->bind(&ds, QStringLiteral("TIPO"));
        urgente->bind(&ds, QStringLiteral("URGENTE"));
        texto->bind(&ds, QStringLiteral("QUANTIDADE"));
        grade->setDataset(&ds);
        auto* l = new QVBoxLayout(&w);
        for (QWidget* c :
             std::initializer_list<QWidget*>{edit, data, memo, tipo, urgente, texto, grade})
            l->addWidget(c);
        w.show();
        QApplication::setActiveWindow(&w);
        // Focus events reach the controls only in an active window. EXPECT is used because the
        // ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    void linha(double q, QDate d, QString obs, QString tipo, QString urgente) {
        ds.append();
        ds.field(QStringLiteral("QUANTIDADE")).setAsFloat(q);
        // An invalid date or an empty text leaves the field as append made it, so the second row
        // has a date and a memo that were never set.
        if (d.isValid()) ds.field(QStringLiteral("DATA")).setAsDate(d);
        if (!obs.isEmpty()) ds.field(QStringLiteral("OBS")).setAsString(obs);
        ds.field(QStringLiteral("TIPO")).setAsString(tipo);
        ds.field(QStringLiteral("URGENTE")).setAsString(urgente);
        ds.post();
    }
};

}  // namespace

// The first row holds values that need formatting, the second the empty cases. Moving the cursor
// by the dataset and then by the grid shows that each one drives the other.
TEST(DataControls, ShowTheCurrentRowAndFollowTheCursor) {
    Tela t;
    EXPECT_EQ(t.texto->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(t.data->displayText(), QStringLiteral("07/03/2026"));
    EXPECT_EQ(t.memo->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(t.tipo->itemIndex(), 1);
    EXPECT_TRUE(t.urgente->isChecked());
    t.ds.next();
    EXPECT_EQ(t.texto->text(), QStringLiteral("2,00"));
    EXPECT_EQ(t.data->displayText(), QStringLiteral("  /  /    "));  // an empty date keeps its mask
    EXPECT_EQ(t.memo->toPlainText(), QString());
    EXPECT_EQ(t.tipo->itemIndex(), 0);
    EXPECT_FALSE(t.urgente->isChecked());
    EXPECT_EQ(t.grade->currentIndex().row(), 1);
    // The grid moves the cursor as well.
    t.grade->setCurrentIndex(t.grade->model()->index(0, 0));
    // recNo counts from 1 while the model's rows count from 0, so row 0 is record 1.
    EXPECT_EQ(t.ds.recNo(), 1);
    EXPECT_EQ(t.texto->text(), QStringLiteral("1.234,50"));
}

// Typing stays inside the control; losing the focus is what writes it to the field and puts the
// dataset into Edit. Other fields can then be changed before a single post.
TEST(DataControls, TypedValuesReachTheFieldWhenTheControlIsLeft) {
    Tela t;
    t.edit->setFocus();
    // With everything selected, the first key replaces the old value instead of adding to it.
    t.edit->selectAll();
    QTest::keyClicks(t.edit, QStringLiteral("7,5"));
    EXPECT_DOUBLE_EQ(t.ds.field(QStringLiteral("QUANTIDADE")).asFloat(), 1234.5);  // not yet
    t.data->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(t.ds.state(), db::DatasetState::Edit);
    EXPECT_DOUBLE_EQ(t.ds.field(QStringLiteral("QUANTIDADE")).asFloat(), 7.5);

    t.data->selectAll();
    // Only digits are typed, since the mask supplies the slashes: 31122026 becomes 31/12/2026.
    QTest::keyClicks(t.data, QStringLiteral("31122026"));
    t.tipo->setItemIndex(0);
    t.urgente->click();
    // click() does not move the focus, so the date edit is left only when the memo takes it here.
    t.memo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(t.ds.field(QStringLiteral("DATA")).asDateTime().date(), QDate(2026, 12, 31));
    EXPECT_EQ(t.ds.field(QStringLiteral("TIPO")).asString(), QStringLiteral("E"));
    EXPECT_EQ(t.ds.field(QStringLiteral("URGENTE")).asString(), QStringLiteral("N"));
    t.ds.post();
    EXPECT_EQ(t.texto->text(), QStringLiteral("7,50"));
}

TEST(DataControls, AnImpossibleDateIsRefusedAndTheFieldKeepsItsValue) {
    // Declared before the window, so it is in place before any control can report and is still
    // there while the window is torn down.
    MessageRecorder rec;
    Tela t;
    t.data->setFocus();
    t.data->selectAll();
    // The mask is completely filled but February has no 31st, so the failure comes from converting
    // the text, not from missing digits.
    QTest::keyClicks(t.data, QStringLiteral("31022026"));
    // An explicit flush lets the error out to the caller. Losing the focus has no caller to catch
    // it, so there it has to end up as a message.
    EXPECT_THROW(t.data->flush(), db::ConversionError);
    EXPECT_EQ(t.ds.field(QStringLiteral("DATA")).asDateTime().date(), QDate(2026, 3, 7));
    t.edit->setFocus();  // leaving reports the failure instead of throwing it
    QApplication::processEvents();
    EXPECT_FALSE(rec.messages().empty());
}

TEST(DataControls, AMemoStopsAtItsLengthAndTheCutTextReachesTheField) {
    Tela t;
    // The text already has three characters, as the line break counts as one. A limit of 5 leaves
    // room for "c" and "d", and "efg" is dropped.
    t.memo->setMaxLength(5);
    t.memo->setFocus();
    t.memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(t.memo, QStringLiteral("cdefg"));
    EXPECT_EQ(t.memo->toPlainText(), QStringLiteral("a\nbcd"));
    t.edit->setFocus();
    // Read without processing events first, so the write has to happen during the focus change
    // itself.
    EXPECT_EQ(t.ds.field(QStringLiteral("OBS")).asString(), QStringLiteral("a\nbcd"));
}

TEST(DataControls, FrozenColumnsShareRowsSelectionAndScrollingWithTheGrid) {
    db::Dataset ds;
    QStringList campos;
    for (int c = 0; c < 12; ++c) {
        campos << QStringLiteral("C%1").arg(c);
        ds.addField(campos.back(), db::FieldType::Float);
    }
    ds.createDataset();
    for (int r = 0; r < 60; ++r) {
        ds.append();
        // Row times 100 plus column gives each cell its own value: row 3, column 4 holds 304.
        for (int c = 0; c < 12; ++c) ds.field(campos[c]).setAsFloat(r * 100 + c);
        ds.post();
    }
    ds.first();
    QWidget w;
    auto* grade = new DBGrid(&w);
    grade->setDataset(&ds);
    grade->setFrozenColumns(2);
    // Far too small for 60 rows and 12 columns, so there is something to scroll in both
    // directions.
    grade->setGeometry(0, 0, 400, 300);
    w.resize(400, 300);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTableView* fixas = grade->frozenView();
    ASSERT_NE(fixas, nullptr);
    EXPECT_FALSE(fixas->isColumnHidden(0) || fixas->isColumnHidden(1));
    for (int c = 2; c < 12; ++c) EXPECT_TRUE(fixas->isColumnHidden(c)) << c;
    // The very same selection model, not a copy kept in step, so a selection made in either view
    // is at once that of the other.
    EXPECT_EQ(fixas->selectionModel(), grade->selectionModel());

    // Rows hidden in the grid are hidden beside it; both scroll together.
    grade->setRowHidden(3, true);
    EXPECT_TRUE(fixas->isRowHidden(3));
    grade->setRowHidden(3, false);
    EXPECT_FALSE(fixas->isRowHidden(3));
    grade->verticalScrollBar()->setValue(20);
    EXPECT_EQ(fixas->verticalScrollBar()->value(), 20);
    // Equal scroll values alone could still mean different rows if the heights differed; this
    // compares the row actually at the top.
    EXPECT_EQ(fixas->rowAt(0), grade->rowAt(0));

    // A click on a frozen cell moves the grid's row and the dataset's cursor, and gives the
    // grid the keys.
    const int linha = grade->rowAt(0) + 2;
    const QRect celula = fixas->visualRect(fixas->model()->index(linha, 1));
    QTest::mouseClick(fixas->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(grade->currentIndex().row(), linha);
    EXPECT_EQ(ds.currentRow(), linha);
    EXPECT_TRUE(grade->hasFocus());

    // Another order of the grid's columns: the first two shown are the frozen ones.
    grade->horizontalHeader()->moveSection(5, 0);
    EXPECT_FALSE(fixas->isColumnHidden(5) || fixas->isColumnHidden(0));
    EXPECT_TRUE(fixas->isColumnHidden(1));
    EXPECT_EQ(fixas->horizontalHeader()->visualIndex(5), 0);
    // With no frozen columns frozenView() gives null, so fixas must not be used past this point.
    grade->setFrozenColumns(0);
    EXPECT_EQ(grade->frozenView(), nullptr);
}

TEST(DataControls, TabAndShiftTabLeaveAMemoForTheNeighbouringFields) {
    Tela t;
    t.memo->setFocus();
    t.memo->moveCursor(QTextCursor::End);
    QTest::keyClick(t.memo, Qt::Key_Tab);
    // The focus lands on one of the buttons inside the group, not on the group itself, hence the
    // ancestor check.
    EXPECT_TRUE(t.tipo->isAncestorOf(QApplication::focusWidget()));
    t.memo->setFocus();
    // Shift+Tab arrives in Qt as its own key, Backtab, with the Shift modifier still set.
    QTest::keyClick(t.memo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.data);
    EXPECT_EQ(t.memo->toPlainText(), QStringLiteral("a\nb"));  // no tab typed
    // Enter stays a line break.
    t.memo->setFocus();
    t.memo->moveCursor(QTextCursor::End);
    QTest::keyClick(t.memo, Qt::Key_Return);
    EXPECT_EQ(t.memo->toPlainText(), QStringLiteral("a\nb\n"));
}

TEST(DataControls, ABlankTextShowsNothingWhateverTheRow) {
    Tela t;
    t.texto->setBlank(true);
    EXPECT_TRUE(t.texto->text().isEmpty());
    // Moving while blank checks that a row change does not bring the text back. Once blank is
    // switched off the text is that of the row reached meanwhile, not the row on which it was
    // hidden.
    t.ds.next();
    EXPECT_TRUE(t.texto->text().isEmpty());
    t.texto->setBlank(false);
    EXPECT_EQ(t.texto->text(), QStringLiteral("2,00"));
}

namespace {

// A grid of `linhas` rows and 12 numeric columns (row * 100 + column), shown in a window.
struct Grade {
    db::Dataset ds;
    QWidget w;
    // Created with w as its parent in the initializer list, so w has to be declared above it.
    DBGrid* grade;

    explicit Grade(bool varias, int linhas = 8, int fixas = 0) : grade(new DBGrid(&w, varias)) {
        for (int c = 0; c < 12; ++c)
            ds.addField(QStringLiteral("C%1").arg(c), db::FieldType::Float);
        ds.createDataset();
        for (int r = 0; r < linhas; ++r) {
            ds.append();
            // Fields are addressed by position here, in the order in which they were added.
            for (int c = 0; c < 12; ++c) ds.field(c).setAsFloat(r * 100 + c);
            ds.post();
        }
        ds.first();
        grade->setDataset(&ds);
        if (fixas) grade->setFrozenColumns(fixas);
        grade->setGeometry(0, 0, 400, 300);
        w.resize(400, 300);
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        grade->setFocus();
    }
    // The tests compare this with ascending lists: going up from row 7 to 6 with Shift is expected
    // as {6, 7}.
    std::vector<int> marcadas() const { return grade->sync()->selectedRows(); }
    void clica(QTableView* v, int linha, Qt::KeyboardModifiers mods = {}) {
        // Column 1 is shown by the overlay too when two columns are frozen, so the same helper can
        // click either view. The row has to be in sight.
        const QRect r = v->visualRect(v->model()->index(linha, 1));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, mods, r.center());
    }
    // The row highlighted, and the cursor on it.
    int destacada() const {
        // -1 means no row is highlighted. The cursor is then left unchecked, because it may rest
        // on a row the filter hides.
        const int r = grade->highlightedRow();
        if (r >= 0) {
            EXPECT_EQ(ds.currentRow(), r);
            EXPECT_EQ(grade->currentIndex().row(), r);
        }
        return r;
    }
};

}  // namespace

TEST(DBGridHighlight, InAOneRowGridTheMarkedRowIsTheCursorsWhateverMovesIt) {
    Grade g(false, 8, 2);
    QTableView* fixas = g.grade->frozenView();
    using Passo = std::pair<const char*, std::function<void()>>;
    // Each step starts from the row the previous one left: Ctrl+End goes to 7, then two moves up
    // give 6 and 5. Record 2 is row 1, and the descending sort of eight rows takes it to 7 - 1 =
    // 6.
    const std::vector<std::pair<Passo, int>> casos = {
        {{"click", [&] { g.clica(g.grade, 3); }}, 3},
        {{"ctrl click on it", [&] { g.clica(g.grade, 3, Qt::ControlModifier); }}, 3},
        {{"ctrl click on the overlay", [&] { g.clica(fixas, 5, Qt::ControlModifier); }}, 5},
        {{"ctrl+home", [&] { QTest::keyClick(g.grade, Qt::Key_Home, Qt::ControlModifier); }}, 0},
        {{"ctrl+end", [&] { QTest::keyClick(g.grade, Qt::Key_End, Qt::ControlModifier); }}, 7},
        {{"ctrl+up", [&] { QTest::keyClick(g.grade, Qt::Key_Up, Qt::ControlModifier); }}, 6},
        {{"shift+up", [&] { QTest::keyClick(g.grade, Qt::Key_Up, Qt::ShiftModifier); }}, 5},
        {{"ctrl+space", [&] { QTest::keyClick(g.grade, Qt::Key_Space, Qt::ControlModifier); }}, 5},
        {{"the program", [&] { g.ds.setRecNo(2); }}, 1},
        {{"a sort", [&] { g.ds.sort(QStringLiteral("C0"), true); }}, 6},
    };
    for (const auto& [passo, linha] : casos) {
        SCOPED_TRACE(passo.first);
        passo.second();
        // Ctrl+click and Ctrl+Space would normally toggle a row off, and Ctrl with an arrow would
        // move without selecting. Here exactly one row must stay marked after each step.
        EXPECT_EQ(g.marcadas(), std::vector<int>{linha});
        EXPECT_EQ(g.destacada(), linha);
    }
}

TEST(DBGridHighlight, InAManyRowGridTheCursorsRowIsAlwaysAmongTheMarked) {
    Grade g(true);
    // A row is marked from the start, before any click or key.
    EXPECT_EQ(g.marcadas(), std::vector<int>{0});
    g.clica(g.grade, 1);
    g.clica(g.grade, 3, Qt::ControlModifier);
    EXPECT_EQ(g.marcadas(), (std::vector<int>{1, 3}));
    EXPECT_EQ(g.destacada(), 3);
    // A move with Ctrl marks the row it lands on, alone, as the move without it does.
    QTest::keyClick(g.grade, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g.marcadas(), std::vector<int>{0});
    EXPECT_EQ(g.destacada(), 0);
    QTest::keyClick(g.grade, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(g.marcadas(), std::vector<int>{7});
    EXPECT_EQ(g.destacada(), 7);
    // Shift still extends.
    QTest::keyClick(g.grade, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(g.marcadas(), (std::vector<int>{6, 7}));
    EXPECT_EQ(g.destacada(), 6);
    // The last marked row stays marked.
    g.clica(g.grade, 2);
    // Both this click and the Ctrl+Space after it try to unmark the only marked row, which would
    // leave the cursor on an unmarked one.
    g.clica(g.grade, 2, Qt::ControlModifier);
    QTest::keyClick(g.grade, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(g.marcadas(), std::vector<int>{2});
    EXPECT_EQ(g.destacada(), 2);
    // A row added by the program is the marked one; one removed gives way to the next.
    g.ds.append();
    g.ds.field(0).setAsFloat(-1);
    g.ds.post();
    EXPECT_EQ(g.marcadas(), std::vector<int>{8});
    EXPECT_EQ(g.destacada(), 8);
    // Record 4 is row 3, holding 300. After its removal the row with 400 moves up into row 3, so
    // the highlighted number stays and the value changes.
    g.ds.setRecNo(4);
    g.ds.remove();
    EXPECT_EQ(g.destacada(), 3);
    EXPECT_EQ(g.ds.field(0).asFloat(), 400);
}

TEST(DBGridFilter, ShowsTheMatchingRowsAndTheCurrentOneIsAlwaysShown) {
    Grade g(false, 8, 2);
    // Asks the view, not the dataset: filtering hides rows in the grid while the model still
    // counts all of them.
    auto mostradas = [&] {
        std::vector<int> out;
        for (int r = 0; r < g.grade->model()->rowCount(); ++r)
            if (!g.grade->isRowHidden(r)) out.push_back(r);
        return out;
    };
    g.ds.setRecNo(2);  // row 1: 100 to 111
    // Rows 3 and 5 hold "3" and "5" in their first figure; "3" is in many more cells.
    g.grade->setFilterText(QStringLiteral("50"));
    EXPECT_EQ(mostradas(), std::vector<int>{5});
    EXPECT_EQ(g.grade->shownRowCount(), 1);
    EXPECT_TRUE(g.grade->frozenView()->isRowHidden(1));
    EXPECT_EQ(g.destacada(), 5);  // the hidden current row gave way

    // Nothing shown: nothing highlighted, the cursor where it was.
    g.grade->setFilterText(QStringLiteral("xyz"));
    EXPECT_TRUE(mostradas().empty());
    EXPECT_EQ(g.destacada(), -1);
    EXPECT_TRUE(g.marcadas().empty());
    // With no shown row to move to, the cursor stays on 5, which is why clearing the filter
    // highlights row 5 again.
    EXPECT_EQ(g.ds.currentRow(), 5);
    g.grade->setFilterText(QString());
    EXPECT_EQ(mostradas().size(), 8u);
    EXPECT_EQ(g.destacada(), 5);

    // The program moving the cursor onto a hidden row leaves no row highlighted.
    g.grade->setFilterText(QStringLiteral("70"));
    EXPECT_EQ(g.destacada(), 7);
    // The dataset still steps through all its rows, so first() lands on hidden row 0 and is not
    // pushed on to a shown one. last() is row 7, which the filter shows.
    g.ds.first();
    EXPECT_EQ(g.destacada(), -1);
    g.ds.last();
    EXPECT_EQ(g.destacada(), 7);

    // A sort and a new set of rows keep the filter, the current row among the shown ones.
    g.ds.sort(QStringLiteral("C0"), true);
    EXPECT_EQ(mostradas(), std::vector<int>{0});
    EXPECT_EQ(g.destacada(), 0);
    g.grade->setFilterText(QStringLiteral("30"));  // 700, 600, 500, 400, 300, ...
    EXPECT_EQ(mostradas(), std::vector<int>{4});
    EXPECT_EQ(g.destacada(), 4);
    // Attaching the dataset again must neither drop the filter text nor lose the highlighted row.
    g.grade->setDataset(&g.ds);
    EXPECT_EQ(mostradas(), std::vector<int>{4});
    EXPECT_EQ(g.destacada(), 4);
}

TEST(DBGridFrozen, SidewaysScrollingStopsWithAWholeColumnAtTheOverlaysEdge) {
    Grade g(false, 8, 2);
    QScrollBar* lado = g.grade->horizontalScrollBar();
    QHeaderView* h = g.grade->horizontalHeader();
    const int borda = g.grade->frozenView()->width();
    // The overlay covers exactly the two frozen columns, so its width is also the x position where
    // the first scrollable column should begin.
    ASSERT_EQ(borda, h->sectionSize(0) + h->sectionSize(1));
    ASSERT_GT(lado->maximum(), 0);
    // A page is only the part beside the overlay; a full viewport width would skip columns that
    // were never in sight.
    EXPECT_EQ(lado->pageStep(), g.grade->viewport()->width() - borda);
    // At every stop some column starts right at the overlay's edge, or the grid is at its end.
    auto inteira = [&] {
        // At the far end the bar can go no further, so a column need not line up there.
        if (lado->value() == lado->maximum()) return true;
        for (int c = 2; c < 12; ++c)
            if (g.grade->columnViewportPosition(c) == borda) return true;
        return false;
    };
    int passos = 0;
    // The step limit keeps a bar that stops moving from looping forever. The counter runs on into
    // the loop back, so 40 is the limit for both together.
    while (lado->value() < lado->maximum() && passos++ < 20) {
        lado->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_TRUE(inteira()) << lado->value();
    }
    EXPECT_EQ(lado->value(), lado->maximum());
    std::vector<int> vistas;
    while (lado->value() > 0 && passos++ < 40) {
        lado->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_TRUE(inteira()) << lado->value();
        for (int c = 2; c < 12; ++c)
            if (g.grade->columnViewportPosition(c) == borda) vistas.push_back(c);
    }
    // Back at the start the first column past the frozen ones is whole, as is every column on
    // the way: none is skipped.
    EXPECT_EQ(g.grade->columnViewportPosition(2), borda);
    EXPECT_EQ(vistas.back(), 2);
    // Each entry must be one less than the one before, as in 5, 4, 3, 2; a gap would be a column
    // that was never shown whole at the edge.
    for (std::size_t i = 1; i < vistas.size(); ++i) EXPECT_EQ(vistas[i], vistas[i - 1] - 1);

    // A page, and a turn of the wheel, stop the same way.
    lado->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_TRUE(inteira());
    // The wheel turn below goes back towards the start, so the page must first have moved the bar
    // off 0.
    EXPECT_GT(lado->value(), 0);
    QWheelEvent roda(QPointF(200, 150), g.grade->viewport()->mapToGlobal(QPointF(200, 150)),
                     QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    const int antes = lado->value();
    // A vertical turn sent straight to the horizontal bar; a positive delta has to lower its
    // value.
    QApplication::sendEvent(lado, &roda);
    EXPECT_LT(lado->value(), antes);
    EXPECT_TRUE(inteira());
}
