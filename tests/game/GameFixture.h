// Runs the game's own functions against the null renderer, with a scripted keyboard.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include <unistd.h>

#include <dinput.h>

#include "AppContext.h"
#include "GameGlobals.h"
#include "GameMain.h"
#include "SceneStateReset.h"
#include "TestDevice.h"
#include "TestWindow.h"
#include "dinput/KeyScript.h"
#include "win32/Module.h"

class GameFixture : public testing::Test {
protected:
    void SetUp() override {
        setenv("VELMORIA_RENDERER", "null", 1);
        ASSERT_EQ(chdir(GAME_FOLDER), 0);
        context_ = {window_.Get(), platform::ModuleInstance(), 0, 800, 600};
        appContext = &context_;
        ResetSceneState();
        platform::test::SetKeyScript([this](int, unsigned char keys[256]) {
            for (int key : held_) keys[key] = 0x80;
        });
    }

    void TearDown() override {
        if (initialised_) GameShutdown();
        platform::test::SetKeyScript(nullptr);
        appContext = nullptr;
        unsetenv("VELMORIA_RENDERER");
    }

    // The keys of call i on the road from the title into the battle: Enter at the title, the
    // stage and character options (0 the first, 1 the second) in the menus, then moving, turning
    // and firing in the battle.
    static std::vector<int> RoadKeys(int i, int stage, int character) {
        switch (i) {
        case 2: return {DIK_RETURN};
        case 6: return stage ? std::vector<int>{DIK_DOWN, DIK_RETURN} : std::vector<int>{DIK_RETURN};
        case 10: return character ? std::vector<int>{DIK_DOWN, DIK_RETURN} : std::vector<int>{DIK_RETURN};
        default: return i > 11 ? std::vector<int>{DIK_UP, DIK_S, DIK_Z, DIK_X} : std::vector<int>{};
        }
    }

    int Init() {
        int result = GameInit();
        initialised_ = result == 0;
        return result;
    }

    // One GameFrame with these keys down; true when it presented.
    bool Frame(std::initializer_list<int> keys) {
        held_.assign(keys.begin(), keys.end());
        size_t before = device_.Texts("Present").size();
        EXPECT_EQ(GameFrame(), 0);
        return device_.Texts("Present").size() > before;
    }

    TestDevice device_;
    TestWindow window_;
    AppContext context_ = {};
    std::vector<int> held_;
    bool initialised_ = false;
};
