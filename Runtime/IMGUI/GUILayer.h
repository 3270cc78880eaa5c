#pragma once

// The component on a camera (class 92) that draws every GUI element for that camera after it has
// rendered, and answers which element is under a screen point. It adds no fields to Behaviour.
// Main thread.

#include "Runtime/Math/Vector2.h"
#include "Runtime/Misc/Behaviour.h"

class Camera;
class GUIElement;
class GUILayerRenderer;

class GUILayer : public Behaviour
{
public:
    static constexpr int kClassID = kClassGUILayer;

    GUILayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // The camera on the layer's game object (null without one).
    Camera* GetCamera();
};

// Applies the element set's pending requests, then draws the elements on the camera's culling
// layers, further back (smaller local z) first.
void GUILayerRender(GUILayer& layer);
// The element under a screen point of the layer's camera: of those on its culling layers (never
// layer 2, "Ignore Raycast") that the point hits, the one with the largest local z (the first
// found of equal ones); null outside the camera's viewport. Pending requests are not applied.
GUIElement* GUILayerHitTest(GUILayer& layer, const Vector2f& screenPoint);

// The cameras' way to the layers (installed by the player's start-up).
GUILayerRenderer& GetGUIElementLayerRenderer();

void RegisterGUILayerClassID();
