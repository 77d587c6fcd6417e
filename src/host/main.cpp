// zanto-host: plays the ERP's main program. Opens the embedded ERP database (creating and
// filling it the first time) or a PostgreSQL ERP database, writes the session rows the module
// consumes, loads the module and calls its three entry points in order. With --export it writes the
// workbench's material grid to a file instead of opening the screen, without any display.
#include <dlfcn.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "db/connection.h"
#include "db/errors.h"
#include "server/erp_database.h"
#include "server/postgres/erp_database.h"
#include "server/schema_description.h"
#include "zanto_requisicao.h"
#include "zanto_version.h"

namespace {

// Owns a loaded shared library for as long as the object lives. Function pointers taken from it
// are valid only until the destructor runs, so callers keep the object until their last call.
struct Library {
    explicit Library(const QString& path)
        : handle(dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL)) {
        // Loading resolves all function references at once, so a module with an unresolved one
        // fails here and not in the middle of a call. dlerror holds the loader's reason.
        if (!handle) throw zanto::db::Error(QString::fromUtf8(dlerror()));
    }
    ~Library() {
        if (handle) dlclose(handle);
    }
    // The cast to F is unchecked. The caller must name the function type that the module really
    // exports under that name.
    template <typename F>
    F symbol(const char* name) const {
        void* p = dlsym(handle, name);
        if (!p)
            throw zanto::db::Error(
                QStringLiteral("The module exports no %1").arg(QString::fromLatin1(name)));
        return reinterpret_cast<F>(p);
    }
    void* handle;
};

// Beside the program, in the build tree, or where the package installs it (relative to the
// program, so that an installation under another prefix finds it too).
QString defaultModulePath() {
    // The program's directory is known to Qt only once the application object exists, so this must
    // not be called before main has built it.
    const QDir here(QCoreApplication::applicationDirPath());
    // The first existing candidate wins, so a module beside the program takes precedence over an
    // installed one.
    for (const QString& candidate :
         {here.filePath(QStringLiteral("libzanto_requisicao.so")),
          here.filePath(QStringLiteral("../module/shell/libzanto_requisicao.so")),
          here.filePath(QStringLiteral(ZANTO_MODULE_DIR_FROM_BIN "/libzanto_requisicao.so"))})
        if (QFileInfo::exists(candidate)) return QFileInfo(candidate).canonicalFilePath();
    // A bare name without a slash makes dlopen search the system's library paths. If that fails
    // too, Library reports it.
    return QStringLiteral("libzanto_requisicao.so");
}

// The database a run without --database opens: `database` in the [host] group of the user's
// zanto.conf; empty when none is set.
QString configuredDatabase() {
    const QString conf =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("zanto/zanto.conf"));
    // A missing configuration file or key reads as empty text, which lets run fall back on the
    // demo database.
    const QString database = QSettings(conf, QSettings::IniFormat)
                                 .value(QStringLiteral("host/database"))
                                 .toString()
                                 .trimmed();
    // The user's real database: when its file is missing, no demo data take its place.
    if (!database.isEmpty() && !zanto::server::postgres::isConninfo(database) &&
        !QFileInfo(database).isFile())
        throw zanto::db::Error(
            QStringLiteral("No database %1 (host/database in %2)").arg(database, conf));
    return database;
}

