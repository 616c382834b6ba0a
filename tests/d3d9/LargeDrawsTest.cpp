// A large indexed mesh drawn from buffers, partly or wholly outside the view: the renderer
// leaves out the parts it cannot see and hands over the rest in pieces of its own, and the
// pixels stay those of the same triangles drawn from the caller's array.
#include "PixelTest.h"

#include <d3d9.h>
#include <epoxy/gl.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A grid over x and y from -3 to 3 at depth z, its colour changing from cell to cell; rows of
// cells one after the other, so that the renderer's chunks of triangles are bands of rows.
constexpr int kCells = 48;
constexpr int kSide = kCells + 1;
constexpr UINT kVertices = kSide * kSide;
constexpr UINT kTriangles = kCells * kCells * 2;

D3DMATRIX Identity() {
    D3DMATRIX m = {};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

D3DMATRIX Translation(float x, float y, float z) {
    D3DMATRIX m = Identity();
    m._41 = x;
    m._42 = y;
    m._43 = z;
    return m;
}

// Left-handed perspective with a vertical field of 90 degrees, near 0.1, far 100.
D3DMATRIX Perspective() {
    const float zn = 0.1f, zf = 100.0f;
    D3DMATRIX m = {};
    m._11 = m._22 = 1.0f;
    m._33 = zf / (zf - zn);
    m._34 = 1.0f;
    m._43 = -zn * zf / (zf - zn);
    return m;
}

// The grid turned to lie flat below the eye (y = -0.5), reaching from behind it to far ahead.
D3DMATRIX Floor() {
    D3DMATRIX m = {};
    m._11 = 1.0f;
    m._23 = 1.0f;
    m._42 = -0.5f;
    m._43 = 2.5f;
    m._44 = 1.0f;
    return m;
}

struct View {
    const char* name;
    D3DMATRIX world;
    D3DMATRIX projection;
    bool somethingHidden;  // some of the grid lies wholly outside the view
};

// A mesh drawn from a vertex and an index buffer of the test's own.
class BufferDrawTest : public PixelTest {
protected:
    void TearDown() override {
        device->SetStreamSource(0, nullptr, 0, 0);
        device->SetIndices(nullptr);
        if (vertexBuffer_) vertexBuffer_->Release();
        if (indexBuffer_) indexBuffer_->Release();
    }

    // Draws kTriangles from the buffers on a cleared target and reads back the pixels, which ends
    // the frame's draws; the primitives OpenGL's vertex stage took meanwhile.
    GLuint DrawFromBuffers(UINT stride, INT baseVertex, UINT minIndex, UINT vertices, UINT startIndex) {
        ClearTo(0xff202020);
        device->SetStreamSource(0, vertexBuffer_, 0, stride);
        device->SetIndices(indexBuffer_);
        GLuint query = 0, primitives = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        device->BeginScene();
        EXPECT_EQ(
            device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, baseVertex, minIndex, vertices, startIndex, kTriangles),
            D3D_OK);
        device->EndScene();
        Pixels();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
        glDeleteQueries(1, &query);
        return primitives;
    }

    IDirect3DVertexBuffer9* vertexBuffer_ = nullptr;
    IDirect3DIndexBuffer9* indexBuffer_ = nullptr;
};

