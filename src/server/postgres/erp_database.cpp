#include "erp_database.h"

#include <charconv>
#include <map>
#include <vector>

#include <QRegularExpression>

#include "db/errors.h"
#include "db/postgres/dialect.h"
#include "db/postgres/driver.h"
#include "routines.h"
#include "schema.h"
#include "server/erp_schema_knowledge.h"
#include "server/schema_description.h"

namespace zanto::server::postgres {

namespace {

using db::Value;

// COPY's text format: tab between fields, \N for NULL, backslash escapes in texts.
void appendText(QByteArray& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

void appendValue(QByteArray& out, const Value& v) {
    char buffer[64];
    switch (v.type()) {
        case db::ValueType::Null:
            out += "\\N";
            break;
        case db::ValueType::Integer: {
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.toInt());
            out.append(buffer, r.ptr - buffer);
            break;
        }
        case db::ValueType::Float: {
            // The shortest text that reads back as the same double: the value SQLite stores.
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.toDouble());
            out.append(buffer, r.ptr - buffer);
            break;
        }
        case db::ValueType::Date:
        case db::ValueType::DateTime: {
            const QDate d = v.toDate();
            const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d 00:00:00", d.year(),
                                        d.month(), d.day());
            out.append(buffer, n);
            break;
        }
        case db::ValueType::Blob:
            out += "\\\\x";
            out += v.toBlob().toHex();
            break;
        case db::ValueType::Text:
            appendText(out, v.toString());
            break;
    }
}

// Rows go into one buffer per table and column list and reach the server by COPY when a
// buffer is full and at the end; foreign keys come after the load, so tables need no order.
class CopySink : public DemoSink {
  public:
    explicit CopySink(PGconn* c) : c_(c) {}

    std::unique_ptr<DemoTableWriter> table(const QString& table,
                                           const QStringList& columns) override {
        Buffer*& buffer = buffers_[{table.toUpper(), columns.join(QLatin1Char(','))}];
        if (!buffer) {
            const TableDescription* t = erpSchema().table(table);
            if (!t) throw db::Error(QStringLiteral("No table %1 in the ERP schema").arg(table));
            order_.push_back(std::make_unique<Buffer>());
            buffer = order_.back().get();
            buffer->copy = QStringLiteral("COPY %1.%2 (%3) FROM STDIN (FREEZE)")
                               .arg(t->schema, t->name, columns.join(QStringLiteral(", ")));
        }
        return std::make_unique<Writer>(*this, *buffer);
    }

    void execute(const QString& sql) override {
        finish();
        exec(c_, sql);
    }

    void setSequence(const QString& name, std::int64_t last) override {
        exec(c_, last > 0
                     ? QStringLiteral("SELECT setval('%1', %2, true)").arg(name.toLower()).arg(last)
                     : QStringLiteral("SELECT setval('%1', 1, false)").arg(name.toLower()));
    }

    void finish() {
        for (const auto& buffer : order_) flush(*buffer);
    }

  private:
    struct Buffer {
        QString copy;
        QByteArray data;
    };

    class Writer : public DemoTableWriter {
      public:
        Writer(CopySink& sink, Buffer& buffer) : sink_(sink), buffer_(buffer) {}
        void row(const std::vector<Value>& values) override {
            QByteArray& out = buffer_.data;
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (i > 0) out += '\t';
                appendValue(out, values[i]);
            }
            out += '\n';
            if (out.size() > kFlushBytes) sink_.flush(buffer_);
        }

