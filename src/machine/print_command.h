// The jobs of a print command: each printout, collected whole, is handed to
// its command, run by /bin/sh, as the command's standard input. The jobs run
// one after another in the order queued, and the program never waits for
// one: every poll of the host advances them as far as they go without
// waiting. The command's standard output goes to /dev/null; its standard
// error is passed on to the program's.
#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace machine {

// Queues a printout (bytes as they are to be printed) for the command.
void queuePrintJob(const std::string& command, std::string printout);

// Starts the next job's command once the one before has ended, writes what
// the command's input pipe takes, passes on what it wrote to standard error
// and notices its end; never waits. A command that cannot be started, or
// ends with a status other than 0 or by a signal, is a failure; the jobs
// after it run all the same. True while a job is queued or its command runs.
bool advancePrintJobs();

// Advances the jobs, waiting for their pipes in between, until none is left
// or limit has passed; then forgets the rest. Gives the number of printouts
// not handed whole to their command: the queued ones and one whose command
// has not taken all of it yet. A command that has taken its printout but
// still runs is left to itself.
int finishPrintJobs(std::chrono::milliseconds limit);

// True when a job has failed since the last call.
bool takePrintJobFailure();

// While held, what the print command writes to standard error, and the
// printer's own messages, are kept (the first 64 KiB at most) and written
// out when the hold ends.
void holdPrintCommandErrors(bool hold);

// Writes text to standard error, or keeps it while held.
void passOnToStandardError(std::string_view text);

} // namespace machine
