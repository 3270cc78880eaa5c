#pragma once

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

// The ears of the scene: its transform is the sound layer's listener, and the filters on its
// game object process everything not set to bypass listener effects. Only the first registered
// listener is the one sources measure against. Main thread.
class AudioListener : public AudioBehaviour
{
public:
    static constexpr int kClassID = kClassAudioListener;

    AudioListener(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode), m_Node(this) {}
    ~AudioListener() override;
    int GetClassID() const override { return kClassID; }

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Chains the game object's filter units into the manager's "FX_IgnoreVol" group.
    void ApplyFilters();
    void ReleaseFilters();
    void UpdateAttributes();

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    void SetVelocityUpdateMode(int mode) { m_VelocityUpdateMode = mode; }
    ListNode<AudioListener>& GetListenerNode() { return m_Node; }

private:
    Vector3f m_LastPosition;
    int m_VelocityUpdateMode = 0;
    ListNode<AudioListener> m_Node;
};

void RegisterAudioListenerClassID();
