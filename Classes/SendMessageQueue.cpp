/*
 * Carries script messages from the posting thread to the main thread. A post builds a complete
 * message outside the lock and pushes it onto the shared array. The delivery pass then walks that
 * array under the same mutex, finds each target by path, turns the stored argument into a managed
 * value and calls the scripts. Arguments and names own their buffers: copies duplicate them, while
 * moves hand them over and leave the source empty. That lets the array's storage be reallocated
 * without two owners of one buffer.
 */
#include "Classes/SendMessageQueue.h"

#include <cstring>
#include <new>
#include <utility>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/NeverDestroyed.h"

namespace
{
// The outermost value converts at depth 1. A value inside nine nested arrays is at depth 10 and
// still converts, while one inside ten is at depth 11 and becomes null.
constexpr int kMaxArgumentDepth = 10;

char* CopyText(const char* text, int32_t length)
{
    // The length must not be negative. The terminator's byte is added in size_t, so the largest
    // int32_t length does not overflow.
    char* copy = static_cast<char*>(VEZER_MALLOC(kMemString, size_t(length) + 1));
    if (length > 0)
        std::memcpy(copy, text, size_t(length));
    copy[length] = '\0';
    return copy;
}

// Copy-constructs each item into raw storage. An item that is itself an array comes back here
// through CopyFrom, which is what makes copies deep at every level.
MessageArgument* NewItems(const MessageArgument* source, int32_t count)
{
    auto* items = static_cast<MessageArgument*>(VEZER_MALLOC_ALIGNED(kMemDefault, sizeof(MessageArgument) * size_t(count), alignof(MessageArgument)));
    for (int32_t i = 0; i < count; ++i)
        new (items + i) MessageArgument(source[i]);
    return items;
}

// The storage did not come from new[], so the destructors are run by hand before it is freed. The
// count must be the one given to NewItems, and the memory label must match too.
void DeleteItems(MessageArgument* items, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        items[i].~MessageArgument();
    VEZER_FREE(kMemDefault, items);
}

GameObject* FindActiveGameObjectWithPath(const char* path)
{
    Transform* transform = FindActiveTransformWithPath(path);
    return transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
}

// Nesting of array conversions; main thread only.
int gConversionDepth = 0;
}

// MessageArgument ------------------------------------------------------------------------------

MessageArgument::MessageArgument(const MessageArgument& other) { CopyFrom(other); }

// MoveFrom overwrites the pointers without freeing them. That is right here because the member
// defaults have just set them to null.
MessageArgument::MessageArgument(MessageArgument&& other) noexcept { MoveFrom(other); }

MessageArgument& MessageArgument::operator=(const MessageArgument& other)
{
    if (this != &other)
    {
        // Copied before Release, because the source may be an item inside this argument's own
        // array, which Release destroys.
        MessageArgument copy(other);
        Release();
        MoveFrom(copy);
    }
    return *this;
}

MessageArgument& MessageArgument::operator=(MessageArgument&& other) noexcept
{
    if (this != &other)
    {
        // The old buffers must go first, since MoveFrom would overwrite the only pointers to them.
        Release();
        MoveFrom(other);
    }
    return *this;
}

MessageArgument::~MessageArgument() { Release(); }

MessageArgument MessageArgument::Int(int32_t value)
{
    MessageArgument argument;
    argument.type = kInt;
    argument.intValue = value;
    return argument;
}

MessageArgument MessageArgument::Float(float value)
{
    MessageArgument argument;
    argument.type = kFloat;
    argument.floatValue = value;
    return argument;
}

MessageArgument MessageArgument::Text(const char* text, int32_t length)
{
    MessageArgument argument;
    argument.type = kText;
    // Null text or a negative length leaves a kText argument with no buffer, which
    // ConvertMessageArgument turns into an empty managed string.
    if (text != nullptr && length >= 0)
    {
        argument.textLength = length;
        argument.text = CopyText(text, length);
    }
    return argument;
}

MessageArgument MessageArgument::Array(const MessageArgument* items, int32_t count)
{
    MessageArgument argument;
    argument.type = kArray;
    // With no items the type is still kArray and the count 0, so the result converts to an empty
    // managed array, not to null.
    if (items != nullptr && count > 0)
    {
        argument.itemCount = count;
        argument.items = NewItems(items, count);
    }
    return argument;
}

// Expects an argument that owns nothing: whatever text or items pointed to is overwritten, not
// freed.
void MessageArgument::CopyFrom(const MessageArgument& other)
{
    type = other.type;
    intValue = other.intValue;
    floatValue = other.floatValue;
    textLength = other.textLength;
    text = other.text != nullptr ? CopyText(other.text, other.textLength) : nullptr;
    itemCount = other.itemCount;
    items = other.items != nullptr ? NewItems(other.items, other.itemCount) : nullptr;
}

// Clears the pointers and counts after freeing, so a second call frees nothing. The type and the
// numbers keep their values.
void MessageArgument::Release()
{
    if (text != nullptr)
        VEZER_FREE(kMemString, text);
    if (items != nullptr)
        DeleteItems(items, itemCount);
    text = nullptr;
    items = nullptr;
    textLength = 0;
    itemCount = 0;
}

void MessageArgument::MoveFrom(MessageArgument& other)
{
    type = other.type;
    intValue = other.intValue;
    floatValue = other.floatValue;
    textLength = std::exchange(other.textLength, 0);
    text = std::exchange(other.text, nullptr);
    itemCount = std::exchange(other.itemCount, 0);
    items = std::exchange(other.items, nullptr);
}

