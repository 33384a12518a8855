// The new-card command: the card form is emptied and filled field by field,
// then the card is stored as the current card's relative.
#include "card_commands/card_commands.h"
#include "cards/card_fields.h"
#include "cards/card_model_state.h"
#include "cards/relation_links.h"
#include "main_screen/dialogs.h"
#include "main_screen/main_screen.h"
#include "toolkit/drawing.h"
#include "toolkit/mouse.h"
#include "widgets/line_editor.h"
#include "widgets/status_line.h"

using cards::CARD_FIELDS;
using cards::cardModel;
using cards::PersonCard;
using cards::RelationKind;
using common::Text;
using widgets::showStatus;

namespace card_commands {

namespace {

// Leads from the checks on space and on a free relation through the field-by-field entry to the
// question whether to store. The new card stays a local PersonCard until storeNewCard gets it, so
// a cancelled or refused entry leaves the list as it was. Each field is asked until its answer is
// acceptable, stored in that card and drawn back from it. Whatever the outcome, newCard ends by
// redrawing the form and showing the pointer.
constexpr std::size_t RELATIVE_NAME_LIMIT = 31;

Text announcement(RelationKind kind, const Text& relativeName) {
    switch (kind) {
    case RelationKind::partner:
        return "PARTNER VON " + relativeName;
    case RelationKind::sibling:
        return "BRUDER/SCHWESTER VON " + relativeName;
    case RelationKind::child:
        return "KIND VON " + relativeName;
    case RelationKind::father:
        return "VATER VON " + relativeName;
    case RelationKind::mother:
        return "MUTTER VON " + relativeName;
    case RelationKind::none:
        break;
    }
    return "BITTE NEUEN DATENSATZ EINGEBEN..";
}

// The relative's first name and name, as the status line announces them.
Text relativeNameOf(const PersonCard& relative) {
    const Text name = Text(relative.firstName.text()) + " " + Text(relative.name.text());
    // The limit holds for the joined text: a first name of 20 characters and the blank leave 10
    // for the name.
    return name.substr(0, RELATIVE_NAME_LIMIT);
}

// The kinds left out here are the ones impliedSex answers for; the two have to be changed
// together.
bool sexIsAsked(RelationKind kind) {
    return kind == RelationKind::none || kind == RelationKind::sibling ||
           kind == RelationKind::child;
}

// The sex a partner, father or mother gets without being asked.
std::string_view impliedSex(RelationKind kind, const PersonCard& relative) {
    if (kind == RelationKind::father) {
        return "M";
    }
    if (kind == RelationKind::mother) {
        return "W";
    }
    // A partner gets the opposite of the relative's sex: W gives M, and anything else, an empty
    // field included, gives W.
    return relative.sex.text() == "W" ? "M" : "W";
}

// Whether the typed result ends the asking of the field (CANCEL_MARK always does).
bool answerTaken(std::size_t index, const Text& answer) {
    // Tested before the field rules, because the sex field would refuse the mark and Esc could
    // never leave it.
    if (answer == common::CANCEL_MARK) {
        return true;
    }
    if (index == cards::NAME_FIELD) {
        return !answer.empty();
    }
    if (index == cards::SEX_FIELD) {
        return answer == "M" || answer == "W";
    }
    return true;
}

// A refused answer is dropped and the editor starts again from the same startText. The pen is set
// anew in each round, as editLine is given no position.
Text askField(std::size_t index, std::string_view startText) {
    const cards::CardField& field = CARD_FIELDS[index];
    const toolkit::Rectangle& box = main_screen::formRowOf(index).valueBox;
    Text answer;
    do {
        toolkit::movePen(box.x1 + main_screen::EDITOR_INSET, box.y1 + main_screen::EDITOR_INSET);
        answer = widgets::editLine(field.maxLength, field.kind, startText);
    } while (!answerTaken(index, answer));
    return answer;
}

// The text is read back from the card, so the box shows what was stored, which may be shorter than
// what was typed.
void drawValue(std::size_t index, const PersonCard& card) {
    toolkit::drawBox(toolkit::BoxStyle::sunken, 9, 0, main_screen::formRowOf(index).valueBox,
                     CARD_FIELDS[index].read(card));
}

// Fills the card field by field; false when Esc cancelled the entry.
bool enterFields(PersonCard& card, RelationKind kind, const PersonCard* relative) {
    for (std::size_t index = 0; index < CARD_FIELDS.size(); ++index) {
        const cards::CardField& field = CARD_FIELDS[index];
        // The relative is dereferenced without a test: a kind whose sex is not asked is never
        // none, and enterNewCard passes such a kind only with a current card.
        if (index == cards::SEX_FIELD && !sexIsAsked(kind)) {
            field.store(card, impliedSex(kind, *relative));
        } else {
            // The relative's value is only a proposal in the editor; the answer is what gets
            // stored. An independent card starts every field empty.
            const std::string_view startText = field.fromRelative && kind != RelationKind::none
                                                   ? field.read(*relative)
                                                   : std::string_view{};
            const Text answer = askField(index, startText);
            if (answer == common::CANCEL_MARK) {
                return false;
            }
            field.store(card, answer);
        }
        drawValue(index, card);
    }
    return true;
}

// The entry itself, from the emptied form to the stored card.
void enterNewCard(RelationKind kind) {
    main_screen::drawEmptyForm();
    const PersonCard* const relative = cards::cardModel.cardList.current != nullptr
                                           ? &cards::cardModel.cardList.current->card
                                           : nullptr;
    // Has to come before the announcement and enterFields, which both take any kind but none to
    // mean that a relative exists.
    if (relative == nullptr) {
        kind = RelationKind::none;
    }
    showStatus(announcement(kind, relative != nullptr ? relativeNameOf(*relative) : Text{}));
    PersonCard card;
    // Values already entered vanish with the local card, so there is nothing to undo.
    if (!enterFields(card, kind, relative)) {
        showStatus("EINGABE ABGEBROCHEN..");
        return;
    }
    if (!main_screen::askYesNo("DATEN SPEICHERN")) {
        return;
    }
    showStatus("");
    // Found in namespace cards through its arguments' types. The current node goes along as the
    // relative that the new card is linked to.
    if (!storeNewCard(cards::cardModel.cardList, card, kind, cards::cardModel.cardList.current)) {
        showStatus("FEHLER: NICHT GENUEGEND SPEICHER..");
    }
}

} // namespace

void newCard(RelationKind kind) {
    toolkit::hidePointer();
    // Both checks run before the form is emptied, so nobody fills in a card that could not be
    // added or linked.
    if (!cards::canAddCard(cards::cardModel.cardList)) {
        showStatus("FEHLER: NICHT GENUEGEND SPEICHER..");
    } else if (!relationFree(cards::cardModel.cardList, cards::cardModel.cardList.current, kind)) {
        showStatus("FEHLER: RELATION SCHON VORHANDEN..");
    } else {
        enterNewCard(kind);
    }
    // Replaces the emptied or half-filled form after an entry, and also runs when a check above
    // refused the command.
    main_screen::showCardOrEmptyForm();
    toolkit::showPointer();
}

} // namespace card_commands
