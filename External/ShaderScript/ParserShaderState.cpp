/*
 * Resets a state by assigning a default-constructed one over all earlier contents.
 */
#include "External/ShaderScript/ParserShaderState.h"

void InitBaseParserShaderState(ParserShaderState& state)
{
    state = ParserShaderState();
}
