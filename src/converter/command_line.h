// The converter's command line: its commands and options, taken apart into
// one plain record, and the help text.
#pragma once
#include <string>
#include <vector>

#include "converter/text_input.h"

namespace converter {

enum class Command { NONE, HELP, VERSION, EXPORT, IMPORT };
// VDIR: a folder of vCards, one card per file.
enum class Format { VCARD3, VCARD4, VCARD, CSV, GEDCOM, ICAL, DOT, VDIR };

struct Invocation {
    Command command = Command::NONE;
    // export: --to (vCard 3.0 unless given); import: --from.
    Format format = Format::VCARD3;
    // export --to vdir: the vCard version of the files (--version), 3 or 4.
    int vcardVersion = 4;
    bool append = false;
    bool keepCase = false;
    char delimiter = ',';
    // import: the character set of the inputs (--charset).
    Charset charset = Charset::UTF8;
    std::string addressFile;
    // export: the output file ("-" when left out), or the folder; import: the
    // input files, or the folders.
    std::vector<std::string> files;
    // Why the command line is wrong; empty when it is right.
    std::string usageError;
};

// Takes the arguments after the program name apart. "--" ends the options;
// "-" is a file (the standard input or output).
Invocation parseCommandLine(const std::vector<std::string>& arguments);

std::string helpText(const std::string& programName);
std::string versionText();
// The short reminder after a usage error.
std::string usageText(const std::string& programName);

} // namespace converter
