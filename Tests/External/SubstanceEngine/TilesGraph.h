#pragma once

// The test graph "tiles" of one package: two colours, a tile count, the reserved size, seed and
// time inputs and an image; a checker, a noise and the image tinted by the first colour. Outputs
// are 8 x 8 ("$outputsize" 3, 3). The engine's tests and the procedural materials' share it.

#include <cstdint>

#include "External/SubstanceEngine/SubstanceEngine.h"
#include "External/SubstanceEngine/SubstancePackage.h"

namespace TilesGraph
{
// Package identifiers of the test graph "tiles".
enum : uint32_t
{
    kColourA = 1,
    kColourB = 2,
    kTiles = 3,
    kSize = 4,
    kSeed = 5,
    kTime = 6,
    kImage = 7,
    kChecker = 100,
    kNoise = 101,
    kTinted = 102,
};

inline SubstancePackageInput Input(uint32_t identifier, const char* name, uint32_t type, float a, float b = 0, float c = 0,
                            float d = 0)
{
    SubstancePackageInput input;
    input.identifier = identifier;
    input.name = name;
    input.type = type;
    input.defaultValue[0] = a;
    input.defaultValue[1] = b;
    input.defaultValue[2] = c;
    input.defaultValue[3] = d;
    return input;
}

inline SubstancePackage TestPackage()
{
    SubstancePackageGraph graph;
    graph.name = "tiles";
    graph.inputs = {Input(kColourA, "colourA", kSubstanceInputFloat4, 1, 0, 0, 1),
                    Input(kColourB, "colourB", kSubstanceInputFloat4, 0, 0, 1, 1),
                    Input(kTiles, "tiles", kSubstanceInputInt1, 2),
                    Input(kSize, "$outputsize", kSubstanceInputInt2, 3, 3),
                    Input(kSeed, "$randomseed", kSubstanceInputInt1, 0),
                    Input(kTime, "$time", kSubstanceInputFloat1, 0),
                    Input(kImage, "picture", kSubstanceInputImage, 2, 2)};
    graph.outputs = {{kChecker, 0, kSubstanceGeneratorChecker, {kColourA, kColourB, kTiles, 0}},
                     {kNoise, 0, kSubstanceGeneratorNoise, {kColourA, kColourB, 0, 0}},
                     {kTinted, 0, kSubstanceGeneratorImage, {kImage, kColourA, 0, 0}}};
    SubstancePackage package;
    package.graphs.push_back(graph);
    return package;
}
} // namespace TilesGraph
