/*
 * Registers AudioBehaviour with the engine under its class ID.
 */
#include "Runtime/Audio/AudioBehaviour.h"

void RegisterAudioBehaviourClassID()
{
    RegisterClassCallbacks(kClassAudioBehaviour, [] { RegisterEngineClass<AudioBehaviour>(); }, nullptr, nullptr, nullptr);
}
