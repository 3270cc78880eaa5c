/*
 * Yields a stage's constant colour: the sheet's vector when constantColorName is valid, else the
 * stage's own floats.
 */
#include "Runtime/Shaders/TexEnvStage.h"

#include "Runtime/Shaders/PropertySheet.h"

#include <cstring>

void TexEnvStage::ResolveConstantColor(const PropertySheet& sheet, float color[4]) const
{
    if (constantColorName.IsValid())
        sheet.GetVector(constantColorName, color);
    else
        std::memcpy(color, constantColor, sizeof(constantColor));
}
