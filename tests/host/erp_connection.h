/* The ERP side of the C test host: the host's own open connection to a small ERP database. */
#ifndef ZANTO_TEST_ERP_CONNECTION_H
#define ZANTO_TEST_ERP_CONNECTION_H

#ifdef __cplusplus
extern "C" {
#endif

struct sqlite3;

/* Creates a small demo ERP database in the file and opens it with the ERP's routines, the
   current company set to 1. Null on failure. */
struct sqlite3* test_erp_open(const char* path);
void test_erp_close(struct sqlite3* db);

/* The same on the PostgreSQL server ZANTO_TEST_POSTGRES names, in a database of its own made
   afresh: a PGconn with its session started. Null when there is no server or on failure. */
void* test_erp_open_postgres(void);
/* Closes the connection and drops the database. */
void test_erp_close_postgres(void* conn);

#ifdef __cplusplus
}
#endif

#endif
