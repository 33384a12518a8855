/*
 * Defines the shared text, which is empty until program start assigns it.
 */
#include "common/start_directory.h"

Text startDirectory;
