// The requisition summary printed on a real CUPS queue (CUPS-PDF) through the workbench's own
// print path. CTest's fixture (cups_pdf_queue.sh) makes the queue and names it and the folder
// its files land in through ZANTO_TEST_CUPS_QUEUE and ZANTO_TEST_CUPS_OUT.
#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QToolButton>

#include "pdf_text.h"
#include "qt_printers.h"
#include "report/preview_dialog.h"
#include "report/viewer.h"
#include "workbench_fixture.h"

using namespace zanto;
using namespace zanto::test;

namespace {

// Jobs of the queue not yet done; -1 when the scheduler cannot be asked.
int pendentes(const QString& fila) {
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), fila});
    // waitForFinished is false for a program that did not start as well as for one still running
    // after 10 seconds, so a machine without lpstat also gives -1.
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return -1;
    // lpstat prints a line for each job and nothing for an empty queue. Skipping empty parts makes
    // that nothing count as 0; a plain split would give one empty piece, and so 1.
    return QString::fromUtf8(p.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .size();
}

class CupsPrinting : public WorkbenchScreen {
  protected:
    void SetUp() override {
        WorkbenchScreen::SetUp();
        fila_ = qEnvironmentVariable("ZANTO_TEST_CUPS_QUEUE");
        saida_ = qEnvironmentVariable("ZANTO_TEST_CUPS_OUT");
        // GTEST_SKIP returns from SetUp at this point, so PRINTER has not been changed yet and the
        // test body does not run.
        if (fila_.isEmpty() || saida_.isEmpty())
            GTEST_SKIP() << "needs the CUPS-PDF queue of CTest's cups_pdf fixture";
        // The queue is this process's default printer only, never the machine's.
        antes_ = qgetenv("PRINTER");
        qputenv("PRINTER", fila_.toUtf8());
    }
    void TearDown() override {
        if (!fila_.isEmpty()) qputenv("PRINTER", antes_);
        WorkbenchScreen::TearDown();
    }
    // Reads the folder anew on each call, which is what lets the test poll it.
    QStringList pdfs() const {
        return QDir(saida_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    QString fila_, saida_;
    QByteArray antes_;
};

}  // namespace

TEST_F(CupsPrinting, TheSummaryReachesTheQueueAPagePerSelectedRequisition) {
    // Without this match the job would go to another printer and the wait below would use up its
    // whole time.
    ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(), fila_);
    auto& t = abre();
    t.Edit2->setText(QStringLiteral("0"));
    t.Edit1->setText(QStringLiteral("2"));  // a demo material released for purchase
    t.b_executaClick();
    ASSERT_EQ(grade(), std::vector<qint64>{2});
    const QString material = t.Q_Material.field(QStringLiteral("NOME")).asString();
    db::Dataset& lista = t.Q_Solicitacao_Compra;
    // Each click adds the material found above once more, so the list holds two requisitions of
    // one material.
    for (int i = 0; i < 2; ++i) t.b_adiciona->click();
    QStringList numeros;
    for (lista.first(); !lista.eof(); lista.next()) {
        numeros << lista.field(QStringLiteral("NUMERO_SOLICITACAO")).asString();
        // The stored row takes the number the list already shows. Company 90 is the one whose
        // name, EMPRESA TESTE NOVENTA, is looked for on the pages.
        exec(QStringLiteral("INSERT INTO SOLICITACAO_COMPRA (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
                            "CODIGO_MATERIAL, APROVADO, DATA, QUANTIDADE, CODIGO_FUNCIONARIO, "
                            "CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, TIPO, CODIGO_ALMOXARIFADO) "
                            "VALUES (%1, %2, 2, 'S', '%3 00:00:00', 7, 90, 'UN', 90, 1, 0)")
                 .arg(today().year())
                 .arg(numeros.back())
                 .arg(today().toString(Qt::ISODate)));
    }
    ASSERT_EQ(numeros.size(), 2);
    t.b_imprime->setEnabled(true);
    t.b_selecionaClick();

    const QSet<QString> antes(pdfs().begin(), pdfs().end());
    ui::MessageRecorder rec;
    QString situacao;
    // Runs while the preview is open. The action is found by its text, so a renamed action
    // triggers nothing and the check of situacao shows it.
    rec.onModal([&](QDialog& d) {
        auto* preview = dynamic_cast<report::PreviewDialog*>(&d);
        EXPECT_NE(preview, nullptr);
        if (!preview) return int(QDialog::Rejected);
        for (QAction* a : d.findChildren<QAction*>())
            if (a->text() == QStringLiteral("&Imprime")) a->trigger();
        situacao = preview->viewer()->status();
        return int(QDialog::Rejected);
    });
    t.b_imprime->click();
    EXPECT_EQ(rec.modalCount(), 1);
    EXPECT_TRUE(rec.messages().empty()) << rec.lastText().toStdString();
    EXPECT_EQ(situacao, QStringLiteral("Impresso em %1").arg(fila_));

    // The queue's file, once the job has left the queue; never waited for without end.
    QString arquivo;
    // Two minutes in milliseconds; with the 200 ms sleep that is at most about 600 looks at the
    // folder.
    const QDeadlineTimer prazo(120000);
    while (!prazo.hasExpired()) {
        for (const QString& f : pdfs())
            if (!antes.contains(f)) arquivo = QDir(saida_).filePath(f);
        // A name in the folder may belong to a file still being written, so the job must be gone
        // too. A -1 from pendentes() is not 0 and keeps the loop going.
        if (!arquivo.isEmpty() && pendentes(fila_) == 0) break;
        QThread::msleep(200);
    }
    ASSERT_FALSE(arquivo.isEmpty()) << "no PDF from the queue in " << saida_.toStdString();
    // When the loop ended on its deadline, this tells a job still queued from a finished one.
    ASSERT_EQ(pendentes(fila_), 0);
    const QStringList paginas = pdfPages(arquivo);
    ASSERT_EQ(paginas.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        for (const QString& texto :
             {QStringLiteral("Solicitação de Compras"),
              QStringLiteral("Consumo nos últimos 3 meses"), material,
              QStringLiteral("EMPRESA TESTE NOVENTA"), QStringLiteral("Página: ")})
            EXPECT_TRUE(paginas[i].contains(texto)) << texto.toStdString();
    }
    // Pages follow the order of the list: the first number on the first page, the second on the
    // second.
    EXPECT_TRUE(paginas[0].contains(numeros[0]));
    EXPECT_TRUE(paginas[1].contains(numeros[1]));
    // After a failed check the file stays in the folder, where it can be opened.
    if (!HasFailure()) QFile::remove(arquivo);
}
