/*
 * Registers the CollisionRecorder test class and passes each particle collision message it
 * receives to one function shared by all tests, which a test sets through CollisionHandler() and
 * the fixture's TearDown clears.
 */
#include "LegacyParticleTestSupport.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"

namespace
{
void OnParticleCollision(Object* receiver, int, MessageData& data)
{
    // With no handler set the message is dropped, since calling an empty std::function throws.
    if (CollisionHandler())
        CollisionHandler()(*static_cast<CollisionRecorder*>(receiver), data.GetPointer<GameObject>());
}
} // namespace

std::function<void(CollisionRecorder&, GameObject*)>& CollisionHandler()
{
    // Returned by reference, so an assignment by a test is what the message callback sees.
    static std::function<void(CollisionRecorder&, GameObject*)> handler;
    return handler;
}

void RegisterParticleTestClasses()
{
    RegisterClassCallbacks(kClassCollisionRecorder, [] {
        RegisterObjectClass(kClassCollisionRecorder, kClassComponent, "CollisionRecorder", int(sizeof(CollisionRecorder)),
                            &ProduceObject<CollisionRecorder>, false);
    }, [] { RegisterMessageHandler(kClassCollisionRecorder, kOnParticleCollision, &OnParticleCollision, kClassGameObject); }, nullptr, nullptr);
}
