/*
 * Returns unset and empty environment values alike as empty text, so an empty HOME also falls
 * through to the password database entry of the real user id.
 */
#include "machine/host_settings.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace machine {

std::string hostSetting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string hostHomeDirectory() {
    const std::string home = hostSetting("HOME");
    if (!home.empty()) {
        return home;
    }
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

} // namespace machine
