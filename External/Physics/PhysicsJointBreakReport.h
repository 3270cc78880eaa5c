#pragma once

// Receives a scene's joints that broke in a step, after the step, with the breaking force. Answers
// true when the scene should release the joint now (the receiver then forgets it). Main thread.

class PhysicsJoint;

class PhysicsJointBreakReport
{
public:
    virtual ~PhysicsJointBreakReport() = default;
    virtual bool OnJointBreak(float breakingForce, PhysicsJoint& joint) = 0;
};
