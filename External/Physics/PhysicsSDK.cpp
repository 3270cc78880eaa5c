/*
 * Holds a table of numeric physics settings and owns the scenes made from it. The constructor
 * writes the defaults; scenes read them back through GetParameter, so a later change is picked up
 * by the next read.
 */
#include "External/Physics/PhysicsSDK.h"

#include "External/Physics/PhysicsAllocator.h"
#include "External/Physics/PhysicsScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

PhysicsSDK::PhysicsSDK()
{
    PhysicsAllocator::Install();
    m_Parameters[kPhysicsSkinWidth] = 0.025f;
    m_Parameters[kPhysicsDefaultSleepLinearVelocitySquared] = 0.15f * 0.15f;
    m_Parameters[kPhysicsDefaultSleepAngularVelocitySquared] = 0.14f * 0.14f;
    // A scene passes this on negated, so -2 makes a threshold speed of 2.
    m_Parameters[kPhysicsBounceThreshold] = -2.0f;
    m_Parameters[kPhysicsMaxAngularVelocity] = 7.0f;
    m_Parameters[kPhysicsContinuousCDEpsilon] = 0.01f;
    // A body rests once it stayed below its sleep velocities this long (seconds).
    gDeactivationTime = 0.4f;
}

PhysicsSDK::~PhysicsSDK() = default;

void PhysicsSDK::SetParameter(int parameter, float value)
{
    // Number 0 is ignored too, like negative and too large ones.
    if (parameter > 0 && parameter < kPhysicsParameterCount)
        m_Parameters[parameter] = value;
}

float PhysicsSDK::GetParameter(int parameter) const
{
    return parameter > 0 && parameter < kPhysicsParameterCount ? m_Parameters[parameter] : 0.0f;
}

PhysicsScene* PhysicsSDK::CreateScene(bool softRigid)
{
    m_Scenes.push_back(std::make_unique<PhysicsScene>(*this, softRigid));
    return m_Scenes.back().get();
}

void PhysicsSDK::ReleaseScene(PhysicsScene& scene)
{
    // Erasing destroys the scene; one that is not in the list is left alone.
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](const std::unique_ptr<PhysicsScene>& s) { return s.get() == &scene; });
    if (it != m_Scenes.end())
        m_Scenes.erase(it);
}
