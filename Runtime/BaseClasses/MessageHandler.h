#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Engine messages: named messages with one parameter type that components send to the other
// components of their game object. Classes register native handlers per message; the script
// behaviour class registers one catch-all handler. Once BuildClassMessageTables has run, sending
// costs one bit test per component in a class x message matrix. Main thread only; the registry is
// read-only after it is built.

class Object;
class Component;
class GameObject;

// Parameter types above every class ID; a type below them is the class ID of an engine-object parameter.
enum MessageParameterType
{
    kMessageParamNone = 0,
    kMessageParamInt = 100000,
    kMessageParamBool = 100001,
    kMessageParamFloat = 100002,
    kMessageParamScriptObject = 100003,
    kMessageParamCollision = 100004,
    kMessageParamVector3 = 100005,
    kMessageParamRootMotion = 100006,
    kMessageParamCollision2D = 100007,
};

// Option bits of a message.
enum MessageOptions
{
    kSendToScripts = 1,        // also delivered to scripts through the catch-all handler
    kDontRegister = 2,         // kept out of the registry (no message ID)
    kDontSendToDisabled = 4,   // not delivered to disabled behaviours (applied by the scripts' handler)
};

// One message definition. Each record joins a global list when constructed; the registry numbers
// the messages by name and writes the ID back into every record of that name.
class EngineMessage
{
public:
    EngineMessage(const char* name, int options, int parameterType, const char* scriptParameterClass = nullptr);

    const char* name;
    const char* scriptParameterClass;  // the managed parameter class when the type does not imply it, or none
    int messageID;                     // -1 until the registry is built
    int parameterType;
    int options;
};

// What a sender passes with a message. data holds the int or bool, the float's bits (FromFloat,
// GetFloat: the value whole, fraction and sign included), the object pointer, or the address of
// the parameter record; scriptObject is used with kMessageParamScriptObject.
struct MessageData
{
    int type = kMessageParamNone;
    intptr_t data = 0;
    void* scriptObject = nullptr;

    MessageData() = default;
    MessageData(int parameterType, intptr_t value) : type(parameterType), data(value) {}
    static MessageData FromInt(int value) { return MessageData(kMessageParamInt, value); }
    static MessageData FromFloat(float value) { return MessageData(kMessageParamFloat, intptr_t(std::bit_cast<uint32_t>(value))); }
    static MessageData FromObject(int classID, Object* object) { return MessageData(classID, reinterpret_cast<intptr_t>(object)); }
    int GetInt() const { return int(data); }
    float GetFloat() const { return std::bit_cast<float>(uint32_t(data)); }
    template<class T>
    T* GetPointer() const { return reinterpret_cast<T*>(data); }
};

using MessageHandlerFunction = void (*)(Object* receiver, int messageID, MessageData& data);
using CanHandleMessageFunction = bool (*)(Object* receiver, int messageID, MessageData& data);

struct ClassMessageTable
{
    std::vector<MessageHandlerFunction> handlers;  // by message ID, none where the class has no handler
    std::vector<int> parameterTypes;               // the type each handler was registered with; 0 = not checked
    MessageHandlerFunction catchAll = nullptr;
    CanHandleMessageFunction canHandle = nullptr;

    void SetMessageHandler(int messageID, MessageHandlerFunction handler, int parameterType);
    void SetCatchAllMessageHandler(MessageHandlerFunction handler, CanHandleMessageFunction check);
    // Every message ID without a handler takes the base's handler and type; no catch-all takes the base's.
    void InheritMessageHandlers(const ClassMessageTable& base);
    MessageHandlerFunction HandlerFor(int messageID) const
    {
        return messageID >= 0 && size_t(messageID) < handlers.size() ? handlers[messageID] : nullptr;
    }
};

// A copy of a message record kept by the registry.
struct EngineMessageRecord
{
    std::string name;
    const char* scriptParameterClass;
    int messageID;
    int parameterType;
    int options;
};

