# Both programs tell the project's version and the schema of the databases they make; a
# creation shows its progress on a terminal and nothing elsewhere. Run by ctest with
# -DHOST=... -DSQL=... -DVERSION=... -DWORK=....
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(fail what)
    message(FATAL_ERROR "${what}\nrc=${rc}\nstdout:\n${out}\nstderr:\n${err}")
endfunction()

set(schemas)
foreach(program "zanto-host;${HOST}" "zanto-sql;${SQL}")
    list(GET program 0 name)
    list(GET program 1 path)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                            --unset=QT_QPA_PLATFORM "${path}" --version
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REPLACE "." "\\." version "${VERSION}")
    if(NOT rc EQUAL 0
       OR NOT out MATCHES "^${name} ${version} \\(ERP database schema ([0-9]+)\\)\n$")
        fail("${name} --version does not say ${VERSION} and a schema")
    endif()
    list(APPEND schemas ${CMAKE_MATCH_1})
endforeach()

# Standard error to a file: the creation says nothing.
set(db "${WORK}/quieto.db")
execute_process(COMMAND "${SQL}" --database "${db}" --create tiny "SELECT 1 FROM DUAL"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    fail("a creation whose standard error is no terminal wrote to it")
endif()
# The schema the programs name is the one the file is made with: SQLite's user_version, four
# bytes big-endian at offset 60 of the file's header.
file(READ "${db}" header OFFSET 60 LIMIT 4 HEX)
math(EXPR made "0x${header}")
if(NOT schemas STREQUAL "${made};${made}")
    fail("the programs name schemas ${schemas}, the database is made with ${made}")
endif()

# On a terminal (script(1) gives it one): each step, and the rows stored.
execute_process(COMMAND script -qec "'${SQL}' --database '${WORK}/terminal.db' --create tiny 'SELECT 1 FROM DUAL'" /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "schema \\.\\.\\." OR NOT out MATCHES "demo data: [1-9][0-9]* rows"
   OR NOT out MATCHES "indexes and triggers \\.\\.\\.")
    fail("a creation on a terminal showed no progress")
endif()

# An upgrade likewise: quiet into a file, its steps on a terminal.
foreach(where quiet terminal)
    file(COPY_FILE "${FIXTURES}/sqlite-v1.db" "${WORK}/${where}-v1.db")
endforeach()
execute_process(COMMAND "${SQL}" --database "${WORK}/quiet-v1.db" --upgrade
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "upgraded from schema 1 to")
    fail("an upgrade whose standard error is no terminal wrote to it")
endif()
execute_process(COMMAND script -qec "'${SQL}' --database '${WORK}/terminal-v1.db' --upgrade" /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "ledger totals \\.\\.\\." OR NOT out MATCHES "ledger month rows \\.\\.\\.")
    fail("an upgrade on a terminal showed no progress")
endif()
