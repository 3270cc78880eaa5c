/*
 * Turns the physics messages a game object receives into text lines that a test can compare whole.
 * StartDynamicsTestEngine hands the class registration to the object model, and that registration
 * names RegisterRecorderHandlers, which routes the messages to RecordMessage. RecordMessage picks
 * the form of the line from the type of the message's data, adds it to the one list shared by the
 * recorders, and then runs the recorder's own callback.
 */
#include "DynamicsTestSupport.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Dynamics/CollisionRecord.h"

#include <cstdio>

namespace
{
// A null component, or one without a game object, gives "-", so a line keeps its shape.
std::string NameOf(const Component* component)
{
    const GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr ? gameObject->GetName() : "-";
}

void RecordMessage(Object* receiver, int messageID, MessageData& data)
{
    auto* self = static_cast<MessageRecorder*>(receiver);
    std::string line = NameOf(self) + " " + GetMessageRegistry().MessageNameOf(messageID) + " ";
    if (data.type == kMessageParamCollision)
    {
        const CollisionRecord& record = *data.GetPointer<CollisionRecord>();
        // A flipped record has the receiver in slot 1, so the other side is then slot 0. Its
        // rigidbody names it when there is one, else its collider does.
        const int other = record.flipped ? 0 : 1;
        const Component* otherSide = record.rigidbodies[other] != nullptr ? static_cast<const Component*>(record.rigidbodies[other])
                                                                          : static_cast<const Component*>(record.colliders[other]);
        line += NameOf(otherSide) + " contacts " + std::to_string(record.contacts.size());
        if (!record.contacts.empty())
        {
            const ContactPointRecord& contact = record.contacts[0];
            line += " this " + NameOf(record.flipped ? contact.otherCollider : contact.thisCollider);
        }
    }
    else if (data.type == kMessageParamFloat)
    {
        char value[32];
        std::snprintf(value, sizeof(value), "%.2f", data.GetFloat());
        line += value;
    }
    else if (data.type == kMessageParamScriptObject)
        line += data.scriptObject != nullptr ? "hit" : "null";
    else
        line += NameOf(data.GetPointer<Component>());
    // The line is stored before the callback runs, because the callback may destroy the recorder;
    // nothing touches self afterwards.
    MessageRecorder::Messages().push_back(line);
    if (self->onMessage)
        self->onMessage(*self, GetMessageRegistry().MessageNameOf(messageID));
}

void RegisterRecorderHandlers()
{
    for (const EngineMessage* message : {&kOnTriggerEnter, &kOnTriggerExit, &kOnTriggerStay})
        RegisterMessageHandler(kClassMessageRecorder, *message, RecordMessage, kClassCollider);
    for (const EngineMessage* message : {&kOnCollisionEnter, &kOnCollisionExit, &kOnCollisionStay})
        RegisterMessageHandler(kClassMessageRecorder, *message, RecordMessage, kMessageParamCollision);
    RegisterMessageHandler(kClassMessageRecorder, kOnJointBreak, RecordMessage, kMessageParamFloat);
    RegisterMessageHandler(kClassMessageRecorder, kOnControllerColliderHit, RecordMessage, kMessageParamScriptObject);
}

void RegisterDynamicsTestClasses()
{
    RegisterClassCallbacks(kClassMessageRecorder, [] {
        RegisterObjectClass(kClassMessageRecorder, kClassComponent, "MessageRecorder", int(sizeof(MessageRecorder)), &ProduceObject<MessageRecorder>,
                            false);
    }, RegisterRecorderHandlers, nullptr, nullptr);
}
} // namespace

std::vector<std::string>& MessageRecorder::Messages()
{
    // One list for the process, so the fixture's TearDown has to empty it between tests.
    static std::vector<std::string> messages;
    return messages;
}

void StartDynamicsTestEngine() { StartObjectModelForTests(&RegisterDynamicsTestClasses); }
