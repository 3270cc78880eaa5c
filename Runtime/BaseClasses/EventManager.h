#pragma once

class MemoryPool;
class Object;

// Callbacks that other parts hang on an object to hear of its destruction (kWillDestroyEvent, sent
// by the object registry before the instance ID is erased) and of visibility changes (sent by
// renderers). Main thread only; the node pool is not locked.
using ObjectEventCallback = void (*)(void* userData, Object* sender, int eventType);

struct EventListNode
{
    void* userData;
    EventListNode* next;
    ObjectEventCallback callback;
};

class EventManager
{
public:
    EventManager();
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Puts a new node at the head of the object's list.
    void AddEvent(Object& object, ObjectEventCallback callback, void* userData);
    // Removes the first node with the same callback and user data; unknown pairs are ignored.
    void RemoveEvent(Object& object, ObjectEventCallback callback, void* userData);
    // Calls every node from the head with (user data, object, event type). A callback may remove
    // its own node.
    void InvokeEvent(Object& object, int eventType);
    // Returns every node of the object's list to the pool and clears the list.
    void RemoveAllEvents(Object& object);

private:
    // Nodes come from the pool "EventManager" (4,096-byte chunks, label PoolAlloc), not the heap.
    MemoryPool* m_Pool;
};

// The singleton, created by the engine statics (or on first use) under label Manager.
EventManager& GetEventManager();
void DestroyEventManager();

void AddEventCallback(Object* object, ObjectEventCallback callback, void* userData);
void RemoveEventCallback(Object* object, ObjectEventCallback callback, void* userData);
void InvokeEventCallbacks(Object* object, int eventType);
