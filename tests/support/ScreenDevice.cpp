/*
 * Makes a window, a factory and a device in that order, and keeps a copy of the last back buffer
 * that was read whole. Pixel and SavePng work from that copy alone, so they show nothing drawn
 * since the last ReadBack. The destructor releases device and factory in its body, before the
 * window member goes.
 */
#include "ScreenDevice.h"

#include "PresentParameters.h"
#include "d3d9/BackBuffer.h"

#include <cstdlib>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

ScreenDevice::ScreenDevice(UINT width, UINT height, UINT presentationInterval)
    : width_(width), height_(height), window_(int(width), int(height)) {
    // Goes before the factory is made, so no inherited value of the variable is there when factory
    // and device are created.
    unsetenv("VELMORIA_RENDERER");
    factory_ = Direct3DCreate9(D3D_SDK_VERSION);
    if (!factory_) return;
    D3DPRESENT_PARAMETERS parameters = WindowedParameters(width, height);
    parameters.hDeviceWindow = window_.Get();
    parameters.PresentationInterval = presentationInterval;
    if (factory_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_.Get(), D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                               &parameters, &device_) != D3D_OK)
        device_ = nullptr;
}

ScreenDevice::~ScreenDevice() {
    Release();
    if (factory_) factory_->Release();
}

ULONG ScreenDevice::Release() {
    if (!device_) return 0;
    const ULONG count = device_->Release();
    device_ = nullptr;
    return count;
}

bool ScreenDevice::ReadBack() {
    if (device_ && platform::ReadBackBuffer(device_, pixels_) && pixels_.size() == size_t(width_) * height_)
        return true;
    // A failed or short read also drops the earlier copy, so that Pixel cannot answer from an old
    // frame.
    pixels_.clear();
    return false;
}

uint32_t ScreenDevice::Pixel(int x, int y) const {
    if (pixels_.empty() || x < 0 || y < 0 || UINT(x) >= width_ || UINT(y) >= height_) return 0;
    return pixels_[size_t(y) * width_ + size_t(x)];
}

bool ScreenDevice::SavePng(const char* path) const {
    if (pixels_.empty()) return false;
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels_.size() * 3);
    // Alpha is dropped: 0x80FF4020 becomes the bytes FF 40 20.
    for (uint32_t pixel : pixels_) {
        rgb.push_back(static_cast<unsigned char>(pixel >> 16));
        rgb.push_back(static_cast<unsigned char>(pixel >> 8));
        rgb.push_back(static_cast<unsigned char>(pixel));
    }
    return stbi_write_png(path, int(width_), int(height_), 3, rgb.data(), int(width_) * 3) != 0;
}
