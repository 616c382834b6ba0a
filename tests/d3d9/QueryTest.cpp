/*
 * Checks that a device makes event queries and no other kind tried here, and follows one event
 * query through its life. Issuing its end arms the query, polling without a flush reports S_FALSE,
 * and polling with D3DGETDATA_FLUSH signals it until it is issued again.
 */
#include "TestDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(QueryTest, OnlyEventQueriesAreMade) {
    TestDevice test;
    IDirect3DDevice9* device = test.Get();
    // A null pointer only asks whether the type is supported; no query is made that would need
    // releasing.
    EXPECT_EQ(device->CreateQuery(D3DQUERYTYPE_EVENT, nullptr), D3D_OK);
    for (D3DQUERYTYPE type :
         {D3DQUERYTYPE_VCACHE, D3DQUERYTYPE_RESOURCEMANAGER, D3DQUERYTYPE_VERTEXSTATS, D3DQUERYTYPE_OCCLUSION}) {
        // A marker that is never dereferenced. Unlike null, it shows that a refused call did not
        // write to the pointer at all.
        IDirect3DQuery9* query = reinterpret_cast<IDirect3DQuery9*>(1);
        EXPECT_EQ(device->CreateQuery(type, &query), D3DERR_NOTAVAILABLE) << type;
        EXPECT_EQ(query, reinterpret_cast<IDirect3DQuery9*>(1)) << type;
    }
    test.Fail("CreateQuery", E_OUTOFMEMORY);
    IDirect3DQuery9* query = nullptr;
    EXPECT_EQ(device->CreateQuery(D3DQUERYTYPE_EVENT, &query), E_OUTOFMEMORY);
    EXPECT_EQ(query, nullptr);
}

TEST(QueryTest, EventSignalsOnceFlushed) {
    TestDevice test;
    IDirect3DDevice9* device = test.Get();
    IDirect3DQuery9* query = nullptr;
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_EVENT, &query), D3D_OK);
    EXPECT_EQ(query->GetType(), D3DQUERYTYPE_EVENT);
    EXPECT_EQ(query->GetDataSize(), sizeof(BOOL));
    IDirect3DDevice9* owner = nullptr;
    ASSERT_EQ(query->GetDevice(&owner), D3D_OK);
    EXPECT_EQ(owner, device);
    // GetDevice added a reference, which has to be given back.
    owner->Release();

    EXPECT_EQ(query->Issue(D3DISSUE_BEGIN), D3DERR_INVALIDCALL);
    EXPECT_EQ(query->Issue(0), D3DERR_INVALIDCALL);
    ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
    BOOL done = FALSE;
    // These three bad calls come after the end was issued, and two of them carry the flush flag.
    // The S_FALSE that follows shows that a rejected call does not signal the query.
    EXPECT_EQ(query->GetData(nullptr, sizeof done, D3DGETDATA_FLUSH), D3DERR_INVALIDCALL);
    EXPECT_EQ(query->GetData(&done, 2, D3DGETDATA_FLUSH), D3DERR_INVALIDCALL);
    EXPECT_EQ(query->GetData(&done, sizeof done, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(query->GetData(&done, sizeof done, 0), S_FALSE);
    EXPECT_EQ(done, FALSE);
    EXPECT_EQ(query->GetData(&done, sizeof done, D3DGETDATA_FLUSH), S_OK);
    EXPECT_EQ(done, TRUE);
    EXPECT_EQ(query->GetData(nullptr, 0, 0), S_OK);  // stays signalled until issued again
    ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
    EXPECT_EQ(query->GetData(nullptr, 0, 0), S_FALSE);
    EXPECT_EQ(query->GetData(nullptr, 0, D3DGETDATA_FLUSH), S_OK);
    EXPECT_EQ(query->Release(), 0u);
}

}  // namespace
