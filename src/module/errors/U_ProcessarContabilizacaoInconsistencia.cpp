#include "U_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QLocale>
#include <QToolBar>
#include <QVBoxLayout>

#include "db/format.h"
#include "shell/U_ZANTO.h"
#include "ui/guard.h"

namespace zanto::module {

QStringList TF_ProcessarContabilizacaoInconsistencia::sqlInconsistencia() {
    return {QStringLiteral("select i.*,"),
            QStringLiteral("       substr(i.descricao_erro, 1, 250) DESCRICAO"),
            QStringLiteral("  from zanto_fis.inconsistencia_contabilizacao i"),
            QStringLiteral(" order by i.data, i.especie")};
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton1"));
    B_Imprime = new QToolButton(ToolBar1);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setText(QStringLiteral("&Imprime"));
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    B_Imprime->setAutoRaise(true);
    ToolBar1->addWidget(B_Imprime);
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    for (const QString& linha : sqlInconsistencia()) Q_Inconsistencia.addSql(linha);

    cxGrid1 = new QTableView(Client);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    marcaGradeNova(cxGrid1);
    rodape = new QLabel(Client);
    rodape->setObjectName(QStringLiteral("cxGrid1Footer"));
    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(rodape);

    // Only the listed columns show, in this order, with these titles and widths.
    Q_Inconsistencia.afterOpen = [this](db::Dataset& ds) {
        struct Coluna {
            const char* campo;
            const char* titulo;
            int largura;
        };
        static const Coluna colunas[] = {{"CODIGO_EMPRESA", "Empresa", 76}, {"DATA", "Data", 74},
                                         {"CHAVE", "Chave", 69},           {"ESPECIE", "Espécie", 126},
                                         {"DOCUMENTO", "Documento", 146},  {"DESCRICAO", "Descrição", 0}};
        for (int i = 0; i < ds.fieldCount(); ++i) ds.field(i).setVisible(false);
        for (const Coluna& c : colunas) {
            if (db::Field* f = ds.findField(QString::fromLatin1(c.campo))) {
                f->setVisible(true);
                f->setDisplayLabel(QString::fromUtf8(c.titulo));
            }
        }
        int coluna = 0;
        for (const Coluna& c : colunas)
            if (c.largura > 0 && ds.findField(QString::fromLatin1(c.campo)))
                cxGrid1->setColumnWidth(coluna++, c.largura);
        atualizaRodape();
    };
    DS_Inconsistencia.setDataset(&Q_Inconsistencia);
    cxGrid1->setModel(&DS_Inconsistencia);
    contagem_ = Q_Inconsistencia.subscribe([this](const db::DatasetChange& c) {
        if (c.kind == db::DatasetChange::Reset || c.kind == db::DatasetChange::RowInserted ||
            c.kind == db::DatasetChange::RowRemoved)
            atualizaRodape();
    });

    FormCreate();
    Q_Inconsistencia.open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    sEmpresaContabil = NomeEmpresa(double(EmpresaAtual().toInt()));
    const QString de = db::dateToStr(DataServidor().date());
    const QString ate = db::dateToStr(DataServidor().date());
    sPeriodoContabil = de + QStringLiteral(" a ") + ate;
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaRodape() {
    const int n = Q_Inconsistencia.active() ? Q_Inconsistencia.recordCount() : 0;
    rodape->setText(db::formatFloat(QStringLiteral("Total:,0"), n));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    // The printed list arrives with the report engine.
}

}  // namespace zanto::module
