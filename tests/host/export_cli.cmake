# zanto-host's export as a scheduled job runs it: no display and no Qt platform chosen.
# Run by ctest with -DHOST=... -DSQL=... -DWORK=... (a scratch folder of its own).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(db "${WORK}/erp.db")

function(fail what)
    message(FATAL_ERROR "${what}\nrc=${rc}\nstdout:\n${out}\nstderr:\n${err}")
endfunction()

# Runs the host without a display; rc, out and err come back to the caller.
function(host)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                --unset=QT_QPA_PLATFORM "${HOST}" ${ARGN}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

host(--help)
if(NOT rc EQUAL 0 OR NOT out MATCHES "--export" OR NOT out MATCHES "--base-date")
    fail("--help prints no usage without a display")
endif()

# A scheduled export never creates the database it was pointed at.
host(--database "${db}" --export "${WORK}/nada.csv")
if(rc EQUAL 0 OR NOT err MATCHES "No database" OR EXISTS "${db}" OR EXISTS "${WORK}/nada.csv")
    fail("an export from a missing database did not fail cleanly")
endif()

execute_process(COMMAND "${SQL}" --database "${db}" --create tiny "SELECT 1 FROM DUAL"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("the tiny demo database was not created")
endif()

host(--database "${db}" --export "${WORK}/materiais.csv")
if(NOT rc EQUAL 0)
    fail("the CSV export failed")
endif()
file(READ "${WORK}/materiais.csv" bom LIMIT 3 HEX)
if(NOT bom STREQUAL "efbbbf")
    fail("CSV without a UTF-8 byte-order mark")
endif()
file(READ "${WORK}/materiais.csv" csv OFFSET 3)
string(REPLACE "\r\n" "\n" csv "${csv}")
# Fields hold ';', which CMake lists split on: the lines are cut out as plain strings.
string(REGEX MATCHALL "\n" breaks "${csv}")
list(LENGTH breaks count)
string(FIND "${csv}" "\n" eol)
string(SUBSTRING "${csv}" 0 ${eol} titles)
math(EXPR eol "${eol} + 1")
string(SUBSTRING "${csv}" ${eol} -1 rest)
string(FIND "${rest}" "\n" eol)
string(SUBSTRING "${rest}" 0 ${eol} first)
set(expected "Código;Material;Unid;Mês Atual;Posição;XYZ;Mínimo;Máximo;Lead Time (dias);Média Trimestre;Saldo;Ordem Compra Pendente;Consumo Ressuprimentos;Disponível;Sugestão;Solicitado;Sugestão Líquida;Mínimo Proposto;Máximo Proposto;Proposta")
if(NOT titles STREQUAL expected)
    fail("CSV titles:\n${titles}\nexpected:\n${expected}")
endif()
if(count LESS 2)
    fail("CSV without materials:\n${csv}")
endif()
if(NOT first MATCHES "^[0-9]+;" OR NOT first MATCHES ";-?[0-9]+,[0-9][0-9];")
    fail("CSV row not in the spreadsheet's conventions: ${first}")
endif()

host(--database "${db}" --export "${WORK}/materiais.xlsx" --warehouse 0 --base-date 2026-01-31)
if(NOT rc EQUAL 0)
    fail("the XLSX export failed")
endif()
execute_process(COMMAND unzip -p "${WORK}/materiais.xlsx" xl/worksheets/sheet1.xml
                OUTPUT_VARIABLE sheet RESULT_VARIABLE rc)
execute_process(COMMAND unzip -p "${WORK}/materiais.xlsx" xl/sharedStrings.xml
                OUTPUT_VARIABLE strings)
if(NOT rc EQUAL 0 OR NOT strings MATCHES "Código" OR NOT strings MATCHES "Sugestão")
    fail("XLSX without the grid's titles:\n${strings}")
endif()
# Codes and figures are stored as numbers: no t="s" on them.
if(NOT sheet MATCHES "<c r=\"A2\"( s=\"[0-9]+\")?><v>[0-9]+</v>"
   OR NOT sheet MATCHES "<c r=\"K2\"( s=\"[0-9]+\")?><v>-?[0-9.E+-]+</v>")
    fail("XLSX figures are not numbers:\n${sheet}")
endif()

# A database in a read-only folder cannot be opened, and is reported as read-only rather than
# as no ERP database. Root passes over the folder's mode unless it gives up the capabilities
# that let it (setpriv); any other user meets the mode as it is.
set(rodir "${WORK}/somente-leitura")
file(MAKE_DIRECTORY "${rodir}")
file(COPY_FILE "${db}" "${rodir}/erp.db")
file(CHMOD "${rodir}" PERMISSIONS OWNER_READ OWNER_EXECUTE)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(obey)
if(uid STREQUAL "0")
    set(obey setpriv --bounding-set -dac_override,-dac_read_search,-fowner)
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=QT_QPA_PLATFORM ${obey} "${HOST}" --database "${rodir}/erp.db"
            --export "${WORK}/somente-leitura.csv"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
file(CHMOD "${rodir}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
if(rc EQUAL 0 OR NOT err MATCHES "is read-only" OR err MATCHES "not a ZANTO ERP database")
    fail("a database in a read-only folder was not reported as read-only")
endif()

foreach(bad "--warehouse;999999;Almoxarifado não cadastrado"
            "--base-date;2026-02-30;Data base inválida"
            "--company;x;Código de empresa inválido")
    list(GET bad 0 option)
    list(GET bad 1 value)
    list(GET bad 2 message)
    host(--database "${db}" --export "${WORK}/recusado.csv" ${option} ${value})
    if(rc EQUAL 0 OR NOT err MATCHES "${message}" OR EXISTS "${WORK}/recusado.csv")
        fail("${option} ${value} was not refused with \"${message}\"")
    endif()
endforeach()

# The same export from a PostgreSQL ERP database (ctest's throwaway server): same rows as the
# embedded database's, and a database that is no ERP database refused with a clear message.
if("$ENV{ZANTO_TEST_POSTGRES}" STREQUAL "")
    return()
endif()
string(SHA1 name "${WORK}")
string(SUBSTRING "${name}" 0 10 name)
set(name "zanto_export_${name}")
set(server "$ENV{ZANTO_TEST_POSTGRES}")
string(REGEX REPLACE "dbname=[^ ]*" "dbname=${name}" pgdb "${server}")
function(psql sql)
    execute_process(COMMAND psql "${server}" -v ON_ERROR_STOP=1 -qAtc "${sql}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail("psql: ${sql}")
    endif()
endfunction()
psql("DROP DATABASE IF EXISTS ${name} WITH (FORCE)")

host(--database "${server}" --export "${WORK}/postgres.csv")
if(rc EQUAL 0 OR NOT err MATCHES "is not a ZANTO ERP database" OR EXISTS "${WORK}/postgres.csv")
    fail("an export from a database that is no ERP database did not fail cleanly")
endif()

execute_process(COMMAND "${SQL}" --database "${pgdb}" --create tiny "SELECT 1 FROM DUAL"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("the tiny demo database was not created on the server")
endif()
host(--database "${pgdb}" --export "${WORK}/postgres.csv")
if(NOT rc EQUAL 0)
    fail("the CSV export from PostgreSQL failed")
endif()
# The server's role is the conninfo's (zanto): the embedded export of the same login.
host(--database "${db}" --user ZANTO --export "${WORK}/zanto.csv")
file(READ "${WORK}/zanto.csv" sqlite_csv)
file(READ "${WORK}/postgres.csv" postgres_csv)
if(NOT sqlite_csv STREQUAL postgres_csv)
    fail("PostgreSQL's export differs from the embedded database's:\n${postgres_csv}\n--- embedded:\n${sqlite_csv}")
endif()
psql("DROP DATABASE ${name} WITH (FORCE)")
