#pragma once
// Checks of what a directory's permissions refuse, which root is never
// refused: they run as user nobody when the tests run as root (as in CI).
#include <filesystem>
#include <functional>

namespace unprivileged {

// The user and group that a check runs as under root: nobody and nogroup.
constexpr unsigned NOBODY = 65534;

// Runs check in a child process and fails the current test when an
// assertion in it failed (the child prints its failures as usual). Under
// root the child is user nobody without other groups, and directory with all
// in it is first handed to nobody, so that its permission bits refuse the
// child what they refuse their owner. Nothing the child changes in the
// program's state reaches the test; what it changes on disk does.
void runCheck(const std::filesystem::path& directory, const std::function<void()>& check);

} // namespace unprivileged
