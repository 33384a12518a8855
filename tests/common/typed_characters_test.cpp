/*
 * Checks which character a field of a given kind places for a typed one, where 0 means that it is
 * refused. Small letters and umlauts are placed as capitals.
 */
#include "common/typed_characters.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(TypedCharacters, KindsRefuseOrTurnTypedCharacters) {
    struct Case {
        FieldType kind;
        unsigned char typed;
        unsigned char placed;
    };
    // The digits kind refuses 'a' and '.' but still turns the umlaut 0x94 into 0x99.
    const std::vector<Case> cases = {
        {FIELD_ANY, 'a', 'A'},    {FIELD_ANY, '\\', '\\'},    {FIELD_ANY, '/', 0},
        {FIELD_ANY, '{', 0},      {FIELD_ANY, 0x81, 0x9A},    {FIELD_ANY, 0xE1, 0xE1},
        {FIELD_ANY, 0x82, 0},     {FIELD_DIGITS, '5', '5'},   {FIELD_DIGITS, 'a', 0},
        {FIELD_DIGITS, '.', 0},   {FIELD_DIGITS, 0x94, 0x99}, {FIELD_DECIMAL, '.', '.'},
        {FIELD_NODIGITS, '5', 0}, {FIELD_NODIGITS, 'z', 'Z'}, {FIELD_MIXED, ' ', ' '},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(typedCharacterOf(test.kind, test.typed), test.placed)
            << test.kind << " " << static_cast<int>(test.typed);
    }
}

} // namespace
