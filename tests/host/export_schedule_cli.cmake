# The nightly export through the real host: what the screen remembers for its user changes
# nothing in the file, --sort does. Run by ctest with -DHOST=... -DSQL=... -DWORK=....
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/lembra/zanto" "${WORK}/vazio")
set(db "${WORK}/erp.db")

function(fail what)
    message(FATAL_ERROR "${what}\nrc=${rc}\nstdout:\n${out}\nstderr:\n${err}")
endfunction()

# The export as cron runs it, with the user's configuration folder given as the first argument.
function(export config)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                --unset=QT_QPA_PLATFORM XDG_CONFIG_HOME=${config} "${HOST}" --database "${db}"
                --base-date 2026-03-15 ${ARGN}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

# The codes of the file's rows, in its order.
# (Fields hold ';', which CMake lists split on: the codes are cut out of the whole text.)
function(codes csv result)
    file(READ "${csv}" text)
    string(REGEX MATCHALL "\n[0-9]+" found "${text}")
    string(REPLACE "\n" "" found "${found}")
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND "${SQL}" --database "${db}" --create tiny "SELECT 1 FROM DUAL"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("the tiny demo database was not created")
endif()

# The buyer left the screen sorted by code downwards, on one warehouse, the grid filtered.
file(WRITE "${WORK}/lembra/zanto/requisicao.ini" "[workbench]
ordem=CODIGO_MATERIAL
ordemDecrescente=true
filtros\\almoxarifado=1
filtros\\estoqueMinimo=true
filtros\\x=false
filtros\\filtroGrade=PARAFUSO
")
file(SHA1 "${WORK}/lembra/zanto/requisicao.ini" remembered)
export("${WORK}/vazio" --export "${WORK}/padrao.csv")
if(NOT rc EQUAL 0)
    fail("the export failed")
endif()
export("${WORK}/lembra" --export "${WORK}/lembrado.csv")
if(NOT rc EQUAL 0)
    fail("the export with a remembered screen failed")
endif()
file(SHA1 "${WORK}/padrao.csv" padrao)
file(SHA1 "${WORK}/lembrado.csv" lembrado)
if(NOT padrao STREQUAL lembrado)
    fail("what the screen remembers changed the exported file")
endif()
file(SHA1 "${WORK}/lembra/zanto/requisicao.ini" after)
if(NOT after STREQUAL remembered OR EXISTS "${WORK}/vazio/zanto/requisicao.ini")
    fail("the export changed what the screen remembers")
endif()

# --sort orders the rows, by field name or title, either way.
codes("${WORK}/padrao.csv" unsorted)
list(LENGTH unsorted count)
if(count LESS 3)
    fail("too few rows to tell an order: ${unsorted}")
endif()
set(ascending ${unsorted})
list(SORT ascending COMPARE NATURAL)
set(descending ${ascending})
list(REVERSE descending)
if(unsorted STREQUAL ascending OR unsorted STREQUAL descending)
    fail("the default order is already by code: --sort goes untested")
endif()
foreach(case "CODIGO_MATERIAL,desc;descending" "código;ascending" "Código,ASC;ascending")
    list(GET case 0 sort)
    list(GET case 1 expected)
    export("${WORK}/lembra" --export "${WORK}/ordenado.csv" --sort "${sort}")
    codes("${WORK}/ordenado.csv" sorted)
    if(NOT rc EQUAL 0 OR NOT sorted STREQUAL "${${expected}}")
        fail("--sort ${sort}: ${sorted}")
    endif()
endforeach()

# A column the grid does not have, or --sort without an export: exit status 1, no file.
export("${WORK}/vazio" --export "${WORK}/recusado.csv" --sort NADA)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Coluna desconhecida na ordem: 'NADA'"
   OR EXISTS "${WORK}/recusado.csv")
    fail("--sort NADA was not refused")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${HOST}"
                        --database "${db}" --sort CODIGO_MATERIAL
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1 OR NOT err MATCHES "go with --export")
    fail("--sort without --export was not refused")
endif()

# The proposal's options: taken, and refused outside what the screen takes.
export("${WORK}/vazio" --export "${WORK}/proposta.csv" --service-level 99 --review-months 2)
file(READ "${WORK}/proposta.csv" text)
if(NOT rc EQUAL 0 OR NOT text MATCHES "Mínimo Proposto;Máximo Proposto;Proposta")
    fail("--service-level and --review-months did not export the proposal")
endif()
export("${WORK}/vazio" --export "${WORK}/nivel.csv" --service-level 100)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Nível de serviço inválido: '100'"
   OR EXISTS "${WORK}/nivel.csv")
    fail("--service-level 100 was not refused")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${HOST}"
                        --database "${db}" --review-months 2
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1 OR NOT err MATCHES "go with --export")
    fail("--review-months without --export was not refused")
endif()
