#pragma once

// A parameter set with every kind of parameter, for the tests of the set and of its value buffer.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/FastPropertyName.h"

inline int ID(const char* name) { return FastPropertyName(name).index; }

// Every kind of parameter, added in an order unrelated to their IDs.
inline void AddEveryKind(GpuProgramParameters& params)
{
    params.AddVectorParam("_PrepZed", 3, 4);
    params.AddMatrixParam("_PrepMatrix", 1, 4, 4);
    params.AddVectorParam("_PrepAlpha", 2, 1);
    params.AddTextureParam("_PrepTex", 4, kTexDim2D);
    params.AddBufferParam("_PrepBuffer", 0);
}
