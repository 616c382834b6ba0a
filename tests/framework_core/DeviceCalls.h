// Short texts of the test device's recorded calls, without pointer arguments.
#pragma once

#include <string>
#include <vector>

#include "TestDevice.h"

// "SetLight(0)" for a light (its record is in the call's data), the call's text otherwise.
inline std::string Summary(const DeviceCall& call) {
    if (call.method == "SetLight") return "SetLight(" + std::to_string(static_cast<long>(call.args[0])) + ")";
    if (call.method == "SetTransform") return "SetTransform(" + std::to_string(static_cast<long>(call.args[0])) + ")";
    if (call.method == "SetViewport") return "SetViewport";
    return call.Text();
}

inline std::vector<std::string> Summaries(const TestDevice& device) {
    std::vector<std::string> texts;
    for (const DeviceCall& call : device.Calls()) texts.push_back(Summary(call));
    return texts;
}

// The calls recorded since the last take, then forgets them.
inline std::vector<std::string> Take(TestDevice& device) {
    std::vector<std::string> texts = Summaries(device);
    device.ClearCalls();
    return texts;
}
