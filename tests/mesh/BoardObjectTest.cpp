/*
 * Checks a textured quad that stands in the scene, either with its own rotation alone or also
 * turned to the camera. Creation validates its arguments and fills a vertex buffer from the
 * region's size and a pivot; drawing then sets blend and light state, a world matrix and the
 * buffer before issuing two triangles. The tests read the vertices back by locking the buffer, and
 * compare the order of the calls recorded by the device. Failure codes are checked together with
 * the members that a failed creation leaves behind.
 */
#include "BoardObject.h"

#include <cstring>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Camera.h"
#include "FixtureFiles.h"
#include "TestDevice.h"
#include "Texture.h"
#include "TextureRegion.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Mirrors the layout of the buffer: position, colour and one pair of texture coordinates take 12 +
// 4 + 8 = 24 bytes, which matches vertex format 322 and the stride given to the device. The
// layout, format and stride have to change together.
struct Vertex {
    float x, y, z;
    DWORD diffuse;
    float u, v;
};

class BoardObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        texture.Load(WriteFixture("mesh_fixtures/board/shot.tga", TgaImage(128, 64, 0, 255, 0, 255)).c_str(), 0, 0, 0,
                     0, 0);
        camera.LookAt(0, 0, -5, 0, 0, 0, 0, 1, 0);
    }

    std::vector<Vertex> Quad(BoardObject& board) {
        std::vector<Vertex> quad(4);
        void* data = nullptr;
        // Four vertices of 24 bytes make 96. They are copied out because the locked pointer is
        // valid only until Unlock.
        EXPECT_EQ(board.vertexBuffer->Lock(0, 96, &data, 0), D3D_OK);
        std::memcpy(quad.data(), data, 96);
        board.vertexBuffer->Unlock();
        return quad;
    }

    // The methods of the calls recorded since the last clear, render states with their state.
    std::vector<std::string> Methods() {
        std::vector<std::string> methods;
        // Render states keep their full text, since the method name alone would not tell blending
        // from lighting.
        for (const DeviceCall& call : device.Calls())
            methods.push_back(call.method == "SetRenderState" ? call.Text() : call.method);
        return methods;
    }

    // The texture and the camera are built from the device's pointer, so the device is declared
    // first and destroyed last.
    TestDevice device;
    Texture texture{device.Get()};
    Camera camera{device.Get()};
};

