/*
 * Records joint breaks as they are reported and later turns each record into a message and a
 * destroyed component, linking the two by instance ID rather than by pointer.
 */
#include "Runtime/Dynamics/BrokenJointMessage.h"

#include "External/Physics/PhysicsJoint.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Misc/GameObjectUtility.h"

#include <cstdint>

bool BrokenJointMessage::OnJointBreak(float breakingForce, PhysicsJoint& joint)
{
    auto* component = static_cast<Joint*>(joint.GetUserData());
    if (component != nullptr)
        component->ForgetBrokenKitJoint();
    // A joint without a component is recorded with ID 0.
    if (m_List != nullptr)
        m_List->push_back(JointBreakRecord{breakingForce, component != nullptr ? component->GetInstanceID() : 0});
    return true;
}

void DeliverJointBreaks(std::vector<JointBreakRecord>& records)
{
    std::vector<JointBreakRecord> breaks;
    breaks.swap(records);
    for (const JointBreakRecord& record : breaks)
    {
        // A missing or inactive joint gets no message, but the joint is still destroyed below if
        // it exists.
        auto* joint = DynamicObjectCast<Joint>(DereferencePPtr(record.jointInstanceID));
        if (joint != nullptr && joint->IsActive())
        {
            MessageData data = MessageData::FromFloat(record.impulse);
            BroadcastEngineMessage(joint->GetGameObject(), kOnJointBreak, data);
        }
        // Looked up again because a message handler may have destroyed the joint.
        joint = DynamicObjectCast<Joint>(FindObjectByInstanceID(record.jointInstanceID));
        if (joint != nullptr && joint->GetGameObjectPtr() != nullptr)
        {
            // Immediate destruction is permitted just for this one call.
            SetImmediateDestroyForbidden(0);
            DestroyObjectChecked(joint, true);
            SetImmediateDestroyForbidden(1);
        }
    }
}
