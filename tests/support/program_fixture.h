#pragma once
// A test of the main program on a fresh headless machine: drive C: is an empty
// temporary directory, the start directory is C:\, the program-wide state is
// as after start-up and the graphics surface is open.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "machine/drives.h"
#include "machine/mouse_driver.h"
#include "shell/program_start.h"
#include "support/headless_fixture.h"
#include "support/program_start_on_drive.h"
#include "toolkit/graphics_services.h"

class ProgramTest : public HeadlessTest {
  protected:
    std::string driveDirectory;

    void SetUp() override {
        char pattern[] = "/tmp/sippkart-test-XXXXXX";
        driveDirectory = mkdtemp(pattern);
        startProgramOnDrive(driveDirectory);
    }

    void TearDown() override {
        clearCards(cardModel.cardList);
        std::filesystem::remove_all(driveDirectory);
    }

    std::string hostPath(const std::string& name) const { return driveDirectory + "/" + name; }

    std::string fileBytes(const std::string& name) const {
        std::ifstream in(hostPath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void writeHostFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(hostPath(name), std::ios::binary) << bytes;
    }

    // Appends a card with the next id, empty relation slots and the given names.
    static CardNode* addCard(std::string_view name, std::string_view firstName = "",
                             std::string_view sex = "M") {
        PersonCard card;
        card.id = static_cast<std::int16_t>(cardModel.cardList.count + 1);
        card.name.set(name);
        card.firstName.set(firstName);
        card.sex.set(sex);
        card.fillRelations(card.id);
        appendCard(cardModel.cardList, card);
        if (cardModel.cardList.current == nullptr) {
            cardModel.cardList.current = cardModel.cardList.first;
        }
        return cardModel.cardList.last;
    }

    static void pointAt(int x, int y) { machine::hostPointerMoved(x, y); }
};
