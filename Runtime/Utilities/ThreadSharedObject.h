#pragma once

// The base of objects shared by reference between threads (property sheets, shader programs). The
// count starts at 1 for the creator; adding and dropping a reference are atomic with a full barrier,
// and the drop that reaches 0 deletes the object. Objects of this base are made with new.

#include "Runtime/Utilities/AtomicOps.h"

class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    // A copy is a new object with its own single reference.
    ThreadSharedObject(const ThreadSharedObject&) : m_RefCount(1) {}
    ThreadSharedObject& operator=(const ThreadSharedObject&) { return *this; }
    virtual ~ThreadSharedObject() = default;

    void AddRef() { AtomicIncrement(&m_RefCount); }
    // Drops one reference; the last one deletes the object. True when it was deleted.
    bool Release()
    {
        if (AtomicDecrement(&m_RefCount) != 0)
            return false;
        delete this;
        return true;
    }
    int GetRefCount() const { return AtomicLoad(&m_RefCount); }

private:
    volatile int m_RefCount = 1;
};
