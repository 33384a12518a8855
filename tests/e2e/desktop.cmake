# The installed desktop files. The launchers' own program directory, the
# manual pages and the completion need no display.
set(desktop_environment "SIPPKART_BUILD_DIR=${CMAKE_BINARY_DIR};SIPPKART_SOURCE_DIR=${CMAKE_SOURCE_DIR};SIPPKART_MAN_DIR=${CMAKE_BINARY_DIR}/man;\
WANDLER=$<TARGET_FILE:wandler>;SIPPKART_COMPLETION=${CMAKE_SOURCE_DIR}/desktop/sippkart-wandler.bash-completion;\
${e2e_sanitizer_settings}${SIPPKART_LEAK_OPTIONS}")
foreach(test desktop_user_directory_test man_pages_test wandler_completion_test)
    add_test(NAME ${test}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${test}.sh
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${desktop_environment}" TIMEOUT 120)
endforeach()

