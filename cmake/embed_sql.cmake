# Run by zanto_embed_sql at build time: writes SOURCE (an SQL file) into OUTPUT as the body of
# FUNCTION (declared in HEADER), which returns the file's text.
file(READ "${SOURCE}" sql)
string(FIND "${sql}" ")zanto_sql\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${SOURCE} contains the raw string delimiter")
endif()
file(WRITE "${OUTPUT}" "// Generated from ${SOURCE}; edit that file.
#include \"${HEADER}\"

QString ${FUNCTION}() {
    return QString::fromUtf8(R\"zanto_sql(${sql})zanto_sql\");
}
")
