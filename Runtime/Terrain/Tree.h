#pragma once

// The component on tree prefab instances: before each render it hands the wind at its mesh
// renderer's world bounds to the renderer's shaders as "_Wind", replacing everything else in the
// renderer's property block. Main thread.

#include "Runtime/BaseClasses/GameObject.h"

class Tree : public Component
{
public:
    static constexpr int kClassID = kClassTree;

    Tree(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    uint32_t GetWantedMessageFlags() override { return kWantsWillRenderObject; }

    // Nothing without a MeshRenderer (of that exact class) on the game object.
    void OnWillRenderObject();
};

void RegisterTreeClassID();
