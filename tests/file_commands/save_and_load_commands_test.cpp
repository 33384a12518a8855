#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "card_commands/card_commands.h"
#include "cards/card_deletion.h"
#include "cards/card_model_state.h"
#include "common/start_settings.h"
#include "file_commands/save_and_load_commands.h"
#include "main_screen/main_screen.h"
#include "support/address_file_commands.h"
#include "support/allocation_failures.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"

using cards::CARD_RECORD_SIZE;
using cards::cardModel;
using cards::clearCards;
using file_commands::loadCommand;
using main_screen::showCard;

namespace {

class AddressFileTest : public ProgramTest {
  protected:
    // A card whose text fields carry bytes after their texts, as files from
    // other machines do.
    static void addCardWithLeftovers(std::string_view name, std::int16_t partner) {
        cards::CardNode* node = addCard(name, "ANNA", "W");
        node->card.remark.set("REM");
        node->card.remark.characters[30] = 'Z';
        node->card.name.characters[14] = '\x7F';
        node->card.setRelation(cards::RelationKind::partner, partner);
    }

    static std::string recordsOfList() {
        std::string bytes;
        for (const cards::CardNode* node = cardModel.cardList.first; node != nullptr;
             node = node->next) {
            const auto record = cards::cardToRecord(node->card);
            bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
        }
        return bytes;
    }

    // The name's value box of the card form.
    static constexpr toolkit::Rectangle FORM_NAME_BOX{100, 95, 240, 110};

    static bool nameShown(std::string_view name) {
        int x = 0;
        int y = 0;
        return screen_reading::findText(FORM_NAME_BOX.x1, FORM_NAME_BOX.y1, FORM_NAME_BOX.x2,
                                        FORM_NAME_BOX.y2, name, 9, x, y);
    }
};

TEST_F(AddressFileTest, SavingAndLoadingKeepEveryByte) {
    addCardWithLeftovers("MUELLER", 2);
    addCardWithLeftovers("MEIER", 1);
    cardModel.cardList.cardsSaved = false;
    const std::string records = recordsOfList();
    saveAs("FAMILIE");
    EXPECT_TRUE(cardModel.cardList.cardsSaved);
    ASSERT_EQ(fileBytes("FAMILIE"), records);
    EXPECT_EQ(records.size(), 2u * CARD_RECORD_SIZE);
    EXPECT_EQ(records[289 + 1 + 30], 'Z') << "bytes after the remark's text travel along";

    clearCards(cardModel.cardList);
    loadNamed("familie");
    EXPECT_EQ(cardModel.cardList.count, 2);
    EXPECT_EQ(cardModel.cardList.current, cardModel.cardList.first);
    EXPECT_EQ(cardModel.fileName, "FAMILIE");
    EXPECT_EQ(recordsOfList(), records);
    saveAs("KOPIE");
    EXPECT_EQ(fileBytes("KOPIE"), records);
}

TEST_F(AddressFileTest, AnEmptyListSavesAnEmptyFileThatLoadsAsNoCards) {
    saveAs("LEER");
    EXPECT_EQ(fileBytes("LEER"), "");
    addCard("ALT");
    cardModel.cardList.cardsSaved = true;
    loadNamed("LEER");
    EXPECT_EQ(cardModel.cardList.count, 0);
    EXPECT_EQ(cardModel.cardList.current, nullptr);
}

// The card area and the position bar, pixel by pixel.
std::vector<int> formAndPositionBar() {
    std::vector<int> pixels;
    for (const toolkit::Rectangle& area :
         {main_screen::CARD_AREA, toolkit::Rectangle{510, 30, 540, 325}}) {
        for (int y = area.y1; y <= area.y2; ++y) {
            for (int x = area.x1; x <= area.x2; ++x) {
                pixels.push_back(screen_reading::pixel(x, y));
            }
        }
    }
    return pixels;
}

// A load that leaves no card shows the form and the position bar as start-up
// does, not the card shown before it, whose list is gone.
TEST_F(AddressFileTest, ALoadThatEndsWithNoCardsShowsTheFormOfAnEmptyList) {
    main_screen::drawMainScreen();
    main_screen::drawFormLabels();
    main_screen::drawEmptyForm();
    const std::vector<int> atStartUp = formAndPositionBar();
    addCard("EINS");
    addCard("ZWEI");
    const std::string twoRecords = recordsOfList();
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"an empty file", ""},
        {"less than one record", std::string(100, 'x')},
        {"two records and a part", twoRecords + std::string(10, 'x')},
    };
    for (const Case& c : cases) {
        clearCards(cardModel.cardList);
        addCard("ALT");
        addCard("LETZTE");
        cardModel.cardList.current = cardModel.cardList.last;
        showCard(false);
        ASSERT_NE(formAndPositionBar(), atStartUp) << c.what;
        writeHostFile("DATEI", c.bytes);
        loadNamed("DATEI");
        EXPECT_EQ(cardModel.cardList.count, 0) << c.what;
        EXPECT_EQ(cardModel.cardList.current, nullptr) << c.what;
        EXPECT_TRUE(formAndPositionBar() == atStartUp) << c.what;
    }
}

