// Sanitizer settings built into the test programs, which CTest also runs to list their tests.
// Weak: a program that links other settings of the same kind takes theirs.

// The allocation tracker's operator delete releases with free, whatever allocated the block.
extern "C" [[gnu::weak]] const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }

// Fontconfig loses a few blocks while it parses its configuration; nothing of ours.
extern "C" [[gnu::weak]] const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