class LargeDrawsTest : public BufferDrawTest {
protected:
    void SetUp() override {
        BufferDrawTest::SetUp();
        UnlitBothSides();
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                const float x = -3.0f + 6.0f * float(i) / kCells, y = -3.0f + 6.0f * float(j) / kCells;
                vertices_[j * kSide + i] = {x, y, 0.5f, D3DCOLOR_XRGB(i * 5, j * 5, (i * 7 + j * 3) & 0xff)};
            }
        int n = 0;
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                const WORD a = WORD(j * kSide + i), b = WORD(a + 1), c = WORD(a + kSide), d = WORD(c + 1);
                const WORD cell[6] = {a, c, b, b, c, d};
                for (WORD index : cell) indices_[n++] = index;
            }
        ASSERT_EQ(device->CreateVertexBuffer(sizeof vertices_, 0, kColourFvf, D3DPOOL_MANAGED, &vertexBuffer_, nullptr),
                  D3D_OK);
        ASSERT_EQ(
            device->CreateIndexBuffer(sizeof indices_, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indexBuffer_, nullptr),
            D3D_OK);
        WriteVertices();
        void* bytes = nullptr;
        ASSERT_EQ(indexBuffer_->Lock(0, 0, &bytes, 0), D3D_OK);
        std::memcpy(bytes, indices_, sizeof indices_);
        indexBuffer_->Unlock();
        device->SetFVF(kColourFvf);
        const D3DMATRIX identity = Identity();
        device->SetTransform(D3DTS_VIEW, &identity);
    }
    void WriteVertices() {
        void* bytes = nullptr;
        ASSERT_EQ(vertexBuffer_->Lock(0, 0, &bytes, 0), D3D_OK);
        std::memcpy(bytes, vertices_, sizeof vertices_);
        vertexBuffer_->Unlock();
    }

    void Look(const View& view) {
        device->SetTransform(D3DTS_WORLD, &view.world);
        device->SetTransform(D3DTS_PROJECTION, &view.projection);
    }

    // The grid from the buffers; the primitives OpenGL's vertex stage took.
    GLuint DrawGrid() { return DrawFromBuffers(sizeof(ColourVertex), 0, 0, kVertices, 0); }

    // The same triangles from the caller's array, which the renderer draws whole.
    void DrawFromArray() {
        std::vector<ColourVertex> triangles;
        for (WORD index : indices_) triangles.push_back(vertices_[index]);
        ClearTo(0xff202020);
        device->BeginScene();
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, kTriangles, triangles.data(), sizeof(ColourVertex)),
                  D3D_OK);
        device->EndScene();
    }

    void ExpectSamePixels(const View& view) {
        Look(view);
        const GLuint primitives = DrawGrid();
        const std::vector<uint32_t> fromBuffers = Pixels();
        DrawFromArray();
        EXPECT_EQ(fromBuffers, Pixels()) << view.name;
        if (view.somethingHidden)
            EXPECT_LT(primitives, kTriangles) << view.name;
        else
            EXPECT_EQ(primitives, kTriangles) << view.name;
    }

    ColourVertex vertices_[kVertices];
    WORD indices_[kTriangles * 3];
};

