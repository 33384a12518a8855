/*
 * Checks with one table how a host errno and the operation under way together decide the DOS error
 * code that the program sees.
 */
#include "machine/dos_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using machine::HostOperation;

TEST(DosErrorFromHost, MapsTheHostsErrorsAsTheDrivesAreDescribed) {
    struct Case {
        int hostError;
        HostOperation operation;
        int dosError;
    };
    // For most of these errors one operation stands for the rest, but EIO and ENOSPC depend on it:
    // EIO is a write fault when writing, a read fault when reading or looking, and a failed
    // directory when making one. EOVERFLOW ends as the general failure.
    const Case cases[] = {
        {ENOENT, HostOperation::looking, machine::DOS_FILE_NOT_FOUND},
        {ENOTDIR, HostOperation::looking, machine::DOS_PATH_NOT_FOUND},
        {EMFILE, HostOperation::looking, machine::DOS_TOO_MANY_OPEN_FILES},
        {ENFILE, HostOperation::reading, machine::DOS_TOO_MANY_OPEN_FILES},
        {EACCES, HostOperation::writing, machine::DOS_ACCESS_DENIED},
        {EPERM, HostOperation::makingDirectory, machine::DOS_ACCESS_DENIED},
        {EISDIR, HostOperation::looking, machine::DOS_ACCESS_DENIED},
        {EROFS, HostOperation::writing, machine::DOS_WRITE_PROTECTED},
        {EEXIST, HostOperation::makingDirectory, machine::DOS_FILE_EXISTS},
        {EIO, HostOperation::writing, machine::DOS_WRITE_FAULT},
        {EIO, HostOperation::reading, machine::DOS_READ_FAULT},
        {EIO, HostOperation::looking, machine::DOS_READ_FAULT},
        {EIO, HostOperation::makingDirectory, machine::DOS_CANNOT_MAKE_DIRECTORY},
        {ENOSPC, HostOperation::writing, machine::DOS_WRITE_FAULT},
        {ENOSPC, HostOperation::makingDirectory, machine::DOS_CANNOT_MAKE_DIRECTORY},
        {EOVERFLOW, HostOperation::looking, machine::DOS_GENERAL_FAILURE},
    };
    for (const Case& c : cases) {
        // The operation is cast for the message because a scoped enumeration has no stream output
        // of its own.
        EXPECT_EQ(machine::dosErrorFromHost(c.hostError, c.operation), c.dosError)
            << "errno " << c.hostError << ", operation " << static_cast<int>(c.operation);
    }
}

} // namespace
