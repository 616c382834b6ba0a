/*
 * Converts one vertex by copying the elements that both layouts have, each to its own offset in
 * the target.
 */
#include "d3dx9/mesh/VertexCopy.h"

#include <algorithm>
#include <cstring>

namespace platform {

void CopyVertexElements(const unsigned char* from, const VertexLayout& in, unsigned char* to, const VertexLayout& out) {
    std::memcpy(to, from, 12);
    // Weights are floats that directly follow the 12-byte position in both layouts.
    std::memcpy(to + 12, from + 12, 4 * std::min(in.weights, out.weights));
    auto copy = [&](int source, int target, size_t size) {
        // A negative offset marks an element that the layout lacks.
        if (source >= 0 && target >= 0) std::memcpy(to + target, from + source, size);
    };
    copy(in.indices, out.indices, 4);
    copy(in.normal, out.normal, 12);
    copy(in.pointSize, out.pointSize, 4);
    copy(in.diffuse, out.diffuse, 4);
    copy(in.specular, out.specular, 4);
    for (UINT i = 0; i < std::min(in.texCount, out.texCount); ++i)
        copy(in.texCoords[i], out.texCoords[i], 4 * std::min(in.texSizes[i], out.texSizes[i]));
}

}  // namespace platform