// Returns the exit code, and reports failures by exception to main. The order of the locals
// matters: erp and conn are declared before lib, so the module is unloaded while the connection it
// was given still exists.
int run(QApplication& app) {
    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("ZANTO ERP host for the purchase-requisition module"));
    cli.addHelpOption();
    const QCommandLineOption version(
        QStringLiteral("version"),
        QStringLiteral("print the program's version and the ERP database schema it makes and "
                       "reads"));
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("ERP database: a file, or a PostgreSQL URI (postgresql://user@host:port/db) "
                       "or conninfo (host=... dbname=...) without a password (ZANTO_DB_PASSWORD, "
                       "~/.config/zanto/zanto.conf or ~/.pgpass hold it); default: database in "
                       "[host] of ~/.config/zanto/zanto.conf, else the demo database (made the "
                       "first time)"),
        QStringLiteral("FILE|CONNINFO"));
    const QCommandLineOption user(
        QStringLiteral("user"),
        QStringLiteral("database login; on PostgreSQL the role when the URI names none"),
        QStringLiteral("NAME"), QStringLiteral("COMPRADOR"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("1 Portuguese, 2 Spanish, 3 English"),
                                      QStringLiteral("N"), QStringLiteral("1"));
    // The default of 1 serves the session only. The export looks at whether the option was really
    // given before it filters by company.
    const QCommandLineOption company(
        QStringLiteral("company"),
        QStringLiteral("current company, and the export's company filter"), QStringLiteral("N"),
        QStringLiteral("1"));
    const QCommandLineOption modeless(QStringLiteral("modeless"),
                                      QStringLiteral("open the screen modelessly"));
    // The default path is worked out on each run, even when --module is given; a file that does
    // not exist is only noticed when the library is loaded.
    const QCommandLineOption module(QStringLiteral("module"), QStringLiteral("module library"),
                                    QStringLiteral("FILE"), defaultModulePath());
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        QStringLiteral("write the workbench's material grid to OUT (.csv or .xlsx) with the "
                       "screen's opening filters, and exit; needs --database, no display"),
        QStringLiteral("OUT"));
    const QCommandLineOption warehouse(QStringLiteral("warehouse"),
                                       QStringLiteral("with --export: warehouse filter"),
                                       QStringLiteral("N"));
    const QCommandLineOption baseDate(QStringLiteral("base-date"),
                                      QStringLiteral("with --export: base date"),
                                      QStringLiteral("yyyy-mm-dd"));
    const QCommandLineOption sort(
        QStringLiteral("sort"),
        QStringLiteral("with --export: rows in the order of COLUMN (its title or field name), "
                       "descending with ,desc; default the query's order, by material name"),
        QStringLiteral("COLUMN[,desc]"));
    const QCommandLineOption serviceLevel(
        QStringLiteral("service-level"),
        QStringLiteral("with --export: service level of the proposed minimum, in percent "
                       "(default 95)"),
        QStringLiteral("PCT"));
    const QCommandLineOption reviewMonths(
        QStringLiteral("review-months"),
        QStringLiteral("with --export: months between purchases in the proposed maximum "
                       "(default 1)"),
        QStringLiteral("N"));
    cli.addOptions({version, database, user, language, company, modeless, module, exportTo,
                    warehouse, baseDate, sort, serviceLevel, reviewMonths});
    // Handles --help and unknown options itself by ending the process, so the code below sees only
    // a valid command line.
    cli.process(app);
    // Answered before any database is looked for, so it works on a machine that has none.
    if (cli.isSet(version)) {
        std::printf("zanto-host %s (ERP database schema %d)\n", ZANTO_VERSION,
                    zanto::server::kSchemaVersion);
        return 0;
    }

    const bool exporting = cli.isSet(exportTo);
    // These options affect nothing but the export, so giving one without --export is an error
    // instead of being ignored silently.
    if (!exporting && (cli.isSet(warehouse) || cli.isSet(baseDate) || cli.isSet(sort) ||
                       cli.isSet(serviceLevel) || cli.isSet(reviewMonths)))
        throw zanto::db::Error(QStringLiteral(
            "--warehouse, --base-date, --sort, --service-level and --review-months go with "
            "--export"));
    QString file = cli.value(database);
    // Checks the command-line value only, before the configured one can take its place; the
    // configuration file is a permitted home for a password.
    zanto::server::postgres::refusePasswordOnCommandLine(file, QStringLiteral("--database"));
    // An export does not fall back on the configuration: without --database the name stays empty
    // and the check below rejects it.
    if (file.isEmpty() && !exporting) file = configuredDatabase();
    // Decides whether the name is a file. The existence checks and the creation below make no
    // sense for a server connection.
    const bool onServer = zanto::server::postgres::isConninfo(file);
    // A scheduled export never creates a database: a wrong path must fail, not fill a new one.
    if (exporting && file.isEmpty())
        throw zanto::db::Error(QStringLiteral("--export needs --database FILE"));
    if (exporting && !onServer && !QFileInfo(file).isFile())
        throw zanto::db::Error(QStringLiteral("No database %1").arg(file));
    // Only a screen run with neither --database nor a configured database gets here. The directory
    // may not exist yet on a first run, and its path includes the application name set in main.
    if (file.isEmpty()) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(dir);
        file = QDir(dir).filePath(QStringLiteral("zanto-demo.db"));
    }
    std::optional<zanto::server::DemoOptions> create;
    // Applies to the demo path and to a file named with --database for the screen. Exports and
    // configured databases whose file is missing have already thrown, so create stays empty for
    // them.
    if (!onServer && !QFileInfo::exists(file)) {
        std::fprintf(stderr, "Creating the demo database %s ...\n", qPrintable(file));
        create = zanto::server::DemoOptions(zanto::server::DemoScale::Demo);
    }
    // On the server checked to be an ERP database, the session started: the module finds it
    // ready.
    const zanto::server::ErpDatabase erp =
        zanto::server::openErpDatabase(file, cli.value(user), create);
    // The engine tag tells the module which kind of handle it receives. It is taken from the
    // opened database, not from the form of the name.
    zanto_connection conn{erp.engine() == zanto::db::Engine::PostgreSQL ? ZANTO_ENGINE_POSTGRESQL
                                                                        : ZANTO_ENGINE_SQLITE,
                          erp.handle()};

    {
        // The host's own use of the connection is confined to this block and ends with detach,
        // before the module is loaded and given the same database. The database object erp
        // outlives both.
        zanto::db::Connection host(QStringLiteral("HOST"));
        host.attach(erp.native());
        host.run(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"),
                 {{QStringLiteral("empresa"), cli.value(company).toDouble()}});
        // Used for both rows below. c_value carries the chosen option as text while n_value is a
        // fixed number per row: --language 3 stores "3" with 2, and --company 7 stores "7" with 1.
        const char* insert =
            "insert into zanto.zanto_session (name, c_value, n_value) values (:n, :v, :o)";
        host.run(QString::fromLatin1(insert),
                 {{QStringLiteral("n"), QStringLiteral("*BDE*DEFAULT COMPANY")},
                  {QStringLiteral("v"), cli.value(company)},
                  {QStringLiteral("o"), 1}});
        host.run(QString::fromLatin1(insert),
                 {{QStringLiteral("n"), QStringLiteral("*BDE*LANGUAGE")},
                  {QStringLiteral("v"), cli.value(language)},
                  {QStringLiteral("o"), 2}});
        host.detach();
    }

    // Loaded after the session rows are written, so the module finds them from its first call.
    Library lib(cli.value(module));
    // Looked up before the other entry points because check needs it to explain their failures.
    const auto lastError = lib.symbol<zanto_last_error_fn>("zanto_last_error");
    // Turns a result other than ZANTO_OK into an exception that names the call and carries the
    // module's own message. The message is fetched right after the failing call, before another
    // call can replace it.
    auto check = [lastError](const char* call, int result) {
        if (result != ZANTO_OK)
            throw zanto::db::Error(QStringLiteral("%1: %2").arg(QString::fromLatin1(call),
                                                                QString::fromUtf8(lastError())));
    };
    // Passes the address of conn, which stays valid until after lib is unloaded.
    check("DBSync", lib.symbol<zanto_dbsync_fn>("DBSync")(nullptr, &conn, nullptr));
    if (exporting) {
        // The byte arrays are named locals because the filters and the call take raw pointers into
        // them. Temporaries would be gone before the module read the text.
        const QByteArray out = cli.value(exportTo).toUtf8();
        // Without --company the filter is an empty string, although the session above still runs
        // with company 1.
        const QByteArray empresa = cli.isSet(company) ? cli.value(company).toUtf8() : QByteArray();
        // Options that were not given become empty strings, not null pointers; the same holds for
        // the values below.
        const QByteArray almoxarifado = cli.value(warehouse).toUtf8();
        const QByteArray data = cli.value(baseDate).toUtf8();
        const QByteArray ordem = cli.value(sort).toUtf8();
        const zanto_export_filters filters{empresa.constData(), almoxarifado.constData(),
                                           data.constData()};
        const QByteArray nivel = cli.value(serviceLevel).toUtf8();
        const QByteArray meses = cli.value(reviewMonths).toUtf8();
        check("zanto_export_workbench_proposal",
              lib.symbol<zanto_export_workbench_proposal_fn>("zanto_export_workbench_proposal")(
                  out.constData(), &filters, ordem.constData(), nivel.constData(),
                  meses.constData()));
        // Reached only after a successful export, since check throws otherwise. It must run while
        // lib is still loaded.
        check("LibExit", lib.symbol<zanto_libexit_fn>("LibExit")());
        return 0;
    }
    // The module receives 1 for modal and 0 for modeless. After a modal call no event loop is
    // started here and control goes straight on to LibExit.
    const bool modal = !cli.isSet(modeless);
    check("ex_solicitacao_compra_direta",
          lib.symbol<zanto_ex_solicitacao_fn>("ex_solicitacao_compra_direta")(nullptr,
                                                                              modal ? 1 : 0));
    if (!modal) {
        // The module's screens are owned by its hidden application window, so they are no
        // primary windows to Qt: watch for the last visible one instead.
        QTimer watch;
        // Looks at the top-level windows on each tick and quits as soon as none is visible.
        // Closing one of several screens therefore does not end the program.
        QObject::connect(&watch, &QTimer::timeout, &app, [&app] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) return;
            app.quit();
        });
        // The first look comes 200 ms after the start, so a screen must be visible by then or the
        // loop ends.
        watch.start(200);
        app.exec();
    }
    // Comes after the event loop has ended, so no screen is in use any more, and before lib goes
    // out of scope and closes the module.
    check("LibExit", lib.symbol<zanto_libexit_fn>("LibExit")());
    return 0;
}

// Asking for the usage, the version or an export needs no display: such runs go to Qt's
// offscreen platform unless the caller chose one, so that they work from cron or a bare
// terminal.
bool needsNoDisplay(int argc, char** argv) {
    // Reads the raw arguments because Qt picks its platform while the application object is built,
    // before the option parser can run.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        // What follows "--" is not an option, so an "--export" there does not count.
        if (a == "--") break;
        if (a == "-h" || a == "-?" || a == "--help" || a == "--help-all" || a == "--version" ||
            a == "--export" || a.startsWith("--export="))
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed; setting the variable later has no effect on
    // the platform. An empty variable counts as not set.
    if (needsNoDisplay(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before run, because Qt builds the data directory of the demo database from this name.
    QApplication::setApplicationName(QStringLiteral("zanto"));
    // By the time the handler prints, unwinding has destroyed run's locals, so the module is
    // unloaded and the database object is gone. Scripts and cron see exit code 1 and the reason on
    // stderr.
    try {
        return run(app);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zanto-host: %s\n", e.what());
        return 1;
    }
}
