#include "mapfile/cp1252.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>

#include <iconv.h>

namespace {

// glibc's own CP1252 converter, written apart from our table: what it makes of one
// byte, or nothing where it calls the byte an illegal sequence.
class IconvCp1252 {
public:
    IconvCp1252() : cd_(::iconv_open("UTF-8", "CP1252")) {}
    ~IconvCp1252()
    {
        if (opened())
            ::iconv_close(cd_);
    }
    IconvCp1252(const IconvCp1252&) = delete;
    IconvCp1252& operator=(const IconvCp1252&) = delete;

    bool opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> decode(char byte)
    {
        char in[] = {byte};
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = sizeof in;
        std::size_t outLeft = sizeof out;
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (::iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            EXPECT_EQ(errno, EILSEQ) << "iconv failed on byte " << +static_cast<unsigned char>(byte);
            return std::nullopt;
        }
        return std::string(out, outPtr);
    }

private:
    iconv_t cd_;
};

TEST(Cp1252, EveryHighByteAsGlibcIconvDecodesIt)
{
    IconvCp1252 iconv;
    ASSERT_TRUE(iconv.opened()) << "glibc's iconv knows no CP1252 here";
    std::set<int> undefined;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        const std::optional<std::string> expected = iconv.decode(byte);
        if (expected)
            EXPECT_EQ(cp1252ToUtf8(std::string(1, byte)), *expected) << "byte " << std::hex << b;
        else
            undefined.insert(b);
    }
    // The bytes that Windows-1252 leaves unassigned, which iconv refuses, become the C1
    // control of the same number (UTF-8 C2 xx), as Windows converts them.
    EXPECT_EQ(undefined, (std::set<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
    for (int b : undefined)
        EXPECT_EQ(cp1252ToUtf8(std::string(1, static_cast<char>(b))),
                  (std::string{'\xC2', static_cast<char>(b)}))
            << "byte " << std::hex << b;
}

}  // namespace
