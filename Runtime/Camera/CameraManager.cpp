/*
 * Files cameras by instance ID into a depth-sorted on-screen or off-screen list, then walks those
 * lists to cull and render. A render pass raises m_InsideRender, which makes AddCamera and
 * RemoveCamera queue their work; once the flag is down, ApplyDelayedCameraChanges replays the
 * queues through the same two methods. The current camera's pixel rectangle and the window
 * rectangle are passed on to CameraRects when they are set here. CreateCameraManager has to run
 * before GetCameraManager is used, as that accessor dereferences the global pointer.
 */
#include "Runtime/Camera/CameraManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Graphics/CameraRects.h"
#include "Runtime/Misc/Behaviour.h"

#include <algorithm>

namespace
{
CameraManager* gCameraManager = nullptr;

// Removes each occurrence and does nothing when the ID is absent, so callers need no lookup first.
void EraseAll(CameraManager::CameraList& list, int id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }

// ID 0 stands for no camera and gives null without a lookup.
Camera* Resolve(int id) { return id != 0 ? FindObjectByInstanceIDAs<Camera>(id) : nullptr; }
} // namespace

CameraManager& GetCameraManager() { return *gCameraManager; }
CameraManager* GetCameraManagerPtr() { return gCameraManager; }

void CreateCameraManager()
{
    // A second call keeps the existing manager. A new one publishes its default 128 x 128
    // rectangle at once, so CameraRects and the manager agree from the start.
    if (gCameraManager == nullptr)
    {
        gCameraManager = new CameraManager();
        CameraRects::SetWindowRect(gCameraManager->GetWindowRect());
    }
}

void DestroyCameraManager()
{
    if (gCameraManager != nullptr)
        CameraRects::SetCurrentCameraPixelRect(nullptr);
    delete gCameraManager;
    gCameraManager = nullptr;
}

void SetCameraWindowRect(const Rectf& rect)
{
    if (gCameraManager != nullptr)
        gCameraManager->SetWindowRect(rect);
    else
        CameraRects::SetWindowRect(rect);
}

void CameraManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = camera;
    RefreshCurrentCameraRect();
}

void CameraManager::RefreshCurrentCameraRect()
{
    if (m_CurrentCamera == nullptr)
    {
        CameraRects::SetCurrentCameraPixelRect(nullptr);
        return;
    }
    const Rectf rect = m_CurrentCamera->GetPixelRect(false);
    CameraRects::SetCurrentCameraPixelRect(&rect);
}

void CameraManager::AddCamera(Camera* camera)
{
    const int id = camera != nullptr ? camera->GetInstanceID() : 0;
    if (m_InsideRender)
    {
        // The latest request wins: an add cancels a queued removal of the same camera. Queuing an
        // ID twice is harmless, because the replayed AddCamera erases the ID before inserting it.
        EraseAll(m_PendingRemovals, id);
        m_PendingAdditions.push_back(id);
        return;
    }
    EraseAll(m_PendingAdditions, id);
    EraseAll(m_PendingRemovals, id);
    // Erasing from both lists first keeps an ID from being listed twice. It also makes a repeated
    // call re-file a camera whose depth or target texture has changed.
    EraseAll(m_OnscreenCameras, id);
    EraseAll(m_OffscreenCameras, id);

    CameraList& list = camera != nullptr && camera->GetTargetTexture() != nullptr ? m_OffscreenCameras : m_OnscreenCameras;
    const float depth = camera != nullptr ? camera->GetDepth() : 0.0f;
    // Stops at the first strictly greater depth, so equals keep their order: adding depth 1 to 0,
    // 1, 1, 3 lands just before the 3. Entries that no longer resolve are stepped over.
    auto position = std::find_if(list.begin(), list.end(), [depth](int entry) {
        Camera* other = Resolve(entry);
        return other != nullptr && other->GetDepth() > depth;
    });
    list.insert(position, id);
}

void CameraManager::RemoveCamera(Camera* camera)
{
    const int id = camera != nullptr ? camera->GetInstanceID() : 0;
    EraseAll(m_PendingAdditions, id);
    EraseAll(m_PendingRemovals, id);
    if (m_InsideRender)
        m_PendingRemovals.push_back(id);
    else
    {
        EraseAll(m_OnscreenCameras, id);
        EraseAll(m_OffscreenCameras, id);
    }
    // m_CurrentCamera is a raw pointer, not an ID, so it is replaced as soon as its camera is
    // removed, even when the list change itself is queued.
    if (m_CurrentCamera == camera)
        SetCurrentCamera(m_OnscreenCameras.empty() ? nullptr : Resolve(m_OnscreenCameras.front()));
}

