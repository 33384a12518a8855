// The new-card command: the card form is emptied and filled field by field,
// then the card is stored as the current card's relative.
#include <array>

#include "cards/relations.h"
#include "editing/line_editor.h"
#include "editing/status_line.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "toolkit/drawing.h"
#include "toolkit/mouse.h"

namespace {

// A full first name and a full name of 15 characters each, with the blank between them, come to
// exactly 31.
constexpr std::size_t RELATIVE_NAME_LIMIT = 31;

// One field of the entry: where it is typed, how, and the value box that
// shows it afterwards.
struct EntryField {
    // In every entry of the table the editor starts 5 to the right of and 5 below the first corner
    // of the value box; move the two together.
    int editorX = 0;
    int editorY = 0;
    // Equals the capacity of the card's field in every entry. A larger number would let the user
    // type characters that CardText::set then drops.
    int maxLength = 0;
    FieldType kind = FIELD_ANY;
    int boxX1 = 0;
    int boxY1 = 0;
    int boxX2 = 0;
    int boxY2 = 0;
    // Address fields start from the relative's value.
    bool fromRelative = false;
    // Reader and writer of the same card member, both filled in by field(). The entry loop calls
    // them without a null check, so each table entry has to be made through field().
    std::string_view (*read)(const PersonCard&) = nullptr;
    void (*store)(PersonCard&, std::string_view) = nullptr;
};

// The member is a template argument, so that each instance is an ordinary function whose address
// fits the pointers in EntryField. The returned view points into the card and must not outlive it.
template <auto FIELD> std::string_view readField(const PersonCard& card) {
    return (card.*FIELD).text();
}

template <auto FIELD> void storeField(PersonCard& card, std::string_view value) {
    (card.*FIELD).set(value);
}

template <auto FIELD>
constexpr EntryField field(int editorX, int editorY, int maxLength, FieldType kind, int boxX1,
                           int boxY1, int boxX2, int boxY2, bool fromRelative = false) {
    return {editorX,      editorY,           maxLength,         kind, boxX1, boxY1, boxX2, boxY2,
            fromRelative, &readField<FIELD>, &storeField<FIELD>};
}

// In the order of entry.
constexpr std::array<EntryField, 18> ENTRY_FIELDS{
    field<&PersonCard::salutation>(105, 60, 15, FIELD_ANY, 100, 55, 240, 70),
    field<&PersonCard::firstName>(105, 80, 15, FIELD_ANY, 100, 75, 240, 90),
    field<&PersonCard::name>(105, 100, 15, FIELD_ANY, 100, 95, 240, 110),
    field<&PersonCard::sex>(105, 120, 1, FIELD_NODIGITS, 100, 115, 130, 130),
    field<&PersonCard::birthName>(355, 55, 15, FIELD_ANY, 350, 50, 490, 65),
    field<&PersonCard::bornOn>(395, 75, 10, FIELD_DATE, 390, 70, 490, 85),
    field<&PersonCard::bornIn>(315, 95, 20, FIELD_ANY, 310, 90, 490, 105),
    field<&PersonCard::diedOn>(395, 115, 10, FIELD_DATE, 390, 110, 490, 125),
    field<&PersonCard::diedIn>(315, 135, 20, FIELD_ANY, 310, 130, 490, 145),
    field<&PersonCard::country>(105, 165, 15, FIELD_ANY, 100, 160, 240, 175),
    field<&PersonCard::postcode>(290, 165, 5, FIELD_DIGITS, 285, 160, 340, 175, true),
    field<&PersonCard::town>(105, 185, 27, FIELD_ANY, 100, 180, 340, 195, true),
    field<&PersonCard::street>(105, 205, 27, FIELD_ANY, 100, 200, 340, 215, true),
    field<&PersonCard::phone>(105, 225, 20, FIELD_ANY, 100, 220, 280, 235, true),
    field<&PersonCard::fax>(105, 245, 20, FIELD_ANY, 100, 240, 280, 255, true),
    field<&PersonCard::profession>(105, 275, 20, FIELD_ANY, 100, 270, 280, 285),
    field<&PersonCard::title>(355, 275, 15, FIELD_ANY, 350, 270, 490, 285),
    field<&PersonCard::remark>(105, 295, 45, FIELD_ANY, 100, 290, 490, 305),
};

// Positions in ENTRY_FIELDS, counted from 0: salutation, first name, name, sex. Inserting or
// moving an entry before these means changing both numbers, or the checks apply to the wrong
// fields.
constexpr std::size_t NAME_FIELD = 2;
constexpr std::size_t SEX_FIELD = 3;

Text announcement(RelationKind kind, const Text& relativeName) {
    switch (kind) {
    case PARTNER:
        return "PARTNER VON " + relativeName;
    case SIBLING:
        return "BRUDER/SCHWESTER VON " + relativeName;
    case CHILD:
        return "KIND VON " + relativeName;
    case FATHER:
        return "VATER VON " + relativeName;
    case MOTHER:
        return "MUTTER VON " + relativeName;
    case NONE:
        break;
    }
    return "BITTE NEUEN DATENSATZ EINGEBEN..";
}

// The relative's first name and name, as the status line announces them.
Text relativeNameOf(const PersonCard& relative) {
    const Text name = Text(relative.firstName.text()) + " " + Text(relative.name.text());
    return name.substr(0, RELATIVE_NAME_LIMIT);
}

// A sibling or child can be of either sex; for a partner, father or mother impliedSex supplies it.
bool sexIsAsked(RelationKind kind) {
    return kind == NONE || kind == SIBLING || kind == CHILD;
}

// The sex a partner, father or mother gets without being asked.
std::string_view impliedSex(RelationKind kind, const PersonCard& relative) {
    if (kind == FATHER) {
        return "M";
    }
    if (kind == MOTHER) {
        return "W";
    }
    // For a partner: "W" gives "M", and anything else, an empty sex included, gives "W".
    return relative.sex.text() == "W" ? "M" : "W";
}

// Whether the typed result ends the asking of the field (CANCEL_MARK always does).
bool answerTaken(std::size_t index, const Text& answer) {
    // Tested before the field rules, because the sex field accepts only M and W and would
    // otherwise keep asking after Esc.
    if (answer == CANCEL_MARK) {
        return true;
    }
    if (index == NAME_FIELD) {
        return !answer.empty();
    }
    if (index == SEX_FIELD) {
        return answer == "M" || answer == "W";
    }
    return true;
}

Text askField(std::size_t index, std::string_view startText) {
    const EntryField& entry = ENTRY_FIELDS[index];
    Text answer;
    // The pen is set again for each attempt, since editLine is given no position. A rejected
    // answer is not kept; the next attempt begins with startText again.
    do {
        movePen(entry.editorX, entry.editorY);
        answer = editLine(entry.maxLength, entry.kind, startText);
    } while (!answerTaken(index, answer));
    return answer;
}

void drawValue(const EntryField& entry, const PersonCard& card) {
    drawBox(BOX_SUNKEN, 9, 0, entry.boxX1, entry.boxY1, entry.boxX2, entry.boxY2, entry.read(card));
}

// Fills the card field by field; false when Esc cancelled the entry.
bool enterFields(PersonCard& card, RelationKind kind, const PersonCard* relative) {
    for (std::size_t index = 0; index < ENTRY_FIELDS.size(); ++index) {
        const EntryField& entry = ENTRY_FIELDS[index];
        // The relative is dereferenced unchecked here and below, so the caller must pass one
        // whenever the kind is not NONE; enterNewCard sees to that.
        if (index == SEX_FIELD && !sexIsAsked(kind)) {
            entry.store(card, impliedSex(kind, *relative));
        } else {
            const std::string_view startText =
                entry.fromRelative && kind != NONE ? entry.read(*relative) : std::string_view{};
            const Text answer = askField(index, startText);
            if (answer == CANCEL_MARK) {
                return false;
            }
            // Stored before it is drawn, because drawValue reads the text back from the card and
            // so shows what was really kept.
            entry.store(card, answer);
        }
        drawValue(entry, card);
    }
    return true;
}

// The entry itself, from the emptied form to the stored card.
void enterNewCard(RelationKind kind) {
    drawEmptyForm();
    const PersonCard* const relative =
        cardList.current != nullptr ? &cardList.current->card : nullptr;
    // With no current card there is nobody to be related to, whatever kind was asked for. This
    // also keeps enterFields from following a null pointer.
    if (relative == nullptr) {
        kind = NONE;
    }
    showStatus(announcement(kind, relative != nullptr ? relativeNameOf(*relative) : Text{}));
    // The entry fills this local card only, so cancelling or answering no leaves the list and the
    // relatives untouched.
    PersonCard card;
    if (!enterFields(card, kind, relative)) {
        showStatus("EINGABE ABGEBROCHEN..");
        return;
    }
    if (!askYesNo("DATEN SPEICHERN")) {
        return;
    }
    showStatus("");
    if (!storeNewCard(card, kind)) {
        showStatus("FEHLER: NICHT GENUEGEND SPEICHER..");
    }
}

} // namespace

void newCard(RelationKind kind) {
    hidePointer();
    // Both checks come before the form, so that nobody types a whole card that could not be stored
    // or linked.
    if (!canAddCard()) {
        showStatus("FEHLER: NICHT GENUEGEND SPEICHER..");
    } else if (!relationFree(kind)) {
        showStatus("FEHLER: RELATION SCHON VORHANDEN..");
    } else {
        enterNewCard(kind);
    }
    // Reached after success, failure and cancellation alike: the entry form gives way to the
    // current card, or to an empty form when there is none.
    if (cardList.current != nullptr) {
        showCard(false);
    } else {
        drawEmptyForm();
    }
    showPointer();
}
