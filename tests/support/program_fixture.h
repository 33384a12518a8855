#pragma once
// A test of the main program on a fresh headless machine: drive C: is an empty
// temporary directory, the start directory is C:\, the program-wide state is
// as after start-up and the graphics surface is open.
#include <string>

#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "machine/mouse_driver.h"
#include "shell/program_start.h"
#include "support/program_start_on_drive.h"
#include "support/temporary_drive_fixture.h"
#include "toolkit/graphics_services.h"

class ProgramTest : public TemporaryDriveTest {
  protected:
    // Installs the machine and maps C: itself, as the program's start does.
    void SetUp() override { startProgramOnDrive(driveDirectory); }

    void TearDown() override { cards::clearCards(cards::cardModel.cardList); }

    // Appends a card with the next id, empty relation slots and the given names.
    static cards::CardNode* addCard(std::string_view name, std::string_view firstName = "",
                                    std::string_view sex = "M") {
        cards::PersonCard card;
        card.id = static_cast<std::int16_t>(cards::cardModel.cardList.count + 1);
        card.name.set(name);
        card.firstName.set(firstName);
        card.sex.set(sex);
        card.fillRelations(card.id);
        cards::appendCard(cards::cardModel.cardList, card);
        if (cards::cardModel.cardList.current == nullptr) {
            cards::cardModel.cardList.current = cards::cardModel.cardList.first;
        }
        return cards::cardModel.cardList.last;
    }

    static void pointAt(int x, int y) { machine::hostPointerMoved(x, y); }
};
