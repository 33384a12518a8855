// The code page 437 codes of the German letters, as both the case changes of
// texts and the typed characters know them.
#pragma once

namespace common {

constexpr unsigned char SMALL_U_UMLAUT = 129;
constexpr unsigned char SMALL_A_UMLAUT = 132;
constexpr unsigned char SMALL_O_UMLAUT = 148;
constexpr unsigned char CAPITAL_U_UMLAUT = 154;
constexpr unsigned char CAPITAL_A_UMLAUT = 142;
constexpr unsigned char CAPITAL_O_UMLAUT = 153;
constexpr unsigned char SHARP_S = 225;

} // namespace common
