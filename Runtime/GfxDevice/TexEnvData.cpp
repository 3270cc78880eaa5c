/*
 * Unpacks a texture record's flag bits into arguments for two device calls; a unit outside 0 to 7
 * gets the binding alone.
 */
#include "Runtime/GfxDevice/TexEnvData.h"

#include "Runtime/GfxDevice/GfxDevice.h"

void ApplyTexEnvData(GfxDevice& device, int unit, int sampler, const TexEnvData& data)
{
    device.SetTexture(kShaderFragment, unit, sampler, data.textureID, data.GetDimension(), data.mipBias);
    if (unit >= 0 && unit < 8)
        device.SetTextureTransform(unit, data.GetDimension(), data.GetTexGen(), data.IsIdentity(), data.matrix);
}
