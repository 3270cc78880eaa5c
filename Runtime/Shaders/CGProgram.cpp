/*
 * Registers CGProgram through a callback that performs the engine class registration.
 */
#include "Runtime/Shaders/CGProgram.h"

void RegisterCGProgramClassID()
{
    RegisterClassCallbacks(kClassCGProgram, [] { RegisterEngineClass<CGProgram>(); }, nullptr, nullptr, nullptr);
}
