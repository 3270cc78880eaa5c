#pragma once

// The three kinds of pass a ShaderScript subshader lists, and a pass's fixed-function texture stages.

#include <memory>
#include <string>
#include <vector>

#include "External/ShaderScript/ParserProgram.h"
#include "External/ShaderScript/ParserShaderState.h"

// One SetTexture stage. Combiner codes: bits 24-31 the scale (1, 2 Double, 4 Quad), 16-23 the first
// source, 8-15 the operation, 0-7 the second (or third) source; sources are Previous 0, Texture 1,
// Constant 2, Primary 3, their Alpha forms 4-7, plus 8 for One - source.
struct ParserTextureStage
{
    std::string texture;  // the texture property's name
    std::string matrix;   // the texture matrix property's name; empty for none
    unsigned colorCombiner = 0x01010000u;  // Texture
    unsigned alphaCombiner = 0x01050004u;  // Texture Alpha
    ParserVectorValue constantColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool hasConstantColor = false;
};

// Program slots of a pass by program type: 1 vertex ("vp"), 2 fragment ("fp"), 3 geometry ("gp"),
// 4 hull ("hp"), 5 domain ("dp"); slot 0 is never filled.
constexpr int kParserProgramSlotCount = 6;

namespace ShaderScript
{
enum ParserPassKind
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

class ParserBasePass
{
public:
    explicit ParserBasePass(ParserPassKind kind) : m_Kind(kind) {}
    virtual ~ParserBasePass() = default;
    ParserPassKind GetKind() const { return m_Kind; }

private:
    ParserPassKind m_Kind;
};

// Pass { ... }: the state in force at its end, its texture stages and its programs.
class ParserPass final : public ParserBasePass
{
public:
    ParserPass() : ParserBasePass(kParserPassNormal) {}

    ParserShaderState state;
    std::vector<ParserTextureStage> stages;
    std::unique_ptr<ParserProgram> programs[kParserProgramSlotCount];
};

// UsePass "shader/PASS": the reference as written.
class ParserUsePass final : public ParserBasePass
{
public:
    explicit ParserUsePass(std::string reference_) : ParserBasePass(kParserPassUse), reference(std::move(reference_)) {}

    std::string reference;
};

// GrabPass { ... }.
class ParserGrabPass final : public ParserBasePass
{
public:
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}

    std::string name;         // upper-cased
    std::string textureName;  // empty: the default grab texture
    ParserTags tags;
};
} // namespace ShaderScript
