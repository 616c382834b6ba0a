/*
 * Exercises the life of vertex buffers, index buffers and textures on a device: creation,
 * description, locking, binding, forced failure and release. The tests share a fixture that takes
 * its device from a TestDevice, and they judge results by HRESULTs, descriptors, locked bytes and
 * the counts returned by AddRef and Release. A lock is followed by a matching unlock before the
 * same resource is locked again, except where the refusal is what is being tested. One test makes
 * a second device of its own, because it has to destroy that device while a buffer is still alive.
 */
#include "TestDevice.h"
#include "d3d9/DeviceFactory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ResourceTest : public ::testing::Test {
protected:
    // Must stay declared before device: members are initialised in declaration order, and device
    // is read from test.
    TestDevice test;
    IDirect3DDevice9* device = test.Get();
};

TEST_F(ResourceTest, VertexBufferLocksInsideItsLength) {
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(120, 0, 0x142, D3DPOOL_DEFAULT, &buffer, nullptr), D3D_OK);
    D3DVERTEXBUFFER_DESC desc;
    ASSERT_EQ(buffer->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Size, 120u);
    EXPECT_EQ(desc.FVF, 0x142u);
    EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
    EXPECT_EQ(desc.Type, D3DRTYPE_VERTEXBUFFER);

    struct Case {
        UINT offset, size;
        HRESULT result;
    };
    // The cases sit on both sides of the 120-byte end: 100 + 20 stops exactly at 120 and passes,
    // 100 + 21 is one byte too far. A size of 0 is accepted at offsets 0 and 100, but not at 121,
    // where the offset itself is past the end.
    const Case cases[] = {{0, 96, D3D_OK},
                          {0, 0, D3D_OK},
                          {100, 20, D3D_OK},
                          {100, 0, D3D_OK},
                          {100, 21, D3DERR_INVALIDCALL},
                          {121, 0, D3DERR_INVALIDCALL},
                          {0, 0xffffffff, D3DERR_INVALIDCALL}};
    for (const Case& c : cases) {
        // Starts as a non-null dummy, so the null check after a refused lock proves that Lock
        // itself cleared the pointer.
        void* data = reinterpret_cast<void*>(1);
        EXPECT_EQ(buffer->Lock(c.offset, c.size, &data, 0), c.result) << c.offset << "+" << c.size;
        if (c.result == D3D_OK) {
            EXPECT_NE(data, nullptr);
            // Unlocking after each successful case leaves the buffer unlocked, which the lone
            // Unlock after the loop depends on.
            EXPECT_EQ(buffer->Unlock(), D3D_OK);
        } else {
            EXPECT_EQ(data, nullptr);
        }
    }
    EXPECT_EQ(buffer->Lock(0, 0, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(buffer->Unlock(), D3DERR_INVALIDCALL);  // not locked
    EXPECT_EQ(buffer->Release(), 0u);
}

TEST_F(ResourceTest, LockedBytesStayWritten) {
    IDirect3DIndexBuffer9* buffer = nullptr;
    ASSERT_EQ(device->CreateIndexBuffer(8, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
    void* data;
    // The pointer returned is already advanced to byte 2, so the copy fills bytes 2 to 5 of the 8.
    // The second lock starts at byte 0, which is why the comparison adds 2.
    buffer->Lock(2, 4, &data, 0);
    std::memcpy(data, "\x01\x02\x03\x04", 4);
    buffer->Unlock();
    buffer->Lock(0, 0, &data, D3DLOCK_READONLY);
    EXPECT_EQ(std::memcmp(static_cast<char*>(data) + 2, "\x01\x02\x03\x04", 4), 0);
    buffer->Unlock();
    buffer->Release();
}

TEST_F(ResourceTest, CreationRejectsBadArguments) {
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    IDirect3DTexture9* tex = nullptr;
    HANDLE shared = nullptr;
    EXPECT_EQ(device->CreateVertexBuffer(0, 0, 0, D3DPOOL_MANAGED, &vb, nullptr), D3DERR_INVALIDCALL);
    // One D3DFVF_XYZ vertex is three floats, 12 bytes, so 8 bytes cannot hold even one.
    EXPECT_EQ(device->CreateVertexBuffer(8, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateVertexBuffer(12, 0, 0, D3DPOOL_MANAGED, nullptr, nullptr), D3DERR_INVALIDCALL);
    // Size and pool are acceptable here; the non-null shared handle is what gets the call refused.
    EXPECT_EQ(device->CreateVertexBuffer(12, 0, 0, D3DPOOL_MANAGED, &vb, &shared), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateIndexBuffer(8, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &ib, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex, nullptr), D3DERR_INVALIDCALL);
    // A 4x4 texture has three levels, 4x4, 2x2 and 1x1, so asking for four is refused.
    EXPECT_EQ(device->CreateTexture(4, 4, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &tex, nullptr), D3DERR_INVALIDCALL);
    // The pointers began as null, so this shows that no refused call left an object behind in
    // them.
    EXPECT_EQ(vb, nullptr);
    EXPECT_EQ(ib, nullptr);
    EXPECT_EQ(tex, nullptr);
}

TEST_F(ResourceTest, TextureHasItsMipChain) {
    IDirect3DTexture9* texture = nullptr;
    // A level count of 0 asks for the full chain down to 1x1.
    ASSERT_EQ(device->CreateTexture(100, 30, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 7u);  // 100x30 .. 1x1
    // Each side halves and rounds down, but never below 1: 25 becomes 12 and 15 becomes 7, while
    // the height stays at 1 from level 4 on as the width goes on shrinking.
    const UINT widths[] = {100, 50, 25, 12, 6, 3, 1};
    const UINT heights[] = {30, 15, 7, 3, 1, 1, 1};
    for (UINT level = 0; level < 7; ++level) {
        D3DSURFACE_DESC desc;
        ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
        EXPECT_EQ(desc.Width, widths[level]);
        EXPECT_EQ(desc.Height, heights[level]);
        EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    }
    D3DSURFACE_DESC desc;
    EXPECT_EQ(texture->GetLevelDesc(7, &desc), D3DERR_INVALIDCALL);
    texture->Release();
}

TEST_F(ResourceTest, TextureLevelsLockOnceWithinTheirRectangle) {
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 4, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT whole, part;
    ASSERT_EQ(texture->LockRect(0, &whole, nullptr, 0), D3D_OK);
    // Eight pixels of four bytes give a row of 32 bytes.
    EXPECT_EQ(whole.Pitch, 32);
    EXPECT_EQ(texture->LockRect(0, &part, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);

    const RECT inside{1, 2, 3, 4};
    ASSERT_EQ(texture->LockRect(0, &part, &inside, 0), D3D_OK);
    // The rectangle starts at left 1, top 2: two rows of 32 bytes plus one pixel of 4 bytes is 68.
    // Comparing with the pointer from the earlier lock requires level 0 to stay at the same
    // address between locks.
    EXPECT_EQ(static_cast<char*>(part.pBits) - static_cast<char*>(whole.pBits), 2 * 32 + 1 * 4);
    texture->UnlockRect(0);
    // The right edge of 9 is one past the width of 8.
    const RECT outside{0, 0, 9, 4};
    EXPECT_EQ(texture->LockRect(0, &part, &outside, 0), D3DERR_INVALIDCALL);
    // The texture was made with two levels, so 0 and 1 are the valid indices.
    EXPECT_EQ(texture->LockRect(2, &part, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->LockRect(1, nullptr, nullptr, 0), D3DERR_INVALIDCALL);
    texture->Release();
}

TEST_F(ResourceTest, DefaultPoolTexturesLockOnlyWhenDynamic) {
    IDirect3DTexture9* fixed = nullptr;
    IDirect3DTexture9* dynamic = nullptr;
    // The two textures differ just in D3DUSAGE_DYNAMIC, so the usage flag alone decides whether
    // the lock succeeds.
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &fixed, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &dynamic, nullptr),
              D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(fixed->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(dynamic->LockRect(0, &locked, nullptr, 0), D3D_OK);
    dynamic->UnlockRect(0);
    fixed->Release();
    dynamic->Release();
}

TEST_F(ResourceTest, BoundResourcesAreHeldByTheDevice) {
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
    EXPECT_EQ(texture->AddRef(), 3u);  // ours, the device's and this one
    texture->Release();
    IDirect3DBaseTexture9* bound = nullptr;
    ASSERT_EQ(device->GetTexture(0, &bound), D3D_OK);
    EXPECT_EQ(bound, texture);
    // GetTexture added a reference for the caller. Without this release the final count would not
    // reach 0.
    bound->Release();
    // Unbinding drops the device's reference and leaves the test's own as the last one.
    device->SetTexture(0, nullptr);
    EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(ResourceTest, ResourcesOutliveTheirDevice) {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 16;
    parameters.BackBufferHeight = 16;
    IDirect3DDevice9* own = nullptr;
    ASSERT_EQ(platform::MakeDevice(platform::RendererKind::Null, nullptr, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                   parameters, &own),
              D3D_OK);
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(own->CreateVertexBuffer(12, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
    IDirect3DDevice9* owner = nullptr;
    ASSERT_EQ(buffer->GetDevice(&owner), D3D_OK);
    EXPECT_EQ(owner, own);
    // Gives back the reference GetDevice added; otherwise releasing own below would not return 0.
    owner->Release();
    const float position[3] = {1.0f, 2.0f, 3.0f};
    void* data;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, position, sizeof position);
    EXPECT_EQ(buffer->Unlock(), D3D_OK);
    // Leaves the buffer bound when the device goes, so the device has to drop its hold on the
    // stream as it is destroyed. The last Release returning 0 confirms that it did.
    own->SetStreamSource(0, buffer, 0, 12);
    // Reaching 0 with the buffer still alive shows that the buffer holds no counted reference to
    // its device.
    EXPECT_EQ(own->Release(), 0u);
    // The device is gone: the buffer keeps its bytes and knows it has no device.
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    EXPECT_EQ(std::memcmp(data, position, sizeof position), 0);
    EXPECT_EQ(buffer->Unlock(), D3D_OK);
    EXPECT_EQ(buffer->GetDevice(&owner), D3DERR_INVALIDCALL);
    EXPECT_EQ(buffer->Release(), 0u);
}

TEST_F(ResourceTest, ChosenCreationsAndLocksFail) {
    // Arms one failure for each named call, with the result it should return. The first matching
    // call below gets that result and the next one goes through, as the second vertex buffer
    // creation and the second lock show.
    test.Fail("CreateVertexBuffer", E_OUTOFMEMORY, 1);
    test.Fail("VertexBuffer::Lock", D3DERR_INVALIDCALL, 1);
    test.Fail("CreateTexture", D3DERR_OUTOFVIDEOMEMORY, 1);
    test.Fail("CreateIndexBuffer", E_OUTOFMEMORY, 1);
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    IDirect3DTexture9* tex = nullptr;
    EXPECT_EQ(device->CreateVertexBuffer(12, 0, 0, D3DPOOL_MANAGED, &vb, nullptr), E_OUTOFMEMORY);
    EXPECT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex, nullptr),
              D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(device->CreateIndexBuffer(6, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr), E_OUTOFMEMORY);
    ASSERT_EQ(device->CreateVertexBuffer(12, 0, 0, D3DPOOL_MANAGED, &vb, nullptr), D3D_OK);
    void* data;
    EXPECT_EQ(vb->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
    vb->Unlock();
    // Both locks are recorded, the one that was made to fail as well as the one that worked.
    EXPECT_EQ(test.Texts("VertexBuffer::Lock").size(), 2u);
    vb->Release();
}

}  // namespace
