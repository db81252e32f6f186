/*
 * Tests MapLines as a list of lines: how text is split, what reading past the end gives, how long
 * lines are cut and when the capacity is exceeded. Text arrives either whole through the
 * constructor or line by line through append, and both ways are held to the limit.
 */
#include "mapfile/mapfileerror.h"
#include "mapfile/maplines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Copies the lines into a vector, so that a whole list can be compared and printed at once.
std::vector<std::string> linesOf(const MapLines& lines)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.emplace_back(lines[i]);
    return out;
}

struct SplitCase {
    std::string text;
    std::vector<std::string> lines;
};

// Test names show the input itself.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.text);
}

class MapLinesSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(MapLinesSplit, SplitsAtEachKindOfLineEnd)
{
    EXPECT_EQ(linesOf(MapLines(GetParam().text)), GetParam().lines);
}

// CR LF counts as one line end only in that order. "\r\r\n\n" is therefore CR, CR LF and LF, three
// empty lines. An end after the last line opens no further one. The s suffix keeps the text behind
// the embedded NUL.
INSTANTIATE_TEST_SUITE_P(MapLines, MapLinesSplit, testing::Values(
    SplitCase{"", {}},
    SplitCase{"a", {"a"}},
    SplitCase{"a\r\nb\r\n", {"a", "b"}},
    SplitCase{"a\nb\n", {"a", "b"}},
    SplitCase{"a\rb\r", {"a", "b"}},
    SplitCase{"a\r\nb", {"a", "b"}},
    SplitCase{"a\n\rb", {"a", "", "b"}},        // LF CR is two line ends
    SplitCase{"a\r\r\nb", {"a", "", "b"}},      // so is CR CR LF
    SplitCase{"a\n\nb", {"a", "", "b"}},
    SplitCase{"\r\n", {""}},
    SplitCase{"\r\r\n\n", {"", "", ""}},
    SplitCase{"\n\r", {"", ""}},
    SplitCase{" a b \t\r\n", {" a b \t"}},      // blanks stay
    SplitCase{"Wei\xDF\rHgr\xFCn", {"Wei\xDF", "Hgr\xFCn"}},
    SplitCase{"a\0b\nc"s, {"a\0b"s, "c"}}
));

TEST(MapLines, ReadingPastTheEndYieldsEmptyLines)
{
    // Reading by index is defined beyond size(), which lets a short file stand for one with empty
    // lines at its end.
    const MapLines empty;
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty[0], "");

    MapLines lines;
    lines.append("3");
    lines.append("Rot");
    EXPECT_EQ(lines[1], "Rot");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[2501], "");
}

TEST(MapLines, LongLinesReadAsTheirFirst4096CharactersAndStayOneLine)
{
    // A line of exactly the limit stays whole. In the longer one "Rot" is dropped rather than
    // moved to a line of its own, so "Gelb" keeps index 2.
    const std::string exact(MapLines::MaxLineLength, 'a');
    const std::string longer = std::string(MapLines::MaxLineLength, 'b') + "Rot";
    const MapLines lines(exact + "\r\n" + longer + "\r\nGelb");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], exact);
    EXPECT_EQ(lines[1], std::string(MapLines::MaxLineLength, 'b'));
    EXPECT_EQ(lines[2], "Gelb");
}

TEST(MapLines, TextBeyondCapacityIsRejected)
{
    // Every LF makes one empty line, so the number of lines equals the number of bytes. One more
    // byte is too many.
    const std::string full(MapLines::Capacity, '\n');
    EXPECT_EQ(MapLines(full).size(), MapLines::Capacity);
    try {
        MapLines(full + "x");
        FAIL() << "no error";
    } catch (const MapFileError& e) {
        EXPECT_STREQ(e.what(), "Text \u00FCberschreitet Memo-Kapazit\u00E4t");
    }
}

TEST(MapLines, AppendingBeyondCapacityIsRejected)
{
    // Counted as written: every line with its CR LF.
    const std::string chunk(1024 * 1024 - 2, 'x');
    // Each chunk takes 1 MiB with its CR LF, and 16 of them still fit. After that even an empty
    // line, two bytes, is refused.
    MapLines lines;
    for (int i = 0; i < 16; ++i)
        lines.append(chunk);
    EXPECT_THROW(lines.append(""), MapFileError);
    // The refused append leaves the list as it was.
    EXPECT_EQ(lines.size(), 16u);
}

}  // namespace
