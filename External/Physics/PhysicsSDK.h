#pragma once

// Our physics kit's root: its parameters (skin width, default sleep velocities, bounce threshold,
// maximum angular velocity, continuous collision detection), and the scenes made from it. One per
// process, made at engine start-up; main thread.

#include <memory>
#include <vector>

#include "External/Physics/PhysicsTypes.h"

class PhysicsScene;

class PhysicsSDK
{
public:
    PhysicsSDK();
    ~PhysicsSDK();
    PhysicsSDK(const PhysicsSDK&) = delete;
    PhysicsSDK& operator=(const PhysicsSDK&) = delete;

    // Unknown numbers are ignored (0 answered).
    void SetParameter(int parameter, float value);
    float GetParameter(int parameter) const;

    // softRigid: see PhysicsScene.
    PhysicsScene* CreateScene(bool softRigid);
    void ReleaseScene(PhysicsScene& scene);

private:
    float m_Parameters[kPhysicsParameterCount] = {};
    std::vector<std::unique_ptr<PhysicsScene>> m_Scenes;
};
