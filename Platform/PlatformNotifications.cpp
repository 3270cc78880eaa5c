/*
 * Keeps a flat list of registrations and calls the matching ones directly from Post. Removal
 * during a post only marks entries, and the outermost post erases them once m_PostDepth is back at
 * zero, so the indices stay valid while callbacks add, remove or post again.
 */
#include "Platform/PlatformNotifications.h"

#include <algorithm>

PlatformNotificationCenter& PlatformNotificationCenter::Default()
{
    static PlatformNotificationCenter center;
    return center;
}

void PlatformNotificationCenter::AddObserver(void* observer, const char* name, PlatformNotificationCallback callback,
                                             void* object)
{
    if (name == nullptr || callback == nullptr)
        return;
    m_Entries.push_back(Entry{observer, name, callback, object, false});
}

void PlatformNotificationCenter::RemoveObserver(void* observer)
{
    for (Entry& entry : m_Entries)
        if (entry.observer == observer)
            entry.removed = true;
    // While a post walks the list the entries stay in place (marked); they go when it ends.
    if (m_PostDepth == 0)
        m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return e.removed; }),
                        m_Entries.end());
}

void PlatformNotificationCenter::Post(const char* name, void* object)
{
    if (name == nullptr)
        return;
    const PlatformNotification notification{name, object};
    ++m_PostDepth;
    // Observers added by a callback are not called for this post.
    const size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i)
    {
        // The entry's name is a std::string, so this compares text: an equal name at another
        // address matches.
        if (m_Entries[i].removed || m_Entries[i].name != name)
            continue;
        if (m_Entries[i].object != nullptr && m_Entries[i].object != object)
            continue;
        // Copied because a callback may add an observer, and that push_back can reallocate
        // m_Entries under a reference.
        const Entry entry = m_Entries[i];
        entry.callback(entry.observer, notification);
    }
    if (--m_PostDepth == 0)
        m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return e.removed; }),
                        m_Entries.end());
}
