#pragma once

#include <string>
#include <vector>

class DataBuilder;
class Shader;

// Every shader of a build (the description's, the standard and the built-in ones), its text parsed
// for the null renderer, which keeps the programs of every platform: each message is an error
// naming the shader and its line. A shader that parses is known by the name its source gives: it
// takes that name unless it has one, materials refer to it as "#shader:<name>" (the first shader
// of a name keeps it), and the ScriptMapper's "m_Shaders" lists it under it.
class ShaderCheck
{
public:
    explicit ShaderCheck(DataBuilder& builder) : m_Builder(builder) {}

    // A shader made, with where it is described and its text.
    void Add(Shader& shader, const std::string& path, const std::string& text);
    // Once every shader is made.
    void Check();

private:
    struct ShaderText
    {
        Shader* shader;
        std::string path;
        std::string text;
    };

    DataBuilder& m_Builder;
    std::vector<ShaderText> m_Shaders;
};
