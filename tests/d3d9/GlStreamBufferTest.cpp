// The stream ring: every write lands where it says, inside one segment, and wrapping around
// keeps the storage; only a write larger than a segment makes new storage.
#include "ScreenDevice.h"
#include "d3d9/GlStreamBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::GlStreamBuffer;

constexpr size_t kCapacity = 4096;
constexpr size_t kSegment = kCapacity / GlStreamBuffer::kSegments;

// glFinish lets pending GPU work end before the bytes are fetched. The copy-read target leaves the
// other buffer bindings alone. OpenGL refuses this read while a buffer is mapped, unless the
// mapping is persistent, so a non-persistent write must have unmapped by now.
std::vector<unsigned char> ReadBack(GLuint buffer, size_t offset, size_t size) {
    std::vector<unsigned char> bytes(size);
    glFinish();
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferSubData(GL_COPY_READ_BUFFER, GLintptr(offset), GLsizeiptr(size), bytes.data());
    return bytes;
}

class GlStreamBufferTest : public testing::TestWithParam<bool> {};

TEST_P(GlStreamBufferTest, WritesWrapAroundOntoTheSameStorage) {
    ScreenDevice screen(16, 16);  // the OpenGL context
    ASSERT_NE(screen.Get(), nullptr);
    // Asked only after the screen exists, because the answer depends on its OpenGL context.
    if (GetParam() && !GlStreamBuffer::PersistentAvailable()) GTEST_SKIP() << "no buffer storage";
    GlStreamBuffer stream;
    ASSERT_TRUE(stream.Init(kCapacity, GetParam()));
    EXPECT_EQ(stream.Persistent(), GetParam());
    const GLuint name = stream.Name();
    size_t written = 0;
    for (int i = 0; i < 100; ++i) {
        const std::vector<unsigned char> chunk(100 + size_t(i % 7) * 30, static_cast<unsigned char>(i));
        // 24 is not a power of two, so rounding an offset up with a bit mask would fail here.
        const size_t alignment = i % 2 ? 16 : 24;
        const size_t offset = stream.Write(chunk.data(), chunk.size(), alignment);
        EXPECT_EQ(offset % alignment, 0u) << "write " << i;
        // The first and last byte must fall in the same segment, hence the minus one.
        EXPECT_EQ(offset / kSegment, (offset + chunk.size() - 1) / kSegment) << "write " << i;
        EXPECT_EQ(ReadBack(stream.Name(), offset, chunk.size()), chunk) << "write " << i;
        written += chunk.size();
    }
    // The 100 writes add up to 18850 bytes, more than four times the capacity of 4096, so the ring
    // must have wrapped.
    EXPECT_GT(written, 3 * kCapacity);
    EXPECT_EQ(stream.Name(), name);

    const std::vector<unsigned char> large(2 * kSegment, 0xab);
    const size_t offset = stream.Write(large.data(), large.size(), 16);
    // Asks for the name again, since this write replaced the storage.
    EXPECT_EQ(ReadBack(stream.Name(), offset, large.size()), large);
    stream.Release();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Mappings, GlStreamBufferTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "Persistent" : "MappedEachWrite";
});

}  // namespace
