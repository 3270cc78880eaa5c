/*
 * Manages the lifetime of one sound unit per filter component. The unit is made lazily, by
 * AddToManager or by GetDSP when a chain is collected, and from then on enabling and disabling
 * only toggles its bypass. ReleaseDSP or the destructor frees it.
 */
#include "Runtime/Audio/AudioFilter.h"

#include "External/Sound/DSP.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioManager.h"

AudioFilter::~AudioFilter()
{
    if (m_DSP != nullptr)
        m_DSP->release();
}

void AudioFilter::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    Update();
}

void AudioFilter::AddToManager()
{
    if (m_DSP == nullptr)
        CreateDSP();
    Update();
    if (m_DSP != nullptr)
        m_DSP->setBypass(false);
}

void AudioFilter::RemoveFromManager()
{
    if (m_DSP != nullptr)
        m_DSP->setBypass(true);
}

void AudioFilter::CreateDSP()
{
    // The base class itself keeps kNoUnit, so it never gets a unit.
    if (m_DSP != nullptr || m_DSPType == kNoUnit)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetSystem() == nullptr)
        return;
    manager->GetSystem()->createDSPByType(m_DSPType, &m_DSP);
    // GetDSP can make the unit of a disabled filter, which must start bypassed.
    if (m_DSP != nullptr)
        m_DSP->setBypass(!GetEnabled());
}

SoundKit::DSP* AudioFilter::GetDSP()
{
    if (m_DSP == nullptr)
        CreateDSP();
    return m_DSP;
}

void AudioFilter::ReleaseDSP()
{
    if (m_DSP == nullptr)
        return;
    m_DSP->release();
    // Cleared so that the next GetDSP makes a new unit instead of returning the released one.
    m_DSP = nullptr;
}

void RegisterAudioFilterClassID()
{
    RegisterClassCallbacks(kClassAudioFilter, [] { RegisterEngineClass<AudioFilter>(); }, nullptr, nullptr, nullptr);
}
