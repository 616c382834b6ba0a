// A test's view of the end of the DirectInput objects: each reports its end, in order.
#pragma once

#include <functional>

namespace platform {
namespace test {

// Called with "DirectInput" or "SystemKeyboard" as the object ends.
using InputEndWatch = std::function<void(const char* object)>;

// Installs the watch; an empty one removes it.
void SetInputEndWatch(InputEndWatch watch);

}  // namespace test

void ReportInputEnd(const char* object);

}  // namespace platform
