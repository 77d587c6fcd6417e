/*
 * Drives the workbench where a buyer filters materials, sees a suggested purchase for each and
 * turns rows into requisitions. FormShow loads the defaults and the last session's filters;
 * b_executaClick builds a statement from the filters, reads the rows aside and hands them to
 * Q_Material, whose handlers feed the panel, the explanation and the calculated columns.
 * Requisitions gather in the list Q_Solicitacao_Compra, and lidas_ keeps each stored row as last
 * read, the version that saving and removing compare with. While consultando_ is set, no second
 * run starts and the window does not close.
 */
#include "U_Solicitacao_Compra_Direta.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "ExportaGrade.h"
#include "U_Adiciona_Sugeridos.h"
#include "U_Detalhe_Solicitacao_Direta.h"
#include "U_Solicitacao_Compra_Direta_Observacao.h"
#include "U_Solicitacao_Compra_Direta_Sql.h"
#include "db/errors.h"
#include "db/format.h"
#include "forms/C_Pesquisa_Comum.h"
#include "reports/U_Preview.h"
#include "reports/U_Rel_Solicitacao_Material_Compra.h"
#include "reports/U_Relatorio_Observacao.h"
#include "reports/U_Relatorio_Solicitacao_Compra.h"
#include "shell/Biblioteca.h"
#include "shell/U_ZANTO.h"
#include "ui/cancellable_run.h"
#include "ui/data_controls.h"
#include "ui/exit_events.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

namespace sql = U_Solicitacao_Compra_Direta;

namespace {

const QString kFormatoQuantidade = QStringLiteral("###,##0.00");

// Q_MaterialAfterOpen looks up each of these names in Q_Material, so a column renamed in the
// statement has to be renamed here as well.
constexpr const char* kCamposFormatados[] = {
    "ESTOQUE_ATUAL",        "ESTOQUE_MINIMO",  "ESTOQUE_MAXIMO",      "POSICAO",
    "MEDIA_CONSUMO",        "CONSUMO_PERIODO", "SUGESTAO_COMPRA",     "CONSUMO_MES_ATUAL",
    "CONSUMO_MES_ANTERIOR", "ENTRADA_MES",     "QUANTIDADE_PENDENTE", "QUANTIDADE_SOLICITACAO",
    "CUSTO_MEDIO",          "LEAD_TIME",       "OC_PENDENTE",         "CONSUMO_RESSUPRIMENTOS",
    "DISPONIVEL",           "SOLICITADO",      "SUGESTAO_LIQUIDA",
};

constexpr const char* kCamposFormatadosLista[] = {"ESTOQUE_ATUAL", "MEDIA_CONSUMO",
                                                  "SUGESTAO_COMPRA", "QUANTIDADE"};

// A failed check: the box, the focus back where asked, and the action ends silently.
[[noreturn]] void recusa(const QString& texto, QWidget* foco) {
    ui::showMessage(ui::MessageType::Error, texto);
    if (foco) foco->setFocus();
    // Callers count on control not coming back: Edit1Exit, for one, reads the first field of its
    // query right after the check that refuses an empty result.
    throw db::SilentAbort();
}

}  // namespace

// Turns stock and monthly consumption into weeks with one decimal. A stock of 300 at 100 a month
// is 3 months, times 52/12, which gives "13 Semanas".
QString TextoCobertura(double estoqueAtual, double consumoMedio,
                       const db::FormatSettings& formato) {
    // Also keeps the division below from having a zero divisor.
    if (consumoMedio == 0) return QStringLiteral("0 Semanas");
    // The average is monthly: months of stock times 52/12 gives the weeks the text names.
    const double semanas = std::round(estoqueAtual / consumoMedio * 52.0 / 12.0 * 10.0) / 10.0;
    // A tiny negative stock rounds to minus zero, which compares equal to 0; putting a plain 0.0
    // in its place keeps a minus sign out of the text.
    return db::generalFloat(semanas == 0 ? 0.0 : semanas, formato) + QStringLiteral(" Semanas");
}

// Puts the suggestion's arithmetic into words. The available quantity and the suggestion arrive
// already worked out and are printed as given; only the lead-time consumption and the days of
// stock are computed here.
QString TextoExplicacao(const FigurasSugestao& f, const db::FormatSettings& formato) {
    auto n = [&](double v) { return db::formatFloat(kFormatoQuantidade, v, formato); };
    // The monthly average is spread over 30 days: 90 a month with a lead time of 20 days gives 60.
    const double consumoLeadTime = f.mediaMensal * f.leadTimeDias / 30.0;
    // A missing lead time counts no days; the line says so instead of passing it for 0.
    const QString dias = f.leadTimeInformado
                             ? db::generalFloat(f.leadTimeDias, formato) + QStringLiteral(" dias")
                             : QStringLiteral("0 dias: lead time não informado");
    QString t = QStringLiteral(
                    "Disponível = estoque %1 + pedidos %2 − consumo no lead time %3 "
                    "(%4/mês × %5) = %6.")
                    .arg(n(f.estoque), n(f.pedidos), n(consumoLeadTime), n(f.mediaMensal), dias,
                         n(f.disponivel));
    // With a minimum of 50, a maximum of 100 and 40 available, the text shows 100 − 40 = 60. The
    // inner case needs a maximum below the minimum, say 30: with 40 available the stock is under
    // the minimum yet past the maximum, so a subtraction would show a negative figure and the
    // sentence gives the suggestion alone.
    if (f.disponivel < f.minimo) {
        t += f.maximo < f.disponivel
                 ? QStringLiteral(
                       " Abaixo do mínimo %1, mas o máximo %2 já está coberto: "
                       "sugestão %3.")
                       .arg(n(f.minimo), n(f.maximo), n(f.sugestao))
                 : QStringLiteral(" Abaixo do mínimo %1: sugestão = máximo %2 − %3 = %4.")
                       .arg(n(f.minimo), n(f.maximo), n(f.disponivel), n(f.sugestao));
    } else {
        t += QStringLiteral(" Não está abaixo do mínimo %1: sem sugestão.").arg(n(f.minimo));
    }
    // The order of these tests protects the division in the last branch, which is reached only
    // with a positive average and a positive stock.
    if (f.mediaMensal <= 0) {
        t += QStringLiteral(" Sem consumo no trimestre: sem ruptura prevista.");
    } else if (f.estoque <= 0) {
        t += QStringLiteral(" Estoque esgotado.");
    } else {
        // A stock of 100 at 90 a month uses 3 a day and lasts 33.33 days. It is cut to 33 both in
        // the sentence and in the date, so the two agree.
        const double dias = f.estoque / (f.mediaMensal / 30.0);
        // The quarter's average, the one the suggestion uses (the panel's coverage takes the
        // twelve months' average).
        t += QStringLiteral(" À média do trimestre o estoque dura %1 dias")
                 .arg(static_cast<qint64>(std::floor(dias)));
        // Without a valid base date the sentence still gives the days and leaves out only the
        // forecast date.
        if (f.dataBase.isValid())
            t += QStringLiteral(", ruptura prevista em %1")
                     .arg(f.dataBase.addDays(static_cast<qint64>(std::floor(dias)))
                              .toString(QStringLiteral("dd/MM/yyyy")));
        t += QLatin1Char('.');
    }
    return t;
}

// What is left to request once the pending requisitions are taken off, never below zero. A
// suggestion of 60 with 12.5 already requested leaves 47.5, or 48 when rounding up; with 80
// requested it leaves 0.
double SugestaoLiquida(double sugestao, double solicitado, bool arredonda) {
    const double liquida = std::max(sugestao - solicitado, 0.0);
    // A figure worked out in floating point may sit a hair above a whole number it is.
    return arredonda ? std::ceil(liquida - 1e-9) : liquida;
}

// Continues the text of TextoExplicacao, which is why each sentence here begins with a space.
// solicitado is the total used in the arithmetic, while pendentes only supplies the names and
// quantities in the brackets.
QString TextoSolicitado(double sugestao, double solicitado,
                        const std::vector<SolicitacaoPendente>& pendentes, bool arredonda,
                        const db::FormatSettings& formato) {
    auto n = [&](double v) { return db::formatFloat(kFormatoQuantidade, v, formato); };
    const double liquida = SugestaoLiquida(sugestao, solicitado, arredonda);
    if (solicitado == 0)
        return QStringLiteral(" Nenhuma solicitação pendente: Sugestão Líquida %1.")
            .arg(n(liquida));
    QStringList nomes;
    for (const SolicitacaoPendente& s : pendentes)
        nomes << QStringLiteral("%1/%2 (%3)")
                     .arg(static_cast<qint64>(s.numero))
                     .arg(static_cast<qint64>(s.ano))
                     .arg(n(s.quantidade));
    // The equation shows the difference before rounding, so that its two sides agree: 60 − 12.5 =
    // 47.5. The rounded 48 is added as a separate remark when rounding is on.
    QString t = QStringLiteral(
                    " Solicitado %1 em solicitações pendentes (%2): Sugestão Líquida = "
                    "%3 − %1 = %4")
                    .arg(n(solicitado), nomes.join(QStringLiteral(", ")), n(sugestao),
                         n(SugestaoLiquida(sugestao, solicitado, false)));
    if (arredonda) t += QStringLiteral(", arredondada para cima %1").arg(n(liquida));
    return t + QLatin1Char('.');
}

// Each call opens the same per-user INI file anew. What done() writes under "workbench" is what
// restauraFiltros reads back, so the key names in the two must match.
std::unique_ptr<QSettings> Preferencias() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("zanto"), QStringLiteral("requisicao"));
}

