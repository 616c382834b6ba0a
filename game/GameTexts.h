// The game's texts, as the Shift-JIS (code page 932) bytes that Windows and the fonts receive.
// Each constant's text stands above it; every byte of a double-byte character is escaped.
#pragma once

namespace GameText {

// "Velmoria お試し版"
constexpr char kWindowTitle[] = "Velmoria \x82\xA8\x8E\x8E\x82\xB5\x94\xC5";

// "選択：↑キーor↓キー　決定：Enterキー"
constexpr char kMenuHelp[] =
    "\x91\x49\x91\xF0\x81\x46\x81\xAA\x83\x4C\x81\x5Bor\x81\xAB\x83\x4C\x81\x5B\x81\x40\x8C\x88\x92\xE8\x81\x46"
    "Enter\x83\x4C\x81\x5B";

// "＞図書館", "　図書館"
constexpr char kStageLibrarySelected[] = "\x81\x84\x90\x7D\x8F\x91\x8A\xD9";
constexpr char kStageLibrary[] = "\x81\x40\x90\x7D\x8F\x91\x8A\xD9";

// "＞ソラミネ", "　ソラミネ"
constexpr char kStageOutdoorSelected[] = "\x81\x84\x83\x5C\x83\x89\x83\x7E\x83\x6C";
constexpr char kStageOutdoor[] = "\x81\x40\x83\x5C\x83\x89\x83\x7E\x83\x6C";

// "＞オリハ", "　オリハ"
constexpr char kCharASelected[] = "\x81\x84\x83\x49\x83\x8A\x83\x6E";
constexpr char kCharA[] = "\x81\x40\x83\x49\x83\x8A\x83\x6E";

// "＞ケスナ", "　ケスナ"
constexpr char kCharBSelected[] = "\x81\x84\x83\x50\x83\x58\x83\x69";
constexpr char kCharB[] = "\x81\x40\x83\x50\x83\x58\x83\x69";

// "ＭＳ ゴシック": the menu font's face name.
constexpr char kMenuFontFace[] = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";

}  // namespace GameText
