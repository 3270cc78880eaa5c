#include "Runtime/Shaders/SubProgram.h"

namespace ShaderScript
{
namespace
{
GpuProgramParameters* Collecting(GpuProgramParameters* sets, int count, UsedPropertyCollector* collector)
{
    for (int i = 0; i < count; ++i)
        sets[i].SetCollector(collector);
    return sets;
}
} // namespace

SubProgram::SubProgram(const std::string& text, std::vector<std::string>& errors, UsedPropertyCollector* collector)
    : m_Text(text), m_Program(CreateGpuProgram(text, errors, Collecting(m_Params, kFogVariantCount, collector)))
{
    // Fog variants built later read the same properties; the collector is not kept.
    Collecting(m_Params, kFogVariantCount, nullptr);
}

SubProgram::~SubProgram() = default;
} // namespace ShaderScript
