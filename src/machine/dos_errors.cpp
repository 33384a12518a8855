#include "machine/dos_errors.h"

#include <cerrno>

namespace machine {
namespace {

int lastError = DOS_NO_ERROR;

// The code of a failure that is neither explained by errno nor by the operation.
int unexplainedFailure(HostOperation operation) {
    switch (operation) {
    case HostOperation::reading:
        return DOS_READ_FAULT;
    case HostOperation::writing:
        return DOS_WRITE_FAULT;
    case HostOperation::makingDirectory:
        return DOS_CANNOT_MAKE_DIRECTORY;
    case HostOperation::looking:
        break;
    }
    return DOS_GENERAL_FAILURE;
}

} // namespace

int dosLastError() {
    return lastError;
}

void setDosLastError(int code) {
    lastError = code;
}

int dosErrorFromHost(int hostError, HostOperation operation) {
    switch (hostError) {
    case ENOENT:
        return DOS_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return DOS_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return DOS_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
        return DOS_ACCESS_DENIED;
    case EROFS:
        return DOS_WRITE_PROTECTED;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return DOS_DRIVE_NOT_READY;
    case EEXIST:
        return DOS_FILE_EXISTS;
    case EIO:
        // A disk that fails while a file is looked up or opened fails a read.
        return operation == HostOperation::looking ? DOS_READ_FAULT
                                                   : unexplainedFailure(operation);
    default:
        return unexplainedFailure(operation);
    }
}

} // namespace machine
