#include "converter/vcard_folder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/dos_services.h"
#include "converter/card_columns.h"
#include "converter/host_files.h"
#include "machine/code_page_437.h"
#include "machine/dos_errors.h"
#include "machine/dos_files.h"

namespace converter {
namespace {

// The line that marks a file as this export's, after VERSION; a later
// version of the program still knows the files by the part before the number.
constexpr std::string_view PRODID_LINE = "PRODID:-//SippKart//WANDLER.EXE 1.0//EN\r\n";
constexpr std::string_view OWN_PRODID = "PRODID:-//SippKart//WANDLER.EXE ";

constexpr std::string_view VCARD_EXTENSION = ".vcf";

// A card's new file while it is written is ".NAME.new-PID-COUNT" beside NAME,
// as the machine names a replacement's, and locked while it is open.
constexpr std::string_view NEW_FILE_INFIX = ".new-";

// What listing the folder does with the new files that killed exports left.
enum class Leftovers { KEPT, REMOVED };

std::string reasonOf(int dosError) {
    machine::setDosLastError(dosError);
    return machine::cp437ToUtf8(common::DosErrorText());
}

// The reason for the host's errno about a folder: a folder that is missing,
// or whose parent is, is a path not found, as DOS tells it.
std::string folderReasonOf(int hostError, machine::HostOperation operation) {
    const int dosError = machine::dosErrorFromHost(hostError, operation);
    return reasonOf(dosError == machine::DOS_FILE_NOT_FOUND ? machine::DOS_PATH_NOT_FOUND
                                                            : dosError);
}

std::string pathIn(const std::string& folder, const std::string& name) {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

bool isVcardFileName(std::string_view name) {
    if (name.starts_with('.') || name.size() <= VCARD_EXTENSION.size()) {
        return false;
    }
    const std::string_view extension = name.substr(name.size() - VCARD_EXTENSION.size());
    return std::equal(
        extension.begin(), extension.end(), VCARD_EXTENSION.begin(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The process id in the name of a card's new file (".NAME.vcf.new-PID-COUNT");
// 0 when the name is no such file's.
pid_t writerOfNewFile(std::string_view name) {
    const std::size_t infix = name.rfind(NEW_FILE_INFIX);
    if (!name.starts_with('.') || infix == std::string_view::npos ||
        !isVcardFileName(name.substr(1, infix - 1))) {
        return 0;
    }
    return machine::newFileWriter(name.substr(infix + NEW_FILE_INFIX.size()));
}

// The names of the folder's entries that look like vCard files, sorted;
// false with the reason when it cannot be read. In the same pass the new
// files of killed exports are removed when asked.
bool vcardNamesIn(const std::string& folder, Leftovers leftovers, std::vector<std::string>& names,
                  std::string& reason) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        reason = folderReasonOf(errno, machine::HostOperation::looking);
        return false;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
        if (isVcardFileName(entry->d_name)) {
            names.emplace_back(entry->d_name);
        } else if (leftovers == Leftovers::REMOVED) {
            const std::string path = pathIn(folder, entry->d_name);
            if (machine::isAbandonedNewFile(path, writerOfNewFile(entry->d_name))) {
                ::unlink(path.c_str());
            }
        }
        errno = 0;
    }
    const int readError = errno;
    ::closedir(directory);
    if (readError != 0) {
        reason = reasonOf(machine::dosErrorFromHost(readError, machine::HostOperation::reading));
        return false;
    }
    std::sort(names.begin(), names.end());
    return true;
}

// A file without any write permission bit is kept as it is, as the
// program's other outputs refuse to replace it; by the mode, not by what
// access(2) tells, which allows root everything.
bool markedReadOnly(const struct stat& status) {
    return (status.st_mode & 0222) == 0;
}

std::string readOnlyText() {
    return "is read-only (" + reasonOf(machine::DOS_ACCESS_DENIED) + ")";
}

// Makes the folder when it is missing; false with the error otherwise.
bool ensureFolder(const std::string& folder, Diagnostics& diagnostics) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            return true;
        }
        fail(diagnostics, {folder, 0},
             "cannot write: " + reasonOf(machine::DOS_PATH_NOT_FOUND) + " (no folder)");
        return false;
    }
    if (errno != ENOENT || ::mkdir(folder.c_str(), 0777) != 0) {
        fail(diagnostics, {folder, 0},
             "cannot write: " + folderReasonOf(errno, machine::HostOperation::makingDirectory));
        return false;
    }
    return true;
}

// The card's vCard with the PRODID line after VERSION.
std::string fileTextOf(const std::vector<ExportedCard>& cards, std::size_t position,
                       VcardVersion version) {
    std::string text;
    appendVcards(text, cards, position, position + 1, version);
    // After VERSION, or where it is missing after BEGIN.
    const std::size_t versionLine = text.find("\r\nVERSION:");
    const std::size_t lineEnd =
        text.find("\r\n", versionLine == std::string::npos ? 0 : versionLine + 2);
    text.insert(lineEnd == std::string::npos ? text.size() : lineEnd + 2, PRODID_LINE);
    return text;
}

// Writes the bytes as the file at path: into a new hidden file beside it
// (".NAME.new-PID-COUNT", locked while open), renamed over it once whole,
// with the mode of the file it replaces. The converter's writeWholeFile does
// the same, but looks through the whole folder for files that killed writers
// left each time, which for a folder of thousands of cards takes longer than
// the export; the export clears them once, as it lists the folder.
bool replaceFile(const std::string& path, std::string_view bytes, std::string& reason) {
    static unsigned counter = 0;
    const std::size_t slash = path.rfind('/') + 1;
    const std::string temporary = path.substr(0, slash) + "." + path.substr(slash) +
                                  std::string(NEW_FILE_INFIX) + std::to_string(::getpid()) + "-" +
                                  std::to_string(++counter);
    struct stat status {};
    const bool replacing = ::stat(path.c_str(), &status) == 0;
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
        reason = folderReasonOf(errno, machine::HostOperation::writing);
        return false;
    }
    ::flock(descriptor, LOCK_EX | LOCK_NB);
    int hostError = replacing && ::fchmod(descriptor, status.st_mode & 07777) != 0 ? errno : 0;
    while (hostError == 0 && !bytes.empty()) {
        const ssize_t put = ::write(descriptor, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        hostError = put < 0 ? errno : put == 0 ? EIO : 0;
        bytes.remove_prefix(put > 0 ? static_cast<std::size_t>(put) : 0);
    }
    if (::close(descriptor) != 0 && hostError == 0) {
        hostError = errno;
    }
    if (hostError == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        hostError = errno;
    }
    if (hostError != 0) {
        ::unlink(temporary.c_str());
        reason = reasonOf(machine::dosErrorFromHost(hostError, machine::HostOperation::writing));
    }
    return hostError == 0;
}

std::string labelOf(const ExportedCard& card) {
    return cardLabel(card.id, textOf(card, NAME), textOf(card, FIRST_NAME));
}

// Writes the card's file unless it holds these bytes already; false after an
// error. A file of the same name that is not this export's stays, as does a
// read-only one.
bool writeCardFile(const std::string& folder, const std::string& name, const std::string& text,
                   const ExportedCard& card, Diagnostics& diagnostics) {
    const std::string path = pathIn(folder, name);
    std::string old;
    std::string reason;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            warn(diagnostics, {path, 0},
                 "is no plain file; left as it is, without " + labelOf(card));
            return true;
        }
        if (!readWholeFile(path, old, reason)) {
            fail(diagnostics, {path, 0}, "cannot read: " + reason);
            return false;
        }
        if (!isOwnVcardFile(name, old)) {
            warn(diagnostics, {path, 0},
                 "was not written by this export; left as it is, without " + labelOf(card));
            return true;
        }
        if (old == text) {
            return true;
        }
        if (markedReadOnly(status)) {
            warn(diagnostics, {path, 0},
                 readOnlyText() + "; left as it is, without " + labelOf(card));
            return true;
        }
    }
    if (!replaceFile(path, text, reason)) {
        fail(diagnostics, {path, 0}, "cannot write: " + reason);
        return false;
    }
    return true;
}

