# Writes the menu entry at install time. In:
#   SIPPKART_DESKTOP_ENTRY_TEMPLATE  sippkart.desktop.in
#   SIPPKART_DESKTOP_ENTRY_FILE      the entry to write, in its installed place
#   SIPPKART_LAUNCHER_PATH           the installed sippkart launcher
# The launcher's path is quoted for the Exec key as desktop entries want it:
# in double quotes, with ", `, $ and \ escaped by a backslash, and then every
# backslash doubled once more for the string value.
set(quoted "${SIPPKART_LAUNCHER_PATH}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(SIPPKART_EXEC "\"${quoted}\"")
message(STATUS "Installing: ${SIPPKART_DESKTOP_ENTRY_FILE}")
configure_file("${SIPPKART_DESKTOP_ENTRY_TEMPLATE}" "${SIPPKART_DESKTOP_ENTRY_FILE}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${SIPPKART_DESKTOP_ENTRY_FILE}")
