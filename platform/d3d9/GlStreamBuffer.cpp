#include "d3d9/GlStreamBuffer.h"

#include <cstring>

namespace platform {

bool GlStreamBuffer::Init(size_t capacity) {
    capacity_ = capacity;
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer_);
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    return glGetError() == GL_NO_ERROR;
}

void GlStreamBuffer::Release() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    buffer_ = 0;
}

size_t GlStreamBuffer::Write(const void* data, size_t size, size_t alignment) {
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer_);
    size_t offset = (used_ + alignment - 1) / alignment * alignment;
    if (offset + size > capacity_) {
        // Fresh storage: the draws still reading the old one keep it.
        if (size > capacity_) capacity_ = size;
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    void* target = glMapBufferRange(GL_COPY_WRITE_BUFFER, GLintptr(offset), GLsizeiptr(size),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (target) {
        std::memcpy(target, data, size);
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    }
    used_ = offset + size;
    return offset;
}

}  // namespace platform
