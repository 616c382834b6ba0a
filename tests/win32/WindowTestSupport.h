// A window procedure that records what it receives, and a fixture that makes windows with it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/TestSeams.h"

struct ReceivedMessage {
    HWND window;
    UINT message;
};

inline std::vector<ReceivedMessage>& ReceivedMessages() {
    static std::vector<ReceivedMessage> received;
    return received;
}

// Records every message and leaves the rest to DefWindowProcA.
inline LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ReceivedMessages().push_back({window, message});
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override { ReceivedMessages().clear(); }

    void TearDown() override {
        for (HWND window : windows_) DestroyWindow(window);
        platform::test::SetWindowFrame(0, 0, 0, 0);
        platform::test::SetDesktopSize(0, 0);
        // Nothing a test left behind reaches the next one.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // A new class of the recording procedure, with a name no other test uses.
    const char* NewClass() {
        classNames_.push_back("test class " + std::to_string(classNames_.size()) + " " +
                              testing::UnitTest::GetInstance()->current_test_info()->name());
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.lpszClassName = classNames_.back().c_str();
        EXPECT_NE(RegisterClassA(&windowClass), 0);
        return classNames_.back().c_str();
    }

    HWND NewWindow(int x = 0, int y = 0, int width = 320, int height = 240, const char* title = "test") {
        HWND window = CreateWindowExA(0, NewClass(), title, WS_OVERLAPPEDWINDOW, x, y, width, height, nullptr, nullptr,
                                      nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        windows_.push_back(window);
        return window;
    }

private:
    std::vector<std::string> classNames_;
    std::vector<HWND> windows_;
};

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
