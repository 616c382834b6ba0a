/*
 * Starts a virtual X server and works it through command line tools. Run puts the display's name
 * before each command, Screen takes a screenshot into the temporary folder, and WaitForChange
 * compares such screenshots until the picture differs. The folder is held by reference, so it must
 * outlive the display.
 */
#include "XDisplay.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

XDisplay::XDisplay(const TempFolder& folder)
    : folder_(folder),
      server_({"Xvfb", "-displayfd", "1", "-screen", "0",
               std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24", "-nolisten", "tcp"},
              {"", {}, (folder.Path() / "display").string(), ""}) {
    // Xvfb writes its display number once it accepts clients.
    for (int tries = 0; tries < kToolSeconds * 20 && number_.empty(); ++tries) {
        // 200 tries of 50 ms make about 10 seconds; after that number_ stays empty and Ready
        // returns false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream file(folder.Path() / "display");
        std::getline(file, number_);
    }
}

std::string XDisplay::Run(const std::string& command) const {
    return RunCommand("export DISPLAY=" + Name() + "; " + command, kToolSeconds);
}

Picture XDisplay::Screen() const {
    const std::string path = (folder_.Path() / "screen.png").string();
    Run("import -window root " + path);
    return LoadImage(path);
}

bool XDisplay::WaitForChange(Box area, Picture& shown) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    for (;;) {
        Picture now = Crop(Screen(), area);
        // An empty picture, from a failed screenshot or an area off the screen, does not count as
        // a change.
        if (!now.Empty() && now.argb != shown.argb) {
            shown = now;
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool XDisplay::PressUntilChange(const std::string& key, Box area, Picture& shown) const {
    Run("xdotool keydown " + key);
    const bool changed = WaitForChange(area, shown);
    // Sent after a timeout as well, so that the key does not stay down.
    Run("xdotool keyup " + key);
    return changed;
}

std::string Trim(const std::string& text) {
    const size_t end = text.find_last_not_of(" \n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

int Field(const std::string& info, const std::string& label) {
    const size_t at = info.find(label);
    // atoi skips the spaces after the label, so "Width: 800" gives 800.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
}

Box ClientBox(const std::string& windowInfo) {
    const int left = Field(windowInfo, "Absolute upper-left X:");
    const int top = Field(windowInfo, "Absolute upper-left Y:");
    return {left, top, left + Field(windowInfo, "Width:"), top + Field(windowInfo, "Height:")};
}
