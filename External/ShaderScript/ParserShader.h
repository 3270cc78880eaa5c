#pragma once

// The parse tree of one ShaderScript text: the shader with its properties and subshaders. Plain
// records of what the text says; the builder turns them into a runtime shader and then drops them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "External/ShaderScript/ParserPass.h"

enum ParserPropertyKind
{
    kParserPropertyColor = 0,
    kParserPropertyVector = 1,
    kParserPropertyFloat = 2,
    kParserPropertyRange = 3,
    kParserPropertyTexture = 4,
};

enum ParserPropertyFlags
{
    kParserPropertyHideInInspector = 1 << 0,
};

struct ParserProperty
{
    std::string name;
    std::string description;
    int kind = kParserPropertyColor;
    int flags = 0;
    // Color and Vector: four floats; Float and Range: the value first, a Range's minimum and maximum
    // second and third.
    float defaultValue[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::string textureMatrixName;
    std::string defaultTextureName;
    int textureDimension = 5;  // any
    int texGenMode = 0;        // none
};

// The texture options of a texture property, read from its braces.
struct ParserTextureOptions
{
    std::string matrixName;
    std::string defaultTextureName;
    int dimension = 5;
    int texGenMode = 0;
};

// Resets a texture option record: no names, dimension any, no texgen.
void InitTextureOptions(ParserTextureOptions& options);

struct ParserSubShader
{
    std::vector<std::unique_ptr<ShaderScript::ParserBasePass>> passes;
    ParserTags tags;
    int lod = 0;
};

struct ParserShader
{
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditorName;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies;  // dependency name, shader name
    bool fallbackOff = false;
};

// Appends a property to a shader's list. values: Color and Vector four floats, Float one, Range its
// value, minimum and maximum; textureOptions (Texture only) its default texture name and options.
ParserProperty& AddProperty(std::vector<ParserProperty>& properties, std::string name, std::string description, int kind,
                            int flags, const float* values, const ParserTextureOptions* textureOptions);
