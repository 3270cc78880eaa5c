#include "Runtime/Animation/Motion.h"

void RegisterMotionClassID()
{
    RegisterClassCallbacks(Motion::kClassID, [] { RegisterEngineClass<Motion>(); }, nullptr, nullptr, nullptr);
}
