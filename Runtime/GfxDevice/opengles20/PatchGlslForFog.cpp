/*
 * Adds fog to a vertex and fragment text by inserting GLSL at positions found with plain text
 * searches. PatchGlslForFog chooses one of two forms for the pair: the vertex text sends a vec4
 * factor and a pre-multiplied fog colour, or a single float and leaves the fog colour to the
 * fragment text. The declaration, vertex code and blend strings must all be taken for the same
 * form, since they share names and types. An insertion moves the text behind it, so later
 * positions are searched afterwards or corrected.
 */
#include "Runtime/GfxDevice/opengles20/PatchGlslForFog.h"

#include "Runtime/Utilities/Word.h"

namespace
{
bool IsBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

size_t SkipBlanks(const std::string& text, size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

const char* VertexDeclarations(bool vec4Form, bool inOut)
{
    if (vec4Form)
        return inOut ? "uniform highp vec4 _vezer_FogParams;\nuniform lowp vec4 _vezer_FogColor;\nout lowp vec4 _vezer_FogColorPreMul;\nout lowp vec4 _vezer_FogVar;\n"
                     : "uniform highp vec4 _vezer_FogParams;\nuniform lowp vec4 _vezer_FogColor;\nvarying lowp vec4 _vezer_FogColorPreMul;\nvarying lowp vec4 _vezer_FogVar;\n";
    return inOut ? "uniform highp vec4 _vezer_FogParams;\nout lowp float _vezer_FogVar;\n"
                 : "uniform highp vec4 _vezer_FogParams;\nvarying lowp float _vezer_FogVar;\n";
}

const char* FragmentDeclarations(bool vec4Form, bool inOut)
{
    if (vec4Form)
        return inOut ? "in lowp vec4 _vezer_FogColorPreMul;\nin lowp vec4 _vezer_FogVar;\n"
                     : "varying lowp vec4 _vezer_FogColorPreMul;\nvarying lowp vec4 _vezer_FogVar;\n";
    return inOut ? "uniform lowp vec4 _vezer_FogColor;\nin lowp float _vezer_FogVar;\n"
                 : "uniform lowp vec4 _vezer_FogColor;\nvarying lowp float _vezer_FogVar;\n";
}

const char* VertexFogCode(int fogMode, bool vec4Form)
{
    switch (fogMode)
    {
    case 1:
        // z and w hold the linear ramp. For fog from 10 to 110, z is -0.01 and w is 1.1, so a
        // gl_Position.z of 60 gives -0.6 + 1.1 = 0.5; 1 means no fog and 0 full fog. The vec4 form
        // sets the factor's alpha to 1, which makes the pre-multiplied alpha 0, so the blend keeps
        // the fragment's own alpha.
        return vec4Form ? "  _vezer_FogVar = vec4(clamp (_vezer_FogParams.z * gl_Position.z + _vezer_FogParams.w, 0.0, 1.0)); _vezer_FogVar.a = 1.0;\n"
                          "  _vezer_FogColorPreMul = _vezer_FogColor * (vec4(1.0)-_vezer_FogVar);\n"
                        : "  _vezer_FogVar = clamp (_vezer_FogParams.z * gl_Position.z + _vezer_FogParams.w, 0.0, 1.0);\n";
    case 2:
        // y is density / ln 2, which turns exp2 into e to the power of -(density x depth): density
        // 0.01 at depth 100 gives exp2(-1.4427), about 0.37.
        return vec4Form ? "  float _patchFog = _vezer_FogParams.y * gl_Position.z;\n"
                          "  _vezer_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _vezer_FogVar.a = 1.0;\n"
                          "  _vezer_FogColorPreMul = _vezer_FogColor * (vec4(1.0)-_vezer_FogVar);\n"
                        : "  float _patchFog = _vezer_FogParams.y * gl_Position.z;\n"
                          "  _vezer_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
    case 3:
        // x is density / sqrt(ln 2), so the squared product is (density x depth) squared / ln 2
        // and exp2 again gives a power of e.
        return vec4Form ? "  float _patchFog = _vezer_FogParams.x * gl_Position.z;\n"
                          "  _patchFog = _patchFog * _patchFog;\n"
                          "  _vezer_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _vezer_FogVar.a = 1.0;\n"
                          "  _vezer_FogColorPreMul = _vezer_FogColor * (vec4(1.0)-_vezer_FogVar);\n"
                        : "  float _patchFog = _vezer_FogParams.x * gl_Position.z;\n"
                          "  _patchFog = _patchFog * _patchFog;\n"
                          "  _vezer_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
    default:
        return "";
    }
}
} // namespace

bool HasRoomForTwoFogVaryings(const std::string& vertexText, int maxVaryings)
{
    int varyings = 0;
    for (size_t at = vertexText.find("varying "); at != std::string::npos; at = vertexText.find("varying ", at + 8))
        ++varyings;
    // With a limit of 8, a text with 6 varyings has room (6 + 2 = 8) and one with 7 has not.
    return varyings + 2 <= maxVaryings;
}

int ReadGlslVersion(const std::string& text)
{
    size_t at = SkipBlanks(text, 0);
    if (at >= text.size() || text[at] != '#')
        return 0;
    at = SkipBlanks(text, at + 1);
    // SkipBlanks never answers more than the text's size, so compare cannot throw here; a text
    // that ends after "#" just fails to match.
    if (text.compare(at, 7, "version") != 0)
        return 0;
    at = SkipBlanks(text, at + 7);
    return ParseInt(text.c_str() + at);
}

size_t SkipPreprocessorLines(const std::string& text)
{
    size_t at = SkipBlanks(text, 0);
    while (at < text.size() && text[at] == '#')
    {
        size_t end = text.find('\n', at);
        // A last "#" line without a line end reaches to the end of the text, so there is nothing
        // after it to stop at.
        if (end == std::string::npos)
            return text.size();
        at = SkipBlanks(text, end + 1);
    }
    return at;
}

const char* FindGlslFragmentOutput(const std::string& fragmentText)
{
    if (fragmentText.find("gl_FragData[0]") != std::string::npos)
        return "gl_FragData[0]";
    if (fragmentText.find("gl_FragColor") != std::string::npos)
        return "gl_FragColor";
    return nullptr;
}

bool SkipStatement(const std::string& text, size_t& position)
{
    size_t end = text.find(';', position);
    if (end == std::string::npos)
        return false;
    position = end + 1;
    while (position < text.size() && (text[position] == '\r' || text[position] == '\n'))
        ++position;
    return position < text.size();
}

bool PatchGlslForFog(std::string& vertexText, std::string& fragmentText, int fogMode, bool roomForTwoVaryings)
{
    const bool vec4Form = roomForTwoVaryings;
    const size_t vertexDeclarations = SkipPreprocessorLines(vertexText);
    const size_t fragmentDeclarations = SkipPreprocessorLines(fragmentText);
    // "#version 300 es" reads as 300 and gets "in" and "out"; a text without the line reads as 0
    // and keeps "varying".
    const bool inOut = ReadGlslVersion(vec4Form ? vertexText : fragmentText) > 149;
    vertexText.insert(vertexDeclarations, VertexDeclarations(vec4Form, inOut));
    fragmentText.insert(fragmentDeclarations, FragmentDeclarations(vec4Form, inOut));

    // Searched after the declarations went in, so the position needs no correction; the
    // declarations do not name gl_Position themselves.
    size_t position = vertexText.find("gl_Position");
    if (position == std::string::npos || !SkipStatement(vertexText, position))
        return false;
    vertexText.insert(position, VertexFogCode(fogMode, vec4Form));

    const char* output = FindGlslFragmentOutput(fragmentText);
    if (output == nullptr)
        return false;
    const size_t firstWrite = fragmentText.find(output);
    // The shader now works on a local that the blend can read and change. The text before the
    // first match stays as it was, so firstWrite still points at the replaced name.
    ReplaceAll(fragmentText, output, "_patchFragColor");

    size_t statementEnd = firstWrite;
    if (!SkipStatement(fragmentText, statementEnd))
        return false;
    // The local goes at the start of the statement that holds the first write: after the nearest
    // ";" or "{" before it and the blanks that follow.
    size_t declaration = 0;
    // At position 0 there is nothing in front to search, and firstWrite - 1 would wrap to the
    // largest size_t.
    if (firstWrite > 0)
    {
        size_t previous = fragmentText.find_last_of(";{", firstWrite - 1);
        if (previous != std::string::npos)
            declaration = SkipBlanks(fragmentText, previous + 1);
    }
    static const char kLocal[] = "lowp vec4 _patchFragColor;\n";
    fragmentText.insert(declaration, kLocal);
    // The local went in at or before the first write, so the statement end moves by its 27
    // characters, without the terminating zero.
    statementEnd += sizeof(kLocal) - 1;

    std::string blend = vec4Form ? "  _patchFragColor = _patchFragColor * _vezer_FogVar + _vezer_FogColorPreMul; "
                                 : "  _patchFragColor.rgb = mix (_vezer_FogColor.rgb, _patchFragColor.rgb, _vezer_FogVar); ";
    // The real output is named only now: had the blend been added before ReplaceAll, this write
    // would have been renamed too.
    blend += output;
    blend += " = _patchFragColor;\n";
    fragmentText.insert(statementEnd, blend);
    return true;
}
