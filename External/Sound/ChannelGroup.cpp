/*
 * Keeps a tree of channel groups, each with volume, mute and pause settings, its own mixer head
 * and a chain of further DSPs. addGroup and release reshape the tree and addDSP the chain, and
 * they do it, like the setters, under the system lock. The head belongs to the group and dies with
 * it; chained DSPs are only linked and live on.
 */
#include "External/Sound/ChannelGroup.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "External/Sound/DSP.h"
#include "External/Sound/FrequencyBins.h"
#include "External/Sound/System.h"

namespace SoundKit
{
ChannelGroup::ChannelGroup(System& system, const char* name) : m_System(system), m_Name(name)
{
    m_Head = new DSP(system, kDSPTypeMixer);
    // The back link marks this DSP as a head, which addDSP then refuses to put in a chain.
    m_Head->m_HeadOf = this;
}

ChannelGroup::~ChannelGroup()
{
    // Chained DSPs outlive the group. Without this, a later addDSP would call RemoveDSP on the
    // deleted owner.
    for (DSP* dsp : m_Chain)
        dsp->m_Owner = nullptr;
    delete m_Head;
}

Result ChannelGroup::release()
{
    // Taken as a local because the member is gone after delete this; the guard then unlocks the
    // system's mutex, which is not part of the group.
    System& system = m_System;
    std::lock_guard<std::recursive_mutex> lock(system.Lock());
    ChannelGroup* master = nullptr;
    system.getMasterChannelGroup(&master);
    if (this == master)
        return kErrInvalidParam;
    if (m_Parent != nullptr)
        m_Parent->RemoveChild(this);
    // Children move up to the master, as they were never released.
    for (ChannelGroup* child : std::vector<ChannelGroup*>(m_Children))
        master->addGroup(child);
    system.ForgetGroup(this);
    delete this;
    return kOK;
}

Result ChannelGroup::setVolume(float volume)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Volume = volume;
    return kOK;
}

Result ChannelGroup::getVolume(float* volume)
{
    if (volume == nullptr)
        return kErrInvalidParam;
    *volume = m_Volume;
    return kOK;
}

Result ChannelGroup::setMute(bool mute)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Mute = mute;
    return kOK;
}

Result ChannelGroup::setPaused(bool paused)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Paused = paused;
    return kOK;
}

Result ChannelGroup::addGroup(ChannelGroup* group)
{
    if (group == nullptr || group == this)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Refuses a cycle by walking up from here: with A over B over C, C.addGroup(A) meets A after B
    // and fails before anything changes.
    for (ChannelGroup* up = this; up != nullptr; up = up->m_Parent)
        if (up == group)
            return kErrInvalidParam;
    if (group->m_Parent != nullptr)
        group->m_Parent->RemoveChild(group);
    group->m_Parent = this;
    group->m_OutputCut = false;
    m_Children.push_back(group);
    return kOK;
}

void ChannelGroup::RemoveChild(ChannelGroup* child)
{
    // The callers hold the lock. release loops over a copy of m_Children because each addGroup
    // comes through here and erases from that list.
    m_Children.erase(std::remove(m_Children.begin(), m_Children.end(), child), m_Children.end());
    child->m_Parent = nullptr;
}

Result ChannelGroup::getParentGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    *group = m_Parent;
    return kOK;
}

Result ChannelGroup::getNumGroups(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    *count = int(m_Children.size());
    return kOK;
}

Result ChannelGroup::getName(char* name, int length)
{
    if (name == nullptr || length <= 0)
        return kErrInvalidParam;
    // strncpy adds no terminator when it cuts the text, so the last byte is set separately:
    // "Drums" into 4 bytes gives "Dru".
    std::strncpy(name, m_Name.c_str(), size_t(length) - 1);
    name[length - 1] = 0;
    return kOK;
}

Result ChannelGroup::addDSP(DSP* dsp, void*)
{
    if (dsp == nullptr || dsp->m_HeadOf != nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // A DSP sits in one chain at a time; adding it again to the same group moves it to the end.
    if (dsp->m_Owner != nullptr)
        dsp->m_Owner->RemoveDSP(dsp);
    m_Chain.push_back(dsp);
    dsp->m_Owner = this;
    return kOK;
}

void ChannelGroup::RemoveDSP(DSP* dsp)
{
    m_Chain.erase(std::remove(m_Chain.begin(), m_Chain.end(), dsp), m_Chain.end());
    dsp->m_Owner = nullptr;
}

Result ChannelGroup::getDSPHead(DSP** dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParam;
    *dsp = m_Head;
    return kOK;
}

Result ChannelGroup::getWaveData(float* values, int numValues, int channelOffset)
{
    if (values == nullptr || numValues < 0 || channelOffset < 0 || channelOffset > 1)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    const int frames = int(m_LastBlock.size() / 2);
    for (int i = 0; i < numValues; ++i)
    {
        // With 1024 frames and 256 values the first read is frame 768, so the caller gets the tail
        // of the block.
        const int at = frames - numValues + i;
        values[i] = at >= 0 ? m_LastBlock[size_t(at) * 2 + size_t(channelOffset)] : 0.0f;
    }
    return kOK;
}

Result ChannelGroup::getSpectrum(float* values, int numValues, int channelOffset, int window)
{
    if (values == nullptr || channelOffset < 0 || channelOffset > 1)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    return ComputeSpectrum(m_LastBlock, channelOffset, window, values, numValues);
}
} // namespace SoundKit
