#pragma once

// Improved Perlin noise in the plane z = 0, mirrored about both axes, unscaled (roughly -1 to 1).
// Integer coordinates give 0. Coordinates beyond the int range take the nearest int as their cell;
// NaN takes cell 0. Details and trees shape by this raw value.
float PerlinNoise(float x, float y);

// The raw noise mapped to about 0 to 1 ((n + 0.69) / 1.483, not clamped): the scripts' value, and the
// mapping details and trees apply to the raw value themselves.
inline float PerlinNoiseToUnit(float raw) { return (raw + 0.69f) / 1.483f; }
