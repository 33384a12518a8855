// The DOS extended error of the last failed drive or file call, and the mapping
// of the host's error numbers onto the DOS codes that the programs' messages
// know. Every failing machine call sets it; a successful call leaves it alone,
// as DOS does.
#pragma once

namespace machine {

constexpr int DOS_NO_ERROR = 0;
constexpr int DOS_FILE_NOT_FOUND = 2;
constexpr int DOS_PATH_NOT_FOUND = 3;
constexpr int DOS_TOO_MANY_OPEN_FILES = 4;
constexpr int DOS_ACCESS_DENIED = 5;
constexpr int DOS_INVALID_HANDLE = 6;
constexpr int DOS_NOT_ENOUGH_MEMORY = 8;
constexpr int DOS_INVALID_FORMAT = 11;
constexpr int DOS_INVALID_DRIVE = 15;
constexpr int DOS_NO_MORE_FILES = 18;
constexpr int DOS_WRITE_PROTECTED = 19;
constexpr int DOS_DRIVE_NOT_READY = 21;
constexpr int DOS_WRITE_FAULT = 29;
constexpr int DOS_READ_FAULT = 30;
constexpr int DOS_GENERAL_FAILURE = 31;
constexpr int DOS_FILE_EXISTS = 80;
constexpr int DOS_CANNOT_MAKE_DIRECTORY = 82;

// The extended error code of the last failed call (what DOS function 59h
// reports); 0 before any call failed.
int dosLastError();

// Sets the extended error; machine code calls it on every failure, tests use
// it to stage a code.
void setDosLastError(int code);

// What the host call was doing when it failed; decides the code of failures
// that DOS tells apart (EIO is a write fault while writing, a read fault while
// reading; an unexplained failure to make a directory is 82).
enum class HostOperation { looking, reading, writing, makingDirectory };

// The DOS code for the host's errno value hostError.
int dosErrorFromHost(int hostError, HostOperation operation);

} // namespace machine
