#pragma once

// A notification centre: observers register a callback for a name (and optionally one sender
// object); Post calls every matching callback at once, on the posting thread, in registration
// order. Main thread only.

#include <string>
#include <vector>

struct PlatformNotification
{
    const char* name;
    void* object; // the sender, may be null
};

typedef void (*PlatformNotificationCallback)(void* observer, const PlatformNotification& notification);

class PlatformNotificationCenter
{
public:
    static PlatformNotificationCenter& Default();

    // object null observes every sender of the name.
    void AddObserver(void* observer, const char* name, PlatformNotificationCallback callback, void* object = nullptr);
    // Removes every registration of the observer.
    void RemoveObserver(void* observer);
    void Post(const char* name, void* object);

private:
    struct Entry
    {
        void* observer;
        std::string name;
        PlatformNotificationCallback callback;
        void* object;
        bool removed;
    };
    std::vector<Entry> m_Entries;
    int m_PostDepth = 0;
};
