/*
 * Keeps the seven settings of a chorus filter and pushes them to its DSP unit. The constructor
 * picks the unit's type, Transfer serializes the settings, CheckConsistency brings them into range
 * and Update sends them by parameter index. While there is no unit, Update does nothing and a
 * changed setting is only stored.
 */
#include "Runtime/Audio/AudioChorusFilter.h"

#include <algorithm>

#include "External/Sound/DSP.h"
#include "Runtime/Serialize/SerializeUtility.h"

AudioChorusFilter::AudioChorusFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode) { m_DSPType = SoundKit::kDSPTypeChorus; }

IMPLEMENT_OBJECT_SERIALIZE(AudioChorusFilter)

template<class TransferFunction>
void AudioChorusFilter::Transfer(TransferFunction& transfer)
{
    AudioFilter::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_DryMix, "m_DryMix");
        transfer.Transfer(m_WetMix1, "m_WetMix1");
        transfer.Transfer(m_WetMix2, "m_WetMix2");
        transfer.Transfer(m_WetMix3, "m_WetMix3");
        transfer.Transfer(m_Delay, "m_Delay");
        transfer.Transfer(m_Rate, "m_Rate");
        transfer.Transfer(m_Depth, "m_Depth");
    }
}

// The template is defined in this file, so the versions other files link against are instantiated
// here.
template void AudioChorusFilter::Transfer(BinaryWriteTransfer& transfer);
template void AudioChorusFilter::Transfer(BinaryReadTransfer& transfer);
template void AudioChorusFilter::Transfer(PPtrRemapTransfer& transfer);
template void AudioChorusFilter::Transfer(TypeTreeTransfer& transfer);

void AudioChorusFilter::Reset()
{
    AudioFilter::Reset();
    // These repeat the member initializers in the header; change both together.
    m_DryMix = 0.5f;
    m_WetMix1 = 0.5f;
    m_WetMix2 = 0.5f;
    m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    m_DryMix = std::clamp(m_DryMix, 0.0f, 1.0f);
    m_WetMix1 = std::clamp(m_WetMix1, 0.0f, 1.0f);
    m_WetMix2 = std::clamp(m_WetMix2, 0.0f, 1.0f);
    m_WetMix3 = std::clamp(m_WetMix3, 0.0f, 1.0f);
    // A delay of 0 becomes 0.1 and one of 150 becomes 100; the other settings may be 0.
    m_Delay = std::clamp(m_Delay, 0.1f, 100.0f);
    m_Rate = std::clamp(m_Rate, 0.0f, 20.0f);
    m_Depth = std::clamp(m_Depth, 0.0f, 1.0f);
}

void AudioChorusFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    // The first argument is the unit's parameter number, so each setting must keep its index.
    m_DSP->setParameter(0, float(m_DryMix));
    m_DSP->setParameter(1, float(m_WetMix1));
    m_DSP->setParameter(2, float(m_WetMix2));
    m_DSP->setParameter(3, float(m_WetMix3));
    m_DSP->setParameter(4, float(m_Delay));
    m_DSP->setParameter(5, float(m_Rate));
    m_DSP->setParameter(6, float(m_Depth));
}

void RegisterAudioChorusFilterClassID()
{
    RegisterClassCallbacks(kClassAudioChorusFilter, [] { RegisterEngineClass<AudioChorusFilter>(); }, nullptr, nullptr, nullptr);
}
