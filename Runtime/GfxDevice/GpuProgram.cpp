/*
 * Recognises a shader text by its prefix, makes the OpenGL ES 2.0 program for it, and keeps the
 * tables of parameters a program reads. IsGpuProgramSupported and CreateGpuProgram test the same
 * prefix lists in the same order, so a prefix added to a list changes both answers. Parameters are
 * appended unsorted and mark the tables as changed; the first read of the values or the name index
 * then sorts them inside const methods, so even a read may write and needs the same thread rules
 * as a change.
 */
#include "Runtime/GfxDevice/GpuProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
constexpr std::string_view kOtherAPIPrefixes[] = {
    "!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL", "!!GLES3"};
constexpr std::string_view kSilentPrefixes[] = {
    "vs_1_1", "vs_2_0", "vs_3_0", "ps_2_0", "ps_3_0", "vs_4_0_level_9", "ps_4_0_level_9", "vs_dx11", "vs_4_0",
    "vs_5_0", "ps_dx11", "ps_4_0", "ps_5_0", "gs_4_0", "gs_5_0", "hs_5_0", "ds_5_0", "vs_360", "ps_360",
    "sce_vp_rsx", "sce_fp_rsx", "agal_vs", "agal_ps"};
// "!!GLES3" also starts with this text, so kOtherAPIPrefixes has to be tested first; otherwise
// such a text would be taken for an OpenGL ES 2.0 program with "3" left at the front of its
// source.
constexpr std::string_view kGlesPrefix = "!!GLES";
constexpr std::string_view kATIPrefix = "!!ATIfs1.0";

// A text shorter than the prefix compares unequal, so an empty text matches none of the prefixes.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

template<size_t N>
bool StartsWithAny(const std::string& text, const std::string_view (&prefixes)[N])
{
    for (std::string_view prefix : prefixes)
        if (StartsWith(text, prefix))
            return true;
    return false;
}

int CurrentRenderer()
{
    const GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr ? device->GetRenderer() : 0;
}

// Both OpenGL ES 2.0 renderer kinds.
bool RunsGles(int renderer) { return renderer == kGfxRendererOpenGLES20 || renderer == 10; }

void PrintATIMessage() { ConsolePrintf("@TODO: found ATIfs1.0 shader; those are not supported anymore\n"); }
} // namespace

void GpuProgramParameters::Report(int id, int size)
{
    // The size grows on each call, while the collector counts an ID only on its first insertion:
    // the same vector added twice gives 32 here and 16 in byteCount.
    m_ValueSize += size;
    Changed();
    if (m_Collector != nullptr && id < kFirstBuiltinID && id >= 0 && m_Collector->ids.insert(id).second)
        m_Collector->byteCount += size;
}

void GpuProgramParameters::AddVectorParam(const std::string& name, int location, int width)
{
    // A built-in ends here: it gets no entry in m_Values and adds nothing to the value size.
    if (m_Builtins.CheckVectorParam(name.c_str(), location, width))
        return;
    const int id = FastPropertyName(name).index;
    m_Values.push_back(ValueParameter{id, name, location, 1, 1, uint8_t(width)});
    Report(id, kVectorValueSize);
}

void GpuProgramParameters::AddMatrixParam(const std::string& name, int location, int rows, int columns)
{
    if (m_Builtins.CheckMatrixParam(name.c_str(), location, rows, columns))
        return;
    const int id = FastPropertyName(name).index;
    m_Values.push_back(ValueParameter{id, name, location, 1, uint8_t(rows), uint8_t(columns)});
    Report(id, kMatrixValueSize);
}

void GpuProgramParameters::AddTextureParam(const std::string& name, int location, int dimension)
{
    const int id = FastPropertyName(name).index;
    // The list is not sorted later, because an entry's position is its texture unit.
    m_Textures.push_back(TextureParameter{id, name, location, -1, dimension});
    Report(id, kTextureValueSize);
}

void GpuProgramParameters::AddBufferParam(const std::string& name, int index)
{
    const int id = FastPropertyName(name).index;
    m_Buffers.push_back(BufferParameter{id, index});
    Report(id, kBufferValueSize);
}

void GpuProgramParameters::MakeReady() const
{
    if (m_State == kStateReady)
        return;
    // The stable sort keeps parameters with equal IDs in the order they were added, so FindParam
    // gives the first of them. Entries move, so a pointer from FindParam holds only until the next
    // parameter is added.
    std::stable_sort(m_Values.begin(), m_Values.end(),
                     [](const ValueParameter& a, const ValueParameter& b) { return a.id < b.id; });
    m_NameIndex.clear();
    m_NameIndex.reserve(m_Values.size());
    // Built after the sort because it stores positions: position 3 becomes 0x0003FFFF, and
    // FindParam shifts right by 16 to get 3 back. The position has 16 bits, so it must stay below
    // 65536.
    for (size_t i = 0; i < m_Values.size(); ++i)
        m_NameIndex.push_back(NameIndexEntry{m_Values[i].id, int(0xFFFFu | (uint32_t(i) << 16))});
    std::stable_sort(m_NameIndex.begin(), m_NameIndex.end(),
                     [](const NameIndexEntry& a, const NameIndexEntry& b) { return a.id < b.id; });
    m_State = kStateReady;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindParam(int propertyID) const
{
    MakeReady();
    auto found = std::lower_bound(m_NameIndex.begin(), m_NameIndex.end(), propertyID,
                                  [](const NameIndexEntry& entry, int id) { return entry.id < id; });
    if (found == m_NameIndex.end() || found->id != propertyID)
        return nullptr;
    return &m_Values[size_t(uint32_t(found->kindAndPosition) >> 16)];
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindParam(const std::string& name) const
{
    return FindParam(FastPropertyName(name).index);
}

bool IsGpuProgramSupported(const std::string& text)
{
    const int renderer = CurrentRenderer();
    if (renderer == 4)
        return true;
    if (StartsWithAny(text, kOtherAPIPrefixes))
        return false;
    if (StartsWith(text, kGlesPrefix))
        return RunsGles(renderer);
    if (StartsWith(text, kATIPrefix))
    {
        PrintATIMessage();
        return false;
    }
    // Unknown texts, empty texts and "!!error" answer true here; CreateGpuProgram is what reports
    // them.
    return !StartsWithAny(text, kSilentPrefixes);
}

std::unique_ptr<GpuProgram> CreateGpuProgram(const std::string& text, std::vector<std::string>& errors,
                                             GpuProgramParameters* parameterSets, ChannelBindings* channels)
{
    if (StartsWithAny(text, kOtherAPIPrefixes))
        return nullptr;
    if (StartsWith(text, kGlesPrefix))
    {
        GfxDeviceGLES20* device = dynamic_cast<GfxDeviceGLES20*>(GetGfxDevicePtr());
        if (device == nullptr)
            return nullptr;
        return std::make_unique<GlslGpuProgramGLES20>(*device, text.substr(kGlesPrefix.size()), parameterSets,
                                                      channels);
    }
    if (StartsWith(text, kATIPrefix))
    {
        PrintATIMessage();
        return nullptr;
    }
    if (StartsWithAny(text, kSilentPrefixes))
        return nullptr;
    // This text leaves errors untouched; the two cases below add an entry.
    if (text == "!!error")
        ConsolePrintf("Shader had programs with errors, disabling subshader\n");
    else if (text.empty())
        errors.push_back("Empty program string");
    else
        errors.push_back("Unrecognized program string: " + text.substr(0, 10) + " ...");
    return nullptr;
}
