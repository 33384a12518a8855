// The address file's records: a headerless sequence of 345-byte card records
// in list order. Reading and writing here know no screen; every function
// returns 0 or the DOS error of its failure, which is then also the last DOS
// error (so that DosErrorText tells it). Paths are DOS paths.
#pragma once
#include <string>
#include <string_view>

#include "cards/card_list.h"

namespace records {

// Writes the cards into the file, replacing it atomically: an existing file
// stays untouched unless every record was written.
int writeAddressRecords(std::string_view path, const cards::CardList& cards);
// The two steps of writeAddressRecords, for a caller that shows progress in
// between: creating the file (a read-only file or a directory refuses with 5),
// then writing every record from first along next and closing the file, which
// completes the replacement (the error of the first failed write or of the
// close).
int createAddressFile(std::string_view path, int& handle);
int writeCardRecords(int handle, const cards::CardList& cards);

// Replaces the cards by those of the file; on a failed open the cards stay as
// they were, on a later failure the list is left empty. Ids and slots are
// taken as they are stored.
int readAddressRecords(std::string_view path, cards::CardList& cards);
// The two steps of readAddressRecords: opening the file with read and write
// access, as the program always did (a read-only file refuses with 5), then
// appending every record to the cards and closing the file. A failed read or
// a file that ends inside a record gives DOS_INVALID_FORMAT, a card that
// cannot be stored DOS_NOT_ENOUGH_MEMORY; the cards read before stay.
int openAddressFile(std::string_view path, int& handle);
int readCardRecords(int handle, cards::CardList& cards);

// The message for a load that failed while reading the records, as the
// program shows it: "FEHLER: UNGÜLTIGES DATEIFORMAT" for a file that ends
// inside a record or cannot be read, DosErrorText for the others.
std::string recordReadErrorText(int error);

} // namespace records
