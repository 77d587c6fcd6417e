#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "db/sqlite/driver.h"
#include "qt_printers.h"
#include "ui/dataset_model.h"
#include "ui/messages.h"

using namespace zanto;
using zanto::ui::DatasetModel;
using zanto::ui::DatasetViewSync;

namespace {

class DatasetModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = db::formatSettings();
        db::formatSettings() = db::FormatSettings{};
        ASSERT_TRUE(dir.isValid());
        handle = db::sqlite::openFile(dir.filePath(QStringLiteral("grid.db")), true,
                                      QStringLiteral("TESTER"));
        conn = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        conn->attach({db::Engine::SQLite, handle});
        conn->run(
            QStringLiteral("create table material (codigo integer, nome text, saldo numeric)"));
        conn->run(
            QStringLiteral("insert into material values (10, 'Parafuso', 1234.567), "
                           "(20, 'Arruela', 0), (30, 'Porca', -2.5), (40, 'Prego', 7)"));
        q = std::make_unique<db::Dataset>(QStringLiteral("Data_Base"));
        q->addSql(QStringLiteral("select codigo, nome, saldo from material order by codigo"));
        q->afterOpen = [](db::Dataset& ds) {
            ds.field(QStringLiteral("CODIGO")).setDisplayLabel(QStringLiteral("Código"));
            ds.field(QStringLiteral("SALDO")).setDisplayLabel(QStringLiteral("Saldo"));
            ds.field(QStringLiteral("SALDO")).setDisplayFormat(QStringLiteral("###,##0.00"));
        };
        q->afterScroll = [this](db::Dataset&) { ++scrolls; };
    }
    void TearDown() override {
        q.reset();
        conn.reset();
        EXPECT_EQ(sqlite3_close(handle), SQLITE_OK);
        db::formatSettings() = saved;
    }

    // A grid the way the screens build theirs: whole rows, model checked for consistency.
    std::unique_ptr<QTableView> grid(DatasetModel& model, bool multi) {
        auto view = std::make_unique<QTableView>();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::SingleSelection);
        view->setModel(&model);
        view->resize(500, 300);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return view;
    }

    void clickRow(QTableView& view, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QRect r = view.visualRect(view.model()->index(row, 1));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, mods, r.center());
    }

    QString cell(const DatasetModel& m, int row, int col, int role = Qt::DisplayRole) {
        return m.data(m.index(row, col), role).toString();
    }

    QTemporaryDir dir;
    sqlite3* handle = nullptr;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Dataset> q;
    db::FormatSettings saved;
    int scrolls = 0;
};

}  // namespace

TEST_F(DatasetModelTest, ColumnsTextAndAlignmentFollowTheFields) {
    DatasetModel model(q.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    q->open();
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("nome"));
    EXPECT_EQ(cell(model, 0, 2), QStringLiteral("1.234,57"));
    EXPECT_EQ(cell(model, 1, 2), QStringLiteral("0,00"));
    EXPECT_EQ(cell(model, 2, 2), QStringLiteral("-2,50"));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toDouble(), 1234.567);
    const auto align = [&](int col) {
        return model.data(model.index(0, col), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    EXPECT_TRUE(align(0) & Qt::AlignRight);
    EXPECT_TRUE(align(2) & Qt::AlignRight);
    EXPECT_TRUE(align(1) & Qt::AlignLeft);

    // Hidden fields leave the grid; a centred field says so.
    q->field(QStringLiteral("codigo")).setVisible(false);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.fieldAt(0)->name(), QStringLiteral("nome"));
    EXPECT_EQ(model.columnOf(QStringLiteral("SALDO")), 1);
    q->field(QStringLiteral("nome")).setAlignment(db::Alignment::Center);
    EXPECT_TRUE(align(0) & Qt::AlignHCenter);

    // Edits, inserts and deletes show as they happen.
    q->edit();
    q->field(QStringLiteral("saldo")).setAsFloat(99);
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("99,00"));
    q->post();
    q->append();
    EXPECT_EQ(model.rowCount(), 5);
    q->field(QStringLiteral("nome")).setAsString(QStringLiteral("Rebite"));
    q->post();
    EXPECT_EQ(cell(model, 4, 0), QStringLiteral("Rebite"));
    q->first();
    q->remove();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(cell(model, 0, 0), QStringLiteral("Arruela"));

    q->close();
    EXPECT_EQ(model.rowCount(), 0);
    q->open();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 3);  // a fresh result brings fresh fields

    q.reset();  // the dataset may go first
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.dataset(), nullptr);
}

