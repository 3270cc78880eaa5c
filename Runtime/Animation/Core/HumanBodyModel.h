#pragma once

// The fixed body model every humanoid avatar is described against: 24 body bones, 52 body
// muscles, per hand 15 finger bones and 20 finger muscles, as constant tables.

namespace dadarir
{
// Default bone masses before normalisation, by body bone; they sum to kBodyDefaultMassSum.
inline constexpr float kBodyBoneDefaultMass[24] = {12, 10, 10, 4, 4, 0.8f, 0.8f, 2.5f, 24, 1, 4, 0.5f,
                                                   0.5f, 2, 2, 1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0, 0, 0};
inline constexpr float kBodyDefaultMassSum = 82.5f;
} // namespace dadarir
