// Saving and loading the card list as an address file: 345-byte records in
// list order, no header.
#include "addressfile/address_file.h"

#include <algorithm>
#include <vector>

#include "cards/card_list.h"
#include "common/dos_services.h"
#include "editing/status_line.h"
#include "machine/document_name.h"
#include "machine/dos_files.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/program_start.h"
#include "toolkit/drawing.h"
#include "toolkit/mouse.h"

// Set by saveUnderName and loadUnderName before they touch the disk, so a failed save or a missing
// file still leaves the new name here. The save dialog offers it as its starting name.
Text currentFileName;

namespace {

constexpr int FILE_NAME_LIMIT = 12;
// Records go to and come from the file in blocks of this many.
constexpr std::size_t RECORDS_PER_BLOCK = 1024;

void drawFileNamePanel(std::string_view caption) {
    drawBox(BOX_RAISED, 0, 8, 500, 0, 639, 20, caption);
}

// Writes every card from first along next; false at the first failed write.
bool writeCards(int handle) {
    // Cards are gathered into blocks of up to 1024 * 345 = 353280 bytes. The last node flushes
    // whatever is left, so 2500 cards go out as 1024, 1024 and 452 records. An empty list writes
    // nothing and counts as success.
    std::string block;
    block.reserve(RECORDS_PER_BLOCK * CARD_RECORD_SIZE);
    for (const CardNode* node = cardList.first; node != nullptr; node = node->next) {
        const auto record = cardToRecord(node->card);
        block.append(reinterpret_cast<const char*>(record.data()), record.size());
        if (block.size() >= RECORDS_PER_BLOCK * CARD_RECORD_SIZE || node->next == nullptr) {
            std::size_t written = 0;
            // A write that takes fewer bytes than asked is a failure too, even when the call
            // itself succeeds.
            if (!machine::writeFile(handle, block, written) || written != block.size()) {
                return false;
            }
            block.clear();
        }
    }
    return true;
}

// Appends every record of the file; false when a read fails or the file ends
// inside a record.
bool readCards(int handle) {
    // The size read here decides when the loop ends; a file of 0 bytes gives no cards and still
    // returns true.
    const std::int64_t size = machine::fileSize(handle);
    if (size < 0) {
        return false;
    }
    std::vector<char> block(RECORDS_PER_BLOCK * CARD_RECORD_SIZE);
    std::int64_t position = 0;
    std::array<std::uint8_t, CARD_RECORD_SIZE> record{};
    while (position < size) {
        std::size_t got = 0;
        // Reading nothing before the size is reached must end the load, since position would stop
        // advancing and the loop would never finish.
        if (!machine::readFile(handle, block.data(), block.size(), got) || got == 0) {
            return false;
        }
        std::size_t offset = 0;
        for (; offset + CARD_RECORD_SIZE <= got; offset += CARD_RECORD_SIZE) {
            std::copy_n(block.data() + offset, CARD_RECORD_SIZE, record.begin());
            appendCard(cardFromRecord(record));
        }
        position += static_cast<std::int64_t>(got);
        // Bytes left over after the whole records mean a broken file: 700 bytes give two cards
        // (690 bytes) and a rest of 10. The cards appended by then stay in the list until
        // refuseInvalidFile clears them.
        if (offset != got) {
            return false;
        }
    }
    return true;
}

// Takes over the handle and closes it, so the caller must not close it again. Clearing the list
// also drops the cards that readCards appended before it failed.
void refuseInvalidFile(int handle) {
    machine::closeFile(handle);
    clearCards();
    showStatus("FEHLER: UNG\x9A"
               "LTIGES DATEIFORMAT");
    drawFileNamePanel("");
    machine::setDocumentName("");
    drawEmptyForm();
}

// Every card released while cardsSaved keeps its value.
void releaseCardsKeepingSavedMark() {
    const bool saved = cardList.cardsSaved;
    clearCards();
    cardList.cardsSaved = saved;
}

void saveUnderName(const Text& name) {
    currentFileName = name;
    const int handle = machine::createFileReplacing(startDirectory + name);
    if (handle == machine::NO_FILE) {
        showStatus(DosErrorText());
        return;
    }
    drawFileNamePanel(currentFileName);
    showStatus("BITTE WARTEN: DATEI WIRD GESPEICHERT..");
    const bool written = writeCards(handle);
    // The error text is fetched before the close, which could set a DOS error of its own and hide
    // why the write failed.
    const Text writeError = written ? Text() : DosErrorText();
    const bool closed = machine::closeFile(handle);
    if (!written || !closed) {
        showStatus(written ? DosErrorText() : writeError);
        return;
    }
    showStatus("");
    // Reached only when both the write and the close succeeded. After a failure the mark keeps its
    // value, so unsaved cards still bring up the question in loadAddressFile.
    cardList.cardsSaved = true;
    machine::setDocumentName(currentFileName);
}

// Loads the named file; false when the load ended as an invalid file.
bool loadUnderName(const Text& name) {
    currentFileName = name;
    const Text path = startDirectory + name;
    // A missing file leaves the cards in memory alone; the true returned lets loadAddressFile show
    // the current card again.
    if (!pathExists(path, 63)) {
        showStatus(DosErrorText());
        return true;
    }
    const int handle = machine::openFileForReadWrite(path);
    if (handle == machine::NO_FILE) {
        showStatus(DosErrorText());
        currentFileName.clear();
        releaseCardsKeepingSavedMark();
        return true;
    }
    // The old cards go only once the file is open, and before readCards, which appends to whatever
    // the list holds.
    clearCards();
    showStatus("BITTE WARTEN: LADE DATEI");
    drawFileNamePanel(currentFileName);
    machine::setDocumentName(currentFileName);
    if (!readCards(handle)) {
        refuseInvalidFile(handle);
        return false;
    }
    machine::closeFile(handle);
    showStatus("");
    // Null after an empty file, in which case loadAddressFile shows no card.
    cardList.current = cardList.first;
    return true;
}

} // namespace

// An empty answer does nothing at all, while a cancelled one also forgets the current file name.
void saveAddressFile() {
    const Text name = askFileNameForSave().substr(0, FILE_NAME_LIMIT);
    if (name == CANCEL_MARK) {
        currentFileName.clear();
        showStatus("FUNKTION SPEICHERN ABGEBROCHEN..");
    } else if (!name.empty()) {
        saveUnderName(name);
    }
}

void loadAddressFile() {
    hidePointer();
    if (cardList.count > 0 && !cardList.cardsSaved) {
        if (askYesNo(currentFileName + " SPEICHERN")) {
            saveAddressFile();
        }
    }
    const Text name = askFileNameForLoad().substr(0, FILE_NAME_LIMIT);
    if (name == CANCEL_MARK) {
        showStatus("FUNKTION LADEN ABGEBROCHEN..");
    } else if (!name.empty() && !loadUnderName(name)) {
        // After an invalid file refuseInvalidFile has already drawn the empty form, so no card is
        // shown. The pointer hidden at the start has to come back on this path as well.
        showPointer();
        return;
    }
    if (cardList.current != nullptr) {
        showCard(false);
    }
    showPointer();
}
