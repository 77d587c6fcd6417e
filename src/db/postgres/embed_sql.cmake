# Writes SOURCE (an SQL file) into OUTPUT as a C++ function returning its text, so the library
# carries the file it was built with.
file(READ "${SOURCE}" sql)
string(FIND "${sql}" ")zanto_sql\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${SOURCE} contains the raw string delimiter")
endif()
file(WRITE "${OUTPUT}" "// Generated from ${SOURCE}; edit that file.
#include \"db/postgres/dialect.h\"

namespace zanto::db::postgres {

QString dialectFunctionsSql() {
    return QString::fromUtf8(R\"zanto_sql(${sql})zanto_sql\");
}

}  // namespace zanto::db::postgres
")
