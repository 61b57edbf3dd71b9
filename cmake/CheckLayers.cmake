# The layer check: every #include of a project header in a layer folder must
# point along an allowed arrow, or the build stops here, before compiling.
#   base <- model;  base <- framework/logic <- framework <- controls <- app
#   base <- platform (portable seam) <- framework, controls, app/logic
#   platform/win32 (the system's side) <- app only, which installs it
#   a logic/ folder includes only portable layers
# A folder's layer is the first rule below whose prefix its path starts with;
# it may include only its own layer and those listed with it. Folders outside
# the layers (tests/, bench/, fuzz/) may include anything.
#
# A unit with a header of its own name beside it includes that header first,
# before any other: compiling the unit then shows that the header stands
# alone, and the build's check of headers alone (tests/CMakeLists.txt) needs
# a unit of its own only for the headers that have none (and for those of the
# units listed below). Every header has "#pragma once", so that reading it
# twice is harmless.
#
# Run as a script: cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(layer_prefixes
    base/ platform/win32/ platform/ model/
    framework/logic/ framework/
    controls/logic/ controls/
    app/logic/ app/dialogs/logic/ app/)
set(layer_names
    base platform_win32 platform model
    framework_logic framework
    controls_logic controls
    app_logic app_logic app)

set(allowed_base base)
set(allowed_platform base platform)
set(allowed_platform_win32 base platform platform_win32)
set(allowed_model base model)
set(allowed_framework_logic base framework_logic)
set(allowed_framework base platform framework_logic framework)
set(allowed_controls_logic base framework_logic controls_logic)
set(allowed_controls base platform framework_logic framework controls_logic controls)
set(allowed_app_logic base platform model framework_logic controls_logic app_logic)
set(allowed_app base platform platform_win32 model framework_logic framework controls_logic controls app_logic app)

# The layer of a path relative to the tree, or "" for a path outside the layers.
function(layer_of path out)
    set(result "")
    list(LENGTH layer_prefixes n)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
        list(GET layer_prefixes ${i} prefix)
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
            list(GET layer_names ${i} result)
            break()
        endif()
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Units that must read other headers before their own, each with its reason.
set(own_header_later
    # The system's headers name the help entry points through macros that
    # would rename the help system's members: they are read and undone first.
    app/HelpRouter.cpp)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_DIR=<tree>")
endif()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/base/*" "${SOURCE_DIR}/platform/*" "${SOURCE_DIR}/model/*"
    "${SOURCE_DIR}/framework/*" "${SOURCE_DIR}/controls/*" "${SOURCE_DIR}/app/*")
list(FILTER files INCLUDE REGEX "\\.(h|hpp|cpp|c|inl)$")
list(SORT files)

set(faults "")
foreach(file IN LISTS files)
    layer_of("${file}" from)
    if(from STREQUAL "")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    if(file MATCHES "\\.h$")
        file(STRINGS "${SOURCE_DIR}/${file}" once REGEX "^[ \t]*#[ \t]*pragma[ \t]+once")
        if(NOT once)
            string(APPEND faults "  ${file}: has no #pragma once\n")
        endif()
    endif()
    string(REGEX REPLACE "\\.cpp$" ".h" own "${file}")
    if(file MATCHES "\\.cpp$" AND EXISTS "${SOURCE_DIR}/${own}" AND NOT file IN_LIST own_header_later)
        set(first "")
        if(lines)
            list(GET lines 0 first)
        endif()
        if(NOT first MATCHES "^[ \t]*#[ \t]*include[ \t]*\"${own}\"")
            string(APPEND faults "  ${file}: includes ${own} after other headers; it must come first\n")
        endif()
    endif()
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target "${line}")
        if(target MATCHES "(^|/)\\.\\.(/|$)")
            string(APPEND faults "  ${file}: ${target}: a relative path around the layers\n")
            continue()
        endif()
        layer_of("${target}" to)
        if(to STREQUAL "" OR to IN_LIST allowed_${from})
            continue()
        endif()
        string(REPLACE ";" ", " may "${allowed_${from}}")
        string(APPEND faults "  ${file}: ${target}: ${from} may include only ${may}\n")
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes against the layers, a unit that does not include its own header first, or a header without #pragma once:\n${faults}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
