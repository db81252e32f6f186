/*
 * Turns text into a 32-bit integer and reports bad input as an empty optional. Blanks are skipped,
 * the prefix picks the parser, and that parser gives up at the first foreign character or
 * overflow.
 */
#include "mapfile/mapinteger.h"

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> parseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + d;
        // Tested after each digit, so value stays below 2^36 and cannot wrap, however many digits
        // follow.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    // FFFFFFFF becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> parseDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // The magnitude is compared before the sign is applied: -2147483648 passes, 2147483648 does
    // not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<std::int32_t> parseMapInteger(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    // Text of blanks alone becomes empty, which parseDecimal rejects.
    text.remove_prefix(start == std::string_view::npos ? text.size() : start);

    // A sign before a prefix is not recognised: "-$10" goes to parseDecimal and fails at the "$".
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return parseHex(text.substr(1));
    if (text.starts_with("0x") || text.starts_with("0X"))
        return parseHex(text.substr(2));
    return parseDecimal(text);
}
