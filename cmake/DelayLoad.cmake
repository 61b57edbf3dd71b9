# System libraries that the program needs only on a later command (the file
# and colour dialogs, sounds, the update check's sockets, the transparent
# drawing of a few pictures) are delay-loaded:
# the system loads each, with the libraries it pulls in (the dialogs bring the
# printer spooler, the sounds the audio codecs), at the first call into it
# rather than at the start. Each is linked through an import library that
# dlltool makes, at configure time, from the toolchain's own import library of
# it: every function that one names, bound at its first call by the
# runtime's __delayLoadHelper2.
#
#   corvale_delay_load(<name>...)   e.g. corvale_delay_load(comdlg32 winmm)
#
# makes the target corvale_delay_<name> for each, to link in place of <name>.

function(corvale_delay_load)
    set(dir ${CMAKE_BINARY_DIR}/delayload)
    file(MAKE_DIRECTORY ${dir})
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(machine i386:x86-64)
        set(undecorate "")
    else()
        # 32-bit names carry a leading underscore and the stdcall suffix; the
        # library itself exports them bare.
        set(machine i386)
        set(undecorate --kill-at)
    endif()
    # Made again when this recipe changes, as when the toolchain's library does.
    set(recipe 2)
    foreach(name IN LISTS ARGN)
        set(target corvale_delay_${name})
        if(TARGET ${target})
            continue()
        endif()
        find_library(CORVALE_IMPORT_LIB_${name} NAMES ${name} REQUIRED)
        set(implib ${CORVALE_IMPORT_LIB_${name}})
        set(lib ${dir}/lib${name}_delay.a)
        set(helpers ${dir}/lib${name}_helpers.a)
        set(stamp ${dir}/${name}.source)
        # Made again only when the toolchain's import library changes.
        set(made "")
        if(EXISTS ${stamp})
            file(READ ${stamp} made)
        endif()
        file(TIMESTAMP ${implib} implib_time)
        if(NOT EXISTS ${lib} OR NOT made STREQUAL "${implib} ${implib_time} ${recipe}")
            execute_process(COMMAND ${CMAKE_NM} -g -A ${implib} OUTPUT_VARIABLE symbols
                            COMMAND_ERROR_IS_FATAL ANY)
            string(REPLACE "${implib}:" "" symbols "${symbols}")
            string(REGEX MATCHALL "[^\r\n]+" lines "${symbols}")
            set(def "LIBRARY ${name}.dll\nEXPORTS\n")
            set(members "")
            set(import_members "")
            foreach(line IN LISTS lines)
                string(REGEX REPLACE ":.*" "" member "${line}")
                list(APPEND members ${member})
                if(line MATCHES " I __imp_(.+)$")
                    set(export "${CMAKE_MATCH_1}")
                    if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
                        string(REGEX REPLACE "^_" "" export "${export}")
                    endif()
                    string(APPEND def "${export}\n")
                    list(APPEND import_members ${member})
                elseif(line MATCHES "_head_|_iname")
                    list(APPEND import_members ${member})
                endif()
            endforeach()
            file(WRITE ${dir}/${name}.def "${def}")
            file(REMOVE ${lib} ${helpers})
            execute_process(
                COMMAND ${CMAKE_DLLTOOL} -m ${machine} ${undecorate} -d ${dir}/${name}.def -D ${name}.dll -y ${lib}
                WORKING_DIRECTORY ${dir}
                COMMAND_ERROR_IS_FATAL ANY)
            if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
                # Each function's slot starts out holding the address of the
                # code in its member that calls __delayLoadHelper2: the
                # first call binds the slot. The 32-bit linker drops the code
                # of an import library's member whose function nobody calls
                # by its bare name, taking it for the "jmp *__imp_" stub
                # that a call through __imp_ does without; the slot then
                # holds zero and the first call jumps there. It picks those
                # members by their code sections: moved into a section not
                # marked as code, which still lands in the program's .text,
                # the thunks are kept.
                execute_process(
                    COMMAND ${CMAKE_OBJCOPY} --rename-section .text=.text$delay,contents,alloc,load,readonly,data
                            ${lib}
                    COMMAND_ERROR_IS_FATAL ANY)
            endif()
            # Beside its imports the toolchain's library holds a few routines
            # of its own (the sockets' name-lookup fallbacks): they go into a
            # library of their own, linked before the delayed imports so that
            # what they call is delayed too.
            list(REMOVE_DUPLICATES members)
            list(REMOVE_ITEM members ${import_members})
            if(members)
                set(extract ${dir}/${name}.helpers)
                file(REMOVE_RECURSE ${extract})
                file(MAKE_DIRECTORY ${extract})
                execute_process(COMMAND ${CMAKE_AR} x ${implib} ${members} WORKING_DIRECTORY ${extract}
                                COMMAND_ERROR_IS_FATAL ANY)
                execute_process(COMMAND ${CMAKE_AR} rcs ${helpers} ${members} WORKING_DIRECTORY ${extract}
                                COMMAND_ERROR_IS_FATAL ANY)
            endif()
            file(WRITE ${stamp} "${implib} ${implib_time} ${recipe}")
        endif()
        add_library(${target} INTERFACE IMPORTED GLOBAL)
        if(EXISTS ${helpers})
            set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${helpers};${lib}")
        else()
            set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${lib}")
        endif()
    endforeach()
endfunction()
