#include "machine/print_command.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace machine {
namespace {

constexpr const char* SHELL = "/bin/sh";
constexpr std::size_t HELD_ERRORS_LIMIT = 64 * 1024;
constexpr std::size_t ERROR_CHUNK = 4096;
// The longest wait for the pipes in one step of finishPrintJobs: the end of a
// command cannot be waited for with them.
constexpr auto FINISH_STEP = std::chrono::milliseconds(10);

struct PrintJob {
    std::string command;
    std::string printout;
    std::size_t written = 0;
};

// The command of the front job while it runs. input is -1 once the printout
// is written or the command has stopped reading; errors is -1 once the
// command's standard error has ended.
struct RunningCommand {
    pid_t child = -1;
    int input = -1;
    int errors = -1;
};

struct PrintJobs {
    // The front job's command runs while running.child >= 0.
    std::deque<PrintJob> queued;
    RunningCommand running;
    bool failed = false;
};

struct ErrorHold {
    bool held = false;
    std::string kept;
};

PrintJobs jobs;
ErrorHold errorHold;

void closeDescriptor(int& descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

void setNonBlocking(int descriptor) {
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

void writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(descriptor, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

// Runs command through the shell with input as its standard input, errors
// as its standard error and its output going nowhere; false when it cannot
// be started.
bool spawnShell(std::string command, int input, int errors, pid_t& child) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    // The command gets the default SIGPIPE that the program itself ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaultSignals;
    sigemptyset(&defaultSignals);
    sigaddset(&defaultSignals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::string shellName = "sh";
    std::string option = "-c";
    char* arguments[] = {shellName.data(), option.data(), command.data(), nullptr};
    const int error = ::posix_spawn(&child, SHELL, &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}

// Starts the front job's command with two new pipes, for its standard input
// and its standard error; the program's ends do not block.
bool startFrontCommand() {
    int input[2] = {-1, -1};
    int errors[2] = {-1, -1};
    if (::pipe2(input, O_CLOEXEC) != 0) {
        return false;
    }
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }
    pid_t child = -1;
    const bool started = spawnShell(jobs.queued.front().command, input[0], errors[1], child);
    ::close(input[0]);
    ::close(errors[1]);
    if (!started) {
        ::close(input[1]);
        ::close(errors[0]);
        return false;
    }
    setNonBlocking(input[1]);
    setNonBlocking(errors[0]);
    jobs.running = {child, input[1], errors[0]};
    return true;
}

// Writes what the input pipe takes now. The pipe is closed once the
// printout is written, or when the command has stopped reading.
void feedCommand(PrintJob& job) {
    int& input = jobs.running.input;
    while (input >= 0 && job.written < job.printout.size()) {
        const std::string_view rest = std::string_view(job.printout).substr(job.written);
        const ssize_t put = ::write(input, rest.data(), rest.size());
        if (put > 0) {
            job.written += static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            closeDescriptor(input);
        }
    }
    closeDescriptor(input);
}

// Passes on what the command has written to standard error so far.
void passOnCommandErrors() {
    int& errors = jobs.running.errors;
    char chunk[ERROR_CHUNK];
    while (errors >= 0) {
        const ssize_t got = ::read(errors, chunk, sizeof chunk);
        if (got > 0) {
            passOnToStandardError(std::string_view(chunk, static_cast<std::size_t>(got)));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            closeDescriptor(errors);
        }
    }
}

// True once the running command has ended; a status other than 0, or an end
// by a signal, fails the job. A child reaped elsewhere counts as ended well.
bool commandEnded() {
    int status = 0;
    pid_t ended = ::waitpid(jobs.running.child, &status, WNOHANG);
    while (ended < 0 && errno == EINTR) {
        ended = ::waitpid(jobs.running.child, &status, WNOHANG);
    }
    if (ended == 0) {
        return false;
    }
    if (ended == jobs.running.child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        jobs.failed = true;
    }
    return true;
}

// What an ended command wrote last is passed on (a process it left running
// may keep its standard error open: that is not waited for).
void endFrontJob() {
    passOnCommandErrors();
    closeDescriptor(jobs.running.input);
    closeDescriptor(jobs.running.errors);
    jobs.running = {};
    jobs.queued.pop_front();
}

// Waits until a pipe of the running command can go on, or at most step.
void waitForPipes(std::chrono::milliseconds step) {
    pollfd pipes[2] = {{jobs.running.input, POLLOUT, 0}, {jobs.running.errors, POLLIN, 0}};
    ::poll(pipes, 2, static_cast<int>(step.count()));
}

int printoutsNotHanded() {
    return static_cast<int>(
        std::count_if(jobs.queued.begin(), jobs.queued.end(),
                      [](const PrintJob& job) { return job.written < job.printout.size(); }));
}

} // namespace

void queuePrintJob(const std::string& command, std::string printout) {
    jobs.queued.push_back({command, std::move(printout), 0});
}

bool advancePrintJobs() {
    while (!jobs.queued.empty()) {
        if (jobs.running.child < 0 && !startFrontCommand()) {
            jobs.failed = true;
            jobs.queued.pop_front();
            continue;
        }
        feedCommand(jobs.queued.front());
        passOnCommandErrors();
        if (!commandEnded()) {
            return true;
        }
        endFrontJob();
    }
    return false;
}

int finishPrintJobs(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (advancePrintJobs()) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        waitForPipes(std::min(left, FINISH_STEP));
    }
    const int notHanded = printoutsNotHanded();
    closeDescriptor(jobs.running.input);
    closeDescriptor(jobs.running.errors);
    jobs.running = {};
    jobs.queued.clear();
    return notHanded;
}

bool takePrintJobFailure() {
    const bool failed = jobs.failed;
    jobs.failed = false;
    return failed;
}

void holdPrintCommandErrors(bool hold) {
    errorHold.held = hold;
    if (!hold) {
        writeAll(STDERR_FILENO, errorHold.kept);
        errorHold.kept.clear();
    }
}

void passOnToStandardError(std::string_view text) {
    if (!errorHold.held) {
        writeAll(STDERR_FILENO, text);
        return;
    }
    const std::size_t room = HELD_ERRORS_LIMIT - errorHold.kept.size();
    errorHold.kept.append(text.substr(0, std::min(room, text.size())));
}

} // namespace machine
