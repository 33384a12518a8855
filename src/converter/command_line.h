// The converter's command line: its commands and options, taken apart into
// one plain record, and the help text.
#pragma once
#include <string>
#include <vector>

#include "converter/text_input.h"

namespace converter {

// CONVERT: import and export in one, the cards held in memory alone.
enum class Command { NONE, HELP, VERSION, EXPORT, IMPORT, CONVERT };
// VDIR: a folder of vCards, one card per file.
enum class Format { VCARD3, VCARD4, VCARD, CSV, GEDCOM, ICAL, DOT, VDIR };

struct Invocation {
    Command command = Command::NONE;
    // import and convert: the inputs' format (--from).
    Format from = Format::VCARD;
    // export and convert: the output's format (--to; vCard 3.0 unless given).
    Format to = Format::VCARD3;
    // --to vdir: the vCard version of the files (--version), 3 or 4.
    int vcardVersion = 4;
    bool append = false;
    bool keepCase = false;
    char delimiter = ',';
    // import and convert: the character set of the inputs (--charset).
    Charset charset = Charset::UTF8;
    // export and import; empty for convert.
    std::string addressFile;
    // import and convert: the input files, or the folders.
    std::vector<std::string> inputs;
    // export and convert: the output file ("-", the standard output, when
    // export leaves it out), or the folder.
    std::string output;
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
