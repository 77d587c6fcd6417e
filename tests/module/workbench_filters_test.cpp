// The workbench's filters as values: what they remember, what a command line makes of them
// and what they hand to the material statement, which then runs on the real database.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <map>

#include "db/errors.h"
#include "erp_fixture.h"
#include "requisition/U_Solicitacao_Compra_Direta_Filtros.h"
#include "workbench_fixture.h"

using namespace zanto;
using namespace zanto::test;
using module::FiltrosExportacao;
using module::FiltrosMateriais;

namespace {

// Filter values are checked on four paths: saved to settings and read back, changed by
// command-line options, turned into statement parameters, and shown on the screen and read from
// it. Most expected values come from com(), which starts at abertura() and changes a few fields,
// so a case states only how it differs from the opening filters. Those opening values hang on this
// fixed day, which keeps the value-only cases independent of the clock. The database cases take
// their day from today(), and the panel's opening case takes it from RelogioLocal().
const QDate kHoje(2026, 3, 18);

// Builds a new value on each call, so a change made to one result cannot reach another. The base
// date starts at kHoje and the x, y and z classes start on, which the "opening" parameters case
// pins down.
FiltrosMateriais abertura() { return FiltrosMateriais::Abertura(kHoje); }

// The callable receives the local copy by reference, so a lambda must take `auto&` or
// `FiltrosMateriais&`; with a plain `auto` its edits would be lost.
template <typename F>
FiltrosMateriais com(F muda) {
    FiltrosMateriais f = abertura();
    muda(f);
    return f;
}

// Names are upper-cased so cases can look them up in one spelling. Two names that differ only in
// case therefore count as duplicates: the test fails, and the later value stays in the map.
std::map<QString, db::Value> porNome(const db::ParamList& lista) {
    std::map<QString, db::Value> out;
    for (const auto& [nome, valor] : lista) {
        EXPECT_EQ(out.count(nome.toUpper()), 0u) << nome.toStdString();
        out[nome.toUpper()] = valor;
    }
    return out;
}

class WorkbenchFilters : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        saved_ = db::formatSettings();
    }
    // formatSettings() hands out shared state by reference, so the copy taken in SetUp() goes back
    // here and no change reaches later tests.
    void TearDown() override { db::formatSettings() = saved_; }
    // The group is left open on purpose: tests use bare keys such as "familia", which land under
    // workbench/filtros. Each file name is a separate store inside the temporary directory, so a
    // new name starts without keys.
    std::unique_ptr<QSettings> preferencias(const QString& nome) {
        auto p = std::make_unique<QSettings>(dir_.filePath(nome), QSettings::IniFormat);
        p->beginGroup(QStringLiteral("workbench/filtros"));
        return p;
    }
    QTemporaryDir dir_;
    db::FormatSettings saved_;
};

}  // namespace

TEST_F(WorkbenchFilters, RememberedSettingsGiveBackWhatWasKept) {
    struct Caso {
        const char* nome;
        FiltrosMateriais guardado;
        FiltrosMateriais esperado;  // read back over the opening values
    };
    // Nearly every field differs from its opening value, because a field left at that value would
    // compare equal even if it had never been saved. Class y stays on while x and z go off, which
    // also shows the three flags are kept apart.
    const FiltrosMateriais tudo = com([](FiltrosMateriais& f) {
        f.empresa = 91;
        f.material = 900001;
        f.identificacao = 7;
        f.familia = 90;
        f.grupo = 3;
        f.almoxarifado = 91;
        f.periodo = true;
        f.inicio = QDate(2026, 1, 5);
        f.fim = QDate(2026, 2, 28);
        f.estoqueMinimo = true;
        f.x = false;
        f.z = false;
        f.dataBase = QDate(2025, 12, 31);
    });
    const std::vector<Caso> casos = {
        {"opening values", abertura(), abertura()},
        {"every filter", tudo, tudo},
        {"company <Todas>", com([](auto& f) { f.empresa = 0; }),
         com([](auto& f) { f.empresa = 0; })},
        // No period: its dates are not taken back.
        {"dates without the period", com([](auto& f) { f.inicio = f.fim = QDate(2026, 1, 1); }),
         abertura()},
        {"period without dates", com([](auto& f) { f.periodo = true; }),
         com([](auto& f) { f.periodo = true; })},
        // The base date of the day it was kept is the day the screen opens next time.
        {"no base date", com([](auto& f) { f.dataBase = QDate(); }), abertura()},
    };
    // Numbers the files caso0.ini, caso1.ini and so on, so keys kept by one case cannot be read
    // back by the next.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto p = preferencias(QStringLiteral("caso%1.ini").arg(n++));
        // guarda() is given the day so that it can tell a base date equal to it from a chosen one:
        // 2025-12-31 is kept as a date, while 2026-03-18 is stored empty and comes back from the
        // values passed to Lidos().
        c.guardado.guarda(*p, kHoje);
        const std::optional<FiltrosMateriais> lidos = FiltrosMateriais::Lidos(*p, abertura());
        // Has to be fatal, since the next line dereferences the optional.
        ASSERT_TRUE(lidos.has_value());
        EXPECT_EQ(*lidos, c.esperado);
    }
}

