// Drawing a full card into the card form: all 19 value boxes and the thumb of
// the position bar, as every navigation step does (the dwell of showCard is
// 0 with delay factor 0). The goal is well under 1 ms per card.
#include <benchmark/benchmark.h>

#include <string>

#include "backends/headless/headless_host.h"
#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "common/start_settings.h"
#include "machine/mouse_driver.h"
#include "main_screen/main_screen.h"
#include "shell/program_start.h"
#include "toolkit/graphics_services.h"

using cards::cardModel;

namespace {

// Builds a card whose texts reach the field lengths that the entry test lists, such as 15 for the
// name, 27 for the town and 45 for the remark. Nearly every text field has a character of its own,
// so the boxes can be told apart.
cards::PersonCard fullCard(std::int16_t id) {
    cards::PersonCard card;
    card.id = id;
    card.salutation.set(std::string(15, 'S'));
    card.firstName.set(std::string(15, 'V'));
    card.name.set(std::string(15, 'N'));
    card.sex.set("M");
    card.birthName.set(std::string(15, 'G'));
    card.bornOn.set("01.01.1900");
    card.bornIn.set(std::string(20, 'I'));
    card.diedOn.set("31.12.1999");
    card.diedIn.set(std::string(20, 'J'));
    card.country.set(std::string(15, 'L'));
    card.postcode.set("12345");
    card.town.set(std::string(27, 'O'));
    card.street.set(std::string(27, 'R'));
    card.phone.set(std::string(20, '1'));
    card.fax.set(std::string(20, '2'));
    card.profession.set(std::string(20, 'B'));
    card.title.set(std::string(15, 'T'));
    card.remark.set(std::string(45, 'X'));
    card.fillRelations(id);
    return card;
}

// The headless host is installed before the mouse, the surface and the program state are set up.
// The main screen and the labels are drawn once outside the loop, so only showCard and the step to
// the next card are timed.
void BM_ShowCard(benchmark::State& state) {
    headless::installHeadless();
    machine::mouseReset();
    toolkit::openGraphicsSurface();
    shell::resetProgramState();
    common::startSettings.delayFactor = 0;
    for (std::int16_t id = 1; id <= 100; ++id) {
        appendCard(cardModel.cardList, fullCard(id));
    }
    cardModel.cardList.current = cardModel.cardList.first;
    main_screen::drawMainScreen();
    main_screen::drawFormLabels();
    for (auto _ : state) {
        main_screen::showCard(true);
        // Steps through the list as a ring: after card 100 next is null and card 1 follows, so any
        // number of iterations finds a card.
        cardModel.cardList.current = cardModel.cardList.current->next != nullptr
                                         ? cardModel.cardList.current->next
                                         : cardModel.cardList.first;
    }
    // The list is global and the library may call this function again; without clearing, the next
    // call would append another 100 cards.
    clearCards(cardModel.cardList);
}
BENCHMARK(BM_ShowCard)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
