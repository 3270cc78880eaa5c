/*
 * Orders fixed-function states so that states equal under an ordering can share one cached program
 * or shader. Each comparator first compares a tuple of whole-state fields and goes on to the
 * stages only when those tie, which also gives the stage loop the equal counts it relies on. The
 * vertex ordering leaves out the combiner words and the alpha test, so states that differ only
 * there share a vertex shader.
 */
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"

#include <algorithm>
#include <tuple>

namespace
{
// Stages beyond the count do not reach the generated text, so they do not take part in the keys.
int StageCount(const FixedFunctionStateGLES20& state)
{
    // The clamp keeps the stage loop inside the eight-element arrays: a count of 9 gives 8, a
    // count of -1 gives 0.
    return std::clamp(state.texUnitCount, 0, FixedFunctionStateGLES20::kMaxStages);
}

// Shared by the program and vertex orderings. A field that changes the vertex text has to take
// part here, or two states with different texts would compare equal and share one shader.
auto VertexHead(const FixedFunctionStateGLES20& s)
{
    return std::make_tuple(s.lightingEnabled, s.specularEnabled, s.lightCount, s.onlyDirectionalLights,
                           s.lightType, s.texUnitMatrix, s.useUniformInsteadOfVertexColor,
                           s.useVertexColorAsAmbientAndDiffuse, s.useVertexColorAsEmission, s.fogMode,
                           s.texUnitCount);
}

// Compares the stages (equal counts) by cube map and generation mode and, with combiners, by the
// two combiner words; -1, 0 or 1.
int CompareStages(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b, bool combiners)
{
    // The first differing stage decides. With equal cube flags and generation modes {0, 4} against
    // {0, 2}, stage 0 ties and stage 1 answers 1, because 4 is greater than 2.
    for (int i = 0, n = StageCount(a); i < n; ++i)
    {
        auto left = std::make_tuple(a.texUnitCube[i], a.texUnitGen[i]);
        auto right = std::make_tuple(b.texUnitCube[i], b.texUnitGen[i]);
        if (left != right)
            return left < right ? -1 : 1;
        if (!combiners)
            continue;
        auto leftWords = std::make_tuple(a.texUnitColorCombiner[i], a.texUnitAlphaCombiner[i]);
        auto rightWords = std::make_tuple(b.texUnitColorCombiner[i], b.texUnitAlphaCombiner[i]);
        if (leftWords != rightWords)
            return leftWords < rightWords ? -1 : 1;
    }
    return 0;
}
} // namespace

bool FixedFunctionProgramKeyLessGLES20::operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
{
    auto left = VertexHead(a), right = VertexHead(b);
    if (left != right)
        return left < right;
    if (int stages = CompareStages(a, b, true))
        return stages < 0;
    return a.alphaTest < b.alphaTest;
}

bool FixedFunctionVertexKeyLessGLES20::operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
{
    auto left = VertexHead(a), right = VertexHead(b);
    if (left != right)
        return left < right;
    return CompareStages(a, b, false) < 0;
}

bool FixedFunctionFragmentKeyLessGLES20::operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
{
    // Lighting and texture-matrix fields are left out, so a lit and an unlit state can share a
    // fragment shader.
    auto left = std::make_tuple(a.fogMode, a.texUnitCount), right = std::make_tuple(b.fogMode, b.texUnitCount);
    if (left != right)
        return left < right;
    if (int stages = CompareStages(a, b, true))
        return stages < 0;
    return a.alphaTest < b.alphaTest;
}
