// Cases the leak check at exit must get right, one per run:
//   leak_check_program font MODULE             a face looked up: no leak
//   leak_check_program leaked_pattern MODULE   the same and a pattern of our own never destroyed:
//                                              a leak, whose stack names FcPatternCreate
//   leak_check_program tls_block MODULE        the block of a thread-local variable of a loaded
//                                              library starts 16 bytes into a page: no leak, and
//                                              the leak check must not crash; exit status 77 when
//                                              the heap gave no such block
// MODULE is the library with the thread-local variable (TlsModule.cpp).
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "d3dx9/font/FaceLookup.h"

namespace {

constexpr uintptr_t kPage = 4096;
constexpr uintptr_t kOffset = 16;
constexpr int kSkipped = 77;
constexpr size_t kMostBlocks = 100000;

// Allocates blocks of the thread-local block's size until the next one should start kOffset
// bytes into a page, then has the library's block made. True when it landed there.
bool MakeBlockAtOffset(void* module) {
    auto tlsBlock = reinterpret_cast<void* (*)()>(dlsym(module, "TlsBlock"));
    if (!tlsBlock) return false;
    std::vector<void*> kept;
    kept.reserve(kMostBlocks);
    kept.push_back(std::malloc(16));
    while (kept.size() < kMostBlocks) {
        kept.push_back(std::malloc(16));
        const uintptr_t last = reinterpret_cast<uintptr_t>(kept.back());
        const uintptr_t stride = last - reinterpret_cast<uintptr_t>(kept[kept.size() - 2]);
        if ((last + stride) % kPage == kOffset) break;
    }
    const bool landed = reinterpret_cast<uintptr_t>(tlsBlock()) % kPage == kOffset;
    for (void* block : kept) std::free(block);
    return landed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s font|leaked_pattern|tls_block MODULE\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[2], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    const char* run = argv[1];
    if (std::strcmp(run, "tls_block") == 0) {
        if (MakeBlockAtOffset(module)) return 0;
        std::printf("the heap gave no block %u bytes into a page\n", unsigned(kOffset));
        return kSkipped;
    }
    platform::FaceFile face;
    if (!platform::FindFace("MS Gothic", false, false, &face)) return 1;
    if (std::strcmp(run, "leaked_pattern") == 0) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
        pattern = nullptr;
    }
    return 0;
}
