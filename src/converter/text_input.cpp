#include "converter/text_input.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "converter/closest_characters.h"

namespace converter {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at offset, 0 when it is malformed.
std::size_t sequenceLength(std::string_view bytes, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(bytes[offset]);
    std::size_t length = 0;
    char32_t smallest = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        smallest = 0x80;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        smallest = 0x800;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        smallest = 0x10000;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (offset + length > bytes.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[offset + i]);
        if (!isContinuation(byte)) {
            return 0;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < smallest || surrogate || value > 0x10FFFF ? 0 : length;
}

bool isAllowedControl(unsigned char byte) {
    return byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
}

// A byte that is text by itself: printable ASCII (0x20 to 0x7F) or an
// allowed control character.
bool isSingleByteText(unsigned char byte) {
    return (byte >= 0x20 && byte < 0x80) || isAllowedControl(byte);
}

constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;
constexpr std::uint64_t LOW_SEVEN_BITS = 0x7F7F7F7F7F7F7F7FULL;

// Every byte of the word set to the byte.
constexpr std::uint64_t everyByte(std::uint8_t byte) {
    return 0x0101010101010101ULL * byte;
}

// The high bit of each byte of the word that is zero, and of no other.
std::uint64_t zeroBytes(std::uint64_t word) {
    return ~(((word & LOW_SEVEN_BITS) + LOW_SEVEN_BITS) | word | LOW_SEVEN_BITS);
}

// True when all eight bytes of the word are text by themselves (as
// isSingleByteText tells): ASCII, and below a blank only the allowed
// control characters.
bool allSingleByteText(std::uint64_t word) {
    if ((word & HIGH_BITS) != 0) {
        return false;
    }
    // Bytes below 0x80 stay below 0x100 when 0x60 is added: no carries.
    const std::uint64_t controls = ~(word + everyByte(0x60)) & HIGH_BITS;
    if (controls == 0) {
        return true;
    }
    const std::uint64_t allowed =
        zeroBytes(word ^ everyByte('\t')) | zeroBytes(word ^ everyByte('\n')) |
        zeroBytes(word ^ everyByte('\f')) | zeroBytes(word ^ everyByte('\r'));
    return (controls & ~allowed) == 0;
}

#ifdef __SSE2__
// The bytes of the sixteen at data that are no text by themselves, as bits
// (bit i for byte i): a high bit, or below a blank a control character not
// allowed.
unsigned notSingleByteText(const char* data) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    // Signed: bytes with the high bit are below a blank too.
    const __m128i belowBlank = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
    const __m128i allowed = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                         _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\f')),
                                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(allowed, belowBlank)));
}
#endif

// The offset of the first byte at or after offset that is no text by
// itself, or the end.
std::size_t endOfSingleByteText(std::string_view bytes, std::size_t offset) {
#ifdef __SSE2__
    constexpr std::size_t BLOCK = 16;
    for (; offset + BLOCK <= bytes.size(); offset += BLOCK) {
        if (const unsigned found = notSingleByteText(bytes.data() + offset); found != 0) {
            return offset + static_cast<std::size_t>(std::countr_zero(found));
        }
    }
#endif
    for (std::uint64_t word = 0; offset + sizeof word <= bytes.size(); offset += sizeof word) {
        std::memcpy(&word, bytes.data() + offset, sizeof word);
        if (!allSingleByteText(word)) {
            break;
        }
    }
    while (offset < bytes.size() && isSingleByteText(static_cast<unsigned char>(bytes[offset]))) {
        ++offset;
    }
    return offset;
}

// A character that is its own code page 437 code: printable ASCII.
bool isPlainCharacter(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F;
}

// The program's capitals of every code page 437 byte (as toUpperText gives them).
const std::array<char, 256>& capitals() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> made{};
        for (int code = 0; code < 256; ++code) {
            made[code] = toUpperText(std::string(1, static_cast<char>(code))).front();
        }
        return made;
    }();
    return table;
}

// Decodes the valid UTF-8 character at position and moves past it.
char32_t decode(std::string_view utf8, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(utf8[position]);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length && position + i < utf8.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(utf8[position + i]) & 0x3F);
    }
    position += length;
    return value;
}

} // namespace

TextFault findTextFault(std::string_view bytes) {
    TextFault fault = findUtf16Fault(bytes);
    return fault.reason.empty() ? findSequenceFault(bytes, 0, bytes.size()) : fault;
}

TextFault findUtf16Fault(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return {"UTF-16 text, not UTF-8 (save it as UTF-8)", 0};
    }
    return {};
}

TextFault findSequenceFault(std::string_view text, std::size_t begin, std::size_t end) {
    // A sequence that starts before end takes at most three bytes beyond it.
    const std::string_view bytes = text.substr(0, std::min(text.size(), end + 3));
    for (std::size_t offset = endOfSingleByteText(bytes, begin); offset < end;
         offset = endOfSingleByteText(bytes, offset)) {
        const auto byte = static_cast<unsigned char>(bytes[offset]);
        if (byte < 0x20) {
            return {"binary data (control byte " + std::to_string(byte) + "), not a text file",
                    offset};
        }
        const std::size_t length = sequenceLength(bytes, offset);
        if (length == 0) {
            return {"invalid UTF-8", offset};
        }
        offset += length;
    }
    return {};
}

int lineOfOffset(std::string_view bytes, std::size_t offset) {
    const std::size_t end = std::min(offset, bytes.size());
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + end, '\n'));
}

CardTextInput cardTextOf(std::string_view utf8, bool keepCase) {
    CardTextInput input;
    readCardText(utf8, keepCase, input);
    return input;
}

void readCardText(std::string_view utf8, bool keepCase, CardTextInput& input) {
    input.text.clear();
    input.replaced = 0;
    const std::array<char, 256>& upper = keepCase ? singleBytes() : capitals();
    // Made in a buffer, appended whenever it has less room left than the
    // longest closest form (a few bytes) needs.
    char buffer[256];
    constexpr std::size_t ROOM = sizeof buffer - 16;
    std::size_t used = 0;
    for (std::size_t position = 0; position < utf8.size();) {
        if (used > ROOM) {
            input.text.append(buffer, used);
            used = 0;
        }
        const auto byte = static_cast<unsigned char>(utf8[position]);
        if (isPlainCharacter(byte)) {
            buffer[used++] = upper[byte];
            ++position;
            continue;
        }
        const CharacterForm form = codePage437FormOf(decode(utf8, position));
        for (const char c : form.text.substr(0, sizeof buffer - used)) {
            buffer[used++] = upper[static_cast<unsigned char>(c)];
        }
        input.replaced += form.exact ? 0 : 1;
    }
    input.text.append(buffer, used);
}

} // namespace converter
