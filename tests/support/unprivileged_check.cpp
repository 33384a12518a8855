/*
 * Runs a check in a forked child, under root as an unprivileged user, and turns the child's exit
 * code into a result of the current test. The directory is handed over before the fork, while the
 * process still has the right to give files away; the child then drops its rights, makes sure it
 * can reach the directory and runs the check. Only the exit code comes back, so each way of ending
 * has its own value.
 */
#include "support/unprivileged_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <system_error>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged {

namespace {

// How the child ended, as its exit code.
enum class Outcome { Passed = 0, Failed = 1, NotNobody = 2, Unreachable = 3 };

bool handToNobody(const std::filesystem::path& directory) {
    // lchown changes a symbolic link itself, not the file it points to, so nothing outside the
    // directory changes owner through a link.
    if (::lchown(directory.c_str(), NOBODY, NOBODY) != 0) {
        return false;
    }
    std::error_code error;
    const std::filesystem::recursive_directory_iterator end;
    for (std::filesystem::recursive_directory_iterator entry(directory, error);
         !error && entry != end; entry.increment(error)) {
        if (::lchown(entry->path().c_str(), NOBODY, NOBODY) != 0) {
            return false;
        }
    }
    // A failed step also ends the loop, so only the error code tells a complete walk from one that
    // broke off.
    return !error;
}

bool becomeNobody() {
    // The order matters: after setuid the process may no longer change its groups, so these go
    // first. The first failure stops the chain.
    return ::setgroups(0, nullptr) == 0 && ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0;
}

// True when an assertion of the current test failed since part `first`.
bool failedSince(int first) {
    const testing::TestResult& result =
        *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int part = first; part < result.total_part_count(); ++part) {
        if (result.GetTestPartResult(part).failed()) {
            return true;
        }
    }
    return false;
}

Outcome runInChild(const std::filesystem::path& directory, const std::function<void()>& check,
                   bool asNobody) {
    if (asNobody && !becomeNobody()) {
        return Outcome::NotNobody;
    }
    // access asks for the real user, which setuid has changed too when called by root. A closed
    // parent directory is thus reported as such and not as a failure of the check.
    if (::access(directory.c_str(), X_OK) != 0) {
        return Outcome::Unreachable;
    }
    // The child inherits a copy of the test's results so far. Counting from here keeps an earlier
    // failure from being blamed on this check.
    const int first =
        testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    check();
    return failedSince(first) ? Outcome::Failed : Outcome::Passed;
}

} // namespace

void runCheck(const std::filesystem::path& directory, const std::function<void()>& check) {
    const bool asNobody = ::geteuid() == 0;
    if (asNobody) {
        ASSERT_TRUE(handToNobody(directory)) << "could not hand " << directory << " to nobody";
    }
    // Text still buffered at the fork would exist in both processes and be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1) << "could not start the child process";
    if (child == 0) {
        const Outcome outcome = runInChild(directory, check, asNobody);
        // _exit does not flush stdio buffers, so the child's failure messages would be lost
        // without this. It also keeps the child from returning into the test run.
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(static_cast<int>(outcome));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so the switch below must not be reached for it.
    ASSERT_TRUE(WIFEXITED(status)) << "the check's process did not end by itself";
    switch (static_cast<Outcome>(WEXITSTATUS(status))) {
    case Outcome::Passed:
        break;
    case Outcome::Failed:
        ADD_FAILURE() << "the check failed" << (asNobody ? " as user nobody" : "")
                      << " (its failures above)";
        break;
    case Outcome::NotNobody:
        ADD_FAILURE() << "could not become user nobody";
        break;
    case Outcome::Unreachable:
        ADD_FAILURE() << directory << " cannot be reached" << (asNobody ? " by user nobody" : "");
        break;
    default:
        ADD_FAILURE() << "the check's process ended with " << WEXITSTATUS(status);
    }
}

} // namespace unprivileged
