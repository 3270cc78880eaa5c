/*
 * Drives a distortion unit of the sound layer from one stored level. The constructor picks the
 * unit type, the base class makes and releases the unit, and Update copies the level into
 * parameter 0. Transfer, Reset and CheckConsistency work on the stored value alone, so a change
 * made there is heard only after the next Update.
 */
#include "Runtime/Audio/AudioDistortionFilter.h"

#include <algorithm>

#include "External/Sound/DSP.h"
#include "Runtime/Serialize/SerializeUtility.h"

AudioDistortionFilter::AudioDistortionFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode) { m_DSPType = SoundKit::kDSPTypeDistortion; }

IMPLEMENT_OBJECT_SERIALIZE(AudioDistortionFilter)

template<class TransferFunction>
void AudioDistortionFilter::Transfer(TransferFunction& transfer)
{
    AudioFilter::Transfer(transfer);
    // A reference-remapping pass needs just the base part, since a float holds no object
    // reference.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_DistortionLevel, "m_DistortionLevel");
    }
}

template void AudioDistortionFilter::Transfer(BinaryWriteTransfer& transfer);
template void AudioDistortionFilter::Transfer(BinaryReadTransfer& transfer);
template void AudioDistortionFilter::Transfer(PPtrRemapTransfer& transfer);
template void AudioDistortionFilter::Transfer(TypeTreeTransfer& transfer);

void AudioDistortionFilter::Reset()
{
    AudioFilter::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    m_DistortionLevel = std::clamp(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::Update()
{
    // Without a unit the level stays stored; AddToManager calls Update again once it has tried to
    // make one.
    if (m_DSP == nullptr)
        return;
    m_DSP->setParameter(0, float(m_DistortionLevel));
}

void RegisterAudioDistortionFilterClassID()
{
    RegisterClassCallbacks(kClassAudioDistortionFilter, [] { RegisterEngineClass<AudioDistortionFilter>(); }, nullptr, nullptr, nullptr);
}
