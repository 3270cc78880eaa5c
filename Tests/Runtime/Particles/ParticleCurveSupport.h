#pragma once

// Curves for particle tests: an animation curve through keys with flat slopes.

#include <initializer_list>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationCurve.h"

inline AnimationCurve CurveWithKeys(std::initializer_list<std::pair<float, float>> keys)
{
    AnimationCurve curve;
    std::vector<Keyframe> frames;
    for (auto [time, value] : keys)
        frames.push_back(MakeKeyframe(time, value));
    curve.Assign(frames.data(), int(frames.size()));
    return curve;
}
