/*
 * Walks the vertex format code in the fixed order of the fields in memory, adding each present
 * field's size to a running offset. Fields that are absent keep -1, and the caller's layout is
 * written only on success. Position, normal and one 2-D texture coordinate set land at 0, 12 and
 * 24, for a size of 32.
 */
#include "d3d9/VertexLayout.h"

namespace platform {

bool DecodeVertexLayout(DWORD fvf, VertexLayout* layout) {
    VertexLayout l{};
    l.indices = l.normal = l.pointSize = l.diffuse = l.specular = -1;
    UINT offset = 0;
    UINT betas = 0;
    switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ: offset = 12; break;
    case D3DFVF_XYZRHW:
        offset = 16;
        l.transformed = true;
        break;
    case D3DFVF_XYZW: offset = 16; break;
    case D3DFVF_XYZB1: betas = 1; break;
    case D3DFVF_XYZB2: betas = 2; break;
    case D3DFVF_XYZB3: betas = 3; break;
    case D3DFVF_XYZB4: betas = 4; break;
    case D3DFVF_XYZB5: betas = 5; break;
    default: return false;
    }
    if (betas > 0) {
        offset = 12 + 4 * betas;
        // A packed last beta holds four bone indices instead of a weight: XYZB3 with
        // LASTBETA_UBYTE4 ends at 24, leaving 2 weights and the indices at 20.
        const bool packed = (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0;
        l.weights = packed ? betas - 1 : betas;
        if (packed) {
            l.indices = int(offset - 4);
            l.indicesAsColor = (fvf & D3DFVF_LASTBETA_D3DCOLOR) != 0;
        }
    }
    if (fvf & D3DFVF_NORMAL) {
        l.normal = int(offset);
        offset += 12;
    }
    if (fvf & D3DFVF_PSIZE) {
        l.pointSize = int(offset);
        offset += 4;
    }
    if (fvf & D3DFVF_DIFFUSE) {
        l.diffuse = int(offset);
        offset += 4;
    }
    if (fvf & D3DFVF_SPECULAR) {
        l.specular = int(offset);
        offset += 4;
    }
    l.texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (l.texCount > 8) return false;
    for (UINT i = 0; i < l.texCount; ++i) {
        static const UINT kSizes[4] = {2, 3, 4, 1};  // by D3DFVF_TEXTUREFORMATn
        // Each set has two bits, from bit 16 up; zero means two floats, so a plain format needs no
        // size bits.
        l.texSizes[i] = kSizes[(fvf >> (i * 2 + 16)) & 3];
        l.texCoords[i] = int(offset);
        offset += 4 * l.texSizes[i];
    }
    l.size = offset;
    *layout = l;
    return true;
}

}  // namespace platform
