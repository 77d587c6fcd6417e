// Demo data of the ERP database, for every engine. Everything derives from the options (scale,
// reference date, seed), so the same options give the same rows. The tiny rows are
// written by hand, each to show one rule; demo and bench add generated materials on top.
#include "demo_data.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

#include "db/errors.h"
#include "db/value.h"

namespace zanto::server {

using db::Value;

namespace {

// splitmix64: small, fast and the same on every platform (the standard distributions are not).
class Random {
  public:
    // Equal seeds give equal sequences, because the state starts as the seed itself and nothing
    // else feeds into it.
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // The state only steps by a fixed odd constant, so it runs through all 64-bit values before
    // repeating. The shifts and multiplications work on a copy, which leaves that period intact.
    // Unsigned overflow wraps by definition, and the mixing relies on it.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Needs low <= high: with high one below low the divisor would be zero. The remainder is taken
    // from the full 64-bit draw, so between(1, 6) adds a remainder of 0 to 5 to 1.
    int between(int low, int high) {  // inclusive
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    // Uses up one draw whatever the answer. chance(3) is true for the draws 1, 2 and 3 out of 100.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // The list must not be empty, since between(0, -1) has no value to return. The result refers
    // into the list, so the list has to outlive its use. Listing an item twice doubles its odds.
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }

  private:
    std::uint64_t state_;
};

// The rows of one table, written through the sink.
class Inserter {
  public:
    // Opens the table's writer at once and holds it until the Inserter is destroyed. The values
    // given to row() must follow the order of the columns given here.
    Inserter(DemoSink& sink, const QString& table, const QStringList& columns)
        : writer_(sink.table(table, columns)) {}
    // The braces at the call sites make a list of Value, which is copied into the vector that the
    // writer takes. A default Value() stands for a null column.
    void row(std::initializer_list<Value> values) { writer_->row(std::vector<Value>(values)); }

  private:
    std::unique_ptr<DemoTableWriter> writer_;
};

// Counts the rows on their way to the real sink and reports every so many of them.
class CountingSink : public DemoSink {
  public:
    using Progress = std::function<void(const QString&, std::int64_t)>;
    // Reports once with a count of zero, so the caller sees the step begin before the first row
    // arrives. The wrapped sink is held by reference and must outlive this object.
    CountingSink(DemoSink& sink, Progress progress) : sink_(sink), progress_(std::move(progress)) {
        report();
    }
    std::unique_ptr<DemoTableWriter> table(const QString& table,
                                           const QStringList& columns) override {
        // Wraps the real writer in a counting one. It refers back to this sink, so the sink must
        // live longer than the writers it hands out.
        return std::make_unique<Writer>(*this, sink_.table(table, columns));
    }
    // Statements and sequence settings pass straight through; only rows written by table writers
    // are counted.
    void execute(const QString& sql) override { sink_.execute(sql); }
    void setSequence(const QString& name, std::int64_t last) override {
        sink_.setSequence(name, last);
    }
    void report() { progress_(QStringLiteral("demo data"), rows_); }

  private:
    class Writer : public DemoTableWriter {
      public:
        Writer(CountingSink& sink, std::unique_ptr<DemoTableWriter> inner)
            : sink_(sink), inner_(std::move(inner)) {}
        void row(const std::vector<Value>& values) override {
            // The row goes to the real writer first, so a row whose insert throws is not counted.
            inner_->row(values);
            // The counter belongs to the sink and is shared by its writers, so the 10000 rows
            // between two reports may be spread over several tables.
            if (++sink_.rows_ % kEvery == 0) sink_.report();
        }

      private:
        CountingSink& sink_;
        std::unique_ptr<DemoTableWriter> inner_;
    };
    static constexpr std::int64_t kEvery = 10000;

