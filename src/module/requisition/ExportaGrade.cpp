/*
 * Writes a grid to a spreadsheet or a text file by two routes that both end in ui::exportGrid. One
 * asks for the file in a dialog; the other builds the purchase screen without showing it, fills in
 * filters and proposal options, runs its query and sorts the result. On the second route the file
 * type and the order text are checked before the screen is built, and errors the screen would show
 * are turned into db::Error.
 */
#include "ExportaGrade.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>
#include <memory>

#include "U_Solicitacao_Compra_Direta.h"
#include "db/errors.h"
#include "db/value.h"
#include "ui/data_controls.h"
#include "ui/dataset_model.h"
#include "ui/grid_export.h"
#include "ui/messages.h"

namespace zanto::module {

namespace {

const QString kFiltroXlsx = QStringLiteral("Planilha (*.xlsx)");
const QString kFiltroCsv = QStringLiteral("Texto separado por ponto e vírgula (*.csv)");

// The order asked of a run without a window: a column by title or field name, then the sense.
struct Ordem {
    QString coluna;
    // Stays when the text names a column and no sense.
    Qt::SortOrder sentido = Qt::AscendingOrder;
};

// Blank text means no order was asked for. "NOME" sorts ascending and "NOME,desc" descending;
// ",desc", "NOME," and "NOME,asc,x" are refused.
std::optional<Ordem> ordemPedida(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    const QStringList partes = texto.split(QLatin1Char(','));
    Ordem o{partes[0].trimmed()};
    // value(1) gives an empty string when there is no second part, so this is fine for a lone
    // column.
    const QString sentido = partes.value(1).trimmed();
    if (partes.size() > 2 || o.coluna.isEmpty() ||
        (partes.size() == 2 && sentido.compare(QLatin1String("asc"), Qt::CaseInsensitive) != 0 &&
         sentido.compare(QLatin1String("desc"), Qt::CaseInsensitive) != 0))
        throw db::Error(
            QStringLiteral("Ordem inválida: '%1' (COLUNA, COLUNA,asc ou COLUNA,desc)").arg(texto));
    if (sentido.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0)
        o.sentido = Qt::DescendingOrder;
    return o;
}

// The grid column a title or a field name stands for, without regard to case; -1 for none.
int colunaChamada(ui::DBGrid& grade, const QString& nome) {
    ui::DatasetModel* modelo = grade.datasetModel();
    // The first match from the left wins when two columns share a title.
    for (int c = 0; c < modelo->columnCount(); ++c) {
        // A column may have no field behind it; then its title alone is compared.
        const db::Field* campo = modelo->fieldAt(c);
        if (nome.compare(modelo->headerData(c, Qt::Horizontal).toString(), Qt::CaseInsensitive) ==
                0 ||
            (campo && nome.compare(campo->name(), Qt::CaseInsensitive) == 0))
            return c;
    }
    return -1;
}

}  // namespace

QString ExportaGrade(QWidget* pai, ui::DBGrid& grade, const QString& planilha) {
    QFileDialog dialogo(pai, QStringLiteral("Exportar %1").arg(planilha));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilters({kFiltroXlsx, kFiltroCsv});
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    // Keeps the suffix added to a bare name in step with the chosen filter.
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo,
                     [&dialogo](const QString& filtro) {
                         dialogo.setDefaultSuffix(filtro == kFiltroCsv ? QStringLiteral("csv")
                                                                       : QStringLiteral("xlsx"));
                     });
    dialogo.selectFile(planilha + QStringLiteral(".xlsx"));
    if (ui::execModal(dialogo) != QDialog::Accepted) return {};
    QString arquivo = dialogo.selectedFiles().value(0);
    if (arquivo.isEmpty()) return {};
    std::optional<ui::ExportFormat> formato = ui::exportFormatOf(arquivo);
    if (!formato) {
        // A name typed without a known suffix takes the type chosen in the dialog.
        const bool csv = dialogo.selectedNameFilter() == kFiltroCsv;
        // The suffix is added, not exchanged: if lista.txt is no known format, it becomes
        // lista.txt.csv under the text filter.
        arquivo += csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
        formato = csv ? ui::ExportFormat::Csv : ui::ExportFormat::Xlsx;
    }
    ui::exportGrid(grade, arquivo, *formato, planilha);
    return arquivo;
}

