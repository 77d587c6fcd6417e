// Functions the translated statements call on the embedded engine.
#include <sqlite3.h>

#include "sqlite_driver.h"

namespace zanto::db::sqlite {

void registerDialectFunctions(sqlite3* db, const QString& user) {}

}  // namespace zanto::db::sqlite
