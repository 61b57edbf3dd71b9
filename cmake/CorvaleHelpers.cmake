# Source layout: base/ is portable and under every layer. In model/ every
# top-level unit is portable and the units under win32/ (Windows builds) or
# posix/ (native builds) reach the platform; platform/ is likewise portable with
# its system implementations under win32/. In the window folders (framework/,
# controls/, app/, app/dialogs/) the top-level units are Win32 and the plain
# logic of the windows lives under logic/, portable. Each folder is one library
# per layer; cmake/CheckLayers.cmake holds the arrows between them.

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

# The layer check of cmake/CheckLayers.cmake as target corvale_layer_check. It
# reruns when any file of a layer folder changes (the glob reconfigures when
# one is added) and corvale_base depends on it, so every build runs it.
function(corvale_layer_check)
    set(dirs base platform model framework controls app)
    set(patterns)
    foreach(d IN LISTS dirs)
        list(APPEND patterns ${PROJECT_SOURCE_DIR}/${d}/*.h ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
    endforeach()
    file(GLOB_RECURSE watched CONFIGURE_DEPENDS ${patterns})
    set(stamp ${CMAKE_BINARY_DIR}/layer_check.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp}
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        DEPENDS ${watched} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMENT "Checking the includes against the layers"
        VERBATIM)
    add_custom_target(corvale_layer_check DEPENDS ${stamp})
endfunction()
