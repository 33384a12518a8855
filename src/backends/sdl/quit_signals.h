// SIGTERM and SIGHUP ask the program to quit, as the window's close button
// does: the handler only notes the signal and makes a pipe readable, so that
// a wait for host events (which also waits on the pipe) wakes at once, even
// when the signal arrives just before the wait begins.
#pragma once

namespace sdl {

// Installs the handlers (once; later calls do nothing).
void installQuitSignals();
// The pipe's reading end, to wait on beside the display; -1 before installing.
int quitSignalDescriptor();
// Whether a signal arrived that has not been taken yet.
bool quitSignalPending();
// True once for each batch of signals that arrived; empties the pipe.
bool takeQuitSignal();

} // namespace sdl
