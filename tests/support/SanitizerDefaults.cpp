// The sanitizer settings every test program runs with, whoever starts it (CTest, a debugger,
// test discovery at build time). Weak, so a program may give settings of its own.

// The allocation tracker's operator delete releases with free. The __tls_get_addr interceptor
// of GCC 13's runtime and older can take a heap block for an old glibc's dynamic TLS header and
// crash the leak check at exit; without it the check only skips the dynamic TLS of libraries.
extern "C" [[gnu::weak]] const char* __asan_default_options() {
    return "alloc_dealloc_mismatch=0:detect_leaks=1:intercept_tls_get_addr=0";
}

// Leaks of system libraries that are not ours: the same list as tests/lsan.supp.
extern "C" [[gnu::weak]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

extern "C" [[gnu::weak]] const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
