/*
 * Collects message records into a list, numbers them by name, stages the handlers that classes
 * register, and turns those into a class by message bit matrix for sending. The order matters:
 * CreateMessageRegistry numbers the records, classes then register into the staging tables, and
 * BuildClassMessageTables merges in base handlers, copies the result into the registry and empties
 * the staging. A handler registered before its message has an ID is dropped without a report.
 * Broadcasts test the bit before they fetch a component, so nothing is delivered until the matrix
 * is built.
 */
#include "Runtime/BaseClasses/MessageHandler.h"

#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIDMapChanges.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
// Created by the first message record at static initialisation, before the engine statics run,
// so it comes from the global heap.
std::vector<EngineMessage*>*& MessageList()
{
    // A pointer set to null needs no constructor run, so records in any translation unit can use
    // it whatever the order of static initialisation.
    static std::vector<EngineMessage*>* list = nullptr;
    return list;
}

// Null before the start and after release; the sending functions then return without delivering.
MessageRegistry* gMessageRegistry = nullptr;
std::vector<ClassMessageTable>* gStagingTables = nullptr;
// Negative means not computed yet.
int gMaxComponentClassID = -1;

struct CStringLess
{
    // Compares the text, so two records that spell a name in different literals meet under one
    // key.
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

bool SameText(const char* a, const char* b)
{
    // strcmp must not see null; null equals only null here.
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

std::vector<ClassMessageTable>& StagingTables()
{
    if (gStagingTables == nullptr)
        gStagingTables = VEZER_NEW(std::vector<ClassMessageTable>, kMemNewDelete)();
    return *gStagingTables;
}

// Sizes the staging table for component classes, and for the class itself when it lies above them.
ClassMessageTable& StagingTableFor(int classID)
{
    std::vector<ClassMessageTable>& tables = StagingTables();
    // With a highest component ID of 200, class 50 gives 201 tables and class 310 gives 311. The
    // returned reference holds until the next resize.
    size_t wanted = size_t(GetMaxComponentClassID() + 1);
    if (wanted < size_t(classID) + 1)
        wanted = size_t(classID) + 1;
    if (tables.size() < wanted)
        tables.resize(wanted);
    return tables[classID];
}
}

// The list keeps the address of the record, so a record must stay alive and in place while the
// list is in use. The ID of -1 makes registration and sending ignore it until it is numbered.
EngineMessage::EngineMessage(const char* messageName, int messageOptions, int type, const char* scriptClass)
    : name(messageName), scriptParameterClass(scriptClass), messageID(-1), parameterType(type), options(messageOptions)
{
    std::vector<EngineMessage*>*& list = MessageList();
    if (list == nullptr)
        list = new std::vector<EngineMessage*>();
    list->push_back(this);
}

const std::vector<EngineMessage*>& GetEngineMessageList()
{
    static const std::vector<EngineMessage*> kNone;
    return MessageList() != nullptr ? *MessageList() : kNone;
}

// Frees the list but not the records it points to; a record constructed afterwards would start a
// new list.
void ReleaseEngineMessageList()
{
    delete MessageList();
    MessageList() = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Class tables

void ClassMessageTable::SetMessageHandler(int messageID, MessageHandlerFunction handler, int parameterType)
{
    // Unnumbered messages carry -1, which would otherwise become a huge index.
    if (messageID < 0)
        return;
    // Both vectors grow together, so one index is valid in both. Message 7 on an empty table makes
    // 8 entries, with 0 to 6 left without a handler.
    if (handlers.size() < size_t(messageID) + 1)
    {
        handlers.resize(size_t(messageID) + 1, nullptr);
        parameterTypes.resize(size_t(messageID) + 1, 0);
    }
    // A second registration for the same message replaces the first.
    handlers[messageID] = handler;
    parameterTypes[messageID] = parameterType;
}

void ClassMessageTable::SetCatchAllMessageHandler(MessageHandlerFunction handler, CanHandleMessageFunction check)
{
    catchAll = handler;
    canHandle = check;
}

void ClassMessageTable::InheritMessageHandlers(const ClassMessageTable& base)
{
    // The class's own handlers win over the base's. Callers walk from the nearest base upwards, so
    // an override in a nearer base also wins over one further up.
    if (handlers.size() < base.handlers.size())
    {
        handlers.resize(base.handlers.size(), nullptr);
        parameterTypes.resize(base.handlers.size(), 0);
    }
    for (size_t i = 0; i < base.handlers.size(); ++i)
    {
        if (handlers[i] == nullptr)
        {
            handlers[i] = base.handlers[i];
            // The type travels with the handler, so the check in BuildMessageMatrix covers
            // inherited handlers too.
            parameterTypes[i] = base.parameterTypes[i];
        }
    }
    // Handler and check are taken as a pair, so a check is not asked about another class's
    // handler.
    if (catchAll == nullptr)
    {
        catchAll = base.catchAll;
        canHandle = base.canHandle;
    }
}

// ---------------------------------------------------------------------------------------------
// Registration

int GetMaxComponentClassID()
{
    if (gMaxComponentClassID < 0)
    {
        std::vector<int> components;
        ListDerivedClasses(kClassComponent, components, false);
        // Taking the last entry as the highest relies on ListDerivedClasses returning the IDs in
        // ascending order.
        gMaxComponentClassID = components.empty() ? kClassComponent : components.back();
    }
    return gMaxComponentClassID;
}

void RegisterMessageHandler(int classID, const EngineMessage& message, MessageHandlerFunction handler, int parameterType)
{
    if (classID < 0 || message.messageID < 0)
        return;
    StagingTableFor(classID).SetMessageHandler(message.messageID, handler, parameterType);
}

void RegisterAllMessagesHandler(int classID, MessageHandlerFunction handler, CanHandleMessageFunction check)
{
    if (classID < 0)
        return;
    StagingTableFor(classID).SetCatchAllMessageHandler(handler, check);
}

// IDs follow the byte order of the names, not the construction order. Records B, A, B give A the
// ID 0 and both B records the ID 1.
void AssignMessageIDs(MessageRegistry& registry)
{
    const std::vector<EngineMessage*>& list = GetEngineMessageList();
    std::map<const char*, EngineMessage*, CStringLess> byName;
    for (EngineMessage* message : list)
    {
        if (message->options & kDontRegister)
            continue;
        // The first record of a name defines the message; a later one that differs is logged and
        // still shares its ID.
        auto [it, inserted] = byName.emplace(message->name, message);
        if (inserted)
            continue;
        const EngineMessage& first = *it->second;
        if (first.parameterType != message->parameterType || !SameText(first.scriptParameterClass, message->scriptParameterClass))
        {
            std::string text = std::string("There are conflicting definitions of the message: ") + message->name +
                               ". The parameter of one message has to be the same across all definitions of that message.";
            LogString(text.c_str(), 0, "", __LINE__, kLogError, 0);
        }
        if (first.options != message->options)
        {
            std::string text = std::string("There are conflicting options of the message: ") + message->name;
            LogString(text.c_str(), 0, "", __LINE__, kLogError, 0);
        }
    }

    registry.m_Messages.clear();
    registry.m_IDsByName.clear();
    registry.m_Messages.reserve(byName.size());
    int nextID = 0;
    // The map iterates in name order, so each ID equals the record's index in m_Messages, which
    // the lookups by ID rely on.
    for (auto& [name, message] : byName)
    {
        registry.m_Messages.push_back({message->name, message->scriptParameterClass, nextID, message->parameterType, message->options});
        registry.m_IDsByName[message->name] = nextID;
        ++nextID;
    }
    // Duplicates get the shared ID as well, so a sender may use whichever record it was compiled
    // with. A name missing from the registry leaves its record's ID as it was.
    for (EngineMessage* message : list)
    {
        auto it = registry.m_IDsByName.find(message->name);
        if (it != registry.m_IDsByName.end())
            message->messageID = it->second;
    }
}

void BuildMessageMatrix(MessageRegistry& registry, std::vector<ClassMessageTable>& staging)
{
    registry.m_Tables = staging;
    registry.m_ClassCount = int(registry.m_Tables.size());
    registry.m_MessageCount = int(registry.m_Messages.size());
    // Rounds up to whole 32-bit words: 40 classes and 5 messages need 200 bits, and (200 + 31) /
    // 32 gives 7 words.
    registry.m_Bits.assign((size_t(registry.m_ClassCount) * size_t(registry.m_MessageCount) + 31) / 32, 0);

    for (int classID = 0; classID < registry.m_ClassCount; ++classID)
    {
        const ClassMessageTable& table = registry.m_Tables[classID];
        for (int messageID = 0; messageID < registry.m_MessageCount; ++messageID)
        {
            const EngineMessageRecord& message = registry.m_Messages[messageID];
            if (table.HandlerFor(messageID) != nullptr)
            {
                // A registered type of 0 skips the check. On a mismatch the bit stays clear, so
                // the sending functions that test it do not call a handler that would misread the
                // data.
                const int registeredType = table.parameterTypes[messageID];
                if (registeredType != 0 && registeredType != message.parameterType)
                {
                    char text[512];
                    std::snprintf(text, sizeof(text),
                                  "The message: %s in the class with classID: %d uses a parameter type that is different from the message's parameter type: %d != %d.",
                                  message.name.c_str(), classID, registeredType, message.parameterType);
                    LogString(text, 0, "", __LINE__, kLogError, 0);
                    continue;
                }
            }
            // A catch-all counts only for messages marked for scripts.
            const bool handles = table.HandlerFor(messageID) != nullptr || (table.catchAll != nullptr && (message.options & kSendToScripts) != 0);
            if (handles)
            {
                // With 40 classes, class 3 and message 2 give bit 83, which is bit 19 of word 2.
                // ClassHandlesMessage must use the same formula.
                const size_t bit = size_t(classID) + size_t(registry.m_ClassCount) * size_t(messageID);
                registry.m_Bits[bit / 32] |= 1u << (bit % 32);
            }
        }
    }
}

void CreateMessageRegistry()
{
    // This also discards handlers staged so far, so classes must register after this call.
    ReleaseMessageRegistry();
    gMessageRegistry = VEZER_NEW(MessageRegistry, kMemNewDelete)();
    StagingTables();
    // The set of component classes may have changed since the value was cached.
    gMaxComponentClassID = -1;
    AssignMessageIDs(*gMessageRegistry);
}

// Creates an empty registry when there is none; with no classes and no messages, its queries find
// nothing.
MessageRegistry& GetMessageRegistry()
{
    if (gMessageRegistry == nullptr)
        gMessageRegistry = VEZER_NEW(MessageRegistry, kMemNewDelete)();
    return *gMessageRegistry;
}

void BuildClassMessageTables()
{
    std::vector<ClassMessageTable>& staging = StagingTables();
    int highest = 0;
    std::vector<int> registered;
    for (int classID = 0; classID < kClassCount; ++classID)
    {
        if (GetClassRecord(classID) != nullptr)
        {
            registered.push_back(classID);
            highest = classID;
        }
    }
    // Sized once before the merge, which then indexes the tables directly without growing them.
    if (staging.size() < size_t(highest) + 1)
        staging.resize(size_t(highest) + 1);

    for (int classID : registered)
    {
        // The walk stops before kClassObject, so handlers registered on that class are not
        // inherited. For C derived from B derived from A, C takes B's handlers first and then A's
        // for the gaps.
        for (int base = BaseClassIDOf(classID); base != kClassObject; base = BaseClassIDOf(base))
            staging[classID].InheritMessageHandlers(staging[base]);
    }
    BuildMessageMatrix(GetMessageRegistry(), staging);
    // The registry holds its own copy. Building again without new registrations would replace it
    // with tables that have no handlers.
    staging.clear();
}

void ReleaseMessageRegistry()
{
    VEZER_DELETE(gMessageRegistry, kMemNewDelete);
    gMessageRegistry = nullptr;
    VEZER_DELETE(gStagingTables, kMemNewDelete);
    gStagingTables = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Queries

const char* MessageRegistry::MessageNameOf(int messageID) const
{
    // The text belongs to the registry and lasts until the messages are renumbered or the registry
    // is released.
    return messageID >= 0 && messageID < m_MessageCount ? m_Messages[messageID].name.c_str() : "";
}

int MessageRegistry::MessageParameterClassIDOf(int messageID) const
{
    // 0 is also kMessageParamNone, so an unknown ID looks like a message without a parameter.
    return messageID >= 0 && messageID < m_MessageCount ? m_Messages[messageID].parameterType : 0;
}

EngineMessageRecord MessageRegistry::GetEngineMessage(int messageID) const
{
    if (messageID >= 0 && messageID < m_MessageCount)
        return m_Messages[messageID];
    return {"", nullptr, -1, 0, 0};
}

int MessageRegistry::MessageIDOfName(const char* name) const
{
    // The lookup builds a std::string from the name, so it must not be null.
    auto it = m_IDsByName.find(name);
    return it != m_IDsByName.end() ? it->second : -1;
}

// Reads the class table, not the matrix, so a bit changed through BitsetAssignBit does not alter
// the answer.
bool MessageRegistry::WillClassHandleMessage(Object* receiver, int classID, int messageID) const
{
    const ClassMessageTable* table = GetClassTable(classID);
    if (table == nullptr || messageID < 0 || messageID >= m_MessageCount)
        return false;
    if (table->HandlerFor(messageID) != nullptr)
        return true;
    if (table->catchAll == nullptr || (m_Messages[messageID].options & kSendToScripts) == 0)
        return false;
    // The check asks about this receiver without delivering anything, so it gets empty data.
    MessageData empty;
    return table->canHandle != nullptr && table->canHandle(receiver, messageID, empty);
}

// Answers for the class as a whole; CanHandleMessage also asks the receiver when only a catch-all
// is present.
bool HasMessageHandler(const ClassMessageTable& table, const EngineMessage& message)
{
    return table.HandlerFor(message.messageID) != nullptr || (table.catchAll != nullptr && (message.options & kSendToScripts) != 0);
}

bool CanHandleMessage(const ClassMessageTable& table, Object* receiver, const EngineMessage& message)
{
    if (table.HandlerFor(message.messageID) != nullptr)
        return true;
    if (table.catchAll == nullptr || (message.options & kSendToScripts) == 0)
        return false;
    MessageData empty;
    return table.canHandle != nullptr && table.canHandle(receiver, message.messageID, empty);
}

// ---------------------------------------------------------------------------------------------
// Sending

void ForwardMessage(const ClassMessageTable& table, Object* receiver, int messageID, MessageData& data)
{
    // A specific handler takes precedence, so at most one of the two runs. The kSendToScripts
    // option is not tested here; the senders rely on the matrix bit for that.
    if (MessageHandlerFunction handler = table.HandlerFor(messageID))
        handler(receiver, messageID, data);
    else if (table.catchAll != nullptr)
        table.catchAll(receiver, messageID, data);
}

void BroadcastEngineMessage(GameObject& gameObject, const EngineMessage& message, MessageData& data)
{
    if (gMessageRegistry == nullptr)
        return;
    const MessageRegistry& registry = *gMessageRegistry;
    const int messageID = message.messageID;
    // A handler may destroy the game object itself: after a call during which the registry changed
    // it is looked up again by its ID, and delivery ends once it is gone (an object never
    // registered has no ID to look up).
    const int id = gameObject.GetInstanceID();
    uint64_t registryChanges = InstanceIDMapChangeCount();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        const int classID = gameObject.GetComponentClassIDAtIndex(i);
        // Tested first, so components of uninterested classes are not fetched.
        if (!registry.ClassHandlesMessage(classID, messageID))
            continue;
        Component* component = gameObject.GetComponentOfClaimedClassAtIndex(i);
        if (component == nullptr)
            continue;
        ForwardMessage(*registry.GetClassTable(classID), component, messageID, data);
        if (id != 0 && InstanceIDMapChangeCount() != registryChanges)
        {
            // Comparing addresses also ends delivery if the ID now leads to a different object.
            if (FindObjectByInstanceIDNoLock(id) != &gameObject)
                return;
            // Remembering the new count spares later components the lookup until the registry
            // changes again.
            registryChanges = InstanceIDMapChangeCount();
        }
    }
}

void SendMessageToComponent(Component& component, const EngineMessage& message, MessageData& data)
{
    if (gMessageRegistry == nullptr)
        return;
    const int classID = component.GetHeaderClassID();
    if (gMessageRegistry->ClassHandlesMessage(classID, message.messageID))
        ForwardMessage(*gMessageRegistry->GetClassTable(classID), &component, message.messageID, data);
}

// The sender is one of the game object's components, so it receives the message too if its class
// handles it, and a handler may destroy it before this returns.
void SendMessageFromComponent(Component& component, const EngineMessage& message, MessageData& data)
{
    if (GameObject* gameObject = component.GetGameObjectPtr())
        BroadcastEngineMessage(*gameObject, message, data);
}

bool AnyComponentHandles(GameObject& gameObject, const EngineMessage& message)
{
    if (gMessageRegistry == nullptr)
        return false;
    const MessageRegistry& registry = *gMessageRegistry;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        const int classID = gameObject.GetComponentClassIDAtIndex(i);
        if (!registry.ClassHandlesMessage(classID, message.messageID))
            continue;
        Component* component = gameObject.GetComponentOfClaimedClassAtIndex(i);
        // The bit speaks for the class; this asks the component itself, so a catch-all that
        // declines the message does not count.
        if (component != nullptr && CanHandleMessage(*registry.GetClassTable(classID), component, message))
            return true;
    }
    return false;
}
