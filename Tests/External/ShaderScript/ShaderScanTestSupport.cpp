/*
 * Turns the scanner's and the parser's results into plain strings and values that tests can
 * compare. ScanAll drives a whole scan and has DescribeToken put each token into words;
 * ScanToString joins those words. ParseText and ParsePassBody run the parser and return a
 * ParsedText, whose methods give access to messages and passes. The scanner keeps its token value,
 * line, state and error list in globals, so each token must be described before the next one is
 * scanned.
 */
#include "ShaderScanTestSupport.h"

#include <map>

#include "External/ShaderScript/ShaderScanner.h"
#include "Runtime/Utilities/StackAllocator.h"
#include "Runtime/Utilities/Word.h"

// Only the code is passed in; the text or number comes from the global gShaderTokenValue. Call it
// right after the scan that returned the code and before the token's text is freed.
std::string DescribeToken(int code)
{
    static const std::map<int, const char*> kWords = {
        {kShaderTokenProperties, "Properties"}, {kShaderTokenRange, "Range"}, {kShaderTokenBind, "Bind"},
        {kShaderTokenBindChannels, "BindChannels"}, {kShaderTokenTags, "Tags"}, {kShaderTokenLOD, "LOD"},
        {kShaderTokenShader, "Shader"}, {kShaderTokenSubShader, "SubShader"}, {kShaderTokenCategory, "Category"},
        {kShaderTokenFallback, "Fallback"}, {kShaderTokenOn, "On"}, {kShaderTokenOff, "Off"}, {kShaderTokenName, "Name"},
        {kShaderTokenZTest, "ZTest"}, {kShaderTokenAlphaTest, "AlphaTest"}, {kShaderTokenFog, "Fog"},
        {kShaderTokenStencil, "Stencil"}, {kShaderTokenColorMask, "ColorMask"}, {kShaderTokenCull, "Cull"},
        {kShaderTokenBlend, "Blend"}, {kShaderTokenColorMaterial, "ColorMaterial"}, {kShaderTokenColor, "Color"},
        {kShaderTokenPass, "Pass"}, {kShaderTokenSetTexture, "SetTexture"}, {kShaderTokenProgram, "Program"},
        {kShaderTokenSubProgram, "SubProgram"}, {kShaderTokenFloat, "Float"}, {kShaderTokenMatrix, "Matrix"},
        {kShaderTokenKeywords, "Keywords"}, {kShaderTokenConstantColor, "ConstantColor"}, {kShaderTokenCombine, "Combine"},
        {kShaderTokenOne, "One"}, {kShaderTokenDouble, "Double"}, {kShaderTokenLerp, "Lerp"}, {kShaderTokenDot3, "Dot3"},
        {kShaderTokenDot3rgba, "Dot3rgba"}, {kShaderTokenTexGen, "TexGen"}, {kShaderTokenMode, "Mode"},
        {kShaderTokenDensity, "Density"}, {kShaderTokenRef, "Ref"}, {kShaderTokenComp, "Comp"}, {kShaderTokenZFail, "ZFail"},
        {kShaderTokenEmission, "Emission"}, {kShaderTokenMaterial, "Material"},
    };
    // These codes each stand for a group of words, so the value is needed to tell the words apart:
    // "Less" after ZTest becomes "cmp=2".
    static const std::map<int, const char*> kClasses = {
        {kShaderTokenCompareFunction, "cmp"}, {kShaderTokenStencilCompare, "scmp"}, {kShaderTokenStencilOperation, "sop"},
        {kShaderTokenCullMode, "cull"}, {kShaderTokenBlendFactor, "blend"}, {kShaderTokenBlendOperation, "bop"},
        {kShaderTokenColorMaskValue, "mask"}, {kShaderTokenFogMode, "fog"}, {kShaderTokenColorMaterialMode, "cm"},
        {kShaderTokenTextureDimension, "dim"}, {kShaderTokenTexGenMode, "texgen"}, {kShaderTokenCombinerSource, "src"},
        {kShaderTokenChannel, "chan"},
    };
    switch (code)
    {
        case kShaderTokenString: return std::string("\"") + gShaderTokenValue.text + "\"";
        case kShaderTokenIdentifier: return std::string("id(") + gShaderTokenValue.text + ")";
        case kShaderTokenBracketName: return std::string("[") + gShaderTokenValue.text + "]";
        case kShaderTokenNumber: return Format("%g", gShaderTokenValue.number);
        default: break;
    }
    // Codes 1 to 255 are single bytes of the source, such as "{" or "*", and describe themselves.
    if (code > 0 && code < 256)
        return std::string(1, char(code));
    if (auto word = kWords.find(code); word != kWords.end())
        return word->second;
    if (auto kind = kClasses.find(code); kind != kClasses.end())
        return Format("%s=%d", kind->second, gShaderTokenValue.value);
    // A code in neither table still gets a distinct text, so a mismatch shows its number and not
    // an empty word.
    return Format("token%d", code);
}

