/*
 * Checks the decoding of code page 932 at three levels: which bytes lead a pair, what code point
 * one character code gives, and how a whole text becomes UTF-8. Input that cannot be decoded gives
 * U+FFFD at the lower level and its UTF-8 form in texts.
 */
#include "win32/CodePage932.h"

#include <gtest/gtest.h>

namespace {

struct CodeCase {
    // A double-byte character has its lead byte in the high half: 0x82A0 is the byte 0x82 followed
    // by 0xA0.
    unsigned code;
    char32_t expected;
};

void PrintTo(const CodeCase& c, std::ostream* out) { *out << std::hex << c.code; }

class Cp932ToCodePointTest : public testing::TestWithParam<CodeCase> {};

TEST_P(Cp932ToCodePointTest, DecodesOneCharacter) {
    EXPECT_EQ(platform::Cp932ToCodePoint(GetParam().code), GetParam().expected) << std::hex << GetParam().code;
}

// The half-width katakana map by a fixed distance: 0xDF - 0xA1 = 0x3E, and 0xFF61 + 0x3E = 0xFF9F.
INSTANTIATE_TEST_SUITE_P(Codes, Cp932ToCodePointTest,
                         testing::Values(CodeCase{0x41, U'A'}, CodeCase{0x5C, U'\\'}, CodeCase{0x7E, U'~'},
                                         CodeCase{0xA1, U'\uFF61'}, CodeCase{0xDF, U'\uFF9F'},
                                         CodeCase{0x82A0, U'\u3042'}, CodeCase{0x8140, U'\u3000'},
                                         CodeCase{0x8E8E, U'\u8A66'}, CodeCase{0x8740, U'\u2460'},
                                         CodeCase{0xFA40, U'\u2170'},
                                         // Invalid: lead byte alone, bad trail, unassigned, not a lead.
                                         CodeCase{0x82, 0xFFFD}, CodeCase{0x82FF, 0xFFFD}, CodeCase{0x8540, 0xFFFD},
                                         CodeCase{0x80, 0xFFFD}, CodeCase{0x4141, 0xFFFD}, CodeCase{0x1828A0, 0xFFFD}));

TEST(CodePage932Test, LeadBytesAreTheTwoDoubleByteRanges) {
    // The counter is wider than a byte; an unsigned char would wrap at 255 and the loop would not
    // end.
    for (unsigned byte = 0; byte < 256; ++byte) {
        bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        EXPECT_EQ(platform::IsCp932LeadByte(static_cast<unsigned char>(byte)), lead) << byte;
    }
}

TEST(CodePage932Test, ConvertsTheWindowTitle) {
    EXPECT_EQ(platform::Cp932ToUtf8("Velmoria \x82\xa8\x8e\x8e\x82\xb5\x94\xc5"), u8"Velmoria お試し版");
}

TEST(CodePage932Test, ConvertsTheFontFaceWithItsHalfWidthBlank) {
    // Trail bytes may fall in the ASCII range, such as 0x6C or 0x53, and must be taken with their
    // lead byte, while the lone blank between the pairs stays a character of its own.
    EXPECT_EQ(platform::Cp932ToUtf8("\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e"), u8"ＭＳ ゴシック");
}

// EF BF BD is U+FFFD in UTF-8. Only the lead byte is replaced and decoding resumes at the next
// byte, so the newline survives.
TEST(CodePage932Test, InvalidCharactersBecomeReplacementsWithoutSwallowingTheNext) {
    // A lead byte before a byte that cannot trail, and one at the very end.
    EXPECT_EQ(platform::Cp932ToUtf8("a\x82\nb\x82"), "a\xEF\xBF\xBD\nb\xEF\xBF\xBD");
}

TEST(CodePage932Test, NullAndEmptyTextsGiveEmptyStrings) {
    EXPECT_EQ(platform::Cp932ToUtf8(nullptr), "");
    EXPECT_EQ(platform::Cp932ToUtf8(""), "");
}

}  // namespace
