#pragma once

// A global manager of its own for a test: made, reset and put into its slot; the slot's manager
// from before comes back when it goes.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"

template<class T>
class ScopedTestManager
{
public:
    explicit ScopedTestManager(int slot) : m_Slot(slot), m_Saved(GetManagerInSlot(slot))
    {
        m_Manager = static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->Reset();
        SetManagerInSlot(slot, m_Manager);
    }
    ~ScopedTestManager()
    {
        SetManagerInSlot(m_Slot, m_Saved);
        DestroyObjectNow(m_Manager);
    }
    ScopedTestManager(const ScopedTestManager&) = delete;
    ScopedTestManager& operator=(const ScopedTestManager&) = delete;

    T& operator*() const { return *m_Manager; }
    T* operator->() const { return m_Manager; }
    T* get() const { return m_Manager; }

private:
    int m_Slot;
    Object* m_Saved;
    T* m_Manager;
};
