// Every statement of the module's catalogue on each engine's ERP database of tiny demo data: its
// tables, columns and routines exist, its parameters bind, and it runs. The list is the
// catalogue's, so a statement the module gains is checked here without a line more.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <memory>

#include "Catalogo_Sql.h"
#include "db/connection.h"
#include "db/errors.h"
#include "erp_on_engine.h"

namespace zanto::server {
namespace {

using module::catalogoSentencas;
using module::SentencaCatalogo;
using testing::engineName;
using testing::ErpOnEngine;
using testing::kBothEngines;
using testing::kReference;

// A value of the kind the screens bind for a parameter, by its name: the few text parameters
// get a text (every material class, any name), dates the demo's reference date, the rest a
// code of 0, as a double as the screens bind codes ("" would bind as NULL and take any type).
db::Value neutralValue(const QString& parameter) {
    static const std::map<QString, QString> texts = {
        {QStringLiteral("X"), QStringLiteral("X")},
        {QStringLiteral("Y"), QStringLiteral("Y")},
        {QStringLiteral("Z"), QStringLiteral("Z")},
        {QStringLiteral("WORDSEARCH"), QStringLiteral("%")},
        {QStringLiteral("USERNAME"), QStringLiteral("COMPRADOR")},
        {QStringLiteral("1"), QStringLiteral("N")},
        {QStringLiteral("TODAS"), QStringLiteral("N")},
        {QStringLiteral("BAIXADA"), QStringLiteral("N")},
        {QStringLiteral("APROVADO"), QStringLiteral("N")},
        {QStringLiteral("OBSERVACAO"), QStringLiteral("N")},
        {QStringLiteral("MARCA"), QStringLiteral("N")},
        {QStringLiteral("USO_INTERNO"), QStringLiteral("N")},
        {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("UN")}};
    const QString name = parameter.toUpper();
    if (const auto text = texts.find(name); text != texts.end()) return db::Value(text->second);
    if (name.contains(QLatin1String("DATA")) || name.startsWith(QLatin1String("DIA")) ||
        name == QLatin1String("PREVISAO_ENTREGA"))
        return db::Value(kReference);
    return db::Value(0.0);
}

db::ParamList neutralParameters(const QString& sql) {
    db::ParamList params;
    for (const QString& name : db::parameterNames(sql))
        params.push_back({name, neutralValue(name)});
    return params;
}

class StatementCatalogue : public ::testing::TestWithParam<db::Engine> {};

// Each statement runs in a transaction rolled back after it. A write with codes of 0 may be
// refused by a key or a check; the engine refuses a row only after it prepared the statement
// and bound its values, which is what is checked here. The results are the module tests'.
TEST_P(StatementCatalogue, EveryStatementPreparesBindsAndRuns) {
    if (GetParam() == db::Engine::PostgreSQL) ZANTO_REQUIRE_POSTGRES();
    const std::unique_ptr<ErpOnEngine> erp = ErpOnEngine::open(GetParam());
    const std::vector<SentencaCatalogo> catalogue = catalogoSentencas();
    EXPECT_GE(catalogue.size(), 70u);
    for (const SentencaCatalogo& s : catalogue) {
        SCOPED_TRACE(s.nome.toStdString());
        db::Transaction transaction(erp->connection);
        try {
            erp->connection.run(s.texto, neutralParameters(s.texto));
        } catch (const db::DatabaseError& e) {
            if (!e.sqlState().startsWith(QLatin1String("23")))
                ADD_FAILURE() << e.sqlState().toStdString() << ' ' << e.message().toStdString()
                              << '\n'
                              << e.translated().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StatementCatalogue, kBothEngines, engineName);

// Every function of a statement unit (a *_Sql.h of the module) that returns a statement or a
// piece of one is in the catalogue under its unit's name, so that nothing the screens run is
// left out of the test above.
TEST(StatementCatalogueList, NamesEveryStatementOfTheUnits) {
    // Helpers that return no statement: a number's literal, the insert's column names.
    const QStringList notStatements = {QStringLiteral("numeroSql"),
                                       QStringLiteral("colunasSolicitacao")};
    QStringList listed;
    for (const SentencaCatalogo& s : catalogoSentencas()) listed << s.nome;
    const QRegularExpression unit(QStringLiteral(R"(^namespace zanto::module::(\w+) \{)"));
    const QRegularExpression function(QStringLiteral(R"(^(?:const )?QString(?:List)?&? (\w+)\()"));
    int units = 0, functions = 0;
    QDirIterator files(QStringLiteral(ZANTO_MODULE_SOURCE_DIR), {QStringLiteral("*_Sql.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QString current;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (const auto m = unit.match(line); m.hasMatch()) {
                current = m.captured(1);
                ++units;
            }
            const auto m = function.match(line);
            if (!m.hasMatch() || notStatements.contains(m.captured(1))) continue;
            ++functions;
            const QRegularExpression entry(
                QStringLiteral("^%1::(\\w+[+-])?%2\\b").arg(current, m.captured(1)));
            EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                                    [&](const QString& n) { return entry.match(n).hasMatch(); }))
                << file.fileName().toStdString() << ": " << current.toStdString()
                << "::" << m.captured(1).toStdString() << " is not in the catalogue";
        }
    }
    EXPECT_GE(units, 7);
    EXPECT_GE(functions, 70);
}

}  // namespace
}  // namespace zanto::server
