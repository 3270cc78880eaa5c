#pragma once

#include <cstdint>

#include "Runtime/BaseClasses/BaseObject.h"

// An object reference held in a field (a component's game object, a game object's components, a
// transform's parent and children): one word holding the object's address, or, until first use
// after loading, its instance ID with bit 0 set. Instance IDs are even and objects aligned, so bit 0
// tells the two apart. The first read resolves the ID through DereferencePPtr (loading the object
// if needed) and stores the address, or none, back into the word; an object that is not a T (a file
// may name any object) resolves to none. Main thread only.
template<class T>
class ImmediatePtr
{
public:
    ImmediatePtr() = default;
    ImmediatePtr(T* object) : m_Word(reinterpret_cast<uintptr_t>(object)) {}

    ImmediatePtr& operator=(T* object)
    {
        m_Word = reinterpret_cast<uintptr_t>(object);
        return *this;
    }

    // Resolves in place when needed.
    T* Get() const
    {
        if (IsUnresolved())
            m_Word = reinterpret_cast<uintptr_t>(static_cast<T*>(DereferencePPtrOfClass(GetUnresolvedInstanceID(), T::kClassID)));
        return reinterpret_cast<T*>(m_Word);
    }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }

    // Stores an instance ID to be resolved on first use (what a stream read leaves).
    void SetInstanceID(int instanceID)
    {
        m_Word = instanceID != 0 ? (uintptr_t(intptr_t(instanceID)) | 1u) : 0;
    }
    bool IsUnresolved() const { return (m_Word & 1u) != 0; }
    int GetUnresolvedInstanceID() const { return int(intptr_t(m_Word & ~uintptr_t(1))); }
    // The referenced instance ID without resolving: the stored ID, or the object's own.
    int GetInstanceID() const
    {
        if (IsUnresolved())
            return GetUnresolvedInstanceID();
        return m_Word != 0 ? reinterpret_cast<T*>(m_Word)->GetInstanceID() : 0;
    }
    // The address when resolved, none while it holds an ID.
    T* GetResolvedOrNull() const { return IsUnresolved() ? nullptr : reinterpret_cast<T*>(m_Word); }
    uintptr_t GetWord() const { return m_Word; }

private:
    mutable uintptr_t m_Word = 0;
};
