#pragma once

// Marks a camera that draws the lens flares: while enabled, its camera has fade values in the
// flare manager and draws every flare after it renders.

#include "Runtime/Misc/Behaviour.h"

class FlareLayer : public Behaviour
{
public:
    static constexpr int kClassID = kClassFlareLayer;

    FlareLayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()
    void AddToManager() override;
    void RemoveFromManager() override;
};

void RegisterFlareLayerClassID();