      private:
        CopySink& sink_;
        Buffer& buffer_;
    };

    static constexpr qsizetype kFlushBytes = 8 << 20;

    void flush(Buffer& buffer) {
        if (buffer.data.isEmpty()) return;
        exec(c_, buffer.copy);  // PGRES_COPY_IN
        if (PQputCopyData(c_, buffer.data.constData(), static_cast<int>(buffer.data.size())) != 1 ||
            PQputCopyEnd(c_, nullptr) != 1)
            throw db::DatabaseError(errorText(c_), buffer.copy, buffer.copy);
        buffer.data.clear();
        // The COPY's outcome, then the end of the command.
        for (ResultHandle r(PQgetResult(c_)); r; r.reset(PQgetResult(c_)))
            if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
                throw db::DatabaseError(errorText(c_, r.get()), buffer.copy, buffer.copy);
    }

    PGconn* c_;
    std::map<std::pair<QString, QString>, Buffer*> buffers_;
    std::vector<std::unique_ptr<Buffer>> order_;
};

// The logins the demo data name in USUARIO_EMPRESA, FUNCIONARIO and GRUPO_USUARIO.
const char* const kDemoLogins[] = {"zanto", "comprador", "almox", "visitante"};

// Roles are the cluster's, not the database's: made in short transactions of their own before
// the creation, a role that appears meanwhile (another database created at the same time) is
// taken as it is. Only a creator that may create roles makes them; elsewhere the administrator
// does.
void createModuleRoles(PGconn* c, bool demoLogins) {
    if (scalar(c, QStringLiteral("SELECT rolsuper OR rolcreaterole FROM pg_roles "
                                 "WHERE rolname = current_user")) != QLatin1String("t"))
        return;
    const auto create = [c](const QString& definition) {
        exec(c, QStringLiteral("DO $$ BEGIN %1; EXCEPTION WHEN duplicate_object OR "
                               "unique_violation THEN NULL; END $$")
                    .arg(definition));
    };
    create(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(QLatin1String(kModuleRole)));
    if (!demoLogins) return;
    // No password: a trial cluster trusts its private socket; a real one sets them.
    // A demo login that exists already (made by hand, or by an earlier demo database of the
    // same cluster) is made a member too: the demo data expect it to work.
    for (const char* login : kDemoLogins) {
        if (scalar(c, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = $1"),
                   {QLatin1String(login)})
                .isNull())
            create(QStringLiteral("CREATE ROLE %1 LOGIN").arg(QLatin1String(login)));
        exec(
            c,
            QStringLiteral("GRANT %1 TO %2").arg(QLatin1String(kModuleRole), QLatin1String(login)));
    }
}

// The module role's grants, when the cluster has the role (a creator that may not create roles
// finds it made by the administrator, or not at all).
void grantModuleRole(PGconn* c) {
    if (scalar(c, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = $1"),
               {QLatin1String(kModuleRole)})
            .isNull())
        return;
    exec(c, moduleRoleGrantsSql());
}

// The conninfo (or URI) as key='value' pairs, `key` set to `value`.
QString withSetting(const QString& conninfo, const char* key, const QString& value) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        throw db::Error(QStringLiteral("Not a PostgreSQL connection string or URI"));
    }
    const auto quoted = [](QString v) {
        v.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
        return u'\'' + v + u'\'';
    };
    QStringList parts;
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && qstrcmp(o->keyword, key) != 0)
            parts << QString::fromUtf8(o->keyword) + u'=' + quoted(QString::fromUtf8(o->val));
    PQconninfoFree(options);
    parts << QString::fromLatin1(key) + u'=' + quoted(value);
    return parts.join(u' ');
}

void build(PGconn* c, const DemoOptions& demo) {
    reportStep(demo, QStringLiteral("schema"));
    exec(c, schemaSql());
    exec(c, db::postgres::dialectFunctionsSql());
    DemoOptions options = demo;
    if (!options.referenceDate.isValid()) options.referenceDate = QDate::currentDate();
    CopySink sink(c);
    generateDemoData(sink, options);
    sink.finish();
    reportStep(demo, QStringLiteral("indexes, triggers and routines"));
    exec(c, finishSql());
    // The routines after the tables: the accounting trigger belongs to them.
    exec(c, routinesSql());
    grantModuleRole(c);
}

