# Fails when a file of the engine includes anything but its own headers, as "engine/...", and the platform's.
# The include path alone cannot stop a path relative to the file, such as "../../core/core.h".
#   cmake -DENGINE_DIR=src/engine -DSTAMP=file -P check_engine_includes.cmake

file(GLOB_RECURSE files RELATIVE ${ENGINE_DIR} ${ENGINE_DIR}/*.h ${ENGINE_DIR}/*.cpp)
set(found "")
foreach(name IN LISTS files)
    file(STRINGS ${ENGINE_DIR}/${name} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(line MATCHES "include[ \t]*\"([^\"]*)\"")
            set(included ${CMAKE_MATCH_1})
            if(included MATCHES "^engine/" AND NOT included MATCHES "\\.\\.")
                continue()
            endif()
        elseif(line MATCHES "include[ \t]*<([^>]*)>")
            set(included ${CMAKE_MATCH_1})
            if(NOT included MATCHES "\\.\\." AND NOT included MATCHES "^/")
                continue()
            endif()
        else()
            continue()  # a macro, such as FreeType's
        endif()
        string(APPEND found "\n  src/engine/${name}: ${included}")
    endforeach()
endforeach()

if(found)
    message(FATAL_ERROR "The engine includes only \"engine/...\" and the platform's headers, not:${found}")
endif()
file(TOUCH ${STAMP})
