/*
 * Answers questions about files, directories and the printer through the machine layer and puts
 * the last DOS error into words. A failed call leaves its code in the machine's last error, which
 * both the message lookup and directoryExists read, so the order of calls matters. makePath works
 * through a path level by level with directoryExists and makeDirectory.
 */
#include "common/dos_services.h"

#include "machine/dos_errors.h"
#include "machine/dos_files.h"
#include "machine/printer.h"

namespace common {

namespace {

constexpr int ANY_ENTRY = 63;

struct ErrorMessage {
    int code = 0;
    const char* text = "";
};

// A hexadecimal escape takes in every hexadecimal digit after it, so a literal has to be split
// where one follows: "\x99FFNET" would swallow both F.
constexpr ErrorMessage ERROR_MESSAGES[] = {
    {2, "FEHLER: DATEI NICHT GEFUNDEN"},
    {3, "FEHLER: PFAD NICHT GEFUNDEN"},
    {4, "FEHLER: ZUVIELE DATEIEN GE\x99"
        "FFNET"},
    {5, "FEHLER: ZUGRIFF VERWEIGERT"},
    {11, "FEHLER: FALSCHES FORMAT"},
    {13, "FEHLER: FALSCHE DATEN"},
    {15, "FEHLER: UNBEKANNTES LAUFWERK"},
    {16, "FEHLER: VERZEICHNIS DARF NICHT ENTFERNT WERDEN"},
    {18, "FEHLER: KEINE WEITEREN DATEIEN"},
    {19, "FEHLER: MEDIUM SCHREIBGESCH\x9A"
         "TZT"},
    {21, "FEHLER: GER\x8E"
         "T NICHT BEREIT"},
    {23, "FEHLER: CRC"},
    {24, "FEHLER: FALSCHE DATENL\x8E"
         "NGE"},
    {27, "FEHLER: SEKTOR NICHT GEFUNDEN"},
    {29, "FEHLER: SCHREIBFEHLER"},
    {30, "FEHLER: LESEFEHLER"},
    {34, "FEHLER: DISKETTENWECHSEL"},
    {35, "FEHLER: FCB NICHT VERF\x9A"
         "GBAR"},
    {80, "FEHLER: DATEI EXISTIERT BEREITS"},
    {82, "FEHLER: VERZEICHNIS KANN NICHT ERSTELLT WERDEN"},
};

constexpr const char* GENERAL_ERROR_MESSAGE = "FEHLER: ALLGEMEINER FEHLER";

// The last DOS error in its low byte, as the error table compares it.
int lastErrorCode() {
    return machine::dosLastError() & 0xFF;
}

} // namespace

std::string DosErrorText() {
    const int code = lastErrorCode();
    for (const ErrorMessage& message : ERROR_MESSAGES) {
        if (message.code == code) {
            return message.text;
        }
    }
    return GENERAL_ERROR_MESSAGE;
}

bool printerReady() {
    return machine::printerAcceptsOutput();
}

bool pathExists(std::string_view path, int attributes) {
    machine::DosDirectoryEntry found;
    return machine::findFirstEntry(path, attributes, found);
}

bool directoryExists(std::string_view directory) {
    if (pathExists(std::string(directory) + "*.*", ANY_ENTRY)) {
        return true;
    }
    // The code must be read straight after the failed search; any other code, such as 3 for a path
    // not found, counts as no directory.
    return lastErrorCode() == machine::DOS_NO_MORE_FILES;
}

bool makeDirectory(std::string_view path) {
    return machine::createDirectory(path);
}

bool makePath(std::string_view path) {
    if (path.size() < 3) {
        return false;
    }
    std::string built(path.substr(0, 3));
    std::size_t i = 3;
    bool failed = false;
    do {
        // The last character is left out of the name and taken as its closing backslash: "C:\A\B\"
        // tests or creates "C:\A", then "C:\A\B".
        while (i + 1 < path.size() && path[i] != '\\') {
            built += path[i];
            ++i;
        }
        // The search needs the closing backslash, while creation takes the name without it.
        if (directoryExists(built + "\\") || makeDirectory(built)) {
            if (i < path.size()) {
                built += path[i];
            }
        } else {
            failed = true;
        }
        ++i;
    } while (built.size() < path.size() && !failed && i < path.size());
    return !failed && directoryExists(path);
}

} // namespace common
