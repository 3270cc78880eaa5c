#include "Runtime/BaseClasses/EventManager.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
EventManager* gEventManager = nullptr;
}

// Nodes are kept on a free list once allocated (label PoolAlloc), so adding and removing callbacks
// does not reach the general heap in steady state.
EventListNode* EventManager::AllocateNode()
{
    if (m_FreeNodes != nullptr)
    {
        EventListNode* node = m_FreeNodes;
        m_FreeNodes = node->next;
        return node;
    }
    return static_cast<EventListNode*>(VEZER_MALLOC_ALIGNED(kMemPoolAlloc, sizeof(EventListNode), alignof(EventListNode)));
}

void EventManager::FreeNode(EventListNode* node)
{
    node->next = m_FreeNodes;
    m_FreeNodes = node;
}

EventManager::~EventManager()
{
    while (m_FreeNodes != nullptr)
    {
        EventListNode* next = m_FreeNodes->next;
        VEZER_FREE(kMemPoolAlloc, m_FreeNodes);
        m_FreeNodes = next;
    }
}

void EventManager::AddEvent(Object& object, ObjectEventCallback callback, void* userData)
{
    EventListNode* node = AllocateNode();
    node->userData = userData;
    node->callback = callback;
    node->next = object.GetEventList();
    object.SetEventList(node);
}

void EventManager::RemoveEvent(Object& object, ObjectEventCallback callback, void* userData)
{
    EventListNode* previous = nullptr;
    for (EventListNode* node = object.GetEventList(); node != nullptr; previous = node, node = node->next)
    {
        if (node->callback != callback || node->userData != userData)
            continue;
        if (previous != nullptr)
            previous->next = node->next;
        else
            object.SetEventList(node->next);
        FreeNode(node);
        return;
    }
}

void EventManager::InvokeEvent(Object& object, int eventType)
{
    EventListNode* node = object.GetEventList();
    while (node != nullptr)
    {
        EventListNode* next = node->next;
        node->callback(node->userData, &object, eventType);
        node = next;
    }
}

void EventManager::RemoveAllEvents(Object& object)
{
    EventListNode* node = object.GetEventList();
    while (node != nullptr)
    {
        EventListNode* next = node->next;
        FreeNode(node);
        node = next;
    }
    object.SetEventList(nullptr);
}

EventManager& GetEventManager()
{
    if (gEventManager == nullptr)
        gEventManager = VEZER_NEW(EventManager, kMemManager)();
    return *gEventManager;
}

void DestroyEventManager()
{
    VEZER_DELETE(gEventManager, kMemManager);
    gEventManager = nullptr;
}

void AddEventCallback(Object* object, ObjectEventCallback callback, void* userData)
{
    if (object != nullptr)
        GetEventManager().AddEvent(*object, callback, userData);
}

void RemoveEventCallback(Object* object, ObjectEventCallback callback, void* userData)
{
    if (object != nullptr)
        GetEventManager().RemoveEvent(*object, callback, userData);
}

void InvokeEventCallbacks(Object* object, int eventType)
{
    if (object != nullptr)
        GetEventManager().InvokeEvent(*object, eventType);
}
