#include <gmock/gmock.h>

#include "GameFixture.h"
#include "TextSprite.h"
#include "win32/CodePage932.h"

namespace {

// One call of GameFrame: the keys held, then the scene it leaves and whether it presented.
struct Step {
    std::initializer_list<int> keys;
    int sceneAfter;
    bool presents;
};

class SceneMachineTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(Init(), 0);
    }

    void Run(std::initializer_list<Step> steps) {
        int call = 0;
        for (const Step& step : steps) {
            ++call;
            bool presented = Frame(step.keys);
            EXPECT_EQ(currentScene, step.sceneAfter) << "call " << call;
            EXPECT_EQ(presented, step.presents) << "call " << call;
        }
    }

    static std::string Line(int i) { return platform::Cp932ToUtf8(menuLines[i]); }
};

constexpr int kEnter = DIK_RETURN;
constexpr int kUp = DIK_UP;
constexpr int kDown = DIK_DOWN;

TEST_F(SceneMachineTest, TheFirstCallMakesTheTitleAndTheSecondShowsIt) {
    Run({{{}, 1, false}, {{}, 1, true}, {{}, 1, true}});
    EXPECT_NE(titleSprite, nullptr);
}

TEST_F(SceneMachineTest, EnterHeldFromStartUpLeavesTheTitleButNotTheMenus) {
    Run({
        {{kEnter}, 1, false},  // title load
        {{kEnter}, 2, true},   // the title is shown once
        {{kEnter}, 3, false},  // title unload
        {{kEnter}, 4, false},  // stage menu load
        {{kEnter}, 4, true},   // the held Enter is not taken
        {{}, 4, true},         // released: the latch clears
        {{kEnter}, 5, true},   // pressed again: the library
        {{kEnter}, 6, false},  // stage load
        {{kEnter}, 7, false},  // character menu load
        {{kEnter}, 7, true},   // the Enter that chose the stage is not taken
        {{}, 7, true},
        {{kEnter}, 8, true},    // character A
        {{kEnter}, 10, false},  // battle start
    });
    EXPECT_EQ(titleSprite, nullptr);
    EXPECT_EQ(stageCount, 1u);
    EXPECT_EQ(menuCursor, 0);
    EXPECT_EQ(playerIndex, 0);
}

TEST_F(SceneMachineTest, DownAndEnterInOneCallChooseTheSecondOption) {
    // The Enter that left the title must be seen up in the menu first.
    Run({{{}, 1, false},
         {{kEnter}, 2, true},
         {{}, 3, false},
         {{}, 4, false},
         {{}, 4, true},
         {{kDown, kEnter}, 5, true}});
    EXPECT_EQ(menuCursor, 1);
    EXPECT_EQ(Line(2), u8"＞ソラミネ");
    Run({{{}, 6, false}, {{}, 7, false}});
    EXPECT_EQ(stageCount, 2u);
    EXPECT_EQ(menuCursor, 0);
    Run({{{}, 7, true}, {{kDown, kEnter}, 8, true}, {{}, 10, false}});
    EXPECT_EQ(playerIndex, 1);
}

TEST_F(SceneMachineTest, MenuLinesFollowTheCursor) {
    Run({{{}, 1, false}, {{kEnter}, 2, true}, {{}, 3, false}, {{}, 4, false}});
    const std::string help = u8"選択：↑キーor↓キー　決定：Enterキー";
    struct {
        std::initializer_list<int> keys;
        int cursor;
        const char* first;
        const char* second;
    } cases[] = {
        {{}, 0, u8"＞図書館", u8"　ソラミネ"},           {{kDown}, 1, u8"　図書館", u8"＞ソラミネ"},
        {{}, 1, u8"　図書館", u8"＞ソラミネ"},           {{kUp}, 0, u8"＞図書館", u8"　ソラミネ"},
        {{kUp, kDown}, 1, u8"　図書館", u8"＞ソラミネ"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Frame(c.keys));
        EXPECT_EQ(currentScene, 4);
        EXPECT_EQ(menuCursor, c.cursor);
        EXPECT_EQ(Line(0), help);
        EXPECT_EQ(Line(1), c.first);
        EXPECT_EQ(Line(2), c.second);
    }
    Run({{{kEnter}, 5, true}, {{}, 6, false}, {{}, 7, false}});
    EXPECT_EQ(menuCursor, 0);
    EXPECT_EQ(Line(0), help);
    EXPECT_EQ(Line(1), u8"＞オリハ");
    EXPECT_EQ(Line(2), u8"　ケスナ");
    EXPECT_TRUE(Frame({kDown}));
    EXPECT_EQ(Line(1), u8"　オリハ");
    EXPECT_EQ(Line(2), u8"＞ケスナ");
}

TEST_F(SceneMachineTest, TheStageMenuMakesThreeLinesFiftyPixelsApart) {
    Run({{{}, 1, false}, {{kEnter}, 2, true}, {{}, 3, false}, {{}, 4, false}});
    ASSERT_NE(menuFonts, nullptr);
    ASSERT_NE(menuSprites, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(menuFonts[i], nullptr);
        EXPECT_EQ(menuSprites[i]->GetPosition()->y, 50.0f * i);
    }
}

}  // namespace