// QueuedName -----------------------------------------------------------------------------------

QueuedName::QueuedName(const char* text)
{
    const char* source = text != nullptr ? text : "";
    Assign(source, int32_t(std::strlen(source)));
}

// A default-made or moved-from source has no buffer. c_str() then gives "" with length 0, and the
// copy owns a single terminator byte.
QueuedName::QueuedName(const QueuedName& other) { Assign(other.c_str(), other.m_Length); }

QueuedName::QueuedName(QueuedName&& other) noexcept
    : m_Length(std::exchange(other.m_Length, 0)), m_Text(std::exchange(other.m_Text, nullptr))
{
}

QueuedName& QueuedName::operator=(const QueuedName& other)
{
    if (this != &other)
    {
        QueuedName copy(other);
        *this = std::move(copy);
    }
    return *this;
}

QueuedName& QueuedName::operator=(QueuedName&& other) noexcept
{
    if (this != &other)
    {
        if (m_Text != nullptr)
            VEZER_FREE(kMemString, m_Text);
        m_Length = std::exchange(other.m_Length, 0);
        m_Text = std::exchange(other.m_Text, nullptr);
    }
    return *this;
}

QueuedName::~QueuedName()
{
    if (m_Text != nullptr)
        VEZER_FREE(kMemString, m_Text);
}

// Does not free an earlier buffer, so it is called only from constructors.
void QueuedName::Assign(const char* text, int32_t length)
{
    m_Length = length;
    m_Text = CopyText(text, length);
}

// The queue --------------------------------------------------------------------------------------

size_t SendMessageQueue::Count()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Messages.size();
}

SendMessageQueue& QueuedSendMessages()
{
    // Made on first use, from whichever thread posts first; never destroyed, since plug-in
    // threads may still post while the process exits.
    static NeverDestroyed<SendMessageQueue> queue;
    return *queue;
}

extern "C" void QueueSendMessage(const char* objectName, const char* methodName, const char* message)
{
    const char* text = message != nullptr ? message : "";
    MessageArgument argument = MessageArgument::Text(text, int32_t(std::strlen(text)));
    // Neither number is read when a kText argument is converted.
    argument.intValue = -1;
    argument.floatValue = -1.0f;

    // The message is finished before the lock is taken, so the lock covers only the push and not
    // the text copies.
    QueuedMessage queued;
    queued.objectName = QueuedName(objectName);
    queued.methodName = QueuedName(methodName);
    queued.argument = std::move(argument);

    SendMessageQueue& queue = QueuedSendMessages();
    Mutex::AutoLock lock(queue.GetMutex());
    queue.GetMessages().push_back(std::move(queued));
}

void SendQueuedMessages() { SendMessage(QueuedSendMessages()); }

void SendMessage(SendMessageQueue& queue)
{
    // Held through the script calls as well. A post from another thread waits until the erase
    // below is done, so it cannot be erased undelivered.
    Mutex::AutoLock lock(queue.GetMutex());
    dynamic_array<QueuedMessage>& messages = queue.GetMessages();
    // The count is read again before every message: what the deliveries post joins this pass.
    for (size_t i = 0; i < messages.size(); ++i)
    {
        // A copy: a delivery that posts may move the array's storage.
        const QueuedMessage message = messages[i];
        // Looked up for each message, because an earlier delivery may have created, renamed or
        // destroyed the object.
        GameObject* target = FindActiveGameObjectWithPath(message.objectName.c_str());
        if (target == nullptr)
        {
            ConsolePrintf("SendMessage: object %s not found!\n", message.objectName.c_str());
            continue;
        }
        MonoObject* argument = ConvertMessageArgument(message.argument);
        if (!SendScriptMessage(*target, message.methodName.c_str(), argument))
            ConsolePrintf("SendMessage: object %s does not have receiver for function %s!\n", message.objectName.c_str(),
                          message.methodName.c_str());
    }
    // Every message of the pass goes, whatever its outcome; the storage stays for the next frame.
    messages.erase(messages.begin(), messages.end());
}

MonoObject* ConvertMessageArgument(const MessageArgument& argument)
{
    // The counter goes back down on both ways out, so a refused value does not use up depth for
    // the items after it.
    if (++gConversionDepth > kMaxArgumentDepth)
    {
        --gConversionDepth;
        return nullptr;
    }
    MonoObject* result = nullptr;
    switch (argument.type)
    {
        case MessageArgument::kInt:
            result = BoxInt32(argument.intValue);
            break;
        case MessageArgument::kFloat:
            result = BoxSingle(argument.floatValue);
            break;
        case MessageArgument::kText:
            result = reinterpret_cast<MonoObject*>(argument.text != nullptr ? NewManagedStringWithLength(argument.text, argument.textLength)
                                                                             : NewManagedString(""));
            break;
        case MessageArgument::kArray:
        {
            // The elements are plain objects, so one array can mix boxed numbers, strings, nested
            // arrays and nulls.
            MonoArray* array = NewManagedArray(mono_get_object_class(), argument.itemCount);
            for (int32_t i = 0; i < argument.itemCount; ++i)
                mono_array_setref(array, i, ConvertMessageArgument(argument.items[i]));
            result = reinterpret_cast<MonoObject*>(array);
        }
            break;
        default:
            break;
    }
    --gConversionDepth;
    return result;
}

