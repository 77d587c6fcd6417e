# The one way SQL files travel inside the programs:
#   zanto_embed_sql(TARGET FILE FUNCTION HEADER)
# compiles FILE (relative to the calling folder) into TARGET as the definition of FUNCTION, a
# qualified `QString f()` that HEADER declares, returning the file's text. It is written again
# when the file changes, so a program carries the file it was built with.
set(ZANTO_EMBED_SQL_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_sql.cmake)

function(zanto_embed_sql target file function header)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${file}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${output} -DFUNCTION=${function}
                -DHEADER=${header} -P ${ZANTO_EMBED_SQL_SCRIPT}
        DEPENDS ${source} ${ZANTO_EMBED_SQL_SCRIPT}
        COMMENT "Embedding ${file}")
    target_sources(${target} PRIVATE ${output})
endfunction()
