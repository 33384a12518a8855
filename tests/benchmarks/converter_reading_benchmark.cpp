// The converter's imports of 10 000 cards inside one process, without the
// start and end of a process: the vCard and CSV readings, and the export
// that made their inputs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/card_list.h"
#include "converter/conversions.h"
#include "converter/host_files.h"
#include "support/temporary_directory.h"

namespace {

// Must stay at or below 32767, because prepareInputs casts each index to a 16-bit id. It is also
// the number of items counted per iteration.
constexpr int CARDS = 10000;

// The static local is made on the first call, so all paths of a run lie in one directory.
std::string directory() {
    static const TemporaryDirectory made{"converter-benchmark"};
    return made.text();
}

std::string pathOf(const std::string& name) {
    return directory() + "/" + name;
}

// Cards with every kind of field filled, saved once as cards.adr and
// exported as cards.vcf and cards.csv.
void prepareInputs() {
    // Several benchmarks call this, and the library may run a benchmark function more than once
    // while it settles the iteration count; the flag keeps the files from being built again.
    static bool prepared = false;
    if (prepared) {
        return;
    }
    cards::CardList cards;
    for (int i = 1; i <= CARDS; ++i) {
        cards::PersonCard card;
        card.id = static_cast<std::int16_t>(i);
        card.fillRelations(card.id);
        card.salutation.set(i % 2 == 0 ? "HERR" : "FRAU");
        // Integer division gives neighbours the same name: cards 6 to 11 all end in 1. The hex
        // escape stops before L, which is no hex digit.
        card.name.set("M\x9ALLER" + std::to_string(i / 6));
        card.firstName.set(i % 2 == 0 ? "HANS" : "ANNA");
        card.sex.set(i % 2 == 0 ? "M" : "W");
        card.bornOn.set("12.05.1960");
        card.bornIn.set("BERLIN");
        card.postcode.set("10115");
        card.town.set("BERLIN");
        card.street.set("LINDENSTRASSE 5");
        card.phone.set("030 1234567");
        // Comma, semicolon and quotes have a meaning in CSV or vCard, so this text makes the
        // exports and imports handle them.
        card.remark.set("KOMMA, SEMIKOLON; UND \"ZITAT\"");
        // Cards 2, 8, 14 and so on name the card before them as partner: 8 points to 7, which has
        // the other sex and the same name.
        if (i % 6 == 2) {
            card.setRelation(cards::RelationKind::partner, static_cast<std::int16_t>(i - 1));
        }
        cards::appendCard(cards, card);
    }
    std::string reason;
    // Has to come before the exports, which read cards.adr and not the list.
    converter::saveCardsToHostFile(pathOf("cards.adr"), cards, converter::Durability::RENAMED,
                                   reason);
    clearCards(cards);
    converter::runConverter({"export", "--to", "vcard3", pathOf("cards.adr"), pathOf("cards.vcf")},
                            "WANDLER.EXE");
    converter::runConverter({"export", "--to", "csv", pathOf("cards.adr"), pathOf("cards.csv")},
                            "WANDLER.EXE");
    prepared = true;
}

void import(benchmark::State& state, const char* format, const char* input) {
    prepareInputs();
    const std::vector<std::string> arguments = {"import", "--from", format, pathOf("out.adr"),
                                                pathOf(input)};
    for (auto _ : state) {
        const converter::RunResult result = converter::runConverter(arguments, "WANDLER.EXE");
        benchmark::DoNotOptimize(result.exitCode);
    }
    // Turns the figures into cards per second, not files per second.
    state.SetItemsProcessed(state.iterations() * CARDS);
}

void BM_ImportVcards(benchmark::State& state) {
    import(state, "vcard", "cards.vcf");
}

void BM_ImportCsv(benchmark::State& state) {
    import(state, "csv", "cards.csv");
}

void BM_ExportVcards(benchmark::State& state) {
    prepareInputs();
    for (auto _ : state) {
        // Writes out.vcf and not cards.vcf, which is the input of BM_ImportVcards.
        const converter::RunResult result = converter::runConverter(
            {"export", "--to", "vcard3", pathOf("cards.adr"), pathOf("out.vcf")}, "WANDLER.EXE");
        benchmark::DoNotOptimize(result.exitCode);
    }
    state.SetItemsProcessed(state.iterations() * CARDS);
}

BENCHMARK(BM_ImportVcards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportVcards)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
