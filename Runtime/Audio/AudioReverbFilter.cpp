/*
 * Keeps the reverb's float properties in one array and works on them through a table indexed by
 * the same enum, which supplies defaults, ranges, unit parameters and stored names. Values arrive
 * from stored data, a setter or a preset's row and leave through Update, which hands them to the
 * sound unit one parameter at a time. Without a unit the properties are still kept, ready for a
 * later push.
 */
#include "Runtime/Audio/AudioReverbFilter.h"

#include <algorithm>
#include <cmath>

#include "External/Sound/DSP.h"
#include "Runtime/Audio/ReverbPresets.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// Each property's default, range (none: not clamped), the unit's parameter (-1: not passed) and
// its stored name, in memory order.
struct PropertyRow
{
    float initial;
    // When false, low and high are ignored. The reflections delay relies on this: its row has 0
    // for both, so clamping would force it to zero.
    bool clamped;
    float low, high;
    int parameter;
    const char* name;
};
// Indexed directly by Property, so the rows must follow the enum's order. A new property needs its
// row at the matching place and an entry in kStoredOrder, or it would miss the stored data.
constexpr PropertyRow kRows[AudioReverbFilter::kPropertyCount] = {
    {0.0f, true, -10000.0f, 0.0f, SoundKit::kSFXReverbDryLevel, "m_DryLevel"},
    {0.0f, true, -10000.0f, 0.0f, SoundKit::kSFXReverbRoom, "m_Room"},
    {0.0f, true, -10000.0f, 0.0f, SoundKit::kSFXReverbRoomHF, "m_RoomHF"},
    {10.0f, true, 0.0f, 10.0f, -1, "m_RoomRolloff"},
    {1.0f, true, 0.1f, 20.0f, SoundKit::kSFXReverbDecayTime, "m_DecayTime"},
    {0.5f, true, 0.1f, 2.0f, SoundKit::kSFXReverbDecayHFRatio, "m_DecayHFRatio"},
    {-10000.0f, true, -10000.0f, 1000.0f, SoundKit::kSFXReverbReflectionsLevel, "m_ReflectionsLevel"},
    {0.0f, false, 0.0f, 0.0f, SoundKit::kSFXReverbReflectionsDelay, "m_ReflectionsDelay"},
    {0.0f, true, -10000.0f, 2000.0f, SoundKit::kSFXReverbReverbLevel, "m_ReverbLevel"},
    {0.04f, true, 0.0f, 0.1f, SoundKit::kSFXReverbReverbDelay, "m_ReverbDelay"},
    {100.0f, true, 0.0f, 100.0f, SoundKit::kSFXReverbDiffusion, "m_Diffusion"},
    {100.0f, true, 0.0f, 100.0f, SoundKit::kSFXReverbDensity, "m_Density"},
    {5000.0f, true, 20.0f, 20000.0f, SoundKit::kSFXReverbHFReference, "m_HFReference"},
    {0.0f, true, -10000.0f, 0.0f, SoundKit::kSFXReverbRoomLF, "m_RoomLF"},
    {250.0f, true, 20.0f, 10000.0f, SoundKit::kSFXReverbLFReference, "m_LFReference"},
};
// The stored order: the reflections delay after the others.
constexpr AudioReverbFilter::Property kStoredOrder[] = {
    AudioReverbFilter::kDryLevel,        AudioReverbFilter::kRoom,         AudioReverbFilter::kRoomHF,
    AudioReverbFilter::kRoomRolloff,     AudioReverbFilter::kDecayTime,    AudioReverbFilter::kDecayHFRatio,
    AudioReverbFilter::kReflectionsLevel, AudioReverbFilter::kReverbLevel, AudioReverbFilter::kReverbDelay,
    AudioReverbFilter::kDiffusion,       AudioReverbFilter::kDensity,      AudioReverbFilter::kHFReference,
    AudioReverbFilter::kRoomLF,          AudioReverbFilter::kLFReference,  AudioReverbFilter::kReflectionsDelay,
};
} // namespace

