/*
 * Turns the net suggestions of the material list into purchase requisitions, stored as one batch.
 * The click handler picks the rows, splits them into items to store and items refused with a
 * reason, and shows both in a review dialog that writes changed quantities back into the handler's
 * own vector. One transaction then stores the whole batch, while rows added to the on-screen list
 * are taken out by hand if anything fails. What the screen remembers and refreshes waits until
 * after the commit.
 */
#include "U_Adiciona_Sugeridos.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "U_Detalhe_Solicitacao_Direta.h"
#include "U_Detalhe_Solicitacao_Direta_Checagem.h"
#include "U_Detalhe_Solicitacao_Direta_Sql.h"
#include "U_Gravacao_Solicitacao.h"
#include "U_Solicitacao_Compra_Direta.h"
#include "U_Solicitacao_Compra_Direta_Sql.h"
#include "db/errors.h"
#include "db/format.h"
#include "shell/Biblioteca.h"
#include "shell/U_ZANTO.h"
#include "ui/data_controls.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

namespace sql = U_Solicitacao_Compra_Direta;
namespace sqlDetalhe = U_Detalhe_Solicitacao_Direta;

namespace {

const QString kFormatoQuantidade = QStringLiteral("###,##0.00");
// For the editable cell: without thousands separators, 1234.5 is offered as plain digits with two
// decimals, which strToFloat can read back.
const QString kFormatoEdicao = QStringLiteral("0.00");

// A one-off statement on the module's connection.
struct Consulta : db::Dataset {
    // Only sets the text; the caller fills the parameters and then opens it. It lives in the
    // caller's scope, so each use is a fresh statement.
    explicit Consulta(const QStringList& linhas) : db::Dataset(QStringLiteral("Data_Base")) {
        setSqlText(linhas.join(QLatin1Char('\n')));
    }
};

// The table takes ownership of the item once it is handed to setItem, so callers do not delete it.
QTableWidgetItem* celula(const QString& texto, bool editavel = false) {
    auto* item = new QTableWidgetItem(texto);
    if (!editavel) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

// Gives the reason for refusing a material, or nothing when it may be bought. The tests run from
// blocked, through not released, to not purchasable, and the first that applies is reported.
// confirmaCompra is written only on acceptance; after a refusal it keeps the caller's value.
std::optional<QString> RecusaAdicao(double material, std::int64_t& confirmaCompra) {
    {
        // Here a returned row is the bad case: it means the material is blocked. The inner scope
        // ends this query before the next one is opened.
        Consulta bloqueio(sql::materialBloqueado());
        bloqueio.param(QStringLiteral("codigo_material")).setAsFloat(material);
        bloqueio.open();
        if (!bloqueio.isEmpty())
            return QStringLiteral(
                "Não é possível realizar esta operação com um material bloqueado !");
    }
    Consulta liberacao(sql::liberacaoCompra());
    liberacao.param(QStringLiteral("material")).setAsFloat(material);
    liberacao.open();
    // A missing release row and a row without Data_visto are treated alike, as not released.
    // Testing for the empty result first keeps the field from being read without a row.
    if (liberacao.isEmpty() || liberacao.field(QStringLiteral("Data_visto")).isNull())
        return QStringLiteral(
            "ATENÇÃO: Este material não está liberado para compra.\rPor favor entre em contato com "
            "o Departamento de Compras.");
    if (liberacao.field(QStringLiteral("EFETUA_COMPRA")).asFloat() == 0)
        return QStringLiteral(
            "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para "
            "compra ! ");
    confirmaCompra = liberacao.field(QStringLiteral("CONFIRMA_COMPRA")).asInteger();
    return std::nullopt;
}

// Reads its result the opposite way to the blocking query: a row grants the permission and an
// empty result refuses.
std::optional<QString> RecusaPermissao(double material) {
    Consulta permissao(sql::q_validacao());
    permissao.param(QStringLiteral("cod_material")).setAsFloat(material);
    permissao.open();
    if (!permissao.isEmpty()) return std::nullopt;
    return QStringLiteral(
        "Usuário conectado não tem permissão para solicitar compra deste Material. Verificar "
        "permissão \"Solicitar Compra\" no cadastro de grupos de Família!");
}

// Keeps a reference to itens, which must therefore outlive the dialog; recusados is read during
// construction only. Nothing in itens changes until the buyer confirms.
TF_Adiciona_Sugeridos::TF_Adiciona_Sugeridos(QWidget* owner, std::vector<ItemSugerido>& itens,
                                             const std::vector<ItemRecusado>& recusados)
    : QDialog(owner), itens_(itens) {
    setObjectName(QStringLiteral("F_Adiciona_Sugeridos"));
    setWindowTitle(QStringLiteral("Adiciona Sugeridos"));
    resize(760, 460);
    auto* raiz = new QVBoxLayout(this);
    const db::FormatSettings& formato = db::formatSettings();
    auto numero = [&](double v) { return db::formatFloat(kFormatoQuantidade, v, formato); };

    Label1 =
        new QLabel(QStringLiteral("Solicitações a gravar (a quantidade pode ser alterada):"), this);
    raiz->addWidget(Label1);
    GradeItens = new QTableWidget(static_cast<int>(itens.size()), 5, this);
    GradeItens->setObjectName(QStringLiteral("GradeItens"));
    GradeItens->setHorizontalHeaderLabels(
        {QStringLiteral("Material"), QStringLiteral("Nome"), QStringLiteral("Quantidade"),
         QStringLiteral("Solicitações Pendentes"), QStringLiteral("Ordens Pendentes")});
    GradeItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeItens->verticalHeader()->hide();
    // Row r shows itens[r], and b_confirmaClick relies on that when it writes back. Letting the
    // buyer sort this table would give quantities to the wrong materials.
    for (int r = 0; r < GradeItens->rowCount(); ++r) {
        const ItemSugerido& i = itens[static_cast<std::size_t>(r)];
        // The code is held as a double; the cast shows it without decimals or an exponent.
        GradeItens->setItem(r, 0, celula(QString::number(static_cast<qint64>(i.material))));
        GradeItens->setItem(r, 1, celula(i.nome));
        // The one editable cell of the row. Its text is compared with this same format on
        // confirmation, so both places must use kFormatoEdicao.
        GradeItens->setItem(r, kColunaQuantidade,
                            celula(db::formatFloat(kFormatoEdicao, i.quantidade, formato), true));
        // Pending figures are what the item detail would ask about before saving.
        GradeItens->setItem(r, 3, celula(numero(i.solicitacoesPendentes)));
        GradeItens->setItem(r, 4, celula(numero(i.ordensPendentes)));
    }
    GradeItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(GradeItens, 2);

    Label2 = new QLabel(QStringLiteral("Materiais deixados de fora:"), this);
    raiz->addWidget(Label2);
    GradeRecusados = new QTableWidget(static_cast<int>(recusados.size()), 3, this);
    GradeRecusados->setObjectName(QStringLiteral("GradeRecusados"));
    GradeRecusados->setHorizontalHeaderLabels(
        {QStringLiteral("Material"), QStringLiteral("Nome"), QStringLiteral("Motivo")});
    GradeRecusados->verticalHeader()->hide();
    for (int r = 0; r < GradeRecusados->rowCount(); ++r) {
        const ItemRecusado& i = recusados[static_cast<std::size_t>(r)];
        GradeRecusados->setItem(r, 0, celula(QString::number(static_cast<qint64>(i.material))));
        GradeRecusados->setItem(r, 1, celula(i.nome));
        // The message's line break reads as a blank in a cell.
        GradeRecusados->setItem(
            r, 2, celula(QString(i.motivo).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    }
    GradeRecusados->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    raiz->addWidget(GradeRecusados, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    b_confirma = new QPushButton(QStringLiteral("&Confirma"), this);
    b_confirma->setObjectName(QStringLiteral("b_confirma"));
    // With nothing to store the dialog still opens, so the buyer can read the refusals, but it can
    // only be cancelled.
    b_confirma->setEnabled(!itens.empty());
    b_confirma->setDefault(true);
    b_cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    b_cancela->setObjectName(QStringLiteral("b_cancela"));
    botoes->addWidget(b_confirma);
    botoes->addWidget(b_cancela);
    raiz->addLayout(botoes);
    // b_confirmaClick leaves by an exception when a quantity is refused, and Qt does not support
    // exceptions passing through its signal delivery, hence the guarded connection. Cancelling
    // throws nothing and uses a plain one.
    ui::connectGuarded(b_confirma, &QPushButton::clicked, this, [this] { b_confirmaClick(); });
    connect(b_cancela, &QPushButton::clicked, this, &QDialog::reject);
}

// Works in two passes: every quantity is read and checked into a separate vector, and itens_ is
// changed only once all have passed. A refusal in the third row thus leaves the first two items as
// they were, and the dialog stays open.
void TF_Adiciona_Sugeridos::b_confirmaClick() {
    const db::FormatSettings& formato = db::formatSettings();
    std::vector<double> quantidades;
    for (int r = 0; r < GradeItens->rowCount(); ++r) {
        ItemSugerido& i = itens_[static_cast<std::size_t>(r)];
        const QString texto = GradeItens->item(r, kColunaQuantidade)->text().trimmed();
        // An untouched cell keeps the exact suggestion, not its two shown decimals.
        if (texto == db::formatFloat(kFormatoEdicao, i.quantidade, formato)) {
            // A suggestion of 12.3456 is shown as 12.35; left alone, it is stored as 12.3456.
            // Typing 12.35 again counts as untouched too.
            quantidades.push_back(i.quantidade);
            continue;
        }
        double q = 0;
        try {
            q = db::strToFloat(texto);
        } catch (const db::Error&) {
            // Unreadable text is treated as zero, so it gets the same refusal as a zero or
            // negative quantity.
            q = 0;
        }
        if (q <= 0) {
            ui::showMessage(ui::MessageType::Error,
                            QStringLiteral("Informe uma quantidade maior que zero para o material "
                                           "%1.")
                                .arg(static_cast<qint64>(i.material)));
            // Takes the buyer to the refused cell; the abort then skips accept().
            GradeItens->setCurrentCell(r, kColunaQuantidade);
            throw db::SilentAbort();
        }
        quantidades.push_back(q);
    }
    // Each row added exactly one quantity, so position k is the same item in both vectors.
    for (std::size_t k = 0; k < quantidades.size(); ++k) itens_[k].quantidade = quantidades[k];
    accept();
}

// ----------------------------------------------------------------------------- the workbench

void TF_Solicitacao_Compra_Direta::b_adiciona_sugeridosClick() {
    if (!Q_Material.active() || Q_Material.isEmpty()) throw db::SilentAbort();
    // Column positions are looked up once, so the rows below can be read by number without moving
    // the dataset's cursor.
    auto indice = [this](const char* nome) {
        return Q_Material.field(QString::fromLatin1(nome)).index();
    };
    const int colMaterial = indice("CODIGO_MATERIAL"), colNome = indice("NOME"),
              colLiquida = indice("SUGESTAO_LIQUIDA"), colAlmox = indice("CODIGO_ALMOXARIFADO");

    // Two or more marked rows are the buyer's choice; otherwise every listed row that still
    // has something to suggest.
    std::vector<int> linhas;
    const QModelIndexList marcadas = cxGrid1->selectionModel()->selectedRows();
    const bool escolhidas = marcadas.size() >= 2;
    if (escolhidas) {
        // Marked rows are taken even without a positive suggestion. They end up among the refusals
        // with a reason, whereas the automatic choice below leaves such rows out without a word.
        for (const QModelIndex& i : marcadas)
            if (!cxGrid1->isRowHidden(i.row())) linhas.push_back(i.row());
        // Qt promises no order for the selection, so the rows are put back in list order.
        std::sort(linhas.begin(), linhas.end());
    } else {
        // The same row number addresses the grid and Q_Material; hidden rows still count in it and
        // have to be skipped one by one.
        for (int r = 0; r < Q_Material.rowCount(); ++r)
            if (!cxGrid1->isRowHidden(r) && Q_Material.valueAt(r, colLiquida).toDouble() > 0)
                linhas.push_back(r);
    }
    if (linhas.empty()) {
        ui::showMessage(ui::MessageType::Information,
                        QStringLiteral("Nenhum material listado tem Sugestão Líquida."));
        throw db::SilentAbort();
    }

    // Zero stands for no warehouse filter.
    const double filtroAlmoxarifado = db::strToFloat(Edit4->text());
    const double empresa = EmpresaAtual().toDouble();
    // The first call returns the clock and the second reads it. The day is read once, so the whole
    // batch is looked up with the same date even around midnight.
    const QDate hoje = RelogioLocal()().date();
    // When this setting is on, the warehouse must belong to the company, and it is also passed on
    // when the requisition is stored.
    const bool baixa =
        LeConfiguracao(QStringLiteral("utiliza_baixa_solicit_compra")).toDouble() == 1;
    std::vector<ItemSugerido> itens;
    std::vector<ItemRecusado> recusados;
    // Each row goes through permission, release, remaining suggestion and, if the setting asks for
    // it, warehouse. The first refusal ends its checks, so a material is listed with one reason.
    for (const int r : linhas) {
        const double material = Q_Material.valueAt(r, colMaterial).toDouble();
        const QString nome = Q_Material.valueAt(r, colNome).toString();
        const double liquida = Q_Material.valueAt(r, colLiquida).toDouble();
        auto recusa = [&](const QString& motivo) { recusados.push_back({material, nome, motivo}); };
        if (const auto motivo = RecusaPermissao(material)) {
            recusa(*motivo);
            continue;
        }
        // Filled in by RecusaAdicao when the material is accepted. The value is read again inside
        // the transaction, and that later one goes into the requisition.
        std::int64_t confirmaCompra = 0;
        if (const auto motivo = RecusaAdicao(material, confirmaCompra)) {
            recusa(*motivo);
            continue;
        }
        // A material that may be requested but has nothing left to suggest, last: a refusal
        // above is the reason the buyer needs to know.
        if (liquida <= 0) {
            recusa(QStringLiteral("Sem Sugestão Líquida."));
            continue;
        }
        // Without a warehouse filter the requisition goes to the material's own warehouse, as
        // a single addition does.
        const double almoxarifado = filtroAlmoxarifado != 0
                                        ? filtroAlmoxarifado
                                        : Q_Material.valueAt(r, colAlmox).toDouble();
        if (baixa) {
            Consulta almox(sqlDetalhe::almoxarifadoEmpresa());
            almox.param(QStringLiteral("codigo_empresa")).setAsFloat(empresa);
            almox.param(QStringLiteral("codigo_almoxarifado"))
                .setAsInteger(static_cast<std::int64_t>(almoxarifado));
            almox.open();
            // No row means the warehouse is not one of this company's.
            if (almox.isEmpty()) {
                recusa(AlmoxarifadoForaDaEmpresa());
                continue;
            }
        }
        Consulta dados(sqlDetalhe::dadosMaterial());
        dados.param(QStringLiteral("codigo_material")).setAsFloat(material);
        dados.param(QStringLiteral("codigo_almoxarifado")).setAsFloat(almoxarifado);
        dados.param(QStringLiteral("data_solicitacao")).setAsDate(hoje);
        dados.param(QStringLiteral("codigo_empresa")).setAsFloat(empresa);
        dados.param(QStringLiteral("ano_solicitacao")).setAsFloat(hoje.year());
        // There is no number yet at this stage: it is drawn inside the transaction, after the
        // buyer has confirmed.
        dados.param(QStringLiteral("numero_solicitacao")).setAsFloat(0);
        dados.open();
        ItemSugerido item;
        // novaSolicitacao is later given this row number, so Q_Material must keep its rows in
        // place while the review is open.
        item.linha = r;
        item.material = material;
        item.nome = nome;
        item.quantidade = liquida;
        item.almoxarifado = almoxarifado;
        item.confirmaCompra = confirmaCompra;
        // Without a row the pending figures keep the item's initial values. They inform the buyer
        // in the review and do not affect what is stored.
        if (!dados.isEmpty()) {
            item.solicitacoesPendentes =
                dados.field(QStringLiteral("qtde_solicitacao_pendente")).asFloat();
            item.ordensPendentes = dados.field(QStringLiteral("oc_pendente")).asFloat();
        }
        itens.push_back(item);
    }

    // Works on itens itself: after acceptance the vector already holds the quantities to store.
    TF_Adiciona_Sugeridos revisao(this, itens, recusados);
    // Up to here nothing has been written to the database or to the requisition list, so
    // cancelling needs no clean-up.
    if (ui::execModal(revisao) != QDialog::Accepted || itens.empty()) throw db::SilentAbort();

    // The delivery forecast follows the lead time when the company works with it, as the item
    // detail sets it.
    std::optional<double> leadTimeUsado;
    {
        // Turns the lead time on for the whole batch. leadTimeUsado then acts as a flag, its 0
        // never being used as a number of days; those are read for each material further down.
        Consulta usa(sqlDetalhe::utilizaLeadTime());
        usa.open();
        if (!usa.isEmpty() && usa.field(QStringLiteral("UTILIZA_LEAD_TIME")).asFloat() == 1)
            leadTimeUsado = 0;
    }

    db::Dataset& l = Q_Solicitacao_Compra;
    if (!l.active()) l.open();
    // Settles an edit still open in the list first, so that what desfaz later cancels belongs to
    // this batch.
    l.checkBrowseMode();
    // Zero means the list had no row to go back to; desfaz tests for it.
    const db::Bookmark antes = l.isEmpty() ? 0 : l.bookmark();
    // Bookmarks of the rows appended so far, the ones to remove after a failure.
    std::vector<db::Bookmark> novas;
    // Gathered during the batch and handed to Lembra only after the commit, so nothing is
    // remembered that was rolled back.
    std::vector<SolicitacaoLida> gravadas;
    // Lets the error message name the material in hand. It is still null if the transaction cannot
    // even be started.
    const ItemSugerido* atual = nullptr;
    // A failure leaves the list as it was: the rows this batch appended go again.
    auto desfaz = [&] {
        // A failure between edit() and post() leaves the current row open, and it has to be
        // cancelled before the cursor moves to other rows.
        if (l.state() == db::DatasetState::Edit || l.state() == db::DatasetState::Insert)
            l.cancel();
        // A row cancelled while being inserted may be gone already, so each bookmark is tested
        // before it is used.
        for (const db::Bookmark b : novas)
            if (l.bookmarkValid(b)) {
                l.gotoBookmark(b);
                l.remove();
            }
        if (antes != 0 && l.bookmarkValid(antes)) l.gotoBookmark(antes);
        AtualizaBotoesLista();
    };
    db::Connection& banco = db::connectionByAlias(QStringLiteral("Data_Base"));
    situacao = QStringLiteral("N");
    try {
        // Declared inside the try block, so on a failure it is destroyed, uncommitted, before a
        // handler runs. The error box is therefore not shown with the transaction still open.
        db::Transaction transacao(banco);
        for (const ItemSugerido& item : itens) {
            atual = &item;
            // The checks again inside the transaction: another buyer may have blocked the
            // material, or withdrawn its release, while the review was open.
            std::int64_t confirmaCompra = 0;
            if (const auto motivo = RecusaAdicao(item.material, confirmaCompra))
                throw db::Error(*motivo);
            // Closed and opened again for each item so that the statement runs anew and gives this
            // requisition its own number.
            Q_Numero_Solicitacao.close();
            Q_Numero_Solicitacao.open();
            novaSolicitacao(item.linha, confirmaCompra,
                            Q_Numero_Solicitacao.field(QStringLiteral("NUMERO")).value(),
                            item.quantidade);
            // The list stands on the new row after novaSolicitacao. Its bookmark is kept before
            // anything else can fail, or desfaz would not find the row.
            novas.push_back(l.bookmark());
            // The row is opened again to set the warehouse chosen for the batch, and the forecast
            // where lead time is in use.
            l.edit();
            l.field(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsFloat(item.almoxarifado);
            if (leadTimeUsado) {
                Consulta leadTime(sqlDetalhe::Q_Lead_Time());
                leadTime.param(QStringLiteral("material")).setAsFloat(item.material);
                leadTime.open();
                // A material without a lead time counts as 0 days, which makes the forecast equal
                // to DATA. Fractions are dropped by the cast below: 7.9 days from the 10th gives
                // the 17th.
                const double dias = leadTime.isEmpty()
                                        ? 0.0
                                        : leadTime.field(QStringLiteral("LEAD_TIME")).asFloat();
                l.field(QStringLiteral("PREVISAO_ENTREGA"))
                    .setAsDateTime(l.field(QStringLiteral("DATA"))
                                       .asDateTime()
                                       .addDays(static_cast<qint64>(dias)));
            }
            // Called once the warehouse is settled and while the row is still being edited, so
            // that the post below covers the whole change.
            ContaEstoqueSolicitacao(l);
            l.post();
            // Uses the same connection as the transaction, so a later failure in the batch undoes
            // this requisition too. The warehouse is passed only when the company's setting is on.
            const ResultadoGravacao r = gravaSolicitacao(
                banco,
                ValoresSolicitacao(
                    l, l.field(QStringLiteral("PREVISAO_ENTREGA")).asDateTime().date(), false),
                false, std::nullopt,
                baixa ? std::optional<double>(item.almoxarifado) : std::nullopt);
            // A conflict on one item, or a result without a stored requisition, fails the whole
            // batch. The test also guarantees that r.gravada has a value when it is read below.
            if (r.conflito != Conflito::Nenhum || !r.gravada)
                throw db::Error(QStringLiteral("A solicitação de compra %1/%2 já existe.")
                                    .arg(l.field(QStringLiteral("NUMERO_SOLICITACAO")).asString(),
                                         l.field(QStringLiteral("ANO_SOLICITACAO")).asString()));
            gravadas.push_back(*r.gravada);
        }
        // Reached only when each item has been stored; until then any exception leaves the batch
        // uncommitted.
        transacao.commit();
    } catch (const std::exception& e) {
        desfaz();
        // A silent abort passes on unchanged, without the message below, and the bare throw keeps
        // its type.
        if (dynamic_cast<const db::SilentAbort*>(&e)) throw;
        // A db::Error brings its own text; for other exceptions what() is read as UTF-8.
        const auto* erro = dynamic_cast<const db::Error*>(&e);
        const QString motivo = erro ? erro->message() : QString::fromUtf8(e.what());
        ui::showMessage(
            ui::MessageType::Error,
            QStringLiteral("Nenhuma solicitação foi gravada: o material %1 - %2 não pôde ser "
                           "gravado.\r\n%3")
                .arg(atual ? QString::number(static_cast<qint64>(atual->material)) : QString(),
                     atual ? atual->nome : QString(), motivo));
        throw db::SilentAbort();
    } catch (...) {
        // Exceptions outside std::exception still have the list restored, then go on to the caller
        // unchanged.
        desfaz();
        throw;
    }

    // Stored: what this buyer read of each is what a later save or removal may replace.
    for (const SolicitacaoLida& g : gravadas) Lembra(g);
    for (QWidget* w : std::initializer_list<QWidget*>{b_adiciona, b_cancela, b_imprime})
        w->setEnabled(true);
    AtualizaBotoesLista();
    mostraStatus(QStringLiteral("%1 solicitações de compra gravadas.").arg(gravadas.size()));
    // The figures of the materials are read again; the requisitions stay stored whatever
    // happens here.
    std::set<double> materiais;
    // The set removes repeats: a material listed in two rows is read again once.
    for (const ItemSugerido& i : itens) materiais.insert(i.material);
    // The commit has been made, so an error here must not look like a failed save. It ends the
    // refresh at that material and changes the status line, and the handler finishes normally.
    try {
        for (const double m : materiais) AtualizaMaterial(m);
    } catch (const std::exception&) {
        mostraStatus(QStringLiteral("%1 solicitações de compra gravadas; os números dos materiais "
                                    "não puderam ser atualizados (execute a consulta de novo).")
                         .arg(gravadas.size()));
    }
    cxGrid1->setFocus();
}

}  // namespace zanto::module
