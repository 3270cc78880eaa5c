#pragma once

#include <type_traits>

#include "Runtime/Math/Vector2.h"

// Four floats x, y, width, height: the layout scripts share for Rect ("Rectf" in serialized
// files). (x, y) is the minimum corner.
struct Rectf
{
    float x, y, width, height;

    Rectf() = default;
    constexpr Rectf(float inX, float inY, float inWidth, float inHeight) : x(inX), y(inY), width(inWidth), height(inHeight) {}

    float GetXMin() const { return x; }
    float GetYMin() const { return y; }
    float GetXMax() const { return x + width; }
    float GetYMax() const { return y + height; }
    Vector2f GetPosition() const { return Vector2f(x, y); }
    Vector2f GetSize() const { return Vector2f(width, height); }
    Vector2f GetCenter() const { return Vector2f(x + width * 0.5f, y + height * 0.5f); }
    bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    // Minimum edges inclusive, maximum edges exclusive.
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

static_assert(sizeof(Rectf) == 16 && std::is_standard_layout_v<Rectf> && std::is_trivially_copyable_v<Rectf>);

inline bool operator==(const Rectf& a, const Rectf& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const Rectf& a, const Rectf& b) { return !(a == b); }

// x, y, width and height set to 0.
inline void ClearRectf(Rectf& rect) { rect = Rectf(0.0f, 0.0f, 0.0f, 0.0f); }

// rect becomes the intersection of the two rectangles; disjoint ones leave width or height 0.
inline void IntersectRectf(Rectf& rect, const Rectf& other)
{
    float xMin = rect.x > other.x ? rect.x : other.x;
    float yMin = rect.y > other.y ? rect.y : other.y;
    float xMax = rect.GetXMax() < other.GetXMax() ? rect.GetXMax() : other.GetXMax();
    float yMax = rect.GetYMax() < other.GetYMax() ? rect.GetYMax() : other.GetYMax();
    rect.x = xMin;
    rect.y = yMin;
    rect.width = xMax - xMin > 0.0f ? xMax - xMin : 0.0f;
    rect.height = yMax - yMin > 0.0f ? yMax - yMin : 0.0f;
}