TEST_F(AddressFileTest, AShortFileLoadsItsWholeRecordsThenEndsEmpty) {
    addCard("EINS");
    addCard("ZWEI");
    writeHostFile("KURZ", recordsOfList() + std::string(10, 'x'));
    clearCards(cardModel.cardList);
    loadNamed("KURZ");
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: UNG\x9A"
                                            "LTIGES DATEIFORMAT"));
    EXPECT_EQ(cardModel.cardList.count, 0);
    EXPECT_EQ(cardModel.cardList.first, nullptr);
    EXPECT_TRUE(cardModel.cardList.cardsSaved);
    EXPECT_EQ(cardModel.fileName, "KURZ");
}

// A load that cannot even begin leaves the cards, the form and the saved mark
// as they were; only a failed open forgets the name.
TEST_F(AddressFileTest, LoadFailuresShowTheirDosErrorAndLeaveTheCards) {
    writeHostFile("GESPERRT", std::string(CARD_RECORD_SIZE, '\0'));
    chmod(hostPath("GESPERRT").c_str(), 0444);
    std::filesystem::create_directory(hostPath("ORDNER"));
    struct Case {
        std::string startDirectory;
        std::string name;
        std::string message;
        std::string fileNameAfter;
    };
    const Case cases[] = {
        {"C:\\", "FEHLT", "FEHLER: DATEI NICHT GEFUNDEN", "FEHLT"},
        {"C:\\NIRGENDS\\", "FEHLT", "FEHLER: PFAD NICHT GEFUNDEN", "FEHLT"},
        {"Q:\\", "FEHLT", "FEHLER: UNBEKANNTES LAUFWERK", "FEHLT"},
        {"C:\\", "GESPERRT", "FEHLER: ZUGRIFF VERWEIGERT", ""},
        {"C:\\", "ORDNER", "FEHLER: ZUGRIFF VERWEIGERT", ""},
    };
    for (const bool saved : {true, false}) {
        for (const Case& c : cases) {
            const std::string what = c.startDirectory + c.name + (saved ? " saved" : " unsaved");
            clearCards(cardModel.cardList);
            addCard("BLEIBT");
            cardModel.cardList.cardsSaved = saved;
            showCard(false);
            common::startSettings.startDirectory = c.startDirectory;
            if (!saved) {
                headless::scriptKey('N');
            }
            loadNamed(c.name);
            EXPECT_TRUE(screen_reading::statusShows(c.message)) << what;
            EXPECT_EQ(cardModel.cardList.count, 1) << what;
            EXPECT_EQ(cardModel.cardList.current, cardModel.cardList.first) << what;
            EXPECT_EQ(cardModel.cardList.cardsSaved, saved) << what;
            EXPECT_TRUE(nameShown("BLEIBT")) << what;
            EXPECT_EQ(cardModel.fileName, c.fileNameAfter) << what;
        }
    }
}

// A card that cannot be stored ends the load as an invalid file does, with
// the message of DOS error 8: no part of the file stays to be saved later.
TEST_F(AddressFileTest, ALoadThatRunsOutOfMemoryEndsWithAnEmptyList) {
    addCard("EINS");
    addCard("ZWEI");
    addCard("DREI");
    writeHostFile("GROSS", recordsOfList());
    clearCards(cardModel.cardList);
    addCard("ALT");
    showCard(false);
    failNothrowAllocation(2);
    loadNamed("GROSS");
    failNothrowAllocation(0);
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: ALLGEMEINER FEHLER"));
    EXPECT_EQ(cardModel.cardList.count, 0);
    EXPECT_EQ(cardModel.cardList.first, nullptr);
    EXPECT_EQ(cardModel.cardList.current, nullptr);
    EXPECT_TRUE(cardModel.cardList.cardsSaved);
    EXPECT_EQ(cardModel.fileName, "GROSS");
    EXPECT_FALSE(nameShown("ALT")) << "the form is blanked";
    EXPECT_TRUE(screen_reading::filledWith(FORM_NAME_BOX.x1 + 1, FORM_NAME_BOX.y1 + 1,
                                           FORM_NAME_BOX.x2 - 1, FORM_NAME_BOX.y2 - 1, 0));
    int x = 0;
    int y = 0;
    EXPECT_FALSE(screen_reading::findText(500, 0, 639, 20, "GROSS", 0, x, y))
        << "the panel is emptied";
}

