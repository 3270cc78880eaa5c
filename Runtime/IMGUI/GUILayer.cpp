/*
 * Draws the GUI elements for a camera's layer and finds the element under a point. Both paths walk
 * the instance IDs in the shared element set, resolve each one anew, and filter by the camera's
 * culling mask and by local z. A camera's draw request arrives through ElementLayerRenderer, which
 * passes it to GUILayerRender. Only drawing applies the set's pending requests, so a hit test sees
 * the set as it stood after they were last applied.
 */
#include "Runtime/IMGUI/GUILayer.h"

#include <algorithm>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/GUILayerRenderer.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;

class ElementLayerRenderer : public GUILayerRenderer
{
public:
    void RenderGUILayer(Behaviour& layer) override
    {
        // The exact class is checked because the static_cast below is unchecked; a behaviour of
        // another class is ignored.
        if (layer.GetClassID() == GUILayer::kClassID)
            GUILayerRender(static_cast<GUILayer&>(layer));
    }
};

float LocalZ(GUIElement& element)
{
    GameObject* gameObject = element.GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

bool OnLayers(GUIElement& element, uint32_t mask)
{
    GameObject* gameObject = element.GetGameObjectPtr();
    // The range test comes before the shift, since shifting a 32-bit value by 32 or more is
    // undefined. Layer 5 gives the bit 0x20.
    return gameObject != nullptr && gameObject->GetLayer() < 32 && (mask & (1u << gameObject->GetLayer())) != 0;
}

GUIElement* ResolveElement(int32_t instanceID)
{
    Object* object = DereferencePPtr(instanceID);
    return object != nullptr && object->IsDerivedFrom(kClassGUIElement) ? static_cast<GUIElement*>(object) : nullptr;
}
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(GUILayer)

template<class TransferFunction>
void GUILayer::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
}

template void GUILayer::Transfer(BinaryWriteTransfer& transfer);
template void GUILayer::Transfer(BinaryReadTransfer& transfer);
template void GUILayer::Transfer(PPtrRemapTransfer& transfer);
template void GUILayer::Transfer(TypeTreeTransfer& transfer);

Camera* GUILayer::GetCamera()
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Camera*>(GetComponentExact(*gameObject, kClassCamera)) : nullptr;
}

void GUILayerRender(GUILayer& layer)
{
    GUIElementSet& set = GetGUIElementSet();
    // This must run before the elements are read, and it runs even when the layer turns out to
    // have no camera.
    set.ApplyPending();
    if (set.GetElements().empty())
        return;
    std::vector<std::pair<float, GUIElement*>> ordered;
    ordered.reserve(set.GetElements().size());
    for (int32_t instanceID : set.GetElements())
        if (GUIElement* element = ResolveElement(instanceID))
            ordered.emplace_back(LocalZ(*element), element);
    // A stable sort keeps elements of equal z in the set's order, so their overlap does not change
    // between frames.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Camera* camera = layer.GetCamera();
    if (camera == nullptr)
        return;
    const uint32_t mask = camera->GetCullingMask();
    const Rectf cameraRect = camera->GetPixelRect(true);
    for (const auto& [z, element] : ordered)
        if (OnLayers(*element, mask))
            element->Draw(cameraRect);
}

GUIElement* GUILayerHitTest(GUILayer& layer, const Vector2f& screenPoint)
{
    Camera* camera = layer.GetCamera();
    if (camera == nullptr)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(screenPoint.x, screenPoint.y, camera->GetNear()));
    // Written as a negated range test so that a NaN coordinate is rejected too. The upper bounds
    // are exclusive.
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    const Rectf window = GetCameraManager().GetWindowRect();
    // The viewport fraction is scaled by the whole window, not by the camera's rect: (0.5, 0.25)
    // in an 800 by 600 window gives (400, 150).
    const Vector2f point(viewport.x * window.width, viewport.y * window.height);
    const uint32_t mask = camera->GetCullingMask() & ~kIgnoreRaycastLayerBit;
    const Rectf cameraRect = camera->GetPixelRect(true);
    GUIElement* best = nullptr;
    float bestZ = 0.0f;
    for (int32_t instanceID : GetGUIElementSet().GetElements())
    {
        GUIElement* element = ResolveElement(instanceID);
        if (element == nullptr || !OnLayers(*element, mask) || !GUIElementHitTest(*element, point, cameraRect))
            continue;
        const float z = LocalZ(*element);
        // The null test lets the first hit win whatever its z; comparing with the initial 0 alone
        // would lose elements at negative z.
        if (best == nullptr || z > bestZ)
        {
            best = element;
            bestZ = z;
        }
    }
    return best;
}

GUILayerRenderer& GetGUIElementLayerRenderer()
{
    static ElementLayerRenderer renderer;
    return renderer;
}

void RegisterGUILayerClassID()
{
    // The element set's creation and destruction are handed over as callbacks of this class, so
    // the set depends on this registration.
    RegisterClassCallbacks(GUILayer::kClassID, [] { RegisterEngineClass<GUILayer>(); }, CreateGUIElementSet, nullptr, DestroyGUIElementSet);
}