    DemoSink& sink_;
    Progress progress_;
    std::int64_t rows_ = 0;
};

// A small logo: the company's colour with a white band and a "Z" of diagonal strokes.
QByteArray logo(QColor colour) {
    // The drawing coordinates below are fixed to this size of 96 by 48 pixels; a smaller image
    // would put some of them outside it.
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(colour);
    // The white band fills rows 40 to 43 over the full width, below the letter, which ends at row
    // 34.
    for (int x = 0; x < 96; ++x)
        for (int y = 40; y < 44; ++y) image.setPixelColor(x, y, Qt::white);
    // The letter covers columns 30 to 65. Its top bar takes rows 6 to 8 and its bottom bar rows 32
    // to 34, three pixels thick through t.
    for (int x = 30; x < 66; ++x) {
        for (int t = 0; t < 3; ++t) {
            image.setPixelColor(x, 6 + t, Qt::white);
            image.setPixelColor(x, 32 + t, Qt::white);
            // The diagonal climbs 26 rows over 36 columns, in integer arithmetic. At x = 30 it
            // covers rows 33 to 35, and at x = 65, where 35 * 26 / 36 gives 25, rows 8 to 10.
            const int y = 34 - (x - 30) * 26 / 36 + t - 1;
            // Keeps the stroke within the letter's height: at x = 30 the third pixel would fall on
            // row 35, one below the bottom bar.
            if (y >= 6 && y < 35) image.setPixelColor(x, y, Qt::white);
        }
    }
    QByteArray bytes;
    // The buffer writes into bytes, which is declared before it and therefore outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// One stock movement waiting for the ledger. receipt() fills in and value, issue() fills only out,
// and writeLedger() tells the two apart by whether in is above zero.
struct Movement {
    int material;
    int warehouse;
    QDate date;
    double in;
    double out;
    double value;
};

// Builds the rows in dependency order and sends them to the sink. Most rows go out as they are
// made, but stock movements wait in movements_ until their running totals can be worked out.
class Generator {
  public:
    // The reference date must be valid, because m0_, the first day of its month, is derived from
    // it; generateDemoData() sees to that. The members are initialised in declaration order, so r_
    // has to stay declared before m0_.
    Generator(DemoSink& sink, const DemoOptions& options)
        : sink_(sink),
          options_(options),
          r_(options.referenceDate),
          m0_(r_.year(), r_.month(), 1),
          random_(options.seed) {}

    // The order matters. masterData() fills the group list and the warehouse-to-company map,
    // tinyMaterials() sets the order and requisition counters that bulk() continues, and
    // taxRates() needs the complete list of material codes.
    void run() {
        // The empty scale returns before the first write, so the sink receives neither rows nor
        // the configuration update.
        if (options_.scale == DemoScale::Empty) return;
        masterData();
        tinyMaterials();
        if (options_.scale == DemoScale::Demo) bulk(300, 12);
        // The factor multiplies only the number of materials: factor 3 gives 60000 materials,
        // still with 24 months of history.
        if (options_.scale == DemoScale::Bench) bulk(20000 * options_.benchFactor, 24);
        // At the tiny scale this writes the whole ledger. After bulk() the list is already empty,
        // because the first generated material flushed the handwritten movements together with its
        // own.
        writeLedger();
        taxRates();
        // Comes last because it needs the final counter. At the tiny scale twelve requisitions are
        // written, so the sequence is set to 12.
        sink_.setSequence(QStringLiteral("ZANTO_MAT.SQ_SOLICITACAO_COMPRA"), lastRequisition_);
    }

  private:
    // Counts months back from the reference month and cuts the day to the length of the target
    // month. With a reference date in March, day(1, 31) gives the last day of February; day(0, 1)
    // is the first of the reference month.
    QDate day(int monthsBack, int dayOfMonth) const {
        const QDate first = m0_.addMonths(-monthsBack);
        return QDate(first.year(), first.month(), std::min(dayOfMonth, first.daysInMonth()));
    }

    // Writes the tables that materials, stock and requisitions refer to. Codes are written before
    // the rows that point to them, such as accounts before their subordinate accounts and groups
    // before their users.
    void masterData() {
        // An UPDATE changes only rows that exist, so the configuration row has to be in the table
        // before the generator runs.
        sink_.execute(
            "UPDATE CONFIG_ZANTO SET UTILIZA_BAIXA_SOLICIT_COMPRA = 1, UTILIZA_LEAD_TIME = 0, "
            "UTILIZA_REPLICACAO_DADOS = 0, PLANO_CONTAS_UNIFICADO = 1, UTILIZA_GRUPO_CONTAS = 0");

        Inserter company(sink_, "EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "LOGOTIPO"});
        company.row({1, "Zanto Indústria e Comércio Ltda", logo(QColor(0, 51, 102))});
        company.row({2, "Zanto Filial Campinas Ltda", logo(QColor(0, 102, 51))});
        company.row({3, "Açúcar Ltda", Value()});

        Inserter userCompany(sink_, "USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"});
        for (int c : {1, 2, 3}) userCompany.row({"ZANTO", c});
        for (int c : {1, 2}) userCompany.row({"COMPRADOR", c});
        // ALMOX sees company 3 only, and COMPRADOR does not see it at all, so the three users
        // cover different sets of companies.
        userCompany.row({"ALMOX", 3});

        Inserter branch(sink_, "FILIAL", {"CODIGO_EMPRESA", "CODIGO_EMPRESA_FILIAL"});
        branch.row({1, 2});

        // Company 2 has closed the months before the reference month: a direct-application
        // requisition dated there fails its accounting (CTB_ONLINE).
        Inserter closing(sink_, "FECHAMENTO_CONTABIL", {"CODIGO_EMPRESA", "DATA_FECHAMENTO"});
        // Company 1 is closed only up to the end of the year two before the reference year: for 15
        // May 2024 that is 31 December 2022.
        closing.row({1, QDate(r_.year() - 2, 12, 31)});
        // The last day of the month before the reference month: for 15 May 2024 this is 30 April
        // 2024.
        closing.row({2, m0_.addDays(-1)});

        Inserter costObject(sink_, "OBJETO_CUSTO", {"CODIGO_OBJETO_CUSTO", "DESCRICAO", "ATIVO"});
        costObject.row({10, "ADMINISTRAÇÃO", 1});
        costObject.row({20, "COMPRAS", 1});
        costObject.row({30, "MANUTENÇÃO INDUSTRIAL", 1});
        costObject.row({40, "PRODUÇÃO", 1});
        // The only inactive cost object. Employee 1 is linked to it further down, so a list that
        // ignores the ATIVO flag would show it.
        costObject.row({50, "PROJETO ENCERRADO", 0});
        costObject.row({60, "LOGÍSTICA", 1});

        Inserter commitment(sink_, "EMPENHO",
                            {"CODIGO_EMPENHO", "DESCRICAO", "ATIVO", "TIPO_EMPENHO_FINANCEIRO"});
        commitment.row({11, "ESTOQUES", 1, 1});
        commitment.row({1101, "MATERIAL DE ESCRITÓRIO EM ESTOQUE", 1, 1});
        commitment.row({1102, "MATERIAIS DE MANUTENÇÃO EM ESTOQUE", 1, 1});
        commitment.row({3101, "DESPESAS COM MANUTENÇÃO", 1, 1});
        commitment.row({3102, "DESPESAS ADMINISTRATIVAS", 1, 1});
        commitment.row({3103, "SERVIÇOS DE TERCEIROS", 1, 1});
        commitment.row({3104, "DESPESAS GERAIS", 1, 1});
        commitment.row({3105, "DESPESAS COM LIMPEZA", 1, 1});
        // The only commitment with TIPO_EMPENHO_FINANCEIRO 0; the next row is the only inactive
        // one. Each differs from the ordinary rows in a single flag.
        commitment.row({500, "VERBA OPERACIONAL", 1, 0});
        commitment.row({501, "VERBA DE EVENTOS", 0, 1});
        // No CONTA_CONTABIL row below carries the number 9001, although the commitment itself is
        // active and of type 1.
        commitment.row({9001, "VERBA SEM CONTA CONTÁBIL", 1, 1});

        Inserter account(sink_, "CONTA_CONTABIL",
                         {"CODIGO_CONTA_CONTABIL", "CONTA", "NOME_CONTA", "CODIGO_EMPRESA",
                          "CODIGO_CONTA_SUPERIOR", "POSSUI_CENTRO_CUSTO"});
        // The first column identifies the row, while CONTA repeats between companies: 1101 is row
        // 102 in company 1 and row 301 in company 3. A lookup by CONTA therefore needs the company
        // as well.
        account.row({100, 1, "ATIVO", 1, Value(), 0});
        account.row({101, 11, "ESTOQUES", 1, 100, 0});
        account.row({102, 1101, "MATERIAL DE ESCRITÓRIO", 1, 101, 0});
        account.row({103, 1102, "MATERIAIS DE MANUTENÇÃO", 1, 101, 0});
        account.row({110, 3, "DESPESAS", 1, Value(), 0});
        account.row({111, 3101, "DESPESAS COM MANUTENÇÃO", 1, 110, 1});
        account.row({112, 3102, "DESPESAS ADMINISTRATIVAS", 1, 110, 1});
        account.row({113, 3103, "SERVIÇOS DE TERCEIROS", 1, 110, 1});
        // Has no cost centre flag and no apportionment row, in contrast to 113, which has the flag
        // but no row.
        account.row({114, 3104, "DESPESAS GERAIS", 1, 110, 0});
        account.row({300, 1, "ATIVO", 3, Value(), 0});
        account.row({301, 1101, "ESTOQUE DE MATERIAIS", 3, 300, 0});
        account.row({310, 3, "DESPESAS", 3, Value(), 0});
        account.row({311, 3105, "DESPESAS COM LIMPEZA", 3, 310, 1});
        account.row({312, 3104, "DESPESAS GERAIS", 3, 310, 0});

        // Apportionment: 3101 admits one cost object, 3102 two, 3103 none.
        Inserter apportionment(sink_, "CONTA_CONTABIL_OBJETO_CUSTO",
                               {"CODIGO_CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO"});
        apportionment.row({111, 30});
        apportionment.row({112, 10});
        apportionment.row({112, 20});
        // This is account 3105 of company 3, which admits one cost object, 40.
        apportionment.row({311, 40});

        Inserter employee(sink_, "FUNCIONARIO",
                          {"CODIGO_FUNCIONARIO", "NOME", "USERNAME", "CODIGO_OBJETO_CUSTO",
                           "ALTERAR_EMPENHO_SOLICIT_COMPRA"});
        employee.row({1, "ANA PAULA SOUZA", "ZANTO", 10, 1});
        employee.row({2, "CARLOS EDUARDO LIMA", "COMPRADOR", 20, 0});
        // The employee has no user name, so no login leads to this row. The next one has a user
        // name but no cost object.
        employee.row({3, "MARIA JOSÉ FERREIRA", Value(), 30, 0});
        employee.row({4, "JOÃO BATISTA ROCHA", "ALMOX", Value(), 1});

        Inserter employeeObject(sink_, "OBJETO_CUSTO_FUNCIONARIO",
                                {"CODIGO_OBJETO_CUSTO", "CODIGO_FUNCIONARIO"});
        // These links come on top of the cost object in the employee's own row: employee 1 has 10
        // there and gains 30, 40 and the inactive 50.
        employeeObject.row({30, 1});
        employeeObject.row({40, 1});
        employeeObject.row({50, 1});
        employeeObject.row({60, 2});

        Inserter serviceOrder(
            sink_, "ORDEM_SERVICO",
            {"SEQUENCIAL_ORDEM_SERVICO", "DATA_ABERTURA", "DESCRICAO_ORDEM_SERVICO",
             "DATA_PRE_ENCERRAMENTO", "DATA_ENCERRAMENTO"});
        // The four orders cover the closing states: 1 and 5 are open, 2 is only pre-closed, and 3
        // is pre-closed and then closed. Number 4 is left out, which gives a gap in the sequence.
        serviceOrder.row(
            {1, r_.addDays(-20), "TROCA DE ROLAMENTOS DA ESTEIRA 3", Value(), Value()});
        serviceOrder.row(
            {2, r_.addDays(-40), "REVISÃO DO COMPRESSOR DE AR", r_.addDays(-5), Value()});
        serviceOrder.row(
            {3, r_.addDays(-90), "PINTURA DO GALPÃO B", r_.addDays(-70), r_.addDays(-60)});
        serviceOrder.row(
            {5, r_.addDays(-3), "MANUTENÇÃO PREVENTIVA DA CALDEIRA", Value(), Value()});

        Inserter unit(sink_, "UNIDADE_MEDIDA", {"CODIGO_UNIDADE_MEDIDA", "DESCRICAO"});
        for (const auto& [code, name] :
             std::vector<std::pair<const char*, const char*>>{{"UN", "UNIDADE"},
                                                              {"CX", "CAIXA"},
                                                              {"KG", "QUILOGRAMA"},
                                                              {"L", "LITRO"},
                                                              {"PC", "PEÇA"},
                                                              {"M", "METRO"},
                                                              {"RSM", "RESMA"},
                                                              {"PAR", "PAR"}})
            unit.row({code, name});

        Inserter identification(sink_, "IDENTIFICACAO",
                                {"CODIGO_IDENTIFICACAO", "DESCRICAO", "CONFIRMA", "COMPRA"});
        // The flags cover the combinations a reader has to handle: purchase allowed, allowed with
        // confirmation, not allowed, and both flags null.
        identification.row({1, "MATERIAL DE CONSUMO", 0, 1});
        identification.row({2, "MATERIAL CONTROLADO", 1, 1});
        identification.row({3, "MATERIAL DE USO RESTRITO", 0, 0});
        identification.row({4, "ATIVO IMOBILIZADO", Value(), Value()});

        Inserter family(sink_, "FAMILIA", {"CODIGO_FAMILIA", "NOME"});
        family.row({1, "MATERIAL DE ESCRITÓRIO"});
        family.row({2, "MANUTENÇÃO"});
        family.row({3, "LIMPEZA E HIGIENE"});
        family.row({5, "EMBALAGENS"});

        Inserter group(sink_, "GRUPO",
                       {"CODIGO_FAMILIA", "CODIGO_GRUPO", "NOME", "ATIVO", "CONTA_CONTABIL",
                        "CODIGO_EMPENHO"});
        group.row({1, 1, "PAPELARIA", 1, 102, 3102});
        group.row({1, 2, "SUPRIMENTOS DE INFORMÁTICA", 1, 102, 3102});
        group.row({2, 1, "ROLAMENTOS", 1, 103, 3101});
        // Active, but without a commitment, unlike the groups of the same family above it that
        // name one.
        group.row({2, 2, "FERRAMENTAS", 1, 103, Value()});
        // The only inactive group. Material 6 belongs to it, and bulk() puts about three materials
        // in a hundred there.
        group.row({2, 3, "PEÇAS OBSOLETAS", 0, 103, Value()});
        group.row({3, 1, "PRODUTOS DE LIMPEZA", 1, 301, 3105});
        group.row({5, 1, "CAIXAS", 1, Value(), Value()});
        group.row({5, 2, "FITAS E LACRES", 1, Value(), Value()});
        // Must list the groups written above with ATIVO 1, because bulk() picks from it. A change
        // of length or order also changes which group a given draw selects.
        activeGroups_ = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {5, 1}, {5, 2}};

        Inserter groupUser(sink_, "GRUPO_USUARIO",
                           {"CODIGO_FAMILIA", "CODIGO_GRUPO", "USUARIO", "SOLICITA_COMPRA"});
        // ZANTO may request for the inactive group 2/3 too, so only the group's own flag tells it
        // apart. Group 5/2 has no user row at all.
        for (const auto& [f, g] :
             std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 1}, {5, 1}})
            groupUser.row({f, g, "ZANTO", 1});
        groupUser.row({2, 2, "ZANTO", 0});  // registered without the purchase permission
        for (const auto& [f, g] :
             std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {3, 1}, {5, 1}})
            groupUser.row({f, g, "COMPRADOR", 1});
        groupUser.row({3, 1, "ALMOX", 1});