AudioReverbFilter::AudioReverbFilter(MemoryLabel label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_DSPType = SoundKit::kDSPTypeSFXReverb;
    for (int i = 0; i < kPropertyCount; ++i)
        m_Properties[i] = kRows[i].initial;
}

IMPLEMENT_OBJECT_SERIALIZE(AudioReverbFilter)

template<class TransferFunction>
void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    AudioFilter::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        // The reflections delay is eighth in memory but the last float in the data, so the loop
        // follows the stored order and uses the property only as an index.
        for (Property property : kStoredOrder)
            transfer.Transfer(m_Properties[property], kRows[property].name);
        transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    }
}

template void AudioReverbFilter::Transfer(BinaryWriteTransfer& transfer);
template void AudioReverbFilter::Transfer(BinaryReadTransfer& transfer);
template void AudioReverbFilter::Transfer(PPtrRemapTransfer& transfer);
template void AudioReverbFilter::Transfer(TypeTreeTransfer& transfer);

void AudioReverbFilter::Reset()
{
    AudioFilter::Reset();
    for (int i = 0; i < kPropertyCount; ++i)
        m_Properties[i] = kRows[i].initial;
    m_ReverbPreset = kReverbPresetUser;
}

void AudioReverbFilter::CheckConsistency()
{
    AudioFilter::CheckConsistency();
    // A decay time of 0.05 becomes 0.1 and one of 25 becomes 20.
    for (int i = 0; i < kPropertyCount; ++i)
        if (kRows[i].clamped)
            m_Properties[i] = m_Properties[i] < kRows[i].low ? kRows[i].low : std::min(m_Properties[i], kRows[i].high);
}

void AudioReverbFilter::ApplyPreset()
{
    // The user preset and any value outside the table end here, which also keeps the row lookup
    // below in range.
    if (m_ReverbPreset < 0 || m_ReverbPreset >= kReverbPresetCount)
        return;
    const SoundKit::ReverbProperties& row = ReverbPresetRow(m_ReverbPreset);
    // The dry level, the room rolloff and the reflections delay are not copied, so they keep their
    // own values under every preset.
    m_Properties[kRoom] = float(row.Room);
    m_Properties[kRoomHF] = float(row.RoomHF);
    m_Properties[kRoomLF] = float(row.RoomLF);
    m_Properties[kDecayTime] = row.DecayTime;
    m_Properties[kDecayHFRatio] = row.DecayHFRatio;
    m_Properties[kReflectionsLevel] = float(row.Reflections);
    m_Properties[kReverbLevel] = float(row.Reverb);
    m_Properties[kReverbDelay] = row.ReverbDelay;
    m_Properties[kHFReference] = row.HFReference;
    m_Properties[kLFReference] = row.LFReference;
    m_Properties[kDiffusion] = row.Diffusion;
    m_Properties[kDensity] = row.Density;
}

void AudioReverbFilter::SetReverbPreset(int preset)
{
    m_ReverbPreset = preset;
    ApplyPreset();
    Update();
}

void AudioReverbFilter::Update()
{
    // Comes before the unit check so that GetProperty reports the preset's values even while no
    // unit exists.
    ApplyPreset();
    // The loops below search the table once for each parameter number, so the room rolloff's -1
    // never matches. They end at the LF reference's number, and a parameter with a higher one
    // would need a new bound.
    if (m_DSP == nullptr)
        return;
    // In ascending parameter order.
    for (int parameter = 0; parameter < SoundKit::kSFXReverbLFReference + 1; ++parameter)
        for (int i = 0; i < kPropertyCount; ++i)
            if (kRows[i].parameter == parameter)
                m_DSP->setParameter(parameter, m_Properties[i]);
}

void RegisterAudioReverbFilterClassID()
{
    RegisterClassCallbacks(kClassAudioReverbFilter, [] { RegisterEngineClass<AudioReverbFilter>(); }, nullptr, nullptr, nullptr);
}