void CameraManager::RenderCameraList(const CameraList& list, bool onscreen)
{
    RendererScene* scene = onscreen ? GetRendererScenePtr() : nullptr;
    // The list is not changed while inside render: changes are queued.
    for (int id : list)
    {
        Camera* camera = Resolve(id);
        // On-screen entries get the begin and end calls as a pair, even when the camera is
        // disabled or no longer resolves.
        if (scene != nullptr)
            scene->BeginCameraRender();
        SetCurrentCamera(camera);
        if (camera != nullptr && camera->GetEnabled())
        {
            camera->StandaloneCull();
            // A pre-cull script may have disabled it.
            if (camera->GetEnabled())
                camera->Render(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
        }
        if (scene != nullptr)
            scene->EndCameraRender();
    }
}

void CameraManager::RenderOffscreenCameras()
{
    m_InsideRender = true;
    int viewport[4];
    // Off-screen cameras share m_CurrentViewport with the screen pass, so its four values are put
    // back after the list has rendered.
    std::copy(m_CurrentViewport, m_CurrentViewport + 4, viewport);
    RenderCameraList(m_OffscreenCameras, false);
    std::copy(viewport, viewport + 4, m_CurrentViewport);
    // The flag must drop before the queues are replayed; otherwise AddCamera and RemoveCamera
    // would only queue the same changes again.
    m_InsideRender = false;
    ApplyDelayedCameraChanges();
}

void CameraManager::RenderCameras()
{
    m_InsideRender = true;
    RenderCameraList(m_OnscreenCameras, true);
    m_InsideRender = false;
    ApplyDelayedCameraChanges();
}

void CameraManager::ApplyDelayedCameraChanges()
{
    CameraList removals;
    // Swapping into a local empties the member queue and leaves a vector that RemoveCamera, which
    // edits the member queues, cannot invalidate during the loop. The additions below are handled
    // alike.
    removals.swap(m_PendingRemovals);
    for (int id : removals)
        if (Camera* camera = Resolve(id))
            RemoveCamera(camera);
    CameraList additions;
    additions.swap(m_PendingAdditions);
    for (int id : additions)
        if (Camera* camera = Resolve(id))
            AddCamera(camera);
}

void CameraManager::SetWindowRect(const Rectf& rect)
{
    m_WindowRect = rect;
    // Both copies of the rectangle are new before a camera recomputes its aspect.
    CameraRects::SetWindowRect(rect);
    for (int id : m_OnscreenCameras)
        if (Camera* camera = Resolve(id))
            camera->UpdateImplicitAspect();
}

void CameraManager::AddRenderable(Renderable* renderable, int queue)
{
    // upper_bound of the queue: after the entries already there.
    m_Renderables.insert(m_Renderables.upper_bound(queue), RenderableMap::value_type(queue, renderable));
}

void CameraManager::RemoveRenderable(Renderable* renderable)
{
    // The map is keyed by queue, not by renderable, so the whole map is scanned. erase returns the
    // next valid iterator.
    for (auto it = m_Renderables.begin(); it != m_Renderables.end();)
        it = it->second == renderable ? m_Renderables.erase(it) : std::next(it);
}

void CameraManager::InvokeOnRenderObject()
{
    if (m_RenderObjectBehaviours.Empty())
        return;
    // The nodes move to a local list and go back one by one. A behaviour added during a callback
    // joins the member list and waits for the next call, so the loop ends.
    List<Behaviour> visiting;
    visiting.SpliceToEnd(m_RenderObjectBehaviours);
    while (ListNode<Behaviour>* node = visiting.Front())
    {
        node->RemoveFromList();
        // Relinked before the callback, so a behaviour that unlinks itself there stays out, and
        // the node is not touched afterwards.
        m_RenderObjectBehaviours.PushBack(*node);
        if (Behaviour* behaviour = node->GetOwner())
            behaviour->CallOnRenderObject();
    }
}

std::vector<Camera*> CameraManager::GetOnscreenCameras() const
{
    std::vector<Camera*> cameras;
    for (int id : m_OnscreenCameras)
        cameras.push_back(Resolve(id));
    return cameras;
}

std::vector<Camera*> CameraManager::GetOffscreenCameras() const
{
    std::vector<Camera*> cameras;
    for (int id : m_OffscreenCameras)
        cameras.push_back(Resolve(id));
    return cameras;
}

void CameraManager::ReleaseTargetSurfaces(void* colorSurface, void* depthSurface)
{
    for (const CameraList* list : {&m_OnscreenCameras, &m_OffscreenCameras})
    {
        // The copy keeps the loop valid should SetTargetBuffers lead to the camera being filed
        // again.
        const CameraList copy = *list;
        for (int id : copy)
        {
            Camera* camera = Resolve(id);
            // A null surface argument matches nothing, and cameras with a target texture are left
            // alone.
            if (camera != nullptr && camera->GetTargetTexture() == nullptr &&
                ((colorSurface != nullptr && camera->GetTargetColorSurface() == colorSurface) ||
                 (depthSurface != nullptr && camera->GetTargetDepthSurface() == depthSurface)))
                camera->SetTargetBuffers(nullptr, nullptr, nullptr, nullptr);
        }
    }
}