QString markOf(PGconn* c) {
    return scalar(c, QStringLiteral("SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace "
                                    "WHERE nspname = 'zanto'"));
}

// A database of this schema version whose module role an earlier version granted every change
// gets the narrower grants when its owner (or a superuser) opens it, once; for anyone else
// checkErpDatabase says what to do.
void upgradeGrants(PGconn* c) {
    const QString old = versionMark(kSchemaVersion, 1);
    if (markOf(c) != old) return;
    if (scalar(c, QStringLiteral("SELECT pg_has_role(nspowner, 'USAGE') FROM pg_namespace "
                                 "WHERE nspname = 'zanto'")) != QLatin1String("t"))
        return;
    exec(c, QStringLiteral("BEGIN"));
    try {
        // Two owners opening it at once: the second finds it done.
        exec(c, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('zanto.grants'))"));
        if (markOf(c) == old) {
            exec(c, QStringLiteral("SET LOCAL client_min_messages = warning"));
            exec(c, prepareSessionSql());
            grantModuleRole(c);
            exec(
                c,
                QStringLiteral("COMMENT ON SCHEMA zanto IS '%1'").arg(versionMark(kSchemaVersion)));
        }
        exec(c, QStringLiteral("COMMIT"));
    } catch (...) {
        ResultHandle(PQexec(c, "ROLLBACK"));
        throw;
    }
}

}  // namespace

QString moduleRoleGrantsSql() {
    const SchemaDescription& d = erpSchema();
    const QString role = QLatin1String(kModuleRole);
    QStringList sql;
    QStringList schemas;
    for (const QString& s : erpSchemaNames()) schemas << s.toLower();
    schemas << QStringLiteral("zanto_dialect");
    // Whatever an earlier version granted goes first.
    for (const QString& s : schemas)
        sql << QStringLiteral("REVOKE ALL ON SCHEMA %1 FROM %2").arg(s, role)
            << QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(s, role)
            << QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA %1 FROM %2").arg(s, role)
            << QStringLiteral("REVOKE ALL ON ALL FUNCTIONS IN SCHEMA %1 FROM %2").arg(s, role)
            << QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(s, role)
            << QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %1 TO %2").arg(s, role);
    // The module reads the ERP; it writes its requisitions, the accounting inconsistencies and
    // its connection's session rows, and draws requisition numbers (nextval, never setval).
    for (const TableDescription& t : d.tables)
        sql << QStringLiteral("GRANT SELECT ON %1.%2 TO %3").arg(t.schema, t.name, role).toLower();
    for (const ViewDescription& v : d.views)
        sql << QStringLiteral("GRANT SELECT ON %1.%2 TO %3").arg(v.schema, v.name, role).toLower();
    sql << QStringLiteral(
               "GRANT INSERT, UPDATE, DELETE ON zanto_mat.solicitacao_compra, "
               "zanto_fis.inconsistencia_contabilizacao TO %1")
               .arg(role)
        << QStringLiteral("GRANT SELECT, INSERT, DELETE ON zanto.zanto_session TO %1").arg(role);
    for (const SequenceDescription& q : d.sequences)
        sql << QStringLiteral("GRANT USAGE ON SEQUENCE %1.%2 TO %3")
                   .arg(q.schema, q.name, role)
                   .toLower();
    return sql.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
}