        Inserter groupCommitment(
            sink_, "GRUPO_OBJETO_EMPENHO",
            {"CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO"});
        // Group 2/1 has two commitments, one tied to cost object 30 and one with no cost object.
        groupCommitment.row({2, 1, 3101, 30});
        groupCommitment.row({2, 1, 3103, Value()});
        groupCommitment.row({3, 1, 3105, 40});

        Inserter groupAccount(
            sink_, "GRUPO_CONTA_CONTABIL",
            {"CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_EMPRESA", "CONTA_ESTOQUE"});
        // Stock accounts exist per group and company. Company 2 and the groups of family 5 have
        // none, so lookups for them find no row.
        groupAccount.row({1, 1, 1, 102});
        groupAccount.row({1, 2, 1, 102});
        groupAccount.row({2, 1, 1, 103});
        groupAccount.row({2, 2, 1, 103});
        groupAccount.row({3, 1, 3, 301});

        Inserter warehouse(
            sink_, "ALMOXARIFADO",
            {"CODIGO_ALMOXARIFADO", "NOME", "ATIVO", "CODIGO_EMPRESA", "CODIGO_OBJETO_CUSTO"});
        warehouse.row({1, "ALMOXARIFADO CENTRAL", 1, 1, 10});
        warehouse.row({2, "ALMOXARIFADO DE MANUTENÇÃO", 1, 1, 30});
        warehouse.row({3, "ALMOXARIFADO CAMPINAS", 1, 2, 60});
        warehouse.row({4, "ALMOXARIFADO AÇÚCAR", 1, 3, 40});
        warehouse.row({5, "DEPÓSITO DE EMBALAGENS", 1, 3, 40});
        // The only inactive warehouse, and the only one without a cost object. Material 16 is kept
        // in it.
        warehouse.row({6, "ALMOXARIFADO DESATIVADO", 0, 1, Value()});
        // Repeats the company column of the rows above and must change with them. writeLedger()
        // looks warehouses up with at(), which throws for one that is not listed.
        companyOfWarehouse_ = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 1}};
    }

    // Filled by position from brace lists, so the order of the fields is part of the interface: a
    // swap of two int fields would compile and put values in the wrong columns.
    struct MaterialRow {
        int code;
        QString name;
        int family, group, warehouse;
        Value identification;
        QString unit, xyz;
        Value directApplication, leadTime;
        double minimum, maximum;
        Value seen;
    };

    // Opens the MATERIAL writer on the first call and keeps it for the later ones. The code is
    // also remembered for taxRates(). The unit is not recorded here; callers put it in unitOf_
    // themselves.
    void material(const MaterialRow& m) {
        if (!materials_)
            materials_ = std::make_unique<Inserter>(
                sink_, "MATERIAL",
                QStringList{"CODIGO_MATERIAL", "NOME", "CODIGO_FAMILIA", "CODIGO_GRUPO",
                            "CODIGO_ALMOXARIFADO", "CODIGO_IDENTIFICACAO", "CODIGO_UNIDADE_MEDIDA",
                            "XYZ", "APLICACAO_DIRETA", "LEAD_TIME", "ESTOQUE_MINIMO",
                            "ESTOQUE_MAXIMO", "DATA_VISTO", "TIPO_MATERIAL"});
        materials_->row({m.code, m.name, m.family, m.group, m.warehouse, m.identification, m.unit,
                         m.xyz, m.directApplication, m.leadTime, m.minimum, m.maximum, m.seen, 1});
        materialCodes_.push_back(m.code);
    }

    // The limits are per warehouse and separate from those in the MATERIAL row, so a material can
    // have different limits in each place. The row is active unless the caller says otherwise.
    void stock(int material, int warehouse, const QString& xyz, Value minimum, Value maximum,
               int active = 1) {
        if (!stocks_)
            stocks_ = std::make_unique<Inserter>(
                sink_, "ESTOQUE",
                QStringList{"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "XYZ", "ESTOQUE_MINIMO",
                            "ESTOQUE_MAXIMO", "ATIVO"});
        stocks_->row({material, warehouse, xyz, minimum, maximum, active});
    }

    // Only queues the movement; writeLedger() sends it to the sink. The value is quantity times
    // price, so 60 at 22.0 carries 1320.
    void receipt(int material, int warehouse, const QDate& d, double qty, double unitPrice) {
        movements_.push_back({material, warehouse, d, qty, 0, qty * unitPrice});
    }
    // An issue carries no value, so the accumulated values in the ledger grow with receipts and do
    // not fall when stock leaves.
    void issue(int material, int warehouse, const QDate& d, double qty) {
        movements_.push_back({material, warehouse, d, 0, qty, 0});
    }

    // The first six fields are given by position, the rest by name where a row needs them. A field
    // left at Value{} is written as null.
    struct Requisition {
        int material, company, warehouse;
        QString approved;
        double quantity;
        QDate date;
        int employee = 1;
        int type = 1;
        Value writtenOff{}, processYear{}, processNumber{}, purchaseItem{}, serviceOrder{},
            commitment{}, costObject{};
        int budgetCostObject = 0;
        QString observation{};
    };

    // The year comes from the requisition's date and the expected delivery is set 30 days after
    // it. An empty observation is written as null.
    void requisition(const Requisition& q) {
        if (!requisitions_)
            requisitions_ = std::make_unique<Inserter>(sink_, "SOLICITACAO_COMPRA",
                                                       QStringList{"ANO_SOLICITACAO",
                                                                   "NUMERO_SOLICITACAO",
                                                                   "CODIGO_EMPENHO",
                                                                   "CODIGO_OBJETO_CUSTO",
                                                                   "CODIGO_MATERIAL",
                                                                   "CODIGO_OBJETO_CUSTO_ORCAMENTO",
                                                                   "APROVADO",
                                                                   "DATA",
                                                                   "QUANTIDADE",
                                                                   "PREVISAO_ENTREGA",
                                                                   "OBSERVACAO",
                                                                   "CODIGO_FUNCIONARIO",
                                                                   "CODIGO_UNIDADE_MEDIDA",
                                                                   "CODIGO_EMPRESA",
                                                                   "USO_INTERNO",
                                                                   "MARCA",
                                                                   "TIPO",
                                                                   "FORMA",
                                                                   "PRIORIDADE",
                                                                   "CODIGO_ALMOXARIFADO",
                                                                   "SEQUENCIAL_ORDEM_SERVICO",
                                                                   "ANO_PROCESSO",
                                                                   "NUMERO_PROCESSO",
                                                                   "DATA_BAIXA",
                                                                   "ID_ITEM_COMPRA"});
        // One counter serves all years, so a requisition dated in the year before still takes the
        // next number instead of starting again at 1.
        const int number = ++lastRequisition_;
        // The unit is taken from the material through at(), so the material must have been added
        // first; an unknown code throws.
        requisitions_->row({q.date.year(),
                            number,
                            q.commitment,
                            q.costObject,
                            q.material,
                            q.budgetCostObject,
                            q.approved,
                            q.date,
                            q.quantity,
                            q.date.addDays(30),
                            q.observation.isEmpty() ? Value() : Value(q.observation),
                            q.employee,
                            unitOf_.at(q.material),
                            q.company,
                            Value(),
                            Value(),
                            q.type,
                            1,
                            0,
                            q.warehouse,
                            q.serviceOrder,
                            q.processYear,
                            q.processNumber,
                            q.writtenOff,
                            q.purchaseItem});
    }

    // Returns the order's year; items get consecutive ids.
    int purchaseOrder(int number, int company, const QDate& issued, const char* state,
                      const std::vector<std::array<double, 4>>& items) {
        // Both writers are opened together, so a test of orders_ is enough for the two.
        if (!orders_) {
            orders_ = std::make_unique<Inserter>(
                sink_, "ORDEM_COMPRA",
                QStringList{"ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "CODIGO_EMPRESA",
                            "DATA_EMISSAO", "SITUACAO", "FORNECEDOR"});
            orderItems_ = std::make_unique<Inserter>(
                sink_, "ITEM_ORDEM_COMPRA",
                QStringList{"ID_ITEM_COMPRA", "ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA",
                            "CODIGO_MATERIAL", "QUANTIDADE", "QUANTIDADE_RECEBIDA",
                            "VALOR_UNITARIO"});
        }
        // The supplier follows from the order number and not from a random draw: 1 % 4 picks the
        // second name, 4 % 4 the first.
        static const std::vector<QString> suppliers = {
            QStringLiteral("DISTRIBUIDORA PAULISTA DE MATERIAIS LTDA"),
            QStringLiteral("ROLAMAX COMÉRCIO DE ROLAMENTOS LTDA"),
            QStringLiteral("PAPELARIA SÃO JORGE EIRELI"),
            QStringLiteral("HIGIENIZA PRODUTOS DE LIMPEZA S.A.")};
        orders_->row({issued.year(), number, company, issued, state,
                      suppliers[static_cast<std::size_t>(number) % suppliers.size()]});
        // The four numbers are material, quantity ordered, quantity received and unit price. The
        // material code travels as a double, which holds an int exactly, and is cast back here.
        for (const auto& item : items)
            orderItems_->row({++lastItem_, issued.year(), number, static_cast<int>(item[0]),
                              item[1], item[2], item[3]});
        return issued.year();
    }

    // Writes the handwritten materials and all that hangs on them: stock limits, movements,
    // remarks, blocks, purchase orders and requisitions. These rows also exist at the demo and
    // bench scales.
    void tinyMaterials() {
        const QDate seen = r_.addDays(-400);
        // Records the unit before writing the material, because requisition() reads it later by
        // code.
        auto add = [&](MaterialRow m) {
            unitOf_[m.code] = m.unit;
            material(m);
        };
        // code, name, family, group, warehouse, identification, unit, XYZ, direct, lead time,
        // minimum, maximum, released
        add({1, "PAPEL A4 SULFITE 75G 210X297MM", 1, 1, 1, 1, "RSM", "X", 0, 10, 20, 100, seen});
        add({2, "CANETA ESFEROGRÁFICA AZUL", 1, 1, 1, 1, "UN", "Y", 0, Value(), 50, 200, seen});
        add({3, "CARTUCHO DE TONER PRETO", 1, 2, 1, 2, "UN", "Z", 0, 30, 2, 6, seen});
        // One of the two materials here marked for direct application; the other is 20. A
        // requisition of type 2 below uses this one.
        add({4, "ROLAMENTO 6205 ZZ", 2, 1, 2, 1, "PC", "X", 1, 15, 4, 12, seen});
        add({5, "CHAVE COMBINADA 13MM", 2, 2, 2, 1, "PC", "Y", 0, 20, 2, 5, seen});
        add({6, "ENGRENAGEM MODELO ANTIGO", 2, 3, 2, 1, "PC", "Z", 0, Value(), 1, 2, seen});
        add({7, "DETERGENTE NEUTRO 5L", 3, 1, 4, 1, "L", "Z", 0, 7, 10, 40, seen});
        add({8, "CAIXA DE PAPELÃO 40X30X20", 5, 1, 5, 1, "CX", "X", 0, 5, 100, 500, seen});
        add({9, "GRAMPEADOR DE MESA", 1, 1, 1, 1, "UN", "Y", 0, 10, 2, 8, seen});
        add({10, "PERFURADOR DE PAPEL", 1, 1, 1, 1, "UN", "Y", 0, 10, 2, 8, seen});
        // Has no release date, so DATA_VISTO is null; the other handwritten materials have one.
        add({11, "CLIPE NIQUELADO 2/0", 1, 1, 1, 1, "CX", "Z", 0, 5, 10, 50, Value()});
        // Its identification 3 has the purchase flag 0. The next material uses identification 4,
        // whose flags are null.
        add({12, "CADEIRA GIRATÓRIA", 1, 1, 1, 3, "UN", "Z", 0, 30, 1, 3, seen});
        add({13, "NOTEBOOK 14 POLEGADAS", 1, 2, 1, 4, "UN", "Z", 0, 45, 1, 2, seen});
        add({14, "ÓLEO LUBRIFICANTE SAE 40", 2, 1, 2, 1, "L", "Y", 0, 10, 5, 20, seen});
        add({15, "GRAXA DE LÍTIO", 2, 1, 2, 1, "KG", "Y", 0, 10, 5, 20, seen});
        // Its own warehouse is 6, the inactive one, while the material itself is otherwise
        // ordinary.
        add({16, "FITA ADESIVA TRANSPARENTE", 1, 1, 6, 1, "UN", "X", 0, 5, 10, 30, seen});
        // No identification at all, which differs from 13, whose identification exists but has
        // null flags. Both limits are zero.
        add({17, "MATERIAL SEM IDENTIFICAÇÃO", 1, 1, 1, Value(), "UN", "Z", 0, Value(), 0, 0,
             seen});
        // The maximum of 0 lies below the minimum of 10, so a calculation that tops stock up to
        // the maximum has to cope with it.
        add({18, "LIXA D'ÁGUA GRÃO 220", 2, 2, 2, 1, "UN", "X", 0, Value(), 10, 0, seen});
        add({19, "BORRACHA BRANCA", 1, 1, 1, 1, "UN", "Y", 0, Value(), 50, 200, seen});
        add({20, "LUVA NITRÍLICA", 3, 1, 4, 2, "PAR", "X", 1, 3, 20, 100, seen});
        // A long name, useful for seeing how lists and reports wrap or cut it.
        add({21, "PARAFUSO SEXTAVADO AÇO INOX M8 X 40MM ROSCA TOTAL COM PORCA E ARRUELA LISA", 2, 2,
             2, 1, "PC", "X", 0, 12, 50, 300, seen});

        // Stock rows: own warehouse active unless stated; 1 also in warehouse 2.
        for (int m : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19, 20, 21}) {
            // A code in this list needs an entry in tinyStockLimits, in ownWarehouse() and in
            // xyzOf(). Materials 14 to 17 are in none of them: 15 and 16 get their rows below, and
            // 17 has no stock row.
            const auto it = tinyStockLimits.find(m);
            stock(m, ownWarehouse(m), xyzOf(m), it->second.first, it->second.second);
        }
        // The same material with its own class and lower limits in a second warehouse of the same
        // company.
        stock(1, 2, "Y", 5, 10);
        stock(15, 2, "Y", 5, 20, 0);  // an inactive stock row only
        stock(16, 6, "X", 10, 30);    // stock in the inactive warehouse
        // 14 has no stock row at all.

        // Ledger. 1: a year of monthly issues of 10 after an opening receipt.
        receipt(1, 1, day(13, 5), 100, 20.0);
        // The balance goes from 100 down to 40 after six issues. The receipt of 60 lifts it to
        // 100, six more issues bring it to 40, the receipt of 40 to 80, and the issue on the
        // reference date leaves 73.
        for (int k = 12; k >= 1; --k) issue(1, 1, day(k, 10), 10);
        receipt(1, 1, day(6, 2), 60, 22.0);
        receipt(1, 1, day(0, 1), 40, 25.0);
        // When the reference date is the first of a month, this falls on the same day as the
        // receipt above. The stable sort in writeLedger() keeps the receipt first because it was
        // queued first.
        issue(1, 1, r_, 7);
        receipt(1, 2, day(3, 1), 10, 20.0);
        // Leaves 6 in warehouse 2, between its limits of 5 and 10, and 79 for the company as a
        // whole.
        issue(1, 2, day(1, 15), 4);
        // 2: available equals the minimum (50); 19: one unit below it (49).
        receipt(2, 1, day(2, 1), 80, 1.5);
        issue(2, 1, day(1, 1), 30);
        receipt(19, 1, day(2, 1), 80, 0.8);
        issue(19, 1, day(1, 1), 31);
        // 3, 4, 7, 8, 20, 21: some consumption for the averages.
        receipt(3, 1, day(5, 3), 6, 300.0);
        // Five issues of 1 from a stock of 6 leave 1, below the minimum of 2.
        for (int k = 4; k >= 0; --k) issue(3, 1, day(k, 1), 1);
        receipt(4, 2, day(8, 1), 20, 45.9);
        // Seven issues of 2 leave 6 of the 20 received, between the limits of 4 and 12.
        for (int k = 7; k >= 1; --k) issue(4, 2, day(k, 20), 2);
        receipt(7, 4, day(4, 1), 60, 18.4);
        // Four issues of 9 leave 24 of 60, between the limits of 10 and 40.
        for (int k = 3; k >= 0; --k) issue(7, 4, day(k, 1), 9);
        receipt(8, 5, day(2, 1), 400, 3.2);
        issue(8, 5, day(1, 10), 150);
        // The two issues leave 130 of 400, not far above the minimum of 100.
        issue(8, 5, day(0, 1), 120);
        // Received but not issued, so there is stock without consumption: 2 in hand against a
        // minimum of 10.
        receipt(18, 2, day(3, 1), 2, 2.1);
        receipt(20, 4, day(1, 1), 100, 1.1);
        issue(20, 4, day(0, 1), 30);
        receipt(21, 2, day(2, 1), 200, 0.9);
        issue(21, 2, day(1, 1), 60);

        Inserter observation(sink_, "OBSERVACAO_MATERIAL", {"CODIGO_MATERIAL", "OBSERVACAO"});
        observation.row({1, "Papel reciclado não é aceito pela gráfica."});
        observation.row({1, "Conferir a gramatura na entrega."});
        observation.row({1, "Comprar somente papel com certificação florestal."});
        // Contains a line break, so whatever shows or exports the remark has to handle more than
        // one line.
        observation.row({4, "Rolamento blindado dos dois lados.\nUsado nas esteiras 1 a 4."});

        Inserter block(sink_, "HISTORICO_BLOQUEIO_MATERIAL",
                       {"CODIGO_MATERIAL", "DATA", "TIPO", "MOTIVO"});
        // Material 9 has two B rows and no D, material 10 a B followed by a D, and material 1 a D
        // with no B before it.
        block.row({9, r_.addDays(-60), "B", "Fornecedor único descredenciado"});
        block.row({9, r_.addDays(-10), "B", "Aguardando novo fornecedor"});
        block.row({10, r_.addDays(-60), "B", "Lote com defeito"});
        block.row({10, r_.addDays(-5), "D", "Lote substituído"});
        block.row({1, r_.addDays(-200), "D", "Cadastro revisado"});

        const int o1 =
            purchaseOrder(1, 1, r_.addDays(-30), "A", {{1, 100, 40, 22.5}, {3, 10, 0, 310.0}});
        // An open order for material 1 in company 2, so open quantities of that material have to
        // be kept apart by company.
        purchaseOrder(2, 2, r_.addDays(-10), "A", {{1, 50, 0, 23.0}});
        // State E with the full 200 received; the next order has state C with nothing received.
        purchaseOrder(3, 1, r_.addDays(-60), "E", {{1, 200, 200, 21.0}});
        purchaseOrder(4, 3, r_.addDays(-20), "C", {{7, 20, 0, 12.0}});
        // In state A although all 8 pieces have arrived, so nothing is outstanding on it.
        purchaseOrder(5, 1, r_.addDays(-40), "A", {{4, 8, 8, 45.9}});
        // The counter continues from the handwritten numbers, so the first order made by bulk() is
        // number 6.
        lastOrder_ = 5;

        // Requisitions 1-11 of the reference year (some dated in the year before when the
        // reference date is early in January), then one of the year before.
        requisition({1, 1, 1, "S", 10, r_.addDays(-5)});
        requisition({1, 1, 1, "P", 5, r_.addDays(-3)});
        {
            Requisition q{1, 1, 1, "S", 7, r_.addDays(-20)};
            q.writtenOff = r_.addDays(-10);
            requisition(q);
        }
        {
            Requisition q{1, 1, 1, "S", 4, r_.addDays(-15)};
            // Uses the year returned for order 1 and not the reference year. With a reference date
            // of 15 January 2024 the order was issued on 16 December 2023 and belongs to 2023.
            q.processYear = o1;
            q.processNumber = 1;
            // Item ids count up from 1 across orders, so the first item of the first order has id
            // 1. An order written before that one would shift it.
            q.purchaseItem = 1;
            requisition(q);
        }
        requisition({1, 1, 1, "N", 3, r_.addDays(-4)});
        {
            Requisition q{1, 2, 3, "S", 6, r_.addDays(-2)};
            q.employee = 2;
            requisition(q);
        }
        requisition({1, 1, 2, "S", 2, r_.addDays(-1)});
        {
            Requisition q{1, 1, 1, "S", 9, r_.addDays(-6)};
            q.processYear = r_.year();
            q.processNumber = 99;  // an order that does not exist
            requisition(q);
        }
        {
            // Commitment 3101 with cost object 30 agrees with the group commitment of 2/1 and with
            // the apportionment of account 111, and service order 1 is still open.
            Requisition q{4, 1, 2, "S", 4, r_.addDays(-7)};
            q.type = 2;
            q.serviceOrder = 1;
            q.commitment = 3101;
            q.costObject = 30;
            q.budgetCostObject = 30;
            q.observation = QStringLiteral("Rolamentos para a esteira 3.");
            requisition(q);
        }
        {
            Requisition q{3, 1, 1, "P", 2, r_.addDays(-2)};
            // No FUNCIONARIO row has code 0, so a join to the employee finds nothing for this
            // requisition.
            q.employee = 0;
            requisition(q);
        }
        {
            Requisition q{7, 3, 4, "S", 12, r_.addDays(-30)};
            q.writtenOff = r_.addDays(-1);
            q.employee = 4;
            requisition(q);
        }
        {
            // Dated in the previous year, yet it takes number 12, the next from the shared
            // counter.
            Requisition q{1, 1, 1, "S", 1, QDate(r_.year() - 1, 12, 10)};
            q.writtenOff = QDate(r_.year() - 1, 12, 20);
            requisition(q);
        }
    }

    // Repeats the warehouse given in the material rows above and must change with them. A code not
    // listed here throws.
    int ownWarehouse(int m) const {
        static const std::map<int, int> own = {{1, 1},  {2, 1},  {3, 1},  {4, 2},  {5, 2},  {6, 2},
                                               {7, 4},  {8, 5},  {9, 1},  {10, 1}, {11, 1}, {12, 1},
                                               {13, 1}, {18, 2}, {19, 1}, {20, 4}, {21, 2}};
        return own.at(m);
    }
    // Like ownWarehouse(), this repeats a column of the material rows, here the XYZ class, and
    // throws for a code it does not list.
    static QString xyzOf(int m) {
        static const std::map<int, const char*> xyz = {
            {1, "X"},  {2, "Y"},  {3, "Z"},  {4, "X"},  {5, "Y"},  {6, "Z"},
            {7, "Z"},  {8, "X"},  {9, "Y"},  {10, "Y"}, {11, "Z"}, {12, "Z"},
            {13, "Z"}, {18, "X"}, {19, "Y"}, {20, "X"}, {21, "X"}};
        return QString::fromLatin1(xyz.at(m));
    }
    // Minimum and maximum of the stock row in the material's own warehouse, equal to the limits in
    // its MATERIAL row. Material 18 keeps its maximum of 0 here too.
    inline static const std::map<int, std::pair<double, double>> tinyStockLimits = {
        {1, {20, 100}},  {2, {50, 200}}, {3, {2, 6}},     {4, {4, 12}},  {5, {2, 5}},
        {6, {1, 2}},     {7, {10, 40}},  {8, {100, 500}}, {9, {2, 8}},   {10, {2, 8}},
        {11, {10, 50}},  {12, {1, 3}},   {13, {1, 2}},    {18, {10, 0}}, {19, {50, 200}},
        {20, {20, 100}}, {21, {50, 300}}};

    // Generates materials with their stock, history, orders and requisitions. All choices come
    // from the one shared generator, so a draw added, removed or moved changes the rows that
    // follow it.
    void bulk(int count, int months) {
        static const std::vector<QString> nouns = {
            "PARAFUSO",         "PORCA",          "ARRUELA",
            "LUVA DE PROTEÇÃO", "CABO ELÉTRICO",  "FITA ISOLANTE",
            "ÓLEO HIDRÁULICO",  "FILTRO DE AR",   "CORREIA EM V",
            "MANGUEIRA",        "VÁLVULA ESFERA", "CONECTOR",
            "DISJUNTOR",        "LÂMPADA LED",    "PAPEL TOALHA",
            "SABÃO LÍQUIDO",    "CAIXA PLÁSTICA", "ETIQUETA ADESIVA",
            "TINTA ESMALTE",    "PINCEL",         "ENVELOPE PARDO",
            "PASTA SUSPENSA",   "TONER COLORIDO", "BROCA",
            "REBITE",           "ABRAÇADEIRA",    "ESTOPA",
            "DESINFETANTE",     "SACO DE LIXO",   "FILME STRETCH"};
        static const std::vector<QString> qualities = {
            "AÇO INOX", "GALVANIZADO",      "REFORÇADO", "INDUSTRIAL",     "PADRÃO",
            "ESPECIAL", "ALTA RESISTÊNCIA", "ECONÔMICO", "ANTIDERRAPANTE", "TÉRMICO"};
        static const std::vector<QString> sizes = {"M6",    "M8", "M10", "10MM", "25MM", "1/2\"",
                                                   "3/4\"", "5L", "20L", "100M", "A4",   "60X40CM"};
        static const std::vector<QString> units = {"UN", "CX", "KG", "L", "PC", "M", "PAR"};
        // Repetition sets the weights: of nine entries three are warehouse 1, two each 2 and 3,
        // and one each 4 and 5. The inactive warehouse 6 is left out.
        static const std::vector<int> ownWarehouses = {1, 1, 1, 2, 2, 3, 3, 4, 5};
        static const std::map<int, std::vector<int>> companyWarehouses = {
            {1, {1, 2}}, {2, {3}}, {3, {4, 5}}};
        // Must agree with companyOfWarehouse_ and with companyWarehouses above, because the orders
        // and requisitions use this map while the ledger uses the member.
        static const std::map<int, int> companyOf = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 3}};
        const QDate start = m0_.addMonths(-months);

        for (int i = 0; i < count; ++i) {
            // Starts at 1001 to stay clear of the handwritten codes 1 to 21.
            const int code = 1001 + i;
            // The conditional yields a temporary pair, even when it comes from the list, and
            // binding it to a const reference keeps it alive until the end of the loop body.
            const auto& group =
                random_.chance(3) ? std::pair<int, int>{2, 3} : random_.pick(activeGroups_);
            const int warehouse = random_.pick(ownWarehouses);
            // A later draw is made only if the earlier ones failed. This gives about 85 percent
            // for 1, 10 percent for 2, 3 percent for 3 and 2 percent for 4.
            const int ident = random_.chance(85)   ? 1
                              : random_.chance(67) ? 2
                              : random_.chance(60) ? 3
                                                   : 4;
            // Minimums are multiples of 5 from 5 to 100, and the maximum is two to five times as
            // much, so it always lies above the minimum.
            const double minimum = random_.between(1, 20) * 5;
            const double maximum = minimum * random_.between(2, 5);
            const QString xyz = QString(QChar(u"XYZ"[random_.between(0, 2)]));
            MaterialRow m{
                code,
                QStringLiteral("%1 %2 %3")
                    .arg(random_.pick(nouns), random_.pick(qualities), random_.pick(sizes)),
                group.first,
                group.second,
                warehouse,
                ident,
                random_.pick(units),
                xyz,
                random_.chance(15) ? 1 : 0,
                random_.chance(20) ? Value() : Value(random_.between(1, 12) * 5),
                minimum,
                maximum,
                random_.chance(95) ? Value(r_.addDays(-random_.between(30, 900))) : Value()};
            // Has to be set before the requisition at the end of the loop, which looks the unit up
            // by code.
            unitOf_[code] = m.unit;
            material(m);

            std::vector<int> stockWarehouses = {warehouse};
            stock(code, warehouse, xyz, minimum, maximum, random_.chance(97) ? 1 : 0);
            const auto& siblings = companyWarehouses.at(companyOf.at(warehouse));
            // Company 2 has a single warehouse, so its materials get no second stock row, and the
            // chance is not even drawn for them.
            if (siblings.size() > 1 && random_.chance(25)) {
                const int other = siblings[0] == warehouse ? siblings[1] : siblings[0];
                // The second warehouse gets a fifth of the limits, matching the scale of 0.2 used
                // for its movements below.
                stock(code, other, xyz, minimum / 5, maximum / 5);
                stockWarehouses.push_back(other);
            }

            // Ledger: an opening receipt, three issues a month, a receipt every other month.
            const double monthly = random_.between(1, 40) * 5;
            // Declared outside the warehouse loop, so a second warehouse starts with the last
            // price of the first, and a purchase order below uses the latest price of all.
            double price = random_.between(50, 50000) / 100.0;
            for (int w : stockWarehouses) {
                const double scale = w == warehouse ? 1.0 : 0.2;
                // Follows the stock while the movements are made, so that issues can be limited to
                // what is there. The ledger's own balance is computed separately in writeLedger().
                double balance = maximum * scale;
                receipt(code, w, start, balance, price);
                // Up to this month, which a base date of today cuts.
                for (int k = 0; k <= months; ++k) {
                    const QDate first = start.addMonths(k);
                    for (int j = 0; j < 3; ++j) {
                        // The three offsets are 0 to 8, 10 to 18 and 20 to 28 days, so the dates
                        // come out in ascending order, which the running balance here depends on.
                        const QDate d = first.addDays(random_.between(j * 10, j * 10 + 8));
                        // Later issues of the month lie further ahead still, so the loop can stop
                        // at the first date beyond the reference date.
                        if (d > r_) break;
                        // A third of the monthly amount, varied from 50 to 150 percent, at least 1
                        // and at most the balance. With monthly 60 in the own warehouse and a draw
                        // of 100 this gives 20, or 12 if only 12 are left.
                        const double qty = std::min(
                            balance,
                            std::max(1.0, monthly * scale / 3 * random_.between(50, 150) / 100));
                        // With nothing left the issue is skipped, and stock stays at zero until
                        // the next receipt.
                        if (qty <= 0) continue;
                        issue(code, w, d, std::round(qty));
                        balance -= std::round(qty);
                    }
                    // Odd months end with a receipt dated the first of the next month, so it
                    // follows this month's issues both in the list and by date.
                    if (k % 2 == 1) {
                        const QDate d = first.addMonths(1);
                        if (d > r_) continue;
                        // The draw is a percentage, and rounding before the division leaves whole
                        // cents: 10.00 with a draw of 103 becomes 1030 and then 10.30.
                        price = std::round(price * random_.between(98, 106)) / 100.0;
                        // About two months of consumption, from 80 to 120 percent, plus 1 so that
                        // the receipt is above zero even for small amounts. Monthly 60 with a draw
                        // of 100 gives 121.
                        const double qty =
                            std::round(monthly * scale * 2 * random_.between(80, 120) / 100) + 1;
                        receipt(code, w, d, qty, price);
                        balance += qty;
                    }
                }
            }

            writeLedger();  // one material at a time keeps memory small at bench scale

            if (random_.chance(20)) {
                Inserter observation(sink_, "OBSERVACAO_MATERIAL",
                                     {"CODIGO_MATERIAL", "OBSERVACAO"});
                // Counts down, so a material with three remarks gets them numbered 3, 2, 1.
                for (int k = random_.between(1, 3); k > 0; --k)
                    observation.row(
                        {code, QStringLiteral("Observação %1 do material %2: conferir a "
                                              "especificação técnica na entrega.")
                                   .arg(k)
                                   .arg(code)});
            }
            if (random_.chance(1)) {
                Inserter block(sink_, "HISTORICO_BLOQUEIO_MATERIAL",
                               {"CODIGO_MATERIAL", "DATA", "TIPO", "MOTIVO"});
                // Generated blocks have no D row after them, unlike the handwritten material 10.
                block.row(
                    {code, r_.addDays(-random_.between(1, 300)), "B", "Bloqueio de qualidade"});
            }

            // Purchase orders for one material in ten, open or closed.
            if (random_.chance(10)) {
                const QDate issued = r_.addDays(-random_.between(1, 200));
                const bool open = random_.chance(40);
                // Two months of consumption plus 1, so at least 11. An open order has received at
                // most 90 percent of it, which leaves a part outstanding; a closed one has
                // received it all.
                const double qty = monthly * 2 + 1;
                purchaseOrder(
                    ++lastOrder_, companyOf.at(warehouse), issued, open ? "A" : "E",
                    {{double(code), qty,
                      open ? std::round(qty * random_.between(0, 90) / 100) : qty, price}});
            }
            // Requisitions for one material in four, in every state.
            if (random_.chance(25)) {
                Requisition q{code,
                              companyOf.at(warehouse),
                              warehouse,
                              random_.chance(80) ? "S" : (random_.chance(50) ? "P" : "N"),
                              double(random_.between(1, 50)),
                              r_.addDays(-random_.between(0, 120))};
                // Includes 0, for which no employee row exists, as in the handwritten requisition
                // for material 3.
                q.employee = random_.between(0, 4);
                // The write-off lies 1 to 60 days after the requisition but is capped at the
                // reference date, so it is not in the future of the data.
                if (random_.chance(25))
                    q.writtenOff = std::min(r_, q.date.addDays(random_.between(1, 60)));
                requisition(q);
            }
        }
    }

    // Movements in ledger order with their running balance and running totals, as the
    // ledger's triggers would have left them; one call holds every movement of its materials.
    void writeLedger() {
        // The sort must be stable: movements of the same day keep the order in which they were
        // queued, and that order decides the balance after each row.
        std::stable_sort(movements_.begin(), movements_.end(),
                         [](const Movement& a, const Movement& b) {
                             if (a.material != b.material) return a.material < b.material;
                             if (a.warehouse != b.warehouse) return a.warehouse < b.warehouse;
                             return a.date < b.date;
                         });
        if (!ledger_)
            ledger_ = std::make_unique<Inserter>(
                sink_, "CONTA_CORRENTE_ESTOQUE",
                QStringList{"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "DATA_SALDO",
                            "TIPO_MOVIMENTO", "QUANTIDADE_ENTRADA", "QUANTIDADE_SAIDA",
                            "VALOR_ENTRADA", "SALDO", "CODIGO_EMPRESA", "SAIDA_ACUMULADA",
                            "ENTRADA_ACUMULADA_EMPRESA", "SAIDA_ACUMULADA_EMPRESA",
                            "VALOR_ACUMULADO_EMPRESA", "ENTRADA_ACUMULADA_MATERIAL",
                            "SAIDA_ACUMULADA_MATERIAL", "VALOR_ACUMULADO_MATERIAL"});
        struct Running {
            double balance = 0, in = 0, out = 0, value = 0;
            // Takes the value as a parameter because the rounded one is added, not the one in the
            // movement. The parameter hides the member of that name, hence this->value.
            void add(const Movement& m, double value) {
                balance += m.in - m.out;
                in += m.in;
                out += m.out;
                this->value += value;
            }
        };
        const std::size_t n = movements_.size();
        std::vector<double> values(n);
        // Rounds to cents before summing, so the accumulated values add up the same amounts that
        // the rows show.
        for (std::size_t i = 0; i < n; ++i) values[i] = std::round(movements_[i].value * 100) / 100;
        // Rows take their numbers in the order written, so a stable sort by another key keeps
        // the ledger's (date, number) order inside it.
        auto runningBy = [&](auto key) {
            std::vector<std::size_t> order(n);
            for (std::size_t i = 0; i < n; ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                const auto ka = key(movements_[a]), kb = key(movements_[b]);
                if (ka != kb) return ka < kb;
                return movements_[a].date < movements_[b].date;
            });
            std::vector<Running> totals(n);
            Running r;
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t i = order[k];
                // A new group starts from zero. Equal keys are adjacent after the sort, so
                // comparing with the previous row is enough.
                if (k > 0 && key(movements_[order[k - 1]]) != key(movements_[i])) r = {};
                r.add(movements_[i], values[i]);
                // Stored under the movement's own position and not its place in this order, which
                // lets the output loop read all three lists with one i.
                totals[i] = r;
            }
            return totals;
        };
        const auto byWarehouse =
            runningBy([](const Movement& m) { return std::pair(m.material, m.warehouse); });
        // Merges the warehouses of a company by date. For material 1, the receipt of 10 in
        // warehouse 2 shows a balance of 10 and no issues there, but 170 received, 90 issued and a
        // value of 3520 for the company.
        const auto byCompany = runningBy([this](const Movement& m) {
            return std::pair(m.material, companyOfWarehouse_.at(m.warehouse));
        });
        // The constant second part keeps the key a pair while grouping by material alone.
        const auto byMaterial =
            runningBy([](const Movement& m) { return std::pair(m.material, 0); });
        for (std::size_t i = 0; i < n; ++i) {
            const Movement& m = movements_[i];
            const Running& w = byWarehouse[i];
            const Running& c = byCompany[i];
            const Running& t = byMaterial[i];
            // The balance and the plain accumulated issues are per warehouse; the other totals are
            // per company and then per material, in the order of the columns.
            ledger_->row({m.material, m.warehouse, m.date, m.in > 0 ? "E" : "S", m.in, m.out,
                          values[i], w.balance, companyOfWarehouse_.at(m.warehouse), w.out, c.in,
                          c.out, c.value, t.in, t.out, t.value});
        }
        // Without this the next call would write the same movements again. The next call also
        // starts its totals from zero, which is why a material must not be split between calls.
        movements_.clear();
    }

    // Writes one row per material and company, three for each code. The rates follow from the
    // codes without a draw: material 7 gets 7 % 3 * 5 = 5 for IPI on entry and 7 % 2 * 10 = 10 on
    // exit.
    void taxRates() {
        Inserter rates(sink_, "ALIQUOTA_MATERIAL",
                       {"CODIGO_MATERIAL", "CODIGO_EMPRESA", "ICMS_ENTRADA", "IPI_ENTRADA",
                        "ICMS_SAIDA", "IPI_SAIDA"});
        for (int code : materialCodes_)
            for (int company : {1, 2, 3})
                rates.row({code, company, company == 3 ? 12.0 : 18.0, double((code % 3) * 5),
                           company == 3 ? 12.0 : 18.0, double((code % 2) * 10)});
    }

    DemoSink& sink_;
    DemoOptions options_;
    QDate r_, m0_;
    Random random_;
    std::vector<std::pair<int, int>> activeGroups_;
    std::vector<int> materialCodes_;
    std::map<int, QString> unitOf_;
    // Movements queued since the last writeLedger(), the only rows held back in memory.
    std::vector<Movement> movements_;
    std::map<int, int> companyOfWarehouse_;
    // Opened on first use and kept until the Generator is destroyed. Several are open at the same
    // time and their rows alternate, so a sink must allow more than one live writer.
    std::unique_ptr<Inserter> materials_, stocks_, requisitions_, orders_, orderItems_, ledger_;
    // The last numbers given out; they are raised before use, so the first is 1.
    int lastRequisition_ = 0;
    int lastOrder_ = 0;
    int lastItem_ = 0;
};

}  // namespace

