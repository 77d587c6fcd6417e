/* The purchase-requisition module's entry points, as the ERP's host program calls them:
   load the library, DBSync once with the open connection (again whenever it changes),
   ex_solicitacao_compra_direta as often as the user opens the screen, LibExit, unload.
   The module runs on the host's thread. A failure inside DBSync or while opening the
   screen reaches the (C++) host as a C++ exception derived from std::exception. */
#ifndef ZANTO_REQUISICAO_H
#define ZANTO_REQUISICAO_H

#ifdef __cplusplus
extern "C" {
#endif

#define ZANTO_EXPORT __attribute__((visibility("default")))

enum zanto_engine { ZANTO_ENGINE_SQLITE = 1, ZANTO_ENGINE_POSTGRESQL = 2 };

/* The host's open connection: the engine and its native handle (sqlite3* or PGconn*).
   The module never closes it. */
typedef struct zanto_connection {
    int engine;
    void* handle;
} zanto_connection;

/* application and reserved are accepted and not used. */
ZANTO_EXPORT void DBSync(void* application, const zanto_connection* connection, void* reserved);
/* modal nonzero: shown modally behind the clock check and freed when it closes. */
ZANTO_EXPORT void ex_solicitacao_compra_direta(void* application, unsigned char modal);
ZANTO_EXPORT void LibExit(void);

typedef void (*zanto_dbsync_fn)(void*, const zanto_connection*, void*);
typedef void (*zanto_ex_solicitacao_fn)(void*, unsigned char);
typedef void (*zanto_libexit_fn)(void);

#ifdef __cplusplus
}
#endif

#endif
