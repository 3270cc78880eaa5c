#pragma once

// The render state of one scope of a ShaderScript text, as the text says it. Commands written at
// category, subshader or pass level are inherited inward: every block that opens a scope works on a
// copy of the enclosing scope's state. Property references are kept as the bracketed names of the
// text (empty: a constant), tags as their texts and channel bindings as their statements; the builder
// of the runtime shader interns and checks them.

#include <map>
#include <string>
#include <vector>

#include "Runtime/Utilities/Word.h"

// A float: a constant, or a reference to a shader property.
struct ParserFloatValue
{
    float value = 0.0f;
    std::string property;  // the property's name; empty for a constant

    ParserFloatValue() = default;
    explicit ParserFloatValue(float constant) : value(constant) {}
    static ParserFloatValue Property(const char* name)
    {
        ParserFloatValue result;
        result.property = name;
        return result;
    }
    bool IsProperty() const { return !property.empty(); }
};

// A four-component value: a reference to a whole vector property, or four float values.
struct ParserVectorValue
{
    std::string property;  // the whole vector's property; empty when the components are given
    ParserFloatValue x, y, z, w;

    ParserVectorValue() = default;
    ParserVectorValue(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static ParserVectorValue Property(const char* name)
    {
        ParserVectorValue result;
        result.property = name;
        return result;
    }
    bool IsProperty() const { return !property.empty(); }
};

// Orders tag names as the tag table compares them: ASCII case ignored.
struct ParserTagLess
{
    bool operator()(const std::string& a, const std::string& b) const { return CompareIgnoringCase(a, b) < 0; }
};
// Tag name -> tag value, as written.
using ParserTags = std::map<std::string, std::string, ParserTagLess>;

// One channel-binding statement: Bind "source", target. The source is the quoted mesh channel name
// as written; the target is the channel keyword's number (1 Vertex, 2 Color, 3 Normal, 4 TexCoord,
// 5-12 TexCoord0-7, 13-28 Attr0-15).
struct ParserChannelBind
{
    std::string source;
    int target = 0;
};

// The binds of one BindChannels block, in text order. The block's effect: a new table bound with the
// validity check, statement by statement, then merged into the scope's table.
using ParserBindChannelsBlock = std::vector<ParserChannelBind>;

// The stencil operations and compare function of one face group.
struct ParserStencilFace
{
    int pass = 0;       // stencil operations: Keep 0 ... DecrWrap 7
    int fail = 0;
    int depthFail = 0;
    int compare = 8;    // Never 1 ... Always 8
};

struct ParserShaderState
{
    std::string name;  // upper-cased
    int depthTest = 4;  // compare function 1-8, 0 off
    int alphaTest = 0;  // compare function, 0 off
    ParserFloatValue alphaReference;
    ParserFloatValue shininess;
    int cull = 2;  // 0 off, 1 front, 2 back
    bool depthWrite = true;
    bool lighting = false;
    bool alphaToMask = false;
    int blendSource = 1;  // blend factors: One Zero
    int blendDestination = 0;
    int blendAlphaSource = 1;
    int blendAlphaDestination = 0;
    int blendOperation = 0;  // Add
    int blendAlphaOperation = 0;
    int colorMask = 15;  // R 8, G 4, B 2, A 1
    ParserVectorValue color{0.0f, 0.0f, 0.0f, 1.0f};
    ParserVectorValue diffuse{0.0f, 0.0f, 0.0f, 1.0f};
    ParserVectorValue ambient{0.0f, 0.0f, 0.0f, 1.0f};
    ParserVectorValue specular{0.0f, 0.0f, 0.0f, 1.0f};
    ParserVectorValue emission{0.0f, 0.0f, 0.0f, 1.0f};
    bool separateSpecular = false;
    ParserStencilFace stencil;       // Comp, Pass, Fail, ZFail
    ParserStencilFace stencilFront;  // CompFront, PassFront, ...
    ParserStencilFace stencilBack;   // CompBack, PassBack, ...
    unsigned char stencilReadMask = 255;
    unsigned char stencilWriteMask = 255;
    ParserFloatValue stencilReference;
    ParserFloatValue fogStart = ParserFloatValue::Property("vezer_FogStart");
    ParserFloatValue fogEnd = ParserFloatValue::Property("vezer_FogEnd");
    ParserFloatValue fogDensity = ParserFloatValue::Property("vezer_FogDensity");
    ParserVectorValue fogColor = ParserVectorValue::Property("vezer_FogColor");
    int fogMode = -1;  // Off 0, Linear 1, Exp 2, Exp2 3, -1 the scene's
    float offsetFactor = 0.0f;
    float offsetUnits = 0.0f;
    int colorMaterial = 0;  // 0 none, 1 emission, 2 ambient and diffuse
    std::vector<ParserBindChannelsBlock> bindChannels;  // in text order, outer scopes first
    ParserTags tags;
    int lod = 0;
};

// Writes the defaults of the outermost scope.
void InitBaseParserShaderState(ParserShaderState& state);
