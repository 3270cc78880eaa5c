#pragma once

// A script host test with a physics manager of its own in slot 10 (the slot's object put back
// after).

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"

class ScriptPhysicsHostTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_Saved = GetManagerInSlot(kPhysicsManagerSlot);
        m_Manager = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->Reset();
        m_Manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetManagerInSlot(kPhysicsManagerSlot, m_Manager);
    }
    void TearDown() override
    {
        SetManagerInSlot(kPhysicsManagerSlot, m_Saved);
        DestroyObjectNow(m_Manager);
        ScriptHostTest::TearDown();
    }

    Object* m_Saved = nullptr;
    PhysicsManager* m_Manager = nullptr;
};
