#pragma once

// The platform's touch objects as the shell's touch handlers receive them. A PlatformTouch stands
// for one finger from the moment it lands until it lifts; its address is its identity, and the
// platform may hand the same object to a later finger once the first one has ended. Main thread.

#include <cstddef>

#include "Runtime/Math/Vector2.h"

class PlatformView;

// Phases, as the platform numbers them (also the phase values scripts see).
enum PlatformTouchPhase
{
    kPlatformTouchBegan = 0,
    kPlatformTouchMoved = 1,
    kPlatformTouchStationary = 2,
    kPlatformTouchEnded = 3,
    kPlatformTouchCancelled = 4,
};

struct PlatformTouch
{
    int phase = kPlatformTouchBegan;
    // Seconds of the platform's monotonic clock at the last change.
    double timestamp = 0.0;
    int tapCount = 1;
    // In the view's coordinates (points, origin at the top-left of the view).
    Vector2f location = Vector2f(0.0f, 0.0f);
    Vector2f previousLocation = Vector2f(0.0f, 0.0f);
    // The view the touch landed in (its multiple-touch property decides whether the platform
    // delivers a second finger at all); null when the touch is in no view.
    const PlatformView* view = nullptr;
};

// A set of touches as one handler call or one event carries it: items[0 .. count).
struct PlatformTouchSet
{
    const PlatformTouch* const* items = nullptr;
    size_t count = 0;

    bool Contains(const void* touch) const
    {
        for (size_t i = 0; i < count; ++i)
            if (items[i] == touch)
                return true;
        return false;
    }
};
