#include "Runtime/Graphics/TextureSettings.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/SerializeUtility.h"

void InitGLTextureSettings(GLTextureSettings& settings)
{
    settings.m_FilterMode = kTexFilterBilinear;
    settings.m_Aniso = 1;
    settings.m_MipBias = 0.0f;
    settings.m_WrapMode = kTexWrapRepeat;
}

void ApplyTextureSettingsToDevice(const GLTextureSettings& settings, TextureID texture, int dimension, bool hasMipMap,
                                  int colorSpace)
{
    (void)colorSpace;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || texture == 0)
        return;
    device->SetTextureParams(texture, dimension, TextureFilterMode(settings.m_FilterMode), TextureWrapMode(settings.m_WrapMode),
                             settings.m_Aniso, hasMipMap);
}

template<class TransferFunction>
void GLTextureSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_FilterMode, "m_FilterMode");
    transfer.Transfer(m_Aniso, "m_Aniso");
    transfer.Transfer(m_MipBias, "m_MipBias");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
}

template void GLTextureSettings::Transfer(BinaryWriteTransfer& transfer);
template void GLTextureSettings::Transfer(BinaryReadTransfer& transfer);
template void GLTextureSettings::Transfer(PPtrRemapTransfer& transfer);
template void GLTextureSettings::Transfer(TypeTreeTransfer& transfer);