void createErpDatabase(const QString& conninfo, const DemoOptions& demo) {
    registerErpSchemaKnowledge();
    const ConnectionHandle connection = connect(conninfo);
    PGconn* c = connection.get();
    QStringList schemas;
    for (const QString& s : erpSchemaNames()) schemas << s.toLower();
    if (scalar(c, QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ANY($1)"),
               {QStringLiteral("{%1}").arg(schemas.join(QLatin1Char(',')))})
            .toInt() > 0)
        throw db::Error(QStringLiteral("Database '%1' already holds ERP schemas")
                            .arg(QString::fromUtf8(PQdb(c))));
    exec(c, QStringLiteral("SET client_min_messages = warning"));
    createModuleRoles(c, demo.scale != DemoScale::Empty);
    exec(c, QStringLiteral("BEGIN"));
    try {
        build(c, demo);
        exec(c, QStringLiteral("COMMIT"));
    } catch (...) {
        ResultHandle(PQexec(c, "ROLLBACK"));
        throw;
    }
    // Statistics for the planner, and the visibility map the covering indexes' index-only
    // scans need.
    reportStep(demo, QStringLiteral("statistics"));
    exec(c, QStringLiteral("VACUUM (ANALYZE)"));
}

namespace {

struct Mark {
    int version = 0;
    int grants = 0;
};

// The version and grants revision the database's mark names; Error when it bears no mark of an
// ERP database.
Mark markFound(PGconn* c) {
    static const QRegularExpression form(
        QStringLiteral("^ZANTO ERP database, schema version (\\d+)(?:, grants (\\d+))?$"));
    const QRegularExpressionMatch m = form.match(markOf(c));
    if (!m.hasMatch())
        throw db::Error(QStringLiteral("Database '%1' is not a ZANTO ERP database")
                            .arg(QString::fromUtf8(PQdb(c))));
    return {m.captured(1).toInt(), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()};
}

bool isLater(const Mark& m) {
    return m.version > kSchemaVersion ||
           (m.version == kSchemaVersion && m.grants > kGrantsRevision);
}

db::Error madeByLaterVersion(PGconn* c) {
    return db::Error(QStringLiteral("Database '%1' was made by a later version of this program")
                         .arg(QString::fromUtf8(PQdb(c))));
}

}  // namespace

void checkErpDatabase(PGconn* connection) {
    registerErpSchemaKnowledge();
    const QString database = QString::fromUtf8(PQdb(connection));
    const Mark mark = markFound(connection);
    if (mark.version == kSchemaVersion && mark.grants == kGrantsRevision) return;
    if (isLater(mark)) throw madeByLaterVersion(connection);
    if (mark.version != kSchemaVersion)
        throw db::Error(QStringLiteral("Database '%1' holds a ZANTO ERP database of schema version "
                                       "%2; this program needs version %3: its owner upgrades it "
                                       "with zanto-sql --database ... --upgrade")
                            .arg(database)
                            .arg(mark.version)
                            .arg(kSchemaVersion));
    throw db::Error(QStringLiteral("Database '%1' still grants its users the wider rights of an "
                                   "earlier version; it is brought up to date when its owner "
                                   "opens it once (zanto-sql or zanto-host as the owner)")
                        .arg(database));
}

