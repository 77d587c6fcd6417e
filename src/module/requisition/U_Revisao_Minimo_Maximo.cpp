/*
 * Lists the materials whose proposed minimum or maximum strays from the stored one by more than a
 * percentage the user picks. The constructor builds the window and creates Q_Revisao, an in-memory
 * dataset, from the table of columns; Atualiza then empties and refills it from the caller's
 * material query whenever the percentage changes. The source query is only read, by row number, so
 * its cursor does not move.
 */
#include "U_Revisao_Minimo_Maximo.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "ExportaGrade.h"
#include "U_Solicitacao_Compra_Direta_Historico.h"
#include "ui/data_controls.h"
#include "ui/guard.h"

namespace zanto::module {

namespace {

// campo names the column both in the source query and in Q_Revisao, which lets one table drive the
// creation of the fields and the copying of the rows. tamanho matters for text and is 0 for
// numbers.
struct Coluna {
    const char* campo;
    const char* titulo;
    db::FieldType tipo;
    int tamanho;
};
// The order here is the order of the grid's columns. The constructor widens column 1, NOME, by its
// position, so moving that entry means changing the index there too.
constexpr Coluna kColunas[] = {
    {"CODIGO_MATERIAL", "Código", db::FieldType::Float, 0},
    {"NOME", "Material", db::FieldType::String, 250},
    {"CODIGO_UNIDADE_MEDIDA", "Unid", db::FieldType::String, 3},
    {"ESTOQUE_MINIMO", "Mínimo", db::FieldType::Float, 0},
    {"MINIMO_PROPOSTO", "Mínimo Proposto", db::FieldType::Float, 0},
    {"ESTOQUE_MAXIMO", "Máximo", db::FieldType::Float, 0},
    {"MAXIMO_PROPOSTO", "Máximo Proposto", db::FieldType::Float, 0},
};

}  // namespace

// Only a reference to materiais is kept, so that dataset must outlive the dialog.
TF_Revisao_Minimo_Maximo::TF_Revisao_Minimo_Maximo(QWidget* pai, const db::Dataset& materiais)
    : QDialog(pai), materiais_(materiais) {
    setObjectName(QStringLiteral("F_Revisao_Minimo_Maximo"));
    setWindowTitle(QStringLiteral("Revisão de Mínimo e Máximo"));
    resize(800, 480);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout();
    topo->addWidget(new QLabel(QStringLiteral("Diferença maior que"), this));
    Parcela = new QDoubleSpinBox(this);
    Parcela->setObjectName(QStringLiteral("Parcela"));
    Parcela->setRange(0, 1000);
    Parcela->setDecimals(0);
    Parcela->setSuffix(QStringLiteral(" %"));
    Parcela->setValue(20);
    topo->addWidget(Parcela);
    topo->addWidget(new QLabel(QStringLiteral("do mínimo ou do máximo gravado"), this));
    topo->addStretch(1);
    b_exporta = new QPushButton(QStringLiteral("E&xportar..."), this);
    b_exporta->setObjectName(QStringLiteral("b_exporta"));
    topo->addWidget(b_exporta);
    raiz->addLayout(topo);
    Grade = new ui::DBGrid(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSortingEnabled(true);
    Grade->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    raiz->addWidget(Grade, 1);
    Resumo = new QLabel(this);
    Resumo->setObjectName(QStringLiteral("Resumo"));
    raiz->addWidget(Resumo);

    for (const Coluna& c : kColunas) {
        db::Field& f = Q_Revisao.addField(QString::fromLatin1(c.campo), c.tipo, c.tamanho);
        f.setDisplayLabel(QString::fromUtf8(c.titulo));
        // The material code is a floating-point field too, but it is an identifier and gets no
        // thousands separators or decimals.
        if (c.tipo == db::FieldType::Float && QByteArray(c.campo) != "CODIGO_MATERIAL")
            f.setDisplayFormat(QStringLiteral("###,##0.00"));
    }
    Q_Revisao.createDataset();
    Grade->setDataset(&Q_Revisao);
    // The width is set again at each model reset, so refilling the dataset does not lose it.
    connect(Grade->datasetModel(), &QAbstractItemModel::modelReset, this,
            [this] { Grade->horizontalHeader()->resizeSection(1, 240); });

    ui::connectGuarded(Parcela, &QDoubleSpinBox::valueChanged, this, [this] { Atualiza(); });
    ui::connectGuarded(b_exporta, &QPushButton::clicked, this, [this] {
        ExportaGrade(this, *Grade, QStringLiteral("Revisão de Mínimo e Máximo"));
    });
    // The signal was connected after the value 20 was set, so nothing has filled the list yet.
    Atualiza();
}

void TF_Revisao_Minimo_Maximo::Atualiza() {
    // The rows come back in the source's order, so no column title may go on claiming a sort.
    Grade->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    Q_Revisao.emptyDataset();
    int total = 0;
    if (materiais_.active()) {
        // The box holds a percentage and the comparison takes a fraction: 20 becomes 0.2.
        const double parcela = Parcela->value() / 100.0;
        auto coluna = [&](const char* nome) {
            return materiais_.field(QString::fromLatin1(nome)).index();
        };
        // Keeps a level that was never stored apart from one stored as 0.
        auto opcional = [](const db::Value& v) {
            return v.isNull() ? std::optional<double>() : std::optional<double>(v.toDouble());
        };
        const int minimo = coluna("ESTOQUE_MINIMO"), maximo = coluna("ESTOQUE_MAXIMO");
        const int minimoProposto = coluna("MINIMO_PROPOSTO");
        const int maximoProposto = coluna("MAXIMO_PROPOSTO");
        for (int r = 0; r < materiais_.rowCount(); ++r) {
            const db::Value pMin = materiais_.valueAt(r, minimoProposto);
            if (pMin.isNull()) continue;  // no proposal
            const db::Value pMax = materiais_.valueAt(r, maximoProposto);
            // A row is skipped only when both levels are within the share; one that diverges is
            // enough to list the material with both pairs of figures.
            if (!DivergeDoArmazenado(pMin.toDouble(), opcional(materiais_.valueAt(r, minimo)),
                                     parcela) &&
                !DivergeDoArmazenado(pMax.toDouble(), opcional(materiais_.valueAt(r, maximo)),
                                     parcela))
                continue;
            Q_Revisao.append();
            for (const Coluna& c : kColunas) {
                const QString nome = QString::fromLatin1(c.campo);
                Q_Revisao.field(nome).setValue(materiais_.valueAt(r, coluna(c.campo)));
            }
            Q_Revisao.post();
            ++total;
        }
    }
    // Appending leaves the cursor on the last row added; the grid should start at the top.
    Q_Revisao.first();
    Resumo->setText(QStringLiteral("%1 materiais a revisar").arg(total));
}

}  // namespace zanto::module
