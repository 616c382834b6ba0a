/*
 * Sets a recorder as the process-wide Direct3D seam; it stores each call reported to it and
 * answers with D3D_OK or with a result planned through Fail. The device is made before the
 * recorder is set and released after it is taken out, so neither its making nor its end appears in
 * Calls().
 */
#include "TestDevice.h"

#include "PresentParameters.h"
#include "d3d9/DeviceFactory.h"
#include "d3d9/Seam.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

std::string DeviceCall::Text() const {
    std::string text = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        char number[32];
        const double value = args[i];
        // Whole values print without a decimal point, so 27.0 gives 27 and 0.5 gives 0.5. The
        // bound, 2 to the 53rd, also keeps the cast to long long in range.
        if (value == std::floor(value) && std::fabs(value) < 9007199254740992.0)
            std::snprintf(number, sizeof number, "%lld", static_cast<long long>(value));
        else
            std::snprintf(number, sizeof number, "%g", value);
        if (i > 0) text += ", ";
        text += number;
    }
    return text + ")";
}

// The address was stored as a double, which holds integers exactly up to 2 to the 53rd. An index
// past the arguments gives null.
const void* DeviceCall::Pointer(size_t index) const {
    return index < args.size() ? reinterpret_cast<const void*>(static_cast<uintptr_t>(args[index])) : nullptr;
}

class TestDevice::Recorder final : public platform::D3d9Seam {
public:
    HRESULT OnCall(const platform::D3d9Call& call) override {
        calls.push_back({call.method, call.args, call.data});
        // Plans are tried in the order they were added, and the first one for this method that is
        // neither skipping nor used up decides. With times 1 and skip 2, two calls pass, the third
        // fails and times drops to 0; a negative times is never counted down.
        for (Failure& failure : failures) {
            if (failure.method != call.method) continue;
            if (failure.skip > 0) {
                --failure.skip;
                continue;
            }
            if (failure.times == 0) continue;
            if (failure.times > 0) --failure.times;
            return failure.result;
        }
        return D3D_OK;
    }

    struct Failure {
        std::string method;
        HRESULT result;
        int times;
        int skip;
    };
    std::vector<DeviceCall> calls;
    std::vector<Failure> failures;
};

TestDevice::TestDevice() : recorder_(new Recorder) {
    if (platform::activeD3d9Seam) {
        std::fprintf(stderr, "TestDevice: only one may exist at a time\n");
        std::abort();
    }
    platform::MakeDevice(platform::RendererKind::Null, nullptr, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                         WindowedParameters(800, 600), &device_);
    platform::SetD3d9Seam(recorder_.get());
}

TestDevice::~TestDevice() {
    platform::SetD3d9Seam(nullptr);
    if (device_) device_->Release();
}

const std::vector<DeviceCall>& TestDevice::Calls() const { return recorder_->calls; }

std::vector<std::string> TestDevice::Texts() const {
    std::vector<std::string> texts;
    for (const DeviceCall& call : recorder_->calls) texts.push_back(call.Text());
    return texts;
}

std::vector<std::string> TestDevice::Texts(const std::string& method) const {
    std::vector<std::string> texts;
    for (const DeviceCall& call : recorder_->calls)
        if (call.method == method) texts.push_back(call.Text());
    return texts;
}

void TestDevice::ClearCalls() { recorder_->calls.clear(); }

void TestDevice::Fail(const std::string& method, HRESULT result, int times, int skip) {
    recorder_->failures.push_back({method, result, times, skip});
}
