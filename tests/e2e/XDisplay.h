// An X server of its own (Xvfb) and the tools that look at its screen and type on it.
#pragma once

#include <string>

#include "MaterialTree.h"
#include "Picture.h"
#include "Process.h"

class XDisplay {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 1024;
    static constexpr int kToolSeconds = 10;
    static constexpr int kWaitSeconds = 15;  // for a game's pictures, generous for slow builds

    // Starts the server; its display number is written into folder.
    explicit XDisplay(const TempFolder& folder);

    bool Ready() const { return !number_.empty(); }
    std::string Name() const { return ":" + number_; }

    // The standard output of a shell command line run on this display.
    std::string Run(const std::string& command) const;

    // The whole screen as the X server holds it.
    Picture Screen() const;

    // Waits until the area of the screen differs from shown, which then holds it: false when it did not change.
    bool WaitForChange(Box area, Picture& shown) const;

    // Holds the key down until the area of the screen changes, then lets it go: false when
    // nothing changed. Real key events on the focused window; SDL ignores synthetic ones.
    bool PressUntilChange(const std::string& key, Box area, Picture& shown) const;

private:
    const TempFolder& folder_;
    Process server_;
    std::string number_;
};

// The trimmed output of a tool: without the trailing spaces and line feeds.
std::string Trim(const std::string& text);

// The number after a label in xwininfo's output; -1 when the label is missing.
int Field(const std::string& info, const std::string& label);

// The client area of the window on the screen, from xwininfo.
Box ClientBox(const std::string& windowInfo);
