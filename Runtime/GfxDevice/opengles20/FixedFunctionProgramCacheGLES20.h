#pragma once

// The device's caches of generated fixed-function shaders and programs: one vertex shader per
// vertex key, one fragment shader per fragment key and one program per program key, kept for the
// life of the device whatever the compile result. The device gives its compile and link steps:
//   compile(GLenum type, const std::string& text) -> shader name (0 when it did not compile),
//   link(vertex shader, fragment shader) -> Program.
// Main thread, with the device's context current.

#include "Runtime/GfxDevice/opengles20/FixedFunctionShaderGeneratorGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"

#include <GLES2/gl2.h>

#include <map>
#include <string>
#include <utility>

template<class Program>
class FixedFunctionProgramCacheGLES20
{
public:
    template<class Compile, class Link>
    Program& Get(const FixedFunctionStateGLES20& state, Compile&& compile, Link&& link)
    {
        auto found = m_Programs.find(state);
        if (found != m_Programs.end())
            return found->second;
        GLuint vertex = Shader(m_Vertex, state, GL_VERTEX_SHADER, compile);
        GLuint fragment = Shader(m_Fragment, state, GL_FRAGMENT_SHADER, compile);
        return m_Programs.emplace(state, link(vertex, fragment)).first->second;
    }

    // Forgets everything; deleteShader(name) is called for each compiled shader name, programs are
    // destroyed with the map.
    template<class DeleteShader>
    void Clear(DeleteShader&& deleteShader)
    {
        m_Programs.clear();
        for (auto& entry : m_Vertex)
            if (entry.second)
                deleteShader(entry.second);
        for (auto& entry : m_Fragment)
            if (entry.second)
                deleteShader(entry.second);
        m_Vertex.clear();
        m_Fragment.clear();
    }

    size_t ProgramCount() const { return m_Programs.size(); }
    size_t VertexShaderCount() const { return m_Vertex.size(); }
    size_t FragmentShaderCount() const { return m_Fragment.size(); }

private:
    template<class Map, class Compile>
    static GLuint Shader(Map& map, const FixedFunctionStateGLES20& state, GLenum type, Compile& compile)
    {
        auto found = map.find(state);
        if (found != map.end())
            return found->second;
        std::string text = type == GL_VERTEX_SHADER ? GenerateFixedFunctionVertexShader(state)
                                                    : GenerateFixedFunctionFragmentShader(state);
        GLuint name = compile(type, text);
        map.emplace(state, name);
        return name;
    }

    std::map<FixedFunctionStateGLES20, Program, FixedFunctionProgramKeyLessGLES20> m_Programs;
    std::map<FixedFunctionStateGLES20, GLuint, FixedFunctionVertexKeyLessGLES20> m_Vertex;
    std::map<FixedFunctionStateGLES20, GLuint, FixedFunctionFragmentKeyLessGLES20> m_Fragment;
};
