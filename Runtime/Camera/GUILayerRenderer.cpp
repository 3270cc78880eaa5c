/*
 * Holds one renderer pointer, null until set, and never deletes it.
 */
#include "Runtime/Camera/GUILayerRenderer.h"

namespace
{
GUILayerRenderer* gRenderer = nullptr;
}

void SetGUILayerRenderer(GUILayerRenderer* renderer) { gRenderer = renderer; }
GUILayerRenderer* GetGUILayerRenderer() { return gRenderer; }