std::vector<ScannedToken> ScanAll(const std::string& text, ShaderErrors& errors)
{
    std::vector<ScannedToken> tokens;
    StackAllocator texts(4096, "ScanTestTexts");
    // Set before the scan begins, because BeginShaderScan can already report an error. In that
    // case the first scan returns the end token and the result is simply empty.
    SetCurrentShaderErrors(&errors);
    BeginShaderScan(text.data(), text.size(), &texts);
    for (int code; (code = ScanShaderToken()) != kShaderTokenEnd;)
    {
        // The text is copied into a std::string here, so freeing the scanner's own copy below does
        // not harm the stored token.
        tokens.push_back({DescribeToken(code), ShaderParseLine, GetShaderScanState()});
        if (code == kShaderTokenString || code == kShaderTokenIdentifier || code == kShaderTokenBracketName)
            FreeShaderTokenText(gShaderTokenValue.text);
    }
    // The stream stays ended.
    if (ScanShaderToken() != kShaderTokenEnd)
        tokens.push_back({"<token after the end>", ShaderParseLine, GetShaderScanState()});
    // Ends the scan while the allocator it was given still exists; the error list is then detached
    // because it belongs to the caller.
    EndShaderScan();
    SetCurrentShaderErrors(nullptr);
    return tokens;
}

std::string ScanToString(const std::string& text)
{
    ShaderErrors errors;
    std::string joined;
    for (const ScannedToken& token : ScanAll(text, errors))
        joined += (joined.empty() ? "" : " ") + token.text;
    return joined;
}

#include <gtest/gtest.h>

#include "External/ShaderScript/ShaderParser.h"

// Warnings and errors are joined alike, for example "mind this@2; Shader program had errors@3".
std::string ParsedText::Messages() const
{
    std::string joined;
    for (const ShaderError& error : errors)
        joined += (joined.empty() ? "" : "; ") + error.message + "@" + std::to_string(error.line);
    return joined;
}

const ShaderScript::ParserPass& ParsedText::Pass(size_t subShader, size_t pass) const
{
    // A method that returns a value cannot use the ASSERT macros, so a missing pass is recorded as
    // a failure and this empty pass is returned, leaving the caller a valid reference.
    static const ShaderScript::ParserPass kNone;
    if (shader == nullptr || subShader >= shader->subShaders.size() || pass >= shader->subShaders[subShader]->passes.size())
    {
        ADD_FAILURE() << "no pass " << subShader << "/" << pass << "; messages: " << Messages();
        return kNone;
    }
    const ShaderScript::ParserBasePass& base = *shader->subShaders[subShader]->passes[pass];
    if (base.GetKind() != ShaderScript::kParserPassNormal)
    {
        ADD_FAILURE() << "pass " << subShader << "/" << pass << " is of kind " << base.GetKind();
        return kNone;
    }
    // The cast is valid only because the kind was checked above. The reference points into the
    // tree and must not outlive this ParsedText.
    return static_cast<const ShaderScript::ParserPass&>(base);
}

ParsedText ParseText(const std::string& text, int platform)
{
    ParsedText parsed;
    parsed.shader = ParseShaderIntermediate(text.data(), text.size(), platform, parsed.errors);
    return parsed;
}

ParsedText ParsePassBody(const std::string& body, int platform)
{
    // The wrapper adds no line break, so a message's line number is also the line within body.
    return ParseText("Shader \"S\" { SubShader { Pass { " + body + " } } }", platform);
}