TEST_F(BoardObjectTest, QuadHasTheRegionsAspectAroundThePivot) {
    struct Case {
        int width, height;
        float pivotX, pivotY;
        float x0, y0, x2, y2;
    };
    // The longer side of the region becomes 1 and the other keeps the ratio: 64 by 32 gives 1 by
    // 0.5. The pivot is the fraction of the quad that lies on the negative side of the origin, so
    // pivot (1, 1) puts x from -1 to 0 and y from -0.5 to 0.
    const Case cases[] = {
        {64, 32, 0.5f, 0.5f, -0.5f, -0.25f, 0.5f, 0.25f}, {32, 64, 0.5f, 0.5f, -0.25f, -0.5f, 0.25f, 0.5f},
        {32, 32, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f},   {32, 32, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {64, 32, 1.0f, 1.0f, -1.0f, -0.5f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        TextureRegion region(&texture, 0, 0, c.width, c.height);
        BoardObject board(device.Get(), &camera, &region, c.pivotX, c.pivotY);
        const std::vector<Vertex> quad = Quad(board);
        // Vertices run around the quad from the corner with the lowest x and y; the triangle fan
        // used for drawing needs this order.
        const float corners[4][2] = {{c.x0, c.y0}, {c.x2, c.y0}, {c.x2, c.y2}, {c.x0, c.y2}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(quad[i].x, corners[i][0]) << c.width << "x" << c.height << " vertex " << i;
            EXPECT_FLOAT_EQ(quad[i].y, corners[i][1]) << c.width << "x" << c.height << " vertex " << i;
            EXPECT_EQ(quad[i].z, 0.0f);
            EXPECT_EQ(quad[i].diffuse, 0xFFFFFFFFu);
        }
    }
}

TEST_F(BoardObjectTest, TextureRunsFromTheRightEdgeAtLocalMinusX) {
    TextureRegion region(&texture, 32, 16, 64, 32);  // u 0.25 to 0.75, v 0.25 to 0.75
    BoardObject board(device.Get(), &camera, &region, 0.5f, 0.5f);
    const std::vector<Vertex> quad = Quad(board);
    // Vertex 0, at the lowest x and y, takes the right and bottom edges of the region. u falls as
    // local x grows, and v falls as y grows because texture rows run downwards.
    const float uv[4][2] = {{0.75f, 0.75f}, {0.25f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad[i].u, uv[i][0]) << i;
        EXPECT_FLOAT_EQ(quad[i].v, uv[i][1]) << i;
    }
}

TEST_F(BoardObjectTest, CreateChecksRegionThenDeviceThenCamera) {
    TextureRegion region(&texture, 0, 0, 8, 8);
    struct Case {
        IDirect3DDevice9* device;
        Camera* camera;
        TextureRegion* region;
        int result;
    };
    // The first row lacks all three arguments and still gives -1, which shows that the region is
    // tested first; the third lacks device and camera and gives -2, so the device comes next.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, -1},
        {device.Get(), &camera, nullptr, -1},
        {nullptr, nullptr, &region, -2},
        {device.Get(), nullptr, &region, -10},
    };
    for (const Case& c : cases) {
        // Built from nulls, the board starts out empty, so the checks below show that a refused
        // call stores none of its arguments.
        BoardObject board(nullptr, nullptr, nullptr, 0.5f, 0.5f);
        EXPECT_EQ(board.Create(c.device, c.camera, c.region, 0.5f, 0.5f), c.result);
        EXPECT_EQ(board.device, nullptr);
        EXPECT_EQ(board.region, nullptr);
        EXPECT_EQ(board.vertexBuffer, nullptr);
        EXPECT_EQ(board.GetCamera(), nullptr);
        EXPECT_EQ(board.Draw(), -1);
    }
}

TEST_F(BoardObjectTest, RefusedCreateOnALiveBoardGivesBackItsBufferAndKeepsCameraAndTransform) {
    TextureRegion region(&texture, 0, 0, 8, 8);
    BoardObject board(device.Get(), &camera, &region, 0.5f, 0.5f);
    board.SetPosition(1, 2, 3);
    IDirect3DVertexBuffer9* buffer = board.vertexBuffer;
    ASSERT_NE(buffer, nullptr);
    // The extra reference lets the buffer outlive the board's own, so the count returned by
    // Release below tells whether the board let go of it.
    buffer->AddRef();

    EXPECT_EQ(board.Create(device.Get(), nullptr, &region, 0.5f, 0.5f), -10);
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(board.vertexBuffer, nullptr);
    EXPECT_EQ(board.device, nullptr);
    EXPECT_EQ(board.region, nullptr);
    EXPECT_EQ(board.GetCamera(), &camera);
    EXPECT_EQ(board.GetTranslationMatrix()->_42, 2.0f);
    EXPECT_EQ(board.Draw(), -1);  // nothing to draw with
}

TEST_F(BoardObjectTest, CreateMakesOneBufferAndSwitchesLightingOff) {
    TextureRegion region(&texture, 0, 0, 8, 8);
    device.ClearCalls();
    BoardObject board(device.Get(), &camera, &region, 0.5f, 0.5f);
    // State 137 is lighting. The buffer is created with 120 bytes, while the lock covers the 96
    // that the four vertices fill.
    EXPECT_THAT(device.Texts(), ElementsAre("LightEnable(0, 0)", "SetRenderState(137, 0)",
                                            ::testing::StartsWith("CreateVertexBuffer(120, 0, 322, 0"),
                                            ::testing::StartsWith("VertexBuffer::Lock("),
                                            ::testing::StartsWith("VertexBuffer::Unlock("), "SetRenderState(137, 0)"));
    EXPECT_EQ(device.Calls()[3].Pointer(0), board.vertexBuffer);
    // The text begins with the buffer's address, which can differ between runs, so the comparison
    // starts at the first comma.
    EXPECT_EQ(device.Calls()[3].Text().substr(device.Calls()[3].Text().find(',')), ", 0, 96, 0)");
    EXPECT_EQ(board.GetCamera(), &camera);
}

TEST_F(BoardObjectTest, BufferFailuresAreReported) {
    TextureRegion region(&texture, 0, 0, 8, 8);
    // One failure is queued and the constructor uses it up. A constructor has no result to return,
    // so the null buffer is the sign of it, and the Create that follows succeeds.
    device.Fail("CreateVertexBuffer", E_OUTOFMEMORY, 1);
    BoardObject noBuffer(device.Get(), &camera, &region, 0.5f, 0.5f);
    EXPECT_EQ(noBuffer.vertexBuffer, nullptr);
    EXPECT_EQ(noBuffer.Create(device.Get(), &camera, &region, 0.5f, 0.5f), 0);

    device.Fail("CreateVertexBuffer", E_OUTOFMEMORY, 1);
    EXPECT_EQ(noBuffer.Create(device.Get(), &camera, &region, 0.5f, 0.5f), -3);
    // Unlike a refused argument, a failure to make the buffer leaves the device and the region
    // stored.
    EXPECT_EQ(noBuffer.device, device.Get());
    EXPECT_EQ(noBuffer.region, &region);

    device.Fail("VertexBuffer::Lock", D3DERR_INVALIDCALL, 1);
    EXPECT_EQ(noBuffer.Create(device.Get(), &camera, &region, 0.5f, 0.5f), -4);
    // Locking comes after creation, so the board still holds the new buffer when the lock fails.
    EXPECT_NE(noBuffer.vertexBuffer, nullptr);
}

TEST_F(BoardObjectTest, PlainDrawAppliesBlendBeforeLight) {
    TextureRegion region(&texture, 0, 0, 8, 8);
    BoardObject board(device.Get(), &camera, &region, 0.5f, 0.5f);
    board.SetBillboard(0);
    board.SetPosition(1, 2, 3);
    device.ClearCalls();
    EXPECT_EQ(board.Draw(), 0);
    // State 27 is alpha blending. The billboard case sets lighting first instead, and the indices
    // into the calls below depend on this exact sequence.
    EXPECT_THAT(Methods(), ElementsAre("SetRenderState(27, 0)", "SetRenderState(137, 1)", "LightEnable", "SetLight",
                                       "SetRenderState(139, 0)", "SetTransform", "SetTexture", "SetStreamSource",
                                       "SetFVF", "DrawPrimitive"));
    const std::vector<DeviceCall>& calls = device.Calls();
    const D3DMATRIX world = calls[5].Data<D3DMATRIX>();
    EXPECT_EQ(world._41, 1.0f);
    EXPECT_EQ(world._42, 2.0f);
    EXPECT_EQ(world._43, 3.0f);
    EXPECT_EQ(calls[6].Pointer(1), texture.GetTexture());
    EXPECT_EQ(calls[7].Pointer(1), board.vertexBuffer);
    EXPECT_EQ(calls[7].Text().substr(calls[7].Text().rfind(',')), ", 24)");
    EXPECT_EQ(calls[8].Text(), "SetFVF(322)");
    // Type 6 is a triangle fan: its two triangles use vertices 0, 1, 2 and 0, 2, 3.
    EXPECT_EQ(calls[9].Text(), "DrawPrimitive(6, 0, 2)");
}

TEST_F(BoardObjectTest, BillboardDrawTurnsWithinTheQuadThenFacesTheViewer) {
    TextureRegion region(&texture, 0, 0, 8, 8);
    BoardObject board(device.Get(), &camera, &region, 0.5f, 0.5f);
    board.SetBillboard(1);
    board.RotateZ(90, 1);
    board.SetScale(2);
    board.SetPosition(4, 0, 0);
    device.ClearCalls();
    EXPECT_EQ(board.Draw(), 0);
    EXPECT_THAT(Methods(), ElementsAre("SetRenderState(137, 1)", "LightEnable", "SetLight", "SetRenderState(139, 0)",
                                       "SetRenderState(27, 0)", "SetTransform", "SetTexture", "SetStreamSource",
                                       "SetFVF", "DrawPrimitive"));

    D3DXMATRIX rotation, billboard, expected;
    board.GetRotationMatrix(&rotation);
    camera.GetBillboardMatrix(&billboard);
    // With row vectors the leftmost matrix acts first: the quad turns in its own plane, faces the
    // viewer, is scaled and only then moved. A move placed before the rotation would swing the
    // offset of 4 off the x axis.
    expected = rotation * billboard * *board.GetScaleMatrix() * *board.GetTranslationMatrix();
    const D3DXMATRIX world = device.Calls()[5].Data<D3DMATRIX>();
    EXPECT_EQ(world, expected);
}

TEST_F(BoardObjectTest, DestroyingThroughTheBaseGivesBackTheBuffer) {
    TextureRegion region(&texture, 0, 0, 8, 8);
    // Deleting through the base pointer reaches the board's clean-up only if the base destructor
    // is virtual; the reference taken below makes the buffer's count show it.
    SceneObject* board = new BoardObject(device.Get(), &camera, &region, 0.5f, 0.5f);
    IDirect3DVertexBuffer9* buffer = static_cast<BoardObject*>(board)->vertexBuffer;
    buffer->AddRef();
    delete board;
    EXPECT_EQ(buffer->Release(), 0u);
}

}  // namespace
