/*
 * Turns the argument list, without the program's name, into an Invocation, and makes the usage,
 * version and help texts. The first argument settles the command; a loop then sorts the rest into
 * options, which takeOption hands on, and positional arguments, which wait in Parsing. The files
 * and the rules between options are checked after the loop, because options may stand in any order
 * and after the files. Errors are not thrown: a non-empty usageError stops the parsing and goes
 * back in the Invocation, so a caller has to look at it before using the other fields.
 */
#include "converter/command_line.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace converter {
namespace {

// Matches the whole name, small letters only; any other name gives nullopt, which takeFormat turns
// into the usage error. The same names are spelt out by hand in takeFormat's message, in
// usageLines and in helpText, so a new format has to be added there too.
std::optional<Format> exportFormatOf(std::string_view name) {
    if (name == "vcard3") {
        return Format::VCARD3;
    }
    if (name == "vcard4") {
        return Format::VCARD4;
    }
    if (name == "csv") {
        return Format::CSV;
    }
    if (name == "gedcom") {
        return Format::GEDCOM;
    }
    if (name == "ical") {
        return Format::ICAL;
    }
    if (name == "dot") {
        return Format::DOT;
    }
    if (name == "vdir") {
        return Format::VDIR;
    }
    return std::nullopt;
}

// Reading takes one name for vCard whatever its version, writing needs the version in the name:
// "vcard" is refused after --to, and "vcard3" after --from.
std::optional<Format> importFormatOf(std::string_view name) {
    if (name == "vcard") {
        return Format::VCARD;
    }
    if (name == "csv") {
        return Format::CSV;
    }
    if (name == "gedcom") {
        return Format::GEDCOM;
    }
    if (name == "vdir") {
        return Format::VDIR;
    }
    return std::nullopt;
}

// The state the take functions share during one parse. It is filled by position in
// parseCommandLine, so a member added or moved here must be followed there.
struct Parsing {
    // A reference: the caller's vector must outlive the parse and must not change during it.
    const std::vector<std::string>& arguments;
    // The index of the first argument not yet used. Both the main loop and optionValue move it on;
    // it starts at 1 because argument 0 is the command.
    std::size_t next = 1;
    Invocation invocation;
    // Whether an option was given at all, which its value cannot tell: "--version 4" names the
    // default, yet must still be refused where no vdir is written.
    bool fromGiven = false;
    bool toGiven = false;
    bool delimiterGiven = false;
    bool versionGiven = false;
    std::vector<std::string> positional;
};

// The value of an option: after "=" in the same argument, or the next one.
std::optional<std::string> optionValue(Parsing& parsing, std::string_view argument,
                                       std::string_view option) {
    // For "--to=csv" and "--to", position 4 holds the "=" and the value starts at 5. "--to=" gives
    // an empty value, not nullopt, and the next argument is left alone.
    if (argument.size() > option.size() && argument[option.size()] == '=') {
        return std::string(argument.substr(option.size() + 1));
    }
    // The next argument is the value whatever it looks like: "--to --append" takes "--append" as
    // the format name, which is then refused. Moving next on keeps the main loop from seeing the
    // value again as a file or an option.
    if (parsing.next < parsing.arguments.size()) {
        return parsing.arguments[parsing.next++];
    }
    return std::nullopt;
}

// True for "--to" and "--to=csv" but not for "--total": without the test for "=" a longer word
// would pass for the option it begins with.
bool isOption(std::string_view argument, std::string_view option) {
    return argument == option || (argument.starts_with(option) && argument.size() > option.size() &&
                                  argument[option.size()] == '=');
}

// --to names the output's format (export, convert), --from the inputs'
// (import, convert).
void takeFormat(Parsing& parsing, std::string_view argument, std::string_view option) {
    Invocation& invocation = parsing.invocation;
    const bool output = option == "--to";
    // The command that may not have the option is import for --to and export for --from. Convert
    // is neither, so it takes both.
    if (invocation.command == (output ? Command::IMPORT : Command::EXPORT)) {
        invocation.usageError =
            std::string(option) + " belongs to " +
            (output ? "export; import takes --from" : "import; export takes --to");
        return;
    }
    const std::optional<std::string> value = optionValue(parsing, argument, option);
    // A missing value and an unknown name both end as nullopt; only the message below tells them
    // apart, quoting the value if there was one. When an option is repeated, the last one counts.
    const std::optional<Format> format = !value   ? std::nullopt
                                         : output ? exportFormatOf(*value)
                                                  : importFormatOf(*value);
    if (!format) {
        invocation.usageError =
            std::string(option) + " needs one of " +
            (output ? "vcard3, vcard4, csv, gedcom, ical, dot, vdir" : "vcard, csv, gedcom, vdir") +
            (value ? ", not '" + *value + "'" : "");
        return;
    }
    (output ? invocation.to : invocation.from) = *format;
    (output ? parsing.toGiven : parsing.fromGiven) = true;
}

void takeDelimiter(Parsing& parsing, std::string_view argument) {
    const std::optional<std::string> value = optionValue(parsing, argument, "--delimiter");
    // The size is counted in bytes, so a character that takes two bytes in UTF-8 is refused, as is
    // the empty value of "--delimiter=". A quote or a line break would be confused with CSV's own
    // marks.
    if (!value || value->size() != 1 || *value == "\"" || *value == "\r" || *value == "\n") {
        parsing.invocation.usageError =
            "--delimiter needs one character other than a quote or a line break, such as ';'";
        return;
    }
    parsing.invocation.delimiter = value->front();
    parsing.delimiterGiven = true;
}

// Reached only for a --version after the command; as the very first argument it asks for the
// program's version instead.
void takeVcardVersion(Parsing& parsing, std::string_view argument) {
    const std::optional<std::string> value = optionValue(parsing, argument, "--version");
    if (!value || (*value != "3" && *value != "4")) {
        parsing.invocation.usageError =
            "--version needs 3 or 4" + (value ? ", not '" + *value + "'" : std::string());
        return;
    }
    // Only "3" and "4" get past the check above, so whatever is not "3" is 4.
    parsing.invocation.vcardVersion = *value == "3" ? 3 : 4;
    parsing.versionGiven = true;
}

void takeCharset(Parsing& parsing, std::string_view argument) {
    const std::optional<std::string> value = optionValue(parsing, argument, "--charset");
    // Without a value charsetNamed is not asked, and the missing value runs into the same error as
    // an unknown name.
    const std::optional<Charset> charset = value ? charsetNamed(*value) : std::nullopt;
    if (!charset) {
        parsing.invocation.usageError = "--charset needs one of utf-8, latin1, cp1252" +
                                        (value ? ", not '" + *value + "'" : std::string());
        return;
    }
    parsing.invocation.charset = *charset;
}

// An option the command does not have falls through to the last branch: "--charset" with export is
// an unknown option. --to and --from go to takeFormat under every command, for a message that
// names the right one. --append and --keep-case are compared whole, so "--append=yes" is unknown
// too.
void takeOption(Parsing& parsing, const std::string& argument) {
    Invocation& invocation = parsing.invocation;
    const bool importing = invocation.command == Command::IMPORT;
    const bool exporting = invocation.command == Command::EXPORT;
    if (isOption(argument, "--to")) {
        takeFormat(parsing, argument, "--to");
    } else if (isOption(argument, "--from")) {
        takeFormat(parsing, argument, "--from");
    } else if (isOption(argument, "--delimiter")) {
        // Accepted here for every command; whether a CSV side exists is known only when all
        // options are read, so checkPositional decides.
        takeDelimiter(parsing, argument);
    } else if (isOption(argument, "--version") && !importing) {
        takeVcardVersion(parsing, argument);
    } else if (isOption(argument, "--charset") && !exporting) {
        takeCharset(parsing, argument);
    } else if (argument == "--append" && importing) {
        invocation.append = true;
    } else if (argument == "--keep-case" && !exporting) {
        invocation.keepCase = true;
    } else {
        invocation.usageError = "unknown option " + argument;
    }
}

// Only an argument that is exactly "-" means the standard stream; "./-" names a file.
bool namesStandardStream(const std::vector<std::string>& files) {
    return std::find(files.begin(), files.end(), "-") != files.end();
}

// The files of each command; false with the usage error when they are wrong.
bool takeFiles(Invocation& invocation, const std::vector<std::string>& files, bool fromGiven) {
    // Only export, import and convert get here, as help and version return earlier; the default
    // branch is therefore convert.
    switch (invocation.command) {
    case Command::EXPORT:
        if (files.empty() || files.size() > 2) {
            invocation.usageError = "export takes an address file and at most one output file";
            return false;
        }
        invocation.addressFile = files[0];
        // An output left out becomes "-", the same as if the user had written it.
        invocation.output = files.size() == 2 ? files[1] : "-";
        return true;
    case Command::IMPORT:
        // Export has a default format, but the input's format is never guessed, so --from must be
        // given.
        if (!fromGiven) {
            invocation.usageError = "import needs --from vcard, csv, gedcom or vdir";
            return false;
        }
        if (files.size() < 2) {
            invocation.usageError = "import takes an address file and at least one input file";
            return false;
        }
        invocation.addressFile = files[0];
        // With the files A, b and c, A is the address file and b and c are the inputs, in the
        // order given.
        invocation.inputs.assign(files.begin() + 1, files.end());
        return true;
    default:
        if (!fromGiven) {
            invocation.usageError = "convert needs --from vcard, csv, gedcom or vdir";
            return false;
        }
        if (files.size() < 2) {
            invocation.usageError = "convert takes at least one input file and an output file";
            return false;
        }
        // Convert has its output last: a, b and c give the inputs a and b and the output c. The
        // size check above makes sure that one input remains.
        invocation.inputs.assign(files.begin(), files.end() - 1);
        invocation.output = files.back();
        return true;
    }
}

// The files and the rules between the options.
void checkPositional(Parsing& parsing) {
    Invocation& invocation = parsing.invocation;
    if (!takeFiles(invocation, parsing.positional, parsing.fromGiven)) {
        return;
    }
    // A format counts only on a side the command has: import never sets invocation.to, so that
    // field must not decide anything there.
    const bool reading = invocation.command != Command::EXPORT;
    const bool writing = invocation.command != Command::IMPORT;
    const bool csv =
        (reading && invocation.from == Format::CSV) || (writing && invocation.to == Format::CSV);
    const bool folderOut = writing && invocation.to == Format::VDIR;
    // The first rule that fails gives the message, so the order of these branches matters: export
    // to a folder is tested before the general folder rule.
    if (invocation.append && invocation.addressFile == "-") {
        invocation.usageError = "--append needs an address file, not the standard output";
    } else if (folderOut && invocation.command == Command::EXPORT &&
               (parsing.positional.size() != 2 || invocation.output == "-")) {
        invocation.usageError = "--to vdir takes an address file and a folder";
    } else if (folderOut && invocation.output == "-") {
        // Only convert gets this far with "-" as its folder; export was caught by the branch
        // above.
        invocation.usageError = "--to vdir writes a folder, not the standard output";
    } else if (reading && invocation.from == Format::VDIR &&
               namesStandardStream(invocation.inputs)) {
        invocation.usageError = "--from vdir reads folders, not the standard input";
    } else if (parsing.delimiterGiven && !csv) {
        // For convert one CSV side is enough: "--from vcard --to csv" may have a delimiter.
        invocation.usageError = "--delimiter is for csv only";
    } else if (parsing.versionGiven && !folderOut) {
        invocation.usageError = "--version is for vdir only";
    }
}

// The three commands' usage, for the reminder and the help alike, within 80
// columns: each command's options on the line that names it and the lines
// under it.
std::string usageLines(const std::string& programName) {
    // Seven blanks, as wide as "Usage: ", put the program's name in the same column on each
    // command's line.
    const std::string next = "       " + programName;
    // The widest line is export's first, 60 columns plus the program's name, so a name of up to 20
    // characters keeps within the 80.
    return "Usage: " + programName +
           " export [--to vcard3|vcard4|csv|gedcom|ical|dot|vdir]\n"
           "         [--version 3|4] [--delimiter C] ADDRESSFILE [OUT]\n" +
           next +
           " import --from vcard|csv|gedcom|vdir [--append]\n"
           "         [--keep-case] [--charset NAME] [--delimiter C] ADDRESSFILE IN...\n" +
           next +
           " convert --from vcard|csv|gedcom|vdir\n"
           "         [--to vcard3|vcard4|csv|gedcom|ical|dot|vdir] [--version 3|4]\n"
           "         [--keep-case] [--charset NAME] [--delimiter C] IN... OUT\n";
}

} // namespace

