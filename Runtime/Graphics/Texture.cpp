#include "Runtime/Graphics/Texture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/SerializeUtility.h"

Texture::Texture(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    InitGLTextureSettings(m_TextureSettings);
    if (GfxDevice* device = GetGfxDevicePtr())
        m_TexID = device->CreateTextureID();
}

void Texture::ApplySettings()
{
    ApplyTextureSettingsToDevice(m_TextureSettings, m_TexID, GetDimension(), HasMipMap(), m_ColorSpace);
}

void Texture::SetFilterMode(int mode)
{
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
    m_TextureSettings.m_Aniso = level;
    ApplySettings();
}

IMPLEMENT_OBJECT_SERIALIZE(Texture)

template<class TransferFunction>
void Texture::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
}

template void Texture::Transfer(BinaryWriteTransfer& transfer);
template void Texture::Transfer(BinaryReadTransfer& transfer);
template void Texture::Transfer(PPtrRemapTransfer& transfer);
template void Texture::Transfer(TypeTreeTransfer& transfer);

void RegisterTextureClassID()
{
    RegisterClassCallbacks(kClassTexture, [] { RegisterEngineClass<Texture>(); }, nullptr, nullptr, nullptr);
}
