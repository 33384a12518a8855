/*
 * Follows a file's name from the address file commands to the window title. Saving and loading set
 * machine::documentName, windowTitle turns such a name from code page 437 into a UTF-8 title, and
 * latin1Title reduces a title to ISO 8859-1. The conversions are tested on plain strings, the
 * document name through real saves and loads.
 */
#include "backends/sdl/window_title.h"

#include "backends/sdl/x11_window_title.h"

#include <gtest/gtest.h>

#include "cards/card_model_state.h"
#include "file_commands/save_and_load_commands.h"
#include "machine/document_name.h"
#include "support/address_file_commands.h"
#include "support/program_fixture.h"

namespace {

TEST(WindowTitleTest, TheProgramsNameThenTheFilesNameInUtf8) {
    struct Case {
        const char* name;
        const char* title;
    };
    // An empty name gives the program's name without a dash. A hex escape runs on through
    // following hex digits; \x9a ends here because L is not one.
    const Case cases[] = {
        {"", "SippKart"},
        {"FAMILIE", "SippKart \u2013 FAMILIE"},
        {"M\x9aLLER.ADR", "SippKart \u2013 M\u00dcLLER.ADR"}, // 154 is U with umlaut
        {"\xe1", "SippKart \u2013 \u00df"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::windowTitle(c.name), c.title) << c.name;
    }
}

TEST(WindowTitleTest, TheOldTitlePropertyGetsIso8859OneWithAPlainDash) {
    EXPECT_EQ(sdl::latin1Title("SippKart \u2013 M\u00dcLLER"), "SippKart - M\xdcLLER");
    EXPECT_EQ(sdl::latin1Title("\u00df\u2248"), "\xdf?") << "beyond ISO 8859-1: a question mark";
}

using DocumentNameTest = ProgramTest;

TEST_F(DocumentNameTest, ASaveAndALoadNameTheFileARefusedLoadNamesNone) {
    EXPECT_EQ(machine::documentName(), "") << "none at start";
    addCard("MUELLER");
    saveAs("FAMILIE");
    EXPECT_EQ(machine::documentName(), "FAMILIE");

    writeHostFile("KAPUTT", std::string(100, 'x')); // not a whole record
    loadNamed("kaputt");
    // The refused load must also clear the name that the save before it had set.
    EXPECT_EQ(machine::documentName(), "") << "the file-name panel is empty again";

    // Typed in small letters, the name still finds the file and is kept in capitals.
    loadNamed("familie");
    EXPECT_EQ(cards::cardModel.cardList.count, 1);
    EXPECT_EQ(machine::documentName(), "FAMILIE");
}

TEST_F(DocumentNameTest, AFailedSaveNamesNoFile) {
    std::filesystem::create_directory(hostPath("ORDNER"));
    addCard("MUELLER");
    saveAs("ORDNER"); // a directory cannot be replaced by the file
    EXPECT_EQ(machine::documentName(), "");
}

} // namespace
