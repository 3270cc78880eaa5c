/*
 * Keeps a game object's renderer in step with the mesh its filter names. SetSharedMesh stores the
 * pointer and pushes it on at once, while loading and added components go through UpdateRenderers,
 * which pushes only when the instance IDs differ. Both look up the receiver afresh through
 * RendererOf, so no renderer pointer is held between calls.
 */
#include "Runtime/Filters/Mesh/MeshFilter.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilterTarget.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
constexpr int kMeshFieldFlags = 2048;

MeshFilterTarget* RendererOf(GameObject& gameObject)
{
    // Exactly a mesh renderer (the skinned renderer finds its mesh on its own), else a mesh particle
    // emitter.
    if (auto* renderer = dynamic_cast<MeshFilterTarget*>(GetComponentExact(gameObject, kClassMeshRenderer)))
        return renderer;
    return dynamic_cast<MeshFilterTarget*>(GetComponentDerived(gameObject, kClassMeshParticleEmitter));
}

void OnDidAddComponentMessage(Object* receiver, int, MessageData&)
{
    // The cast is unchecked; it relies on the handler being registered under MeshFilter's class
    // ID.
    static_cast<MeshFilter*>(receiver)->UpdateRenderers();
}

void InitializeMeshFilterClass()
{
    RegisterMessageHandler(MeshFilter::kClassID, kOnDidAddComponent, &OnDidAddComponentMessage, kClassComponent);
}
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(MeshFilter)

template<class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kMeshFieldFlags);
}

template void MeshFilter::Transfer(BinaryWriteTransfer& transfer);
template void MeshFilter::Transfer(BinaryReadTransfer& transfer);
template void MeshFilter::Transfer(PPtrRemapTransfer& transfer);
template void MeshFilter::Transfer(TypeTreeTransfer& transfer);

void MeshFilter::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    UpdateRenderers();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    // Stored before the game object is looked up, so a filter that has none yet keeps the mesh and
    // UpdateRenderers can hand it on later.
    m_Mesh = mesh;
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    if (MeshFilterTarget* renderer = RendererOf(*gameObject))
        renderer->SetSharedMesh(m_Mesh);
}

void MeshFilter::SetMesh(Mesh* mesh) { SetSharedMesh(PPtr<Mesh>(mesh)); }

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* copy = MeshInstantiateForOwner(m_Mesh.Get(), *this);
    const int id = copy != nullptr ? copy->GetInstanceID() : 0;
    // A different ID means the helper returned another mesh than the one held, so the filter
    // adopts it and the renderer follows. Null counts as ID 0 and so clears a pointer that named a
    // mesh.
    if (id != m_Mesh.GetInstanceID())
        SetSharedMesh(PPtr<Mesh>(id));
    return copy;
}

void MeshFilter::UpdateRenderers()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // Comparing IDs spares the renderer a repeated SetSharedMesh with the mesh it already has.
    if (MeshFilterTarget* renderer = RendererOf(*gameObject))
        if (renderer->GetSharedMesh().GetInstanceID() != m_Mesh.GetInstanceID())
            renderer->SetSharedMesh(m_Mesh);
}

void MeshFilterSetSharedMesh(Component& meshFilter, Object* mesh)
{
    if (auto* filter = dynamic_cast<MeshFilter*>(&meshFilter))
        filter->SetSharedMesh(PPtr<Mesh>(mesh != nullptr ? mesh->GetInstanceID() : 0));
}

void RegisterMeshFilterClassID()
{
    RegisterClassCallbacks(MeshFilter::kClassID, [] { RegisterEngineClass<MeshFilter>(); }, InitializeMeshFilterClass,
                           nullptr, nullptr);
}
