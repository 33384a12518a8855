# The installed desktop files. The launchers' own program directory needs no
# display.
set(desktop_environment "SIPPKART_BUILD_DIR=${CMAKE_BINARY_DIR};${e2e_sanitizer_settings}${SIPPKART_LEAK_OPTIONS}")
foreach(test desktop_user_directory_test)
    add_test(NAME ${test}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${test}.sh
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${desktop_environment}" TIMEOUT 120)
endforeach()
