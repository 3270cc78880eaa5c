/*
 * Drives a high-pass unit of the sound layer from a cutoff frequency and a resonance. The
 * constructor picks the unit type and the base class owns the unit; Update copies both values into
 * it, while Transfer, Reset and CheckConsistency change the stored values alone.
 */
#include "Runtime/Audio/AudioHighPassFilter.h"

#include <algorithm>

#include "External/Sound/DSP.h"
#include "Runtime/Serialize/SerializeUtility.h"

AudioHighPassFilter::AudioHighPassFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode) { m_DSPType = SoundKit::kDSPTypeHighPass; }

IMPLEMENT_OBJECT_SERIALIZE(AudioHighPassFilter)

template<class TransferFunction>
void AudioHighPassFilter::Transfer(TransferFunction& transfer)
{
    AudioFilter::Transfer(transfer);
    // Neither property refers to an object, so a remapping pass stops after the base part.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
        transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ");
    }
}

template void AudioHighPassFilter::Transfer(BinaryWriteTransfer& transfer);
template void AudioHighPassFilter::Transfer(BinaryReadTransfer& transfer);
template void AudioHighPassFilter::Transfer(PPtrRemapTransfer& transfer);
template void AudioHighPassFilter::Transfer(TypeTreeTransfer& transfer);

void AudioHighPassFilter::Reset()
{
    AudioFilter::Reset();
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

void AudioHighPassFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    // A stored cutoff of 30000 becomes 22000 and one of 0 becomes 10; a resonance of 0.5 is raised
    // to 1.
    m_CutoffFrequency = std::clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    m_HighpassResonanceQ = std::clamp(m_HighpassResonanceQ, 1.0f, 10.0f);
}

void AudioHighPassFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    // The index is the only link between property and unit: 0 takes the cutoff, 1 the resonance.
    m_DSP->setParameter(0, float(m_CutoffFrequency));
    m_DSP->setParameter(1, float(m_HighpassResonanceQ));
}

void RegisterAudioHighPassFilterClassID()
{
    RegisterClassCallbacks(kClassAudioHighPassFilter, [] { RegisterEngineClass<AudioHighPassFilter>(); }, nullptr, nullptr, nullptr);
}
