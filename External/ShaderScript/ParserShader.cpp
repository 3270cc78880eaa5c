/*
 * Builds property records for the parse tree, copying just the values and options that the
 * property's kind uses.
 */
#include "External/ShaderScript/ParserShader.h"

void InitTextureOptions(ParserTextureOptions& options)
{
    options = ParserTextureOptions();
}

ParserProperty& AddProperty(std::vector<ParserProperty>& properties, std::string name, std::string description, int kind,
                            int flags, const float* values, const ParserTextureOptions* textureOptions)
{
    // The returned reference points into the vector, so it is valid only until the list next
    // reallocates.
    ParserProperty& property = properties.emplace_back();
    property.name = std::move(name);
    property.description = std::move(description);
    property.kind = kind;
    property.flags = flags;
    int valueCount = 0;
    switch (kind)
    {
        case kParserPropertyColor:
        case kParserPropertyVector: valueCount = 4; break;
        case kParserPropertyFloat: valueCount = 1; break;
        case kParserPropertyRange: valueCount = 3; break;
        default: break;
    }
    // Unused components stay zero: a Range given 0.5, 0, 1 stores 0.5, 0, 1, 0. Null values leave
    // all four at zero.
    for (int i = 0; i < valueCount && values != nullptr; ++i)
        property.defaultValue[i] = values[i];
    // Without options a texture keeps the record's defaults, such as dimension 5.
    if (kind == kParserPropertyTexture && textureOptions != nullptr)
    {
        property.textureMatrixName = textureOptions->matrixName;
        property.defaultTextureName = textureOptions->defaultTextureName;
        property.textureDimension = textureOptions->dimension;
        property.texGenMode = textureOptions->texGenMode;
    }
    return property;
}
