/*
 * Builds a small SQLite table, shows it in a grid rearranged as a user might leave it, exports
 * that grid as CSV or XLSX and reads the files back. Data runs from the database handle through
 * the connection and the dataset into the grid, and the grid's visible state decides what the
 * files hold. Tests that need the date column show it again before exporting. The expected values
 * come from the four rows inserted in SetUp, so a change there shifts the checks throughout.
 */
#include "ui/grid_export.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <memory>

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "db/sqlite/driver.h"
#include "spreadsheet_files.h"
#include "ui/data_controls.h"

using namespace zanto;
using zanto::ui::ExportFormat;

namespace {

// GoogleTest makes a new fixture object for each test, so every test gets its own folder and
// database, and showing a column in one cannot affect another.
class GridExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Taken before the separators change, because TearDown writes it back to the shared
        // settings.
        saved = db::formatSettings();
        // Separators unlike the files' own: the files must not follow the workstation.
        db::formatSettings().decimalSeparator = QLatin1Char('.');
        db::formatSettings().thousandSeparator = QLatin1Char(',');
        // A failure here leaves SetUp and skips the test body, but TearDown still runs. It copes
        // because the pointers are empty and sqlite3_close accepts a null handle.
        ASSERT_TRUE(dir.isValid());
        handle = db::sqlite::openFile(dir.filePath(QStringLiteral("grid.db")), true,
                                      QStringLiteral("TESTER"));
        conn = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        conn->attach({db::Engine::SQLite, handle});
        conn->run(
            QStringLiteral("create table material (codigo integer, nome text, "
                           "saldo numeric, entrada date, interno text)"));
        // Each row carries a case: separator and quotes in a text, a line break with a null date,
        // accents with a null number, and a plain row that gets hidden below.
        const struct {
            int codigo;
            const char* nome;
            db::Value saldo;
            QDate entrada;
        } linhas[] = {
            {10, "Parafuso; \"sextavado\"", 1234.5, QDate(2026, 3, 15)},
            {20, "Arruela\nlisa", -2.25, QDate()},
            {30, "Válvula ação", db::Value(), QDate(2026, 12, 1)},
            {40, "Prego", 7.0, QDate(2026, 1, 2)},
        };
        // An invalid QDate is bound as a null Value, so row 20 has no date at all.
        for (const auto& l : linhas)
            conn->run(
                QStringLiteral("insert into material values (:c, :n, :s, :e, 'x')"),
                {{QStringLiteral("c"), l.codigo},
                 {QStringLiteral("n"), QString::fromUtf8(l.nome)},
                 {QStringLiteral("s"), l.saldo},
                 {QStringLiteral("e"), l.entrada.isValid() ? db::Value(l.entrada) : db::Value()}});
        // The dataset is tied to the connection by name alone, so this string must match the one
        // given to conn.
        q = std::make_unique<db::Dataset>(QStringLiteral("Data_Base"));
        q->addSql(QStringLiteral(
            "select codigo, nome, saldo, entrada, interno from material order by codigo"));
        q->addField(QStringLiteral("CODIGO"), db::FieldType::Integer)
            .setDisplayLabel(QStringLiteral("Código"));
        q->addField(QStringLiteral("NOME"), db::FieldType::String, 40)
            .setDisplayLabel(QStringLiteral("Material"));
        q->addField(QStringLiteral("SALDO"), db::FieldType::Float)
            .setDisplayLabel(QStringLiteral("Saldo"));
        q->addField(QStringLiteral("ENTRADA"), db::FieldType::Date)
            .setDisplayLabel(QStringLiteral("Entrada"));
        // Hidden at the field, not in the grid, so the grid has just the columns 0 to 3: codigo,
        // nome, saldo, entrada.
        q->addField(QStringLiteral("INTERNO"), db::FieldType::String, 1).setVisible(false);
        q->open();
        q->field(QStringLiteral("SALDO")).setDisplayFormat(QStringLiteral("###,##0.00"));

        // As a buyer leaves it: the balance dragged before the name, the date column hidden,
        // one row filtered out.
        grid = std::make_unique<ui::DBGrid>();
        // The dataset is already open, so the columns and rows exist when the next lines move and
        // hide them.
        grid->setDataset(q.get());
        // moveSection takes visual positions, giving codigo, saldo, nome, entrada on screen.
        // setColumnHidden takes the model's column number, so 3 is still entrada.
        grid->horizontalHeader()->moveSection(2, 1);
        grid->setColumnHidden(3, true);
        grid->setRowHidden(3, true);
    }
    // Users go before what they use: grid, dataset, connection, then the handle. sqlite3_close
    // reports SQLITE_BUSY while a statement is still open, so the check also shows that all of
    // them let go.
    void TearDown() override {
        grid.reset();
        q.reset();
        conn.reset();
        EXPECT_EQ(sqlite3_close(handle), SQLITE_OK);
        db::formatSettings() = saved;
    }

    QTemporaryDir dir;
    sqlite3* handle = nullptr;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Dataset> q;
    std::unique_ptr<ui::DBGrid> grid;
    db::FormatSettings saved;
};

}  // namespace

// Case is ignored, and the suffix must match whole: xls is not taken for xlsx, and a bare "csv"
// without a dot has no suffix.
TEST_F(GridExportTest, FormatFollowsTheSuffix) {
    EXPECT_EQ(ui::exportFormatOf(QStringLiteral("/tmp/lista.CSV")), ExportFormat::Csv);
    EXPECT_EQ(ui::exportFormatOf(QStringLiteral("lista.xlsx")), ExportFormat::Xlsx);
    EXPECT_EQ(ui::exportFormatOf(QStringLiteral("lista.xls")), std::nullopt);
    EXPECT_EQ(ui::exportFormatOf(QStringLiteral("csv")), std::nullopt);
}

