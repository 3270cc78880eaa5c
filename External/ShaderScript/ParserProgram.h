#pragma once

// The GPU programs of a pass as a ShaderScript text writes them: a Program block holds one
// SubProgram per platform and keyword variant, each with its compiled program text and the
// bindings its compiler listed.

#include <string>
#include <utility>
#include <vector>

#include "External/ShaderScript/ParserShaderState.h"

// A vector or matrix parameter: the property name, its register and its element (or row) count.
struct ParserProgramParameter
{
    std::string name;
    int index = 0;
    int count = 0;
};

struct ParserTextureParameter
{
    std::string name;
    int index = 0;
    int dimension = 0;  // texture dimension: 2 2D, 3 3D, 4 cube, 5 any
    int samplerIndex = 0;
};

// A buffer or a constant-buffer binding: name and index.
struct ParserBufferBinding
{
    std::string name;
    int index = 0;
};

struct ParserConstantBuffer
{
    std::string name;
    int size = 0;  // bytes
    std::vector<ParserProgramParameter> vectorParameters;
    std::vector<ParserProgramParameter> matrixParameters;
};

struct ParserSubProgram
{
    std::string programText;
    std::vector<ParserChannelBind> channelBinds;  // unchecked Bind statements, in order
    std::vector<std::string> keywords;           // the variant's shader keywords, as named
    std::vector<ParserProgramParameter> vectorParameters;
    std::vector<ParserProgramParameter> matrixParameters;
    std::vector<ParserTextureParameter> textures;
    std::vector<ParserBufferBinding> buffers;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserBufferBinding> constantBufferBindings;

    // The keyword list becomes exactly the names given.
    void SetSubProgramKeywords(std::vector<std::string> names) { keywords = std::move(names); }
    void AddConstantBuffer(const std::string& name, int size);
    void AddConstantBufferBinding(const std::string& name, int index);
    // Parameters go into the last declared constant buffer, else into the SubProgram's own lists.
    void AddVectorParameter(const std::string& name, int index, int count);
    void AddMatrixParameter(const std::string& name, int index, int rowCount);
    void AddTextureParameter(const std::string& name, int index, int dimension, int samplerIndex);
    void AddBuffer(const std::string& name, int index);
};

struct ParserProgram
{
    std::vector<ParserSubProgram> subPrograms;  // the SubProgram blocks taken, in text order
};