// Removes the files this export wrote whose names no card has now.
void removeGoneCards(const std::string& folder, const std::vector<std::string>& names,
                     const std::map<std::string, std::size_t>& kept, Diagnostics& diagnostics) {
    for (const std::string& name : names) {
        const std::string path = pathIn(folder, name);
        std::string text;
        std::string reason;
        struct stat status {};
        if (kept.contains(name) || ::lstat(path.c_str(), &status) != 0 ||
            !S_ISREG(status.st_mode) || !readWholeFile(path, text, reason) ||
            !isOwnVcardFile(name, text)) {
            continue;
        }
        if (markedReadOnly(status)) {
            warn(diagnostics, {path, 0}, readOnlyText() + "; kept, though its card is gone");
            continue;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            fail(diagnostics, {path, 0},
                 "cannot remove: " +
                     reasonOf(machine::dosErrorFromHost(errno, machine::HostOperation::writing)));
        }
    }
}

} // namespace

std::string vcardFileNameOf(std::string_view uid) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string name;
    name.reserve(uid.size() + 16);
    for (const char c : uid) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool safe = std::isalnum(byte) || c == '-' || c == '_' || c == '+' || c == '@' ||
                          (c == '.' && !name.empty());
        if (safe) {
            name += c;
        } else {
            name += '%';
            name += HEX[byte >> 4];
            name += HEX[byte & 0xF];
        }
    }
    name.append(VCARD_EXTENSION);
    return name;
}