TEST_F(DatasetModelTest, CurrentRowAndCursorFollowEachOther) {
    q->open();
    DatasetModel model(q.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto view = grid(model, false);
    auto& sync = *new DatasetViewSync(view.get(), &model);
    EXPECT_EQ(view->currentIndex().row(), 0);

    // The cursor moves: the grid follows and selects that row.
    q->next();
    EXPECT_EQ(view->currentIndex().row(), 1);
    q->last();
    EXPECT_EQ(view->currentIndex().row(), 3);
    EXPECT_EQ(sync.selectedRows(), std::vector<int>{3});

    // The user moves: the cursor follows, with its scroll event.
    scrolls = 0;
    clickRow(*view, 1);
    EXPECT_EQ(q->recNo(), 2);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(q->recNo(), 3);
    EXPECT_EQ(q->field(QStringLiteral("nome")).asString(), QStringLiteral("Porca"));
    EXPECT_EQ(scrolls, 2);

    // Sorting keeps the cursor's row current; an inserted row becomes current.
    q->sort(QStringLiteral("nome"));
    EXPECT_EQ(view->currentIndex().row(), q->currentRow());
    EXPECT_EQ(q->field(QStringLiteral("nome")).asString(), QStringLiteral("Porca"));
    q->append();
    EXPECT_EQ(view->currentIndex().row(), 4);

    // Leaving an untouched new row drops it; the cursor lands on the clicked row all the same.
    clickRow(*view, 0);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(q->field(QStringLiteral("nome")).asString(), QStringLiteral("Arruela"));
    EXPECT_EQ(view->currentIndex().row(), 0);

    // A move the dataset refuses goes to the message service, and the grid stays put.
    ui::MessageRecorder rec;
    q->beforePost = [](db::Dataset&) { throw db::Error(QStringLiteral("Quantidade inválida")); };
    q->edit();
    q->field(QStringLiteral("saldo")).setAsFloat(1);
    clickRow(*view, 2);
    EXPECT_EQ(rec.lastText(), QStringLiteral("Quantidade inválida"));
    EXPECT_EQ(q->recNo(), 1);
    EXPECT_EQ(q->state(), db::DatasetState::Edit);
    EXPECT_EQ(view->currentIndex().row(), 0);

    q->cancel();
    q->close();
    EXPECT_FALSE(view->currentIndex().isValid());
    q->open();
    EXPECT_EQ(view->currentIndex().row(), 0);
}

TEST_F(DatasetModelTest, MultiSelectionReadsAsRowsAndBookmarks) {
    q->open();
    DatasetModel model(q.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto view = grid(model, true);
    auto& sync = *new DatasetViewSync(view.get(), &model, true);
    // The cursor's row is the marked one from the start.
    EXPECT_EQ(sync.selectedRows(), std::vector<int>{0});

    clickRow(*view, 0);
    clickRow(*view, 2, Qt::ControlModifier);
    EXPECT_EQ(sync.selectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(q->recNo(), 3);
    const std::vector<db::Bookmark> marks = sync.selectedBookmarks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0], q->bookmarkAt(0));
    EXPECT_EQ(marks[1], q->bookmarkAt(2));

    // Moving the cursor leaves the marks alone; sorting carries them with their rows.
    q->first();
    EXPECT_EQ(sync.selectedRows(), (std::vector<int>{0, 2}));
    q->sort(QStringLiteral("codigo"), true);  // 40, 30, 20, 10
    EXPECT_EQ(sync.selectedRows(), (std::vector<int>{1, 3}));
    std::vector<db::Bookmark> after = sync.selectedBookmarks();
    std::sort(after.begin(), after.end());
    std::vector<db::Bookmark> before = marks;
    std::sort(before.begin(), before.end());
    EXPECT_EQ(after, before);
    QStringList numbers;
    for (db::Bookmark b : sync.selectedBookmarks()) {
        q->gotoBookmark(b);
        numbers << q->field(QStringLiteral("codigo")).asString();
    }
    EXPECT_EQ(numbers.join(QLatin1Char(',')), QStringLiteral("30,10"));

    // Select all marks every row and leaves the cursor on the last one.
    view->clearSelection();
    sync.selectAllRows();
    EXPECT_EQ(sync.selectedRows(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(q->recNo(), 4);
    EXPECT_EQ(view->currentIndex().row(), 3);

    // A click on a column title sorts the rows in memory, by the field under it; the cursor
    // and the marks stay on their rows.
    view->setSortingEnabled(true);
    view->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("Arruela"));
    EXPECT_EQ(q->field(QStringLiteral("nome")).asString(), QStringLiteral("Parafuso"));
    EXPECT_EQ(view->currentIndex().row(), q->currentRow());
    QHeaderView* header = view->horizontalHeader();
    const QPoint title(header->sectionViewportPosition(2) + header->sectionSize(2) / 2,
                       header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, title);
    QStringList order;
    for (int r = 0; r < model.rowCount(); ++r) order << cell(model, r, 2);
    EXPECT_EQ(order.join(QLatin1Char('|')), QStringLiteral("-2,50|0,00|7,00|1.234,57"));
    EXPECT_EQ(sync.selectedRows(), (std::vector<int>{0, 1, 2, 3}));

    // A deleted row leaves the selection.
    q->first();
    q->remove();
    EXPECT_EQ(sync.selectedRows(), (std::vector<int>{0, 1, 2}));

    // The cursor moved by the program onto a row outside the marks: that row alone is marked,
    // so the row an action takes is the one highlighted.
    view->clearSelection();
    clickRow(*view, 0);
    clickRow(*view, 1, Qt::ControlModifier);
    EXPECT_EQ(sync.selectedRows(), (std::vector<int>{0, 1}));
    q->setRecNo(3);
    EXPECT_EQ(sync.selectedRows(), std::vector<int>{2});
    EXPECT_EQ(view->currentIndex().row(), 2);

    // Unmarking the current row among marked ones: the nearest marked row becomes current,
    // the cursor with it.
    clickRow(*view, 0, Qt::ControlModifier);
    EXPECT_EQ(sync.selectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(q->currentRow(), 0);
    clickRow(*view, 0, Qt::ControlModifier);
    EXPECT_EQ(sync.selectedRows(), std::vector<int>{2});
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_EQ(q->currentRow(), 2);
}
