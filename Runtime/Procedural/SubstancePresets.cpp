/*
 * Writes a material's inputs as preset text and applies such text to a material. The text is
 * handled line by line, not as general XML: BuildSubstancePreset puts each input on a line of its
 * own, and ApplySubstancePreset picks the attributes out of each line with ParsePresetAttribute.
 * Inputs are matched by name and type, and the textures are rebuilt once at the end.
 */
#include "Runtime/Procedural/SubstancePresets.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "Runtime/Math/MathUtility.h"
#include "Runtime/Procedural/ProceduralMaterial.h"

namespace
{
// Numbers in the C locale, whatever the process's locale is.
std::string FormatFloat(float value)
{
    // A locale with a decimal comma would write 0.5 as "0,5", which reads back as two values
    // because the comma separates components. Here it is "0.500000".
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(6);
    out << double(value);
    return out.str();
}

float ParseFloat(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    // Text that does not start with a number gives 0.
    return in.fail() ? 0.0f : float(value);
}

int ParseInt(const std::string& text) { return std::atoi(text.c_str()); }
} // namespace

std::string EscapePresetName(const std::string& name)
{
    std::string out;
    for (char c : name)
    {
        // A bare quote would end the attribute early, since ParsePresetAttribute reads up to the
        // next one.
        if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string UnescapePresetName(const std::string& name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i)
    {
        if (name.compare(i, 6, "&quot;") == 0)
        {
            out += '"';
            // Five here and one from the loop skip the six characters of the entity.
            i += 5;
        }
        else
            out += name[i];
    }
    return out;
}

std::string BuildSubstancePreset(const ProceduralMaterial& material)
{
    std::string text = "<sbspresets formatversion=\"1.0\" count=\"1\">\n";
    text += " <sbspreset pkgurl=\"\" description=\"\" label=\"\">\n";
    for (const SubstanceInput& input : material.GetInputs())
    {
        std::string values;
        // An image input still gets its line, with an empty value.
        const int count = input.internalType == 5 ? 0 : SubstanceComponentCount(input.internalType);
        for (int i = 0; i < count; ++i)
        {
            if (i != 0)
                values += ",";
            if (IsSubstanceIntegerType(input.internalType))
                values += std::to_string(TruncateToIntSaturating(input.value.scalar[i]));
            else
                values += FormatFloat(input.value.scalar[i]);
        }
        // The identifier is printed as a signed number, so 0xFFFFFFFF appears as -1. Applying a
        // preset does not read it back.
        text += " <presetinput identifier=\"" + EscapePresetName(input.name) + "\" uid=\"" + std::to_string(int(input.internalIdentifier)) +
                "\" type=\"" + std::to_string(input.internalType) + "\" value=\"" + values + "\"/>\n";
    }
    text += " </sbspreset>\n";
    text += "</sbspresets>\n";
    return text;
}

int ParsePresetAttribute(std::vector<std::string>& values, const char* name, const std::string& line)
{
    values.clear();
    // The attribute itself: the name preceded by a space, so that "type" is not found in "uid".
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return 0;
    size_t i = at + key.size();
    std::string value;
    for (; i < line.size() && line[i] != '"'; ++i)
    {
        if (line[i] == ',')
        {
            values.push_back(value);
            value.clear();
        }
        else
            value += line[i];
    }
    // An empty last piece is dropped but an empty middle one is kept: "1,2" and "1,2," both give
    // two values, "1,,2" gives three.
    if (!value.empty())
        values.push_back(value);
    return int(values.size());
}

bool ApplySubstancePreset(ProceduralMaterial& material, const std::string& text)
{
    const size_t firstEnd = text.find('\n');
    const std::string first = text.substr(0, firstEnd);
    // Only the first line is searched for the version, and a refusal leaves the material
    // untouched.
    if (first.find("formatversion=\"1.0\"") == std::string::npos)
        return false;
    size_t position = firstEnd == std::string::npos ? text.size() : firstEnd + 1;
    float components[4] = {0, 0, 0, 0};
    std::vector<std::string> values;
    while (position < text.size())
    {
        size_t end = text.find('\n', position);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(position, end - position);
        position = end + 1;
        if (line.find("presetinput") != std::string::npos)
        {
            std::string name;
            // Anything but exactly one value leaves the name empty, and the line is skipped.
            if (ParsePresetAttribute(values, "identifier", line) == 1)
                name = UnescapePresetName(values[0]);
            SubstanceInput* input = name.empty() ? nullptr : material.FindInput(name);
            // The output size and normal format are never taken from a preset, nor are images or
            // an input whose type differs from the material's.
            if (input != nullptr && name != "$normalformat" && name != "$outputsize" && ParsePresetAttribute(values, "type", line) == 1 &&
                ParseInt(values[0]) == input->internalType && input->internalType != 5)
            {
                const int count = SubstanceComponentCount(input->internalType);
                // The number of values must fit the type exactly: a three-float input given "1,2"
                // keeps its old value.
                if (count > 0 && ParsePresetAttribute(values, "value", line) == count)
                {
                    for (int i = 0; i < count; ++i)
                        components[i] = ParseFloat(values[i]);
                    material.SetInputVector(name, components);
                }
            }
        }
        // Stops at the end of the first preset, so any that follow are ignored.
        if (line.find("/sbspreset") != std::string::npos)
            break;
    }
    material.RebuildTextures();
    return true;
}
