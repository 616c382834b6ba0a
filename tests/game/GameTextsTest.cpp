/*
 * Converts the game's title, menu and font texts from code page 932 to UTF-8 and compares them
 * with the same lines written out in UTF-8.
 */
#include <gtest/gtest.h>

#include "GameTexts.h"
#include "win32/CodePage932.h"

namespace {

TEST(GameTextsTest, EachTextIsTheShiftJisOfItsLine) {
    const struct {
        const char* cp932;
        const char* utf8;
    } cases[] = {
        {GameText::kWindowTitle, u8"Velmoria お試し版"},
        {GameText::kMenuHelp, u8"選択：↑キーor↓キー　決定：Enterキー"},
        {GameText::kStageLibrarySelected, u8"＞図書館"},
        {GameText::kStageLibrary, u8"　図書館"},
        {GameText::kStageOutdoorSelected, u8"＞ソラミネ"},
        {GameText::kStageOutdoor, u8"　ソラミネ"},
        {GameText::kCharASelected, u8"＞オリハ"},
        {GameText::kCharA, u8"　オリハ"},
        {GameText::kCharBSelected, u8"＞ケスナ"},
        {GameText::kCharB, u8"　ケスナ"},
        {GameText::kMenuFontFace, u8"ＭＳ ゴシック"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one wrong text does not hide the others.
    for (const auto& c : cases) EXPECT_EQ(platform::Cp932ToUtf8(c.cp932), c.utf8);
}

}  // namespace