Invocation parseCommandLine(const std::vector<std::string>& arguments) {
    Parsing parsing{arguments, 1, {}, false, false, false, false, {}};
    Invocation& invocation = parsing.invocation;
    // Must come before arguments[0] is read, which an empty vector does not have.
    if (arguments.empty()) {
        invocation.usageError = "a command is missing (export, import or convert)";
        return invocation;
    }
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h") {
        invocation.command = Command::HELP;
        return invocation;
    }
    if (first == "--version") {
        invocation.command = Command::VERSION;
        return invocation;
    }
    if (first == "export") {
        invocation.command = Command::EXPORT;
    } else if (first == "import") {
        invocation.command = Command::IMPORT;
    } else if (first == "convert") {
        invocation.command = Command::CONVERT;
    } else {
        invocation.usageError = "unknown command '" + first + "' (export, import or convert)";
        return invocation;
    }
    // Turns false at the first "--"; after it everything is a file, so "-- -b.csv" can name a file
    // that begins with a dash, and a second "--" is a file as well.
    bool options = true;
    // Stopping at the first error keeps a later one from replacing its message.
    while (parsing.next < arguments.size() && invocation.usageError.empty()) {
        // next is moved on before takeOption runs, so that optionValue finds the option's value
        // there.
        const std::string& argument = arguments[parsing.next++];
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            // Help wins over whatever follows it, but not over an error before it: "export --bogus
            // --help" reports the unknown option.
            invocation.command = Command::HELP;
            return invocation;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            // The size test lets a lone "-" through as a file, the standard input or output.
            takeOption(parsing, argument);
        } else {
            parsing.positional.push_back(argument);
        }
    }
    // Skipped after an error, since a complaint about the files would overwrite the real cause.
    if (invocation.usageError.empty()) {
        checkPositional(parsing);
    }
    return invocation;
}

