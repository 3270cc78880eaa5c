#pragma once

// Messages that native plug-ins post from any thread for scripts: a game object's name, a script
// method name and an argument. They wait in one process-wide queue until the player loop delivers
// them on the main thread, once per frame, to the scripts of the named game object. Posting and
// delivery take the queue's one recursive mutex: posts from other threads during a delivery land
// in the next frame; posts the main thread makes during a delivery (a script calling a plug-in)
// join the current pass.

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/dynamic_array.h"

class GameObject;

// A tagged value; plug-ins only ever post text. Copies are deep; text buffers are NUL-terminated.
class MessageArgument
{
public:
    enum Type
    {
        kNone = 1,
        kInt = 2,
        kFloat = 3,
        kText = 4,
        kArray = 5,
    };

    MessageArgument() = default;
    MessageArgument(const MessageArgument& other);
    MessageArgument(MessageArgument&& other) noexcept;
    MessageArgument& operator=(const MessageArgument& other);
    MessageArgument& operator=(MessageArgument&& other) noexcept;
    ~MessageArgument();

    static MessageArgument Int(int32_t value);
    static MessageArgument Float(float value);
    // Text of the given length (bytes, copied); null text is kept as none.
    static MessageArgument Text(const char* text, int32_t length);
    static MessageArgument Array(const MessageArgument* items, int32_t count);

    int32_t type = kNone;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    int32_t textLength = 0;
    char* text = nullptr;  // owned, textLength + 1 bytes, or null
    int32_t itemCount = 0;
    MessageArgument* items = nullptr;  // owned, or null

private:
    void CopyFrom(const MessageArgument& other);
    void Release();
    void MoveFrom(MessageArgument& other);
};

// A name as the queue keeps it: length plus owned, NUL-terminated bytes (never null once set).
class QueuedName
{
public:
    QueuedName() = default;
    explicit QueuedName(const char* text);
    QueuedName(const QueuedName& other);
    QueuedName(QueuedName&& other) noexcept;
    QueuedName& operator=(const QueuedName& other);
    QueuedName& operator=(QueuedName&& other) noexcept;
    ~QueuedName();

    const char* c_str() const { return m_Text != nullptr ? m_Text : ""; }
    int32_t length() const { return m_Length; }

private:
    void Assign(const char* text, int32_t length);
    int32_t m_Length = 0;
    char* m_Text = nullptr;
};

struct QueuedMessage
{
    QueuedName objectName;
    QueuedName methodName;
    MessageArgument argument;
};

class SendMessageQueue
{
public:
    Mutex& GetMutex() { return m_Mutex; }
    // Under the mutex.
    dynamic_array<QueuedMessage>& GetMessages() { return m_Messages; }
    size_t Count();

private:
    Mutex m_Mutex;
    dynamic_array<QueuedMessage> m_Messages;
};

// The plug-ins' entry, from any thread: queues (object, method, text). Null names are queued
// empty and a null text as an empty text.
extern "C" void QueueSendMessage(const char* objectName, const char* methodName, const char* message);
// The process's queue, made on first use and never destroyed.
SendMessageQueue& QueuedSendMessages();
// Main thread, once per frame: delivers every queued message in posting order (and those the
// deliveries post), then empties the queue. The target is the game object of the active transform
// at the message's path; every script behaviour of it receives the call (SendScriptMessage).
void SendMessage(SendMessageQueue& queue);
// SendMessage over QueuedSendMessages: the player loop's pass.
void SendQueuedMessages();
// The managed value of an argument: a boxed int or float, a string, a System.Object array (items
// converted in turn) or null; null also for arrays nested more than 10 deep. The managed runtime
// must be running.
MonoObject* ConvertMessageArgument(const MessageArgument& argument);

