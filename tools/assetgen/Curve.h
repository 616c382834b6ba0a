// A smooth curve through (t, value) stops, eased between neighbours.
#pragma once
#include <utility>
#include <vector>

#include "Math3d.h"

// Finds the first stop at or beyond t and eases towards it from the one before; outside the stops
// the end values hold. Stops must be non-empty and sorted.
class Curve {
public:
    Curve(std::vector<std::pair<float, float>> stops) : stops_(std::move(stops)) {}
    float operator()(float t) const {
        if (t <= stops_.front().first) return stops_.front().second;
        for (size_t i = 1; i < stops_.size(); ++i)
            if (t <= stops_[i].first) {
                // Between (0, 1) and (2, 5), t = 1 gives k = 0.5 and the value 3.
                float k = (t - stops_[i - 1].first) / (stops_[i].first - stops_[i - 1].first);
                return Lerp(stops_[i - 1].second, stops_[i].second, SmoothStep(k));
            }
        return stops_.back().second;
    }

private:
    std::vector<std::pair<float, float>> stops_;
};
