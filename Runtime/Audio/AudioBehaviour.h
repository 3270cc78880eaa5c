#pragma once

#include "Runtime/Misc/Behaviour.h"

// The common base of the audio listener and source; no fields or behaviour of its own.
class AudioBehaviour : public Behaviour
{
public:
    static constexpr int kClassID = kClassAudioBehaviour;
    AudioBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
};

void RegisterAudioBehaviourClassID();