TEST_F(LargeDrawsTest, LeavesOutOnlyWhatIsOutOfView) {
    const View views[] = {
        {"clip space: the middle band of rows", Identity(), Identity(), true},
        {"moved up: the grid's lower edge at the top", Translation(0.4f, 3.9f, 0.0f), Identity(), true},
        {"moved far off: nothing", Translation(0.0f, 9.0f, 0.0f), Identity(), true},
        {"behind the near plane: nothing", Translation(0.0f, 0.0f, -0.6f), Identity(), true},
        {"shrunk: every row in view", {0.2f, 0, 0, 0, 0, 0.2f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, Identity(), false},
        {"a floor seen in perspective, from behind the eye to far ahead", Floor(), Perspective(), true},
    };
    for (const View& view : views) ExpectSamePixels(view);
}

TEST_F(LargeDrawsTest, SeesTheVerticesOfTheLatestLock) {
    Look({"", Identity(), Identity(), true});
    DrawGrid();
    // The top rows, out of view so far, come down into it.
    for (int j = kSide - 12; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) vertices_[j * kSide + i].y -= 3.0f;
    WriteVertices();
    ExpectSamePixels({"rows moved into view", Identity(), Identity(), true});
}

TEST_F(LargeDrawsTest, SeesTheIndicesOfTheLatestLock) {
    Look({"", Identity(), Identity(), true});
    DrawGrid();
    // The cells of the middle rows, in view, become empty.
    for (int j = kCells / 2 - 6; j < kCells / 2 + 6; ++j)
        for (int k = 0; k < kCells * 6; ++k) indices_[j * kCells * 6 + k] = indices_[j * kCells * 6];
    void* bytes = nullptr;
    ASSERT_EQ(indexBuffer_->Lock(0, 0, &bytes, 0), D3D_OK);
    std::memcpy(bytes, indices_, sizeof indices_);
    indexBuffer_->Unlock();
    ExpectSamePixels({"middle rows emptied", Identity(), Identity(), true});
}

// The grid again, placed in its buffers the ways a caller may place a mesh: after other
// indices and vertices, with 32-bit indices that reach far apart, or blended between two
// matrices. The renderer's pieces must name the same vertices.
struct Placement {
    const char* name;
    D3DFORMAT format;
    UINT startIndex;      // indices before the grid's
    INT baseVertex;       // added to each index
    UINT upperRowsAfter;  // the upper half of the rows this many vertices further on (32-bit only)
    bool blended;
};

struct BlendVertex {
    float x, y, z, beta;
    D3DCOLOR color;
};
constexpr DWORD kBlendFvf = D3DFVF_XYZB1 | D3DFVF_DIFFUSE;

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

class LargeDrawPlacementTest : public BufferDrawTest, public testing::WithParamInterface<Placement> {
protected:
    void TearDown() override {
        device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
        BufferDrawTest::TearDown();
    }
};

TEST_P(LargeDrawPlacementTest, PiecesNameTheDrawsOwnVertices) {
    const Placement& placement = GetParam();
    UnlitBothSides();
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    const D3DMATRIX identity = Identity();
    device->SetTransform(D3DTS_VIEW, &identity);
    device->SetTransform(D3DTS_PROJECTION, &identity);
    if (placement.blended) {
        // Each column leans between a matrix on the left and one on the right; none is left out.
        const D3DMATRIX left = {0.2f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1, 0, -0.3f, 0, 0, 1};
        const D3DMATRIX right = {0.1f, 0, 0, 0, 0, 0.2f, 0, 0, 0, 0, 1, 0, 0.4f, 0.1f, 0, 1};
        device->SetTransform(D3DTS_WORLDMATRIX(0), &left);
        device->SetTransform(D3DTS_WORLDMATRIX(1), &right);
        device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS);
    } else {
        // The middle band of rows in view, the rest left out.
        device->SetTransform(D3DTS_WORLD, &identity);
    }

    // Where each grid vertex lies in the vertex buffer.
    std::vector<UINT> at(kVertices);
    for (UINT v = 0; v < kVertices; ++v)
        at[v] = UINT(placement.baseVertex) + 7 + v + (v >= kVertices / 2 ? placement.upperRowsAfter : 0);
    std::vector<BlendVertex> vertices(at.back() + 1, BlendVertex{0, 0, 0.5f, 0, 0xffff00ff});
    std::vector<BlendVertex> grid(kVertices);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const float x = -3.0f + 6.0f * float(i) / kCells, y = -3.0f + 6.0f * float(j) / kCells;
            grid[j * kSide + i] = {x, y, 0.5f, float(i) / kCells, D3DCOLOR_XRGB(i * 5, j * 5, (i * 7 + j * 3) & 0xff)};
        }
    for (UINT v = 0; v < kVertices; ++v) vertices[at[v]] = grid[v];
    std::vector<UINT> indices(placement.startIndex, 3);
    std::vector<BlendVertex> triangles;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            const UINT a = j * kSide + i, b = a + 1, c = a + kSide, d = c + 1;
            for (UINT v : {a, c, b, b, c, d}) {
                indices.push_back(at[v] - UINT(placement.baseVertex));
                triangles.push_back(grid[v]);
            }
        }

    const UINT indexSize = placement.format == D3DFMT_INDEX16 ? 2 : 4;
    ASSERT_EQ(device->CreateVertexBuffer(UINT(vertices.size() * sizeof(BlendVertex)), 0, kBlendFvf, D3DPOOL_MANAGED,
                                         &vertexBuffer_, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(UINT(indices.size()) * indexSize, 0, placement.format, D3DPOOL_MANAGED,
                                        &indexBuffer_, nullptr),
              D3D_OK);
    void* bytes = nullptr;
    ASSERT_EQ(vertexBuffer_->Lock(0, 0, &bytes, 0), D3D_OK);
    std::memcpy(bytes, vertices.data(), vertices.size() * sizeof(BlendVertex));
    vertexBuffer_->Unlock();
    ASSERT_EQ(indexBuffer_->Lock(0, 0, &bytes, 0), D3D_OK);
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indexSize == 2)
            static_cast<WORD*>(bytes)[i] = WORD(indices[i]);
        else
            static_cast<DWORD*>(bytes)[i] = indices[i];
    }
    indexBuffer_->Unlock();

    device->SetFVF(kBlendFvf);
    const GLuint primitives =
        DrawFromBuffers(sizeof(BlendVertex), placement.baseVertex, at.front() - placement.baseVertex,
                        at.back() + 1 - at.front(), placement.startIndex);
    const std::vector<uint32_t> fromBuffers = Pixels();
    if (placement.blended)
        EXPECT_EQ(primitives, kTriangles);
    else
        EXPECT_LT(primitives, kTriangles);

    ClearTo(0xff202020);
    Draw(D3DPT_TRIANGLELIST, kTriangles, triangles.data(), kBlendFvf);
    EXPECT_EQ(fromBuffers, Pixels());
}

INSTANTIATE_TEST_SUITE_P(Placements, LargeDrawPlacementTest,
                         testing::Values(Placement{"Start", D3DFMT_INDEX16, 0, 0, 0, false},
                                         Placement{"AfterOthers", D3DFMT_INDEX16, 301, 1000, 0, false},
                                         Placement{"FarApart", D3DFMT_INDEX32, 6, 40, 70000, false},
                                         Placement{"Blended", D3DFMT_INDEX16, 0, 0, 0, true},
                                         Placement{"BlendedFarApart", D3DFMT_INDEX32, 12, 3, 70000, true}),
                         [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

}  // namespace
