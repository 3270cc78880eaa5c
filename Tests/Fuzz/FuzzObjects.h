#pragma once

// The objects a target reads its input into: made through the object registry (with an instance
// ID, as a loaded object has) and destroyed through it. A component's CheckConsistency attaches it
// to whatever live game object the input names by raw instance ID; Destroy takes it off that game
// object first, so that no later input walks a freed entry.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"

namespace FuzzObjects
{
template<class T>
T* New()
{
    return static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
}

inline void Destroy(Object* object)
{
    if (object == nullptr)
        return;
    if (Component* component = DynamicObjectCast<Component>(object))
    {
        if (GameObject* gameObject = component->GetGameObjectPtr())
            for (int index = IndexOfComponent(*gameObject, component); index != -1; index = IndexOfComponent(*gameObject, component))
                DetachComponentAt(*gameObject, index);
        component->GetGameObjectReference() = nullptr;
    }
    DestroyObjectNow(object);
}
} // namespace FuzzObjects
