/*
 * Feeds the listener's position, motion and orientation to the audio manager and chains the game
 * object's filter units into the manager's effect group. AddToManager registers the listener,
 * records a starting position and applies the filters; after that either Update or FixedUpdate
 * pushes the attributes, depending on the velocity mode. Each push measures velocity from the
 * position that the previous one left in m_LastPosition.
 */
#include "Runtime/Audio/AudioListener.h"

#include "External/Sound/ChannelGroup.h"
#include "External/Sound/DSP.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioFilterChain.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// A newly added component may bring a filter, so the chain is applied again. Before registration
// this can wait, because AddToManager applies the filters itself.
void OnDidAddComponentMessage(Object* receiver, int, MessageData&)
{
    AudioListener* listener = static_cast<AudioListener*>(receiver);
    if (listener->IsAddedToManager())
        listener->ApplyFilters();
}

// Vectors of length 1e-5 or less give zero, which avoids dividing by a vanishing length, for
// example under a transform scaled to nothing.
Vector3f UnitOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

AudioListener::~AudioListener() { m_Node.RemoveFromList(); }

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManagerPtr();
    GameObject* gameObject = GetGameObjectPtr();
    if (manager == nullptr || gameObject == nullptr)
        return;
    std::vector<SoundKit::DSP*> units;
    CollectFilterDSPs(*gameObject, true, units);
    SoundKit::ChannelGroup* group = manager->GetGroupFXIgnoreVolume();
    for (SoundKit::DSP* unit : units)
    {
        // Taken out first, because ApplyFilters runs repeatedly and a unit may still be chained
        // from an earlier call.
        manager->CheckKitResult(unit->remove(), "Sound failed to take a filter out of its chain ... ");
        if (group == nullptr)
            continue;
        manager->CheckKitResult(group->addDSP(unit, nullptr), "Sound failed to chain a listener filter ... ");
    }
}

void AudioListener::ReleaseFilters()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // Frees the units of built-in filters only; script components keep theirs. A later
    // ApplyFilters makes new ones through GetDSP.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        if (Component* component = gameObject->GetComponentAtIndex(i); component != nullptr && component->IsDerivedFrom(kClassAudioFilter))
            static_cast<AudioFilter*>(component)->ReleaseDSP();
}

void AudioListener::UpdateAttributes()
{
    Transform* transform = GetGameObjectPtr() != nullptr ? GetComponent<Transform>(GetGameObject()) : nullptr;
    AudioManager* manager = GetAudioManagerPtr();
    if (transform == nullptr || manager == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    const float inverseDelta = GetTimeManagerPtr() != nullptr ? GetTimeManager().GetInvDeltaTime() : 0.0f;
    // Distance moved since the last push times the inverse time step: 0.5 units at 50 steps per
    // second gives 25 units per second. Without a time manager the factor is 0, and so is the
    // velocity.
    const Vector3f velocity = (position - m_LastPosition) * inverseDelta;
    const Vector3f up = UnitOrZero(transform->TransformDirection(Vector3f(0.0f, 1.0f, 0.0f)));
    const Vector3f forward = UnitOrZero(transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
    manager->UpdateListenerAttributes(position, velocity, up, forward);
    m_LastPosition = position;
}

void AudioListener::Update()
{
    // Mode 0 means undecided: the manager chooses for this game object and the answer is kept.
    // Mode 2 pushes here, mode 1 in FixedUpdate, so the two never both advance m_LastPosition.
    if (m_VelocityUpdateMode == 0 && GetGameObjectPtr() != nullptr)
        m_VelocityUpdateMode = GetAudioManager().GetVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == 2)
        UpdateAttributes();
}

void AudioListener::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0 && GetGameObjectPtr() != nullptr)
        m_VelocityUpdateMode = GetAudioManager().GetVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == 1)
        UpdateAttributes();
}

void AudioListener::AddToManager()
{
    // Starting from the current position keeps the first push from reporting a jump from a stale
    // position as a huge velocity.
    if (Transform* transform = GetComponent<Transform>(GetGameObject()))
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
    {
        manager->AddListener(*this);
        ApplyFilters();
    }
}

void AudioListener::RemoveFromManager() { m_Node.RemoveFromList(); }

void RegisterAudioListenerClassID()
{
    RegisterClassCallbacks(
        kClassAudioListener, [] { RegisterEngineClass<AudioListener>(); },
        [] { RegisterMessageHandler(AudioListener::kClassID, kOnDidAddComponent, &OnDidAddComponentMessage, kClassComponent); }, nullptr,
        nullptr);
}