TF_Solicitacao_Compra_Direta::TF_Solicitacao_Compra_Direta(QWidget* owner, UsoPreferencias uso)
    : TF_Single_Form(owner), lembraPreferencias_(uso == UsoPreferencias::Lembradas) {
    setObjectName(QStringLiteral("F_Solicitacao_Compra_Direta"));
    setWindowTitle(QStringLiteral("Solicitação de Compra por Consumo e Período"));
    resize(904, 621 + 37);
    criaLayout();
    declaraCampos();
    // Q_BacMateriais keeps the statement without filters, and every run builds its own text from
    // it. Q_Material starts with the same text but gives it up for the filtered one at the first
    // run, so it cannot serve as the base.
    Q_BacMateriais.clearSql();
    for (const QString& linha : sql::Q_BacMateriais()) Q_BacMateriais.addSql(linha);
    for (const QString& linha : sql::Q_BacMateriais()) Q_Material.addSql(linha);
    Q_Empresa.setSqlText(sql::Q_Empresa().join(QLatin1Char('\n')));
    Q_Parametros.setSqlText(sql::Q_Parametros().join(QLatin1Char('\n')));
    Q_ParametroMateriais.setSqlText(sql::Q_ParametroMateriais().join(QLatin1Char('\n')));
    Q_Observacao_Material.setSqlText(sql::Q_Observacao_Material().join(QLatin1Char('\n')));
    q_validacao.setSqlText(sql::q_validacao().join(QLatin1Char('\n')));

    Q_Solicitacao_Compra.setSqlText(sql::Q_Solicitacao_Compra().join(QLatin1Char('\n')));
    Q_Numero_Solicitacao.setSqlText(sql::Q_Numero_Solicitacao().join(QLatin1Char('\n')));
    Q_Verifica_Solicitacao.setSqlText(sql::Q_Verifica_Solicitacao().join(QLatin1Char('\n')));

    // The handlers capture this window, so the destructor has to detach them before the members
    // start to go.
    Q_Material.afterOpen = [this](db::Dataset&) { Q_MaterialAfterOpen(); };
    Q_Material.afterScroll = [this](db::Dataset&) { Q_MaterialAfterScroll(); };
    Q_Material.onCalcFields = [this](db::Dataset&) { Q_MaterialCalcFields(); };
    Q_Solicitacao_Compra.afterOpen = [this](db::Dataset&) { Q_Solicitacao_CompraAfterOpen(); };
    Q_Solicitacao_Compra.afterInsert = [this](db::Dataset&) { Q_Solicitacao_CompraAfterInsert(); };

    F_Detalhe_Solicitacao_Direta = new TF_Detalhe_Solicitacao_Direta(*this);
    ppReport1 = std::make_unique<TppRelatorioObservacao>(Q_Observacao_Material);
    ppReport1->beforePrint = [this](report::Report&) { ppReport1BeforePrint(); };

    // Opens maximised; the size also holds where no window manager honours the state.
    if (QScreen* tela = screen()) setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

TF_Solicitacao_Compra_Direta::~TF_Solicitacao_Compra_Direta() {
    // The data-aware controls go before the datasets they watch, which die with this object.
    Q_Material.afterOpen = nullptr;
    // Detached before the deletions below, so that nothing the dying controls do to the datasets
    // can call back into a window being taken apart.
    Q_Material.afterScroll = nullptr;
    Q_Material.onCalcFields = nullptr;
    Q_Solicitacao_Compra.afterOpen = nullptr;
    Q_Solicitacao_Compra.afterInsert = nullptr;
    delete F_Detalhe_Solicitacao_Direta;
    delete GroupBox2;
    delete Panel4;
    delete GroupBox1;
}

// A blank combo has no current data, which comes out as a null value and not as company 0.
// EmpresaDoFiltro relies on the difference.
db::Value TF_Solicitacao_Compra_Direta::EmpresaEscolhida() const {
    const QVariant v = DBLookupComboBox1->currentData();
    if (!v.isValid()) return {};
    return db::Value(v.toDouble());
}

db::Value TF_Solicitacao_Compra_Direta::EmpresaDoFiltro() const {
    // A combo left blank (no company the user may see is listed) means the current company,
    // as the hidden combo does; a null would count the orders of every company.
    const db::Value escolhida = EmpresaEscolhida();
    return escolhida.isNull() ? EmpresaAtual() : escolhida;
}

// A null or unlisted code leaves achado at -1, which blanks the combo.
void TF_Solicitacao_Compra_Direta::SelecionaEmpresa(const db::Value& codigo) {
    int achado = -1;
    if (!codigo.isNull())
        for (int i = 0; i < DBLookupComboBox1->count(); ++i)
            if (DBLookupComboBox1->itemData(i).toDouble() == codigo.toDouble()) achado = i;
    DBLookupComboBox1->setCurrentIndex(achado);
}

void TF_Solicitacao_Compra_Direta::showEvent(QShowEvent* e) {
    TF_Single_Form::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns. Running FormShow then would overwrite the filters the user has typed.
    if (e->spontaneous()) return;
    ativacaoPendente_ = true;
    ui::guarded([this] { FormShow(); });
}

bool TF_Solicitacao_Compra_Direta::event(QEvent* e) {
    // Only the first activation after showing counts: coming back from the module's own
    // modal windows is no activation. One that arrives while a run holds the connection (its
    // progress window pumps events) waits for the next.
    if (e->type() == QEvent::WindowActivate && ativacaoPendente_ && !consultando_) {
        // Cleared before the call, because FormActivate may open a message box, and closing that
        // activates this window again.
        ativacaoPendente_ = false;
        ui::guarded([this] { FormActivate(); });
    }
    return TF_Single_Form::event(e);
}

// The order matters here. The company combo must be filled before a company is selected in it, and
// restauraFiltros comes last because it takes whatever is on the screen as the default for each
// filter it rejects, and because it checks the combo's items and visibility.
void TF_Solicitacao_Compra_Direta::FormShow() {
    Q_Parametros.close();
    Q_Parametros.open();
    Label5->setText(QStringLiteral("<Todos>"));
    Label6->setText(QStringLiteral("<Todas>"));
    Label7->setText(QStringLiteral("<Todos>"));
    Label8->setText(QStringLiteral("<Todos>"));
    Label18->setText(QStringLiteral("<Todas>"));
    DateEdit3->setDate(RelogioLocal()().date());
    Q_ParametroMateriais.close();
    Q_ParametroMateriais.open();
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox1->clear();
    for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
        DBLookupComboBox1->addItem(Q_Empresa.field(QStringLiteral("RAZAO_SOCIAL")).asString(),
                                   Q_Empresa.field(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    SelecionaEmpresa(EmpresaAtual());

    db::Dataset config(QStringLiteral("Data_Base"));
    config.setSqlText(sql::Q_Configuracao().join(QLatin1Char('\n')));
    config.open();
    const db::Field& flag = config.field(QStringLiteral("Utiliza_Baixa_Solicit_Compra"));
    // The company choice shows only when the flag is exactly 1; a null counts as off.
    const bool visivel = !flag.isNull() && flag.asFloat() == 1;
    DBLookupComboBox1->setVisible(visivel);
    Label22->setVisible(visivel);
    restauraFiltros();
}

void TF_Solicitacao_Compra_Direta::FormActivate() {
    const db::Value empresa = EmpresaAtual();
    // A warning only: the rest of the activation goes on.
    if (!empresa.isNull() && empresa.toDouble() == 0)
        ui::showMessage(ui::MessageType::Error,
                        QStringLiteral("ATENÇÃO: A empresa conectada é ZERO, mude a conexão "
                                       "para \r\nacessar os dados !"));
    // These buttons need a material or a list row, and the handlers that produce one turn them on
    // again.
    for (QWidget* w : std::initializer_list<QWidget*>{B_Altera, b_adiciona, b_adiciona_sugeridos,
                                                      b_remove, b_cancela, b_imprime})
        w->setEnabled(false);
    // The group waits for a family; one kept from the last session already has it.
    bool familia = false;
    try {
        // Text that is no number makes the conversion throw, and that is taken as no family
        // chosen.
        familia = db::strToFloat(Edit2->text()) != 0;
    } catch (const std::exception&) {
    }
    b_grupo->setEnabled(familia);
    Edit3->setEnabled(familia);
    if (!CheckBox2->isChecked()) {
        DateEdit1->setEnabled(false);
        DateEdit2->setEnabled(false);
    }
}

void TF_Solicitacao_Compra_Direta::CheckBox2Click() {
    const bool marcado = CheckBox2->isChecked();
    DateEdit1->setEnabled(marcado);
    DateEdit2->setEnabled(marcado);
    // The dates go as well, so a later tick of the box starts with an empty period and not with an
    // old one.
    if (!marcado) {
        DateEdit1->setDate(QDate());
        DateEdit2->setDate(QDate());
    }
}

void TF_Solicitacao_Compra_Direta::b_executaClick() {
    // While a run's progress dialog keeps the window alive, nothing starts another.
    if (consultando_) return;
    const QDate hoje = RelogioLocal()().date();

    if (CheckBox2->isChecked()) {
        // These checks only warn: the run goes on with the dates as they are.
        const QDate inicio = DateEdit1->date();
        const QDate fim = DateEdit2->date();
        if (!inicio.isValid() || !fim.isValid()) {
            ui::showMessage(ui::MessageType::Error, QStringLiteral("Período incorreto! "));
            DateEdit1->setFocus();
        }
        if (inicio.isValid() && fim.isValid() && inicio > fim) {
            ui::showMessage(ui::MessageType::Error,
                            QStringLiteral("A Data Final deve ser maior que a Inicial !"));
            DateEdit2->setFocus();
        }
    }

    // The run empties the list: rows never stored are not dropped without asking.
    if (!PodeDescartarLista()) throw db::SilentAbort();
    consultando_ = true;
    // Lowers the flag on every way out: the normal end, the return after a cancelled run and an
    // exception. Left set, it would block further runs and keep the window from closing.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fimConsulta{consultando_};

    // The rows are read aside: the grid keeps the last run's rows until the new ones are in,
    // so a cancelled run leaves it as it was. A filter or statement that fails closes it.
    db::Dataset consulta(Q_Material.connectionAlias());
    db::ResultSet linhas;
    std::map<qint64, FigurasMensais> consumoMensal;
    bool concluida = false;
    QElapsedTimer relogio;
    relogio.start();
    try {
        // Inside the try on purpose: a filter that holds no number throws here, and the old rows
        // must not stay under filters they do not match.
        preparaConsulta(consulta, hoje);
        CursorOcupado ocupado;
        // The callback fills only local variables. Both reads, the rows and the month figures, are
        // under the same progress window, so cancelling during either one drops both.
        concluida = ui::runCancellable(
            this, db::connectionByAlias(consulta.connectionAlias()).driver(),
            QStringLiteral("Consultando os materiais..."), [&] {
                linhas = consulta.fetch();
                // The proposals' month figures, read with the rows: one statement per slice
                // of materials over the month rows, not one per row.
                consumoMensal = LeConsumoMensal(
                    db::connectionByAlias(consulta.connectionAlias()), CodigosMateriais(linhas),
                    consulta.param(QStringLiteral("PARAMETRO_DATA")).value().toDateTime().date());
            });
    } catch (...) {
        Q_Material.close();
        throw;
    }
    // Nothing has been moved into the members yet, so the grid, the month figures and the base
    // date still belong together as the previous run left them.
    if (!concluida) {
        StatusGrade->setText(Q_Material.active()
                                 ? QStringLiteral("Consulta cancelada: a grade mostra a anterior.")
                                 : QStringLiteral("Consulta cancelada."));
        return;
    }

    // From here on the new run replaces the old. The month figures and their date are put in place
    // before Q_Material opens, because the proposals shown with its rows are worked out from them.
    Q_Material.close();
    consumoMensal_ = std::move(consumoMensal);
    dataHistorico_ = consulta.param(QStringLiteral("PARAMETRO_DATA")).value().toDateTime().date();
    // The rows come back in name order: no column title claims the order any more.
    cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The rows are already in hand, yet the text and the parameters are copied too.
    // AtualizaMaterial runs this statement again for one material, and the explanation and the
    // prices read the parameters, so all of them work with the values of this run and not with
    // what the filter boxes say by then.
    Q_Material.clearSql();
    for (const QString& linha : consulta.sql()) Q_Material.addSql(linha);
    for (int i = 0; i < consulta.paramCount(); ++i)
        Q_Material.param(consulta.param(i).name()).assign(consulta.param(i));
    Q_Material.open(std::move(linhas));
    // The first run of a session comes in the order the buyer left the grid in.
    if (!ordemInicial_.isEmpty()) {
        // A column remembered from an earlier session may no longer exist; a negative index then
        // leaves the rows in the statement's order. The name is cleared first, so the remembered
        // order is tried only once.
        const int coluna = cxGrid1->datasetModel()->columnOf(ordemInicial_);
        ordemInicial_.clear();
        if (coluna >= 0) cxGrid1->sortByColumn(coluna, ordemInicialSentido_);
    }
    // Drops the requisition list. The buyer agreed to this at PodeDescartarLista, before the query
    // started.
    Limpa_Dados();
    segundosConsulta_ = relogio.elapsed() / 1000.0;
    // The cached prices were read for the previous run's date and company. atualizaStatus, called
    // next, reads the ones it needs again.
    precos_.clear();
    atualizaStatus();
    cxGrid1->setFocus();
}

// Builds the run's statement in the dataset it is given and touches no member. It uses the strict
// reading of the filters, so a box with invalid text throws and the run never starts.
void TF_Solicitacao_Compra_Direta::preparaConsulta(db::Dataset& consulta, const QDate& hoje) const {
    FiltrosMateriais filtros = Filtros();
    // No company chosen: the figures are the current company's, as with the hidden combo.
    if (!filtros.empresa) {
        const db::Value atual = EmpresaAtual();
        if (!atual.isNull()) filtros.empresa = atual.toDouble();
    }
    // The text goes in before the values, which are then set by parameter name.
    for (const QString& linha : filtros.instrucao(Q_BacMateriais.sql())) consulta.addSql(linha);
    for (const auto& [nome, valor] : filtros.parametros(hoje)) consulta.param(nome).setValue(valor);
}

FiltrosMateriais TF_Solicitacao_Compra_Direta::Filtros() const { return leFiltros(false); }

// One reader for two uses. The strict form lets a conversion error out, which stops a run; the
// tolerant form turns a bad code into 0 and a bad date into an empty one, which suits saving and
// restoring the preferences. The tolerant form also reads the period's dates while the period is
// off, so they are not lost.
FiltrosMateriais TF_Solicitacao_Compra_Direta::leFiltros(bool tolerante) const {
    auto codigo = [tolerante](const QLineEdit* e) {
        if (!tolerante) return db::strToFloat(e->text());
        try {
            return db::strToFloat(e->text());
        } catch (const std::exception&) {
            return 0.0;
        }
    };
    auto data = [tolerante](const ui::DBDateEdit* e) {
        if (!tolerante) return e->date();
        try {
            return e->date();
        } catch (const std::exception&) {
            return QDate();
        }
    };
    FiltrosMateriais f;
    f.material = codigo(Edit1);
    const db::Value empresa = EmpresaEscolhida();
    if (!empresa.isNull()) f.empresa = empresa.toDouble();
    f.identificacao = codigo(Edit5);
    f.familia = codigo(Edit2);
    f.grupo = codigo(Edit3);
    f.almoxarifado = codigo(Edit4);
    f.periodo = CheckBox2->isChecked();
    // The period's dates are read only when they count.
    if (f.periodo || tolerante) {
        f.inicio = data(DateEdit1);
        f.fim = data(DateEdit2);
    }
    f.estoqueMinimo = CheckBox1->isChecked();
    f.x = Check_X->isChecked();
    f.y = Check_Y->isChecked();
    f.z = Check_Z->isChecked();
    f.dataBase = data(DateEdit3);
    return f;
}

// The reverse of leFiltros: it fills the boxes but not the descriptions beside them, so a caller
// has to set those labels itself.
void TF_Solicitacao_Compra_Direta::MostraFiltros(const FiltrosMateriais& f) {
    SelecionaEmpresa(f.empresa ? db::Value(*f.empresa) : db::Value());
    auto codigo = [](QLineEdit* e, double v) {
        e->setText(db::generalFloat(v, db::formatSettings()));
    };
    codigo(Edit1, f.material);
    codigo(Edit5, f.identificacao);
    codigo(Edit2, f.familia);
    codigo(Edit3, f.grupo);
    codigo(Edit4, f.almoxarifado);
    // The period box is set before its dates because CheckBox2Click empties both dates when it
    // finds the box off.
    CheckBox2->setChecked(f.periodo);
    DateEdit1->setDate(f.inicio);
    DateEdit2->setDate(f.fim);
    CheckBox1->setChecked(f.estoqueMinimo);
    Check_X->setChecked(f.x);
    Check_Y->setChecked(f.y);
    Check_Z->setChecked(f.z);
    DateEdit3->setDate(f.dataBase);
}

void TF_Solicitacao_Compra_Direta::Q_MaterialAfterOpen() {
    for (const char* nome : kCamposFormatados)
        Q_Material.field(QString::fromLatin1(nome)).setDisplayFormat(kFormatoQuantidade);
    // With no rows there is nothing to add, so both buttons follow the result of each run.
    b_adiciona->setEnabled(!Q_Material.isEmpty());
    b_adiciona_sugeridos->setEnabled(!Q_Material.isEmpty());
    Q_MaterialAfterScroll();
}

void TF_Solicitacao_Compra_Direta::Q_MaterialAfterScroll() { mostraMaterialEmFoco(); }

// 0 stands for no material in view. The callers test for it, because Q_Material can have a current
// row that the grid is not showing.
db::Bookmark TF_Solicitacao_Compra_Direta::materialEmFoco() const {
    return cxGrid1->highlightedRow() < 0 ? 0 : Q_Material.bookmark();
}

void TF_Solicitacao_Compra_Direta::mostraMaterialEmFoco() {
    // A row the filter hid, or the cursor moved where the grid shows no row: the panel shows
    // no material rather than one the buyer cannot see.
    painelMaterial_ = materialEmFoco();
    const bool visivel = painelMaterial_ != 0;
    // Blanks the panel's texts without moving the dataset, whose current row may be a hidden one.
    for (ui::DBText* texto : textosPainel_) texto->setBlank(!visivel);
    Q_Observacao_Material.close();
    const db::Field& codigo = Q_Material.field(QStringLiteral("CODIGO_MATERIAL"));
    if (!visivel || codigo.isNull())
        Q_Observacao_Material.param(QStringLiteral("codigo_material")).clear();
    else
        Q_Observacao_Material.param(QStringLiteral("codigo_material")).setAsFloat(codigo.asFloat());
    // SpeedButton1Click opens this same dataset with "S", so the value has to be set again here
    // each time and not assumed from the last use.
    Q_Observacao_Material.param(QStringLiteral("todas")).setAsString(QStringLiteral("N"));
    Q_Observacao_Material.open();
    atualizaExplicacao();
    // The chart reads the database: it waits until the focus rests on a row.
    if (visivel)
        esperaGrafico_->start();
    else
        CarregaGrafico();
}

void TF_Solicitacao_Compra_Direta::aplicaFiltroGrade() {
    // The filter works on the grid's view. Q_Material keeps all its rows, so the totals have to be
    // recounted over the ones still showing.
    cxGrid1->setFilterText(FiltroGrade->text().trimmed());
    atualizaStatus();
}

void TF_Solicitacao_Compra_Direta::atualizaExplicacao() {
    if (painelMaterial_ == 0) {
        Explicacao->clear();
        return;
    }
    auto v = [this](const char* campo) {
        return Q_Material.field(QString::fromLatin1(campo)).asFloat();
    };
    FigurasSugestao f;
    f.estoque = v("ESTOQUE_ATUAL");
    f.pedidos = v("OC_PENDENTE");
    f.mediaMensal = v("MEDIA_CONSUMO");
    f.leadTimeDias = v("LEAD_TIME");
    // Read apart from the number, so that a lead time never filled in can be told from a real 0 in
    // the text.
    f.leadTimeInformado = !Q_Material.field(QStringLiteral("LEAD_TIME")).isNull();
    f.minimo = v("ESTOQUE_MINIMO");
    f.maximo = v("ESTOQUE_MAXIMO");
    f.disponivel = v("DISPONIVEL");
    f.sugestao = v("SUGESTAO_COMPRA");
    f.dataBase = DateEdit3->date();
    // The requisitions the net suggestion subtracts are read only for a material that has
    // some, with the values the run used: most rows cost the scrolling nothing.
    const double solicitado = v("SOLICITADO");
    std::vector<SolicitacaoPendente> pendentes;
    if (solicitado != 0) {
        // The warehouse the run was filtered by; 0 means no filter, and the query below then takes
        // the warehouse of the material's own row.
        const double filtro =
            Q_Material.param(QStringLiteral("CODIGO_ALMOXARIFADO")).value().toDouble();
        db::Dataset q(QStringLiteral("Data_Base"));
        q.setSqlText(sql::solicitacoesPendentesMaterial().join(QLatin1Char('\n')));
        q.param(QStringLiteral("codigo_material")).setAsFloat(v("CODIGO_MATERIAL"));
        q.param(QStringLiteral("codigo_almoxarifado"))
            .setAsFloat(filtro != 0 ? filtro : v("CODIGO_ALMOXARIFADO"));
        q.param(QStringLiteral("codigo_empresa"))
            .setAsFloat(Q_Material.param(QStringLiteral("CODIGO_EMPRESA")).value().toDouble());
        q.param(QStringLiteral("data_base"))
            .setAsDate(Q_Material.param(QStringLiteral("PARAMETRO_DATA")).value().toDate());
        q.open();
        for (; !q.eof(); q.next())
            pendentes.push_back({q.field(QStringLiteral("ANO_SOLICITACAO")).asFloat(),
                                 q.field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat(),
                                 q.field(QStringLiteral("QUANTIDADE")).asFloat()});
    }
    const QString proposta = textoPropostaEmFoco();
    Explicacao->setText(TextoExplicacao(f, db::formatSettings()) +
                        TextoSolicitado(f.sugestao, solicitado, pendentes,
                                        CheckArredondar->isChecked(), db::formatSettings()) +
                        (proposta.isEmpty() ? QString() : QLatin1Char(' ') + proposta));
}

void TF_Solicitacao_Compra_Direta::atualizaStatus() {
    // Also reached from the filter box and the rounding box, which can be used before the first
    // run.
    if (!Q_Material.active()) return;
    const int sugestao = Q_Material.field(QStringLiteral("SUGESTAO_COMPRA")).index();
    const int codigo = Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).index();
    // The rows the filter box leaves in view, and what they suggest.
    int linhas = 0;
    double quantidade = 0;
    // Added up per material: one listed on two rows with 10 and 5 counts once in the number of
    // suggestions, with 15 to be priced.
    std::map<qint64, double> sugeridos;
    for (int r = 0; r < Q_Material.rowCount(); ++r) {
        if (cxGrid1->isRowHidden(r)) continue;
        ++linhas;
        const double q = Q_Material.valueAt(r, sugestao).toDouble();
        if (q <= 0) continue;
        quantidade += q;
        sugeridos[Q_Material.valueAt(r, codigo).toInt()] += q;
    }
    // The last purchase price, read once a run for the suggested materials shown.
    std::vector<qint64> faltam;
    // precos_ acts as a cache across filter changes: narrowing the grid asks for nothing new, and
    // widening it asks only for the materials not yet seen in this run.
    for (const auto& [material, q] : sugeridos)
        if (!precos_.count(material)) faltam.push_back(material);
    // The codes go into the statement in groups of at most 500: 1200 missing materials take three
    // queries, of 500, 500 and 200.
    for (std::size_t i = 0; i < faltam.size(); i += 500) {
        QStringList codigos;
        for (std::size_t j = i; j < std::min(faltam.size(), i + 500); ++j) {
            codigos << QString::number(faltam[j]);
            // Entered before the query runs, so a material without a purchase stays in the cache
            // at 0 and is not looked up again at the next filter change.
            precos_[faltam[j]] = 0;  // no purchase yet
        }
        db::Dataset precos(QStringLiteral("Data_Base"));
        precos.setSqlText(
            sql::precoUltimaCompra(codigos.join(QLatin1Char(','))).join(QLatin1Char('\n')));
        // Date and company come from the run's own parameters, so the prices match the rows on
        // show even if the filter boxes have changed since.
        precos.param(QStringLiteral("data"))
            .setValue(Q_Material.param(QStringLiteral("PARAMETRO_DATA")).value());
        precos.param(QStringLiteral("codigo_empresa"))
            .setValue(Q_Material.param(QStringLiteral("codigo_empresa")).value());
        precos.open();
        for (precos.first(); !precos.eof(); precos.next())
            precos_[static_cast<qint64>(
                precos.field(QStringLiteral("CODIGO_MATERIAL")).asFloat())] =
                precos.field(QStringLiteral("PRECO")).asFloat();
    }
    double valor = 0;
    // Every material in sugeridos has an entry by now, if only the 0 written above, which adds
    // nothing to the value.
    for (const auto& [material, q] : sugeridos) valor += precos_[material] * q;
    const QString materiais =
        linhas == Q_Material.rowCount()
            ? QStringLiteral("%1 materiais").arg(linhas)
            : QStringLiteral("%1 de %2 materiais (filtro)").arg(linhas).arg(Q_Material.rowCount());
    StatusGrade->setText(QStringLiteral("%1  |  %2 com sugestão  |  quantidade sugerida %3  |  "
                                        "valor pela última compra %4  |  consulta em %5 s")
                             .arg(materiais)
                             .arg(sugeridos.size())
                             .arg(db::formatFloat(kFormatoQuantidade, quantidade),
                                  db::formatFloat(kFormatoQuantidade, valor),
                                  db::formatFloat(QStringLiteral("0.00"), segundosConsulta_)));
}

void TF_Solicitacao_Compra_Direta::mostraStatus(const QString& texto) {
    BarraStatus->showMessage(texto);
}

void TF_Solicitacao_Compra_Direta::exportaGrade(ui::DBGrid& grade, const QString& planilha,
                                                const QString& feito) {
    // An empty name means no file was produced, and the status bar then keeps its text.
    const QString arquivo = ExportaGrade(this, grade, planilha);
    if (!arquivo.isEmpty())
        mostraStatus(QStringLiteral("%1 para %2").arg(feito, QDir::toNativeSeparators(arquivo)));
}

void TF_Solicitacao_Compra_Direta::Q_MaterialCalcFields() {
    // Coverage uses CONSUMO_MEDIO, while the explanation and its days of stock use MEDIA_CONSUMO.
    // The two averages cover different periods, so the panel's weeks and the explanation's days
    // need not agree.
    const double consumo = Q_Material.field(QStringLiteral("CONSUMO_MEDIO")).asFloat();
    const double estoque = Q_Material.field(QStringLiteral("ESTOQUE_ATUAL")).asFloat();
    Q_Material.field(QStringLiteral("Cobertura"))
        .setAsString(TextoCobertura(estoque, consumo, db::formatSettings()));
    const double solicitado = Q_Material.field(QStringLiteral("QUANTIDADE_SOLICITACAO")).asFloat();
    // Shows the pending quantity under a second name. The net suggestion takes off the same
    // figure, so the two columns add up on the row.
    Q_Material.field(QStringLiteral("SOLICITADO")).setAsFloat(solicitado);
    Q_Material.field(QStringLiteral("SUGESTAO_LIQUIDA"))
        .setAsFloat(SugestaoLiquida(Q_Material.field(QStringLiteral("SUGESTAO_COMPRA")).asFloat(),
                                    solicitado, CheckArredondar->isChecked()));
    calculaProposta();
}

void TF_Solicitacao_Compra_Direta::CheckArredondarClick() {
    // Rounding affects calculated columns only, so they are worked out again over the rows in
    // memory and the database is not queried.
    if (Q_Material.active()) Q_Material.recalculate();
    atualizaStatus();
    atualizaExplicacao();
}

void TF_Solicitacao_Compra_Direta::Q_Solicitacao_CompraAfterOpen() {
    for (const char* nome : kCamposFormatadosLista)
        Q_Solicitacao_Compra.field(QString::fromLatin1(nome)).setDisplayFormat(kFormatoQuantidade);
}

void TF_Solicitacao_Compra_Direta::Limpa_Dados(QObject* /*Sender*/) {
    // The list is left open and empty, ready for the append in novaSolicitacao.
    if (!Q_Solicitacao_Compra.active()) Q_Solicitacao_Compra.open();
    Q_Solicitacao_Compra.first();
    // The count is taken once, before the loop, because each removal shortens the list. Only the
    // list is emptied: a stored requisition leaves the database through removeSolicitacao, not
    // here.
    for (int n = Q_Solicitacao_Compra.rowCount(); n > 0; --n) Q_Solicitacao_Compra.remove();
    // The remembered versions belong to the rows just dropped. One left behind would be compared
    // at the next save of the same number, although the buyer no longer had that row on the
    // screen.
    lidas_.clear();
    AtualizaBotoesLista();
}

// Looks only at the year and number, so it tells whether a requisition exists in the database and
// not whether its contents match the list.
bool TF_Solicitacao_Compra_Direta::Gravada(double ano, double numero) const {
    db::Dataset gravada(QStringLiteral("Data_Base"));
    gravada.setSqlText(sql::solicitacaoGravada().join(QLatin1Char('\n')));
    gravada.param(QStringLiteral("ano")).setAsFloat(ano);
    gravada.param(QStringLiteral("numero")).setAsFloat(numero);
    gravada.open();
    return !gravada.isEmpty();
}

bool TF_Solicitacao_Compra_Direta::PodeDescartarLista() {
    db::Dataset& l = Q_Solicitacao_Compra;
    if (!l.active()) return true;
    // A row still being edited or inserted counts as unsaved even when its number is stored, since
    // what was typed exists nowhere else.
    bool pendente = l.state() == db::DatasetState::Edit || l.state() == db::DatasetState::Insert;
    const int ano = l.field(QStringLiteral("ANO_SOLICITACAO")).index();
    const int numero = l.field(QStringLiteral("NUMERO_SOLICITACAO")).index();
    // Each row costs one query, and the loop stops at the first row not stored, because one is
    // enough to ask.
    for (int r = 0; r < l.rowCount() && !pendente; ++r)
        pendente = !Gravada(l.valueAt(r, ano).toDouble(), l.valueAt(r, numero).toDouble());
    if (!pendente) return true;
    return ui::showMessage(ui::MessageType::Confirmation,
                           QStringLiteral("Existem solicitações na lista que não foram gravadas. "
                                          "Deseja descartá-las?"),
                           ui::Buttons::YesNo) == ui::Answer::Yes;
}

void TF_Solicitacao_Compra_Direta::AtualizaBotoesLista() {
    const bool linhas = Q_Solicitacao_Compra.active() && !Q_Solicitacao_Compra.isEmpty();
    B_Altera->setEnabled(linhas);
    b_remove->setEnabled(linhas);
}

void TF_Solicitacao_Compra_Direta::AtualizaMaterial(double material) {
    // Leaves a row in the middle of an edit alone, because the refresh below edits and posts rows
    // itself.
    if (!Q_Material.active() || Q_Material.state() != db::DatasetState::Browse) return;
    db::Dataset um(QStringLiteral("Data_Base"));
    for (const QString& linha : Q_Material.sql()) um.addSql(linha);
    for (int i = 0; i < Q_Material.paramCount(); ++i) {
        const db::Param& p = Q_Material.param(i);
        um.param(p.name()).assign(p);
    }
    // Set after the copy, which would otherwise put the run's own material filter back. The other
    // filters stay, so the figures are worked out just as the run worked them out.
    um.param(QStringLiteral("codigo_material")).setAsFloat(material);
    um.open();
    // The material may no longer meet the run's filters; its row in the grid then keeps the old
    // figures.
    if (um.isEmpty()) return;
    const db::Bookmark volta = Q_Material.bookmark();
    if (!Q_Material.locate(QStringLiteral("CODIGO_MATERIAL"), {db::Value(material)})) return;
    Q_Material.edit();
    for (int i = 0; i < Q_Material.fieldCount(); ++i) {
        db::Field& f = Q_Material.field(i);
        const db::Field* novo = um.findField(f.name());
        // Calculated fields are passed over: they are derived from the data fields and not read
        // from the query.
        if (f.kind() != db::FieldKind::Data || !novo) continue;
        // The grid's fields refuse the buyer's edits, not this refresh.
        const bool soLeitura = f.readOnly();
        f.setReadOnly(false);
        f.setValue(novo->value());
        f.setReadOnly(soLeitura);
    }
    Q_Material.post();
    // Puts the cursor back on the row the buyer was on, which need not be the one refreshed.
    if (Q_Material.bookmarkValid(volta)) Q_Material.gotoBookmark(volta);
}

std::optional<SolicitacaoLida> TF_Solicitacao_Compra_Direta::Lida(double ano, double numero) const {
    // Keys are whole numbers while the fields hold floating point; converting both here and in
    // Lembra the same way makes the two meet. Nothing found means never read, and gravaSolicitacao
    // and removeSolicitacao then work without a comparison.
    const auto it = lidas_.find({static_cast<qint64>(ano), static_cast<qint64>(numero)});
    if (it == lidas_.end()) return std::nullopt;
    return it->second;
}

// The whole row is kept, including columns the screen does not show, so that a change made by
// someone else to any column is noticed at the next save or removal.
void TF_Solicitacao_Compra_Direta::Lembra(const SolicitacaoLida& gravada) {
    const qint64 ano = gravada.valor(QStringLiteral("ANO_SOLICITACAO")).toInt();
    const qint64 numero = gravada.valor(QStringLiteral("NUMERO_SOLICITACAO")).toInt();
    lidas_[{ano, numero}] = gravada;
}

void TF_Solicitacao_Compra_Direta::CarregaGravada(const SolicitacaoLida& gravada) {
    db::Dataset& l = Q_Solicitacao_Compra;
    // A caller may already be inserting or editing, as b_do_diaClick is. The row then stays open
    // and that caller posts it; otherwise the change is opened and posted here.
    const bool editando =
        l.state() == db::DatasetState::Edit || l.state() == db::DatasetState::Insert;
    if (!editando) l.edit();
    for (int i = 0; i < l.fieldCount(); ++i) {
        db::Field& f = l.field(i);
        // Columns the table does not have, such as the material's name or stock figures, keep what
        // the list already shows.
        if (f.kind() == db::FieldKind::Data && gravada.colunas.contains(f.name().toUpper()))
            f.setValue(gravada.valor(f.name()));
    }
    if (!editando) l.post();
}

namespace {

// Written number first, then year: year 2030 and number 15 give "15/2030".
QString solicitacao(double ano, double numero) {
    return QStringLiteral("%1/%2").arg(static_cast<qint64>(numero)).arg(static_cast<qint64>(ano));
}

}  // namespace

ui::Answer TF_Solicitacao_Compra_Direta::ConflitoAoGravar(const ResultadoGravacao& r, double ano,
                                                          double numero) {
    // Yes means something different in each case: here it is to store the requisition again,
    // further down it is to see the other version. lidas_ is left alone in this branch, and
    // confere answers Removida as long as an earlier copy is passed, so the new save has to go
    // without one.
    if (r.conflito == Conflito::Removida)
        return ui::showMessage(
            ui::MessageType::Confirmation,
            QStringLiteral("A solicitação de compra %1 foi removida por outro usuário depois que "
                           "você a leu, e nada foi gravado.\r\nDeseja gravá-la de novo com os "
                           "dados desta tela?")
                .arg(solicitacao(ano, numero)),
            ui::Buttons::YesNo);
    const ui::Answer resposta = ui::showMessage(
        ui::MessageType::Warning,
        QStringLiteral("A solicitação de compra %1 foi alterada por outro usuário depois que você "
                       "a leu, e nada foi gravado.\r\nDeseja ver a versão gravada? Respondendo "
                       "Não, a tela mantém os seus dados e gravar de novo substituirá a versão do "
                       "outro usuário.")
            .arg(solicitacao(ano, numero)),
        ui::Buttons::YesNo);
    // The other buyer's version becomes the remembered one whatever the answer. After a No, the
    // next save finds the stored row equal to it and so replaces it, which is what the message
    // announced.
    if (r.gravada) {
        if (resposta == ui::Answer::Yes) CarregaGravada(*r.gravada);
        Lembra(*r.gravada);
    }
    return resposta;
}

void TF_Solicitacao_Compra_Direta::Gravou(double ano, double numero, double material) {
    mostraStatus(QStringLiteral("Solicitação de compra %1 gravada.").arg(solicitacao(ano, numero)));
    // The requisition is stored: a failure to refresh the figures must not read as a failed
    // save.
    try {
        AtualizaMaterial(material);
    } catch (const std::exception&) {
        mostraStatus(QStringLiteral("Solicitação de compra %1 gravada; os números do material "
                                    "não puderam ser atualizados (execute a consulta de novo).")
                         .arg(solicitacao(ano, numero)));
    }
}

void TF_Solicitacao_Compra_Direta::b_do_diaClick() {
    if (!PodeDescartarLista()) throw db::SilentAbort();
    db::Dataset funcionario(QStringLiteral("Data_Base"));
    funcionario.setSqlText(sql::solicitante().join(QLatin1Char('\n')));
    funcionario.param(QStringLiteral("username")).setAsString(UsuarioBanco());
    funcionario.open();
    const db::Field& codigo = funcionario.field(QStringLiteral("CODIGO_FUNCIONARIO"));
    // Requester 0 stands for a user with no employee record or with an empty code there.
    const double requisitante = funcionario.isEmpty() || codigo.isNull() ? 0.0 : codigo.asFloat();

    db::Dataset doDia(QStringLiteral("Data_Base"));
    doDia.setSqlText(sql::solicitacoesDoDia().join(QLatin1Char('\n')));
    const QDate hoje = RelogioLocal()().date();
    doDia.param(QStringLiteral("codigo_funcionario")).setAsFloat(requisitante);
    doDia.param(QStringLiteral("dia")).setAsDate(hoje);
    doDia.param(QStringLiteral("dia_seguinte")).setAsDate(hoje.addDays(1));
    doDia.open();

    db::Dataset& l = Q_Solicitacao_Compra;
    // An edit under way is given up before the rows are removed; the buyer has already been asked.
    if (l.active()) l.cancel();
    Limpa_Dados();
    // The material's figures, when the material grid holds it, for display and printing.
    const db::Field& materialGrade = Q_Material.field(QStringLiteral("CODIGO_MATERIAL"));
    // Searches by row number, so the material grid's cursor and the panel stay still. -1 covers
    // both a grid without a run and a material it does not list.
    auto linhaMaterial = [&](double material) {
        if (!Q_Material.active()) return -1;
        for (int r = 0; r < Q_Material.rowCount(); ++r)
            if (Q_Material.valueAt(r, materialGrade.index()).toDouble() == material) return r;
        return -1;
    };
    for (doDia.first(); !doDia.eof(); doDia.next()) {
        l.append();
        // Each column is copied under its own name, so whatever the statement returns has to exist
        // as a field of the list.
        for (int i = 0; i < doDia.fieldCount(); ++i) {
            const db::Field& f = doDia.field(i);
            l.field(f.name()).setValue(f.value());
        }
        // The version this buyer now sees, read whole for the next save or removal.
        if (const auto gravada =
                leSolicitacao(db::connectionByAlias(QStringLiteral("Data_Base")),
                              l.field(QStringLiteral("ANO_SOLICITACAO")).asFloat(),
                              l.field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat())) {
            CarregaGravada(*gravada);
            Lembra(*gravada);
        }
        const int r = linhaMaterial(l.field(QStringLiteral("CODIGO_MATERIAL")).asFloat());
        // For a material not in the grid these columns stay as the statement left them; they serve
        // the display and the print only.
        if (r >= 0)
            for (const char* nome : {"ESTOQUE_ATUAL", "MEDIA_CONSUMO", "SUGESTAO_COMPRA"}) {
                const QString n = QString::fromLatin1(nome);
                l.field(n).setValue(Q_Material.valueAt(r, Q_Material.field(n).index()));
            }
        l.post();
    }
    l.first();
    AtualizaBotoesLista();
    const bool linhas = !l.isEmpty();
    b_imprime->setEnabled(linhas);
    // An empty result does not turn the button off, because an earlier run may still have
    // something to cancel.
    b_cancela->setEnabled(linhas || b_cancela->isEnabled());
    DBGrid2->setFocus();
}

void TF_Solicitacao_Compra_Direta::done(int r) {
    // A run under way ends first (its dialog offers to cancel it).
    if (consultando_) return;
    // Without remembered preferences the window closes and writes nothing.
    if (!lembraPreferencias_) {
        TF_Single_Form::done(r);
        return;
    }
    const auto preferencias = Preferencias();
    preferencias->setValue(QStringLiteral("workbench/divisor"), Divisor->saveState());
    // Column widths and order are saved only when a run has filled the grid; otherwise the ones
    // from an earlier session stay in the file.
    if (Q_Material.active()) {
        QHeaderView* h = cxGrid1->horizontalHeader();
        preferencias->setValue(QStringLiteral("workbench/colunas"), h->saveState());
        // With no column marked as sorted there is no field here, and the saved order is removed,
        // so the next session opens in the statement's own order.
        const db::Field* ordem = cxGrid1->datasetModel()->fieldAt(h->sortIndicatorSection());
        if (ordem) {
            preferencias->setValue(QStringLiteral("workbench/ordem"), ordem->name());
            preferencias->setValue(QStringLiteral("workbench/ordemDecrescente"),
                                   h->sortIndicatorOrder() == Qt::DescendingOrder);
        } else {
            preferencias->remove(QStringLiteral("workbench/ordem"));
            preferencias->remove(QStringLiteral("workbench/ordemDecrescente"));
        }
    }
    guardaFiltros(*preferencias);
    TF_Single_Form::done(r);
}

// Uses the tolerant reading, because closing the window must not fail over a half-typed filter.
void TF_Solicitacao_Compra_Direta::guardaFiltros(QSettings& p) const {
    p.beginGroup(QStringLiteral("workbench/filtros"));
    // A code that is no number, or a date typed half-way, is nothing to keep.
    leFiltros(true).guarda(p, RelogioLocal()().date());
    p.setValue(QStringLiteral("filtroGrade"), FiltroGrade->text());
    p.endGroup();
}

void TF_Solicitacao_Compra_Direta::restauraFiltros() {
    if (!lembraPreferencias_) return;
    const auto p = Preferencias();
    // Only remembered here: the grid has no rows yet, and the first run applies the order and then
    // forgets it.
    ordemInicial_ = p->value(QStringLiteral("workbench/ordem")).toString();
    ordemInicialSentido_ = p->value(QStringLiteral("workbench/ordemDecrescente")).toBool()
                               ? Qt::DescendingOrder
                               : Qt::AscendingOrder;
    p->beginGroup(QStringLiteral("workbench/filtros"));
    // Taken before anything is restored, so these are the defaults FormShow has just put on the
    // screen.
    const FiltrosMateriais abertura = leFiltros(true);
    const std::optional<FiltrosMateriais> lidos = FiltrosMateriais::Lidos(*p, abertura);
    if (!lidos) return;
    FiltrosMateriais f = *lidos;
    auto texto = [](double v) { return db::generalFloat(v, db::formatSettings()); };
    // A code is taken back only while it still names something the user may choose; any
    // doubt (gone, no permission, a failed lookup) leaves the default.
    auto codigo = [&](double FiltrosMateriais::*campo, QLabel* rotulo,
                      const std::function<QString(const QString&)>& descricao) {
        const double v = f.*campo;
        // Back to the default first, so each early return and the exception path leave a valid
        // filter; the saved code is put back only after its name has been found.
        f.*campo = abertura.*campo;
        if (v == 0) return false;
        try {
            const QString nome = descricao(texto(v));
            // A null text is the refusal. An empty but non-null name still counts as found and
            // keeps the code.
            if (nome.isNull()) return false;
            f.*campo = v;
            rotulo->setText(nome);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    // Opens a short-lived query and hands it over to the caller, which reads it and lets it go.
    auto consulta = [](const QStringList& linhas,
                       const std::vector<std::pair<QString, db::Value>>& valores) {
        auto q = std::make_unique<db::Dataset>(QStringLiteral("Data_Base"));
        q->setSqlText(linhas.join(QLatin1Char('\n')));
        for (const auto& [nome, valor] : valores) q->param(nome).setValue(valor);
        q->open();
        return q;
    };
    // Gives back a lookup function for one table, so that the plain code filters can share the
    // same check; the material and the group need a permission test too and have their own.
    auto busca = [](const char* tabela, const char* campo, const char* chave) {
        return [=](const QString& v) {
            const db::Value nome =
                BuscaCampo(QString::fromLatin1(tabela), QString::fromLatin1(campo),
                           QString::fromLatin1(chave), v);
            return nome.isNull() ? QString() : nome.toString();
        };
    };

    // A hidden combo is the current company, whatever was chosen while it showed.
    bool listada = false;
    if (f.empresa && DBLookupComboBox1->isVisibleTo(this))
        for (int i = 0; i < DBLookupComboBox1->count(); ++i)
            listada = listada || DBLookupComboBox1->itemData(i).toDouble() == *f.empresa;
    if (!listada) f.empresa = abertura.empresa;
    codigo(&FiltrosMateriais::material, Label5, [&](const QString& v) {
        const auto nome =
            consulta(sql::nomeMaterial(), {{QStringLiteral("CODIGO_MATERIAL"), db::Value(v)}});
        const auto permitido = consulta(
            sql::q_validacao(), {{QStringLiteral("cod_material"), db::Value(db::strToFloat(v))}});
        // The material must exist and the user must be allowed to request it. These are the two
        // conditions Edit1Exit checks, applied here without a message.
        return nome->isEmpty() || permitido->isEmpty() ? QString() : nome->field(0).asString();
    });
    codigo(&FiltrosMateriais::identificacao, Label18,
           busca("ZANTO_MAT.IDENTIFICACAO", "Descricao", "codigo_identificacao"));
    const bool familia = codigo(&FiltrosMateriais::familia, Label6,
                                busca("ZANTO_MAT.FAMILIA", "Nome", "codigo_familia"));
    // A group is looked up together with its family, so when the family is rejected the saved
    // group means nothing and falls back to the default as well.
    if (!familia) f.grupo = abertura.grupo;
    if (familia)
        codigo(&FiltrosMateriais::grupo, Label7, [&](const QString& v) {
            // f.familia already holds the accepted family here, because the lookup above has put
            // it back.
            const auto grupo =
                consulta(sql::grupoUsuario(),
                         {{QStringLiteral("codigo_familia"), db::Value(texto(f.familia))},
                          {QStringLiteral("codigo_grupo"), db::Value(v)}});
            if (grupo->isEmpty() || grupo->field(QStringLiteral("SOLICITA_COMPRA")).asFloat() == 0)
                return QString();
            return grupo->field(QStringLiteral("NOME")).asString();
        });
    codigo(&FiltrosMateriais::almoxarifado, Label8,
           busca("ZANTO_MAT.V_ALMOXARIFADO", "Nome", "Codigo_almoxarifado"));
    // The boxes are filled only after all the checks, in one go; the names beside them were set
    // one by one as each code was accepted.
    MostraFiltros(f);
    FiltroGrade->setText(p->value(QStringLiteral("filtroGrade")).toString());
}

void TF_Solicitacao_Compra_Direta::reject() {
    if (consultando_) return;
    bool descarta = false;
    // If the check itself fails, for instance because the database does not answer, descarta stays
    // false and the window remains open with its list.
    ui::guarded([&] { descarta = PodeDescartarLista(); });
    if (descarta) TF_Single_Form::reject();
}

// Runs at every append to the list, so rows from b_adicionaClick and from b_do_diaClick both get
// these values first; in the second case the stored ones are then written over them.
void TF_Solicitacao_Compra_Direta::Q_Solicitacao_CompraAfterInsert() {
    db::Dataset funcionario(QStringLiteral("Data_Base"));
    funcionario.setSqlText(sql::solicitante().join(QLatin1Char('\n')));
    funcionario.param(QStringLiteral("username")).setAsString(UsuarioBanco());
    funcionario.open();
    // No employee for the user (or no values): requester and budget cost object 0.
    auto valor = [&](const char* campo) {
        if (funcionario.isEmpty()) return 0.0;
        const db::Field& f = funcionario.field(QString::fromLatin1(campo));
        return f.isNull() ? 0.0 : f.asFloat();
    };
    Q_Solicitacao_Compra.field(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"))
        .setAsFloat(valor("CODIGO_OBJETO_CUSTO"));
    Q_Solicitacao_Compra.field(QStringLiteral("CODIGO_FUNCIONARIO"))
        .setAsFloat(valor("CODIGO_FUNCIONARIO"));
}

void TF_Solicitacao_Compra_Direta::b_adicionaClick() {
    // The material is the one the buyer sees highlighted; with none (the filter shows no
    // row) there is nothing to add.
    if (cxGrid1->highlightedRow() < 0) throw db::SilentAbort();
    // "N" marks a new requisition and "A", set in B_AlteraClick, an alteration. It is set before
    // the detail window opens.
    situacao = QStringLiteral("N");
    // Drawn before the checks: a refused material uses a number up.
    Q_Numero_Solicitacao.close();
    Q_Numero_Solicitacao.open();
    const double material = Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asFloat();
    // Filled in by RecusaAdicao when the material is accepted, and used by novaSolicitacao to
    // choose the approval letter.
    std::int64_t confirmaCompra = 0;
    if (const std::optional<QString> motivo = RecusaAdicao(material, confirmaCompra))
        recusa(*motivo, nullptr);

    // With this parameter on, the quantity starts at 0 for the buyer to type; with it off, it
    // starts at the suggested purchase.
    const bool digitaQuantidade =
        Q_ParametroMateriais.field(QStringLiteral("visualiza_sugestao_compra")).asFloat() != 0;
    novaSolicitacao(
        Q_Material.currentRow(), confirmaCompra,
        Q_Numero_Solicitacao.field(QStringLiteral("NUMERO")).value(),
        digitaQuantidade ? 0.0 : Q_Material.field(QStringLiteral("SUGESTAO_COMPRA")).asFloat());
    // Modal, so the buttons below are updated only after the buyer has left the detail window,
    // whatever was done there.
    ui::execModal(*F_Detalhe_Solicitacao_Direta);

    for (QWidget* w : std::initializer_list<QWidget*>{b_adiciona, b_cancela, b_imprime})
        w->setEnabled(true);
    AtualizaBotoesLista();
    cxGrid1->setFocus();
}

// Adds one row to the list for the material on the given row of Q_Material. Nothing is written to
// the database here: until it is saved, PodeDescartarLista counts the row as one that would be
// lost.
void TF_Solicitacao_Compra_Direta::novaSolicitacao(int linha, std::int64_t confirmaCompra,
                                                   const db::Value& numero, double quantidade) {
    // Reads by row number and not from the cursor, so a caller can add several materials without
    // moving through the grid.
    auto doMaterial = [&](const QString& nome) {
        return Q_Material.valueAt(linha, Q_Material.field(nome).index());
    };
    db::Dataset& l = Q_Solicitacao_Compra;
    l.append();
    db::Field& aprovado = l.field(QStringLiteral("APROVADO"));
    // Only an empty approval is filled: 0 gives "S", 1 gives "P", and any other value leaves it
    // empty.
    if (aprovado.asString().isEmpty()) {
        if (confirmaCompra == 0) aprovado.setAsString(QStringLiteral("S"));
        if (confirmaCompra == 1) aprovado.setAsString(QStringLiteral("P"));
    }
    for (const char* campo : {"CODIGO_MATERIAL", "NOME", "ESTOQUE_ATUAL", "MEDIA_CONSUMO",
                              "SUGESTAO_COMPRA", "CODIGO_UNIDADE_MEDIDA"}) {
        const QString nome = QString::fromLatin1(campo);
        l.field(nome).setValue(doMaterial(nome));
    }
    l.field(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
    // Without a warehouse filter the requisition goes to the material's own warehouse: a
    // warehouse 0 belongs to no company and the save would refuse it.
    const double filtroAlmoxarifado = db::strToFloat(Edit4->text());
    l.field(QStringLiteral("CODIGO_ALMOXARIFADO"))
        .setAsFloat(filtroAlmoxarifado != 0
                        ? filtroAlmoxarifado
                        : doMaterial(QStringLiteral("CODIGO_ALMOXARIFADO")).toDouble());
    l.field(QStringLiteral("NUMERO_SOLICITACAO")).setValue(numero);
    // One reading of the clock gives both the date and the year, so the two cannot disagree around
    // midnight.
    const QDate hoje = RelogioLocal()().date();
    l.field(QStringLiteral("ANO_SOLICITACAO")).setAsString(QString::number(hoje.year()));
    l.field(QStringLiteral("CODIGO_EMPENHO")).setAsFloat(0);
    l.field(QStringLiteral("DATA")).setAsDate(hoje);
    // Carries over the delivery forecast still shown in the detail window. The compared text is
    // the empty date mask, which is no date and must not be stored as one.
    const QString previsao = F_Detalhe_Solicitacao_Direta->DBDateEdit2->displayText();
    if (previsao != QLatin1String("  /  /    "))
        l.field(QStringLiteral("PREVISAO_ENTREGA")).setAsString(previsao);
    // ValoresSolicitacao treats type 2 as a direct application, so a new row starts as the other
    // kind.
    l.field(QStringLiteral("TIPO")).setAsFloat(1);
    l.field(QStringLiteral("FORMA")).setAsFloat(1);
    l.field(QStringLiteral("PRIORIDADE")).setAsFloat(0);
    l.field(QStringLiteral("QUANTIDADE")).setAsFloat(quantidade);
    l.post();
}

void TF_Solicitacao_Compra_Direta::B_AlteraClick() {
    situacao = QStringLiteral("A");
    // With nothing in the list, or no row highlighted, there is no row to alter.
    if (!Q_Solicitacao_Compra.active() || Q_Solicitacao_Compra.isEmpty() ||
        DBGrid2->highlightedRow() < 0)
        return;
    // The detail screen reads the family, group and mark of the focused material: the
    // material grid follows the row being altered when it lists that material.
    const db::Value material =
        Q_Solicitacao_Compra.field(QStringLiteral("CODIGO_MATERIAL")).value();
    // Remembered before the search moves the cursor; 0 stands for no material grid to return to.
    const db::Bookmark antes = Q_Material.active() ? Q_Material.bookmark() : 0;
    if (Q_Material.active() && !material.isNull() &&
        Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).value() != material)
        Q_Material.locate(QStringLiteral("CODIGO_MATERIAL"), {material});
    ui::execModal(*F_Detalhe_Solicitacao_Direta);
    // A material the filter box hides does not stay focused unseen: the grid goes back to the
    // row it showed.
    if (Q_Material.active() && cxGrid1->highlightedRow() < 0 && Q_Material.bookmarkValid(antes))
        Q_Material.gotoBookmark(antes);
    AtualizaBotoesLista();
}

void TF_Solicitacao_Compra_Direta::b_removeClick() {
    db::Dataset& l = Q_Solicitacao_Compra;
    // Only the row the buyer sees highlighted is removed.
    if (!l.active() || l.isEmpty() || DBGrid2->highlightedRow() < 0) return;
    // Copied before the question and the removal: once the row has left the list, its fields
    // belong to another row.
    const double numero = l.field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat();
    const double ano = l.field(QStringLiteral("ANO_SOLICITACAO")).asFloat();
    const double material = l.field(QStringLiteral("CODIGO_MATERIAL")).asFloat();
    // A stored requisition is deleted from the database: never without the buyer's word.
    if (ui::showMessage(ui::MessageType::Confirmation,
                        QStringLiteral("Deseja remover a solicitação de compra %1?")
                            .arg(solicitacao(ano, numero)),
                        ui::Buttons::YesNo) != ui::Answer::Yes)
        throw db::SilentAbort();
    // Nothing here means the row was never read as stored, and the removal then takes whatever the
    // database holds under that number.
    const std::optional<SolicitacaoLida> lida = Lida(ano, numero);
    const ResultadoGravacao r =
        removeSolicitacao(db::connectionByAlias(QStringLiteral("Data_Base")), ano, numero, lida);
    // The exception keeps the row in the list. With the new version remembered, a second press
    // compares against what the buyer now sees and can go through.
    if (r.conflito == Conflito::Alterada) {
        // Nothing removed: the list shows what is stored now, for the buyer to decide again.
        if (r.gravada) {
            CarregaGravada(*r.gravada);
            Lembra(*r.gravada);
        }
        ui::showMessage(ui::MessageType::Warning,
                        QStringLiteral("A solicitação de compra %1 foi alterada por outro usuário "
                                       "depois que você a leu, e não foi removida.\r\nA lista "
                                       "mostra agora a versão gravada.")
                            .arg(solicitacao(ano, numero)));
        throw db::SilentAbort();
    }
    // No exception here: the requisition is gone, as the buyer wanted, so the row leaves the list
    // as after a normal removal.
    if (r.conflito == Conflito::Removida)
        ui::showMessage(ui::MessageType::Information,
                        QStringLiteral("A solicitação de compra %1 já havia sido removida por "
                                       "outro usuário.")
                            .arg(solicitacao(ano, numero)));
    lidas_.erase({static_cast<qint64>(ano), static_cast<qint64>(numero)});
    l.remove();
    l.first();
    AtualizaBotoesLista();
    // A row that was never stored leaves the list quietly. Only when something left the database
    // do the material's pending quantity and net suggestion need reading again.
    if (r.apagou || r.conflito == Conflito::Removida) {
        mostraStatus(
            QStringLiteral("Solicitação de compra %1 removida.").arg(solicitacao(ano, numero)));
        AtualizaMaterial(material);
    }
}

void TF_Solicitacao_Compra_Direta::b_selecionaClick() {
    if (Q_Solicitacao_Compra.active()) DBGrid2->sync()->selectAllRows();
}

void TF_Solicitacao_Compra_Direta::b_cancelaClick() {
    if (!PodeDescartarLista()) throw db::SilentAbort();
    // Gives up an open edit first, so that Limpa_Dados removes rows from a list at rest.
    if (Q_Solicitacao_Compra.active()) Q_Solicitacao_Compra.cancel();
    Limpa_Dados();
    Q_Material.close();
    ui::showMessage(ui::MessageType::Information, QStringLiteral("Operação cancelada !"));
    // b_cancela is not among them and stays as it was; the others have nothing to work on once the
    // grid and the list are empty.
    for (QWidget* w : std::initializer_list<QWidget*>{B_Altera, b_adiciona, b_adiciona_sugeridos,
                                                      b_remove, b_imprime})
        w->setEnabled(false);
    Edit1->setFocus();
}

void TF_Solicitacao_Compra_Direta::SpeedButton1Click() {
    // The dialog works on the same dataset as the panel, which is why it is closed and opened
    // again with the other setting before the dialog shows.
    TF_Solicitacao_Compra_Direta_Observacao dialogo(this, Q_Observacao_Material);
    Q_Observacao_Material.close();
    const db::Field& codigo = Q_Material.field(QStringLiteral("CODIGO_MATERIAL"));
    if (materialEmFoco() == 0 || codigo.isNull())
        Q_Observacao_Material.param(QStringLiteral("codigo_material")).clear();
    else
        Q_Observacao_Material.param(QStringLiteral("codigo_material")).setAsFloat(codigo.asFloat());
    Q_Observacao_Material.param(QStringLiteral("todas")).setAsString(QStringLiteral("S"));
    Q_Observacao_Material.open();
    // The dialog only knows that it can print; the report and its preview stay with this window,
    // which also supplies the logo through ppReport1BeforePrint.
    dialogo.Imprime = [this](QWidget* dono) {
        // The preview lives only while it is shown, also when it fails.
        TF_Preview preview(dono);
        preview.Execute(*ppReport1);
    };
    ui::execModal(dialogo);
}

void TF_Solicitacao_Compra_Direta::ppReport1BeforePrint() {
    // The logo is read once for the life of the screen; a logo that fails to load is left out.
    if (!ppReport1->ppImage1->enabled || ppReport1->ppImage1->tag != 0) return;
    // The tag marks the logo as tried. It is set before the attempt, so a logo that fails is not
    // read again at each print.
    ppReport1->ppImage1->tag = 1;
    try {
        ppReport1->ppImage1->image = LogotipoEmpresa();
    } catch (...) {
    }
}

void TF_Solicitacao_Compra_Direta::b_imprimeClick() {
    // Whatever happens to the print, the list's buttons come back.
    struct Reabilita {
        TF_Solicitacao_Compra_Direta& t;
        ~Reabilita() {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{t.b_adiciona, t.B_Altera, t.b_cancela, t.b_remove})
                w->setEnabled(true);
        }
    };
    // The search in the loop below is a binary one, so these row numbers have to be in ascending
    // order.
    const std::vector<int> marcadas = DBGrid2->sync()->selectedRows();
    if (marcadas.empty()) {
        ui::showMessage(ui::MessageType::Error,
                        QStringLiteral("É necessário selecionar as solicitações !"));
        DBGrid2->setFocus();
        throw db::SilentAbort();
    }
    // The list read in its order without moving its cursor: the row the buyer has in view
    // stays the current one.
    QString numeros;
    int contados = 0;
    const db::Dataset& l = Q_Solicitacao_Compra;
    const int numero = l.field(QStringLiteral("NUMERO_SOLICITACAO")).index();
    for (int r = 0; r < l.rowCount(); ++r) {
        if (!std::binary_search(marcadas.begin(), marcadas.end(), r)) continue;
        numeros += l.valueAt(r, numero).toString();
        // A comma follows each number but the last: three marked rows give "7,8,9". A trailing
        // comma would break the IN list.
        if (++contados < static_cast<int>(marcadas.size())) numeros += QLatin1Char(',');
    }
    // Created only after the check for marked rows, so a refused print leaves the buttons as they
    // were.
    Reabilita reabilita{*this};
    TF_Relatorio_Solicitacao_Compra F_Relatorio_Solicitacao_Compra(Q_Solicitacao_Compra);
    // Joined to the end of the report's own statement, hence the leading AND. The list cannot be
    // empty, because an empty selection has already ended the action.
    F_Relatorio_Solicitacao_Compra.Q_Relatorio.addSql(
        QStringLiteral("AND NUMERO_SOLICITACAO IN (") + numeros + QLatin1Char(')'));
    F_Relatorio_Solicitacao_Compra.Q_Relatorio.open();
    F_Relatorio_Solicitacao_Compra.Preview(this);
}

void TF_Solicitacao_Compra_Direta::b_imprime_solicitacaoClick() {
    TF_Rel_Solicitacao_Material_Compra F_Rel_Solicitacao_Material_Compra(this);
    // The current month and the workbench's company and warehouse: the first "Visualiza"
    // needs nothing typed.
    auto& filtro = F_Rel_Solicitacao_Material_Compra;
    const QDate hoje = RelogioLocal()().date();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    filtro.DateEdit1->setDate(inicio);
    // The last day of the month, found by going to the first of the next month and one day back,
    // so months of any length and leap years come out right.
    filtro.DateEdit2->setDate(inicio.addMonths(1).addDays(-1));
    const db::Value empresa = EmpresaDoFiltro();
    filtro.Edit3->setValue(empresa.isNull() ? 0.0 : empresa.toDouble());
    // Runs the box's own exit step, since filling it from code does not. A failure there is
    // reported and the window opens all the same.
    ui::guarded([&] { filtro.Edit3Exit(); });
    // Stays 0 when the warehouse box holds no number; the error is handled inside the guard.
    double almoxarifado = 0;
    ui::guarded([&] { almoxarifado = db::strToFloat(Edit4->text()); });
    filtro.Edit4->setValue(almoxarifado);
    ui::guarded([&] { filtro.Edit4Exit(); });
    ui::execModal(F_Rel_Solicitacao_Material_Compra);
}

// Shared by the five search buttons. saida is the box's exit handler, which checks the chosen code
// and writes its description.
void TF_Solicitacao_Compra_Direta::pesquisa(QLineEdit* edit, const QString& sql,
                                            void (TF_Solicitacao_Compra_Direta::*saida)(),
                                            const QString& titulo) {
    edit->setFocus();
    F_PesquisaGlobal2->Titulo = titulo;
    const db::Value v = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    // Nothing chosen: the box and its description stay as they were.
    if (v.isNull()) return;
    // Setting the text does not count as leaving the box, so the exit handler is called by hand
    // right after.
    edit->setText(v.toString());
    (this->*saida)();
}

void TF_Solicitacao_Compra_Direta::b_materialClick() {
    pesquisa(Edit1, sql::pesquisaMaterial(), &TF_Solicitacao_Compra_Direta::Edit1Exit,
             QStringLiteral("Material"));
}
void TF_Solicitacao_Compra_Direta::b_identificacaoClick() {
    pesquisa(Edit5, sql::pesquisaIdentificacao(), &TF_Solicitacao_Compra_Direta::Edit5Exit,
             QStringLiteral("Identificação"));
}
void TF_Solicitacao_Compra_Direta::b_familiaClick() {
    pesquisa(Edit2, sql::pesquisaFamilia(), &TF_Solicitacao_Compra_Direta::Edit2Exit,
             QStringLiteral("Família"));
}
void TF_Solicitacao_Compra_Direta::b_grupoClick() {
    // Converted first, so the statement carries only a number.
    const qint64 familia = db::strToCode(Edit2->text());
    pesquisa(Edit3, sql::pesquisaGrupo(familia), &TF_Solicitacao_Compra_Direta::Edit3Exit,
             QStringLiteral("Grupo"));
}
void TF_Solicitacao_Compra_Direta::b_almoxarifadoClick() {
    pesquisa(Edit4, sql::pesquisaAlmoxarifado(), &TF_Solicitacao_Compra_Direta::Edit4Exit,
             QStringLiteral("Almoxarifado"));
}

void TF_Solicitacao_Compra_Direta::Edit1KeyDown(int key) {
    if (key == kTeclaF3) b_material->click();
}
void TF_Solicitacao_Compra_Direta::Edit5KeyDown(int key) {
    if (key == kTeclaF3) b_identificacao->click();
}
void TF_Solicitacao_Compra_Direta::Edit2KeyDown(int key) {
    if (key == kTeclaF3) b_familia->click();
}
void TF_Solicitacao_Compra_Direta::Edit3KeyDown(int key) {
    // click() does nothing on a disabled button, so F3 opens no group search until a family has
    // enabled this one.
    if (key == kTeclaF3) b_grupo->click();
}
void TF_Solicitacao_Compra_Direta::Edit4KeyDown(int key) {
    if (key == kTeclaF3) b_almoxarifado->click();
}

void TF_Solicitacao_Compra_Direta::Edit1Exit() {
    // 0 means no filter, so it needs no lookup; text that is no number throws here. The other exit
    // handlers follow the same pattern.
    const double codigo = db::strToFloat(Edit1->text());
    if (codigo == 0) {
        Label5->setText(QStringLiteral("<Todos>"));
        return;
    }
    db::Dataset nome(QStringLiteral("Data_Base"));
    nome.setSqlText(sql::nomeMaterial().join(QLatin1Char('\n')));
    nome.param(QStringLiteral("CODIGO_MATERIAL")).setAsString(Edit1->text().trimmed());
    nome.open();
    if (nome.isEmpty()) recusa(QStringLiteral("Material inexistente!"), Edit1);
    // Asked only once the material is known to exist, so a missing material and a missing
    // permission get different messages.
    q_validacao.close();
    q_validacao.param(QStringLiteral("cod_material")).setAsFloat(codigo);
    q_validacao.open();
    if (q_validacao.isEmpty())
        recusa(QStringLiteral("Usuário conectado não tem permissão para solicitar compra deste "
                              "Material. Verificar permissão \"Solicitar Compra\" no cadastro de "
                              "grupos de Família!"),
               Edit1);
    Label5->setText(nome.field(0).asString());
}

void TF_Solicitacao_Compra_Direta::Edit5Exit() {
    if (db::strToFloat(Edit5->text()) == 0) {
        Label18->setText(QStringLiteral("<Todos>"));
        return;
    }
    Label18->setText(BuscaCampo(QStringLiteral("ZANTO_MAT.IDENTIFICACAO"),
                                QStringLiteral("Descricao"), QStringLiteral("codigo_identificacao"),
                                Edit5->text())
                         .toString());
}

void TF_Solicitacao_Compra_Direta::Edit2Exit() {
    if (db::strToFloat(Edit2->text()) == 0) {
        Label6->setText(QStringLiteral("<Todas>"));
        return;
    }
    Label6->setText(BuscaCampo(QStringLiteral("ZANTO_MAT.FAMILIA"), QStringLiteral("Nome"),
                               QStringLiteral("codigo_familia"), Edit2->text())
                        .toString());
    // The group waits for a family, because both its search and its check take the family code.
    // The focus goes there as the natural next box.
    Edit3->setEnabled(true);
    b_grupo->setEnabled(true);
    Edit3->setFocus();
}

void TF_Solicitacao_Compra_Direta::Edit3Exit() {
    if (db::strToFloat(Edit3->text()) == 0) {
        Label7->setText(QStringLiteral("<Todos>"));
        return;
    }
    db::Dataset grupo(QStringLiteral("Data_Base"));
    grupo.setSqlText(sql::grupoUsuario().join(QLatin1Char('\n')));
    // The group is checked inside the family typed above it: the code alone does not identify the
    // record.
    grupo.param(QStringLiteral("codigo_familia")).setAsString(Edit2->text().trimmed());
    grupo.param(QStringLiteral("codigo_grupo")).setAsString(Edit3->text().trimmed());
    grupo.open();
    // Existence comes before permission, since an empty result has no SOLICITA_COMPRA to read.
    if (grupo.isEmpty()) recusa(QStringLiteral("Grupo inexistente !"), Edit3);
    if (grupo.field(QStringLiteral("SOLICITA_COMPRA")).asFloat() == 0)
        recusa(QStringLiteral("Usuário conectado não tem permissão para solicitar compra deste "
                              "grupo de família!"),
               Edit3);
    Label7->setText(grupo.field(QStringLiteral("NOME")).asString());
}

void TF_Solicitacao_Compra_Direta::Edit4Exit() {
    if (db::strToFloat(Edit4->text()) == 0) {
        Label8->setText(QStringLiteral("<Todos>"));
        return;
    }
    const db::Value nome =
        BuscaCampo(QStringLiteral("ZANTO_MAT.V_ALMOXARIFADO"), QStringLiteral("Nome"),
                   QStringLiteral("Codigo_almoxarifado"), Edit4->text());
    if (nome.isNull()) {
        ui::showMessage(ui::MessageType::Error,
                        QStringLiteral("Almoxarifado não cadastrado ou inativo no Sistema!"));
        // An unknown warehouse is wiped from the box, whereas a bad material or group stays in its
        // box and gets the focus back.
        Edit4->clear();
        throw db::SilentAbort();
    }
    Label8->setText(nome.toString());
}

}  // namespace zanto::module
