/*
 * Translates between short family texts and the program-wide card list, so that relation tests can
 * set up and compare whole families as strings. Building cuts the text at commas and hands each
 * piece to a reader that eats a string view from the front: id, sex letters, then slots.
 * Describing walks the list and writes the same notation back. Both directions share one letter
 * table, and everything acts on the global card model, so each build replaces what an earlier one
 * left there.
 */
#include "support/card_families.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "cards/card_fields.h"
#include "cards/card_model_state.h"
#include "cards/person_card.h"

using cards::cardModel;
using cards::CardNode;
using cards::PersonCard;
using cards::RelationKind;

namespace {

// The position of a letter is its slot index: readCard looks up SLOT_KINDS with it and
// describeCard goes back through relationSlotOf, so the order here must match both.
constexpr std::string_view SLOT_LETTERS = "pskfm";

// Takes the number off the front of text and leaves the rest: "12k3" gives 12 and leaves "k3".
// Blanks are not skipped here, so "p 2" throws.
std::int16_t readId(std::string_view& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) {
        throw std::invalid_argument("no id in family text: " + std::string(text));
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return static_cast<std::int16_t>(value);
}

void skipBlanks(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
}

PersonCard readCard(std::string_view text) {
    skipBlanks(text);
    PersonCard card;
    card.id = readId(text);
    // Must come before the slots are read: it puts the card's own id, meaning empty, into the
    // relations, and the loop below then overwrites those that are named.
    card.fillRelations(card.id);
    std::string sex;
    while (!text.empty() && std::isupper(static_cast<unsigned char>(text.front()))) {
        sex += text.front();
        text.remove_prefix(1);
    }
    card.sex.set(sex);
    // Blanks are skipped before each test for the end, so trailing blanks end the loop cleanly.
    // They are not needed between slots: "p2k3" reads like "p2 k3".
    for (skipBlanks(text); !text.empty(); skipBlanks(text)) {
        const std::size_t slot = SLOT_LETTERS.find(text.front());
        if (slot == std::string_view::npos) {
            throw std::invalid_argument("unknown slot in family text: " + std::string(text));
        }
        text.remove_prefix(1);
        card.setRelation(cards::SLOT_KINDS[slot], readId(text));
    }
    return card;
}

std::string describeCard(const PersonCard& card) {
    std::string text = std::to_string(card.id) + std::string(card.sex.text());
    // The order comes from SLOT_KINDS, not from the text the card was built from, so "1M k3 p2" is
    // described as "1M p2 k3".
    for (const RelationKind kind : cards::SLOT_KINDS) {
        if (card.hasRelation(kind)) {
            text += ' ';
            text += SLOT_LETTERS[static_cast<std::size_t>(cards::relationSlotOf(kind))];
            text += std::to_string(card.relation(kind));
        }
    }
    return text;
}

} // namespace

void buildFamily(std::string_view family) {
    cards::clearCards(cards::cardModel.cardList);
    while (!family.empty()) {
        const std::size_t comma = family.find(',');
        appendCard(cards::cardModel.cardList, readCard(family.substr(0, comma)));
        // The last card has no comma after it: substr above then took the whole rest, and dropping
        // everything here ends the loop.
        family.remove_prefix(comma == std::string_view::npos ? family.size() : comma + 1);
    }
    cards::cardModel.cardList.current = cards::cardModel.cardList.first;
}

std::string describeFamily() {
    std::string text;
    for (const CardNode* node = cards::cardModel.cardList.first; node != nullptr;
         node = node->next) {
        text += (text.empty() ? "" : ", ") + describeCard(node->card);
    }
    return text;
}

void makeCurrent(std::int16_t id) {
    cards::cardModel.cardList.current = cards::findCard(cards::cardModel.cardList, id);
    // A fatal assertion leaves only this function. The calling test runs on, with current already
    // set to null.
    ASSERT_NE(cards::cardModel.cardList.current, nullptr) << "no card " << id;
}

std::string idsOf(const std::vector<CardNode*>& nodes) {
    std::string text;
    for (const CardNode* node : nodes) {
        text += (text.empty() ? "" : ",") + std::to_string(node->card.id);
    }
    return text;
}

void buildFilledFamily() {
    buildFamily("1M p2 k3 f5, 2W p1 k3, 3M s4 f1 m2, 4W s3 f1 m2, 5M k1, 6W");
    PersonCard& hans = cards::cardModel.cardList.first->card;
    // The texts stand in the order of CARD_FIELDS, since the loop below pairs them by index.
    const char* texts[cards::CARD_FIELD_COUNT] = {
        "HERR",        "HANS",       "M\x9ALLER",
        "M",           "SCHMIDT",    "12.05.1960",
        "BERLIN",      "01.02.2020", "K\x99LN",
        "DEUTSCHLAND", "10115",      "BERLIN",
        "STRASSE 5",   "030 12",     "030 13",
        "LEHRER",      "DR.",        "A, B; C \\ \"D\" \xE1 \xAB"};
    for (std::size_t field = 0; field < cards::CARD_FIELD_COUNT; ++field) {
        cards::CARD_FIELDS[field].store(hans, texts[field]);
    }
    // Starts at the second card, so the fields just stored in the first stay as they are.
    for (CardNode* node = cards::cardModel.cardList.first->next; node != nullptr;
         node = node->next) {
        node->card.name.set("M\x9ALLER");
        node->card.firstName.set("KIND " + std::to_string(node->card.id));
    }
}
