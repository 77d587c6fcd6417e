/*
 * Lays out two printed reports from test data and checks the resulting pages item by item: their
 * texts, fonts, boxes in millimetres and page breaks. The requisition summary joins two sources:
 * its own query, narrowed to chosen requisition numbers, and an in-memory copy of the screen's
 * list that supplies the consumption and stock figures. The observation report prints straight
 * from a dataset that must be filled and opened before the report is built on it. In both cases
 * run() returns a document of pages, and the tests look items up by component name. One test also
 * writes the document to a PDF and reads its text back.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>

#include "erp_fixture.h"
#include "pdf_text.h"
#include "qt_printers.h"
#include "report/paint.h"
#include "reports/U_Relatorio_Observacao.h"
#include "reports/U_Relatorio_Solicitacao_Compra.h"
#include "reports/U_Relatorio_Solicitacao_Compra_Sql.h"
#include "requisition/U_Solicitacao_Compra_Direta_Sql.h"

using namespace zanto;
using namespace zanto::test;
using zanto::module::TF_Relatorio_Solicitacao_Compra;
using zanto::module::TppRelatorioObservacao;
namespace summary = zanto::module::U_Relatorio_Solicitacao_Compra;
namespace workbench = zanto::module::U_Solicitacao_Compra_Direta;

namespace {

// Tolerance in millimetres: positions are sums of converted fractions, so exact equality of
// doubles could fail on rounding alone.
constexpr double kEps = 1e-6;
// A fixed moment, so that a printed date and time can be compared with a literal text.
QDateTime printTime() { return QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0)); }

// An in-memory dataset of numeric columns, filled row by row.
void fill(db::Dataset& d, const QStringList& fields, const std::vector<std::vector<double>>& rows) {
    // The fields are declared before createDataset(), and the rows are appended after it. Each row
    // must hold at least as many values as there are fields, because row[i] is read without a
    // bounds check.
    for (const QString& f : fields) d.addField(f, db::FieldType::Float);
    d.createDataset();
    for (const auto& row : rows) {
        d.append();
        for (int i = 0; i < fields.size(); ++i) d.field(fields[i]).setAsFloat(row[i]);
        d.post();
    }
}

// Keeps the list and the report as members, so a test can change the list after print() and run
// the same report again.
class SummaryReport : public ErpTest {
  protected:
    void SetUp() override {
        ErpTest::SetUp();
        // The screen's list: its rows in the stored requisitions' warehouses (90, 91, 92),
        // a row of another year under kR1's number, and the cursor on the last row.
        const double ano = today().year();
        // The 99s occur in no expected text, so a lookup by number alone, ignoring the year, would
        // show up as 99,00 on the page of kR1.
        fill(lista_,
             {"ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "CODIGO_ALMOXARIFADO", "MEDIA_CONSUMO",
              "ESTOQUE_ATUAL", "SUGESTAO_COMPRA"},
             {{ano - 1, double(kR1), 90, 99, 99, 99},
              {ano, double(kR1), 90, 1.5, 2, 3},
              {ano, double(kR2), 91, 4, 5, 6},
              {ano, double(kR3), 92, 1234.5, 45, 0}});
        // With the cursor left on the row of kR3, a report that read the current row instead of
        // searching would print that row's figures on the other pages too.
        lista_.last();
    }

    // The layout as the print button prepares it, over the selected numbers.
    report::Document print(const std::vector<qint64>& numbers) {
        // Replaces the report of an earlier call. The number filter has to be added before open(),
        // since it is part of the query text that open() runs.
        relatorio_ = std::make_unique<TF_Relatorio_Solicitacao_Compra>(lista_);
        // A null image stands for the logo, so the layout needs no picture from outside the test.
        relatorio_->FonteLogotipo = [] { return QImage(); };
        relatorio_->Q_Relatorio.addSql(summary::filtroNumeros(numbers));
        relatorio_->Q_Relatorio.open();
        return relatorio_->run({printTime()});
    }

    static QString textOf(const report::Page& p, const char* name) {
        // A missing item is recorded as a failure but gives an empty text, so the caller's
        // remaining checks still run instead of dereferencing null.
        const report::TextItem* t = p.find(QString::fromLatin1(name));
        EXPECT_NE(t, nullptr) << name;
        return t ? t->text() : QString();
    }

    // Declared before the report that is built on it: members are destroyed in reverse order, so
    // the list outlives the report.
    db::Dataset lista_;
    std::unique_ptr<TF_Relatorio_Solicitacao_Compra> relatorio_;
};

// Shares one dataset between the query and the report. Rows are added first, then open() reads
// them, and only then is the report constructed over q_.
class ObservationReport : public ErpTest {
  protected:
    // Every observation of the material, as the observation dialog asks for them.
    void open(qint64 material) {
        q_.setSqlText(workbench::Q_Observacao_Material().join(QLatin1Char('\n')));
        q_.param(QStringLiteral("codigo_material")).setAsFloat(double(material));
        q_.param(QStringLiteral("todas")).setAsString(QStringLiteral("S"));
        q_.open();
    }
    void addObservation(qint64 material, const QString& text) {
        exec(QStringLiteral("INSERT INTO OBSERVACAO_MATERIAL (CODIGO_MATERIAL, OBSERVACAO) "
                            "VALUES (%1, '%2')")
                 .arg(material)
                 .arg(text));
    }

    db::Dataset q_{QStringLiteral("Data_Base")};
};

}  // namespace

// The pages are looked up by the number printed on them, so the test does not fix the page order.
// Page numbers, however, must run 1, 2, 3 over the whole print.
TEST_F(SummaryReport, APagePerSelectedRequisitionCountedOverThePrint) {
    const report::Document doc = print({kR1, kR3, kR2});
    ASSERT_EQ(doc.pageCount(), 3);

    struct Expected {
        QString company, requester, quantity, itemQuantity;
    };
    // kR3 differs in company and requester, which exposes data carried over from another page. The
    // same quantity appears in two formats: 5,00 in the heading part and 5 in the item line.
    const std::map<qint64, Expected> expected = {
        {kR1, {"( 90) EMPRESA TESTE NOVENTA", "ANA TESTE", "5,00", "5"}},
        {kR2, {"( 90) EMPRESA TESTE NOVENTA", "ANA TESTE", "7,00", "7"}},
        {kR3, {"( 91) EMPRESA TESTE NOVENTA E UM", "BRUNO TESTE", "11,00", "11"}},
    };
    std::set<qint64> printed;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const report::Page& p = doc.pages[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(textOf(p, "QRSysData2"), QString::number(i + 1));
        EXPECT_EQ(p.findAll(QStringLiteral("QRDBTextNUMERO_SOLICITACAO")).size(), 1u);
        const qint64 number = textOf(p, "QRDBTextNUMERO_SOLICITACAO").toLongLong();
        printed.insert(number);
        ASSERT_TRUE(expected.count(number)) << number;
        const Expected& e = expected.at(number);
        EXPECT_EQ(textOf(p, "QRDBTextRAZAO_SOCIAL"), e.company);
        EXPECT_EQ(textOf(p, "QRDBTextSOLICITANTE"), e.requester);
        EXPECT_EQ(textOf(p, "QRDBTextQUANTIDADE"), e.quantity);
        EXPECT_EQ(textOf(p, "QRDBTextItemQUANTIDADE"), e.itemQuantity);
        EXPECT_EQ(textOf(p, "QRDBTextANO_SOLICITACAO"), QString::number(today().year()));
        EXPECT_EQ(textOf(p, "QRDBTextDATA"), m0().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(textOf(p, "QRDBTextItemMATERIAL"), QStringLiteral("TST A ABAIXO DO MINIMO"));
        EXPECT_EQ(textOf(p, "QRDBTextGRUPO"), QStringLiteral("GRUPO TESTE"));
    }
    // With three pages counted above, a set of three numbers proves that no requisition was
    // printed twice in place of another.
    EXPECT_EQ(printed, (std::set<qint64>{kR1, kR2, kR3}));
}

TEST_F(SummaryReport, FrameChangesAndFieldPositions) {
    // The page is copied out, because the document returned by print() is a temporary that ends
    // with this statement.
    const report::Page p = print({kR1}).pages.at(0);
    // 56 units of 1/96 inch are 56 × 25.4 / 96 ≈ 14.82 mm; with the 10 mm margin the detail starts
    // about 24.82 mm from the top of the page.
    const double band = 10 + 56 * 25.4 / 96;  // the detail starts under the frame's header
    const report::TextItem* title = p.find(QStringLiteral("QRLabel1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->lines.join(QLatin1Char(' ')), QStringLiteral("Solicitação de Compras"));
    EXPECT_NEAR(title->box.left(), 10 + 138.6, kEps);
    EXPECT_NEAR(title->box.width(), 51.3, kEps);
    EXPECT_EQ(title->font.pointSizeF(), 14);

    // The footer's rule sits above the footer band.
    const double footer = 297 - 10 - 34 * 25.4 / 96;
    // The footer band starts at 297 − 10 − 8.996 ≈ 278.00 mm, so the rule is expected at about
    // 273.50 mm. The page has other lines, hence the search for one at that height that also
    // starts at the left margin.
    EXPECT_TRUE(std::any_of(p.lines.begin(), p.lines.end(), [&](const report::LineItem& l) {
        return std::abs(l.line.y1() - (footer - 4.5)) < kEps && std::abs(l.line.x1() - 10) < kEps;
    }));
    EXPECT_NEAR(p.find(QStringLiteral("QRLabel4"))->box.top(), footer + 1.5, kEps);

    // Left is measured from the 10 mm margin and top from the start of the detail band. A negative
    // width means that the width is not checked.
    struct Position {
        const char* name;
        double left, top, width;
        QString text;
    };
    // For example, QRDBTextQUANTIDADE is expected at 10 + 33.3 = 43.3 mm from the left and about
    // 24.82 + 11.9 = 36.72 mm from the top. The 3,00 of QRLabelSUGESTAO_COMPRA comes from this
    // year's list row for kR1, not from the 99 of the year before.
    const Position positions[] = {
        {"QRLabelEmpresa", 2.1, 0.5, -1, "Empresa:"},
        {"QRDBTextNUMERO_SOLICITACAO", 157.8, 0.3, 31.1, QString::number(kR1)},
        {"QRDBTextQUANTIDADE", 33.3, 11.9, 17.2, "5,00"},
        {"QRDBTextMATERIAL", 54.2, 23.0, 134.9, "TST A ABAIXO DO MINIMO"},
        {"QRLabelConsumo", 0.0, 64.0, 77.8, "Consumo nos últimos 3 meses"},
        {"QRLabelSUGESTAO_COMPRA", 176.7, 76.2, 11.6, "3,00"},
        {"QRDBTextItemCODIGO_MATERIAL", 12.4, 88.9, 22.5, QString::number(kMatA)},
    };
    for (const Position& e : positions) {
        SCOPED_TRACE(e.name);
        const report::TextItem* t = p.find(QString::fromLatin1(e.name));
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->box.left(), 10 + e.left, kEps);
        EXPECT_NEAR(t->box.top(), band + e.top, kEps);
        if (e.width > 0) {
            EXPECT_NEAR(t->box.width(), e.width, kEps);
        }
        EXPECT_EQ(t->text(), e.text);
    }
    EXPECT_EQ(p.find(QStringLiteral("QRDBTextQUANTIDADE"))->align, report::HAlign::Right);
    EXPECT_EQ(p.find(QStringLiteral("QRDBTextMATERIAL"))->font.family(), QStringLiteral("Verdana"));
    EXPECT_FALSE(p.find(QStringLiteral("QRDBTextMATERIAL"))->font.bold());
    EXPECT_TRUE(p.find(QStringLiteral("QRLabelEmpresa"))->font.bold());
}

TEST_F(SummaryReport, EachPageTakesTheFiguresOfItsOwnListRowAndWarehouseAtPrintTime) {
    // Material A has an active stock row in warehouse 90 only (minimum 10).
    struct Expected {
        QString media, estoque, sugestao, minimo;
    };
    // An absent stock row leaves the minimum blank, while a real zero is printed: kR3 shows 0,00
    // as its suggestion but nothing as its minimum.
    const std::map<qint64, Expected> expected = {
        {kR1, {"1,50", "2,00", "3,00", "10,00"}},
        {kR2, {"4,00", "5,00", "6,00", ""}},
        {kR3, {"1.234,50", "45,00", "0,00", ""}},
    };
    const report::Document doc = print({kR1, kR2, kR3});
    ASSERT_EQ(doc.pageCount(), 3);
    for (const report::Page& p : doc.pages) {
        const qint64 number = textOf(p, "QRDBTextNUMERO_SOLICITACAO").toLongLong();
        SCOPED_TRACE(number);
        ASSERT_TRUE(expected.count(number));
        const Expected& e = expected.at(number);
        EXPECT_EQ(textOf(p, "QRLabelMEDIA_CONSUMO"), e.media);
        EXPECT_EQ(textOf(p, "QRLabelESTOQUE_ATUAL"), e.estoque);
        EXPECT_EQ(textOf(p, "QRLabelSUGESTAO_COMPRA"), e.sugestao);
        EXPECT_EQ(textOf(p, "QRLabelESTOQUE_MINIMO"), e.minimo);
    }
    EXPECT_EQ(lista_.recNo(), 4);  // printing never moves the list

    // Read while printing, not when the layout was made: the list and the stock rows as they
    // are at the next print.
    lista_.setRecNo(2);
    // Record numbers start at 1, so record 2 is this year's row of kR1; record 1 is the row of the
    // previous year.
    lista_.edit();
    lista_.field(QStringLiteral("MEDIA_CONSUMO")).setAsFloat(7.25);
    lista_.post();
    exec(QStringLiteral("UPDATE ESTOQUE SET ESTOQUE_MINIMO = 12 WHERE CODIGO_MATERIAL = %1 "
                        "AND CODIGO_ALMOXARIFADO = 90")
             .arg(kMatA));
    // Counts the pages of kR1, since the loop skips all others and would otherwise pass without
    // having checked anything.
    int vistas = 0;
    for (const report::Page& again : relatorio_->run({printTime()}).pages) {
        if (textOf(again, "QRDBTextNUMERO_SOLICITACAO") != QString::number(kR1)) continue;
        ++vistas;
        EXPECT_EQ(textOf(again, "QRLabelMEDIA_CONSUMO"), QStringLiteral("7,25"));
        EXPECT_EQ(textOf(again, "QRLabelESTOQUE_MINIMO"), QStringLiteral("12,00"));
    }
    EXPECT_EQ(vistas, 1);
}

TEST_F(SummaryReport, ALongObservationIsCutAtTheBottomOfItsBox) {
    QStringList paragraphs;
    // Each paragraph is short enough for one printed line, so lines and paragraphs can be compared
    // one to one below.
    for (int i = 1; i <= 8; ++i) paragraphs << QStringLiteral("Linha %1 da observacao").arg(i);
    exec(QStringLiteral("UPDATE SOLICITACAO_COMPRA SET OBSERVACAO = '%1' "
                        "WHERE NUMERO_SOLICITACAO = %2")
             .arg(paragraphs.join(QLatin1Char('\n')))
             .arg(kR1));
    const report::Document doc = print({kR1});
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& p = doc.pages[0];
    const report::TextItem* obs = p.find(QStringLiteral("QRDBTextOBSERVACAO"));
    ASSERT_NE(obs, nullptr);
    // Only whole lines count: the cast drops the fraction, so a line height of 4 mm would give
    // 11.6 / 4 = 2.9, that is 2 lines.
    const int fit = static_cast<int>(11.6 / obs->lineHeight);
    ASSERT_GE(fit, 1);
    // Some paragraphs must be left over, or nothing would be cut and the comparison below would
    // prove nothing.
    ASSERT_LT(fit, paragraphs.size());
    EXPECT_EQ(obs->lines, paragraphs.mid(0, fit));
    EXPECT_NEAR(obs->box.height(), 11.6, kEps);
    // The band keeps its height: the rule under the observation stays where it was.
    const double band = 10 + 56 * 25.4 / 96;
    // The rule is expected at about 24.82 + 63.5 = 88.32 mm; a band that grew with the eight
    // paragraphs would push it down.
    EXPECT_TRUE(std::any_of(p.lines.begin(), p.lines.end(), [&](const report::LineItem& l) {
        return std::abs(l.line.y1() - (band + 63.5)) < kEps;
    }));
}

TEST_F(SummaryReport, ThePdfHoldsEachRequisitionOnItsOwnPage) {
    QTemporaryDir dir;
    // These two requisitions have different requesters and averages, which the negative checks
    // below need; kR1 and kR2 share a requester. The averages also do not contain each other: 1,50
    // is no part of 1.234,50.
    const report::Document doc = print({kR1, kR3});
    const QString file = dir.filePath(QStringLiteral("resumo.pdf"));
    report::writePdf(doc, file);
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const report::Page& p = doc.pages[i];
        const report::Page& other = doc.pages[1 - i];
        EXPECT_TRUE(pages[i].contains(textOf(p, "QRDBTextNUMERO_SOLICITACAO")));
        EXPECT_TRUE(pages[i].contains(textOf(p, "QRDBTextSOLICITANTE")));
        EXPECT_TRUE(pages[i].contains(textOf(p, "QRDBTextRAZAO_SOCIAL")));
        EXPECT_FALSE(pages[i].contains(textOf(other, "QRDBTextSOLICITANTE")));
        for (const char* text : {"Consumo nos últimos 3 meses", "Média de Consumo:", "Página: "})
            EXPECT_TRUE(pages[i].contains(QString::fromUtf8(text))) << text;
        EXPECT_TRUE(pages[i].contains(textOf(p, "QRLabelMEDIA_CONSUMO")));
        EXPECT_FALSE(pages[i].contains(textOf(other, "QRLabelMEDIA_CONSUMO")));
    }
}

TEST_F(ObservationReport, ListsEveryObservationRowOverThePages) {
    // Enough rows for a second page; each page repeats the header and counts itself.
    for (int i = 1; i <= 50; ++i) addObservation(kMatA, QStringLiteral("OBS EXTRA %1").arg(i));
    open(kMatA);
    // The 50 rows added here plus the two the material already has. At 5.556 mm a row, about 44
    // fit between header and footer, so 52 rows take two pages.
    ASSERT_EQ(q_.rowCount(), 52);
    TppRelatorioObservacao r(q_);
    const report::Document doc = r.run({printTime()});
    ASSERT_EQ(doc.pageCount(), 2);

    QStringList printed;
    for (const report::Page& p : doc.pages)
        for (const report::TextItem* t : p.findAll(QStringLiteral("ppDBMemo1")))
            printed << t->text();
    QStringList rows;
    for (int i = 0; i < q_.rowCount(); ++i)
        rows << q_.displayTextAt(i, q_.field(QStringLiteral("OBSERVACAO")).index());
    // Comparing the whole lists in order catches a row lost, repeated or moved at the page break.
    EXPECT_EQ(printed, rows);
    EXPECT_TRUE(rows.contains(QStringLiteral("OBS TESTE UM")));
    EXPECT_TRUE(rows.contains(QStringLiteral("OBS TESTE DOIS")));

    for (int i = 0; i < doc.pageCount(); ++i) {
        const report::Page& p = doc.pages[i];
        EXPECT_EQ(p.find(QStringLiteral("ppDBText1"))->text(), QString::number(kMatA));
        EXPECT_EQ(p.find(QStringLiteral("ppDBText2"))->text(),
                  QStringLiteral("TST A ABAIXO DO MINIMO"));
        EXPECT_EQ(p.find(QStringLiteral("ppLabel1"))->text(),
                  QStringLiteral("Observação de Material"));
        EXPECT_EQ(p.find(QStringLiteral("ppLabel5"))->text(), module::kNomeProduto);
        EXPECT_EQ(p.find(QStringLiteral("ppSystemVariable2"))->text(),
                  QStringLiteral("Pág. %1").arg(i + 1));
    }
}

TEST_F(ObservationReport, PageAndFieldPositions) {
    open(kMatA);
    TppRelatorioObservacao r(q_);
    // The picture's 40 × 20 pixels do not match the shape of its frame, so the box checked below
    // is the frame's and not one derived from the picture.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    r.ppImage1->image = logo;
    const report::Page p = r.run({printTime()}).pages.at(0);
    EXPECT_DOUBLE_EQ(p.size.width(), 210);
    EXPECT_DOUBLE_EQ(p.size.height(), 297);
    const double m = 6.35;
    ASSERT_EQ(p.images.size(), 1u);
    EXPECT_EQ(p.images[0].box, QRectF(m, m + 0.265, 52.917, 15.875));
    EXPECT_EQ(p.images[0].fit, report::ImageFit::Center);

    struct Position {
        const char* name;
        double left, top;
    };
    // The detail starts at 6.35 + 33.867 = 40.217 mm and the footer at 297 − 6.35 − 5.027 =
    // 285.623 mm.
    const double detail = m + 33.867;
    const double footer = 297 - m - 5.027;
    // Here the tops are already measured from the edge of the page, while the lefts still lack the
    // margin, which is added in the loop.
    for (const Position& e :
         {Position{"ppLabel1", 111.919, m + 5.821}, Position{"ppDBText1", 0, m + 23.548},
          Position{"ppDBText2", 11.377, m + 23.548},
          Position{"ppSystemVariable1", 148.961, footer + 0.794},
          Position{"ppSystemVariable2", 179.917, footer + 0.794}}) {
        SCOPED_TRACE(e.name);
        const report::TextItem* t = p.find(QString::fromLatin1(e.name));
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->box.left(), m + e.left, kEps);
        EXPECT_NEAR(t->box.top(), e.top, kEps);
    }
    const auto memos = p.findAll(QStringLiteral("ppDBMemo1"));
    ASSERT_EQ(memos.size(), 2u);
    EXPECT_NEAR(memos[0]->box.top(), detail + 0.529, kEps);
    // The second row lies exactly one band height, 5.556 mm, below the first.
    EXPECT_NEAR(memos[1]->box.top(), detail + 5.556 + 0.529, kEps);
    EXPECT_EQ(p.find(QStringLiteral("ppDBText1"))->align, report::HAlign::Right);
    EXPECT_EQ(p.find(QStringLiteral("ppSystemVariable1"))->text(),
              QStringLiteral("14/12/2026 10:30:00"));
}

TEST_F(ObservationReport, ALongObservationIsCutAtTheBottomOfItsBox) {
    // 80 words without a line break, 639 characters once the last space is trimmed. This row is
    // cut after wrapping, whereas the other one is cut at its explicit line break.
    const QString longLine = QStringLiteral("palavra ").repeated(80).trimmed();
    addObservation(kMatB, QStringLiteral("PRIMEIRA LINHA\nSEGUNDA LINHA"));
    addObservation(kMatB, longLine);
    open(kMatB);
    ASSERT_EQ(q_.rowCount(), 2);
    TppRelatorioObservacao r(q_);
    const report::Page p = r.run({printTime()}).pages.at(0);
    const auto memos = p.findAll(QStringLiteral("ppDBMemo1"));
    ASSERT_EQ(memos.size(), 2u);
    const int fit = static_cast<int>(4.498 / memos[0]->lineHeight);
    // The expectations below are written for a box that holds exactly one line, so a font that
    // changes this stops the test here.
    ASSERT_EQ(fit, 1);
    EXPECT_EQ(memos[0]->lines, QStringList{QStringLiteral("PRIMEIRA LINHA")});
    ASSERT_EQ(memos[1]->lines.size(), 1);
    // The wrapped line must be the beginning of the text and shorter than it, which shows that the
    // end was dropped and not the start.
    EXPECT_TRUE(longLine.startsWith(memos[1]->lines[0]));
    EXPECT_LT(memos[1]->lines[0].size(), longLine.size());
    EXPECT_NEAR(memos[1]->box.height(), 4.498, kEps);
    // The band does not grow with its text.
    EXPECT_NEAR(memos[1]->box.top() - memos[0]->box.top(), 5.556, kEps);
}

TEST_F(ObservationReport, TheBeforePrintHookRunsBeforeEveryLayout) {
    open(kMatA);
    TppRelatorioObservacao r(q_);
    int loads = 0, calls = 0;
    // What the owning screen does: load the logo once, remembered in the image's tag.
    r.beforePrint = [&](report::Report&) {
        // Counted ahead of the early return, so calls gives the number of layouts even when the
        // logo is not loaded again.
        ++calls;
        // A tag of 0 means not loaded yet. On the second run the tag is 1, so the hook returns
        // here and the image set by the first run stays in place.
        if (!r.ppImage1->enabled || r.ppImage1->tag != 0) return;
        r.ppImage1->tag = 1;
        ++loads;
        QImage logo(30, 10, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        r.ppImage1->image = logo;
    };
    // The image must be there on the very first run, which holds only if the hook is called before
    // the layout takes its images.
    EXPECT_EQ(r.run({printTime()}).pages.at(0).images.size(), 1u);
    EXPECT_EQ(r.run({printTime()}).pages.at(0).images.size(), 1u);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(loads, 1);
}