bool isOwnVcardFile(std::string_view name, std::string_view text) {
    // Line by line: BEGIN, VERSION, the PRODID, then up to the one END that
    // ends the text, no second BEGIN on the way, the first UID naming the file.
    std::size_t lineNumber = 0;
    bool named = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        ++lineNumber;
        const bool fits = lineNumber == 1   ? line == "BEGIN:VCARD"
                          : lineNumber == 2 ? line.starts_with("VERSION:")
                          : lineNumber == 3 ? line.starts_with(OWN_PRODID)
                                            : line != "BEGIN:VCARD";
        if (!fits) {
            return false;
        }
        if (line.starts_with("UID:") && !named) {
            if (vcardFileNameOf(line.substr(4)) != name) {
                return false;
            }
            named = true;
        }
        if (line == "END:VCARD") {
            return named && text.empty();
        }
    }
    return false;
}

void exportVcardFolder(const std::vector<ExportedCard>& cards, VcardVersion version,
                       const std::string& folder, Diagnostics& diagnostics) {
    std::vector<std::string> names;
    std::string reason;
    if (!ensureFolder(folder, diagnostics)) {
        return;
    }
    if (!vcardNamesIn(folder, Leftovers::REMOVED, names, reason)) {
        fail(diagnostics, {folder, 0}, "cannot read: " + reason);
        return;
    }
    // Each card's file name with the position of the card it is for.
    std::map<std::string, std::size_t> cardNames;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string name = vcardFileNameOf(uidText(cards[i]));
        const auto [taken, added] = cardNames.emplace(name, i);
        if (!added) {
            warn(diagnostics, {pathIn(folder, name), 0},
                 "is the file of " + labelOf(cards[taken->second]) +
                     " already; left out: " + labelOf(cards[i]));
            continue;
        }
        if (!writeCardFile(folder, name, fileTextOf(cards, i, version), cards[i], diagnostics)) {
            return;
        }
    }
    removeGoneCards(folder, names, cardNames, diagnostics);
}

bool vcardFilesOf(const std::string& folder, std::vector<std::string>& paths, std::string& reason) {
    std::vector<std::string> names;
    if (!vcardNamesIn(folder, Leftovers::KEPT, names, reason)) {
        return false;
    }
    for (const std::string& name : names) {
        std::string path = pathIn(folder, name);
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            paths.push_back(std::move(path));
        }
    }
    return true;
}

} // namespace converter
