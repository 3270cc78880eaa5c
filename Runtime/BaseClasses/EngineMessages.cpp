#include "Runtime/BaseClasses/EngineMessages.h"

#define VEZER_DEFINE_ENGINE_MESSAGE(variable, name, parameterType, options, scriptClass) \
    EngineMessage variable(name, options, parameterType, scriptClass);
VEZER_ENGINE_MESSAGES(VEZER_DEFINE_ENGINE_MESSAGE)
#undef VEZER_DEFINE_ENGINE_MESSAGE

void RegisterBuiltinMessages()
{
    // The records above are defined at static initialisation of this file; calling this only makes
    // sure the linker keeps it.
}
