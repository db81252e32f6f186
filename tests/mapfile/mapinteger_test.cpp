/*
 * Pins down parseMapInteger with a table of accepted texts and their values and a table of texts
 * that must give nullopt. Accepted are leading spaces followed by a decimal number with an
 * optional sign, or by hexadecimal digits after $, x or 0x.
 */
#include "mapfile/mapinteger.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct ValidCase {
    std::string text;
    std::int32_t value;
};

// Test names show the input itself.
void PrintTo(const ValidCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.text);
}

class MapIntegerValid : public testing::TestWithParam<ValidCase> {};

TEST_P(MapIntegerValid, Converts)
{
    EXPECT_EQ(parseMapInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Hexadecimal values fill 32 bits and are read as two's complement, so $FFFFFFFF is -1 and
// $80000000 is INT_MIN. Leading zeros do not count towards the length.
INSTANTIATE_TEST_SUITE_P(MapInteger, MapIntegerValid, testing::Values(
    ValidCase{"3", 3}, ValidCase{"   3", 3}, ValidCase{"+3", 3}, ValidCase{"03", 3},
    ValidCase{"$3", 3}, ValidCase{"x3", 3}, ValidCase{"X3", 3}, ValidCase{"0x3", 3}, ValidCase{"0X3", 3},
    ValidCase{"  $3", 3}, ValidCase{"0", 0}, ValidCase{"-0", 0}, ValidCase{"+0", 0}, ValidCase{"007", 7},
    ValidCase{"-1", -1}, ValidCase{"-5", -5}, ValidCase{"7", 7}, ValidCase{"1000", 1000},
    ValidCase{"2147483647", INT_MAX}, ValidCase{"-2147483648", INT_MIN},
    ValidCase{"0000000000002147483647", INT_MAX},
    ValidCase{"$FFFFFFFF", -1}, ValidCase{"$ffffffff", -1}, ValidCase{"0xFFFFFFFE", -2},
    ValidCase{"$80000000", INT_MIN}, ValidCase{"$7FFFFFFF", INT_MAX}, ValidCase{"$aBcDeF", 0xABCDEF},
    ValidCase{"$000000000000FFFFFFFF", -1}, ValidCase{"x00", 0}, ValidCase{"0x0", 0}
));

class MapIntegerInvalid : public testing::TestWithParam<std::string> {};

TEST_P(MapIntegerInvalid, IsRejected)
{
    EXPECT_EQ(parseMapInteger(GetParam()), std::nullopt) << '"' << GetParam() << '"';
}

// The limits are missed by one: 2147483648, and $100000000 with its 33rd bit. "\xA0" and "3" are
// separate literals because the escape would otherwise take in the digit.
INSTANTIATE_TEST_SUITE_P(MapInteger, MapIntegerInvalid, testing::Values(
    "", " ", "    ", "+", "-", "$", "x", "X", "0x", "0X", " 0x",
    "3 ", "3\t", "\t3", "3\r", "3.0", "3a", "1e3", "- 3", "+-3", "--3", "3-",
    "-$3", "+$3", "-0x3", "+x3", "$-1", "$+1", "$ 3", "0x 3", "00x3", "$$3", "0$3", "$0x3",
    "2147483648", "-2147483649", "99999999999999999999", "$100000000", "0x1FFFFFFFF",
    "$G", "0xg", "$3g", "\xA0" "3", "\xD9\xA3"
));

}  // namespace
