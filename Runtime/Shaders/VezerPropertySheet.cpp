/*
 * Keeps a material's saved values and exchanges them with run-time sheets. AddNewShaderscriptProps
 * fills gaps in the three maps from a shader's default sheet, and AssignDefinedPropertiesTo copies
 * saved values into a sheet, converting declared colours on the way. Both translate between the
 * sheet's raw integer IDs and the FastPropertyName keys used here. Filling from defaults or from
 * another saved sheet inserts without replacing, so repeating it changes nothing.
 */
#include "Runtime/Shaders/VezerPropertySheet.h"

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
// Meta flag of the placement vectors' nodes.
constexpr uint32_t kPlacementVectorFlag = 0x200000;
} // namespace

template<class TransferFunction>
void VezerTexEnv::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the stored order. Reading and writing stay in step because both
    // go through this one function.
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Scale, "m_Scale", kPlacementVectorFlag);
    transfer.Transfer(m_Offset, "m_Offset", kPlacementVectorFlag);
}

template<class TransferFunction>
void VezerPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_TexEnvs, "m_TexEnvs");
    transfer.Transfer(m_Floats, "m_Floats");
    transfer.Transfer(m_Colors, "m_Colors");
}

// The template bodies are in this source file, so a transfer type used elsewhere needs its
// instantiation here or the link fails.
template void VezerPropertySheet::Transfer(BinaryWriteTransfer& transfer);
template void VezerPropertySheet::Transfer(BinaryReadTransfer& transfer);
template void VezerPropertySheet::Transfer(PPtrRemapTransfer& transfer);
template void VezerPropertySheet::Transfer(TypeTreeTransfer& transfer);

ColorRGBAf ColorToSheetSpace(const PropertySheet& sheet, FastPropertyName name, const ColorRGBAf& color)
{
    if (GetActiveColorSpace() != kLinearColorSpace || !sheet.IsColorProperty(name))
        return color;
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

void VezerPropertySheet::AddNewShaderscriptProps(const PropertySheet& defaults)
{
    for (const auto& [id, value] : defaults.GetFloats())
    {
        FastPropertyName name;
        name.index = id;
        m_Floats.try_emplace(name, value);
    }

    // The companions of the textures are the sheet's own bookkeeping, not properties of their own.
    const auto& texEnvs = defaults.GetTexEnvs();
    // A companion is recognised by address: the texture entry points at the very array inside the
    // sheet's vector map. The argument must therefore refer into that map; a copy would match
    // nothing and the companions would be saved as colours.
    auto isCompanion = [&](const std::array<float, 4>& vector) {
        for (const auto& entry : texEnvs)
            if (entry.second.st == &vector || entry.second.texelSize == &vector)
                return true;
        return false;
    };
    for (const auto& entry : defaults.GetVectors())
    {
        if (isCompanion(entry.second))
            continue;
        FastPropertyName name;
        name.index = entry.first;
        const std::array<float, 4>& v = entry.second;
        m_Colors.try_emplace(name, v[0], v[1], v[2], v[3]);
    }

    for (const auto& [id, entry] : texEnvs)
    {
        FastPropertyName name;
        name.index = id;
        if (m_TexEnvs.count(name) != 0)
            continue;
        // Column-major: the scale on the diagonal, the translation in the last column.
        const float* m = entry.texEnv->GetMatrix();
        VezerTexEnv saved;
        // A default matrix with scale (2, 3) and offset (0.5, 0) has m[0] = 2, m[5] = 3, m[12] =
        // 0.5 and m[13] = 0.
        saved.m_Scale = Vector2f(m[0], m[5]);
        saved.m_Offset = Vector2f(m[12], m[13]);
        m_TexEnvs.emplace(name, saved);
    }
}

void VezerPropertySheet::AssignDefinedPropertiesTo(PropertySheet& sheet) const
{
    // Only entries the sheet has are set, so its maps can be walked while their values change.
    for (const auto& [id, value] : sheet.GetFloats())
    {
        FastPropertyName name;
        name.index = id;
        auto saved = m_Floats.find(name);
        if (saved != m_Floats.end())
            sheet.SetFloat(name, saved->second);
    }
    for (const auto& entry : sheet.GetVectors())
    {
        FastPropertyName name;
        name.index = entry.first;
        auto saved = m_Colors.find(name);
        if (saved == m_Colors.end())
            continue;
        // The saved colour stays in gamma space and a copy is converted, so assigning twice does
        // not convert twice.
        const ColorRGBAf color = ColorToSheetSpace(sheet, name, saved->second);
        sheet.SetVector(name, color.GetPtr());
    }
    for (const auto& entry : sheet.GetTexEnvs())
    {
        FastPropertyName name;
        name.index = entry.first;
        auto saved = m_TexEnvs.find(name);
        if (saved == m_TexEnvs.end())
            continue;
        Texture* texture = saved->second.m_Texture.Get();
        sheet.SetTextureWithPlacement(name, texture, saved->second.m_Scale.x, saved->second.m_Scale.y,
                                      saved->second.m_Offset.x, saved->second.m_Offset.y);
    }
}

void VezerPropertySheet::CopyMissingFrom(const VezerPropertySheet& other)
{
    // An insert leaves an existing key alone: with 0.5 saved here and 0.8 in other, 0.5 stays.
    for (const auto& entry : other.m_Floats)
        m_Floats.insert(entry);
    for (const auto& entry : other.m_Colors)
        m_Colors.insert(entry);
    for (const auto& entry : other.m_TexEnvs)
        m_TexEnvs.insert(entry);
}
