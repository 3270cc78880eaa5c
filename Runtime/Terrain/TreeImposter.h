#pragma once

// The billboard images of a terrain's tree prototypes, each in its own horizontal strip (area) of
// one texture 256 texels high and at most 2048 wide, drawn from the current camera's direction and
// drawn again only when the view turns by 0.1 degree or more. This form holds the layout of the
// areas, the turn test and the billboard shader's squash values; rendering the images (the
// imposter camera and texture) is not built yet. Main thread.

#include <limits>
#include <vector>

#include "Runtime/Math/Rect.h"

class TreeImposter
{
public:
    static constexpr int kAreaHeight = 256;
    static constexpr int kMaxWidth = 2048;
    // A turn of at least this many radians (0.1 degree) draws the images again.
    static constexpr float kMinTurn = 0.0017453292f;

    // Areas of prototypes of the given aspect ratios (each counted at most 1): widths in proportion
    // to 256 x ratio + 1, a texel's margin either side, over the power of two nearest their sum
    // (the larger one at a tie, at most 2048); the texture width.
    static int LayOutAreas(const std::vector<float>& aspectRatios, std::vector<Rectf>& areas);
    // Whether a camera at pitch and yaw (radians) needs the images drawn again after the last
    // angles (+infinity: always); differences wrap into (-pi, pi].
    static bool NeedsRedraw(float lastPitch, float lastYaw, float pitch, float yaw);
    // From a pitch in radians: the pitch term 1 - cos(pitch) and the squash factor, smoothly from
    // 0.1 at 40 degrees up or down to 1 at 90.
    static void GetSquashParameters(float pitch, float& pitchTerm, float& squashFactor);

    // Both angles +infinity: the next update draws the images again.
    void Invalidate()
    {
        m_LastPitch = std::numeric_limits<float>::infinity();
        m_LastYaw = std::numeric_limits<float>::infinity();
    }
    float GetLastPitch() const { return m_LastPitch; }
    float GetLastYaw() const { return m_LastYaw; }

private:
    float m_LastPitch = std::numeric_limits<float>::infinity();
    float m_LastYaw = std::numeric_limits<float>::infinity();
};
