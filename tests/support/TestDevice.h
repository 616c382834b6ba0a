// The real Direct3D 9 device with the null renderer, recording what it is sent.
//
//   TestDevice device;                        // 800 by 600, windowed, 16-bit depth, software vertices
//   BlendState blend;
//   blend.Init(device.Get());
//   blend.Apply();
//   EXPECT_THAT(device.Texts(), ElementsAre("SetRenderState(27, 0)"));
//   const DeviceCall& call = device.Calls()[0];          // method, arguments, copied structure
//   D3DMATRIX world = device.Calls()[1].Data<D3DMATRIX>();
//   device.Fail("CreateVertexBuffer", E_OUTOFMEMORY);     // fails from now on
//   device.Fail("VertexBuffer::Lock", D3DERR_INVALIDCALL, 1, 2);  // only the third lock fails
//   device.ClearCalls();
//
// While a TestDevice lives it records every Direct3D 9 call of the process that changes or
// makes something, on any device: device methods by their name ("SetTexture"), the others by
// their object ("Direct3DCreate9", "Direct3D::CreateDevice", "VertexBuffer::Lock",
// "IndexBuffer::Unlock", "Texture::LockRect"), and the end of a device, factory or resource
// ("Device::~Device", "Direct3D::~Direct3D", "Resource::~Resource(type)"). Getters are not recorded. A failed call is
// recorded too and changes nothing. Only one TestDevice may exist at a time.
#pragma once

#include <d3d9.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct DeviceCall {
    std::string method;
    // Integers, enums, floats and pointers, exactly, in the call's order.
    std::vector<double> args;
    // The structure passed by pointer (matrix, light, material, viewport, parameters, rectangles).
    std::vector<unsigned char> data;

    // "SetRenderState(27, 1)": integers in decimal, other numbers as %g, no structure.
    std::string Text() const;
    const void* Pointer(size_t index) const;
    template <class T>
    T Data() const {
        T value{};
        if (data.size() >= sizeof value) std::memcpy(&value, data.data(), sizeof value);
        return value;
    }
};

class TestDevice {
public:
    TestDevice();
    ~TestDevice();
    TestDevice(const TestDevice&) = delete;
    TestDevice& operator=(const TestDevice&) = delete;

    IDirect3DDevice9* Get() const { return device_; }

    const std::vector<DeviceCall>& Calls() const;
    std::vector<std::string> Texts() const;
    // The texts of the calls of one method only.
    std::vector<std::string> Texts(const std::string& method) const;
    void ClearCalls();

    // Calls of the method fail with result: after `skip` calls that pass, `times` calls
    // (-1: every later call).
    void Fail(const std::string& method, HRESULT result, int times = -1, int skip = 0);

private:
    class Recorder;
    std::unique_ptr<Recorder> recorder_;
    IDirect3DDevice9* device_ = nullptr;
};
