// ID3DXBuffer: a block of zeroed memory of a fixed size.
#pragma once

#include <d3dx9mesh.h>

#include <memory>

#include "com/ComObject.h"

namespace platform {

class Buffer final : public ComObject<ID3DXBuffer> {
public:
    // Null when the memory cannot be had.
    static Buffer* Create(DWORD size);

    LPVOID GetBufferPointer() override { return data_.get(); }
    DWORD GetBufferSize() override { return size_; }

private:
    Buffer(std::unique_ptr<unsigned char[]> data, DWORD size) : data_(std::move(data)), size_(size) {}

    std::unique_ptr<unsigned char[]> data_;
    DWORD size_;
};

}  // namespace platform
