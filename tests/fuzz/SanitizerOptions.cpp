// Sanitizer settings built into the fuzzing programs, which run without the test environment.

// The allocation tracker's operator delete releases with free, whatever allocated the block.
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }

// Fontconfig loses a few blocks while it parses its configuration; nothing of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
