#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The region line as an integer: leading blanks, then either an optional sign and decimal
// digits in the 32-bit signed range, or one of the prefixes "$", "x", "X", "0x", "0X" and
// at most 32 bits of hexadecimal digits read as a signed pattern. Nothing may follow.
std::optional<std::int32_t> parseMapInteger(std::string_view text);