TEST_F(WorkbenchFilters, RememberedSettingsKeepTheirKeysAndForgiveWhatCannotBeRead) {
    auto p = preferencias(QStringLiteral("chaves.ini"));
    // With nothing kept the result is empty, not a copy of the opening values, so a caller can
    // tell the two situations apart.
    EXPECT_FALSE(FiltrosMateriais::Lidos(*p, abertura()).has_value());

    com([](auto& f) { f.familia = 90; }).guarda(*p, kHoje);
    // No company chosen: no key; today's base date: an empty one.
    EXPECT_FALSE(p->contains(QStringLiteral("empresa")));
    EXPECT_EQ(p->value(QStringLiteral("dataBase")).toString(), QString());
    EXPECT_EQ(p->value(QStringLiteral("familia")).toString(), QStringLiteral("90"));
    // A code of 0 is written out, unlike a company not chosen, because for the company 0 means
    // <Todas> and only a missing key can mean no choice.
    EXPECT_EQ(p->value(QStringLiteral("material")).toString(), QStringLiteral("0"));

    // What an older session or a hand edit left: a text for a code, a date that is none.
    p->setValue(QStringLiteral("material"), QStringLiteral("abc"));
    // Surrounding blanks are tolerated: this reads back as group 3.
    p->setValue(QStringLiteral("grupo"), QStringLiteral(" 3 "));
    // February has no 30th, so the date does not parse and the base date falls back to the
    // 2026-03-18 of the values passed in.
    p->setValue(QStringLiteral("dataBase"), QStringLiteral("2026-02-30"));
    p->setValue(QStringLiteral("x"), QStringLiteral("false"));
    // Material 5 is neither the opening 0 nor the kept text, so finding it in the result proves
    // that an unreadable key falls back to the values passed in. One bad key does not discard the
    // rest: family 90 and group 3 are still read.
    const FiltrosMateriais base = com([](auto& f) { f.material = 5; });
    const std::optional<FiltrosMateriais> lidos = FiltrosMateriais::Lidos(*p, base);
    ASSERT_TRUE(lidos.has_value());
    EXPECT_EQ(*lidos, com([](auto& f) {
        f.material = 5;
        f.familia = 90;
        f.grupo = 3;
        f.x = false;
    }));
}

TEST_F(WorkbenchFilters, TheCommandLineChangesOnlyWhatItNames) {
    struct Caso {
        const char* nome;
        // Filled by position: company, warehouse, base date, and a fourth member that is empty in
        // each case here. An empty text leaves its filter as it was, whereas " 0 " is trimmed and
        // sets company 0.
        FiltrosExportacao opcoes;
        std::optional<FiltrosMateriais> esperado;  // none: refused with `erro`
        const char* erro;
    };
    const std::vector<Caso> casos = {
        {"nothing", {}, abertura(), ""},
        {"company", {QStringLiteral("91"), {}, {}, {}}, com([](auto& f) { f.empresa = 91; }), ""},
        {"company <Todas>",
         {QStringLiteral(" 0 "), {}, {}, {}},
         com([](auto& f) { f.empresa = 0; }),
         ""},
        {"warehouse and base date",
         {QString(), QStringLiteral("91"), QStringLiteral("2025-12-31"), {}},
         com([](auto& f) {
             f.almoxarifado = 91;
             f.dataBase = QDate(2025, 12, 31);
         }),
         ""},
        {"company not a number",
         {QStringLiteral("x1"), {}, {}, {}},
         std::nullopt,
         "Código de empresa inválido: 'x1'"},
        {"negative warehouse",
         {QString(), QStringLiteral("-1"), {}, {}},
         std::nullopt,
         "Almoxarifado inválido: '-1'"},
        {"base date of another form",
         {QString(), QString(), QStringLiteral("31/12/2025"), {}},
         std::nullopt,
         "Data base inválida: '31/12/2025' (aaaa-mm-dd)"},
        {"no such day",
         {QString(), QString(), QStringLiteral("2026-02-30"), {}},
         std::nullopt,
         "Data base inválida: '2026-02-30' (aaaa-mm-dd)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.esperado) {
            EXPECT_EQ(FiltrosMateriais::DaLinhaDeComando(c.opcoes, abertura()), *c.esperado);
            continue;
        }
        try {
            FiltrosMateriais::DaLinhaDeComando(c.opcoes, abertura());
            // Reached only when no exception came, so a bad option that is silently accepted fails
            // the case.
            ADD_FAILURE() << "accepted";
        } catch (const db::Error& e) {
            // The message must quote the text exactly as typed. The expected literals hold
            // accented letters, hence fromUtf8.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.erro));
        }
    }
}

