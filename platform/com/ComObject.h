// Reference counting shared by every COM object of the platform layer.
#pragma once

#include <unknwn.h>

namespace platform {

// Implements IUnknown for an interface I: starts with one reference, deletes itself at zero.
// QueryInterface answers IUnknown and, when the class gives it, the interface's own IID (Id)
// with the object itself and a new reference.
template <class I, const IID* Id = &IID_IUnknown>
class ComObject : public I {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() = default;

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (riid == IID_IUnknown || riid == *Id) {
            *object = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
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
