// Export of the workbench's grids: from the screen's menu through the file dialog, and without
// a window for scheduled runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "db/errors.h"
#include "requisition/ExportaGrade.h"
#include "spreadsheet_files.h"
#include "workbench_fixture.h"

using namespace zanto;
using namespace zanto::test;
using zanto::module::ExportaMateriais;
using zanto::module::FiltrosExportacao;

namespace {

// Exports through the open screen's own menu entries. The recorder fundo_ answers the file dialog
// in the user's place, so no test waits for input.
class WorkbenchExport : public WorkbenchScreen {
  protected:
    // Chooses `path` in the next file dialog and clicks the menu entry.
    void exporta(const char* entrada, const QString& path) {
        // The handler has to be in place before the trigger, because the dialog opens and is
        // answered inside trigger(). The path is captured by value, so the stored handler does not
        // depend on the caller's string.
        fundo_->onModal([path](QDialog& d) {
            // A cast to a reference throws std::bad_cast if the dialog that opens is not a file
            // dialog.
            auto& dialogo = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(dialogo.acceptMode(), QFileDialog::AcceptSave);
            dialogo.selectFile(path);
            return int(QDialog::Accepted);
        });
        auto* acao = tela_->findChild<QAction*>(QString::fromLatin1(entrada));
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_NE(acao, nullptr) << entrada;
        acao->trigger();
    }
    // What the grid shows, title row first, its columns in on-screen order.
    static QList<QStringList> mostrado(const ui::DBGrid& grade) {
        const QAbstractItemModel* m = grade.model();
        const QHeaderView* h = grade.horizontalHeader();
        QList<QStringList> linhas;
        QStringList titulos;
        // Walks the on-screen positions and asks the header which model column stands at each.
        // After model column 5 is dragged to the front, position 0 gives 5 and position 1 gives 0.
        for (int v = 0; v < h->count(); ++v)
            titulos << m->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
        linhas << titulos;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList linha;
            // data() without a role is the display text, so figures come formatted as on screen,
            // thousands separator included.
            for (int v = 0; v < h->count(); ++v)
                linha << m->index(r, h->logicalIndex(v)).data().toString();
            linhas << linha;
        }
        return linhas;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(WorkbenchExport, TheMaterialGridGoesToCsvAsShownWithPlainNumbers) {
    // A maximum in the thousands, which the grid groups and the file must not.
    for (const char* tabela : {"ESTOQUE", "MATERIAL"})
        exec(QStringLiteral("UPDATE %1 SET ESTOQUE_MAXIMO = 12345.5 WHERE CODIGO_MATERIAL = %2")
                 .arg(QString::fromLatin1(tabela))
                 .arg(kMatB));
    // Opened after the updates, so the query behind the grid reads the new maximum.
    auto& t = abre();
    t.b_executaClick();
    ASSERT_EQ(grade(), kFamilia90);
    // The buyer dragged the balance to the front: the file follows the screen.
    QHeaderView* h = t.cxGrid1->horizontalHeader();
    h->moveSection(t.cxGrid1->datasetModel()->columnOf(QStringLiteral("ESTOQUE_ATUAL")), 0);

    const QString path = dir.filePath(QStringLiteral("materiais.csv"));
    exporta("Materiais1", path);
    // The status bar says it happened, and where.
    EXPECT_EQ(t.BarraStatus->currentMessage(),
              QStringLiteral("Materiais exportados para ") + QDir::toNativeSeparators(path));
    const QList<QStringList> csv = readCsv(path);
    const QList<QStringList> tela = mostrado(*t.cxGrid1);
    // The title row plus one row for each material of the family.
    ASSERT_EQ(csv.size(), int(kFamilia90.size()) + 1);
    // An ASSERT, because the loops below index both tables by the same column and need the titles
    // to line up.
    ASSERT_EQ(csv[0], tela[0]);
    // Moving the balance from its place to the front pushes Código from position 0 to 1 and
    // Material from 1 to 2.
    EXPECT_EQ(csv[0].value(0), QStringLiteral("Saldo"));
    EXPECT_EQ(csv[0].value(1), QStringLiteral("Código"));
    EXPECT_EQ(csv[0].value(2), QStringLiteral("Material"));
    // 20 columns in all.
    EXPECT_EQ(csv[0].size(), 15 + 2 + 3);  // the Part's, the net suggestion's, the proposal's
    bool agrupado = false;
    for (int r = 1; r < csv.size(); ++r) {
        ASSERT_EQ(csv[r].size(), tela[r].size());
        for (int c = 0; c < csv[r].size(); ++c) {
            // The text columns are compared untouched, since a dot in a material's name belongs to
            // the name. Position 2 is Material only because the balance was moved to the front
            // above.
            const bool numero =
                c != 2 && csv[0][c] != QLatin1String("Unid") && csv[0][c] != QLatin1String("XYZ");
            // Numbers as the grid shows them, less the thousands separator.
            QString esperado = tela[r][c];
            if (numero) {
                // Must look before the dots are removed on the next line; afterwards there would
                // be nothing left to find.
                agrupado = agrupado || esperado.contains(QLatin1Char('.'));
                // Only the grouping dots go and the decimal comma stays: a grid text of 1.234,5 is
                // expected in the file as 1234,5.
                esperado.remove(QLatin1Char('.'));
            }
            EXPECT_EQ(csv[r][c], esperado) << "row " << r << " " << csv[0][c].toStdString();
        }
    }
    EXPECT_TRUE(agrupado) << "no figure above a thousand: the separator went untested";
}

TEST_F(WorkbenchExport, TheRequisitionListGoesToXlsxWithNumbersAsNumbers) {
    // A material of the demo data that is released for purchase.
    const qint64 material = 2;
    auto& t = abre();
    // Zero asks for no family, so the material can be found by its code whatever family it belongs
    // to.
    t.Edit2->setText(QStringLiteral("0"));
    t.Edit1->setText(QString::number(material));
    t.b_executaClick();
    ASSERT_EQ(grade(), std::vector<qint64>{material});
    t.b_adiciona->click();
    // The list must hold exactly one row, since the cell checks below expect the data in row 2 and
    // nothing in row 3.
    ASSERT_EQ(t.Q_Solicitacao_Compra.recordCount(), 1);
    // Drops what adding the material left in the recorder, before exporta() registers its handler
    // for the file dialog.
    fundo_->clear();

    // A name typed without a suffix takes the dialog's type.
    exporta("Solicitacoes1", dir.filePath(QStringLiteral("lista")));
    const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(t.BarraStatus->currentMessage(),
              QStringLiteral("Solicitações exportadas para ") + QDir::toNativeSeparators(path));
    const auto cells = readXlsx(path);
    const QStringList formatos = xlsxStyleFormats(path);
    const QStringList titulos = mostrado(*t.DBGrid2)[0];
    ASSERT_EQ(titulos.value(3), QStringLiteral("Material"));
    // Builds the cell names of the first row: column 0 gives A1 and column 3 gives D1. One letter
    // is enough for up to 26 columns.
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(cells.value(QChar('A' + c) + QStringLiteral("1")).text, titulos[c]);
    // Title index 3 is column D, so D2 is the material's code in the first data row and must be a
    // numeric cell. E2, the name, must be a text cell.
    EXPECT_TRUE(cells.value("D2").number);
    EXPECT_EQ(cells.value("D2").text.toLongLong(), material);
    EXPECT_FALSE(cells.value("E2").number);
    EXPECT_EQ(cells.value("E2").text,
              t.Q_Solicitacao_Compra.field(QStringLiteral("NOME")).asString());
    EXPECT_TRUE(cells.value("G2").number);
    // A cell holds just the index of its style; the list read from the workbook turns that into
    // the number format.
    EXPECT_EQ(formatos.value(cells.value("G2").style), QStringLiteral("###,##0.00"));
    // One requisition fills row 2; a cell in row 3 would be an extra line.
    EXPECT_FALSE(cells.contains("A3"));
}

TEST_F(WorkbenchExport, CancellingTheDialogWritesNothing) {
    auto& t = abre();
    t.b_executaClick();
    fundo_->onModal([](QDialog&) { return int(QDialog::Rejected); });
    t.findChild<QAction*>(QStringLiteral("Materiais1"))->trigger();
    // Proves the dialog did open and was refused. Without this, a menu entry that does nothing
    // would pass too.
    EXPECT_EQ(fundo_->modalCount(), 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // The message that names the exported file belongs to a finished export, so the status bar
    // stays empty after a refusal.
    EXPECT_TRUE(t.BarraStatus->currentMessage().isEmpty());
}

TEST_F(WorkbenchExport, WithoutAWindowTheFileIsTheOneTheScreenWrites) {
    // The screen as the scheduled run opens it: no family, warehouse 90, base date given.
    auto& t = abre();
    t.Edit2->setText(QStringLiteral("0"));
    t.Edit4->setText(QString::number(kAlmox));
    // Set by hand to the same date the filters below carry, so both sides compute from one base
    // date.
    t.DateEdit3->setDate(today());
    t.b_executaClick();
    // Two exports without any material would match and prove nothing.
    ASSERT_GT(t.Q_Material.recordCount(), 0);
    for (const char* nome : {"tela.csv", "tela.xlsx"})
        exporta("Materiais1", dir.filePath(QString::fromLatin1(nome)));

    // The members are company, warehouse, base date and order, all as text. The company and the
    // order are left empty, and the date goes in ISO form, year first.
    const FiltrosExportacao filtros{QString(), QString::number(kAlmox),
                                    today().toString(Qt::ISODate), QString()};
    // The suffix of the file name chooses the format, so the same call writes a CSV here and a
    // workbook on the next line.
    ExportaMateriais(dir.filePath(QStringLiteral("cron.csv")), filtros);
    ExportaMateriais(dir.filePath(QStringLiteral("cron.xlsx")), filtros);
    EXPECT_EQ(readCsv(dir.filePath(QStringLiteral("cron.csv"))),
              readCsv(dir.filePath(QStringLiteral("tela.csv"))));
    // Also ties the file to the screen's query: the title row and one line for each record, so
    // neither side can have dropped rows unnoticed.
    EXPECT_EQ(readCsv(dir.filePath(QStringLiteral("cron.csv"))).size(),
              t.Q_Material.recordCount() + 1);
    // The workbooks are compared cell by cell as read back, not as raw bytes.
    const auto cron = readXlsx(dir.filePath(QStringLiteral("cron.xlsx")));
    const auto tela = readXlsx(dir.filePath(QStringLiteral("tela.xlsx")));
    // The cell names must agree first, or a cell present on one side only would be looked up in
    // the other below.
    ASSERT_EQ(cron.keys(), tela.keys());
    for (const QString& ref : cron.keys()) {
        EXPECT_EQ(cron[ref].text, tela[ref].text) << ref.toStdString();
        // The same text can be stored as a number or as a string; the kind of cell has to match as
        // well.
        EXPECT_EQ(cron[ref].number, tela[ref].number) << ref.toStdString();
    }
}

TEST_F(WorkbenchExport, WithoutAWindowARefusedFilterFailsWithTheScreensMessage) {
    const QString path = dir.filePath(QStringLiteral("cron.csv"));
    // Each case spoils one filter and leaves the others empty, so the message can come from that
    // filter alone. 2026-02-30 has the right shape but is no day of the calendar, and 9x begins
    // with a digit but is no number.
    const struct {
        FiltrosExportacao filtros;
        const char* mensagem;
    } casos[] = {
        {{QString(), QStringLiteral("999999"), QString(), QString()},
         "Almoxarifado não cadastrado ou inativo no Sistema!"},
        {{QString(), QStringLiteral("9x"), QString(), QString()}, "Almoxarifado inválido: '9x'"},
        {{QStringLiteral("999999"), QString(), QString(), QString()},
         "Empresa 999999 não cadastrada ou não permitida ao usuário!"},
        {{QString(), QString(), QStringLiteral("2026-02-30"), QString()},
         "Data base inválida: '2026-02-30' (aaaa-mm-dd)"},
    };
    for (const auto& c : casos) {
        try {
            ExportaMateriais(path, c.filtros);
            // Reached only when the refused filter went through without an exception.
            ADD_FAILURE() << c.mensagem << ": no failure";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
        // Checked whichever way the call ended: a refusal must not leave even an empty file.
        EXPECT_FALSE(QFile::exists(path)) << c.mensagem;
    }
    // A suffix that names neither format is refused with the same exception type, here with no
    // filter that could be at fault.
    EXPECT_THROW(ExportaMateriais(dir.filePath(QStringLiteral("cron.txt")), {}), db::Error);
}
