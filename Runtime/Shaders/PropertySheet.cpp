#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstring>

namespace
{
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

PropertySheet& GetGlobalProperties()
{
    static PropertySheet sheet;
    return sheet;
}

bool PropertySheet::IsGlobal() const { return this == &GetGlobalProperties(); }

void PropertySheet::SetFloat(FastPropertyName name, float value)
{
    if (name.IsValid())
        m_Vectors[name.index] = {value, 0.0f, 0.0f, 0.0f};
}

void PropertySheet::SetVector(FastPropertyName name, const float value[4])
{
    if (name.IsValid())
        m_Vectors[name.index] = {value[0], value[1], value[2], value[3]};
}

void PropertySheet::SetVectorComponent(FastPropertyName name, int component, float value)
{
    if (name.IsValid() && component >= 0 && component < 4)
        m_Vectors[name.index][size_t(component)] = value;
}

void PropertySheet::SetMatrix(FastPropertyName name, const float value[16])
{
    if (!name.IsValid())
        return;
    std::array<float, 16>& slot = m_Matrices[name.index];
    std::memcpy(slot.data(), value, sizeof(float) * 16);
}

TexEnv& PropertySheet::SetTexture(FastPropertyName name, TextureID texture, int dimension)
{
    TexEnv& env = m_TexEnvs[name.index];
    env.SetTexture(texture, dimension);
    return env;
}

TexEnv* PropertySheet::GetTexEnv(FastPropertyName name)
{
    auto found = m_TexEnvs.find(name.index);
    return found != m_TexEnvs.end() ? &found->second : nullptr;
}

const TexEnv* PropertySheet::GetTexEnv(FastPropertyName name) const
{
    auto found = m_TexEnvs.find(name.index);
    return found != m_TexEnvs.end() ? &found->second : nullptr;
}

const TexEnv* PropertySheet::FindTexEnv(FastPropertyName name) const
{
    const TexEnv* env = GetTexEnv(name);
    if (env == nullptr && !IsGlobal())
        env = GetGlobalProperties().GetTexEnv(name);
    return env;
}

void PropertySheet::Clear()
{
    m_Vectors.clear();
    m_Matrices.clear();
    m_TexEnvs.clear();
}

PropertySheet::Source PropertySheet::GetFloat(FastPropertyName name, float& value) const
{
    float vector[4];
    const Source source = GetVector(name, vector);
    value = vector[0];
    return source;
}

PropertySheet::Source PropertySheet::GetVector(FastPropertyName name, float value[4]) const
{
    std::memset(value, 0, sizeof(float) * 4);
    if (!name.IsValid())
        return kSourceInvalid;
    if (name.IsBuiltin())
    {
        const GfxDevice* device = GetGfxDevicePtr();
        if (name.IsBuiltinVector() && device != nullptr && name.BuiltinIndex() < kBuiltinVectorCount)
            std::memcpy(value, device->GetBuiltinParamValues().vectors[name.BuiltinIndex()], sizeof(float) * 4);
        return kSourceBuiltin;
    }
    auto found = m_Vectors.find(name.index);
    if (found != m_Vectors.end())
    {
        std::memcpy(value, found->second.data(), sizeof(float) * 4);
        return kSourceSheet;
    }
    if (!IsGlobal() && GetGlobalProperties().GetVector(name, value) == kSourceSheet)
        return kSourceGlobal;
    return kSourceNotFound;
}

PropertySheet::Source PropertySheet::GetMatrix(FastPropertyName name, float value[16]) const
{
    std::memcpy(value, kIdentity, sizeof(kIdentity));
    if (!name.IsValid())
        return kSourceInvalid;
    if (name.IsBuiltin())
    {
        const GfxDevice* device = GetGfxDevicePtr();
        if (name.IsBuiltinMatrix() && device != nullptr && name.BuiltinIndex() < kBuiltinMatrixCount)
            std::memcpy(value, device->GetBuiltinParamValues().matrices[name.BuiltinIndex()], sizeof(float) * 16);
        return kSourceBuiltin;
    }
    auto found = m_Matrices.find(name.index);
    if (found != m_Matrices.end())
    {
        std::memcpy(value, found->second.data(), sizeof(float) * 16);
        return kSourceSheet;
    }
    if (!IsGlobal() && GetGlobalProperties().GetMatrix(name, value) == kSourceSheet)
        return kSourceGlobal;
    return kSourceNotFound;
}

const float* PropertySheet::FindValueAddress(FastPropertyName name, bool matrix) const
{
    if (!name.IsValid())
        return nullptr;
    if (name.IsBuiltin())
    {
        GfxDevice* device = GetGfxDevicePtr();
        if (device == nullptr)
            return nullptr;
        const BuiltinShaderParamValues& builtins = device->GetBuiltinParamValues();
        if (matrix && name.IsBuiltinMatrix() && name.BuiltinIndex() < kBuiltinMatrixCount)
            return builtins.matrices[name.BuiltinIndex()];
        if (!matrix && name.IsBuiltinVector() && name.BuiltinIndex() < kBuiltinVectorCount)
            return builtins.vectors[name.BuiltinIndex()];
        return nullptr;
    }
    if (matrix)
    {
        auto found = m_Matrices.find(name.index);
        if (found != m_Matrices.end())
            return found->second.data();
    }
    else
    {
        auto found = m_Vectors.find(name.index);
        if (found != m_Vectors.end())
            return found->second.data();
    }
    return IsGlobal() ? nullptr : GetGlobalProperties().FindValueAddress(name, matrix);
}

bool PropertySheet::GetVector(const std::string& name, float value[4])
{
    const Source source = GetVector(FastPropertyName(name), value);
    return source != kSourceNotFound && source != kSourceInvalid;
}

bool PropertySheet::GetMatrix(const std::string& name, float value[16])
{
    const Source source = GetMatrix(FastPropertyName(name), value);
    return source != kSourceNotFound && source != kSourceInvalid;
}

namespace
{
FastPropertyName PropertyOfID(int id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}
} // namespace

bool PropertySheet::GetVectorByID(int id, const std::string&, float value[4])
{
    const Source source = GetVector(PropertyOfID(id), value);
    return source != kSourceNotFound && source != kSourceInvalid;
}

bool PropertySheet::GetMatrixByID(int id, const std::string&, float value[16])
{
    const Source source = GetMatrix(PropertyOfID(id), value);
    return source != kSourceNotFound && source != kSourceInvalid;
}
