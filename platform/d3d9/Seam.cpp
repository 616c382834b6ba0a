/*
 * Holds the one seam pointer shared by all calls and packs each reported call, with copies of its
 * arguments and bytes, for the seam.
 */
#include "d3d9/Seam.h"

namespace platform {

D3d9Seam* activeD3d9Seam = nullptr;

void SetD3d9Seam(D3d9Seam* seam) { activeD3d9Seam = seam; }

HRESULT ReportD3d9Call(const char* method, std::initializer_list<double> args, const void* data, size_t size) {
    D3d9Call call{method, std::vector<double>(args), {}};
    if (data) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        call.data.assign(bytes, bytes + size);
    }
    // Needs an installed seam; SeamCall checks that first.
    return activeD3d9Seam->OnCall(call);
}

}  // namespace platform
