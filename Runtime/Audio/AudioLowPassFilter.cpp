/*
 * Drives a low-pass unit of the sound layer from a cutoff frequency and a resonance, and keeps a
 * custom level curve beside them. Update copies the first two into the unit; the curve is stored
 * and given a default key here but not pushed. The base class owns the unit.
 */
#include "Runtime/Audio/AudioLowPassFilter.h"

#include <algorithm>

#include "External/Sound/DSP.h"
#include "Runtime/Serialize/SerializeUtility.h"

AudioLowPassFilter::AudioLowPassFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode) { m_DSPType = SoundKit::kDSPTypeLowPass; }

IMPLEMENT_OBJECT_SERIALIZE(AudioLowPassFilter)

template<class TransferFunction>
void AudioLowPassFilter::Transfer(TransferFunction& transfer)
{
    AudioFilter::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.SetVersion(3);
        transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency");
        transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ");
        transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve");
    }
}

template void AudioLowPassFilter::Transfer(BinaryWriteTransfer& transfer);
template void AudioLowPassFilter::Transfer(BinaryReadTransfer& transfer);
template void AudioLowPassFilter::Transfer(PPtrRemapTransfer& transfer);
template void AudioLowPassFilter::Transfer(TypeTreeTransfer& transfer);

void AudioLowPassFilter::Reset()
{
    AudioFilter::Reset();
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    m_LowpassLevelCustomCurve.Assign(nullptr, 0);
    // The curve has just been emptied, so this call gives it its default key from the reset
    // cutoff.
    CheckConsistency();
}

void AudioLowPassFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    m_CutoffFrequency = std::clamp(m_CutoffFrequency, 10.0f, 22000.0f);
    m_LowpassResonanceQ = std::clamp(m_LowpassResonanceQ, 1.0f, 10.0f);
    // An empty curve gets one key at time 0, derived from the cutoff, which therefore has to be
    // clamped first. A cutoff of 5000 gives 1 - 5000 / 22000, about 0.77, and 22000 gives 0. A
    // curve that already has keys is left alone.
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
        m_LowpassLevelCustomCurve.AddCurveKey(MakeKeyframe(0.0f, 1.0f - m_CutoffFrequency / 22000.0f));
}

void AudioLowPassFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    m_DSP->setParameter(0, float(m_CutoffFrequency));
    m_DSP->setParameter(1, float(m_LowpassResonanceQ));
}

void RegisterAudioLowPassFilterClassID()
{
    RegisterClassCallbacks(kClassAudioLowPassFilter, [] { RegisterEngineClass<AudioLowPassFilter>(); }, nullptr, nullptr, nullptr);
}
