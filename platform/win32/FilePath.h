// The one way the platform finds a file the program names.
#pragma once

#include <string>

namespace platform {

// Turns a Windows path (".\material\bg\library\library.x") into the path of an existing file
// or folder here: backslashes become slashes, and each component that does not exist with
// its exact name is matched case-insensitively in its folder. A path that cannot be found
// comes back with only its separators converted.
std::string ResolvePath(const char* windowsPath);

}  // namespace platform
