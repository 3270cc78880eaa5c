/*
 * Registers and unregisters the camera on the same game object with the flare manager as the
 * behaviour is added or removed. It holds no data of its own, so Transfer passes straight to
 * Behaviour.
 */
#include "Runtime/Camera/FlareLayer.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Serialize/SerializeUtility.h"

IMPLEMENT_OBJECT_SERIALIZE(FlareLayer)

template<class TransferFunction>
void FlareLayer::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
}

template void FlareLayer::Transfer(BinaryWriteTransfer& transfer);
template void FlareLayer::Transfer(BinaryReadTransfer& transfer);
template void FlareLayer::Transfer(PPtrRemapTransfer& transfer);
template void FlareLayer::Transfer(TypeTreeTransfer& transfer);

namespace
{
// Null without a game object or camera, in which case both callers do nothing. The lookup asks for
// the exact class, which is what permits the static_cast.
Camera* CameraOf(FlareLayer& layer)
{
    GameObject* gameObject = layer.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Camera*>(GetComponentExact(*gameObject, kClassCamera)) : nullptr;
}
} // namespace

void FlareLayer::AddToManager()
{
    // Adding starts all of this camera's fades at zero.
    if (Camera* camera = CameraOf(*this))
        GetFlareManager().AddCamera(*camera);
}

void FlareLayer::RemoveFromManager()
{
    if (Camera* camera = CameraOf(*this))
        GetFlareManager().RemoveCamera(*camera);
}

void RegisterFlareLayerClassID()
{
    RegisterClassCallbacks(FlareLayer::kClassID, [] { RegisterEngineClass<FlareLayer>(); }, nullptr, nullptr, nullptr);
}
