/*
 * Flattens a pass's stages into device records, index for index. Texture and matrix stay property
 * IDs, while the dimension and constant colour are looked up at the time of the call.
 */
#include "Runtime/Shaders/PassTextureStage.h"

#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

void ResolveTextureStages(const PassTextureStage* stages, int count, const PropertySheet* sheet, TextureStage* out)
{
    const PropertySheet& values = sheet != nullptr ? *sheet : GetGlobalProperties();
    for (int i = 0; i < count; ++i)
    {
        const PassTextureStage& stage = stages[i];
        TextureStage& record = out[i];
        record.textureID = stage.textureName.index;
        record.matrixID = stage.matrixName.index;
        record.colorCombiner = stage.colorCombiner;
        record.alphaCombiner = stage.alphaCombiner;
        const TexEnv* env = values.FindTexEnv(stage.textureName);
        record.dimension = env != nullptr ? env->GetDimension() : kTexDim2D;
        record.hasConstantColor = stage.hasConstantColor;
        // Without a constant colour record.constantColor keeps its old contents, so readers must
        // test hasConstantColor first.
        if (stage.hasConstantColor)
            stage.constantColor.Resolve(record.constantColor, &values);
    }
}
