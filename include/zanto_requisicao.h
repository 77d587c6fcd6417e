/* The purchase-requisition module's entry points, as the ERP's host program calls them:
   load the library, DBSync once with the open connection (again whenever it changes),
   ex_solicitacao_compra_direta as often as the user opens the screen, LibExit, unload.
   The module runs on the host's user-interface thread.

   No entry point ever throws or aborts the host. Each returns ZANTO_OK or one of the
   zanto_result codes below; after a failure zanto_last_error() tells what went wrong.
   A host that ignores the result (an older host that declares the calls as void) loses
   only the report of the failure. */
#ifndef ZANTO_REQUISICAO_H
#define ZANTO_REQUISICAO_H

#ifdef __cplusplus
extern "C" {
#endif

#define ZANTO_EXPORT __attribute__((visibility("default")))

/* The engines this build serves. */
enum zanto_engine { ZANTO_ENGINE_SQLITE = 1, ZANTO_ENGINE_POSTGRESQL = 2 };

/* The host's open connection: the engine and its native handle, a sqlite3* for
   ZANTO_ENGINE_SQLITE (the embedded ERP database with its routines) or a libpq PGconn* for
   ZANTO_ENGINE_POSTGRESQL (connected to an ERP database, its session prepared). The module
   never closes it; on PostgreSQL it may switch the session's client encoding and DateStyle. */
typedef struct zanto_connection {
    int engine;
    void* handle;
} zanto_connection;

enum zanto_result {
    ZANTO_OK = 0,
    ZANTO_ERROR_ARGUMENT = 1, /* no connection, one without a handle, or a handle that is
                                 plainly not an open connection of its engine (see DBSync);
                                 no file to export to */
    ZANTO_ERROR_ENGINE = 2,   /* an engine this build does not serve */
    ZANTO_ERROR_ORDER = 3,    /* called before a successful DBSync, or after LibExit */
    ZANTO_ERROR_DATABASE = 4, /* the database refused a statement */
    ZANTO_ERROR_FAILED = 5    /* any other failure */
};

/* Takes over the host's connection and the session rows the host left for the module.
   application and reserved are accepted and not used. A connection the module opens by
   itself follows the session rows' parameters; on PostgreSQL it goes to the server and
   database of the host's connection (ENGINE=POSTGRESQL) unless the rows say otherwise.
   A handle that is plainly not an open connection of the engine it is given for, such as a
   sqlite3* given as ZANTO_ENGINE_POSTGRESQL or a PGconn* given as ZANTO_ENGINE_SQLITE, is
   refused with ZANTO_ERROR_ARGUMENT. The module reads a few fields inside the handle to tell
   the two libraries' handles apart and follows no pointer in it; a pointer to anything else
   (a closed or freed connection, an unrelated object) cannot be checked and must not be given.
   On ZANTO_ERROR_ARGUMENT or ZANTO_ERROR_ENGINE nothing changed: the module keeps the
   connection of the previous successful DBSync, if any. On a failure while reading the
   session rows the module stays attached to the new connection with its previous parameters
   and language. Either way the module stays usable and DBSync may be called again. */
ZANTO_EXPORT int DBSync(void* application, const zanto_connection* connection, void* reserved);

/* Opens the buyer's screen. modal nonzero: shown behind the clock check and freed when it
   closes; the call returns when it closes (ZANTO_OK also when the clock check refused it,
   with its warning shown). modal zero: shown and left open; it is freed when the user closes
   it. Before any DBSync attached a connection, and after LibExit, it returns
   ZANTO_ERROR_ORDER and shows nothing. A failure while opening the screen is returned, with
   nothing shown; failures inside the open screen go to the module's error dialog. */
ZANTO_EXPORT int ex_solicitacao_compra_direta(void* application, unsigned char modal);

/* Frees the module's shared objects. Screens still open close when the library is unloaded,
   or when the host's application object goes, whichever comes first. Once it has returned,
   the host may also exit without unloading the library. A second call returns
   ZANTO_ERROR_ORDER. */
ZANTO_EXPORT int LibExit(void);

/* Filters of zanto_export_workbench, as typed in the screen's fields (UTF-8); NULL or ""
   keeps the screen's opening default. */
typedef struct zanto_export_filters {
    const char* company;   /* company code; 0 for every company */
    const char* warehouse; /* warehouse code; 0 for every warehouse */
    const char* base_date; /* yyyy-mm-dd; default today */
} zanto_export_filters;

/* Writes the buyer's material grid to a file without showing any window, for scheduled runs:
   the screen runs its query with its opening filters, each given filter replacing its
   default, and the grid goes to the file as the screen shows it (its titles and column order,
   one row per material). The path's suffix chooses the format: ".csv" (UTF-8, ';' between
   fields, ',' as decimal separator) or ".xlsx" (numbers stored as numbers). filters may be
   NULL; path may not. Before any DBSync, and after LibExit, it returns ZANTO_ERROR_ORDER; a
   refused filter or a file that cannot be written returns ZANTO_ERROR_FAILED, with the
   screen's own message in zanto_last_error(). No window is shown, but the screen is built:
   a host without a display runs Qt on the "offscreen" platform. */
ZANTO_EXPORT int zanto_export_workbench(const char* path, const zanto_export_filters* filters);

/* zanto_export_workbench with the rows in the order of one grid column, so that a scheduled
   run writes the same file from the same data. sort names the column by its title (as the
   file's first line writes it) or by its field name, in any case, and may end in ",desc"
   (descending) or ",asc" (the default); rows that tie keep the query's order. NULL or ""
   keeps the query's order, by material name. An unknown column returns ZANTO_ERROR_FAILED
   and writes nothing. Neither call reads or changes what the screen remembers for its user
   (filters, sort, columns): a scheduled run depends on its arguments alone. */
ZANTO_EXPORT int zanto_export_workbench_sorted(const char* path,
                                               const zanto_export_filters* filters,
                                               const char* sort);

/* zanto_export_workbench_sorted with the proposed minimum and maximum worked out for
   service_level (percent, 50 to 99.99, default 95) and review_months (months between two
   purchases, 0 to 36, default 1): "Mínimo Proposto" = μ·L + z·σ·√L and "Máximo Proposto" =
   Mínimo Proposto + μ·R over the material's month consumption of the twelve months before the
   base date's month. NULL or "" keeps the default; a value out of range returns
   ZANTO_ERROR_FAILED and writes nothing. */
ZANTO_EXPORT int zanto_export_workbench_proposal(const char* path,
                                                 const zanto_export_filters* filters,
                                                 const char* sort, const char* service_level,
                                                 const char* review_months);

/* The UTF-8 text of the last entry point's failure, "" after a success. Owned by the
   module, valid until the next entry point call. */
ZANTO_EXPORT const char* zanto_last_error(void);

typedef int (*zanto_dbsync_fn)(void*, const zanto_connection*, void*);
typedef int (*zanto_ex_solicitacao_fn)(void*, unsigned char);
typedef int (*zanto_libexit_fn)(void);
typedef const char* (*zanto_last_error_fn)(void);
typedef int (*zanto_export_workbench_fn)(const char*, const zanto_export_filters*);
typedef int (*zanto_export_workbench_sorted_fn)(const char*, const zanto_export_filters*,
                                                const char*);
typedef int (*zanto_export_workbench_proposal_fn)(const char*, const zanto_export_filters*,
                                                  const char*, const char*, const char*);

#ifdef __cplusplus
}
#endif

#endif