TEST_F(AddressFileTest, SaveFailuresKeepTheOldFileAndTheUnsavedMark) {
    writeHostFile("ALT", "unchanged");
    chmod(hostPath("ALT").c_str(), 0444);
    std::filesystem::create_directory(hostPath("ORDNER"));
    addCard("NEU");
    for (const std::string name : {"ALT", "ORDNER"}) {
        cardModel.cardList.cardsSaved = false;
        saveAs(name);
        EXPECT_TRUE(screen_reading::statusShows("FEHLER: ZUGRIFF VERWEIGERT")) << name;
        EXPECT_FALSE(cardModel.cardList.cardsSaved) << name;
        EXPECT_EQ(cardModel.fileName, name);
    }
    EXPECT_EQ(fileBytes("ALT"), "unchanged");
}

TEST_F(AddressFileTest, EscapeInTheSaveDialogCancelsAndForgetsTheName) {
    addCard("NEU");
    cardModel.cardList.cardsSaved = false;
    cardModel.fileName = "FAMILIE";
    headless::scriptKey(27);
    file_commands::saveCommand();
    EXPECT_TRUE(screen_reading::statusShows("FUNKTION SPEICHERN ABGEBROCHEN.."));
    EXPECT_EQ(cardModel.fileName, "");
    EXPECT_FALSE(cardModel.cardList.cardsSaved);
}

TEST_F(AddressFileTest, SaveDialogEditsTheNameInItsFieldAndSavesOnTheDisk) {
    addCard("NEU");
    cardModel.fileName = "ALT";
    headless::scriptClick(300, 277); // the file field: edit
    headless::scriptText("x");       // overwrites the A of ALT
    headless::scriptKey(27);         // Esc: back to the previous name
    headless::scriptClick(300, 277);
    headless::scriptKey(12); // Ctrl+L empties the field
    headless::scriptText("neu");
    headless::scriptKey(13);
    headless::scriptClick(215, 235); // the disk icon saves
    file_commands::saveCommand();
    EXPECT_EQ(cardModel.fileName, "NEU");
    EXPECT_EQ(fileBytes("NEU").size(), static_cast<std::size_t>(CARD_RECORD_SIZE));
    EXPECT_FALSE(std::filesystem::exists(hostPath("XLT")));
}

TEST_F(AddressFileTest, LoadingAsksToSaveUnsavedCardsFirst) {
    addCard("UNGESPEICHERT");
    cardModel.cardList.cardsSaved = false;
    cardModel.fileName = "FAM";
    headless::scriptText("j"); // save first: the SAVE dialog opens on FAM
    headless::scriptKey(13);
    headless::scriptKey(27); // then the LOAD dialog is cancelled
    file_commands::loadCommand();
    EXPECT_EQ(fileBytes("FAM").size(), static_cast<std::size_t>(CARD_RECORD_SIZE));
    EXPECT_TRUE(screen_reading::statusShows("FUNKTION LADEN ABGEBROCHEN.."));
    EXPECT_EQ(cardModel.cardList.count, 1);

    cardModel.cardList.cardsSaved = false;
    headless::scriptText("n");
    headless::scriptKey(27);
    file_commands::loadCommand();
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_FALSE(cardModel.cardList.cardsSaved);
}

// A yes to saving before a load that does not end in a save (the disk refuses
// it, or the name is empty) gives the load up: the unsaved cards stay, with the
// reason in the status line. Esc in the file-name dialog goes on to the load.
TEST_F(AddressFileTest, ALoadAfterASaveThatSavedNothingIsGivenUp) {
    std::filesystem::create_directory(hostPath("ORDNER"));
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"ORDNER", "FEHLER: ZUGRIFF VERWEIGERT"},
        {"", "FUNKTION SPEICHERN ABGEBROCHEN.."},
    };
    for (const Case& c : cases) {
        clearCards(cardModel.cardList);
        addCard("UNGESPEICHERT");
        cardModel.cardList.cardsSaved = false;
        cardModel.fileName = c.name;
        headless::scriptText("j");
        headless::scriptKey(13); // the SAVE dialog ends on the name; no LOAD dialog follows
        file_commands::loadCommand();
        EXPECT_EQ(headless::scriptRemaining(), 0u) << c.name;
        EXPECT_TRUE(screen_reading::statusShows(c.message)) << c.name;
        EXPECT_EQ(cardModel.cardList.count, 1) << c.name;
        EXPECT_FALSE(cardModel.cardList.cardsSaved) << c.name;
    }

    cardModel.fileName = "FAM";
    headless::scriptText("j");
    headless::scriptKey(27); // Esc: on to the LOAD dialog without saving
    headless::scriptKey(27);
    file_commands::loadCommand();
    EXPECT_TRUE(screen_reading::statusShows("FUNKTION LADEN ABGEBROCHEN.."));
}

