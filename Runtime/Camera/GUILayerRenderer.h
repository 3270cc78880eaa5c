#pragma once

// What a camera asks of the retained GUI after it has rendered: draw the GUI elements through the
// GUI layer (class 92) on its game object. The GUI area, which lies above the cameras, implements
// it; the player's start-up installs it. Without one installed a camera draws no GUI elements.
// Main thread.

class Behaviour;

class GUILayerRenderer
{
public:
    virtual ~GUILayerRenderer() = default;
    // The layer is enabled and belongs to the camera being rendered.
    virtual void RenderGUILayer(Behaviour& layer) = 0;
};

void SetGUILayerRenderer(GUILayerRenderer* renderer);
GUILayerRenderer* GetGUILayerRenderer();
