#pragma once

// The text form of a material's input values that scripts read and apply.

#include <string>
#include <vector>

class ProceduralMaterial;

std::string BuildSubstancePreset(const ProceduralMaterial& material);
// False when the first line lacks formatversion="1.0"; wrong input lines are skipped.
bool ApplySubstancePreset(ProceduralMaterial& material, const std::string& text);
// The values of name="a,b,c" in the line; their count.
int ParsePresetAttribute(std::vector<std::string>& values, const char* name, const std::string& line);
// Names are written with quotes as &quot; and read back.
std::string EscapePresetName(const std::string& name);
std::string UnescapePresetName(const std::string& name);
