#pragma once

// What audio sees of the script components' filters: the scripting host's filter unit derives
// from AudioScriptFilter (a unit's user data points at it, so a source can tell a script filter
// from a built-in one), and a script component offers its unit through AudioScriptFilterOwner.

class AudioSource;
namespace SoundKit
{
class DSP;
}

class AudioScriptFilter
{
public:
    virtual ~AudioScriptFilter() = default;
    // The source that plays this unit as its own sound, or null.
    AudioSource* m_PlayingSource = nullptr;
};

class AudioScriptFilterOwner
{
public:
    virtual ~AudioScriptFilterOwner() = default;
    // The unit, made first when the script reads filter blocks and its game object is active;
    // null otherwise.
    virtual SoundKit::DSP* GetOrCreateAudioFilterDSP() = 0;
    // The unit without making it.
    virtual SoundKit::DSP* GetAudioFilterDSP() = 0;
    // Releases the unit and forgets the filter (the sound system shuts down).
    virtual void DestroyAudioFilter() = 0;
};