UpgradeOutcome upgradeErpDatabase(const QString& conninfo, const Progress& progress) {
    const ConnectionHandle connection = connect(conninfo);
    PGconn* c = connection.get();
    const auto step = [&progress](const QString& text) {
        if (progress) progress(text, -1);
    };
    exec(c, QStringLiteral("SET client_min_messages = warning"));
    createModuleRoles(c, false);
    exec(c, QStringLiteral("BEGIN"));
    Mark found;
    try {
        // One upgrade at a time, and none while an owner's opening narrows the grants.
        exec(c, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('zanto.grants'))"));
        found = markFound(c);
        if (isLater(found)) throw madeByLaterVersion(c);
        if (found.version == kSchemaVersion && found.grants == kGrantsRevision) {
            exec(c, QStringLiteral("COMMIT"));
            return {found.version, false};
        }
        if (scalar(c, QStringLiteral("SELECT pg_has_role(nspowner, 'USAGE') FROM pg_namespace "
                                     "WHERE nspname = 'zanto'")) != QLatin1String("t"))
            throw db::Error(QStringLiteral("Only the owner of database '%1' may upgrade it")
                                .arg(QString::fromUtf8(PQdb(c))));
        step(QStringLiteral("tables"));
        exec(c, searchPathSql());
        const SchemaDescription& d = erpSchema();
        // Tables and columns this version describes and the database lacks; what is there stays
        // as it is, rows and all.
        std::vector<const TableDescription*> added;
        QStringList widened;
        bool ledgerChanged = false;
        bool monthsChanged = false;
        for (const TableDescription& t : d.tables) {
            const ResultHandle r =
                exec(c, QStringLiteral("SELECT column_name FROM information_schema.columns "
                                       "WHERE table_schema = '%1' AND table_name = '%2'")
                            .arg(t.schema.toLower(), t.name.toLower()));
            QStringList present;
            for (int i = 0; i < PQntuples(r.get()); ++i)
                present << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
            bool changed = false;
            if (present.isEmpty()) {
                exec(c, tableSql(t));
                added.push_back(&t);
                changed = true;
            } else {
                for (const ColumnDescription& column : t.columns)
                    if (!present.contains(column.name.toLower())) {
                        exec(c, addColumnSql(t, column));
                        changed = true;
                    }
                if (changed) widened << t.name;
            }
            if (changed && t.name == QLatin1String(kLedgerTable)) ledgerChanged = true;
            if (changed && t.name == QLatin1String(kLedgerMonthTable)) monthsChanged = true;
        }
        for (const SequenceDescription& q : d.sequences)
            exec(c, QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1.%2 NO CYCLE")
                        .arg(q.schema, q.name));
        for (const TableDescription* t : added)
            for (const QString& key : t->allForeignKeys())
                exec(c, QStringLiteral("ALTER TABLE %1.%2 ADD %3").arg(t->schema, t->name, key));
        static const QRegularExpression createIndex(
            QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
            QRegularExpression::CaseInsensitiveOption);
        for (const IndexDescription& i : d.indexes) {
            // An index of a table that got columns is made again: it may cover them now.
            if (widened.contains(i.table, Qt::CaseInsensitive))
                exec(c, QStringLiteral("DROP INDEX IF EXISTS %1.%2")
                            .arg(d.table(i.table)->schema, i.name));
            QString statement = i.statement;
            exec(c,
                 statement.replace(createIndex, QStringLiteral("CREATE \\1INDEX IF NOT EXISTS ")));
        }
        step(QStringLiteral("functions, triggers and views"));
        exec(c, db::postgres::dialectFunctionsSql());
        exec(c, codeSql());
        exec(c, routinesSql());
        // Figures kept beside the movements are worked out again from them where this version
        // keeps more of them.
        if (ledgerChanged) {
            step(QStringLiteral("ledger totals"));
            exec(c, QStringLiteral("SELECT ZANTO_MAT.CCE_REFAZ_TOTAIS()"));
        }
        if (ledgerChanged || monthsChanged) {
            step(QStringLiteral("ledger month rows"));
            exec(c, QStringLiteral("SELECT ZANTO_MAT.CCE_REFAZ_MESES()"));
        }
        grantModuleRole(c);
        exec(c, QStringLiteral("COMMENT ON SCHEMA zanto IS '%1'").arg(versionMark(kSchemaVersion)));
        exec(c, QStringLiteral("COMMIT"));
    } catch (...) {
        ResultHandle(PQexec(c, "ROLLBACK"));
        throw;
    }
    step(QStringLiteral("statistics"));
    exec(c, QStringLiteral("ANALYZE"));
    return {found.version, true};
}

ConnectionHandle openErpDatabase(const QString& conninfo) {
    ConnectionHandle connection = connect(conninfo);
    upgradeGrants(connection.get());
    checkErpDatabase(connection.get());
    exec(connection.get(), QStringLiteral("SELECT zanto.prepare_session()"));
    return connection;
}

