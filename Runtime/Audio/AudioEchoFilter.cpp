/*
 * Drives an echo unit of the sound layer from a delay, a decay ratio and two mix levels. The
 * constructor picks the unit type and the base class owns the unit; Update copies the stored
 * values into it, while Transfer, Reset and CheckConsistency change the stored values alone.
 */
#include "Runtime/Audio/AudioEchoFilter.h"

#include <algorithm>

#include "External/Sound/DSP.h"
#include "Runtime/Serialize/SerializeUtility.h"

AudioEchoFilter::AudioEchoFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode) { m_DSPType = SoundKit::kDSPTypeEcho; }

IMPLEMENT_OBJECT_SERIALIZE(AudioEchoFilter)

template<class TransferFunction>
void AudioEchoFilter::Transfer(TransferFunction& transfer)
{
    AudioFilter::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        // Wet is stored before dry, the reverse of their parameter order in Update; moving these
        // lines changes the stored layout.
        transfer.Transfer(m_Delay, "m_Delay");
        transfer.Transfer(m_DecayRatio, "m_DecayRatio");
        transfer.Transfer(m_WetMix, "m_WetMix");
        transfer.Transfer(m_DryMix, "m_DryMix");
    }
}

template void AudioEchoFilter::Transfer(BinaryWriteTransfer& transfer);
template void AudioEchoFilter::Transfer(BinaryReadTransfer& transfer);
template void AudioEchoFilter::Transfer(PPtrRemapTransfer& transfer);
template void AudioEchoFilter::Transfer(TypeTreeTransfer& transfer);

void AudioEchoFilter::Reset()
{
    AudioFilter::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_DryMix = 1.0f;
    m_WetMix = 1.0f;
}

void AudioEchoFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    // The delay is clamped as an int to match the bounds' type: 3 becomes 10 and 7000 becomes
    // 5000.
    m_Delay = unsigned(std::clamp(int(m_Delay), 10, 5000));
    m_DecayRatio = std::clamp(m_DecayRatio, 0.0f, 1.0f);
    m_DryMix = std::clamp(m_DryMix, 0.0f, 1.0f);
    m_WetMix = std::clamp(m_WetMix, 0.0f, 1.0f);
}

void AudioEchoFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    m_DSP->setParameter(0, float(m_Delay));
    m_DSP->setParameter(1, float(m_DecayRatio));
    // The indices jump from 1 to 3: parameter 2 is not written here and keeps the unit's own
    // value.
    m_DSP->setParameter(3, float(m_DryMix));
    m_DSP->setParameter(4, float(m_WetMix));
}

void RegisterAudioEchoFilterClassID()
{
    RegisterClassCallbacks(kClassAudioEchoFilter, [] { RegisterEngineClass<AudioEchoFilter>(); }, nullptr, nullptr, nullptr);
}
