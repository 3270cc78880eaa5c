#pragma once

#include "External/Sound/SoundKit.h"

// The reverb presets shared by the reverb filter and the reverb zone: rows 0 (Off) to 26
// (Psychotic); a preset of 27 or above is the component's own (user) properties.
constexpr int kReverbPresetCount = 27;
constexpr int kReverbPresetUser = 27;

// The row of a preset 0 .. 26 (callers test the range first).
const SoundKit::ReverbProperties& ReverbPresetRow(int preset);
