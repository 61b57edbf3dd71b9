# The build's own folders appear relative in debug information: objects that a
# compiler cache shared between clones hands out then name no other clone's
# folder (the cache already hashes paths under the source root relatively).
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)

# Source layout: in model/ every top-level unit is portable and the units under
# win32/ (Windows builds) or posix/ (native builds) reach the platform. In the
# window folders (framework/, controls/, app/, app/dialogs/) the top-level units
# are Win32 and the plain logic of the windows lives under logic/, portable.

function(corvale_glob out)
    set(result)
    foreach(pattern IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS "${pattern}")
        list(APPEND result ${found})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# A static library of the given sources, or an interface library while a
# folder has no units yet, so that dependants link either way.
function(corvale_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
        target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
        target_include_directories(${name} INTERFACE ${ARG_INCLUDES})
    endif()
endfunction()
