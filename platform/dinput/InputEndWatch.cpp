/*
 * Keeps one process-wide callback, created on first use, and passes it the ending object's name
 * unless it is empty.
 */
#include "dinput/InputEndWatch.h"

#include <utility>

namespace platform {
namespace {

test::InputEndWatch& Watch() {
    static test::InputEndWatch watch;
    return watch;
}

}  // namespace

namespace test {

void SetInputEndWatch(InputEndWatch watch) { Watch() = std::move(watch); }

}  // namespace test

void ReportInputEnd(const char* object) {
    if (Watch()) Watch()(object);
}

}  // namespace platform
