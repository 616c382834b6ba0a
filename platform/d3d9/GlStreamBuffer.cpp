/*
 * Hands out aligned ranges of one GL buffer used as a ring, copying the caller's bytes through a
 * lasting mapping or a short one per write. Init comes first and sets the mode, which later
 * reallocations keep. Write moves used_ forward and, when the current segment has no room, calls
 * NextSegment, which fences the segment it leaves and waits on the fence of the one it enters.
 */
#include "d3d9/GlStreamBuffer.h"

#include <cstring>

namespace platform {

namespace {

constexpr GLbitfield kPersistentFlags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
constexpr GLuint64 kWaitNanoseconds = 1000000000;

}  // namespace

bool GlStreamBuffer::PersistentAvailable() {
    return epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_buffer_storage");
}

bool GlStreamBuffer::Init(size_t capacity, bool persistent) {
    // Rounded down so that equal segments fill the storage: 1002 bytes become 1000, four segments
    // of 250.
    capacity_ = capacity / kSegments * kSegments;
    persistent_ = persistent;
    return Allocate();
}

bool GlStreamBuffer::Allocate() {
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer_);
    if (persistent_) {
        glBufferStorage(GL_COPY_WRITE_BUFFER, GLsizeiptr(capacity_), nullptr, kPersistentFlags);
        mapped_ = static_cast<unsigned char*>(
            glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, GLsizeiptr(capacity_), kPersistentFlags));
    } else {
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    }
    used_ = 0;
    segment_ = 0;
    return glGetError() == GL_NO_ERROR && (mapped_ || !persistent_);
}

void GlStreamBuffer::Release() {
    for (GLsync& fence : fences_) {
        if (fence) glDeleteSync(fence);
        fence = nullptr;
    }
    if (buffer_) {
        if (mapped_) {
            glBindBuffer(GL_COPY_WRITE_BUFFER, buffer_);
            glUnmapBuffer(GL_COPY_WRITE_BUFFER);
        }
        glDeleteBuffers(1, &buffer_);
    }
    buffer_ = 0;
    mapped_ = nullptr;
}

void GlStreamBuffer::NextSegment() {
    fences_[segment_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    segment_ = (segment_ + 1) % kSegments;
    if (GLsync fence = fences_[segment_]) {
        // The flush bit matters: a fence still queued in the client might never signal, and the
        // loop would not end.
        while (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds) == GL_TIMEOUT_EXPIRED) {
        }
        glDeleteSync(fence);
        fences_[segment_] = nullptr;
    }
}

size_t GlStreamBuffer::Write(const void* data, size_t size, size_t alignment) {
    // Alignment is counted in because the start may move up by as much as alignment - 1 bytes.
    if (size + alignment > capacity_ / kSegments) {
        // The draws still reading the old storage keep it.
        Release();
        capacity_ = (size + alignment) * kSegments;
        Allocate();
    }
    // A write stays inside one segment, so that the segment's fence covers its draws.
    const size_t segmentSize = capacity_ / kSegments;
    auto aligned = [alignment](size_t at) { return (at + alignment - 1) / alignment * alignment; };
    size_t offset = aligned(used_);
    // With segments of 1024, used_ at 1000, 100 bytes and alignment 16, the write would span 1008
    // to 1108, so it goes to 1024 in the next segment.
    if (offset + size > (size_t(segment_) + 1) * segmentSize) {
        NextSegment();
        offset = aligned(size_t(segment_) * segmentSize);
    }
    if (mapped_) {
        std::memcpy(mapped_ + offset, data, size);
    } else {
        glBindBuffer(GL_COPY_WRITE_BUFFER, buffer_);
        void* target = glMapBufferRange(GL_COPY_WRITE_BUFFER, GLintptr(offset), GLsizeiptr(size),
                                        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (target) {
            std::memcpy(target, data, size);
            glUnmapBuffer(GL_COPY_WRITE_BUFFER);
        }
    }
    used_ = offset + size;
    return offset;
}

}  // namespace platform
