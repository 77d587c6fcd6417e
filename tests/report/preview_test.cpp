/*
 * Drives the preview dialog through its own widgets and checks page number, scroll position, zoom
 * and status text. Execute shows the dialog modally, so a test hands its steps to MessageRecorder
 * as a callback that runs while the dialog is up. Most checks go through withPreview, which also
 * demands that no message appeared; showing returns the messages for a test that expects one. Each
 * test builds its own report and dialog, so no page or zoom carries over.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "qt_printers.h"
#include "report/paint.h"
#include "report/report.h"
#include "report/row_source.h"
#include "reports/U_Preview.h"
#include "ui/messages.h"

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace zanto::module;
using namespace zanto::report;

namespace {

// Five pages, one row each, every page taller than the screen at page width.
struct FivePages {
    // The report keeps the address of this member, so a copy of the struct would still read the
    // rows of the original. Keep the object in place while the report is in use.
    TableSource rows{{QStringLiteral("N")}};
    Report report;
    FivePages() {
        for (int i = 1; i <= 5; ++i) rows.addRow({i});
        report.detail.height = 20;
        // Gives each row a page of its own, so row numbers and page numbers agree and a sixth row
        // means a sixth page.
        report.detail.newPage = true;
        report.detail.add(
            text(QStringLiteral("n"), QRectF(0, 0, 80, 0), FieldText{QStringLiteral("N"), {}}));
        report.source = &rows;
    }
};

// Opens the preview on the report and runs the steps while it is shown; returns the messages
// shown meanwhile.
std::vector<zanto::ui::ShownMessage> showing(const std::function<void(TF_Preview&)>& steps) {
    FivePages pages;
    zanto::ui::MessageRecorder rec;
    TF_Preview preview;
    bool ran = false;
    rec.onModal([&](QDialog& d) {
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // steps wait for activation before they look at the focus or type.
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QApplication::processEvents();
        ran = true;
        steps(preview);
        return 0;
    });
    preview.Execute(pages.report);
    // Without this check a dialog that never opened would pass, since the expectations inside the
    // steps would not have run.
    EXPECT_TRUE(ran);
    return rec.messages();
}

void withPreview(const std::function<void(TF_Preview&)>& steps) {
    const auto messages = showing(steps);
    // The part after << is evaluated only when the check fails, which is when the list has a front
    // element to read.
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// Keys go to the page field, not to the viewer, so the scrolling tests also depend on the dialog
// passing them on from there.
void key(TF_Preview& p, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(p.NumEdit1, static_cast<Qt::Key>(k), m);
}

}  // namespace

TEST(Preview, OpensOnTheFirstPageWithThePagesProduced) {
    withPreview([](TF_Preview& p) {
        EXPECT_TRUE(p.Executed);
        EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1);
        EXPECT_EQ(p.ppViewer1->pageCount(), 5);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(p.ComboBoxZoom->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página 1 de 5"));
        // A maximum above zero means the page is taller than the view, which the scrolling tests
        // below rely on.
        EXPECT_GT(p.ppViewer1->verticalScrollBar()->maximum(), 0);
    });
}

TEST(Preview, TypingAPageNumberAndEnterShowsThatPage) {
    withPreview([](TF_Preview& p) {
        // The selection matters: typing 4 replaces the 1. Otherwise the field would hold 14 or 41
        // and Enter would end on page 5.
        EXPECT_EQ(p.NumEdit1->selectedText(), QStringLiteral("1"));
        QTest::keyClicks(p.NumEdit1, QStringLiteral("4"));
        key(p, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 4);
        EXPECT_EQ(p.NumEdit1->text(), QStringLiteral("4"));
        EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página 4 de 5"));
        // Beyond the last page: the last page, and the field says so.
        QTest::keyClicks(p.NumEdit1, QStringLiteral("9"));
        key(p, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 5);
        EXPECT_EQ(p.NumEdit1->text(), QStringLiteral("5"));
        key(p, Qt::Key_Home, Qt::ControlModifier);
        // The viewer is already on page 1, so the page number alone would not show that Enter did
        // anything. The field changing from 0 to 1 does.
        QTest::keyClicks(p.NumEdit1, QStringLiteral("0"));
        key(p, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(p.NumEdit1->text(), QStringLiteral("1"));
        QTest::keyClicks(p.NumEdit1, QStringLiteral("4"));
        key(p, Qt::Key_Return);
        // The page field follows the viewer, too.
        p.SpeedButton4->click();
        EXPECT_EQ(p.NumEdit1->text(), QStringLiteral("3"));
    });
}

TEST(Preview, PageDownAtTheBottomShowsTheNextPageFromItsTop) {
    withPreview([](TF_Preview& p) {
        QScrollBar* v = p.ppViewer1->verticalScrollBar();
        p.SpeedButton5->click();
        ASSERT_EQ(p.ppViewer1->absolutePageNo(), 2);
        v->setValue(v->maximum());
        key(p, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(v->value(), 0);

        // Going back lands at the bottom of the previous page, so reading upwards continues
        // without a gap. The last check keeps this meaningful: with a maximum of 0, top and bottom
        // would be the same place.
        key(p, Qt::Key_PageUp);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(v->value(), v->maximum());
        EXPECT_GT(v->value(), 0);
    });
}

TEST(Preview, PageKeysInsideAPageScrollTenSteps) {
    withPreview([](TF_Preview& p) {
        QScrollBar* v = p.ppViewer1->verticalScrollBar();
        // The page needs more than ten steps of room, or Page Down would stop at the bottom and
        // the sums below would not hold. With a step of 20, for example, the values run 200, 220
        // and then 20.
        ASSERT_GT(v->maximum(), 10 * v->singleStep());
        key(p, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(v->value(), 10 * v->singleStep());
        key(p, Qt::Key_Down);
        EXPECT_EQ(v->value(), 11 * v->singleStep());
        key(p, Qt::Key_PageUp);
        EXPECT_EQ(v->value(), v->singleStep());
        // Plain End and Home stay inside the page; only with Ctrl do they change it.
        key(p, Qt::Key_End);
        EXPECT_EQ(v->value(), v->maximum());
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        key(p, Qt::Key_Home);
        EXPECT_EQ(v->value(), 0);
    });
}

TEST(Preview, CtrlHomeAndCtrlEndGoToTheFirstAndLastPage) {
    withPreview([](TF_Preview& p) {
        key(p, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 5);
        // On the last page Page Down has nowhere to go.
        QScrollBar* v = p.ppViewer1->verticalScrollBar();
        v->setValue(v->maximum());
        key(p, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 5);
        key(p, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
    });
}

TEST(Preview, ZoomChoicesSetTheViewerAndReturnToThePageField) {
    withPreview([](TF_Preview& p) {
        // The dialog opens at page width, so the scale read here is the reference that choosing
        // page width again has to reproduce.
        const double byWidth = p.ppViewer1->scale();
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand. The focus is moved to the combo box first, so that finding it in the page field
        // afterwards proves it was sent back.
        auto choose = [&](const QString& item) {
            p.ComboBoxZoom->setFocus();
            p.ComboBoxZoom->setCurrentIndex(p.ComboBoxZoom->findText(item));
            emit p.ComboBoxZoom->activated(p.ComboBoxZoom->currentIndex());
            EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1) << item.toStdString();
        };
        choose(QStringLiteral("Página Inteira"));
        EXPECT_LT(p.ppViewer1->scale(), byWidth);
        EXPECT_EQ(p.ppViewer1->zoom(), Viewer::Zoom::WholePage);
        choose(QStringLiteral("50%"));
        EXPECT_DOUBLE_EQ(p.ppViewer1->scale(), 0.5);
        choose(QStringLiteral("Tamanho Normal"));
        EXPECT_DOUBLE_EQ(p.ppViewer1->scale(), 1.0);
        choose(QStringLiteral("Largura da Página"));
        EXPECT_DOUBLE_EQ(p.ppViewer1->scale(), byWidth);
    });
}

TEST(Preview, APageNumberWithDecimalsFailsAsAConversionError) {
    // Uses showing because withPreview would fail on the very message this test expects.
    const auto messages = showing([](TF_Preview& p) {
        // Only pasting can put decimals there.
        p.NumEdit1->setText(QStringLiteral("2,5"));
        key(p, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("2,5"))) << messages[0].text.toStdString();
}

TEST(Preview, ImprimeSendsThePagesToTheEnginesPrintPath) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    QTemporaryDir dir;
    const QString before = printSettings().fallbackPdf;
    printSettings().fallbackPdf = dir.filePath(QStringLiteral("previa.pdf"));
    withPreview([&](TF_Preview& p) {
        p.B_Imprime->click();
        EXPECT_EQ(p.L_Status->text(), QStringLiteral("Gravado em ") + printSettings().fallbackPdf);
    });
    // The path is read from the setting, so this check has to come before the old value is
    // restored.
    EXPECT_TRUE(QFile::exists(printSettings().fallbackPdf));
    printSettings().fallbackPdf = before;
}

TEST(Preview, EveryShowingProducesThePagesAnew) {
    FivePages pages;
    zanto::ui::MessageRecorder rec;
    TF_Preview preview;
    std::vector<int> counts;
    auto count = [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QApplication::processEvents();
        counts.push_back(preview.ppViewer1->pageCount());
        return 0;
    };
    rec.onModal(count);
    preview.Execute(pages.report);
    // The same dialog is shown again after a row was added. Pages kept from the first showing
    // would give 5 once more instead of 6.
    pages.rows.addRow({6});
    rec.onModal(count);
    preview.Execute(pages.report);
    EXPECT_EQ(counts, (std::vector<int>{5, 6}));
}
