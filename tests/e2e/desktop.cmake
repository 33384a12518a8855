# The installed desktop files and the Debian package. The launchers' own
# program directory, the manual pages and the completion need no display;
# the package is built once (package_build) for the tests that read it, and
# installed, as root, into a throw-away root where an unprivileged user
# starts it under X.
set(desktop_environment "SIPPKART_BUILD_DIR=${CMAKE_BINARY_DIR};SIPPKART_SOURCE_DIR=${CMAKE_SOURCE_DIR};SIPPKART_MAN_DIR=${CMAKE_BINARY_DIR}/man;\
WANDLER=$<TARGET_FILE:wandler>;SIPPKART_COMPLETION=${CMAKE_SOURCE_DIR}/desktop/sippkart-wandler.bash-completion;\
SIPPKART_PACKAGE_DIR=${CMAKE_BINARY_DIR}/package;${e2e_sanitizer_settings}${SIPPKART_LEAK_OPTIONS}")
foreach(test desktop_user_directory_test man_pages_test wandler_completion_test package_contents_test)
    add_test(NAME ${test}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${test}.sh
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${desktop_environment}" TIMEOUT 120)
endforeach()

add_test(NAME package_build
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/package.sh --no-build ${CMAKE_BINARY_DIR}
        ${CMAKE_BINARY_DIR}/package)
set_tests_properties(package_build PROPERTIES FIXTURES_SETUP sippkart_package TIMEOUT 120)
set_tests_properties(package_contents_test PROPERTIES FIXTURES_REQUIRED sippkart_package)

# Changes nothing outside its temporary directory, but needs root for dpkg
# and to start the program as another user; skipped otherwise.
add_test(NAME e2e_package_install_test
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package_install_test.sh
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(e2e_package_install_test PROPERTIES
    ENVIRONMENT "SIPPKART_DIST_DIR=${SIPPKART_DIST_DIR};${desktop_environment}"
    FIXTURES_REQUIRED sippkart_package
    SKIP_RETURN_CODE 77
    TIMEOUT 180
    LABELS e2e)
