# The converter run as a person runs it: WANDLER.EXE on files, its output
# read back by parsers that nobody here wrote (python3-vobject, libgedcom-perl,
# python3-icalendar, ical.js from the npm registry in SIPPKART_NPM_DIR, by
# default the build's npm folder) and by the programs a person opens it with
# (gramps, khard, graphviz's dot, whose picture of a family is kept in the
# build's screenshots/ for the README), and synced to a CardDAV server
# (radicale, vdirsyncer).
# Plain command-line runs: they need no display and run in the sanitizer
# build as well.
add_executable(converter_sample_file ${CMAKE_SOURCE_DIR}/tests/converter/sample/sample_family_file.cpp)
target_link_libraries(converter_sample_file PRIVATE records)

set(converter_command_tests converter_round_trip_test converter_outside_parsers_test
    converter_outside_programs_test converter_bad_input_test converter_birthday_calendar_test
    converter_family_graph_test converter_shell_paths_test
    converter_interop_corpus_test converter_contacts_exports_test converter_gramps_import_test
    converter_vdir_sync_test)
foreach(test ${converter_command_tests})
    add_test(NAME ${test}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${test}.sh
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "WANDLER=$<TARGET_FILE:wandler>;SAMPLE_FILE=$<TARGET_FILE:converter_sample_file>;CONVERTER_BUILD_DIR=${CMAKE_BINARY_DIR};E2E_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots;${SIPPKART_LEAK_OPTIONS}"
        TIMEOUT 120)
endforeach()
