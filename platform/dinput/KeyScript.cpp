/*
 * Keeps one key script and one read counter for the whole process; installing a script restarts
 * the count.
 */
#include "dinput/KeyScript.h"

#include <cstring>
#include <utility>

namespace platform {
namespace {

test::KeyScript& Script() {
    static test::KeyScript script;
    return script;
}
int reads = 0;

}  // namespace

namespace test {

void SetKeyScript(KeyScript script) {
    Script() = std::move(script);
    reads = 0;
}

}  // namespace test

bool RunKeyScript(unsigned char keys[256]) {
    // Tested before the clearing, so the caller's bytes survive when no script is set.
    if (!Script()) return false;
    std::memset(keys, 0, 256);
    Script()(reads++, keys);
    return true;
}

}  // namespace platform
