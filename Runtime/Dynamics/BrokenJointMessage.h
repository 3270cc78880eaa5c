#pragma once

// The main scene's joint-break report: clears the joint component's kit joint (the scene frees
// it), appends the break to the physics manager's list; and the delivery of that list after the
// step: "OnJointBreak" to the joint's active game object, then the joint component destroyed.
// Main thread.

#include <vector>

#include "External/Physics/PhysicsJointBreakReport.h"
#include "Runtime/Dynamics/CollisionRecord.h"

class BrokenJointMessage : public PhysicsJointBreakReport
{
public:
    explicit BrokenJointMessage(std::vector<JointBreakRecord>* list) : m_List(list) {}
    void SetList(std::vector<JointBreakRecord>* list) { m_List = list; }
    std::vector<JointBreakRecord>* GetList() const { return m_List; }
    bool OnJointBreak(float breakingForce, PhysicsJoint& joint) override;

private:
    std::vector<JointBreakRecord>* m_List;
};

// Takes the records out of the list first, so breaks reported during delivery wait for the next.
void DeliverJointBreaks(std::vector<JointBreakRecord>& records);
