#pragma once

#include <string>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
// A node of the mix tree: its channels and child groups are summed, run through its DSP chain
// (in the order the units were added), scaled by its volume and added into its parent.
class ChannelGroup
{
public:
    Result release();
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setMute(bool mute);
    Result setPaused(bool paused);
    Result addGroup(ChannelGroup* group);
    Result getParentGroup(ChannelGroup** group);
    Result getNumGroups(int* count);
    Result getName(char* name, int length);
    // Appends the unit to the chain (taken out of any other chain first is the caller's duty).
    Result addDSP(DSP* dsp, void* connection);
    // The group's own head unit; disconnectAll on it cuts the group from its parent.
    Result getDSPHead(DSP** dsp);
    Result getWaveData(float* values, int numValues, int channelOffset);
    Result getSpectrum(float* values, int numValues, int channelOffset, int window);

    // Kit internals (the lock is held).
    ChannelGroup(System& system, const char* name);
    ~ChannelGroup();
    void RemoveChild(ChannelGroup* child);
    void RemoveDSP(DSP* dsp);

    System& m_System;
    std::string m_Name;
    float m_Volume = 1.0f;
    bool m_Mute = false;
    bool m_Paused = false;
    bool m_OutputCut = false;
    ChannelGroup* m_Parent = nullptr;
    std::vector<ChannelGroup*> m_Children;
    std::vector<DSP*> m_Chain;
    DSP* m_Head = nullptr;
    std::vector<float> m_Buffer;     // this block's mix, stereo
    std::vector<float> m_LastBlock;  // the last finished mix, stereo
};
} // namespace SoundKit
