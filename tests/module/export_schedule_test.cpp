// The workbench's export as a scheduled job runs it: the same data and arguments give the same
// file, whatever the screen remembers for its user, and an asked order sorts the rows.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "db/errors.h"
#include "requisition/ExportaGrade.h"
#include "spreadsheet_files.h"
#include "workbench_fixture.h"

using namespace zanto;
using namespace zanto::test;
using zanto::module::ExportaMateriais;
using zanto::module::FiltrosExportacao;

namespace {

// Exports with no window and reads the CSV back. The screen comes into it only where a test opens
// it to leave preferences behind.
class ScheduledExport : public WorkbenchScreen {
  protected:
    QList<QStringList> exporta(const QString& nome, const FiltrosExportacao& filtros = {}) {
        // Relative names land in the fixture's temporary directory. A refused export throws, so
        // the file is not read back in that case.
        const QString path = dir.filePath(nome);
        ExportaMateriais(path, filtros);
        return readCsv(path);
    }
    // The file's lines as text, for a readable failure.
    static std::vector<std::string> linhas(const QList<QStringList>& csv) {
        std::vector<std::string> out;
        for (const QStringList& l : csv) out.push_back(l.join(QLatin1Char(';')).toStdString());
        return out;
    }
    // A copy of each stored key with its value. Two copies compare equal only if no key was added,
    // removed or changed between them.
    static std::map<QString, QVariant> lembrado() {
        std::map<QString, QVariant> out;
        const auto p = module::Preferencias();
        for (const QString& chave : p->allKeys()) out[chave] = p->value(chave);
        return out;
    }
    // A grid figure as a number: the file's decimal comma, no thousands separator.
    static double numero(const QString& texto) {
        // Works on a copy because replace() changes the string in place: "1234,5" becomes
        // "1234.5". Text that is no number, an empty cell included, gives 0.
        return QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ScheduledExport, WhatTheScreenRemembersNeitherChangesTheFileNorIsChangedByIt) {
    // The reference file has to be written before the screen is opened, while the preferences set
    // below do not exist yet.
    const QList<QStringList> antes = exporta(QStringLiteral("antes.csv"));
    // More rows than the family plus the title row. If the family were the whole export, a
    // remembered family filter that leaked in could not be told apart.
    ASSERT_GT(antes.size(), int(kFamilia90.size()) + 1);

    // The buyer narrows the screen to one family, sorts and rearranges it, filters the grid
    // and leaves: all of it is remembered for the next session.
    auto& t = abre();
    t.b_executaClick();
    ASSERT_EQ(grade(), kFamilia90);
    t.cxGrid1->sortByColumn(t.cxGrid1->datasetModel()->columnOf(QStringLiteral("CODIGO_MATERIAL")),
                            Qt::DescendingOrder);
    QHeaderView* h = t.cxGrid1->horizontalHeader();
    // moveSection() takes on-screen positions, not model columns. The model column can serve as
    // one only while the header is still in its original order.
    h->moveSection(t.cxGrid1->datasetModel()->columnOf(QStringLiteral("ESTOQUE_ATUAL")), 0);
    t.FiltroGrade->setText(QString::number(kMatA));
    t.reject();
    // Leaving and destroying the screen both come before the snapshot, so whatever either of them
    // stores is in it. The reference t must not be used from here on.
    tela_.reset();
    const std::map<QString, QVariant> guardado = lembrado();
    // Without these four keys the comparisons below would also pass for a screen that remembered
    // nothing.
    for (const char* chave : {"workbench/ordem", "workbench/colunas", "workbench/filtros/familia",
                              "workbench/filtros/filtroGrade"})
        ASSERT_EQ(guardado.count(QString::fromLatin1(chave)), 1u) << chave;

    EXPECT_EQ(linhas(exporta(QStringLiteral("depois.csv"))), linhas(antes));
    // Compared after the second export, so a preference written by the export itself would show up
    // here.
    EXPECT_EQ(lembrado(), guardado);
}

TEST_F(ScheduledExport, TheAskedOrderSortsTheRowsAndTiesKeepTheQueryOrder) {
    const QList<QStringList> padrao = exporta(QStringLiteral("padrao.csv"));
    // The title row and at least two materials: a single row is sorted under any order.
    ASSERT_GT(padrao.size(), 2);
    const QStringList titulos = padrao[0];
    // The column may be given by field name or by title, in either case. The direction may be left
    // out, which means ascending, and neither its case nor a space after the comma matters.
    const struct {
        const char* ordem;
        const char* titulo;
        bool decrescente;
    } casos[] = {
        {"CODIGO_MATERIAL,desc", "Código", true},
        {"código", "Código", false},
        {"Sugestão, DESC", "Sugestão", true},
        {"saldo,asc", "Saldo", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        // indexOf() gives -1 for a title that is not in the file; the assertion stops the test
        // before that is used as an index.
        const int coluna = int(titulos.indexOf(QString::fromUtf8(c.titulo)));
        ASSERT_GE(coluna, 0);
        QList<QStringList> esperado = padrao.mid(1);
        // A stable sort of the default rows is the rule for ties. With balances a=5, b=5, c=3 in
        // query order, ascending gives c, a, b and descending gives a, b, c: the pair a, b is not
        // reversed, because both comparisons are false for equal values.
        std::stable_sort(esperado.begin(), esperado.end(),
                         [&](const QStringList& a, const QStringList& b) {
                             const double x = numero(a[coluna]), y = numero(b[coluna]);
                             return c.decrescente ? x > y : x < y;
                         });
        // The titles were taken off before sorting, where they would have counted as 0, and go
        // back on top here.
        esperado.prepend(titulos);
        // The order is the fourth member of the filters; the three before it stay empty, as in the
        // default export. Each case writes over the file of the one before.
        const QList<QStringList> ordenado =
            exporta(QStringLiteral("ordenado.csv"), {{}, {}, {}, QString::fromUtf8(c.ordem)});
        EXPECT_EQ(linhas(ordenado), linhas(esperado));
        // Keeps a case from passing with its order ignored: the sorted file must differ from the
        // default one.
        EXPECT_NE(linhas(ordenado), linhas(padrao));
    }
}

TEST_F(ScheduledExport, AnOrderThatNamesNoColumnWritesNothing) {
    // One name serves all the cases, since none of them may leave a file there.
    const QString path = dir.filePath(QStringLiteral("recusado.csv"));
    // ESTOQUE is just the beginning of a field name such as ESTOQUE_ATUAL, so a partial name is
    // unknown, not matched. An empty column, a wrong direction or a third part makes the order
    // malformed, which has a message of its own. Both messages quote the order as it was given.
    const struct {
        const char* ordem;
        const char* mensagem;
    } casos[] = {
        {"ESTOQUE", "Coluna desconhecida na ordem: 'ESTOQUE'"},
        {"Código,acima", "Ordem inválida: 'Código,acima' (COLUNA, COLUNA,asc ou COLUNA,desc)"},
        {",desc", "Ordem inválida: ',desc' (COLUNA, COLUNA,asc ou COLUNA,desc)"},
        {"Código,desc,asc",
         "Ordem inválida: 'Código,desc,asc' (COLUNA, COLUNA,asc ou COLUNA,desc)"},
    };
    for (const auto& c : casos) {
        try {
            ExportaMateriais(path, {{}, {}, {}, QString::fromUtf8(c.ordem)});
            // Reached only if the export did not throw. The loop goes on, so the remaining cases
            // are still tried.
            ADD_FAILURE() << c.ordem << ": no failure";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_FALSE(QFile::exists(path)) << c.ordem;
    }
}
