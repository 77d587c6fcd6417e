#include "erp_schema_knowledge.h"

#include <QSet>

#include "db/schema_knowledge.h"
#include "postgres/routine_expansions.h"
#include "schema_description.h"

namespace zanto::server {

namespace {

class ErpSchemaKnowledge : public db::SchemaKnowledge {
  public:
    bool isSchema(const QString& name) const override { return schemas_.contains(name); }
    bool isPackage(const QString& name) const override {
        return name.startsWith(QLatin1String("PKG_"));
    }
    // The routines each engine writes out; the embedded engine calls them all.
    db::RoutineExpansion expandRoutine(const db::RoutineCall& call) const override {
        if (call.engine == db::Dialect::PostgreSQL) return postgres::routineExpansion(call);
        return {};
    }

  private:
    const QSet<QString> schemas_ = [] {
        const QStringList names = erpSchemaNames();
        return QSet<QString>(names.begin(), names.end());
    }();
};

}  // namespace

void registerErpSchemaKnowledge() {
    static const ErpSchemaKnowledge knowledge;
    db::registerSchemaKnowledge(knowledge);
}

// Every program that links the ERP's openers links this file (they call the function above),
// and a program may translate the ERP's statements on a connection it opened by itself (the
// test fixtures open cloned databases through the plain engine openers): the knowledge is in
// place before main().
namespace {
const bool kRegisteredAtStart = (registerErpSchemaKnowledge(), true);
}  // namespace

}  // namespace zanto::server
