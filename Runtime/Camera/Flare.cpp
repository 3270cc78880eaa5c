/*
 * Loads, stores and resets the flare description that the flare drawing reads. Transfer moves the
 * texture reference, layout, elements and fog switch, and turns a truncated read into an empty
 * flare. The half texel is derived, not stored: a value of -1 marks it as unmeasured, loading and
 * SetTexture set that mark, and GetHalfTexel replaces it on demand.
 */
#include "Runtime/Camera/Flare.h"

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <string>

template<class TransferFunction>
void FlareElement::Transfer(TransferFunction& transfer)
{
    // The order follows the struct: 4 + 4 + 4 + 16 bytes and four switches make the 32 bytes of
    // the fixed layout. Changing one means changing the other.
    transfer.Transfer(m_ImageIndex, "m_ImageIndex", 0x800);
    transfer.Transfer(m_Position, "m_Position", 0x800);
    transfer.Transfer(m_Size, "m_Size", 0x800);
    transfer.Transfer(m_Color, "m_Color", 0x800);
    // The field is a byte in memory but is recorded under the type name bool.
    transfer.TransferWithTypeString(m_UseLightColor, "m_UseLightColor", "bool");
    transfer.TransferWithTypeString(m_Rotate, "m_Rotate", "bool");
    transfer.TransferWithTypeString(m_Zoom, "m_Zoom", "bool");
    transfer.TransferWithTypeString(m_Fade, "m_Fade", "bool");
}

IMPLEMENT_OBJECT_SERIALIZE(Flare)

template<class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", 0x800);
    // The texture is the only reference in this class's own fields. The else matters: it keeps the
    // code below from being instantiated for the remap type.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_TextureLayout, "m_TextureLayout", 0x800);
        // The elements may lie in the file's resource image (a count and an offset in the stream);
        // a block that does not lie inside it reads as none.
        if constexpr (TransferFunction::IsReading())
            transfer.GetCache().ActivateResourceImage(kResourceImage);
        transfer.Transfer(m_Elements, "m_Elements", 0x800);
        transfer.Transfer(m_UseFog, "m_UseFog");
        // Tested after the last field, so running out of data in any earlier one is caught too.
        if constexpr (TransferFunction::IsReading())
            if (transfer.GetCache().IsOutOfBounds())
            {
                m_Elements.clear();
                m_TextureLayout = 0;
                m_FlareTexture = nullptr;
                ErrorString((std::string("The flare '") + GetName() + "' is corrupt (its data ends early): it loads empty.").c_str());
            }
    }
}

template void Flare::Transfer(BinaryWriteTransfer& transfer);
template void Flare::Transfer(BinaryReadTransfer& transfer);
template void Flare::Transfer(PPtrRemapTransfer& transfer);
template void Flare::Transfer(TypeTreeTransfer& transfer);

void Flare::Reset()
{
    NamedObject::Reset();
    FlareElement element = {};
    element.m_ImageIndex = 0;
    element.m_Position = 0.0f;
    element.m_Size = 0.5f;
    element.m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 0.0f);
    element.m_UseLightColor = 1;
    element.m_Rotate = 0;
    element.m_Zoom = 1;
    element.m_Fade = 1;
    // Replaces whatever elements were there, leaving exactly one.
    m_Elements.assign(1, element);
    m_TextureLayout = 0;
    m_UseFog = true;
}

void Flare::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeAfterLoad(mode);
    m_HalfTexelX = m_HalfTexelY = -1.0f;
}

Texture* Flare::GetTexture() const { return m_FlareTexture; }

void Flare::SetTexture(Texture* texture)
{
    // The old measurement belongs to the previous texture.
    m_FlareTexture = texture;
    m_HalfTexelX = m_HalfTexelY = -1.0f;
}

void Flare::GetHalfTexel(float& x, float& y)
{
    // Testing x alone is enough, since both values are always set together. A texel size of 1/256
    // gives 1/512; without a texture the stored 0 counts as measured.
    if (m_HalfTexelX == -1.0f)
    {
        Texture* texture = m_FlareTexture;
        m_HalfTexelX = texture != nullptr ? 0.5f * texture->GetTexelSizeX() : 0.0f;
        m_HalfTexelY = texture != nullptr ? 0.5f * texture->GetTexelSizeY() : 0.0f;
    }
    x = m_HalfTexelX;
    y = m_HalfTexelY;
}

void RegisterFlareClassID()
{
    RegisterClassCallbacks(Flare::kClassID, [] { RegisterEngineClass<Flare>(); }, nullptr, nullptr, nullptr);
}
