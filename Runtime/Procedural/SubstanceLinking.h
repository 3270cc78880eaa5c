#pragma once

// Linking: the package graphs a batch of materials uses become one block of linked data with only
// the outputs they need, in their textures' layouts and formats, and one render handle from it
// that they share. Runs on the worker's link step, or in the thread that sets a baked input.

#include <cstdint>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"

class ProceduralMaterial;
class ProceduralTexture;
struct SubstanceInput;

// Failures mark the materials broken; the rest of the batch links without them.
void PackSubstances(const std::vector<ProceduralMaterial*>& materials);
// Gives each texture its format and channel layout; false when the linker refuses one.
bool ShuffleOutputs(SubstanceLinkerHandle* handle, std::vector<ProceduralTexture*>& textures,
                    std::vector<SubstanceInput>& inputs);
// The 68-byte layout of a texture among its material's textures.
SubstanceChannelLayout BuildChannelLayout(const ProceduralTexture& texture, const std::vector<ProceduralTexture*>& textures);
// Generated engine format to the linker's output format code: 12 gives 17, 33 gives 7, 34 gives 11,
// others 0.
uint32_t SubstanceOutputFormatCode(int generatedFormat);
