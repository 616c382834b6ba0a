// Cases the leak check at exit must get right, one per run:
//   leak_check_program font                   a face looked up: no leak
//   leak_check_program leaked_pattern         the same and a pattern of our own never destroyed:
//                                             a leak, whose stack names FcPatternCreate
//   leak_check_program tls_block MODULE       the block of MODULE's thread-local variable
//                                             (TlsModule.cpp) starts 16 bytes into a page: no
//                                             leak, and the leak check must not crash; exit
//                                             status 77 when the heap gave no such block
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "d3dx9/font/FaceLookup.h"

namespace {

constexpr uintptr_t kPage = 4096;
constexpr uintptr_t kOffset = 16;
constexpr size_t kBlockSize = 16;  // the size of TlsModule.cpp's variable
constexpr int kSkipped = 77;
constexpr size_t kMostBlocks = 100000;

// Allocates blocks of the thread-local block's size until the next one should start kOffset
// bytes into a page, then has the block of the library at path made. True when it landed there.
bool MakeBlockAtOffset(const char* path) {
    void* module = dlopen(path, RTLD_NOW);
    auto tlsBlock = module ? reinterpret_cast<void* (*)()>(dlsym(module, "TlsBlock")) : nullptr;
    if (!tlsBlock) {
        std::fprintf(stderr, "%s\n", dlerror());
        return false;
    }
    std::vector<void*> kept;
    kept.reserve(kMostBlocks);
    kept.push_back(std::malloc(kBlockSize));
    while (kept.size() < kMostBlocks) {
        kept.push_back(std::malloc(kBlockSize));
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
    const std::string run = argc > 1 ? argv[1] : "";
    if (run == "tls_block" && argc == 3) {
        if (MakeBlockAtOffset(argv[2])) return 0;
        std::printf("the heap gave no block %u bytes into a page\n", unsigned(kOffset));
        return kSkipped;
    }
    if ((run == "font" || run == "leaked_pattern") && argc == 2) {
        platform::FaceFile face;
        if (!platform::FindFace("MS Gothic", false, false, &face)) return 1;
        if (run == "leaked_pattern") {
            FcPattern* pattern = FcPatternCreate();
            FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
            pattern = nullptr;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: %s font | leaked_pattern | tls_block MODULE\n", argv[0]);
    return 2;
}
