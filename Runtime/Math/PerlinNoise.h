#pragma once

// Improved Perlin noise in the plane z = 0, mirrored about both axes and mapped to about 0 to 1
// ((n + 0.69) / 1.483, not clamped). Integer coordinates give 0.69 / 1.483. Coordinates beyond the
// int range take the nearest int as their cell; NaN takes cell 0.
float PerlinNoise(float x, float y);
