# Runs the include check on two small trees: one whose includes all follow
# the arrows, with units that include their own headers first (it must pass),
# and one with an upward include of each kind, a unit that includes its own
# header late and a header without "#pragma once" (it must fail and name
# every one of them).
#   cmake -DCHECK=<CheckLayers.cmake> -DHERE=<this folder> -P CheckLayersTest.cmake

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${HERE}/allowed -P ${CHECK}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the allowed tree was refused:\n${err}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${HERE}/upward -P ${CHECK}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
    message(FATAL_ERROR "the tree with upward includes passed")
endif()
string(REGEX REPLACE "[ \n\r\t]+" " " err "${err}")
set(expected
    "base/Thing.h: ../model/Document.h: a relative path around the layers"
    "controls/logic/Rules.h: controls/Button.h: controls_logic may include only"
    "framework/Widget.h: controls/Button.h: framework may include only"
    "framework/logic/Layout.h: framework/Canvas.h: framework_logic may include only"
    "model/Document.cpp: framework/Form.h: model may include only base, model"
    "model/Document.cpp: includes model/Document.h after other headers; it must come first"
    "framework/Widget.h: has no #pragma once")
foreach(line IN LISTS expected)
    string(FIND "${err}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "expected \"${line}\" in:\n${err}")
    endif()
endforeach()
string(FIND "${err}" "base/Color.h" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "an allowed include was reported:\n${err}")
endif()
