// A test's view into Direct3D 9: every call that changes or creates something, in order,
// and the failures a test chooses. Without a seam installed the calls cost one branch.
#pragma once

#include <d3d9.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace platform {

// One call. Device methods are named plainly ("SetRenderState"); others by their object
// ("Direct3D::CreateDevice", "VertexBuffer::Lock", "Texture::LockRect", "Direct3DCreate9").
// The end of a device, factory or resource is reported too ("Device::~Device",
// "Direct3D::~Direct3D", "Resource::~Resource" with the resource type); its result is not used.
// Arguments are held as doubles, which keep every integer, enum, float and user-space
// pointer exactly. A structure passed by pointer (matrix, light, material, viewport,
// presentation parameters, rectangles) is copied into data.
struct D3d9Call {
    const char* method;
    std::vector<double> args;
    std::vector<unsigned char> data;
};

class D3d9Seam {
public:
    // Sees every call before it runs; a result other than D3D_OK makes the call fail with
    // that result and change nothing.
    virtual HRESULT OnCall(const D3d9Call& call) = 0;

protected:
    ~D3d9Seam() = default;
};

// Installs the seam for all Direct3D 9 objects (null removes it).
void SetD3d9Seam(D3d9Seam* seam);

extern D3d9Seam* activeD3d9Seam;

HRESULT ReportD3d9Call(const char* method, std::initializer_list<double> args, const void* data, size_t size);

inline HRESULT SeamCall(const char* method, std::initializer_list<double> args, const void* data = nullptr,
                        size_t size = 0) {
    if (!activeD3d9Seam) return D3D_OK;
    return ReportD3d9Call(method, args, data, size);
}

inline double SeamPointer(const void* pointer) { return static_cast<double>(reinterpret_cast<uintptr_t>(pointer)); }

}  // namespace platform
