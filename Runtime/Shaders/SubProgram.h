#pragma once

// One GPU program of a shader pass: its text, the program object of the active device, and the
// four parameter sets the program fills (one per fog variant: none, linear, exponential,
// exponential squared).

#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GpuProgram.h"

#include <memory>
#include <string>
#include <vector>

namespace ShaderScript
{
class SubProgram
{
public:
    static constexpr int kFogVariantCount = 4;

    // Creates the program for the text on the active device; errors collects what the text lacks,
    // collector (optional, the shader's) the properties the program reads.
    SubProgram(const std::string& text, std::vector<std::string>& errors, UsedPropertyCollector* collector = nullptr);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    const std::string& GetText() const { return m_Text; }
    // Null when the active device has no program for the text.
    GpuProgram* GetGpuProgram() const { return m_Program.get(); }
    GpuProgramParameters& GetParams(int fogVariant) { return m_Params[fogVariant & 3]; }
    // The source channels the program's vertex inputs read, bound when the program was made.
    const ChannelBindings& GetChannels() const { return m_Channels; }
    // The builder binds the text's own Bind statements here when the program bound nothing.
    ChannelBindings& GetChannels() { return m_Channels; }

private:
    std::string m_Text;
    // Declared before the program, which keeps pointers into them.
    GpuProgramParameters m_Params[kFogVariantCount];
    ChannelBindings m_Channels;
    std::unique_ptr<GpuProgram> m_Program;
};
} // namespace ShaderScript
