/*
 * Sends the change message to a motion's linked users and registers the class.
 */
#include "Runtime/Animation/Motion.h"

#include "Runtime/BaseClasses/EngineMessages.h"

void Motion::TellUsers() { m_Users.SendMessageToAll(kOnDidModifyMotion); }

void RegisterMotionClassID()
{
    RegisterClassCallbacks(Motion::kClassID, [] { RegisterEngineClass<Motion>(); }, nullptr, nullptr, nullptr);
}
