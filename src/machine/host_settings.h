// What a program's start reads from the host: its environment settings and
// the user's home directory.
#pragma once
#include <string>

namespace machine {

// An environment setting, empty when it is not set.
std::string hostSetting(const char* name);
// The user's home directory: HOME, or the password database's entry.
std::string hostHomeDirectory();

} // namespace machine
