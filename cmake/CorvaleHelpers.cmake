# The build's own folders appear relative in debug information: objects that a
# compiler cache shared between clones hands out then name no other clone's
# folder (the cache already hashes paths under the source root relatively).
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)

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

# The fuzz flavour instruments all the code it builds, not only the fuzzers'
# entry files: without it the fuzzers get no coverage feedback from the reader
# they drive and the sanitizers do not check its memory accesses.
if(CORVALE_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
endif()

# Build speed, applied to every target of the tree once all are defined (see
# corvale_tune_targets at the end of the top-level CMakeLists).
#
# Test code is compiled with -Og: optimising Google Test's macro expansions
# fully costs several times the rest of a test unit's compile (-O2: 20 s for a
# unit that takes 3.5 s with -Og), while the code under test keeps the
# flavour's optimisation in its libraries. Under the sanitizers, -O0: there -Og
# costs half again its compile (the instrumentation of every template a test
# instantiates is optimised too) and the tests run as fast either way, but
# for the programs that compute their expectations at length, listed in
# CORVALE_TEST_OPTIMISED (unoptimised, the recurrence differential alone takes
# four minutes instead of seconds). Windows test units load a precompiled
# header, and there -O0 saves nothing.
#
# The Windows flavours precompile the system and standard headers: they are
# parsed once per group of targets that share compile flags, instead of once
# per translation unit. Win32 code gets windows.h and commctrl.h; portable code
# (model, logic, portable tests) only the standard headers, so that it never
# sees the system's macros; test code also gets Google Test. Each group's
# header is compiled once, by a small host library, and reused by every target
# of the group. Loading such a header costs GCC a few seconds itself, so it
# pays only for units that would parse most of it: libraries use it from two
# units on, test programs always (tests/CMakeLists.txt makes each one unit in
# the Windows build). A header forced into every unit hides a missing
# #include, so one build of each unit checks the includes: the native
# flavour for the portable code, without precompiled headers, and
# scripts/test's 32-bit build for the Win32 code (CORVALE_CHECK_INCLUDES),
# which compiles every file alone and precompiles only the standard headers
# (their parsing was a third of its compile).
option(CORVALE_CHECK_INCLUDES "Compile every file alone, with only the standard headers precompiled" OFF)
set(CORVALE_PCH_STD
    <algorithm> <array> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map>
    <memory> <optional> <stdexcept> <string> <utility> <vector>)
set(CORVALE_PCH_WIN <windows.h> <commctrl.h> ${CORVALE_PCH_STD})
# Google Mock stays out: no test includes it, and it would make the header
# that every test unit loads an eighth larger.
set(CORVALE_PCH_TEST <gtest/gtest.h>)
if(NOT DEFINED CORVALE_TEST_OPTIONS) # -DCORVALE_TEST_OPTIONS=... to compare
    set(CORVALE_TEST_OPTIONS -Og)
    if(CORVALE_SANITIZE)
        set(CORVALE_TEST_OPTIONS -O0)
        set(CORVALE_TEST_OPTIMISED recurrence_tests)
    endif()
endif()

# The libraries' files in units of several files each, where another build
# compiles every file alone (and so checks that each header includes what it
# uses): the headers and templates their files share are then compiled once
# per unit, not once per file. The Windows 64-bit build (the 32-bit one
# checks the includes) and the benchmarks' (the native one does) do so
# unless told otherwise. A file whose file-local names clash with another's
# of the same library is listed in CORVALE_UNITY_ALONE and compiled alone.
if(CORVALE_WINDOWS AND NOT CMAKE_DISABLE_PRECOMPILE_HEADERS AND NOT CORVALE_CHECK_INCLUDES)
    set(unity_default ON)
elseif(CORVALE_BENCH)
    set(unity_default ON)
else()
    set(unity_default OFF)
endif()
option(CORVALE_LIBRARY_UNITY "Compile each library's files in units of several files" ${unity_default})
set(CORVALE_UNITY_BATCH 16 CACHE STRING "Files per unit of a library compiled in units")
set(CORVALE_UNITY_ALONE
    app/dialogs/EventForm.cpp
    app/dialogs/ShowAlarmForm.cpp
    app/dialogs/TimerForm.cpp
)

include(${CMAKE_CURRENT_LIST_DIR}/Units.cmake)

# The target's files (but those listed alone and those generated) compiled
# through units of CORVALE_UNITY_BATCH files each; the files stay in the
# target for editors.
function(corvale_library_units target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(joined)
    foreach(src IN LISTS sources)
        if(NOT src MATCHES "\\.cpp$")
            continue()
        endif()
        if(NOT IS_ABSOLUTE "${src}")
            set(src "${source_dir}/${src}")
        endif()
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
        if(NOT rel MATCHES "^\\.\\." AND NOT rel IN_LIST CORVALE_UNITY_ALONE)
            list(APPEND joined ${src})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES joined)
    list(LENGTH joined count)
    if(count LESS 2)
        return()
    endif()
    corvale_write_units(units ${CMAKE_BINARY_DIR}/units/${target} ${PROJECT_SOURCE_DIR} ${CORVALE_UNITY_BATCH} ${joined})
    set_source_files_properties(${joined} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${units})
endfunction()

function(corvale_collect_targets out dir)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        corvale_collect_targets(more ${sub})
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# A target is Win32 code when one of its units is a top-level unit of a window
# folder or a Windows test.
function(corvale_is_win32_target out target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(result OFF)
    foreach(src IN LISTS sources)
        if(NOT IS_ABSOLUTE "${src}")
            set(src "${source_dir}/${src}")
        endif()
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
        if(rel MATCHES "^(framework|controls|app|app/dialogs)/[^/]+\\.cpp$"
           OR rel MATCHES "^tests/(win|support/win32)/")
            set(result ON)
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# corvale_precompiled_headers(<target> <group> <headers...>): the target reuses the
# group's precompiled header, made by the group's host on first use.
function(corvale_precompiled_headers target group)
    set(host corvale_pch_${group})
    if(NOT TARGET ${host})
        set(host_source ${PROJECT_BINARY_DIR}/corvale_pch_host.cpp)
        if(NOT EXISTS ${host_source})
            file(WRITE ${host_source} "// Compiles a group's precompiled header.\n")
        endif()
        add_library(${host} OBJECT ${host_source})
        # The target's own flags, with those its libraries pass on (read
        # through generator expressions: an imported library such as Google
        # Test is visible only in the target's own folder).
        foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
            set_property(TARGET ${host} PROPERTY ${property} "$<TARGET_PROPERTY:${target},${property}>")
        endforeach()
        target_precompile_headers(${host} PRIVATE ${ARGN})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

function(corvale_tune_targets)
    corvale_collect_targets(targets ${PROJECT_SOURCE_DIR})
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(source_dir ${target} SOURCE_DIR)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR NOT source_dir MATCHES "^${PROJECT_SOURCE_DIR}")
            continue()
        endif()
        get_target_property(libs ${target} LINK_LIBRARIES)
        if(target STREQUAL "corvale_test_support" OR "corvale_test_support" IN_LIST libs)
            set(test ON)
            if(target IN_LIST CORVALE_TEST_OPTIMISED)
                target_compile_options(${target} PRIVATE -Og)
            else()
                target_compile_options(${target} PRIVATE ${CORVALE_TEST_OPTIONS})
            endif()
            # Debug information is a third of a test unit's compile and is
            # thrown away at link below: the Windows tests compile without it,
            # and the native ones keep only line tables, which the sanitizers'
            # reports need, unless a debugger is asked for.
            if(CORVALE_TEST_DEBUG_INFO)
                # the flavour's own -g
            elseif(CORVALE_WINDOWS)
                target_compile_options(${target} PRIVATE -g0)
            else()
                target_compile_options(${target} PRIVATE -g1)
            endif()
            # Every Windows test program links the whole program statically,
            # and with its debug sections each weighs 30 to 90 MB: 2.4 GB for
            # one build's tests, enough to fill a crowded disk. Without them
            # they take a seventh of that; a failing test's crash still names
            # the module and address, and CORVALE_TEST_DEBUG_INFO=ON keeps the
            # sections for stepping through one in a debugger.
            if(CORVALE_WINDOWS AND type STREQUAL "EXECUTABLE" AND NOT CORVALE_TEST_DEBUG_INFO)
                target_link_options(${target} PRIVATE -Wl,--strip-debug)
            endif()
        else()
            set(test OFF)
        endif()
        if(CORVALE_LIBRARY_UNITY AND type STREQUAL "STATIC_LIBRARY")
            corvale_library_units(${target})
        endif()
        if(NOT CORVALE_WINDOWS OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH sources count)
        if(count LESS 2 AND NOT test)
            # Compiling the header would cost more than it saves. Test
            # programs share their group's header whatever their size.
            continue()
        endif()
        # Lets a compiler cache see through the header (GCC).
        target_compile_options(${target} PRIVATE -fpch-preprocess)
        corvale_is_win32_target(win ${target})
        if(win AND NOT CORVALE_CHECK_INCLUDES)
            set(headers ${CORVALE_PCH_WIN})
            set(group win)
        else()
            set(headers ${CORVALE_PCH_STD})
            set(group std)
        endif()
        if(test)
            corvale_precompiled_headers(${target} test_${group} ${headers} ${CORVALE_PCH_TEST})
        else()
            corvale_precompiled_headers(${target} lib_${group} ${headers})
        endif()
    endforeach()
endfunction()
