/*
 * Keeps a singly linked list of callbacks per object: the object stores the head, and the nodes
 * come from one pool shared by all objects. The free functions at the end skip null objects and
 * forward to the singleton, which is created on first use if start-up has not already done so.
 */
#include "Runtime/BaseClasses/EventManager.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/MemoryPool.h"
#include "Runtime/Utilities/StaticInitList.h"

namespace
{
EventManager* gEventManager = nullptr;
}

EventManager::EventManager()
    : m_Pool(VEZER_NEW(MemoryPool, kMemPoolAlloc)(false, "EventManager", int(sizeof(EventListNode)), 4096, kMemPoolAlloc))
{
}

EventManager::~EventManager() { VEZER_DELETE(m_Pool, kMemPoolAlloc); }

void EventManager::AddEvent(Object& object, ObjectEventCallback callback, void* userData)
{
    // The pool hands back raw memory, so all three fields are set before the node becomes the
    // head.
    auto* node = static_cast<EventListNode*>(m_Pool->Allocate());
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
        // A match at the head has no previous node, so the object's own head pointer moves on
        // instead.
        if (previous != nullptr)
            previous->next = node->next;
        else
            object.SetEventList(node->next);
        m_Pool->Free(node);
        // Leaving at once keeps the loop step from reading the freed node, and leaves a duplicate
        // pair registered.
        return;
    }
}

void EventManager::InvokeEvent(Object& object, int eventType)
{
    EventListNode* node = object.GetEventList();
    while (node != nullptr)
    {
        // Read before the call, since the callback may remove its own node. Nodes added meanwhile
        // go in at the head and are not reached by this walk.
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
        m_Pool->Free(node);
        node = next;
    }
    // Clears the head, which still points at a freed node.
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
    // Null makes a later GetEventManager build a new manager.
    gEventManager = nullptr;
}

static StaticInitAndCleanupRegistration s_EventManagerRegistration([] { GetEventManager(); }, &DestroyEventManager);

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
