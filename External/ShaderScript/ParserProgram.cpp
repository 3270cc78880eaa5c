/*
 * Appends what a SubProgram declares to its lists, where the order of calls decides which constant
 * buffer receives a parameter.
 */
#include "External/ShaderScript/ParserProgram.h"

void ParserSubProgram::AddConstantBuffer(const std::string& name, int size)
{
    // From here on, vector and matrix parameters land in this buffer until another is declared;
    // there is no way back to the SubProgram's own lists.
    ParserConstantBuffer& buffer = constantBuffers.emplace_back();
    buffer.name = name;
    buffer.size = size;
}

void ParserSubProgram::AddConstantBufferBinding(const std::string& name, int index)
{
    // Bindings are kept apart by name and do not change which buffer receives parameters.
    constantBufferBindings.push_back({name, index});
}

void ParserSubProgram::AddVectorParameter(const std::string& name, int index, int count)
{
    std::vector<ParserProgramParameter>& list = constantBuffers.empty() ? vectorParameters : constantBuffers.back().vectorParameters;
    list.push_back({name, index, count});
}

void ParserSubProgram::AddMatrixParameter(const std::string& name, int index, int rowCount)
{
    std::vector<ParserProgramParameter>& list = constantBuffers.empty() ? matrixParameters : constantBuffers.back().matrixParameters;
    list.push_back({name, index, rowCount});
}

void ParserSubProgram::AddTextureParameter(const std::string& name, int index, int dimension, int samplerIndex)
{
    textures.push_back({name, index, dimension, samplerIndex});
}

void ParserSubProgram::AddBuffer(const std::string& name, int index)
{
    buffers.push_back({name, index});
}