bool isConninfo(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\s*(postgres(ql)?://|[A-Za-z_]+\\s*=)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!form.match(text).hasMatch()) return false;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text.toUtf8().constData(), &error);
    PQfreemem(error);
    if (!options) return false;
    PQconninfoFree(options);
    return true;
}

namespace {

// A setting the conninfo gives; empty when it gives none or is no conninfo.
QString conninfoSetting(const QString& conninfo, const char* key) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    PQfreemem(error);
    QString value;
    for (const PQconninfoOption* o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, key) == 0 && o->val) value = QString::fromUtf8(o->val);
    PQconninfoFree(options);
    return value;
}

}  // namespace

void refusePasswordOnCommandLine(const QString& conninfo, const QString& option) {
    // Also a text libpq cannot read: it is on the command line all the same.
    static const QRegularExpression uri(QStringLiteral("^\\s*postgres(ql)?://[^/@?]*:[^/@?]*@"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pair(QStringLiteral("(^|[\\s?&])(ssl)?password\\s*="),
                                         QRegularExpression::CaseInsensitiveOption);
    if (conninfoSetting(conninfo, "password").isEmpty() &&
        conninfoSetting(conninfo, "sslpassword").isEmpty() && !uri.match(conninfo).hasMatch() &&
        !pair.match(conninfo).hasMatch())
        return;
    throw db::Error(
        QStringLiteral("%1 traz uma senha, que qualquer usuário deste computador lê na lista de "
                       "processos; nada foi conectado.\nInforme a senha na variável de ambiente "
                       "ZANTO_DB_PASSWORD (ou PGPASSWORD), em ~/.config/zanto/zanto.conf (grupo "
                       "[database], chave password) ou no arquivo ~/.pgpass, e tire-a de %1.")
            .arg(option));
}

QString conninfoUser(const QString& conninfo) { return conninfoSetting(conninfo, "user"); }

QString conninfoWithLogin(const QString& conninfo, const QString& login) {
    if (login.isEmpty() || !conninfoUser(conninfo).isEmpty()) return conninfo;
    return withSetting(conninfo, "user", login.toLower());
}

QString conninfoWithDatabase(const QString& conninfo, const QString& dbname) {
    return withSetting(conninfo, "dbname", dbname);
}

ConnectionHandle openErpDatabaseAs(const QString& conninfo, const QString& login) {
    ConnectionHandle connection(
        db::postgres::connect({QStringLiteral("DATABASE=") + conninfoWithLogin(conninfo, login)})
            .release());
    upgradeGrants(connection.get());
    checkErpDatabase(connection.get());
    exec(connection.get(), QStringLiteral("SELECT zanto.prepare_session()"));
    return connection;
}

bool createDatabaseIfMissing(const QString& conninfo) {
    try {
        db::postgres::connect({QStringLiteral("DATABASE=") + conninfo});
        return false;
    } catch (const db::DatabaseError& e) {
        if (e.sqlState() != QLatin1String("3D000")) throw;  // invalid_catalog_name
    }
    const QString name = conninfoSetting(conninfo, "dbname");
    if (name.isEmpty()) throw db::Error(QStringLiteral("The connection string names no database"));
    const db::postgres::ConnectionPtr server = db::postgres::connect(
        {QStringLiteral("DATABASE=") + conninfoWithDatabase(conninfo, QStringLiteral("postgres"))});
    PGconn* c = server.get();
    const QByteArray bytes = name.toUtf8();
    char* quoted = PQescapeIdentifier(c, bytes.constData(), static_cast<size_t>(bytes.size()));
    if (!quoted) throw db::Error(errorText(c));
    const QString identifier = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    try {
        exec(c, QStringLiteral("CREATE DATABASE %1").arg(identifier));
    } catch (const db::DatabaseError& e) {
        // Someone else created it meanwhile: it exists, as asked.
        if (!e.message().startsWith(QLatin1String("42P04"))) throw;
        return false;
    }
    return true;
}

}  // namespace zanto::server::postgres
