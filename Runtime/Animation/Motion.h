#pragma once

#include "Runtime/BaseClasses/NamedObject.h"

// The base of what the animator plays (clips); stored as its named-object part.
class Motion : public NamedObject
{
public:
    static constexpr int kClassID = kClassMotion;
    Motion(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return kClassID; }
};

void RegisterMotionClassID();
