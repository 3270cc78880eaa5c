/*
 * Fills, checks and serializes a texture's sampler settings and hands them to the graphics device.
 * The anisotropy limits are shared by all textures and applied only when a level is computed for
 * the device, so the stored level stays as it was set.
 */
#include "Runtime/Graphics/TextureSettings.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/SerializeUtility.h"

void InitGLTextureSettings(GLTextureSettings& settings)
{
    settings.m_FilterMode = kTexFilterBilinear;
    settings.m_Aniso = 1;
    settings.m_MipBias = 0.0f;
    settings.m_WrapMode = kTexWrapRepeat;
}

namespace
{
int gUserMinAniso = 1;
int gUserMaxAniso = 16;
} // namespace

// Leaves anisotropy alone, because GetEffectiveAnisoLevel bounds it later.
void CheckGLTextureSettingsConsistency(GLTextureSettings& settings)
{
    settings.m_FilterMode = std::clamp(settings.m_FilterMode, 0, 2);
    settings.m_WrapMode = std::clamp(settings.m_WrapMode, 0, 1);
}

// Only stores the limits, in any order. A texture gets them the next time
// ApplyTextureSettingsToDevice runs for it.
void SetTextureAnisoLimits(int minAniso, int maxAniso)
{
    gUserMinAniso = minAniso;
    gUserMaxAniso = maxAniso;
}

void GetTextureAnisoLimits(int& minAniso, int& maxAniso)
{
    minAniso = gUserMinAniso;
    maxAniso = gUserMaxAniso;
}

// Level 1 is still raised by the minimum, while 0 is not: with limits 2 and 8, a level of 1 gives
// 2, 16 gives 8 and 0 gives 1.
int GetEffectiveAnisoLevel(const GLTextureSettings& settings)
{
    if (settings.m_Aniso == 0 || settings.m_FilterMode == kTexFilterNearest)
        return 1;
    // Limits set out of order keep the maximum as the last word, never an invalid clamp.
    return std::min(std::max(settings.m_Aniso, gUserMinAniso), gUserMaxAniso);
}

void ApplyTextureSettingsToDevice(const GLTextureSettings& settings, TextureID texture, int dimension, bool hasMipMap,
                                  int colorSpace)
{
    (void)colorSpace;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || texture == 0)
        return;
    // A texture read on the loading thread is uploaded before its consistency check: the device
    // gets the modes as the check will leave them.
    GLTextureSettings checked = settings;
    CheckGLTextureSettingsConsistency(checked);
    device->SetTextureParams(texture, dimension, TextureFilterMode(checked.m_FilterMode), TextureWrapMode(checked.m_WrapMode),
                             GetEffectiveAnisoLevel(checked), hasMipMap);
}

// One body serves writing, reading, reference remapping and type trees, which keeps field order
// and names the same in all four.
template<class TransferFunction>
void GLTextureSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_FilterMode, "m_FilterMode");
    transfer.Transfer(m_Aniso, "m_Aniso");
    transfer.Transfer(m_MipBias, "m_MipBias");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
}

// The template body is visible only in this source file, so a transfer type used elsewhere needs
// its instantiation here to link.
template void GLTextureSettings::Transfer(BinaryWriteTransfer& transfer);
template void GLTextureSettings::Transfer(BinaryReadTransfer& transfer);
template void GLTextureSettings::Transfer(PPtrRemapTransfer& transfer);
template void GLTextureSettings::Transfer(TypeTreeTransfer& transfer);
