// A vertex buffer written front to back, a little each draw, without waiting for the draws
// that still read the earlier parts; when full it starts again on fresh storage.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace platform {

class GlStreamBuffer {
public:
    bool Init(size_t capacity);
    void Release();

    GLuint Name() const { return buffer_; }
    // Copies the bytes in at a multiple of alignment; returns where they start.
    size_t Write(const void* data, size_t size, size_t alignment);

private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
    size_t used_ = 0;
};

}  // namespace platform
