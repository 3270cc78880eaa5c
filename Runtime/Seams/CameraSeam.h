#pragma once

#include "Runtime/Math/Rect.h"
#include "Runtime/Seams/Seam.h"
#include "Runtime/Utilities/LinkedList.h"

class Behaviour;
class Object;

// The camera and render loop subsystem (cameras, renderers and their scene, LOD groups).
// Filled by the render loop when it is built; until then nothing is culled or drawn.
class CameraSeam
{
public:
    virtual ~CameraSeam() = default;

    // Player loop.
    virtual void ApplyPendingRendererChanges() {}
    // Every enabled camera with a target texture: cull, then render.
    virtual void RenderOffscreenCameras() {}
    // The other cameras in depth order.
    virtual void RenderCameras() {}
    virtual void UpdateRenderersBeforeCull() {}
    // The meshes scripts drew for this frame only.
    virtual void DeleteIntermediateRenderers() {}

    // The camera manager's window rectangle (the rendering size the shell chose). Absent: kept
    // here, so that screenshots read the size the shell set last.
    virtual void SetCameraWindowRect(const Rectf& rect) { m_WindowRect = rect; }
    virtual Rectf GetCameraWindowRect() { return m_WindowRect; }
    // The pixel rectangle of the camera being rendered or set up; false while there is none (always,
    // until cameras exist). Sizes of -1 asked of the temporary render-texture pool take it.
    virtual bool GetCurrentCameraPixelRect(Rectf& rect) { return false; }
    // Cameras that render into a display's colour or depth record go back to the main screen.
    virtual void ReleaseDisplayCameras(void* colorRecord, void* depthRecord) {}
    // Super-sampled screenshots: before the tiles (remember cameras and textures, sharpen mip
    // bias), one tile (jitter the projections by (u, v) of superSize and render the cameras and the
    // immediate-mode GUI into the bound framebuffer), after the tiles (restore). Absent: each tile
    // is the frame already drawn.
    virtual void BeginSuperSizeCapture(int superSize) {}
    virtual void RenderSuperSizeTile(int u, int v, int superSize) {}
    virtual void EndSuperSizeCapture() {}

    // Script behaviours: the render-object list (behaviours with "OnRenderObject").
    virtual void AddToRenderObjectList(ListNode<Behaviour>& node) {}

private:
    Rectf m_WindowRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
};
