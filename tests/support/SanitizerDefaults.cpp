// The sanitizer settings every test program runs with, whoever starts it (CTest, a debugger,
// test discovery at build time). Weak, so a program may give settings of its own.
#include <cstdlib>

// alloc_dealloc_mismatch=0: the allocation tracker's operator delete releases with free.
// intercept_tls_get_addr=0: this runtime takes any dynamic TLS block that starts 16 bytes into a
// page for one with the header glibc 2.19 put before it and reads the block's bounds from the two
// words there, on this glibc the heap's own bookkeeping; the leak check then dies scanning that
// range. The block of the GL driver's LLVM is allocated in a size class where one place in 256
// starts so, which of them depends on the environment, and so the crash came and went with it.
// Without the interception the blocks are still seen: what the dynamic linker allocates counts as
// live.
extern "C" [[gnu::weak]] const char* __asan_default_options() {
    return "alloc_dealloc_mismatch=0:detect_leaks=1:intercept_tls_get_addr=0";
}

// Leaks of system libraries that are not ours to fix: D-Bus, which SDL's X11 video driver
// opens, keeps a block past exit.
extern "C" [[gnu::weak]] const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

extern "C" [[gnu::weak]] const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Fontconfig keeps its configuration until FcFini, and stores offsets instead of pointers in the
// patterns of it, which the leak check cannot follow: a program that links fontconfig lets it go
// at exit, before the leak check, so that what is left of fontconfig's is a leak of the program.
extern "C" [[gnu::weak]] void FcFini();

namespace {

const bool releasesFontconfig = FcFini && std::atexit(FcFini) == 0;

}  // namespace
