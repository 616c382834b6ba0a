// The shots' draw pattern alone (ShotQuads: 1000 alpha-blended quads, each with its own world
// matrix, texture, stream and fan draw), through whichever Direct3D 9 the build has: our layer
// on OpenGL in the Linux build (headless), the system's in the Windows build. Median and p99 of
// 300 frames, each finished by an event query, for both texture orders.
#include <chrono>
#include <cstdio>
#include <vector>

#include <d3d9.h>

#include "BenchHost.h"
#include "Percentile.h"
#include "PresentParameters.h"
#include "ShotQuads.h"
#include "TestWindow.h"

namespace {

constexpr int kWarmFrames = 10;
constexpr int kFrames = 300;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Frame times in milliseconds; empty when a frame failed.
std::vector<double> TimeFrames(IDirect3DDevice9* device, ShotQuads& quads, IDirect3DQuery9* frameDone,
                               bool alternating) {
    std::vector<double> times;
    times.reserve(kFrames);
    for (int frame = -kWarmFrames; frame < kFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        device->BeginScene();
        quads.Draw(alternating);
        device->EndScene();
        if (device->Present(nullptr, nullptr, nullptr, nullptr) != D3D_OK || frameDone->Issue(D3DISSUE_END) != D3D_OK)
            return {};
        HRESULT state;
        while ((state = frameDone->GetData(nullptr, 0, D3DGETDATA_FLUSH)) == S_FALSE) {
        }
        if (state != S_OK) return {};
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        if (frame >= 0) times.push_back(elapsed.count());
    }
    return times;
}

int Run(IDirect3DDevice9* device) {
    ShotQuads quads;
    IDirect3DQuery9* frameDone = nullptr;
    if (!quads.Init(device) || device->CreateQuery(D3DQUERYTYPE_EVENT, &frameDone) != D3D_OK) {
        std::fprintf(stderr, "the device refused the quads or the event query\n");
        return 1;
    }
    int status = 0;
    for (bool alternating : {false, true}) {
        const std::vector<double> times = TimeFrames(device, quads, frameDone, alternating);
        if (times.empty()) {
            std::fprintf(stderr, "a frame failed\n");
            status = 1;
            break;
        }
        std::printf("quads %-11s %d frames: median %6.3f ms, p99 %6.3f ms, max %6.3f ms\n",
                    alternating ? "alternating" : "runs of 100", kFrames, Percentile(times, 0.5),
                    Percentile(times, 0.99), Percentile(times, 1.0));
    }
    frameDone->Release();
    return status;
}

}  // namespace

int main() {
    UseRenderer(HasRenderer("gl") ? "gl" : "d3d9");
    PrintLoad();
    TestWindow window(kWidth, kHeight);
    IDirect3D9* factory = Direct3DCreate9(D3D_SDK_VERSION);
    if (!factory) {
        std::fprintf(stderr, "no Direct3D 9\n");
        return 1;
    }
    D3DPRESENT_PARAMETERS parameters = WindowedParameters(UINT(kWidth), UINT(kHeight));
    parameters.hDeviceWindow = window.Get();
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    IDirect3DDevice9* device = nullptr;
    int status = 1;
    if (factory->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window.Get(), D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                              &parameters, &device) == D3D_OK) {
        status = Run(device);
        device->Release();
    } else {
        std::fprintf(stderr, "no Direct3D 9 device\n");
    }
    factory->Release();
    return status;
}
