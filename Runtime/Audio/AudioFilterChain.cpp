/*
 * Walks a game object's components in order and appends the sound unit of each one that has one,
 * for the caller to chain.
 */
#include "Runtime/Audio/AudioFilterChain.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioScriptFilter.h"
#include "Runtime/BaseClasses/GameObject.h"

void CollectFilterDSPs(GameObject& gameObject, bool create, std::vector<SoundKit::DSP*>& units)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        SoundKit::DSP* unit = nullptr;
        // The create flag has no effect on built-in filters: GetDSP makes a missing unit either
        // way. It matters only to script components.
        if (component->IsDerivedFrom(kClassAudioFilter))
            unit = static_cast<AudioFilter*>(component)->GetDSP();
        else if (AudioScriptFilterOwner* owner = dynamic_cast<AudioScriptFilterOwner*>(component))
            unit = create ? owner->GetOrCreateAudioFilterDSP() : owner->GetAudioFilterDSP();
        if (unit != nullptr)
            units.push_back(unit);
    }
}
