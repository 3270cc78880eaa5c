#pragma once

// What one job sends the render engine: input values, hints and outputs, the computation itself,
// the pixels of image inputs, and how a value is stored (clamped, rounded, relinked when baked).

#include <cstdint>
#include <string>

#include "Runtime/Procedural/SubstanceInput.h"
#include "Runtime/Procedural/SubstanceSystem.h"

class ProceduralMaterial;

// Worker: true when the job goes to the finished list.
bool StartComputation(ProceduralMaterial& material, SubstanceOutputMap& outputs);
// Stores a value into the named input (clamped); a baked "$outputsize" or "$randomseed" relinks
// the material at once in the calling thread.
void ApplyInputValue(ProceduralMaterial& material, const std::string& name, SubstanceValue value);
void ClampInputValue(const SubstanceInput& input, float value[4]);
// Render callback 9 for the current job's material.
void ApplyTextureInput(ProceduralMaterial& material, uint32_t inputIndex, const uint8_t* descriptor);
// Main thread: feeds "$time" at the material's update rate.
void UpdateAnimation(ProceduralMaterial& material, float time);
