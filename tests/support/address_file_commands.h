#pragma once
// The SAVE and LOAD commands as a person gives them on the headless machine.
#include <string>

#include "backends/headless/headless_host.h"
#include "cards/card_model_state.h"
#include "file_commands/save_and_load_commands.h"

// SAVE under the name: its dialog offers the current name, Enter takes it.
inline void saveAs(const std::string& name) {
    cards::cardModel.fileName = name;
    headless::scriptKey(13);
    file_commands::saveCommand();
}

// LOAD of the name, typed into the dialog and taken with Enter.
inline void loadNamed(const std::string& name) {
    headless::scriptText(name);
    headless::scriptKey(13);
    file_commands::loadCommand();
}