// The short reminder; it shares usageLines with helpText, so the two cannot differ in the options
// they list.
std::string usageText(const std::string& programName) {
    return usageLines(programName) + "Try '" + programName + " --help' for more.\n";
}

std::string versionText() {
    return "WANDLER.EXE (SippKart) 1.0\n";
}

// The defaults and rules described here are plain text, tied to the parsing by nothing: a change
// to an option above needs the same change here.
std::string helpText(const std::string& programName) {
    return usageLines(programName) +
           "\n"
           "Converts SippKart address files to and from vCard (also a folder of them, one\n"
           "card per file), CSV and GEDCOM, and into iCalendar (the birthdays) and\n"
           "Graphviz (the family as a picture); convert turns one contacts format into\n"
           "another at once.\n"
           "Paths are the host's; '-' is the standard input or output. Output is written\n"
           "whole or not at all: after an error the old file is untouched. A device or a\n"
           "pipe (/dev/null, <(...), >(...)) is read or written as a stream. An output\n"
           "that is one of the inputs is refused.\n"
           "\n"
           "export  writes the cards of ADDRESSFILE to OUT (standard output if left out).\n"
           "  --to vcard3   vCard 3.0 (the default; what most contacts apps import)\n"
           "  --to vcard4   vCard 4.0 with GENDER, BIRTHPLACE, DEATHDATE, DEATHPLACE and the\n"
           "                family as RELATED (spouse, sibling, child, parent)\n"
           "  --to csv      one row per card: ID, the card form's fields, the five relation\n"
           "                slots (PARTNER GESCHW KIND VATER MUTTER) as the ids they name\n"
           "  --to gedcom   GEDCOM 5.5.1 for genealogy programs (INDI and FAM records)\n"
           "  --to ical     iCalendar for calendar programs: each living person's birthday\n"
           "                as a yearly all-day event (29 February on 28 February in common\n"
           "                years)\n"
           "  --to dot      the family as a Graphviz graph, generations in rows, partners\n"
           "                side by side (dot -Tpng OUT -o family.png draws it)\n"
           "  --to vdir     the folder OUT (made if missing) with one vCard per card, named\n"
           "                after its UID (UID.vcf), as vdirsyncer and khard keep them: a\n"
           "                file is rewritten only when its card changed, the files of\n"
           "                cards that are gone are removed; files that this export did not\n"
           "                write (no PRODID of WANDLER.EXE) are never touched\n"
           "  --version 3|4 the vCard version of the vdir files: 4 (the default, as only\n"
           "                vCard 4.0 carries the relations) or 3\n"
           "import  makes ADDRESSFILE (replacing it) from the cards of the IN files.\n"
           "  --from vcard  vCard 2.1, 3.0 or 4.0, several cards per file; RELATED links\n"
           "                between the imported cards become their relations\n"
           "  --from csv    a table with a header row naming columns as the export does,\n"
           "                or a contacts program's CSV export (Google, Outlook,\n"
           "                Thunderbird)\n"
           "  --from gedcom GEDCOM 5.5, 5.5.1 or 7.0 from genealogy programs: each INDI a\n"
           "                card, the FAM records its relations; UTF-8, UTF-16, ANSEL,\n"
           "                ANSI or ASCII as the header's CHAR (or the byte order mark)\n"
           "                says; a date that is no exact day is kept in REM\n"
           "  --from vdir   the IN folders: each .vcf file in them read as --from vcard\n"
           "                reads a file, in the order of their names (subfolders and\n"
           "                other files are left out); RELATED links between the cards\n"
           "                of all the files become their relations\n"
           "  --append      keep the cards of ADDRESSFILE; the new ones follow with the\n"
           "                next ids\n"
           "  --keep-case   keep small letters (by default texts become capitals, as the\n"
           "                program enters, searches and sorts them)\n"
           "  --charset NAME the character set of the IN files: utf-8 (the default),\n"
           "                latin1 (ISO-8859-1) or cp1252 (WINDOWS-1252); in a vCard, a\n"
           "                property's own CHARSET parameter goes first; a GEDCOM file\n"
           "                is read in its header's CHAR unless latin1 or cp1252 is given\n"
           "  --delimiter C the CSV delimiter, ',' unless told (';' for spreadsheets set\n"
           "                to German)\n"
           "convert writes OUT (a file, '-' or for --to vdir a folder) from the cards of\n"
           "        the IN files in one step, as import into an address file and export\n"
           "        from it would, with no address file between them: --from, --keep-case\n"
           "        and --charset as for import, --to and --version as for export, and\n"
           "        --delimiter for the side that is CSV (both if both are).\n"
           "\n"
           "Mapping (vCard): NAME and VORNAME are N and FN; ANREDE and TITEL (the\n"
           "academic title, e.g. DR.) are N's honorific prefixes, in this order, as\n"
           "contacts apps show a \"Dr.\" before the name; BERUF is TITLE (the job title of\n"
           "every contacts app; ROLE is rarely shown); GEB-NAME is X-MAIDENNAME; GEBOREN AM\n"
           "is BDAY; the address is ADR (street, town, postcode, country); TELEFON and\n"
           "TELEFAX are TEL voice and fax; REM is NOTE; each card has a UID that stays\n"
           "the same across exports. GEDCOM: OCCU and TITL.\n"
           "\n"
           "Texts become code page 437 on import: a character it lacks takes its closest\n"
           "form (L for \u0141) or '?'; a text too long for its field is cut; each change is\n"
           "a warning. Dates must be full dates (1960-05-12, 19600512, 12.05.1960, ...).\n"
           "\n"
           "Exit status: 0 done (warnings aside), 1 unreadable or invalid input or a\n"
           "failed write (nothing written), 2 wrong usage.\n";
}

} // namespace converter
