# Without --database the host opens the database the user's zanto.conf names, and makes no
# demo database in its place. Run by ctest with -DHOST=... -DSQL=... -DWORK=....
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/config/zanto" "${WORK}/data")

function(fail what)
    message(FATAL_ERROR "${what}\nrc=${rc}\nstdout:\n${out}\nstderr:\n${err}")
endfunction()

# The host with that configuration, and a module that cannot load: it stops right after
# opening the database, before any screen.
function(host)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${WORK}/config
                XDG_DATA_HOME=${WORK}/data "${HOST}" --module "${WORK}/nenhum.so"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

set(db "${WORK}/erp.db")
file(WRITE "${WORK}/config/zanto/zanto.conf" "[host]\ndatabase=${db}\n")
host()
if(NOT rc EQUAL 1 OR NOT err MATCHES "No database ${db}" OR EXISTS "${db}")
    fail("a configured database that is missing was not refused")
endif()

execute_process(COMMAND "${SQL}" --database "${db}" --create tiny "SELECT 1 FROM DUAL"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("the tiny demo database was not created")
endif()
host()
if(NOT rc EQUAL 1 OR NOT err MATCHES "nenhum\\.so" OR err MATCHES "demo database"
   OR EXISTS "${WORK}/data/zanto/zanto-demo.db")
    fail("the configured database was not the one opened")
endif()

# Without the setting: the user's demo database, made the first time.
file(WRITE "${WORK}/config/zanto/zanto.conf" "")
host()
if(NOT rc EQUAL 1 OR NOT err MATCHES "Creating the demo database"
   OR NOT EXISTS "${WORK}/data/zanto/zanto-demo.db")
    fail("without a configured database the demo database was not made")
endif()
