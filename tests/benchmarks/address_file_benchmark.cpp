// Saving and loading 100 000 cards (34.5 MB) through the address file
// commands, beside copying the same file with cp; and the memory one loaded
// card takes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>

#include "backends/headless/headless_host.h"
#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "file_commands/save_and_load_commands.h"
#include "machine/drives.h"
#include "machine/mouse_driver.h"
#include "shell/program_start.h"
#include "support/address_file_commands.h"
#include "support/program_start_on_drive.h"
#include "support/temporary_directory.h"
#include "toolkit/graphics_services.h"

using cards::cardModel;
using cards::clearCards;

namespace {

constexpr int CARDS = 100000;

const TemporaryDirectory drive{"benchmark"};
// Must stay below drive: objects in one source file are initialised in the order they are defined.
const std::string driveDirectory = drive.text();

void prepareMachine() {
    startProgramOnDrive(driveDirectory);
}

// Replaces the list with CARDS equal cards that differ in their id and in the relations filled
// from it.
void fillCards() {
    clearCards(cardModel.cardList);
    for (int i = 1; i <= CARDS; ++i) {
        cards::PersonCard card;
        // The id has 16 bits, so it wraps after 32767 and repeats after 65536 cards: cards 1 and
        // 65537 both get 1. An id does not identify a card here.
        card.id = static_cast<std::int16_t>(i);
        card.name.set("MUSTERMANN");
        card.firstName.set("ERIKA");
        card.town.set("BERLIN");
        card.fillRelations(card.id);
        appendCard(cardModel.cardList, card);
    }
    cardModel.cardList.current = cardModel.cardList.first;
}

// Preparing the machine and the cards stays outside the loop and is not timed. After the first
// pass each save meets the GROSS of the pass before.
void BM_SaveHundredThousandCards(benchmark::State& state) {
    prepareMachine();
    fillCards();
    for (auto _ : state) {
        saveAs("GROSS");
    }
    state.SetBytesProcessed(state.iterations() * CARDS * cards::CARD_RECORD_SIZE);
}

void BM_LoadHundredThousandCards(benchmark::State& state) {
    prepareMachine();
    fillCards();
    saveAs("GROSS");
    for (auto _ : state) {
        loadNamed("GROSS");
        // Keeps the compiler from treating the loaded count as unused.
        benchmark::DoNotOptimize(cardModel.cardList.count);
    }
    state.SetBytesProcessed(state.iterations() * CARDS * cards::CARD_RECORD_SIZE);
}

// The yardstick for the two above: the same number of bytes, but the time includes starting a
// shell and cp.
void BM_CopySameFileWithCp(benchmark::State& state) {
    prepareMachine();
    fillCards();
    saveAs("GROSS");
    const std::string command = "cp " + driveDirectory + "/GROSS " + driveDirectory + "/KOPIE";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("cp failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * CARDS * cards::CARD_RECORD_SIZE);
}

// Measures the growth of the heap in use, divided by the number of cards. The cards come from
// fillCards, not from a file.
void BM_MemoryPerLoadedCard(benchmark::State& state) {
    prepareMachine();
    clearCards(cardModel.cardList);
    double perCard = 0;
    for (auto _ : state) {
        // Empties the list before the first reading; otherwise the old cards that fillCards frees
        // would be subtracted from the growth.
        clearCards(cardModel.cardList);
        const std::size_t before = mallinfo2().uordblks;
        fillCards();
        const std::size_t after = mallinfo2().uordblks;
        perCard = static_cast<double>(after - before) / CARDS;
    }
    state.counters["bytes_per_card"] = perCard;
    clearCards(cardModel.cardList);
}

BENCHMARK(BM_SaveHundredThousandCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHundredThousandCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopySameFileWithCp)->Unit(benchmark::kMillisecond);
// One pass is enough, since the result is the counter and not the time.
BENCHMARK(BM_MemoryPerLoadedCard)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
