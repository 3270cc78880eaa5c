#include "Runtime/Shaders/SubProgram.h"

namespace ShaderScript
{
SubProgram::SubProgram(const std::string& text, std::vector<std::string>& errors)
    : m_Text(text), m_Program(CreateGpuProgram(text, errors, m_Params))
{
}

SubProgram::~SubProgram() = default;
} // namespace ShaderScript