TEST_F(GridExportTest, CsvHoldsTheGridAsShownWithSpreadsheetConventions) {
    const QString path = dir.filePath(QStringLiteral("grade.csv"));
    ui::exportGrid(*grid, path, ExportFormat::Csv, {});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The byte order mark stands in its own literal because a hex escape swallows following hex
    // digits, and the C of "Código" is one. 1234.5 becomes 1234,50: two decimals as in the display
    // format, no thousands separator, and a comma although SetUp chose a dot. Only texts holding a
    // semicolon, quote or line break are quoted, with inner quotes doubled.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF"
                                      "Código;Saldo;Material\r\n"
                                      "10;1234,50;\"Parafuso; \"\"sextavado\"\"\"\r\n"
                                      "20;-2,25;\"Arruela\nlisa\"\r\n"
                                      "30;;Válvula ação\r\n"));
    const QList<QStringList> rows = test::readCsv(path);
    // The title row and three visible rows; the line break inside the quoted text must not split
    // row 20 in two.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1], (QStringList{"10", "1234,50", "Parafuso; \"sextavado\""}));
    EXPECT_EQ(rows[2][2], QStringLiteral("Arruela\nlisa"));
}

TEST_F(GridExportTest, CsvWritesDatesAsTheScreenDoes) {
    grid->setColumnHidden(3, false);
    const QString path = dir.filePath(QStringLiteral("datas.csv"));
    ui::exportGrid(*grid, path, ExportFormat::Csv, {});
    const QList<QStringList> rows = test::readCsv(path);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].last(), QStringLiteral("Entrada"));
    EXPECT_EQ(rows[1].last(), QStringLiteral("15/03/2026"));
    // A null date gives an empty last field, so the row keeps its full number of columns.
    EXPECT_EQ(rows[2].last(), QString());
}

TEST_F(GridExportTest, XlsxStoresNumbersAndDatesAsSuchWithTheirFormats) {
    grid->setColumnHidden(3, false);
    const QString path = dir.filePath(QStringLiteral("grade.xlsx"));
    ui::exportGrid(*grid, path, ExportFormat::Xlsx, QStringLiteral("Materiais"));
    // Cells are keyed by sheet address. Titles take row 1, so grid row 0 is sheet row 2, and
    // columns follow the screen order: B is saldo.
    const auto cells = test::readXlsx(path);
    const QStringList formats = test::xlsxStyleFormats(path);

    EXPECT_EQ(cells.value("A1").text, QStringLiteral("Código"));
    EXPECT_EQ(cells.value("B1").text, QStringLiteral("Saldo"));
    EXPECT_EQ(cells.value("C1").text, QStringLiteral("Material"));
    EXPECT_EQ(cells.value("D1").text, QStringLiteral("Entrada"));
    EXPECT_FALSE(cells.value("A1").number);
    EXPECT_FALSE(cells.contains("E1")) << "a hidden field is no column";

    EXPECT_TRUE(cells.value("A2").number);
    EXPECT_EQ(cells.value("A2").text, QStringLiteral("10"));
    EXPECT_TRUE(cells.value("B2").number);
    EXPECT_EQ(cells.value("B2").text.toDouble(), 1234.5);
    // The cell's style is an index into the list of formats. value() gives an empty string for an
    // index out of range, so a wrong style fails the comparison instead of crashing.
    EXPECT_EQ(formats.value(cells.value("B2").style), QStringLiteral("###,##0.00"));
    EXPECT_EQ(cells.value("B3").text.toDouble(), -2.25);
    EXPECT_FALSE(cells.value("C2").number);
    EXPECT_EQ(cells.value("C2").text, QStringLiteral("Parafuso; \"sextavado\""));
    EXPECT_EQ(cells.value("C4").text, QStringLiteral("Válvula ação"));
    // contains() is needed here, since value() would return a default cell for a missing address.
    EXPECT_FALSE(cells.contains("B4")) << "a null stays an empty cell";

    // Spreadsheet dates count days from 30/12/1899.
    EXPECT_TRUE(cells.value("D2").number);
    // For 15/03/2026 this comes to 46096 days.
    EXPECT_EQ(cells.value("D2").text.toDouble(),
              double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 15))));
    EXPECT_EQ(formats.value(cells.value("D2").style), QStringLiteral("dd/mm/yyyy"));
    EXPECT_FALSE(cells.contains("A5")) << "a hidden row stays out";
}

TEST_F(GridExportTest, AFailedWriteRaisesAndLeavesNoFile) {
    for (const char* name : {"grade.csv", "grade.xlsx"}) {
        // The folder falta is never created, so neither format can open its target.
        const QString path = dir.filePath(QStringLiteral("falta/")) + QString::fromLatin1(name);
        try {
            // Dereferencing the optional is valid only because both names end in a known suffix.
            ui::exportGrid(*grid, path, *ui::exportFormatOf(path), QStringLiteral("Materiais"));
            ADD_FAILURE() << name << " written into a folder that does not exist";
        } catch (const db::Error& e) {
            // Only the start of the message is compared, which leaves the rest of the wording
            // free.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar ")))
                << e.what();
        }
        EXPECT_FALSE(QFile::exists(path));
    }
}
