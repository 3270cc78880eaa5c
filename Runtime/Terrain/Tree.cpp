/*
 * Passes wind to a tree's shaders: registration ties the will-render message to a small handler,
 * which calls the component, and that samples the wind at its renderer's world bounds and stores
 * it in a property block.
 */
#include "Runtime/Terrain/Tree.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/WindZone.h"

void Tree::OnWillRenderObject()
{
    Component* found = GetComponentDerived(GetGameObject(), kClassMeshRenderer);
    if (found == nullptr || found->GetClassID() != kClassMeshRenderer)
        return;
    auto* renderer = static_cast<MeshRenderer*>(found);
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    const Vector4f wind = ComputeWindAtBounds(WindZoneList(), bounds);
    // Static, so the name is constructed once, on the first call.
    static const FastPropertyName kWind("_Wind");
    MaterialPropertyBlock block;
    block.AddVector(kWind, &wind.x);
    renderer->SetPropertyBlock(&block);
}

namespace
{
// The unchecked cast holds because the handler is registered for kClassTree.
void WillRenderHandler(Object* receiver, int, MessageData&) { static_cast<Tree*>(receiver)->OnWillRenderObject(); }
} // namespace

void RegisterTreeClassID()
{
    RegisterClassCallbacks(Tree::kClassID, [] { RegisterEngineClass<Tree>(); },
                           [] { RegisterMessageHandler(kClassTree, kOnWillRenderObject, WillRenderHandler, kMessageParamNone); }, nullptr, nullptr);
}
