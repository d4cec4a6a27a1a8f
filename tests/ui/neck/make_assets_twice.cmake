# Runs the asset generator twice into fresh folders and fails unless both runs wrote the same
# files byte for byte. Called by ctest with -DGENERATOR=<program> -DWORK_DIR=<scratch folder>.
if(NOT GENERATOR OR NOT WORK_DIR)
    message(FATAL_ERROR "GENERATOR and WORK_DIR must be set")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
foreach(run first second)
    file(MAKE_DIRECTORY "${WORK_DIR}/${run}")
    execute_process(COMMAND "${GENERATOR}" "${WORK_DIR}/${run}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the generator failed on the ${run} run: ${status}")
    endif()
endforeach()
file(GLOB written RELATIVE "${WORK_DIR}/first" "${WORK_DIR}/first/*")
list(SORT written)
set(expected icon-128.png icon-16.png icon-24.png icon-256.png icon-32.png icon-48.png
             icon-64.png icon.svg neck.jpg neck@2x.jpg)
if(NOT written STREQUAL expected)
    message(FATAL_ERROR "the generator wrote '${written}', expected '${expected}'")
endif()
foreach(name IN LISTS written)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                            "${WORK_DIR}/first/${name}" "${WORK_DIR}/second/${name}"
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${name} differs between two runs of the generator")
    endif()
endforeach()
