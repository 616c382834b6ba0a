// An event query: signalled once the renderer has done every draw made before its issue.
#pragma once

#include "com/ComObject.h"

#include <d3d9.h>

namespace platform {

class Device;

class Query final : public ComObject<IDirect3DQuery9> {
public:
    // Holds a reference to the device.
    explicit Query(Device* device);
    ~Query() override;

    HRESULT GetDevice(IDirect3DDevice9** device) override;
    D3DQUERYTYPE GetType() override { return D3DQUERYTYPE_EVENT; }
    DWORD GetDataSize() override { return sizeof(BOOL); }
    // D3DISSUE_END only.
    HRESULT Issue(DWORD issueFlags) override;
    // An issued query signals when D3DGETDATA_FLUSH makes the renderer finish; a poll without
    // it answers S_FALSE until then.
    HRESULT GetData(void* data, DWORD size, DWORD getDataFlags) override;

private:
    Device* device_;
    bool pending_ = false;
};

}  // namespace platform
