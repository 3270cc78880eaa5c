/*
 * Guards one process-wide list of pending calls with a recursive mutex that the delivering side
 * takes too.
 */
#include "Platform/GameCenterCallbackQueue.h"

#include "Runtime/Utilities/NeverDestroyed.h"

// Never destroyed: platform threads may still queue while the process exits.
GameCenterCallbackQueue& GameCenterCallbackQueue::Get()
{
    static NeverDestroyed<GameCenterCallbackQueue> queue;
    return *queue;
}

void GameCenterCallbackQueue::Queue(const char* method, int32_t argument)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Only the pointer is stored, not the text; an entry with a null method is later removed
    // without a call.
    m_Entries.push_back({method, argument});
}

size_t GameCenterCallbackQueue::Size() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return m_Entries.size();
}

void GameCenterCallbackQueue::Clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Entries.clear();
}
