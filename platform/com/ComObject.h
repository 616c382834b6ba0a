// Reference counting shared by every COM object of the platform layer.
#pragma once

#include <unknwn.h>

namespace platform {

// Implements IUnknown for an interface I: starts with one reference, deletes itself at zero.
// QueryInterface answers IUnknown and the interface's own IID when the class gives one.
template <class I>
class ComObject : public I {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() = default;

    HRESULT QueryInterface(REFIID, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    ULONG references_ = 1;
};

}  // namespace platform
