#pragma once

// Marks where light probes were placed; in the player it holds nothing and does nothing.

#include "Runtime/Misc/Behaviour.h"

class LightProbeGroup : public Behaviour
{
public:
    static constexpr int kClassID = kClassLightProbeGroup;

    LightProbeGroup(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

void RegisterLightProbeGroupClassID();
