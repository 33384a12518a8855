// Opening the address list and the birthday list costs building the
// selection and the exchange sort over it. Goals: below 5 ms over 901 cards,
// below 1 s over 20 000; 100 000 are measured. The cards have random names
// and birthdays with many equal keys, as families have.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "lists/list_state.h"
#include "lists/selection.h"

namespace {

void fillCardList(int count) {
    cards::clearCards(cards::cardModel.cardList);
    std::mt19937 random(1990);
    std::uniform_int_distribution<int> letter('A', 'Z');
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> month(1, 12);
    for (int i = 0; i < count; ++i) {
        cards::PersonCard card;
        card.id = static_cast<std::int16_t>(i + 1);
        card.fillRelations(card.id);
        std::string name;
        for (int k = 0; k < 6; ++k) {
            name += static_cast<char>(k < 2 ? letter(random) : 'E');
        }
        card.name.set(name);
        const int d = day(random);
        const int m = month(random);
        card.bornOn.set((d < 10 ? "0" : "") + std::to_string(d) + "." + (m < 10 ? "0" : "") +
                        std::to_string(m) + ".1960");
        appendCard(cards::cardModel.cardList, card);
    }
}

void BM_OpenAddressListSelection(benchmark::State& state) {
    fillCardList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lists::buildSelection(cards::ListKind::address);
        lists::sortSelectionByName();
        benchmark::DoNotOptimize(lists::listState.selection.entries.data());
    }
    cards::clearCards(cards::cardModel.cardList);
}

void BM_OpenBirthdayListSelection(benchmark::State& state) {
    fillCardList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lists::buildSelection(cards::ListKind::birthday);
        lists::sortSelectionByBirthday();
        benchmark::DoNotOptimize(lists::listState.selection.entries.data());
    }
    cards::clearCards(cards::cardModel.cardList);
}

} // namespace

BENCHMARK(BM_OpenAddressListSelection)
    ->Arg(901)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBirthdayListSelection)
    ->Arg(901)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
