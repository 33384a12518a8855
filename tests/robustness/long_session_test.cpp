// A long session of the main program on the headless machine: random clicks
// anywhere, keys, right clicks on the relation buttons and, every thousand
// commands, a save and a load of the file it wrote. Nothing may crash (the
// sanitizer build finds what would), and the memory in use after loading the
// same reference file at the start and at the end differs by less than 1 MB.
//
// SIPPKART_LONG_SESSION_COMMANDS sets the number of commands (100 000 unless
// given), e.g. 1000000 for a longer run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "cards/card_model_state.h"
#include "file_commands/save_and_load_commands.h"
#include "machine/keyboard_buffer.h"
#include "machine/printer.h"
#include "shell/command_loop.h"
#include "support/address_file_commands.h"
#include "support/program_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define SIPPKART_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIPPKART_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef SIPPKART_ADDRESS_SANITIZER
// The sanitizer runtime's count of the bytes allocated and not yet freed
// (declared here: GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int COMMANDS_PER_ROUND = 1000;
constexpr int WARM_UP_ROUNDS = 3;
constexpr long MEGABYTE = 1 << 20;

// Bytes the program has allocated and not freed (the sanitizer's own count
// in its build: freed blocks it holds back to catch late uses are not in use).
long heapInUse() {
#ifdef SIPPKART_ADDRESS_SANITIZER
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long>(mallinfo2().uordblks);
#endif
}

long residentBytes() {
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm != nullptr) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

int commandCount() {
    const char* setting = std::getenv("SIPPKART_LONG_SESSION_COMMANDS");
    return setting != nullptr && std::atoi(setting) > 0 ? std::atoi(setting) : 100000;
}

// One random command as a person's hand gives it.
void scriptRandomCommand(std::mt19937& random) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> x(0, 639);
    std::uniform_int_distribution<int> y(0, 479);
    const int kind = percent(random);
    if (kind < 35) {
        headless::scriptClick(x(random), y(random));
    } else if (kind < 45) {
        // The relation buttons PARTNER to MUTTER, right clicked: a new relative.
        std::uniform_int_distribution<int> button(0, 4);
        headless::scriptClick(587, 112 + 20 * button(random), 1);
    } else if (kind < 50) {
        headless::scriptClick(x(random), y(random), 1);
    } else if (kind < 85) {
        static const char KEYS[] = "ABCMNJ019 .ABCDEFGHIJ\r\r\r\r\r\r\x1b\x08\x84\x81";
        std::uniform_int_distribution<int> key(0, sizeof(KEYS) - 2);
        headless::scriptKey(static_cast<std::uint8_t>(KEYS[key(random)]));
    } else if (kind < 92) {
        static const std::uint8_t SCANS[] = {machine::SCAN_UP, machine::SCAN_DOWN,
                                             machine::SCAN_PAGE_UP, machine::SCAN_PAGE_DOWN};
        std::uniform_int_distribution<int> scan(0, 3);
        headless::scriptExtendedKey(SCANS[scan(random)]);
    } else if (kind < 96) {
        std::uniform_int_distribution<int> notches(-3, 3);
        headless::scriptWheel(notches(random));
    } else {
        headless::scriptMove(x(random), y(random));
    }
}

class LongSessionTest : public ProgramTest {
  protected:
    // Runs the program until the script is used up; a dialog still waiting
    // then is left as it is, and END's quit is not taken.
    static void runScript() {
        while (headless::scriptRemaining() > 0) {
            try {
                shell::dispatchCommand();
            } catch (const headless::ScriptExhausted&) {
            }
            shell::quitRequested = false;
        }
        machine::usePrinterCapture(true);
    }

    // Keys typed while nothing read them wait in the keyboard buffer; the save
    // and the load begin without them.
    static void saveAs(const std::string& name) {
        machine::discardWaitingKeys();
        try {
            ::saveAs(name);
        } catch (const headless::ScriptExhausted&) {
        }
        runScript();
    }

    // Loads the file, answering N to the question whether to save first.
    static void load(const std::string& name) {
        machine::discardWaitingKeys();
        if (!cards::cardModel.cardList.cardsSaved) {
            headless::scriptKey('N');
        }
        try {
            loadNamed(name);
        } catch (const headless::ScriptExhausted&) {
        }
        headless::scriptWait(1);
        runScript();
    }
};

TEST_F(LongSessionTest, RandomCommandsNeitherCrashNorGrowTheMemory) {
    for (int i = 0; i < 40; ++i) {
        addCard("FAMILIE", "KIND" + std::to_string(i), i % 2 == 0 ? "M" : "W");
    }
    cards::cardModel.cardList.cardsSaved = false;
    saveAs("REFERENZ");
    ASSERT_TRUE(cards::cardModel.cardList.cardsSaved);
    // A random SAVE may write over it while it is the current file.
    const std::string reference = fileBytes("REFERENZ");
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    const int rounds = commandCount() / COMMANDS_PER_ROUND;
    long heapAtStart = 0;
    long residentAtStart = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < COMMANDS_PER_ROUND; ++i) {
            scriptRandomCommand(random);
        }
        runScript();
        saveAs("LANG");
        load("LANG");
        if (round == WARM_UP_ROUNDS - 1 || round == rounds - 1) {
            writeHostFile("REFERENZ", reference);
            load("REFERENZ");
            ASSERT_EQ(cards::cardModel.cardList.count, 40) << "seed " << seed;
            if (round == WARM_UP_ROUNDS - 1) {
                heapAtStart = heapInUse();
                residentAtStart = residentBytes();
            }
        }
    }
    const long heapAtEnd = heapInUse();
    const long residentAtEnd = residentBytes();
    std::printf("%d commands (seed %u): memory in use %ld bytes at the start, %ld at the end; "
                "resident %ld kB and %ld kB\n",
                rounds * COMMANDS_PER_ROUND, seed, heapAtStart, heapAtEnd, residentAtStart / 1024,
                residentAtEnd / 1024);
    EXPECT_LT(std::labs(heapAtEnd - heapAtStart), MEGABYTE) << "seed " << seed;
#ifndef SIPPKART_ADDRESS_SANITIZER
    // Without the sanitizer, whose held-back blocks count as resident.
    EXPECT_LT(std::labs(residentAtEnd - residentAtStart), MEGABYTE) << "seed " << seed;
#endif
}

} // namespace
