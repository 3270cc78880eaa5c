#pragma once

// A component with no data and no effect, kept so that data naming it loads.

#include "Runtime/Misc/Behaviour.h"

class HaloLayer : public Behaviour
{
public:
    static constexpr int kClassID = kClassHaloLayer;

    HaloLayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

void RegisterHaloLayerClassID();
