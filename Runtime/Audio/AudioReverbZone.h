#pragma once

#include "External/Sound/SoundKit.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Utilities/LinkedList.h"

namespace SoundKit
{
class Reverb;
}

// One 3D reverb of the sound layer in the scene: a sphere around the transform's position, full
// inside the minimum distance and gone past the maximum, with the properties of one of the reverb
// presets or, under the user preset (27 and above), the zone's own. The audio manager keeps the
// enabled zones and moves their reverbs every frame. Main thread.
class AudioReverbZone : public Behaviour
{
public:
    static constexpr int kClassID = kClassAudioReverbZone;

    AudioReverbZone(MemoryLabel label, ObjectCreationMode mode);
    ~AudioReverbZone() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The behaviour part, then the distances, the preset and the properties in their stored order.
    DECLARE_OBJECT_SERIALIZE()
    // The frame's position and distances into the reverb (the properties are not sent again).
    void Update() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The preset's row (0 .. 26), or the zone's own properties for any other value.
    SoundKit::ReverbProperties GetReverbProperties(int preset) const;
    void ApplyPresetToProperties();
    void ClampProperties();
    // Position, distances and properties into the reverb, when there is one.
    void Apply();
    void CreateReverb();
    void ReleaseReverb();
    SoundKit::Reverb* GetReverb() const { return m_KitReverb; }
    ListNode<AudioReverbZone>& GetZoneNode() { return m_Node; }

    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float value);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float value);
    int GetReverbPreset() const { return m_ReverbPreset; }
    // A new preset's values are copied into the properties and sent at once.
    void SetReverbPreset(int preset);

    // The properties, as scripts write them: stored, clamped, sent.
    int m_Room = -1000;
    int m_RoomHF = -100;
    int m_RoomLF = 0;
    float m_DecayTime = 1.49f;
    float m_DecayHFRatio = 0.83f;
    int m_Reflections = -2602;
    float m_ReflectionsDelay = 0.007f;
    int m_Reverb = 200;
    float m_ReverbDelay = 0.011f;
    float m_HFReference = 5000.0f;
    float m_LFReference = 250.0f;
    float m_RoomRolloffFactor = 0.0f;
    float m_Diffusion = 100.0f;
    float m_Density = 100.0f;

private:
    ListNode<AudioReverbZone> m_Node;
    float m_MinDistance = 10.0f;
    float m_MaxDistance = 15.0f;
    int m_ReverbPreset = 1;
    SoundKit::Reverb* m_KitReverb = nullptr;
};

void RegisterAudioReverbZoneClassID();
