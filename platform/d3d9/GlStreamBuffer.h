// A buffer written front to back, a little each draw, as a ring of segments: a segment
// is written again only once the draws that read it are done (a fence each), so the storage is
// made once and never waited on while the draws keep up. Where the context has buffer storage
// the ring stays mapped; elsewhere each write maps its range unsynchronized.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace platform {

class GlStreamBuffer {
public:
    static constexpr int kSegments = 4;

    // persistent: keep the storage mapped; the context must offer buffer storage.
    bool Init(size_t capacity, bool persistent);
    void Release();

    GLuint Name() const { return buffer_; }
    bool Persistent() const { return mapped_ != nullptr; }
    // Copies the bytes in at a multiple of alignment; returns where they start. A write larger
    // than a segment makes larger storage under a new name.
    size_t Write(const void* data, size_t size, size_t alignment);

    // True where the context offers persistently mapped buffer storage.
    static bool PersistentAvailable();

private:
    bool Allocate();
    // Ends writing the current segment and waits until the next one is no longer read.
    void NextSegment();

    GLuint buffer_ = 0;
    unsigned char* mapped_ = nullptr;
    bool persistent_ = false;
    size_t capacity_ = 0;
    size_t used_ = 0;
    int segment_ = 0;
    GLsync fences_[kSegments] = {};
};

}  // namespace platform
