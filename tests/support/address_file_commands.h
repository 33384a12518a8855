#pragma once
// The SAVE and LOAD commands as a person gives them on the headless machine.
#include <string>

#include "addressfile/address_file.h"
#include "backends/headless/headless_host.h"

// SAVE under the name: its dialog offers the current name, Enter takes it.
inline void saveAs(const std::string& name) {
    currentFileName = name;
    headless::scriptKey(13);
    saveAddressFile();
}

// LOAD of the name, typed into the dialog and taken with Enter.
inline void loadNamed(const std::string& name) {
    headless::scriptText(name);
    headless::scriptKey(13);
    loadAddressFile();
}
