/*
 * Cuts the vertex and then the fragment section out of a working copy; what is left is the common
 * code, which is put in front of each body.
 */
#include "Runtime/GfxDevice/opengles20/SplitGlslSource.h"

namespace
{
constexpr std::string_view kIfdef = "#ifdef ";
constexpr std::string_view kIf = "#if";
constexpr std::string_view kEndif = "#endif";
} // namespace

std::string CutGlslSection(std::string& text, std::string_view name)
{
    std::string opening(kIfdef);
    opening.append(name);
    const size_t start = text.find(opening);
    if (start == std::string::npos)
        return {};
    const size_t bodyStart = start + opening.size();
    size_t position = bodyStart;
    int depth = 0;
    for (;;)
    {
        const size_t endif = text.find(kEndif, position);
        if (endif == std::string::npos)
            return {};
        // The bare "#if" also finds "#ifdef" and "#ifndef", but not "#endif", where an "e" follows
        // the "#".
        const size_t nested = text.find(kIf, position);
        if (nested != std::string::npos && nested < endif)
        {
            ++depth;
            position = nested + kIf.size();
            continue;
        }
        if (depth == 0)
        {
            std::string body = text.substr(bodyStart, endif - bodyStart);
            text.erase(start, endif + kEndif.size() - start);
            return body;
        }
        // In "#ifdef VERTEX a #if X b #endif c #endif" the inner "#if" makes depth 1, the first
        // "#endif" takes it back to 0 and the second closes the section.
        --depth;
        position = endif + kEndif.size();
    }
}

void SplitGlslSource(std::string_view source, std::string& vertex, std::string& fragment)
{
    std::string common(source);
    const std::string vertexBody = CutGlslSection(common, "VERTEX");
    const std::string fragmentBody = CutGlslSection(common, "FRAGMENT");
    vertex = common + vertexBody;
    fragment = common + fragmentBody;
}