TEST_F(AddressFileTest, NoQuestionWhenEverythingIsSaved) {
    addCard("GESPEICHERT");
    headless::scriptKey(27); // straight into the LOAD dialog
    file_commands::loadCommand();
    EXPECT_EQ(headless::scriptRemaining(), 0u);
}

TEST_F(AddressFileTest, ALoadHasNoCardLimit) {
    // More cards than a 16-bit count holds: the stored ids wrap, the count does not.
    constexpr int MANY = 40000;
    for (int i = 0; i < MANY; ++i) {
        addCard("VIELE");
    }
    saveAs("GROSS");
    clearCards(cardModel.cardList);
    loadNamed("GROSS");
    EXPECT_EQ(cardModel.cardList.count, MANY);
    EXPECT_EQ(cardModel.cardList.last->card.id, static_cast<std::int16_t>(MANY));
}

} // namespace

namespace {

// Files from other machines: any bytes at all, loaded and then walked through
// and deleted card by card, never hang the program or break the list.
TEST_F(AddressFileTest, RandomFilesLoadAndTheirCardsCanBeFollowedAndDeleted) {
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (int file = 0; file < 20; ++file) {
        const int cards = 1 + file % 7;
        std::string bytes(static_cast<std::size_t>(cards) * CARD_RECORD_SIZE, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(next());
        }
        // Small ids and slots make the relations point at each other.
        for (int card = 0; card < cards; ++card) {
            for (int field = 0; field < 6; ++field) {
                const int offset = card * CARD_RECORD_SIZE + (field == 0 ? 0 : 333 + 2 * field);
                bytes[offset] = static_cast<char>(next() % (cards + 2) - 1);
                bytes[offset + 1] = static_cast<char>(next() % 4 == 0 ? 0xFF : 0);
            }
        }
        writeHostFile("ZUFALL", bytes);
        clearCards(cardModel.cardList);
        loadNamed("ZUFALL");
        ASSERT_EQ(cardModel.cardList.count, cards) << "file " << file;
        for (int step = 0; step < 3 * cards; ++step) {
            card_commands::jumpToRelative(static_cast<cards::RelationKind>(1 + step % 5));
        }
        while (cardModel.cardList.count > 0) {
            removeCard(cardModel.cardList, cardModel.cardList.current);
            int length = 0;
            for (const cards::CardNode* node = cardModel.cardList.first; node != nullptr;
                 node = node->next) {
                ++length;
            }
            ASSERT_EQ(length, cardModel.cardList.count) << "file " << file;
            if (cardModel.cardList.count > 0) {
                ASSERT_NE(cardModel.cardList.current, nullptr) << "file " << file;
                card_commands::jumpToRelative(cards::RelationKind::sibling);
            }
        }
    }
}

} // namespace

// A name DOS never allows, typed into the SAVE dialog, is refused with the
// message of "path not found" and leaves nothing on the disk; LOAD refuses it
// too, even when the host holds a file of that name.
TEST_F(AddressFileTest, NamesDosNeverAllowsAreRefusedBySaveAndLoad) {
    addCard("NEU");
    for (const std::string name : {"q:x", "a+b", "*.adr"}) {
        cardModel.cardList.cardsSaved = false;
        cardModel.fileName.clear();
        headless::scriptClick(300, 277); // the file field
        headless::scriptText(name);
        headless::scriptKey(13);
        headless::scriptClick(215, 235); // the disk icon
        file_commands::saveCommand();
        EXPECT_EQ(headless::scriptRemaining(), 0u) << name;
        EXPECT_TRUE(screen_reading::statusShows("FEHLER: PFAD NICHT GEFUNDEN")) << name;
        EXPECT_FALSE(cardModel.cardList.cardsSaved) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(driveDirectory));

    writeHostFile("Q:X", std::string(CARD_RECORD_SIZE, '\0'));
    cardModel.cardList.cardsSaved = true;
    showCard(false);
    loadNamed("q:x");
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: PFAD NICHT GEFUNDEN"));
    EXPECT_EQ(cardModel.cardList.count, 1);
    EXPECT_TRUE(nameShown("NEU"));
}
