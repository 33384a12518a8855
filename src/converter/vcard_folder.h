// A folder of vCards, one card per file named after its UID (the layout that
// sync tools such as vdirsyncer and address books such as khard keep): the
// export writes it so that a second export of the same cards touches no file,
// and the import lists its files.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "converter/diagnostics.h"
#include "converter/exported_cards.h"
#include "converter/vcard_writer.h"

namespace converter {

// The name of a card's file: its UID with every character other than a
// letter, a digit or one of - _ + @ written as %XX (a dot too where it would
// start the name), then ".vcf". Different UIDs give different names.
std::string vcardFileNameOf(std::string_view uid);

// Whether the file of that name (no folder) with that text is one this
// export wrote: a single vCard whose PRODID line, of any version of the
// program, stands straight after VERSION, and whose name is vcardFileNameOf
// its UID. Lines may end in CR LF or LF (a sync tool's copy). Any other file
// is someone else's: a backup of the joined cards, a renamed copy.
bool isOwnVcardFile(std::string_view name, std::string_view text);

// Writes each card as a file of its own into folder, made if missing (its
// parent must exist). A file whose bytes would stay the same is left as it
// is, mtime and all; a changed one is replaced atomically (written beside it,
// renamed over it). A file of the folder that this export did not write is
// never touched: one with a card's name is warned about and the card left
// out. A file without a write permission bit is neither replaced nor removed,
// with a warning (by its mode, whoever runs the export). A second card whose
// file would have a name taken already is left out with a warning. Once every
// card is written, the files this export wrote earlier for cards that are
// gone are removed. The new files that killed exports left in the folder go
// as it is listed. Errors go to diagnostics.
void exportVcardFolder(const std::vector<ExportedCard>& cards, VcardVersion version,
                       const std::string& folder, Diagnostics& diagnostics);

// The paths of the folder's vCard files (plain files ending in .vcf, in any
// case, not hidden; subfolders not entered), sorted by name. False with the
// reason, as the program tells it, when the folder cannot be read.
bool vcardFilesOf(const std::string& folder, std::vector<std::string>& paths, std::string& reason);

} // namespace converter
