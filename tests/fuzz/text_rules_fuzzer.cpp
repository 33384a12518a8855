// Typed and loaded texts: the date rule, the text classes, the line editor's
// acceptance and what a typed character becomes, for any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cards/dates.h"
#include "common/text_operations.h"
#include "common/typed_characters.h"
#include "widgets/line_editor.h"

using common::FieldType;

namespace {

constexpr FieldType KINDS[] = {FieldType::mixed,   FieldType::noDigits, FieldType::digits,
                               FieldType::decimal, FieldType::date,     FieldType::any};

// A normalised date is DD.MM.YYYY (a year of five digits at most) and stays
// as it is when normalised again.
void checkDate(std::string_view text) {
    const common::Text date = cards::normalizeDate(text);
    if (date == cards::NO_DATE) {
        return;
    }
    if (date.size() < 10 || date.size() > 11 || date[2] != '.' || date[5] != '.' ||
        cards::normalizeDate(date) != date) {
        std::abort();
    }
}

// Typing the text character by character into a field of each kind.
void typeIntoEveryKind(std::string_view text) {
    for (const FieldType kind : KINDS) {
        common::Text typed;
        for (const char c : text) {
            const unsigned char placed =
                common::typedCharacterOf(kind, static_cast<unsigned char>(c));
            if (placed == '/' || (placed >= 123 && placed <= 126)) {
                std::abort();
            }
            if (placed != 0) {
                typed.push_back(static_cast<char>(placed));
            }
        }
        widgets::textAccepted(kind, typed);
        widgets::textAccepted(kind, text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkDate(text);
    common::classifyText(text);
    typeIntoEveryKind(text);
    int value = 0;
    common::readInteger(text, value);
    return 0;
}
