/*
 * Builds the GPU program of one text and lets it fill the parameter sets and channel bindings kept
 * beside it. All four fog sets report to the collector during creation only.
 */
#include "Runtime/Shaders/SubProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"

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
    : m_Text(text)
{
    GpuProgramParameters* sets = Collecting(m_Params, kFogVariantCount, collector);
    // The device makes the program when there is one; otherwise the free function does, with the
    // same arguments.
    m_Program = IsGfxDevice() ? GetRealGfxDevice().CreateGpuProgram(text, errors, sets, &m_Channels)
                              : CreateGpuProgram(text, errors, sets, &m_Channels);
    // Fog variants built later read the same properties; the collector is not kept.
    Collecting(m_Params, kFogVariantCount, nullptr);
}

SubProgram::~SubProgram() = default;
} // namespace ShaderScript
