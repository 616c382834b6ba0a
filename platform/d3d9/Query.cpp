/*
 * Keeps a single pending flag: Issue sets it, and a GetData with the flush flag has the renderer
 * finish and clears it, so that same call already reports the result.
 */
#include "d3d9/Query.h"

#include "d3d9/Device.h"

namespace platform {

Query::Query(Device* device) : device_(device) { device_->AddRef(); }

Query::~Query() { device_->Release(); }

HRESULT Query::GetDevice(IDirect3DDevice9** device) {
    if (!device) return D3DERR_INVALIDCALL;
    device_->AddRef();
    *device = device_;
    return D3D_OK;
}

HRESULT Query::Issue(DWORD issueFlags) {
    if (issueFlags != D3DISSUE_END) return D3DERR_INVALIDCALL;
    pending_ = true;
    return D3D_OK;
}

HRESULT Query::GetData(void* data, DWORD size, DWORD getDataFlags) {
    // Size 0 polls the state without fetching a value; otherwise the size must be that of a BOOL.
    if ((size != 0 && size != sizeof(BOOL)) || (size != 0 && !data) || (getDataFlags & ~DWORD(D3DGETDATA_FLUSH)))
        return D3DERR_INVALIDCALL;
    if (pending_ && (getDataFlags & D3DGETDATA_FLUSH)) {
        device_->GetRenderer().Finish();
        pending_ = false;
    }
    // A query that was never issued is not pending and so answers TRUE.
    if (pending_) return S_FALSE;
    if (data) *static_cast<BOOL*>(data) = TRUE;
    return S_OK;
}

}  // namespace platform
