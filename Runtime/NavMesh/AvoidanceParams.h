#pragma once

#include <cstdint>

// One parameter set of velocity sampling (the crowd holds eight, chosen by an agent's avoidance type).
struct AvoidanceParams
{
    float velocityBias = 0.7f;  // share of the desired velocity at the centre of the candidates
    float desiredWeight = 0.2f; // weight of the distance from the desired velocity
    float currentWeight = 0.1f; // weight of the distance from the current velocity
    float sideWeight = 0.8f;    // weight of the side preference
    float impactWeight = 1.0f;  // weight of the time-of-impact term
    float targetWeight = 0.0f;  // weight of the progress-towards-target term
    float horizon = 2.0f;       // time horizon, seconds
    uint8_t gridSize = 0;       // candidates per side of the grid; below 2 samples adaptively
    uint8_t divisions = 7;      // candidates per ring of adaptive sampling
    uint8_t rings = 3;          // rings of adaptive sampling
    uint8_t depth = 3;          // refinement passes of adaptive sampling
};
