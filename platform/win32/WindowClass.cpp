/*
 * Keeps registered window classes in one process-wide list. RegisterClassA rejects incomplete or
 * duplicate descriptions and appends a copy of the rest; FindWindowClass searches the same list.
 */
#include "win32/WindowClass.h"

#include <strings.h>

#include <string>
#include <deque>

namespace platform {
namespace {

struct RegisteredClass {
    std::string name;
    WNDCLASSA description;
};

// A deque, because push_back leaves existing elements in place: pointers handed out by
// FindWindowClass stay valid, and so does each lpszClassName into its own entry's name.
std::deque<RegisteredClass>& Classes() {
    static std::deque<RegisteredClass> classes;
    return classes;
}

// Atoms of registered class names lie in the string atom range.
constexpr ATOM kFirstAtom = 0xC000;

}  // namespace

const WNDCLASSA* FindWindowClass(const char* name) {
    if (!name) return nullptr;
    for (const RegisteredClass& registered : Classes())
        if (strcasecmp(registered.name.c_str(), name) == 0) return &registered.description;
    return nullptr;
}

}  // namespace platform

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    using namespace platform;
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpszClassName[0] || !windowClass->lpfnWndProc ||
        FindWindowClass(windowClass->lpszClassName))
        return 0;
    std::deque<RegisteredClass>& classes = Classes();
    classes.push_back({windowClass->lpszClassName, *windowClass});
    // The stored description keeps no pointer into the caller's strings.
    classes.back().description.lpszClassName = classes.back().name.c_str();
    classes.back().description.lpszMenuName = nullptr;
    // The first class gets 0xC000 and the third 0xC002; 0 is left to mean failure.
    return static_cast<ATOM>(kFirstAtom + classes.size() - 1);
}