namespace {

// The proposal's options as the screen's own controls would take them; a value they would
// clamp or round is refused instead.
void aplicaProposta(TF_Solicitacao_Compra_Direta& tela, const OpcoesProposta& opcoes) {
    // An empty option leaves the control at the value it already has.
    if (!opcoes.nivelServico.isEmpty()) {
        bool ok = false;
        const double v = opcoes.nivelServico.trimmed().toDouble(&ok);
        // More than two decimals are refused: 97.25 gives 9725 and passes, 97.255 gives 9725.5 and
        // is half a unit from a whole number. The small tolerance absorbs binary rounding in the
        // product.
        if (!ok || v < tela.NivelServico->minimum() || v > tela.NivelServico->maximum() ||
            std::abs(std::round(v * 100) - v * 100) > 1e-6)
            throw db::Error(QStringLiteral("Nível de serviço inválido: '%1' (de 50 a 99.99)")
                                .arg(opcoes.nivelServico));
        tela.NivelServico->setValue(v);
    }
    if (!opcoes.mesesRevisao.isEmpty()) {
        bool ok = false;
        const int v = opcoes.mesesRevisao.trimmed().toInt(&ok);
        if (!ok || v < tela.MesesRevisao->minimum() || v > tela.MesesRevisao->maximum())
            throw db::Error(QStringLiteral("Meses de revisão inválidos: '%1' (de 0 a 36)")
                                .arg(opcoes.mesesRevisao));
        tela.MesesRevisao->setValue(v);
    }
}

}  // namespace

void ExportaMateriais(const QString& arquivo, const FiltrosExportacao& filtros,
                      const OpcoesProposta& proposta) {
    const std::optional<ui::ExportFormat> formato = ui::exportFormatOf(arquivo);
    if (!formato)
        throw db::Error(
            QStringLiteral("O arquivo deve terminar em .csv ou .xlsx: %1").arg(arquivo));
    const std::optional<Ordem> ordem = ordemPedida(filtros.ordem);

    // The screen's checks speak through message boxes: here they are kept, not shown, and
    // the first error among them is the reason the run fails.
    ui::MessageRecorder mensagens;
    // Throws the first recorded error and returns quietly when there is none, so it can be called
    // after a success as well.
    auto recusa = [&mensagens] {
        for (const ui::ShownMessage& m : mensagens.messages())
            if (m.type == ui::MessageType::Error) throw db::Error(m.text.trimmed());
    };
    // Declared after mensagens and so destroyed before it: the recorder outlives the screen.
    auto tela = std::make_unique<TF_Solicitacao_Compra_Direta>(
        nullptr, TF_Solicitacao_Compra_Direta::UsoPreferencias::Ignoradas);
    try {
        // Called by hand because no window is shown. It comes before Filtros() is read, as the
        // options are laid over the filters the screen opens with.
        tela->FormShow();
        const FiltrosMateriais f = FiltrosMateriais::DaLinhaDeComando(filtros, tela->Filtros());
        tela->MostraFiltros(f);
        // The screen's own checks of what the options changed.
        if (!filtros.empresa.isEmpty() && tela->DBLookupComboBox1->currentIndex() < 0)
            throw db::Error(QStringLiteral("Empresa %1 não cadastrada ou não permitida ao usuário!")
                                .arg(qint64(*f.empresa)));
        // No focus ever leaves the field here, so its exit check has to be called directly.
        if (!filtros.almoxarifado.isEmpty()) tela->Edit4Exit();
        aplicaProposta(*tela, proposta);
        tela->b_executaClick();
    } catch (const db::SilentAbort&) {
        // The abort itself carries no text; the recorded error gives the reason, and the general
        // message below serves when none was recorded.
        recusa();
        throw db::Error(QStringLiteral("Exportação interrompida"));
    }
    // Catches an error that was reported without aborting, before a file is written from a failed
    // run.
    recusa();
    // Sorted after the query has run, so the order applies to the rows about to be exported.
    if (ordem) {
        const int coluna = colunaChamada(*tela->cxGrid1, ordem->coluna);
        if (coluna < 0)
            throw db::Error(
                QStringLiteral("Coluna desconhecida na ordem: '%1'").arg(ordem->coluna));
        tela->cxGrid1->sortByColumn(coluna, ordem->sentido);
    }
    ui::exportGrid(*tela->cxGrid1, arquivo, *formato, QStringLiteral("Materiais"));
}

}  // namespace zanto::module
