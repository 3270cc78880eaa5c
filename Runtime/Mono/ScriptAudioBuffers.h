#pragma once

#include <map>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The managed float arrays through which script-fed clips and script filters see their samples:
// one array per block size, made on first use and pinned for good, so the runtime's objects
// always carry their true length and the copies in and out never move. The audio manager owns the
// instance (made here on first use). Called from the sound layer's threads with its mixer lock
// held, which serialises them.
class ScriptAudioBuffers : public AudioScriptBuffers
{
public:
    ~ScriptAudioBuffers() override;
    // An array of exactly count floats (count above 0); null when the runtime is not up.
    MonoArray* GetArray(int count);

    // The manager's instance, made when missing.
    static ScriptAudioBuffers* Get();

private:
    struct Pinned
    {
        MonoArray* array;
        uint32_t handle;
    };
    std::map<int, Pinned> m_Arrays;
};
