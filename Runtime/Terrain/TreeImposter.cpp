#include "Runtime/Terrain/TreeImposter.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Math/MathUtility.h"

int TreeImposter::LayOutAreas(const std::vector<float>& aspectRatios, std::vector<Rectf>& areas)
{
    float sum = 0.0f;
    for (float ratio : aspectRatios)
        sum += float(kAreaHeight) * std::min(ratio, 1.0f) + 1.0f;
    const int rounded = std::clamp(int(sum + 0.5f), 1, kMaxWidth);
    const int width = std::min(ClosestPowerOfTwo(rounded), kMaxWidth);
    const float texel = 1.0f / float(width);
    areas.clear();
    float x = 0.0f;
    for (float ratio : aspectRatios)
    {
        const float e = float(kAreaHeight) * std::min(ratio, 1.0f) / sum;
        areas.push_back(Rectf(x + texel, 0.0f, e - 2.0f * texel, 1.0f));
        x += e;
    }
    return width;
}

namespace
{
constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;

float Wrapped(float difference)
{
    difference -= kTwoPi * std::floor(difference / kTwoPi);
    if (difference > kPi)
        difference -= kTwoPi;
    return difference;
}
} // namespace

bool TreeImposter::NeedsRedraw(float lastPitch, float lastYaw, float pitch, float yaw)
{
    if (!std::isfinite(lastPitch) || !std::isfinite(lastYaw))
        return true;
    return std::fabs(Wrapped(pitch - lastPitch)) >= kMinTurn || std::fabs(Wrapped(yaw - lastYaw)) >= kMinTurn;
}

void TreeImposter::GetSquashParameters(float pitch, float& pitchTerm, float& squashFactor)
{
    float degrees = pitch * 180.0f / kPi;
    if (degrees > 90.0f)
        degrees -= 360.0f;
    pitchTerm = 1.0f - std::cos(degrees * kPi / 180.0f);
    const float t = std::clamp((std::fabs(degrees) - 40.0f) / 50.0f, 0.0f, 1.0f);
    squashFactor = std::max(0.1f, 3.0f * t * t - 2.0f * t * t * t);
}
