#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/MutualLinkList.h"

// The base of what the animator plays (clips); stored as its named-object part. Its users
// (controllers, linked both ways) are told "OnDidModifyMotion" when the motion changes or goes.
class Motion : public NamedObject
{
public:
    static constexpr int kClassID = kClassMotion;
    Motion(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_Users(this, kMemDynamicArray) {}
    int GetClassID() const override { return kClassID; }

    MutualLinkList& GetUsers() { return m_Users; }

protected:
    void TellUsers();

private:
    MutualLinkList m_Users;
};

void RegisterMotionClassID();
