#pragma once

// The main scene's trigger report: appends each overlap of the step to the physics manager's list.

#include <vector>

#include "External/Physics/PhysicsTriggerReport.h"
#include "Runtime/Dynamics/CollisionRecord.h"

class TriggerMessage : public PhysicsTriggerReport
{
public:
    explicit TriggerMessage(std::vector<TriggerRecord>* list) : m_List(list) {}
    void SetList(std::vector<TriggerRecord>* list) { m_List = list; }
    std::vector<TriggerRecord>* GetList() const { return m_List; }
    void OnTrigger(PhysicsShape& triggerShape, PhysicsShape& otherShape, uint32_t status) override;

private:
    std::vector<TriggerRecord>* m_List;
};
