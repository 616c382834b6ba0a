// The predefined icon and cursor and the stock brushes: handles that the window layer
// accepts and otherwise ignores.
#include <windows.h>

namespace {

HICON__ applicationIcon;
HICON__ arrowCursor;
HBRUSH__ stockBrushes[NULL_BRUSH + 1];

}  // namespace

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    return !instance && name == IDI_APPLICATION ? &applicationIcon : nullptr;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return !instance && name == IDC_ARROW ? &arrowCursor : nullptr;
}

HGDIOBJ WINAPI GetStockObject(int object) {
    return object >= WHITE_BRUSH && object <= NULL_BRUSH ? &stockBrushes[object] : nullptr;
}
