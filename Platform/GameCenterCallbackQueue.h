#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

// The Game Center results that go to scripts on the main thread: entries of a static method name
// of GameCenterPlatform and one integer argument (kNoArgument for a call without argument),
// first in first out. Any thread appends; the player loop delivers one entry per frame. The mutex
// is recursive and held during the delivery, so a script called from the pump may queue again.
class GameCenterCallbackQueue
{
public:
    static constexpr int32_t kNoArgument = -1000;

    struct Entry
    {
        const char* method; // a static text
        int32_t argument;
    };

    static GameCenterCallbackQueue& Get();

    void Queue(const char* method, int32_t argument);
    void QueueNoArgument(const char* method) { Queue(method, kNoArgument); }
    // Takes the first entry and hands it to deliver with the mutex held; false when empty.
    template <typename Deliver>
    bool DeliverOne(Deliver deliver)
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        if (m_Entries.empty())
            return false;
        const Entry entry = m_Entries.front();
        if (entry.method != nullptr)
            deliver(entry);
        m_Entries.pop_front();
        return true;
    }
    size_t Size() const;
    void Clear();

private:
    mutable std::recursive_mutex m_Mutex;
    std::deque<Entry> m_Entries;
};
