/*
 * Uses the address of one static object as the process's instance handle.
 */
#include "win32/Module.h"

namespace platform {
namespace {

HINSTANCE__ module;

}  // namespace

HINSTANCE ModuleInstance() { return &module; }

bool IsModuleInstance(HINSTANCE instance) { return instance == &module; }

}  // namespace platform