class MessageRegistry
{
public:
    int GetClassCount() const { return m_ClassCount; }
    int GetMessageCount() const { return m_MessageCount; }

    // The bit of (class, message): set when the class handles the message.
    bool ClassHandlesMessage(int classID, int messageID) const
    {
        if (classID < 0 || classID >= m_ClassCount || messageID < 0 || messageID >= m_MessageCount)
            return false;
        const size_t bit = size_t(classID) + size_t(m_ClassCount) * size_t(messageID);
        return (m_Bits[bit / 32] >> (bit % 32) & 1u) != 0;
    }
    // Sets or clears the bit of (class, message): while it is clear the message is not delivered to
    // that class. Out-of-range numbers change nothing.
    void BitsetAssignBit(int classID, int messageID, bool value)
    {
        if (classID < 0 || classID >= m_ClassCount || messageID < 0 || messageID >= m_MessageCount)
            return;
        const size_t bit = size_t(classID) + size_t(m_ClassCount) * size_t(messageID);
        if (value)
            m_Bits[bit / 32] |= 1u << (bit % 32);
        else
            m_Bits[bit / 32] &= ~(1u << (bit % 32));
    }
    const ClassMessageTable* GetClassTable(int classID) const
    {
        return classID >= 0 && size_t(classID) < m_Tables.size() ? &m_Tables[classID] : nullptr;
    }

    const char* MessageNameOf(int messageID) const;
    int MessageParameterClassIDOf(int messageID) const;
    EngineMessageRecord GetEngineMessage(int messageID) const;
    // -1 for a name not in the registry.
    int MessageIDOfName(const char* name) const;
    bool WillClassHandleMessage(Object* receiver, int classID, int messageID) const;

private:
    friend void AssignMessageIDs(MessageRegistry& registry);
    friend void BuildMessageMatrix(MessageRegistry& registry, std::vector<ClassMessageTable>& staging);

    std::vector<uint32_t> m_Bits;
    std::vector<ClassMessageTable> m_Tables;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    std::vector<EngineMessageRecord> m_Messages;
    std::map<std::string, int> m_IDsByName;
};

// Registration, from the classes' initialise functions once the message IDs exist.
void RegisterMessageHandler(int classID, const EngineMessage& message, MessageHandlerFunction handler, int parameterType);
void RegisterAllMessagesHandler(int classID, MessageHandlerFunction handler, CanHandleMessageFunction check);
// The highest class ID derived from Component, computed on first use.
int GetMaxComponentClassID();

// Creates the registry and the staging table and numbers the messages (engine start, after class
// registration). Replaces a registry made before.
void CreateMessageRegistry();
MessageRegistry& GetMessageRegistry();
// Fills the registry from the staged registrations, with handlers inherited from base classes
// (graphics start, after the post-initialise functions). From then on messages can be sent.
void BuildClassMessageTables();
// Releases the registry and the staging table (shut-down).
void ReleaseMessageRegistry();
// Frees the global list of message records (shut-down).
void ReleaseEngineMessageList();
// Every message record constructed so far, in construction order.
const std::vector<EngineMessage*>& GetEngineMessageList();

bool HasMessageHandler(const ClassMessageTable& table, const EngineMessage& message);
bool CanHandleMessage(const ClassMessageTable& table, Object* receiver, const EngineMessage& message);

// Sending.
void ForwardMessage(const ClassMessageTable& table, Object* receiver, int messageID, MessageData& data);
// To every component of the game object whose class handles the message, in list order. The list is
// re-read after every call, so handlers may add or remove components; delivery ends when a handler
// destroys the game object.
void BroadcastEngineMessage(GameObject& gameObject, const EngineMessage& message, MessageData& data);
void SendMessageToComponent(Component& component, const EngineMessage& message, MessageData& data);
// To all components of the component's game object; nothing when it has none.
void SendMessageFromComponent(Component& component, const EngineMessage& message, MessageData& data);
bool AnyComponentHandles(GameObject& gameObject, const EngineMessage& message);
