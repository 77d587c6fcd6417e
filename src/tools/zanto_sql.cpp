// zanto-sql: runs one Oracle-dialect statement on an ERP database (an embedded file or a
// PostgreSQL database), through the same translator as the module, and prints the rows as
// tab-separated text.
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <optional>

#include <unistd.h>

#include "db/connection.h"
#include "db/errors.h"
#include "db/translator.h"
#include "server/erp_database.h"
#include "server/erp_schema_knowledge.h"
#include "server/postgres/erp_database.h"
#include "server/schema_description.h"
#include "zanto_version.h"

namespace {

using zanto::db::Value;

// main() prints this whole after a UsageError, below the error's own line when it has one. The
// options listed here and the branches of parse() are separate, so a new option has to be added in
// both.
const char* const kUsage =
    "usage: zanto-sql --database FILE|CONNINFO [--create tiny|demo|bench[:N]] [--user NAME]\n"
    "                 [--company N] [-p NAME=VALUE]... [--translate [--dialect "
    "sqlite|postgresql]]\n"
    "                 [--upgrade] STATEMENT\n"
    "  --database FILE      the embedded ERP database file\n"
    "  --database CONNINFO  a PostgreSQL ERP database: a libpq URI "
    "(postgresql://user@host:port/db,\n"
    "             postgres://...) or key=value pairs (host=... dbname=...), without a password:\n"
    "             ZANTO_DB_PASSWORD or PGPASSWORD, [database] password in\n"
    "             ~/.config/zanto/zanto.conf, or ~/.pgpass hold it\n"
    "  --create   makes the ERP database with demo data of that scale when there is none: a new\n"
    "             file; on PostgreSQL the database, created on the server when it is missing (the\n"
    "             role needs CREATEDB) or filled when it exists and is empty; bench:N makes N\n"
    "             times the bench's 20,000 materials (bench:5: 100,000 and about 10 million\n"
    "             stock movements)\n"
    "  --upgrade  brings an ERP database made by an earlier version up to this one's schema\n"
    "             (the embedded file is upgraded on any opening too; on PostgreSQL only its\n"
    "             owner may), then runs STATEMENT if one is given; a database of a later\n"
    "             version is refused\n"
    "  --user     the login (default ZANTO); on PostgreSQL the role when CONNINFO names none\n"
    "  STATEMENT  an Oracle-dialect statement; '-' reads it from standard input\n"
    "  -p         binds :NAME; yyyy-mm-dd (optionally with hh:mm:ss) binds as a date,\n"
    "             a number as a number, anything else as text\n"
    "  --translate  prints the statement as the engine of --dialect (default sqlite) runs it\n"
    "  --version  prints the program's version and the ERP database schema it makes and reads\n"
    "On a terminal, --create and --upgrade show their steps (and the rows stored) on standard\n"
    "error.\n";

// Thrown by parse() and caught in main(). An empty message means that help was asked for: the
// usage text is printed alone and the program exits with 0 instead of 1.
struct UsageError {
    QString message;
};

// The typed value a command-line text stands for.
Value parameterValue(const QString& text) {
    // The patterns are tried from the narrowest to the widest: dates, whole numbers, other
    // numbers, and text for what is left. They are static, so each is built once however many -p
    // options come.
    static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression dateTime(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}:\\d{2}$"));
    // At most 18 digits, so a match fits a signed 64-bit integer. A 19-digit number falls to the
    // next pattern and is bound as a double, which cannot hold that many digits exactly.
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d{1,18}$"));
    // Takes 12.5, 12., .5 and 1e3. A decimal comma does not match, so 12,5 is bound as text.
    static const QRegularExpression real(
        QStringLiteral("^[+-]?(\\d+\\.\\d*|\\.\\d+|\\d+)([eE][+-]?\\d+)?$"));
    if (date.match(text).hasMatch()) {
        const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        // The pattern checks digits, not the calendar: 2024-02-31 matches but is no valid date,
        // fails the number patterns too and ends as text.
        if (d.isValid()) return d;
    }
    if (dateTime.match(text).hasMatch()) {
        QString t = text;
        // The ten characters of the date put the separator at index 10. Making it a space lets one
        // format read both 2024-05-01T10:00:00 and the form with a space.
        t[10] = QLatin1Char(' ');
        const QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (d.isValid()) return d;
    }
    if (integer.match(text).hasMatch()) return static_cast<std::int64_t>(text.toLongLong());
    if (real.match(text).hasMatch()) return text.toDouble();
    return text;
}

// One field of the output: tabs and line breaks escaped so that a row stays one line.
QString cell(const Value& v) {
    switch (v.type()) {
        case zanto::db::ValueType::Null:
            // NULL prints as nothing, and so does an empty text: the output does not tell them
            // apart.
            return {};
        case zanto::db::ValueType::Integer:
            return QString::number(v.toInt());
        case zanto::db::ValueType::Float:
            // Fifteen significant digits drop the binary noise: 0.1 + 0.2 prints as 0.3, not
            // 0.30000000000000004. From 1e+15 up the exponent form is used.
            return QString::number(v.toDouble(), 'g', 15);
        case zanto::db::ValueType::Date:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case zanto::db::ValueType::DateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case zanto::db::ValueType::Blob:
            return QStringLiteral("<blob %1 bytes>").arg(v.toBlob().size());
        case zanto::db::ValueType::Text: {
            QString s = v.toString();
            // The backslash has to go first. Done later, it would double the backslashes put in
            // for tabs and line breaks, and a tab could no longer be told from a backslash
            // followed by t.
            s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
            s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
            s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
            return s;
        }
    }
    return {};
}

// What parse() hands to run(). The statement may be blank only with upgrade or version set, and
// the database empty only with translateOnly or version.
struct Options {
    QString database;
    std::optional<zanto::server::DemoOptions> create;
    QString user = QStringLiteral("ZANTO");
    // Unset means that run() makes no SET_EMPRESA call at all, which is not the same as company 0.
    std::optional<double> company;
    zanto::db::ParamList params;
    bool translateOnly = false;
    bool version = false;
    bool upgrade = false;
    zanto::db::Dialect dialect = zanto::db::Dialect::SQLite;
    QString statement;
};

// Walks the arguments once, from index 1 because 0 is the program itself. Whatever is no option
// gathers in rest and becomes the statement. The checks on missing parts wait until after the loop
// because options may come in any order, even behind the statement.
Options parse(const QStringList& args) {
    Options o;
    QStringList rest;
    // Moves the caller's index on to the value, so the loop does not meet it again as an argument.
    // The next argument is taken whatever it looks like, one starting with dashes included.
    auto value = [&](int& i) {
        if (i + 1 >= args.size()) throw UsageError{QStringLiteral("%1 needs a value").arg(args[i])};
        return args[++i];
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--database")) {
            o.database = value(i);
        } else if (a == QLatin1String("--create")) {
            const QString name = value(i);
            o.create = zanto::server::demoOptionsFromName(name);
            if (!o.create) throw UsageError{QStringLiteral("unknown demo scale '%1'").arg(name)};
        } else if (a == QLatin1String("--user")) {
            o.user = value(i);
        } else if (a == QLatin1String("--company")) {
            bool ok = false;
            o.company = value(i).toDouble(&ok);
            if (!ok) throw UsageError{QStringLiteral("--company needs a number")};
        } else if (a == QLatin1String("-p")) {
            const QString p = value(i);
            const int eq = p.indexOf(QLatin1Char('='));
            // Refuses both a missing '=' (-1) and an empty name (0). The first '=' alone divides:
            // A=B=C binds A to the text B=C.
            if (eq <= 0) throw UsageError{QStringLiteral("-p needs NAME=VALUE, not '%1'").arg(p)};
            o.params.push_back({p.left(eq), parameterValue(p.mid(eq + 1))});
        } else if (a == QLatin1String("--upgrade")) {
            o.upgrade = true;
        } else if (a == QLatin1String("--translate")) {
            o.translateOnly = true;
        } else if (a == QLatin1String("--dialect")) {
            const QString name = value(i).toLower();
            if (name == QLatin1String("sqlite"))
                o.dialect = zanto::db::Dialect::SQLite;
            else if (name == QLatin1String("postgresql"))
                o.dialect = zanto::db::Dialect::PostgreSQL;
            else
                throw UsageError{QStringLiteral("unknown dialect '%1'").arg(name)};
        } else if (a == QLatin1String("--version")) {
            // Returns before the checks below, so neither a database nor a statement is needed and
            // later arguments are not looked at.
            o.version = true;
            return o;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            throw UsageError{};
        } else if (a.startsWith(QLatin1String("--")) && rest.isEmpty()) {
            // Refused only while no word of the statement has been read. After that, an unknown
            // word with two dashes, such as the start of an SQL comment, is part of the statement.
            throw UsageError{QStringLiteral("unknown option %1").arg(a)};
        } else {
            rest << a;
        }
    }
    o.statement = rest.join(QLatin1Char(' '));
    // A lone dash stands for standard input, read to its end before anything is opened.
    if (o.statement == QLatin1String("-")) o.statement = QTextStream(stdin).readAll();
    // With --upgrade a blank statement is allowed: run() stops once the upgrade is reported.
    if (o.statement.trimmed().isEmpty() && !o.upgrade)
        throw UsageError{QStringLiteral("no statement given")};
    if (o.database.isEmpty() && !o.translateOnly)
        throw UsageError{QStringLiteral("--database is required")};
    // Called while still parsing, so a refusal comes before run() opens or upgrades anything.
    zanto::server::postgres::refusePasswordOnCommandLine(o.database, QStringLiteral("--database"));
    return o;
}

