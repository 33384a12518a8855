/*
 * Checks that card lists survive writing to an address file and reading back, and that failures
 * come back as DOS error codes. Expected file contents are built from cardToRecord, record after
 * record with nothing between them. A recurring question is what the list holds after a failed
 * read: the old cards, the cards read so far, or none.
 */
#include "records/address_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "machine/dos_errors.h"
#include "machine/drives.h"
#include "support/allocation_failures.h"
#include "support/temporary_drive_fixture.h"

using cards::CardList;
using cards::clearCards;

namespace {

// Drive C: is an empty temporary directory; the tests use lists of their own.
class AddressRecordsTest : public TemporaryDriveTest {
  protected:
    CardList cards;

    void TearDown() override {
        failNothrowAllocation(0);
        clearCards(cards);
    }

    // Cards 1..n named A, B, C ..., each the next one's partner, with a byte
    // after the name's text as files from other machines have.
    static void addCards(CardList& list, int n) {
        // The partner number wraps round: with three cards, 1 points to 2, 2 to 3 and 3 back to 1;
        // a single card is its own partner. ASSERT_TRUE requires this function to return void.
        for (int i = 1; i <= n; ++i) {
            cards::PersonCard card;
            card.id = static_cast<std::int16_t>(i);
            card.fillRelations(card.id);
            card.name.set(std::string(1, static_cast<char>('A' + i - 1)));
            card.name.characters[14] = '\x7F';
            card.setRelation(cards::RelationKind::partner, static_cast<std::int16_t>(i % n + 1));
            ASSERT_TRUE(cards::appendCard(list, card));
        }
    }

    static std::string recordsOf(const CardList& list) {
        std::string bytes;
        for (const cards::CardNode* node = list.first; node != nullptr; node = node->next) {
            const auto record = cards::cardToRecord(node->card);
            bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
        }
        return bytes;
    }
};

TEST_F(AddressRecordsTest, WrittenCardsReadBackByteForByteInTheirOrder) {
    addCards(cards, 3);
    ASSERT_EQ(records::writeAddressRecords("C:\\FAMILIE", cards), 0);
    EXPECT_EQ(fileBytes("FAMILIE"), recordsOf(cards));

    // The list starts with a card of its own, so a read that appended would give 4 cards instead
    // of 3. The lower-case path must find the file written as FAMILIE.
    CardList loaded;
    addCards(loaded, 1);
    ASSERT_EQ(records::readAddressRecords("C:\\familie", loaded), 0);
    EXPECT_EQ(loaded.count, 3) << "the cards before are replaced";
    EXPECT_EQ(recordsOf(loaded), recordsOf(cards));
    EXPECT_EQ(loaded.current, nullptr) << "reading sets no current card";
    // TearDown clears only the fixture's list, so this local one is cleared here.
    clearCards(loaded);
}

TEST_F(AddressRecordsTest, FailuresGiveTheirDosError) {
    writeHostFile("GESPERRT", std::string(cards::CARD_RECORD_SIZE, '\0'));
    chmod(hostPath("GESPERRT").c_str(), 0444);
    std::filesystem::create_directory(hostPath("ORDNER"));
    writeHostFile("KURZ", std::string(2 * cards::CARD_RECORD_SIZE + 10, '\0'));
    struct Case {
        const char* path;
        int error;
        int cardsAfter;
    };
    // The first four paths fail at opening and leave the one card in place. KURZ opens, but its 10
    // bytes after two whole records are no full record, and by then the old card is gone.
    const Case cases[] = {
        {"C:\\FEHLT", machine::DOS_FILE_NOT_FOUND, 1},
        {"C:\\GESPERRT", machine::DOS_ACCESS_DENIED, 1},
        {"C:\\ORDNER", machine::DOS_ACCESS_DENIED, 1},
        {"Q:\\FEHLT", machine::DOS_INVALID_DRIVE, 1},
        {"C:\\KURZ", machine::DOS_INVALID_FORMAT, 0},
    };
    for (const Case& c : cases) {
        // Each case starts again with exactly one card, whatever the case before left.
        clearCards(cards);
        addCards(cards, 1);
        EXPECT_EQ(records::readAddressRecords(c.path, cards), c.error) << c.path;
        EXPECT_EQ(machine::dosLastError(), c.error) << c.path;
        EXPECT_EQ(cards.count, c.cardsAfter) << c.path << ": a failed open keeps the cards";
    }
    for (const char* path : {"C:\\GESPERRT", "C:\\ORDNER"}) {
        EXPECT_EQ(records::writeAddressRecords(path, cards), machine::DOS_ACCESS_DENIED) << path;
    }
    // The refused write must not have emptied or changed the file.
    EXPECT_EQ(fileBytes("GESPERRT"), std::string(cards::CARD_RECORD_SIZE, '\0'));
}

TEST_F(AddressRecordsTest, ACardThatCannotBeStoredEndsTheReadWithNotEnoughMemory) {
    addCards(cards, 3);
    ASSERT_EQ(records::writeAddressRecords("C:\\DREI", cards), 0);
    clearCards(cards);
    int handle = 0;
    ASSERT_EQ(records::openAddressFile("C:\\DREI", handle), 0);
    // The third card's allocation fails, so two cards are already in the list when the read ends.
    failNothrowAllocation(3);
    EXPECT_EQ(records::readCardRecords(handle, cards), machine::DOS_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(machine::dosLastError(), machine::DOS_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(cards.count, 2) << "the cards stored before stay for the caller";

    // Now the second card fails. The list still holds two cards from the read above, so a count of
    // 0 shows that both these and the first newly read card are removed.
    failNothrowAllocation(2);
    EXPECT_EQ(records::readAddressRecords("C:\\DREI", cards), machine::DOS_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(cards.count, 0) << "the whole-file read leaves no part of the file";
}

} // namespace
