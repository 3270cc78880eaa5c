#pragma once

// The smallest radius and height a navigation component keeps: smaller values (and values that are
// not numbers) become this.
constexpr float kNavMinimumSize = 1e-5f;

inline float AtLeastNavMinimumSize(float value) { return value > kNavMinimumSize ? value : kNavMinimumSize; }
