// The date examples of the manual's section on the line editor, typed into
// the card's date fields: every example the manual says becomes a date
// becomes that date, every one it says does not go is refused. They are read
// from the manual's source, so that an edit that makes the manual wrong, or
// a change of the date rules that the manual does not follow, fails here.
#include "widgets/line_editor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "backends/headless/headless_host.h"
#include "cards/card_fields.h"
#include "machine/code_page_437.h"
#include "toolkit/drawing.h"

namespace {

constexpr int FIELD_X = 390;
constexpr int FIELD_Y = 74;
constexpr std::uint8_t ENTER = 13;

struct DateExample {
    std::string typed; // UTF-8, as the manual writes it
    std::string result;
    bool accepted = false;
};

// The example rows ("  1.5.60   wird 01.05.1960", "  31.4.90   geht nicht")
// from the line editor's section heading up to the next heading.
std::vector<DateExample> manualDateExamples() {
    std::ifstream manual(SIPPKART_MANUAL_SOURCE);
    EXPECT_TRUE(manual) << SIPPKART_MANUAL_SOURCE;
    const std::regex heading(R"(^[0-9]+\. [^a-z]+$)");
    const std::regex accepted(R"(^  (\S.*\S|\S)  +wird ([0-9]{2}\.[0-9]{2}\.[0-9]{4})$)");
    const std::regex refused(R"(^  (\S.*\S|\S)  +geht nicht$)");
    std::vector<DateExample> examples;
    bool inSection = false;
    for (std::string line; std::getline(manual, line);) {
        if (std::regex_match(line, heading)) {
            if (inSection) {
                break;
            }
            inSection = line == "6. EINGABEN IM ZEILENEDITOR";
            continue;
        }
        std::smatch match;
        if (inSection && std::regex_match(line, match, accepted)) {
            examples.push_back({match[1], match[2], true});
        } else if (inSection && std::regex_match(line, match, refused)) {
            examples.push_back({match[1], "", false});
        }
    }
    return examples;
}

// Each example on a fresh machine with the graphics screen open.
void startFreshMachine() {
    headless::installHeadless();
    toolkit::openGraphicsSurface();
}

TEST(ManualDates, EveryDateExampleOfTheManualIsWhatTheDateFieldsMakeOfIt) {
    const std::vector<DateExample> examples = manualDateExamples();
    int acceptedCount = 0;
    for (const DateExample& example : examples) {
        acceptedCount += example.accepted ? 1 : 0;
    }
    // A table the pattern no longer finds must not pass unread.
    ASSERT_GE(acceptedCount, 5);
    ASSERT_GE(static_cast<int>(examples.size()) - acceptedCount, 2);

    for (const cards::CardField& field : cards::CARD_FIELDS) {
        if (field.kind != common::FieldType::date) {
            continue;
        }
        for (const DateExample& example : examples) {
            const common::Text typed = machine::utf8ToCp437(example.typed);
            if (example.accepted) {
                EXPECT_LE(static_cast<int>(typed.size()), field.maxLength)
                    << example.typed << " is longer than the field";
            }
            startFreshMachine();
            toolkit::movePen(FIELD_X, FIELD_Y);
            headless::scriptText(example.typed);
            headless::scriptKey(ENTER);
            try {
                const common::Text result = widgets::editLine(field.maxLength, field.kind, "");
                if (example.accepted) {
                    EXPECT_EQ(result, example.result) << example.typed;
                } else {
                    ADD_FAILURE() << example.typed << " was taken as " << result;
                }
            } catch (const headless::ScriptExhausted& exhausted) {
                // Refused: the field opened again and waits for keys.
                EXPECT_EQ(exhausted.waitSite, "editLine") << example.typed;
                EXPECT_FALSE(example.accepted) << example.typed << " was refused";
            }
        }
    }
}

} // namespace