// Ignores case and surrounding blanks. An unknown name gives no value instead of a default, and so
// does the form with a factor, which demoOptionsFromName() handles.
std::optional<DemoScale> demoScaleFromName(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("empty")) return DemoScale::Empty;
    if (n == QLatin1String("tiny")) return DemoScale::Tiny;
    if (n == QLatin1String("demo")) return DemoScale::Demo;
    if (n == QLatin1String("bench")) return DemoScale::Bench;
    return std::nullopt;
}

// Accepts the scale names and also bench with a factor, so "bench:5" sets the bench scale with
// benchFactor 5.
std::optional<DemoOptions> demoOptionsFromName(const QString& name) {
    static const QRegularExpression times(QStringLiteral("^\\s*bench:(\\d{1,2})\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = times.match(name); m.hasMatch()) {
        const int factor = m.captured(1).toInt();
        // Two digits allow 0 to 99, and this narrows them to 1 to 50: "bench:0" and "bench:51" are
        // refused. "bench:100" does not match the pattern and fails as an unknown name below.
        if (factor < 1 || factor > 50) return std::nullopt;
        DemoOptions options(DemoScale::Bench);
        options.benchFactor = factor;
        return options;
    }
    if (const std::optional<DemoScale> scale = demoScaleFromName(name)) return DemoOptions(*scale);
    return std::nullopt;
}

QString demoScaleName(DemoScale scale) {
    switch (scale) {
        case DemoScale::Empty:
            return QStringLiteral("empty");
        case DemoScale::Tiny:
            return QStringLiteral("tiny");
        case DemoScale::Demo:
            return QStringLiteral("demo");
        case DemoScale::Bench:
            return QStringLiteral("bench");
    }
    // Reached only for a value outside the enumerators handled above, which gives a null string.
    return {};
}

// Passes -1 where the generator's own reports pass a row count, so the receiver can tell a plain
// step from a count. Without a callback nothing happens.
void reportStep(const DemoOptions& options, const QString& step) {
    if (options.progress) options.progress(step, -1);
}

void generateDemoData(DemoSink& sink, const DemoOptions& options) {
    // Works on a copy so that a missing date can be filled in without changing the caller's
    // options.
    DemoOptions o = options;
    // Without a valid date the data is built around today, so runs on different days give
    // different dates.
    if (!o.referenceDate.isValid()) o.referenceDate = QDate::currentDate();
    if (!o.progress) {
        // Without a progress callback the rows go straight to the sink, with no counting in
        // between.
        Generator(sink, o).run();
        return;
    }
    CountingSink counting(sink, o.progress);
    // The temporary Generator, with the writers it holds, is destroyed at the end of this
    // statement, while the counting sink they refer to is still alive.
    Generator(counting, o).run();
    // Gives the final total: with 25300 rows the last report inside the run was at 20000.
    counting.report();
}

}  // namespace zanto::server
