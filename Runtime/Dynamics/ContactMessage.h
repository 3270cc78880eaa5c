#pragma once

// The main scene's contact report: appends each reported pair of the step, with its points, to the
// physics manager's list.

#include <vector>

#include "External/Physics/PhysicsContactReport.h"
#include "Runtime/Dynamics/CollisionRecord.h"

class ContactMessage : public PhysicsContactReport
{
public:
    explicit ContactMessage(std::vector<CollisionRecord>* list) : m_List(list) {}
    void SetList(std::vector<CollisionRecord>* list) { m_List = list; }
    std::vector<CollisionRecord>* GetList() const { return m_List; }
    void OnContactNotify(const PhysicsContactPair& pair, uint32_t events) override;

private:
    std::vector<CollisionRecord>* m_List;
};
