/*
 * Runs the two menus on one shared set of text lines, fonts and sprites. Each load function writes
 * the lines, resets the cursor and switches to its menu, whose function then calls RunMenu once
 * per frame until Enter chooses. The result stays in menuCursor, which SceneStageLoad and
 * SceneBattleStart read afterwards. enterLatch carries the state of Enter from one scene to the
 * next, so that one long press cannot answer two screens.
 */
#include "MenuScenes.h"

#include <cstring>
#include <new>

#include <d3d9.h>
#include <dinput.h>

#include "Font.h"
#include "GameArrays.h"
#include "GameGlobals.h"
#include "GameKeys.h"
#include "GameTexts.h"
#include "RenderDevice.h"
#include "SceneFrame.h"
#include "TextSprite.h"

namespace {

// The two option lines of a menu, each as selected and as not selected.
struct MenuTexts {
    const char* firstSelected;
    const char* first;
    const char* secondSelected;
    const char* second;
};
constexpr MenuTexts kStageMenu = {GameText::kStageLibrarySelected, GameText::kStageLibrary,
                                  GameText::kStageOutdoorSelected, GameText::kStageOutdoor};
constexpr MenuTexts kCharMenu = {GameText::kCharASelected, GameText::kCharA, GameText::kCharBSelected,
                                 GameText::kCharB};

// strcpy checks no length, so a text and its terminating null must fit one row of menuLines.
void SetLine(int line, const char* text) { std::strcpy(menuLines[line], text); }

void WriteMenu(const MenuTexts& texts) {
    menuCursor = 0;
    SetLine(0, GameText::kMenuHelp);
    SetLine(1, texts.firstSelected);
    SetLine(2, texts.second);
}

// One call of a menu: Up, then Down, then Enter, then the frame. True when Enter chose.
bool RunMenu(const MenuTexts& texts) {
    if (IsGameKeyDown(DIK_UP)) {
        menuCursor = 0;
        SetLine(1, texts.firstSelected);
        SetLine(2, texts.second);
    }
    // Tested after Up, so Down wins when both keys are held.
    if (IsGameKeyDown(DIK_DOWN)) {
        menuCursor = 1;
        SetLine(1, texts.first);
        SetLine(2, texts.secondSelected);
    }
    bool chosen = false;
    if (IsGameKeyDown(DIK_RETURN)) {
        // While the latch is 1, Enter is still held from the previous screen and does not count;
        // the first frame that sees the key up clears it.
        chosen = enterLatch == 0;
    } else {
        enterLatch = 0;
    }
    // An array of TextSprite pointers does not convert to an array of Sprite pointers, so each
    // pointer is converted singly; missing sprites stay null and are skipped when drawing.
    Sprite* sprites[menuLineCount] = {};
    if (menuSprites)
        for (int i = 0; i < menuLineCount; ++i) sprites[i] = menuSprites[i];
    DrawSceneFrame(sprites, menuLineCount);
    return chosen;
}

}  // namespace

int SceneStageMenuLoad() {
    WriteMenu(kStageMenu);
    IDirect3DDevice9* device = renderDevice->GetDevice();
    menuFonts = NewArray<Font>(menuLineCount);
    menuSprites = NewArray<TextSprite>(menuLineCount);
    if (menuFonts && menuSprites) {
        for (int i = 0; i < menuLineCount; ++i) {
            Font* font = new (std::nothrow) Font(device, GameText::kMenuFontFace, 0, 32, FW_DONTCARE, FALSE, 0,
                                                 ANSI_CHARSET, OUT_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH);
            menuFonts[i] = font;
            if (!font) continue;
            font->SetText(menuLines[i]);
            menuSprites[i] = new (std::nothrow) TextSprite(device, font);
            if (menuSprites[i]) menuSprites[i]->SetPosition(0.0f, 50.0f * i);
        }
    }
    currentScene = Scene::StageMenu;
    return 0;
}

int SceneStageMenu() {
    if (RunMenu(kStageMenu)) {
        currentScene = Scene::StageLoad;
        // The Enter that chose the stage must be released before it can choose a character.
        enterLatch = 1;
    }
    return 0;
}

int SceneCharMenuLoad() {
    // Only the texts change; the fonts and sprites made by SceneStageMenuLoad serve this menu too.
    WriteMenu(kCharMenu);
    currentScene = Scene::CharMenu;
    return 0;
}

int SceneCharMenu() {
    if (RunMenu(kCharMenu)) currentScene = Scene::BattleStart;
    return 0;
}