// A creation's steps on a terminal, one line each, the rows stored rewritten in place.
class TerminalProgress {
  public:
    TerminalProgress() = default;
    // A copy would hold the same step, and both destructors would then end the line.
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;
    ~TerminalProgress() { finish(); }
    // The carriage return writes over the current line, so a growing count stays in one place; a
    // new step first ends the line, which leaves the last count of the old one readable. A
    // negative count means there is none to show: -1 prints "step ...", 500 prints "step: 500
    // rows".
    void show(const QString& step, std::int64_t rows) {
        if (step != step_ && !step_.isEmpty()) std::fputc('\n', stderr);
        step_ = step;
        if (rows < 0)
            std::fprintf(stderr, "\r%s ...", qPrintable(step));
        else
            std::fprintf(stderr, "\r%s: %lld rows", qPrintable(step), static_cast<long long>(rows));
        std::fflush(stderr);
    }
    // May be called again without effect, since the step is cleared. run() calls it before it
    // prints results; the destructor covers an exception, so that main()'s message starts on a
    // line of its own.
    void finish() {
        if (!step_.isEmpty()) std::fputc('\n', stderr);
        step_.clear();
    }

  private:
    QString step_;
};

// The modes that need least come first: version and translation return without touching a
// database. An upgrade runs before the normal opening, and the statement last. Failures leave as
// exceptions, which main() turns into messages and exit code 1.
int run(const Options& o) {
    QTextStream out(stdout);
    if (o.version) {
        out << "zanto-sql " << ZANTO_VERSION << " (ERP database schema "
            << zanto::server::kSchemaVersion << ")\n";
        return 0;
    }
    if (o.translateOnly) {
        zanto::server::registerErpSchemaKnowledge();
        out << zanto::db::translate(o.statement, o.dialect).text() << '\n';
        return 0;
    }
    // Only a person watching learns how far long work has got; a log stays clean.
    TerminalProgress progress;
    // Stays an empty function when standard error is no terminal. The function, and the copy put
    // into create, refer to progress, which therefore has to outlive them both.
    zanto::server::Progress watching;
    if (isatty(STDERR_FILENO))
        watching = [&progress](const QString& step, std::int64_t rows) {
            progress.show(step, rows);
        };
    if (o.upgrade) {
        const zanto::server::UpgradeOutcome outcome =
            zanto::server::upgradeErpDatabase(o.database, o.user, watching);
        // Ends the progress line first; on a terminal the outcome would otherwise be written onto
        // it.
        progress.finish();
        if (!outcome.changed)
            out << "ERP database schema " << outcome.from << ": nothing to upgrade\n";
        else
            out << "ERP database upgraded from schema " << outcome.from << " to "
                << zanto::server::kSchemaVersion << "\n";
        if (o.statement.trimmed().isEmpty()) return 0;
    }
    std::optional<zanto::server::DemoOptions> create;
    if (o.create) {
        // The parsed options are const, so the progress function goes into a copy.
        create = *o.create;
        create->progress = watching;
    }
    zanto::db::Connection connection(QStringLiteral("Data_Base"));
    const zanto::server::ErpDatabase database =
        zanto::server::openErpDatabase(o.database, o.user, create);
    connection.attach(database.native());
    // Runs on the same connection as the statement and ahead of it, because the session's state
    // belongs to the connection.
    if (o.company)
        connection.run(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"),
                       {{QStringLiteral("empresa"), *o.company}});
    progress.finish();
    const zanto::db::ResultSet rs = connection.run(o.statement, o.params);
    // Columns decide, not rows: a result with columns but no rows still prints its header. The
    // count of affected rows goes to standard error, which keeps standard output for data.
    if (rs.columns.empty()) {
        QTextStream(stderr) << rs.rowsAffected << " row(s) affected\n";
        return 0;
    }
    QStringList header;
    for (const auto& c : rs.columns) header << c.name;
    out << header.join(QLatin1Char('\t')) << '\n';
    for (const auto& row : rs.rows) {
        QStringList cells;
        for (const Value& v : row) cells << cell(v);
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}

}  // namespace

// parse() runs inside the try as well, so usage errors and database errors end in the same place.
// The handlers below the first print their message and fall through to the return of 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    try {
        return run(parse(app.arguments()));
    } catch (const UsageError& e) {
        if (!e.message.isEmpty()) err << "zanto-sql: " << e.message << '\n';
        err << kUsage;
        return e.message.isEmpty() ? 0 : 1;
    } catch (const zanto::db::ConnectionError& e) {
        err << "zanto-sql: " << e.message() << '\n';
    } catch (const zanto::db::DatabaseError& e) {
        err << "zanto-sql: " << e.engineMessage() << '\n';
        // The engine ran the translated text, so its message is easier to follow beside that than
        // beside the statement as typed.
        if (!e.translated().isEmpty()) err << "statement: " << e.translated() << '\n';
    } catch (const std::exception& e) {
        err << "zanto-sql: " << QString::fromUtf8(e.what()) << '\n';
    }
    return 1;
}
