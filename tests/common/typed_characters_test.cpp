/*
 * Runs typedCharacterOf over a table of field kind, typed byte and expected byte, where 0 means
 * the field refuses the character.
 */
#include "common/typed_characters.h"

#include <gtest/gtest.h>
#include <vector>

using common::FieldType;

namespace {

TEST(TypedCharacters, KindsRefuseOrTurnTypedCharacters) {
    struct Case {
        FieldType kind;
        unsigned char typed;
        unsigned char placed;
    };
    // Bytes above 0x7F are code page 437: under any, 0x81 (ü) becomes 0x9A (Ü), while 0xE1 (ß)
    // stays as typed.
    const std::vector<Case> cases = {
        {FieldType::any, 'a', 'A'},      {FieldType::any, '\\', '\\'},
        {FieldType::any, '/', 0},        {FieldType::any, '{', 0},
        {FieldType::any, 0x81, 0x9A},    {FieldType::any, 0xE1, 0xE1},
        {FieldType::any, 0x82, 0},       {FieldType::digits, '5', '5'},
        {FieldType::digits, 'a', 0},     {FieldType::digits, '.', 0},
        {FieldType::digits, 0x94, 0x99}, {FieldType::decimal, '.', '.'},
        {FieldType::noDigits, '5', 0},   {FieldType::noDigits, 'z', 'Z'},
        {FieldType::mixed, ' ', ' '},
    };
    for (const Case& test : cases) {
        // The casts make a failure print numbers; an unsigned char would print as a raw character.
        EXPECT_EQ(common::typedCharacterOf(test.kind, test.typed), test.placed)
            << static_cast<int>(test.kind) << " " << static_cast<int>(test.typed);
    }
}

} // namespace
