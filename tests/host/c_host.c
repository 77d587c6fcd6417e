/* A host written in plain C, as the ERP's program is: it loads the module with dlopen and
   calls its entry points in and out of order. Every wrong call must come back as a result
   code with a message; none may end the process. With "stay" the host exits after LibExit
   without unloading the library, with "unload" it unloads it first. */
#include <dlfcn.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

#include "erp_connection.h"
#include "zanto_requisicao.h"

static int failures = 0;

static zanto_last_error_fn last_error;

static void expect(const char* what, int result, int expected) {
    const char* message = last_error();
    if (result != expected) {
        fprintf(stderr, "FAIL %s: result %d, expected %d (%s)\n", what, result, expected, message);
        ++failures;
    } else if ((expected == ZANTO_OK) != (message[0] == '\0')) {
        fprintf(stderr, "FAIL %s: message \"%s\" with result %d\n", what, message, result);
        ++failures;
    } else {
        printf("ok %s%s%s\n", what, message[0] ? ": " : "", message);
    }
}

int main(int argc, char** argv) {
    if (argc != 4 || (strcmp(argv[3], "stay") != 0 && strcmp(argv[3], "unload") != 0)) {
        fprintf(stderr, "usage: %s MODULE DATABASE stay|unload\n", argv[0]);
        return 2;
    }
    remove(argv[2]); /* a fresh demo database each run */
    sqlite3* erp = test_erp_open(argv[2]);
    sqlite3* other = NULL;
    if (!erp || sqlite3_open(":memory:", &other) != SQLITE_OK) {
        fprintf(stderr, "cannot open the databases\n");
        return 2;
    }
    void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    zanto_dbsync_fn dbsync = (zanto_dbsync_fn)dlsym(lib, "DBSync");
    zanto_ex_solicitacao_fn open_screen =
        (zanto_ex_solicitacao_fn)dlsym(lib, "ex_solicitacao_compra_direta");
    zanto_libexit_fn lib_exit = (zanto_libexit_fn)dlsym(lib, "LibExit");
    last_error = (zanto_last_error_fn)dlsym(lib, "zanto_last_error");
    if (!dbsync || !open_screen || !lib_exit || !last_error) {
        fprintf(stderr, "the module lacks an entry point\n");
        return 2;
    }

    const zanto_connection good = {ZANTO_ENGINE_SQLITE, erp};
    const zanto_connection no_handle = {ZANTO_ENGINE_SQLITE, NULL};
    const zanto_connection third_engine = {3, erp};
    const zanto_connection unknown_engine = {99, erp};
    const zanto_connection not_erp = {ZANTO_ENGINE_SQLITE, other};
    /* Handles given for the wrong engine, and an object that is no connection at all. */
    static char unrelated[4096];
    const zanto_connection sqlite_as_server = {ZANTO_ENGINE_POSTGRESQL, erp};
    const zanto_connection not_a_connection = {ZANTO_ENGINE_SQLITE, unrelated};

    expect("screen before DBSync", open_screen(NULL, 0), ZANTO_ERROR_ORDER);
    expect("DBSync without a connection", dbsync(NULL, NULL, NULL), ZANTO_ERROR_ARGUMENT);
    expect("DBSync without a handle", dbsync(NULL, &no_handle, NULL), ZANTO_ERROR_ARGUMENT);
    expect("DBSync with engine 3", dbsync(NULL, &third_engine, NULL), ZANTO_ERROR_ENGINE);
    expect("DBSync with engine 99", dbsync(NULL, &unknown_engine, NULL), ZANTO_ERROR_ENGINE);
    expect("DBSync with a SQLite handle as PostgreSQL", dbsync(NULL, &sqlite_as_server, NULL),
           ZANTO_ERROR_ARGUMENT);
    expect("DBSync with no connection as SQLite", dbsync(NULL, &not_a_connection, NULL),
           ZANTO_ERROR_ARGUMENT);
    expect("screen after refused DBSyncs", open_screen(NULL, 0), ZANTO_ERROR_ORDER);
    expect("DBSync on a database without the ERP", dbsync(NULL, &not_erp, NULL),
           ZANTO_ERROR_DATABASE);
    /* Still usable: the host's right connection takes over, on either engine. */
    void* server = test_erp_open_postgres();
    if (server) {
        const zanto_connection on_server = {ZANTO_ENGINE_POSTGRESQL, server};
        const zanto_connection server_as_sqlite = {ZANTO_ENGINE_SQLITE, server};
        expect("DBSync with a PostgreSQL handle as SQLite", dbsync(NULL, &server_as_sqlite, NULL),
               ZANTO_ERROR_ARGUMENT);
        expect("DBSync on PostgreSQL", dbsync(NULL, &on_server, NULL), ZANTO_OK);
    }
    expect("DBSync", dbsync(NULL, &good, NULL), ZANTO_OK);
    expect("DBSync with engine 99 after a good one", dbsync(NULL, &unknown_engine, NULL),
           ZANTO_ERROR_ENGINE);
    /* Refused before the module let go of the good connection: the screen still opens on it. */
    expect("DBSync with a SQLite handle as PostgreSQL after a good one",
           dbsync(NULL, &sqlite_as_server, NULL), ZANTO_ERROR_ARGUMENT);
    expect("modeless screen", open_screen(NULL, 0), ZANTO_OK);
    expect("second modeless screen", open_screen(NULL, 0), ZANTO_OK);
    expect("LibExit", lib_exit(), ZANTO_OK);
    expect("LibExit again", lib_exit(), ZANTO_ERROR_ORDER);
    expect("DBSync after LibExit", dbsync(NULL, &good, NULL), ZANTO_ERROR_ORDER);
    expect("screen after LibExit", open_screen(NULL, 0), ZANTO_ERROR_ORDER);

    test_erp_close(erp);
    sqlite3_close(other);
    if (server) test_erp_close_postgres(server);
    if (strcmp(argv[3], "unload") == 0 && dlclose(lib) != 0) {
        fprintf(stderr, "FAIL dlclose: %s\n", dlerror());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
