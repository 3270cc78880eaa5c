#pragma once

#include <new>
#include <utility>

// An object built on first use and never destroyed, for a function-local static that other
// threads may still reach while the process exits: a plain static's destructor would run at exit
// on the exiting thread, under the feet of a thread still using it. Its storage is static; no exit
// handler is registered for it.
//
//     Queue& TheQueue()
//     {
//         static NeverDestroyed<Queue> queue;
//         return *queue;
//     }
template <typename T>
class NeverDestroyed
{
public:
    template <typename... Args>
    explicit NeverDestroyed(Args&&... args)
    {
        new (m_Storage) T(std::forward<Args>(args)...);
    }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& operator*() { return *std::launder(reinterpret_cast<T*>(m_Storage)); }
    T* operator->() { return &**this; }

private:
    alignas(T) unsigned char m_Storage[sizeof(T)];
};
