#pragma once

// The one object that knows every enabled camera and renders them each frame: cameras drawing into
// a target texture apart from those drawing to the screen, each list in ascending depth (equal
// depths in the order they were added). The lists hold instance IDs and resolve them at each use,
// skipping those that no longer resolve. Changes arriving while a list renders are queued and
// applied when its pass ends. It also keeps the window rectangle the cameras' viewports map to,
// the viewport of the surface being drawn, the self-rendering objects by render queue and the
// behaviours that want "OnRenderObject". Main thread only.

#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/LinkedList.h"

#include <cstdint>
#include <map>
#include <vector>

class Behaviour;
class Camera;

// A self-rendering object (halos, projectors) drawn at its render queue.
class Renderable
{
public:
    virtual ~Renderable() = default;
    // replacementShader: the camera renders with a replacement shader.
    virtual void RenderRenderable(bool replacementShader) = 0;
};

class CameraManager
{
public:
    using CameraList = std::vector<int>;
    using RenderableMap = std::multimap<int, Renderable*>;

    CameraManager() = default;
    CameraManager(const CameraManager&) = delete;
    CameraManager& operator=(const CameraManager&) = delete;

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);

    void RenderOffscreenCameras();
    void RenderCameras();

    Camera* GetCurrentCamera() const { return m_CurrentCamera; }
    // Also hands the camera's pixel rectangle to CameraRects, where textures and passes read it.
    void SetCurrentCamera(Camera* camera);
    // The current camera's pixel rectangle again into CameraRects (its viewport or screen changed).
    void RefreshCurrentCameraRect();

    // Stores the rectangle, here and in CameraRects; on-screen cameras with an implicit aspect take
    // the new one.
    void SetWindowRect(const Rectf& rect);
    const Rectf& GetWindowRect() const { return m_WindowRect; }
    const int* GetCurrentViewport() const { return m_CurrentViewport; }
    int* GetCurrentViewport() { return m_CurrentViewport; }

    // After the entries of the same queue.
    void AddRenderable(Renderable* renderable, int queue);
    // Every entry of the renderable.
    void RemoveRenderable(Renderable* renderable);
    const RenderableMap& GetRenderables() const { return m_Renderables; }

    // The behaviour's node joins the list (it unlinks itself when it leaves its managers).
    void AddToRenderObjectList(ListNode<Behaviour>& node) { m_RenderObjectBehaviours.PushBack(node); }
    // Each behaviour of the list once (Behaviour::CallOnRenderObject); those removed meanwhile are
    // not visited.
    void InvokeOnRenderObject();

    // Resolved lists (null entries for cameras that no longer resolve).
    const CameraList& GetOnscreenCameraIDs() const { return m_OnscreenCameras; }
    const CameraList& GetOffscreenCameraIDs() const { return m_OffscreenCameras; }
    std::vector<Camera*> GetOnscreenCameras() const;
    std::vector<Camera*> GetOffscreenCameras() const;
    bool IsInsideRender() const { return m_InsideRender; }

    // Cameras drawing into the given target surfaces (a display's) go back to the screen.
    void ReleaseTargetSurfaces(void* colorSurface, void* depthSurface);

private:
    void RenderCameraList(const CameraList& list, bool onscreen);
    void ApplyDelayedCameraChanges();

    Camera* m_CurrentCamera = nullptr;
    CameraList m_OnscreenCameras;
    CameraList m_OffscreenCameras;
    CameraList m_PendingAdditions;
    CameraList m_PendingRemovals;
    bool m_InsideRender = false;
    Rectf m_WindowRect = Rectf(0.0f, 0.0f, 128.0f, 128.0f);
    int m_CurrentViewport[4] = {0, 0, 128, 128};
    RenderableMap m_Renderables;
    List<Behaviour> m_RenderObjectBehaviours;
};

CameraManager& GetCameraManager();
// Null before the manager is made and after it is destroyed.
CameraManager* GetCameraManagerPtr();
// The shell's rendering size: the manager's window rectangle, or CameraRects' alone while no manager
// exists.
void SetCameraWindowRect(const Rectf& rect);
// The static initialise and clean-up pair of the graphics settings' class.
void CreateCameraManager();
void DestroyCameraManager();