TEST_F(WorkbenchFilters, ParametersFollowTheFiltersAndTheDay) {
    struct Caso {
        const char* nome;
        FiltrosMateriais filtros;
        // The day of the run, separate from the filters' base date. PRIMEIRA_DATA is the first day
        // of the month two months before it: 2026-03-18 gives 2026-01-01, and 2027-01-09 crosses
        // the year to 2026-11-01.
        QDate hoje;
        std::map<QString, db::Value> esperado;  // the parameters the case is about
    };
    // A default-made value stands for a null parameter. A company not chosen is sent as null,
    // while <Todas> is sent as 0.0, so the two must not be merged.
    const db::Value nulo;
    const std::vector<Caso> casos = {
        {"opening",
         abertura(),
         kHoje,
         {{"CODIGO_MATERIAL", 0.0},
          {"CODIGO_EMPRESA", nulo},
          {"ESTOQUE", db::Value(std::int64_t(0))},
          {"X", QStringLiteral("X")},
          {"Y", QStringLiteral("Y")},
          {"Z", QStringLiteral("Z")},
          {"PARAMETRO_DATA", kHoje},
          {"PARAMETRO_ENT_DATA", QDate(2026, 3, 1)},
          {"PRIMEIRA_DATA", QDate(2026, 1, 1)},
          {"TERCEIRA_DATA", QDate(2026, 3, 1)},
          {"DATA_INICIAL", kHoje},
          {"DATA_FINAL", kHoje},
          {"ANO_SOLICITACAO", 0.0},
          {"NUMERO_SOLICITACAO", 0.0}}},
        {"codes, company and the minimum stock",
         com([](auto& f) {
             // The codes are all different, so two parameters swapped with each other would show
             // up.
             f.empresa = 0;
             f.material = 1;
             f.identificacao = 2;
             f.familia = 3;
             f.grupo = 4;
             f.almoxarifado = 5;
             f.estoqueMinimo = true;
         }),
         kHoje,
         {{"CODIGO_EMPRESA", 0.0},
          {"CODIGO_MATERIAL", 1.0},
          {"CODIGO_IDENTIFICACAO", 2.0},
          {"CODIGO_FAMILIA", 3.0},
          {"CODIGO_GRUPO", 4.0},
          {"CODIGO_ALMOXARIFADO", 5.0},
          {"ESTOQUE", db::Value(std::int64_t(1))}}},
        {"classes left clear go empty",
         com([](auto& f) { f.x = f.z = false; }),
         kHoje,
         {{"X", QString()}, {"Y", QStringLiteral("Y")}, {"Z", QString()}}},
        // The quarter comes from the day of the run, the month's receipts from the base date.
        {"January, base date in another year",
         com([](auto& f) { f.dataBase = QDate(2025, 6, 20); }),
         QDate(2027, 1, 9),
         {{"PRIMEIRA_DATA", QDate(2026, 11, 1)},
          {"TERCEIRA_DATA", QDate(2027, 1, 1)},
          {"PARAMETRO_DATA", QDate(2025, 6, 20)},
          {"PARAMETRO_ENT_DATA", QDate(2025, 6, 1)},
          {"DATA_INICIAL", QDate(2027, 1, 9)}}},
        {"February", abertura(), QDate(2026, 2, 28), {{"PRIMEIRA_DATA", QDate(2025, 12, 1)}}},
        {"no base date",
         com([](auto& f) { f.dataBase = QDate(); }),
         kHoje,
         {{"PARAMETRO_DATA", nulo}, {"PARAMETRO_ENT_DATA", nulo}}},
        {"period",
         com([](auto& f) {
             // Once the period is on, a missing end date goes out as null; it does not fall back
             // to the day of the run as it does with the period off.
             f.periodo = true;
             f.inicio = QDate(2026, 1, 5);
         }),
         kHoje,
         {{"DATA_INICIAL", QDate(2026, 1, 5)}, {"DATA_FINAL", nulo}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto valores = porNome(c.filtros.parametros(c.hoje));
        // The count is the same for each case, whichever filters are set. As cases list only the
        // parameters they are about, this is what notices one added or dropped.
        EXPECT_EQ(valores.size(), 18u);
        for (const auto& [nome, valor] : c.esperado) {
            SCOPED_TRACE(nome.toStdString());
            // Stops before at(), which would throw on a missing name and hide which parameter was
            // absent.
            ASSERT_EQ(valores.count(nome), 1u);
            EXPECT_EQ(valores.at(nome), valor);
        }
    }
}

class WorkbenchFiltersOnTheDatabase : public ErpTest {};

TEST_F(WorkbenchFiltersOnTheDatabase, TheStatementAndItsValuesSelectTheMaterials) {
    const QDate hoje = today();
    // Limits each case to the test family, so other materials in the database stay out of the
    // expected lists. The same day feeds both the opening values and parametros() below.
    auto familia = [&](auto muda) {
        FiltrosMateriais f = FiltrosMateriais::Abertura(hoje);
        f.familia = kFamilia;
        muda(f);
        return f;
    };
    struct Caso {
        const char* nome;
        FiltrosMateriais filtros;
        std::vector<qint64> esperado;  // in name order
    };
    const std::vector<Caso> casos = {
        {"the family", familia([](auto&) {}), {kMatA, kMatB, kMatC, kMatD, kMatH, kMatI}},
        {"class X", familia([](auto& f) { f.y = f.z = false; }), {kMatA, kMatB, kMatI}},
        {"no class", familia([](auto& f) { f.x = f.y = f.z = false; }), {}},
        {"minimum stock", familia([](auto& f) { f.estoqueMinimo = true; }), {kMatB, kMatC}},
        {"second warehouse", familia([](auto& f) { f.almoxarifado = kAlmoxB; }), {kMatH}},
        // A period without its dates matches nothing.
        {"period without dates", familia([](auto& f) { f.periodo = true; }), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Statement and parameters must come from the same filters, since the period changes the
        // statement's text as well as the values. With the period on and no dates, both bounds are
        // null, and a BETWEEN with null bounds is true for no row.
        EXPECT_EQ(codes(run(c.filtros.instrucao(), c.filtros.parametros(hoje)), "CODIGO_MATERIAL"),
                  c.esperado);
    }
    // The period's condition takes the marker's place only while the period is on.
    const QString semPeriodo = familia([](auto&) {}).instrucao().join(QLatin1Char('\n'));
    const QString comPeriodo =
        familia([](auto& f) { f.periodo = true; }).instrucao().join(QLatin1Char('\n'));
    EXPECT_TRUE(semPeriodo.contains(QStringLiteral("/*FILTRO*/")));
    EXPECT_FALSE(comPeriodo.contains(QStringLiteral("/*FILTRO*/")));
    EXPECT_TRUE(comPeriodo.contains(QStringLiteral("CONTA_CORRENTE_ESTOQUE.DATA_SALDO BETWEEN")));
}

class WorkbenchPanelFilters : public WorkbenchScreen {};

TEST_F(WorkbenchPanelFilters, ThePanelGivesBackTheFiltersItShows) {
    auto& t = abre();
    FiltrosMateriais aberta = FiltrosMateriais::Abertura(module::RelogioLocal()().date());
    // abre() types the test family into the screen and the fixture connects this company, so both
    // are added to the plain opening values before comparing.
    aberta.empresa = double(kEmpresa);
    aberta.familia = double(kFamilia);
    EXPECT_EQ(t.Filtros(), aberta);
    // All cases go through one open screen, so each must fully replace the one before it. Ending
    // with the opening filters shows that the period and dates of the second case leave nothing
    // behind.
    const std::vector<FiltrosMateriais> casos = {
        com([](auto& f) {
            f.empresa = 0;
            f.material = double(kMatA);
            f.identificacao = 90;
            f.grupo = 1;
            f.almoxarifado = double(kAlmoxB);
            f.estoqueMinimo = true;
            f.y = false;
        }),
        com([](auto& f) {
            f.empresa = double(kFilial);
            f.periodo = true;
            f.inicio = QDate(2026, 1, 5);
            f.fim = QDate(2026, 2, 28);
            f.dataBase = QDate(2025, 12, 31);
        }),
        aberta,
    };
    for (const FiltrosMateriais& f : casos) {
        t.MostraFiltros(f);
        EXPECT_EQ(t.Filtros(), f);
    }
    // The edits stay the buyer's: a code that is no number refuses the run's filters.
    t.Edit4->setText(QStringLiteral("9x"));
    // The text is converted when the filters are read, not when it is typed, so the error appears
    // at this call.
    EXPECT_THROW(t.Filtros(), db::ConversionError);
}
