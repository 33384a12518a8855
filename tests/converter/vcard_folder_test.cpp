/*
 * Tests the folder with one vCard file per card, as target of an export and source of an import,
 * mostly by running the converter's commands in a temporary directory. A test builds a family in
 * the global card list, saves it with saveFamily and lets run() export the saved file, so a later
 * change to the list reaches the folder only after another saveFamily. Stamps of inode and mtime,
 * taken between two exports, show which files were touched. fileOfCard works from the list as it
 * stands at the call, so the name of a card about to be deleted has to be fetched beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cards/card_model_state.h"
#include "converter/card_columns.h"
#include "converter/conversions.h"
#include "converter/host_files.h"
#include "converter/vcard_folder.h"
#include "scratch_directory.h"
#include "support/card_families.h"

namespace {

// A file as a sync tool sees it: the same inode and mtime mean untouched.
struct FileStamp {
    // A file replaced by renaming a new one over it usually shows another inode; one written in
    // place keeps its inode and is caught by the mtime.
    ino_t inode = 0;
    std::int64_t mtime = 0;
    // Also provides the != that changesSince uses, so a difference in either member counts as a
    // rewrite.
    bool operator==(const FileStamp&) const = default;
};

// Long ago, so that a rewrite shows whatever the file system's clock.
constexpr std::int64_t OLD_TIME = 1000000000;

// What an export did to the folder, file by file.
struct FolderChanges {
    std::vector<std::string> rewritten;
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

// Each test works in an empty temporary directory, on the card list.
class VcardFolderTest : public CardListTest, protected ScratchDirectory {
  protected:
    // Holds the cards loaded back from an address file, while the global list stays as the
    // reference to compare with.
    cards::CardList imported;

    // The base class's clean-up has to be called here, since this override takes its place.
    void TearDown() override {
        cards::clearCards(imported);
        CardListTest::TearDown();
    }

    // The commands read an address file and not the list in memory, so this is needed after each
    // change that an export should see.
    void saveFamily(const std::string& name) const {
        std::string reason;
        // A failed ASSERT returns from this helper only; the calling test goes on to its next
        // line.
        ASSERT_TRUE(converter::saveCardsToHostFile(path(name), cards::cardModel.cardList,
                                                   converter::Durability::RENAMED, reason))
            << reason;
    }

    // The folder's files with their stamps, after setting every mtime to
    // OLD_TIME.
    std::map<std::string, FileStamp> stampedFiles(const std::string& folder) const {
        // Has a side effect on the folder: it ages the files as well as recording them, so it
        // belongs between the first export and the one under test.
        std::map<std::string, FileStamp> files;
        for (const auto& entry : std::filesystem::directory_iterator(path(folder))) {
            const std::string file = entry.path().string();
            // The first entry is the access time, which is left alone; the second sets the
            // modification time.
            const struct timespec times[2] = {{0, UTIME_OMIT}, {OLD_TIME, 0}};
            ::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW);
            // Read after the time was set, so the stamp holds OLD_TIME itself and a later write
            // with the current time differs from it.
            struct stat status {};
            ::lstat(file.c_str(), &status);
            files[entry.path().filename().string()] = {status.st_ino, status.st_mtim.tv_sec};
        }
        return files;
    }

    // Files are matched by name: one found only now is added, one found only in before is removed,
    // and one found in both with another stamp is rewritten. A file that changes its name
    // therefore shows up as one removed and one added.
    FolderChanges changesSince(const std::map<std::string, FileStamp>& before,
                               const std::string& folder) const {
        // The lists are filled from maps, so their names come out in sorted order, which expected
        // lists have to follow.
        FolderChanges changes;
        std::map<std::string, FileStamp> after;
        for (const auto& entry : std::filesystem::directory_iterator(path(folder))) {
            struct stat status {};
            ::lstat(entry.path().c_str(), &status);
            after[entry.path().filename().string()] = {status.st_ino, status.st_mtim.tv_sec};
        }
        for (const auto& [name, stamp] : after) {
            const auto old = before.find(name);
            if (old == before.end()) {
                changes.added.push_back(name);
            } else if (old->second != stamp) {
                changes.rewritten.push_back(name);
            }
        }
        for (const auto& [name, stamp] : before) {
            if (!after.contains(name)) {
                changes.removed.push_back(name);
            }
        }
        return changes;
    }

    // The position counts from 0, so in a family numbered from 1 without gaps card 6 is at
    // position 5. The name follows from the card's UID, which changes with the first name, so the
    // same position can give another name after a change. A position past the end throws from
    // at().
    std::string fileOfCard(int position) const {
        converter::Diagnostics diagnostics;
        const auto cards =
            converter::exportedCardsOf(cards::cardModel.cardList, {"family.adr", 0}, diagnostics);
        return converter::vcardFileNameOf(
            converter::uidText(cards.at(static_cast<std::size_t>(position))));
    }

    void loadImported(const std::string& name) {
        std::string reason;
        bool missing = false;
        // As in saveFamily, a failure ends this helper and not the test.
        ASSERT_TRUE(converter::loadCardsFromHostFile(path(name), imported, reason, missing))
            << reason;
    }
};

// Each card by its fields and the first names of the cards its slots name,
// sorted: equal for the same cards and relations, whatever the ids.
std::vector<std::string> familyByNames(const cards::CardList& cards) {
    std::vector<std::string> described;
    for (const cards::CardNode* node = cards.first; node != nullptr; node = node->next) {
        std::string text;
        for (std::size_t field = 0; field < cards::CARD_FIELD_COUNT; ++field) {
            // The bar keeps neighbouring fields apart, so that a text moved from one field to the
            // next does not go unnoticed.
            text += std::string(cards::CARD_FIELDS[field].read(node->card)) + "|";
        }
        for (const cards::RelationKind relation : cards::SLOT_KINDS) {
            const int kind = static_cast<int>(relation);
            // A slot holds an id, which is looked up to get a first name that does not depend on
            // the numbering. An empty slot and one whose card is not in the list both give "-".
            const cards::CardNode* other =
                node->card.hasRelation(relation)
                    ? cards::findCard(cards,
                                      static_cast<std::int16_t>(node->card.relation(relation)))
                    : nullptr;
            text += " " + std::to_string(kind) + "=" +
                    (other != nullptr ? std::string(other->card.firstName.text()) : "-");
        }
        described.push_back(text);
    }
    std::sort(described.begin(), described.end());
    return described;
}

TEST(VcardFileNameTest, KeepsOnlyCharactersSafeInAFileName) {
    // Bytes outside the permitted set become % and two hex digits, so the two bytes of one UTF-8
    // letter give two escapes. The percent sign is escaped too, which keeps it apart from an
    // escape. A dot is escaped only at the start: "../x" becomes "%2E.%2Fx", which is neither
    // hidden nor a path to the parent folder.
    const std::pair<std::string, std::string> cases[] = {
        {"urn:uuid:0f3c-ab", "urn%3Auuid%3A0f3c-ab.vcf"},
        {"A_b+c@d.e", "A_b+c@d.e.vcf"},
        {"../x", "%2E.%2Fx.vcf"},
        {"a b\\c", "a%20b%5Cc.vcf"},
        {"50%", "50%25.vcf"},
        {"\xC3\xBC", "%C3%BC.vcf"},
    };
    for (const auto& [uid, name] : cases) {
        EXPECT_EQ(converter::vcardFileNameOf(uid), name) << uid;
    }
}

TEST_F(VcardFolderTest, WritesOneFilePerCardAndRewritesNothingUnchanged) {
    buildFilledFamily();
    saveFamily("family.adr");
    const converter::RunResult first = run({"export", "--to", "vdir", "@family.adr", "@cards"});
    ASSERT_EQ(first.exitCode, converter::EXIT_DONE);
    EXPECT_TRUE(first.messages.empty());
    // Ages the files of the first export, so that whatever the second one writes stands out.
    const auto before = stampedFiles("cards");
    ASSERT_EQ(before.size(), 6u);
    for (int position = 0; position < 6; ++position) {
        const std::string text = read("cards/" + fileOfCard(position));
        EXPECT_TRUE(text.starts_with("BEGIN:VCARD\r\nVERSION:4.0\r\n"
                                     "PRODID:-//SippKart//WANDLER.EXE 1.0//EN\r\nUID:"))
            << text;
        // A bare LF or a stray CR would make the two counts differ.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                  std::count(text.begin(), text.end(), '\r'));
        EXPECT_TRUE(text.ends_with("\r\nEND:VCARD\r\n"));
    }
    // The leading line end ties the property to the start of a line, so the same words inside
    // another value would not match.
    EXPECT_NE(read("cards/" + fileOfCard(2)).find("\r\nRELATED;TYPE=parent:"), std::string::npos);
    // The same export again, with the option's value joined by an equals sign; both spellings have
    // to give the same files.
    ASSERT_EQ(run({"export", "--to=vdir", "@family.adr", "@cards"}).exitCode, converter::EXIT_DONE);
    const FolderChanges changes = changesSince(before, "cards");
    // front() is reached only when the expectation fails, and then there is a name to show.
    EXPECT_TRUE(changes.rewritten.empty()) << changes.rewritten.front();
    EXPECT_TRUE(changes.added.empty());
    EXPECT_TRUE(changes.removed.empty());
}

// The options that ask for a vCard version, with the version and the presence of relations to
// expect in the file.
struct VersionCase {
    std::vector<std::string> options;
    std::string version;
    bool related;
};

TEST_F(VcardFolderTest, WritesVcard4UnlessToldOtherwise) {
    buildFamily("1M p2, 2W p1");
    saveFamily("family.adr");
    const VersionCase cases[] = {
        {{}, "4.0", true}, {{"--version", "4"}, "4.0", true}, {{"--version=3"}, "3.0", false}};
    for (const VersionCase& c : cases) {
        // Each case starts without the folder, so the text read below comes from its own export.
        std::filesystem::remove_all(path("cards"));
        std::vector<std::string> arguments = {"export", "--to", "vdir"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.insert(arguments.end(), {"@family.adr", "@cards"});
        ASSERT_EQ(run(arguments).exitCode, converter::EXIT_DONE) << c.version;
        const std::string text = read("cards/" + fileOfCard(0));
        // The pattern spans three lines, so it also checks that PRODID follows straight after
        // VERSION.
        EXPECT_NE(text.find("\r\nVERSION:" + c.version + "\r\nPRODID:"), std::string::npos) << text;
        // The two cards are partners in each case, but version 3 files carry no RELATED line.
        EXPECT_EQ(text.find("RELATED") != std::string::npos, c.related) << text;
    }
}

// One change to the filled family and what it should do to the folder.
struct ChangeCase {
    std::string what;
    std::function<void()> change;
    // Positions in the changed list of the cards whose files are rewritten
    // and added; how many files go.
    std::vector<int> rewritten;
    std::vector<int> added;
    // A count and not a list of positions, because a removed card, or a UID that was changed, can
    // no longer be found through fileOfCard.
    std::size_t removed;
};

// Only what changed moves: one changed card is one file; a card whose UID
// changes (first name) is one file gone and one new, and its relatives name
// it anew.
TEST_F(VcardFolderTest, RewritesOnlyTheFilesOfChangedCards) {
    // Ids count from 1 and positions from 0. In the last case card 5, at position 4, gets a new
    // UID: its old file goes, a new one comes, and card 1, at position 0, is rewritten because its
    // relation names the new UID.
    const ChangeCase cases[] = {
        {"remark of the lone card",
         [] { cards::findCard(cards::cardModel.cardList, 6)->card.remark.set("NEU"); },
         {5},
         {},
         0},
        {"phone of the father",
         [] { cards::findCard(cards::cardModel.cardList, 1)->card.phone.set("0351 1"); },
         {0},
         {},
         0},
        {"lone card deleted",
         [] {
             cards::removeCardNode(cards::cardModel.cardList,
                                   cards::findCard(cards::cardModel.cardList, 6));
         },
         {},
         {},
         1},
        {"card added",
         [] {
             cards::PersonCard card;
             card.id = 7;
             card.fillRelations(7);
             card.name.set("NEU");
             cards::appendCard(cards::cardModel.cardList, card);
         },
         {},
         {6},
         0},
        {"first name of the grandfather, whose son names him",
         [] { cards::findCard(cards::cardModel.cardList, 5)->card.firstName.set("OPA"); },
         {0},
         {4},
         1},
    };
    for (const ChangeCase& c : cases) {
        // Folder and family are set up afresh, so that no case builds on the change made by the
        // one before.
        std::filesystem::remove_all(path("cards"));
        buildFilledFamily();
        saveFamily("family.adr");
        ASSERT_EQ(run({"export", "--to", "vdir", "@family.adr", "@cards"}).exitCode, 0) << c.what;
        // Has to stand between the first export and the change, since it is the state that the
        // second export is measured against.
        const auto before = stampedFiles("cards");
        c.change();
        // The change was made in memory only; without saving it the second export would find
        // nothing new.
        saveFamily("family.adr");
        const converter::RunResult result =
            run({"export", "--to", "vdir", "@family.adr", "@cards"});
        ASSERT_EQ(result.exitCode, converter::EXIT_DONE) << c.what;
        EXPECT_TRUE(result.messages.empty()) << c.what;
        const FolderChanges changes = changesSince(before, "cards");
        std::vector<std::string> rewritten;
        std::vector<std::string> added;
        // Names are worked out after the change, since the positions belong to the changed list
        // and a new first name gives a new file name.
        for (const int position : c.rewritten) {
            rewritten.push_back(fileOfCard(position));
        }
        for (const int position : c.added) {
            added.push_back(fileOfCard(position));
        }
        // changesSince gives its names sorted, while the positions follow the cards. The added
        // list needs no sorting, as no case adds more than one file.
        std::sort(rewritten.begin(), rewritten.end());
        EXPECT_EQ(changes.rewritten, rewritten) << c.what;
        EXPECT_EQ(changes.added, added) << c.what;
        EXPECT_EQ(changes.removed.size(), c.removed) << c.what;
    }
}

// Files the export did not write stay as they are: another program's cards,
// one under a card's own name (that card is left out, with a warning), other
// files and folders; a file it wrote for a card that is gone is removed.
TEST_F(VcardFolderTest, TouchesNoFileItDidNotWrite) {
    buildFamily("1M p2, 2W p1");
    saveFamily("family.adr");
    // Creates the cards folder too, so the export meets an existing folder, and in it a directory
    // whose name ends like a card's file.
    std::filesystem::create_directories(path("cards/sub.vcf"));
    const std::string foreign = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:x\r\nFN:X\r\nEND:VCARD\r\n";
    // PRODID names this program with a different version number, which still marks the file as one
    // of the export's own.
    const std::string gone = "BEGIN:VCARD\r\nVERSION:4.0\r\nPRODID:-//SippKart//WANDLER.EXE "
                             "0.9//EN\r\nUID:urn:uuid:gone\r\nEND:VCARD\r\n";
    write("cards/phone.vcf", foreign);
    // Occupies the name that card 2 needs. The export has to give up that card rather than the
    // file.
    write("cards/" + fileOfCard(1), foreign);
    // The same text as the file that is removed, but under a name without the .vcf ending, so it
    // has to stay.
    write("cards/notes.txt", gone);
    // This is the escaped form of urn:uuid:gone, the UID in the text. Name and content agree and
    // no card has that UID, so the file is removed.
    write("cards/urn%3Auuid%3Agone.vcf", gone);
    const converter::RunResult result = run({"export", "--to", "vdir", "@family.adr", "@cards"});
    // Leaving out a card is a warning; the export still counts as done.
    EXPECT_EQ(result.exitCode, converter::EXIT_DONE);
    const std::vector<std::string> expected = {
        path("cards/" + fileOfCard(1)) +
        ": warning: was not written by this export; left as it is, without card 2"};
    EXPECT_EQ(result.messages, expected);
    EXPECT_EQ(read("cards/phone.vcf"), foreign);
    EXPECT_EQ(read("cards/" + fileOfCard(1)), foreign);
    EXPECT_EQ(read("cards/notes.txt"), gone);
    EXPECT_TRUE(std::filesystem::is_directory(path("cards/sub.vcf")));
    EXPECT_FALSE(std::filesystem::exists(path("cards/urn%3Auuid%3Agone.vcf")));
    EXPECT_TRUE(read("cards/" + fileOfCard(0)).starts_with("BEGIN:VCARD\r\n"));
}

// A file name and a text, with the answer that isOwnVcardFile should give for them.
struct OwnFileCase {
    std::string what;
    std::string name;
    std::string text;
    bool own;
};

// A file is the export's own only as the export writes it: one vCard, the
// PRODID line straight after VERSION, named after its UID. A copy that a sync
// tool wrote back with LF line ends is still its own.
TEST(OwnVcardFileTest, KnowsItsFilesByTheirFormAndName) {
    const std::string own = "BEGIN:VCARD\r\nVERSION:4.0\r\nPRODID:-//SippKart//WANDLER.EXE "
                            "1.0//EN\r\nUID:urn:uuid:a1\r\nFN:A\r\nEND:VCARD\r\n";
    const std::string other = "BEGIN:VCARD\r\nVERSION:4.0\r\nPRODID:-//SippKart//WANDLER.EXE "
                              "1.0//EN\r\nUID:urn:uuid:b2\r\nFN:B\r\nEND:VCARD\r\n";
    const std::string foreign = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:urn:uuid:a1\r\nEND:VCARD\r\n";
    // Dropping each CR turns the CR LF line ends into plain LF.
    std::string withLf = own;
    std::erase(withLf, '\r');
    // The escaped form of urn:uuid:a1, the UID inside own. Cases that keep this name test the text
    // alone.
    const std::string name = "urn%3Auuid%3Aa1.vcf";
    // The joined files are refused whichever card comes first, so looking at the start of a file
    // is not enough. In the case with the note, the line with PRODID begins with a space, which in
    // vCard makes it a continuation of NOTE and not a property.
    const OwnFileCase cases[] = {
        {"as written", name, own, true},
        {"with LF line ends", name, withLf, true},
        {"without the last line end", name, own.substr(0, own.size() - 2), true},
        {"of an older version", name,
         "BEGIN:VCARD\nVERSION:3.0\nPRODID:-//SippKart//WANDLER.EXE 0.9//EN\nUID:urn:uuid:a1\n"
         "END:VCARD\n",
         true},
        {"two of its cards joined", name, own + other, false},
        {"its card and a foreign one", name, own + foreign, false},
        {"a foreign card and its own", name, foreign + own, false},
        {"PRODID further down", name,
         "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:a1\r\nPRODID:-//SippKart//WANDLER.EXE "
         "1.0//EN\r\nEND:VCARD\r\n",
         false},
        {"PRODID in a note", name,
         "BEGIN:VCARD\r\nVERSION:4.0\r\nNOTE:x\r\n PRODID:-//SippKart//WANDLER.EXE 1.0//EN\r\n"
         "UID:urn:uuid:a1\r\nEND:VCARD\r\n",
         false},
        {"another program's PRODID", name,
         "BEGIN:VCARD\r\nVERSION:4.0\r\nPRODID:-//Other//EN\r\nUID:urn:uuid:a1\r\nEND:VCARD\r\n",
         false},
        {"named after another UID", "urn%3Auuid%3Ab2.vcf", own, false},
        {"renamed by a sync tool", "0ab0f51e-0be9-4619-96d1-6bb06d5bb53f.vcf", withLf, false},
        {"without a UID", "x.vcf",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nPRODID:-//SippKart//WANDLER.EXE 1.0//EN\r\nEND:VCARD\r\n",
         false},
        {"text after its end", name, own + "x\r\n", false},
        {"empty", name, "", false},
    };
    for (const OwnFileCase& c : cases) {
        EXPECT_EQ(converter::isOwnVcardFile(c.name, c.text), c.own) << c.what;
    }
}

// The cards of a gone card are removed only from a file that holds that card
// alone under its own name: a backup of the whole folder kept in it, a file
// joining one of its cards with a foreign one, or a renamed copy stay.
TEST_F(VcardFolderTest, RemovesOnlyTheFilesOfGoneCards) {
    // Cards 1 to 3 stand at positions 0 to 2; the third is the one deleted later.
    buildFamily("1M p2, 2W p1, 3M");
    saveFamily("family.adr");
    ASSERT_EQ(run({"export", "--to", "vdir", "@family.adr", "@cards"}).exitCode, 0);
    // Name and text are fetched while the card is still in the list and its file still exists.
    const std::string gone = fileOfCard(2);
    const std::string goneText = read("cards/" + gone);
    const std::string all =
        read("cards/" + fileOfCard(0)) + read("cards/" + fileOfCard(1)) + goneText;
    const std::string joined =
        goneText + "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:x\r\nFN:X\r\nEND:VCARD\r\n";
    // These three files begin like the export's own and contain the gone card's text. What keeps
    // them is that their names do not match a UID inside and that two of them hold more than one
    // card.
    write("cards/backup-all.vcf", all);
    write("cards/joined.vcf", joined);
    write("cards/copy.vcf", goneText);
    // Removes card 3 from the list only. Its file goes with the next export, which reads the list
    // saved below.
    cards::removeCardNode(cards::cardModel.cardList, cards::findCard(cards::cardModel.cardList, 3));
    saveFamily("family.adr");
    const converter::RunResult result = run({"export", "--to", "vdir", "@family.adr", "@cards"});
    EXPECT_EQ(result.exitCode, converter::EXIT_DONE);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front();
    EXPECT_FALSE(std::filesystem::exists(path("cards/" + gone)));
    EXPECT_EQ(read("cards/backup-all.vcf"), all);
    EXPECT_EQ(read("cards/joined.vcf"), joined);
    EXPECT_EQ(read("cards/copy.vcf"), goneText);
}

// A file without a write permission bit is neither replaced nor removed, for
// root as for anyone (by its mode, as the other exports refuse to replace
// it); the card is left out or the file kept, with a warning, and the other
// cards are written.
TEST_F(VcardFolderTest, LeavesReadOnlyFilesAsTheyAre) {
    buildFamily("1M p2, 2W p1, 3M, 4W");
    saveFamily("family.adr");
    ASSERT_EQ(run({"export", "--to", "vdir", "@family.adr", "@cards"}).exitCode, 0);
    // Read-only: a changed card's file, an unchanged one's, a gone one's.
    const std::string changed = fileOfCard(0);
    const std::string unchanged = fileOfCard(1);
    // Has to be asked now: once card 4 is removed, position 3 is past the end of the list.
    const std::string gone = fileOfCard(3);
    std::map<std::string, std::string> before;
    for (const std::string& name : {changed, unchanged, gone}) {
        before[name] = read("cards/" + name);
        // Mode 0444 leaves no write bit for the owner, the group or others.
        ASSERT_EQ(::chmod(path("cards/" + name).c_str(), 0444), 0);
    }
    // The counterpart: a changed card with a writable file, which shows that the export goes on
    // after it has met a read-only one.
    const std::string writable = fileOfCard(2);
    const std::string writableBefore = read("cards/" + writable);
    // The phone number does not alter the UID, so cards 1 and 3 keep their file names and the
    // export has to replace the files of the same names.
    cards::findCard(cards::cardModel.cardList, 1)->card.phone.set("0351 1");
    cards::findCard(cards::cardModel.cardList, 3)->card.phone.set("0351 3");
    cards::removeCardNode(cards::cardModel.cardList, cards::findCard(cards::cardModel.cardList, 4));
    saveFamily("family.adr");
    const converter::RunResult result = run({"export", "--to", "vdir", "@family.adr", "@cards"});
    EXPECT_EQ(result.exitCode, converter::EXIT_DONE);
    // Two messages for three read-only files: the unchanged card's file already has the right
    // text, so nothing has to be replaced and no warning is due.
    const std::vector<std::string> expected = {
        path("cards/" + changed) +
            ": warning: is read-only (FEHLER: ZUGRIFF VERWEIGERT); left as it is, without card 1",
        path("cards/" + gone) +
            ": warning: is read-only (FEHLER: ZUGRIFF VERWEIGERT); kept, though its card is gone",
    };
    EXPECT_EQ(result.messages, expected);
    for (const auto& [name, text] : before) {
        EXPECT_EQ(read("cards/" + name), text) << name;
        struct stat status {};
        ASSERT_EQ(::stat(path("cards/" + name).c_str(), &status), 0) << name;
        // The mode is checked as well as the text, since an export could restore the same bytes
        // with other permissions.
        EXPECT_EQ(status.st_mode & 0777, 0444u) << name;
    }
    EXPECT_NE(read("cards/" + writable), writableBefore);
    EXPECT_NE(read("cards/" + writable).find("0351 3"), std::string::npos);
}

// A process id that was in use and is free now.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // The child leaves through _exit, which runs no exit handlers and flushes no buffers copied
    // from the test process, so its output is not printed twice.
    if (child == 0) {
        ::_exit(0);
    }
    // Waiting collects the child's status; until then the ended process would keep its id as a
    // zombie.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A file name inside the folder and whether the export should remove that file.
struct LeftoverCase {
    std::string name;
    bool removed;
};

// The new files that killed exports left beside the cards' files are removed
// by the next export; those whose writer lives, or that someone holds locked,
// and files of other names stay.
TEST_F(VcardFolderTest, RemovesTheNewFilesOfKilledExports) {
    buildFamily("1M");
    saveFamily("family.adr");
    const std::string dead = std::to_string(endedProcess());
    // The parent of the test process stands for a writer that is still running.
    const std::string alive = std::to_string(::getppid());
    // A leftover is named with a dot, the card's file name, ".new-", the writer's process id, a
    // dash and a number.
    const std::string card = "." + fileOfCard(0) + ".new-";
    // The first two fit that form and name an ended writer; the second is removed although no card
    // has its UID. The third has a living writer. The next three spoil the numbers: "1x", nothing
    // after the dash, and "x" for the process id. The last two lack the .vcf name or the leading
    // dot.
    const LeftoverCase cases[] = {
        {card + dead + "-1", true},
        {".urn%3Auuid%3Agone.vcf.new-" + dead + "-17", true},
        {card + alive + "-1", false},
        {card + dead + "-1x", false},
        {card + dead + "-", false},
        {card + "x-1", false},
        {".notes.txt.new-" + dead + "-1", false},
        {fileOfCard(0) + ".new-" + dead + "-1", false},
    };
    std::filesystem::create_directories(path("cards"));
    for (const LeftoverCase& c : cases) {
        write("cards/" + c.name, "BEGIN:VCARD\r\n");
    }
    // Fits the form and names an ended writer, so the lock alone is what keeps it.
    const std::string locked = ".urn%3Auuid%3Alocked.vcf.new-" + dead + "-2";
    write("cards/" + locked, "BEGIN:VCARD\r\n");
    const int lock = ::open(path("cards/" + locked).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    // A flock lock belongs to the open file description and not to the process, so it also holds
    // against the converter, which runs in this same process but opens the file for itself.
    // LOCK_NB makes the call fail at once instead of waiting.
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    // The descriptor stays open until the run is over, because closing it gives up the lock.
    const converter::RunResult result = run({"export", "--to", "vdir", "@family.adr", "@cards"});
    ::close(lock);
    EXPECT_EQ(result.exitCode, converter::EXIT_DONE);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front();
    for (const LeftoverCase& c : cases) {
        EXPECT_EQ(std::filesystem::exists(path("cards/" + c.name)), !c.removed) << c.name;
    }
    EXPECT_TRUE(std::filesystem::exists(path("cards/" + locked)));
    EXPECT_TRUE(std::filesystem::exists(path("cards/" + fileOfCard(0))));
}

// Two cards whose files would have the same name: the first is written, the
// second left out with a warning instead of overwriting it.
TEST_F(VcardFolderTest, WritesNoTwoCardsIntoOneFile) {
    buildFamily("1M, 2W");
    converter::Diagnostics diagnostics;
    // Goes below the command line and works on the exported cards directly, because their UIDs
    // have to be made equal by hand.
    auto cards =
        converter::exportedCardsOf(cards::cardModel.cardList, {"family.adr", 0}, diagnostics);
    ASSERT_EQ(cards.size(), 2u);
    cards[1].uid = cards[0].uid;
    converter::exportVcardFolder(cards, converter::VcardVersion::V4, path("cards"), diagnostics);
    EXPECT_FALSE(diagnostics.failed);
    const std::string name = converter::vcardFileNameOf(uidText(cards[0]));
    const std::vector<std::string> expected = {
        path("cards/" + name) + ": warning: is the file of card 1 already; left out: card 2"};
    EXPECT_EQ(diagnostics.messages, expected);
    // The first card exported alone gives the text to expect. If the second card had replaced it
    // or been added to it, the comparison below would fail.
    converter::exportVcardFolder({cards[0]}, converter::VcardVersion::V4, path("first"),
                                 diagnostics);
    EXPECT_EQ(read("cards/" + name), read("first/" + name));
    // Counts the entries of the folder, so a temporary file left behind would be noticed too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("cards")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(VcardFolderTest, FailsWhereTheFolderCannotBe) {
    buildFamily("1M");
    saveFamily("family.adr");
    // An ordinary file where the export expects its folder.
    write("plain", "x");
    // The export creates the last folder of the path but not its parents: "missing/cards" fails
    // because "missing" is not there, and the check at the end shows that it was not created
    // either.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", ": error: cannot write: FEHLER: PFAD NICHT GEFUNDEN (no folder)"},
        {"missing/cards", ": error: cannot write: FEHLER: PFAD NICHT GEFUNDEN"},
    };
    for (const auto& [folder, message] : cases) {
        const converter::RunResult result =
            run({"export", "--to", "vdir", "@family.adr", "@" + folder});
        EXPECT_EQ(result.exitCode, converter::EXIT_FAILED) << folder;
        EXPECT_EQ(result.messages, std::vector<std::string>{path(folder) + message});
    }
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

// The folder's cards, in any order of their files, are the address file's
// cards with the same relations.
TEST_F(VcardFolderTest, ImportGivesBackTheCardsAndTheirRelations) {
    buildFilledFamily();
    saveFamily("family.adr");
    ASSERT_EQ(run({"export", "--to", "vdir", "@family.adr", "@cards"}).exitCode, 0);
    // The address file comes first among the file arguments in both directions; here it is the one
    // written.
    const converter::RunResult result = run({"import", "--from", "vdir", "@back.adr", "@cards"});
    EXPECT_EQ(result.exitCode, converter::EXIT_DONE);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front();
    loadImported("back.adr");
    // The import numbers the cards by the order of their file names, so ids may differ from the
    // original and only names can be compared.
    EXPECT_EQ(familyByNames(imported), familyByNames(cards::cardModel.cardList));
}

// Files in the order of their names, relations across them, other entries
// left out, and messages that name the file and the line.
TEST_F(VcardFolderTest, ImportReadsTheVcardFilesInTheOrderOfTheirNames) {
    std::filesystem::create_directories(path("in/sub.vcf"));
    // Written first and with an upper-case ending. By name it comes after a.vcf, so B becomes card
    // 2.
    write("in/b.VCF", "BEGIN:VCARD\r\nUID:b\r\nN:B;;;;\r\nRELATED;TYPE=spouse:a\r\nEND:VCARD\r\n");
    write("in/a.vcf", "BEGIN:VCARD\r\nUID:a\r\nN:A;;;;\r\nEND:VCARD\r\n");
    // The length is passed because the text starts with a NUL byte, where a plain C string would
    // end.
    write("in/notes.txt", std::string("\0\1binary", 8));
    // No vCard at all; the dot in front of the name keeps it from being read.
    write("in/.hidden.vcf", "garbage");
    write("in/sub.vcf/c.vcf", "BEGIN:VCARD\r\nN:C;;;;\r\nEND:VCARD\r\n");
    ASSERT_EQ(run({"import", "--from", "vdir", "@book.adr", "@in"}).exitCode, 0);
    loadImported("book.adr");
    // A count of 2 also shows that the card inside the directory sub.vcf was not taken.
    ASSERT_EQ(imported.count, 2);
    EXPECT_EQ(imported.first->card.name.text(), "A");
    // Only B's file states the relation, yet both cards end up with a partner.
    EXPECT_EQ(imported.first->card.relation(cards::RelationKind::partner), 2);
    EXPECT_EQ(imported.last->card.relation(cards::RelationKind::partner), 1);

    // The fourth line has no colon and so no value. The error has to name this file and count its
    // lines from its own start, not across all the files read.
    write("in/c.vcf", "BEGIN:VCARD\r\nN:C;;;;\r\nBDAY:1960-13-45\r\nTEL\r\nEND:VCARD\r\n");
    const converter::RunResult bad = run({"import", "--from", "vdir", "@book.adr", "@in"});
    EXPECT_EQ(bad.exitCode, converter::EXIT_FAILED);
    // Ends the test if there is no message, since back() must not be called on an empty vector.
    ASSERT_FALSE(bad.messages.empty());
    EXPECT_TRUE(bad.messages.back().starts_with(path("in/c.vcf") + ":4: error: "))
        << bad.messages.back();
}

// A folder to import, with the exit code, the messages and the address file that should result.
struct ImportFolderCase {
    std::string folder;
    int exitCode;
    std::vector<std::string> messages;
    // Cards in the address file afterwards; -1: no file written.
    int cards;
};

TEST_F(VcardFolderTest, ImportsAnEmptyFolderAndRefusesAMissingOne) {
    std::filesystem::create_directories(path("empty"));
    // This folder is not empty, but a directory and a text file are no vCard files, so it gets the
    // same warning as the empty one.
    std::filesystem::create_directories(path("other/sub.vcf"));
    write("other/readme.txt", "no cards here");
    const ImportFolderCase cases[] = {
        {"empty", 0, {path("empty") + ": warning: holds no .vcf file"}, 0},
        {"other", 0, {path("other") + ": warning: holds no .vcf file"}, 0},
        {"missing", 1, {path("missing") + ": error: cannot read: FEHLER: PFAD NICHT GEFUNDEN"}, -1},
    };
    for (const ImportFolderCase& c : cases) {
        // An address file left by an earlier case would hide that the missing folder leads to
        // none.
        std::filesystem::remove(path("book.adr"));
        const converter::RunResult result =
            run({"import", "--from", "vdir", "@book.adr", "@" + c.folder});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.folder;
        EXPECT_EQ(result.messages, c.messages) << c.folder;
        EXPECT_EQ(std::filesystem::exists(path("book.adr")), c.cards >= 0) << c.folder;
        if (c.cards >= 0) {
            // A card takes 345 bytes, so with 0 cards the file has to exist and be empty.
            EXPECT_EQ(read("book.adr").size(), static_cast<std::size_t>(c.cards) * 345);
        }
    }
}

} // namespace
