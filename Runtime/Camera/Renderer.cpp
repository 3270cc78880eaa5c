/*
 * Keeps a renderer's entry in the renderer scene in step with its enabled state, game object,
 * transform, layer and LOD group. Entering the scene is deferred: the renderer is linked into one
 * global pending list, and UpdatePendingRenderers drains that list before the cull, letting
 * RefreshSceneEntry add the entry and fill its node. Leaving is immediate, through
 * RemoveFromScene. The scene handle ties this together: -1 means no entry, and code that touches
 * the node checks for it first. The free functions at the end compute object bounds and hand out
 * material instances and the shared static batch root.
 */
#include "Runtime/Camera/Renderer.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <cmath>

namespace
{
// The pending list: renderers whose scene entry is refreshed before the next cull.
List<Renderer>& PendingRenderers()
{
    // The list is never deleted, so a renderer destroyed late during exit can still unlink its
    // node from a live list.
    static List<Renderer>* list = new List<Renderer>();
    return *list;
}

// An instance ID rather than a pointer: once the root is destroyed the lookup fails and
// GetStaticBatchRootObject makes a new one.
int gStaticBatchRoot = 0;

// Hide flags of the engine's own hidden objects (hidden, not saved, not editable).
constexpr int kHiddenObjectFlags = 13;
// Game object message flag of behaviours with "OnWillRenderObject"; the scene node keeps it in its
// second flag byte (the first is the scene's own), where the camera's cull looks for it.
constexpr uint32_t kWillRenderObjectFlag = 16;
constexpr uint8_t kNodeWillRenderObject = 1;
constexpr int kNodeWillRenderObjectByte = 1;

// Gives the four floats of the member array a serialized form with named fields;
// Renderer::Transfer copies them in and, when reading, back out.
struct TilingOffset
{
    DECLARE_SERIALIZE_NO_PPTR(Vector4f)
    float x, y, z, w;
};

template<class TransferFunction>
void TilingOffset::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(w, "w");
}

RendererScene* SceneIfAny() { return GetRendererScenePtr(); }

void OnTransformChangedMessage(Object* receiver, int, MessageData&)
{
    static_cast<Renderer*>(receiver)->OnTransformChanged();
}

void OnLayersChangedMessage(Object* receiver, int, MessageData&)
{
    static_cast<Renderer*>(receiver)->UpdateSceneLayer();
}

void InitializeRendererClass()
{
    RegisterMessageHandler(Renderer::kClassID, kOnTransformChanged, &OnTransformChangedMessage, kMessageParamInt);
    RegisterMessageHandler(Renderer::kClassID, kOnLayersChanged, &OnLayersChangedMessage, kMessageParamNone);
}

void CleanupRendererClass()
{
    gStaticBatchRoot = 0;
}
} // namespace

Renderer::Renderer(RendererKind kind, MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode), BaseRenderer(kind)
{
}

Renderer::~Renderer()
{
    if (m_LODGroup != nullptr)
        m_LODGroup = nullptr;
    // The node lives inside this object, so it has to leave the list before its memory goes.
    m_PendingNode.RemoveFromList();
    // The entry is removed directly and not through RemoveFromScene, which could send messages and
    // run callbacks from an object already being destroyed.
    if (GetSceneHandle() != -1)
        if (RendererScene* scene = SceneIfAny())
            scene->RemoveRenderer(GetSceneHandle());
}

IMPLEMENT_OBJECT_SERIALIZE(Renderer)

template<class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    // A remap transfer visits object references and no plain values. A new reference field
    // therefore belongs in both branches, a plain value only in the second.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Materials, "m_Materials");
        transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
        transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    }
    else
    {
        transfer.Transfer(m_Enabled, "m_Enabled", 1);
        transfer.Transfer(m_CastShadows, "m_CastShadows");
        transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
        transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", 1);
        TilingOffset tiling{m_LightmapTilingOffset[0], m_LightmapTilingOffset[1], m_LightmapTilingOffset[2],
                            m_LightmapTilingOffset[3]};
        transfer.Transfer(tiling, "m_LightmapTilingOffset", 1);
        // When writing, the local copy is simply dropped; only a read may change the member array.
        if (transfer.IsReading())
        {
            m_LightmapTilingOffset[0] = tiling.x;
            m_LightmapTilingOffset[1] = tiling.y;
            m_LightmapTilingOffset[2] = tiling.z;
            m_LightmapTilingOffset[3] = tiling.w;
        }
        transfer.Transfer(m_Materials, "m_Materials");
        transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", 1);
        transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
        transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
        // The order of these calls is the order of the data in a binary stream. Align pads after
        // m_UseLightProbes, and moving either would shift everything read after it.
        transfer.Align();
        transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
        if (transfer.IsReading())
        {
            m_Materials.shrink_to_fit();
            m_SubsetIndices.shrink_to_fit();
        }
    }
}

// The body of Transfer is visible only here, so each transfer type that other code uses needs its
// own instantiation.
template void Renderer::Transfer(BinaryWriteTransfer& transfer);
template void Renderer::Transfer(BinaryReadTransfer& transfer);
template void Renderer::Transfer(PPtrRemapTransfer& transfer);
template void Renderer::Transfer(TypeTreeTransfer& transfer);

void Renderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    if ((mode & kDidLoadFromDisk) == 0)
        SetRenderable(m_Renderable);
    GameObject* gameObject = GetGameObjectPtr();
    // A disabled renderer on an active object is linked too. That does no harm to the scene, since
    // RefreshSceneEntry asks ShouldBeInScene again before adding anything.
    LinkUpdateList(gameObject != nullptr && ::IsActive(*gameObject));
}

void Renderer::CheckConsistency()
{
    Component::CheckConsistency();
    // Loaded data may hold material and subset lists of different lengths; this brings the subsets
    // to the material count.
    ResizeSubsetIndices();
}

void Renderer::PostReset()
{
    Component::PostReset();
    SetMaterialCount(1);
}

void Renderer::SetGameObjectMessageFlags(uint32_t flags)
{
    // Nothing is lost without an entry: UpdateSceneNode reads the supported messages again once
    // one exists.
    if (GetSceneHandle() == -1)
        return;
    if (RendererScene* scene = SceneIfAny())
    {
        SceneNode& node = scene->GetNode(GetSceneHandle());
        node.rendererFlags[kNodeWillRenderObjectByte] = (flags & kWillRenderObjectFlag) != 0 ? kNodeWillRenderObject : 0;
    }
}

void Renderer::Deactivate(DeactivateOperation)
{
    RemoveFromScene();
    // Unlinking comes after the removal, so a link made by a listener of the invisible message is
    // dropped as well.
    LinkUpdateList(false);
}

void Renderer::BecameVisible()
{
    // The flag changes before anyone is told, so callbacks and message receivers already see the
    // new state. Event 0 reports visible, event 1 invisible.
    m_IsVisibleInScene = true;
    InvokeEventCallbacks(this, 0);
    MessageData data;
    SendMessageFromComponent(*this, kOnBecameVisible, data);
}

void Renderer::BecameInvisible()
{
    m_IsVisibleInScene = false;
    MessageData data;
    SendMessageFromComponent(*this, kOnBecameInvisible, data);
    // Mirrors BecameVisible: there the callbacks run before the message, here after it.
    InvokeEventCallbacks(this, 1);
}

Material* Renderer::ResolveMaterialSlot(int index, int instanceID) const
{
    Material* material = PPtr<Material>(instanceID);
    // Only slot 0 is cached. The ID and the destroyed count are stored beside the pointer so that
    // a changed slot or a material destroyed since can be recognised before the pointer is used
    // again.
    if (index == 0)
    {
        m_FirstMaterial = material;
        m_FirstMaterialID = instanceID;
        m_FirstMaterialDestroyedCount = Material::GetDestroyedCount();
    }
    return material;
}

int Renderer::GetLayer() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
}

Transform* Renderer::GetRendererTransform() const
{
    // A non-empty subset list marks a statically batched renderer, whose geometry is placed
    // relative to the batch root. Its own transform would then move it a second time. An explicit
    // root wins over the shared hidden one.
    if (m_SubsetIndices.empty())
    {
        GameObject* gameObject = GetGameObjectPtr();
        return gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    }
    if (Transform* root = m_StaticBatchRoot.Get())
        return root;
    GameObject* rootObject = GetStaticBatchRootObject();
    return rootObject != nullptr ? GetTransformOf(*rootObject) : nullptr;
}

Matrix4x4f Renderer::GetLocalToWorldMatrix() const
{
    Transform* transform = GetRendererTransform();
    // Without a transform, local space counts as world space.
    if (transform == nullptr)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        return identity;
    }
    return transform->GetLocalToWorldMatrix();
}

Matrix4x4f Renderer::GetWorldToLocalMatrix() const
{
    Transform* transform = GetRendererTransform();
    if (transform == nullptr)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        return identity;
    }
    return transform->GetWorldToLocalMatrix();
}

void Renderer::UpdateTransformInfo()
{
    Transform* transform = GetRendererTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        if (transform != nullptr)
            info.transformType = int(transform->CalculateTransformMatrix(info.worldMatrix));
        else
        {
            info.worldMatrix.SetIdentity();
            info.transformType = 0;
        }
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    // The world box has to be computed before the split below: after a transform change
    // worldMatrix still contains the full scale here, and the split overwrites it.
    info.worldAABB = TransformBoundsAffine(info.localAABB, info.worldMatrix);

    if (info.transformType != 0 && transform != nullptr)
    {
        Matrix4x4f scaleMatrix;
        float uniformScale = 1.0f;
        const uint32_t bits = transform->CalculateTransformMatrixSplitScale(info.worldMatrix, scaleMatrix, uniformScale);
        // A uniform scale of 2 gives 0.5.
        info.invScale = 1.0f / uniformScale;
        if ((bits & 2) != 0)
        {
            // The local box is computed afresh because it may already contain the scale from an
            // earlier update. With a half size of 1 and a scale of 3, the result is 3; scaling the
            // old box again would give 9.
            UpdateLocalAABB();
            info.localAABB = TransformBoundsAffine(info.localAABB, scaleMatrix);
        }
    }
}

bool Renderer::ShouldBeInScene() const
{
    if (!m_Enabled || !m_Renderable)
        return false;
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && ::IsActive(*gameObject);
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Passing the unchanged value still has an effect, because ShouldBeInScene now sees the new
    // m_Enabled.
    SetRenderable(m_Renderable);
}

void Renderer::SetRenderable(bool renderable)
{
    m_Renderable = renderable;
    const bool shouldBeInScene = ShouldBeInScene();
    // The handle shows whether the renderer is in the scene now; if that matches what is wanted,
    // no link is made and no callback runs.
    if (shouldBeInScene == (GetSceneHandle() != -1))
        return;
    if (shouldBeInScene)
    {
        // Only linked here; the entry itself is made by RefreshSceneEntry when the pending list is
        // drained.
        LinkUpdateList(true);
        return;
    }
    RemoveFromScene();
    LinkUpdateList(false);
    // Also after RemoveFromScene reported the renderer invisible: listeners hear it twice.
    InvokeEventCallbacks(this, 1);
}

void Renderer::RemoveFromScene()
{
    const int handle = GetSceneHandle();
    if (handle == -1)
        return;
    if (RendererScene* scene = SceneIfAny())
        scene->RemoveRenderer(handle);
    // The handle is cleared before listeners hear of it, so one that disables or removes the
    // renderer again finds no entry and cannot remove it twice.
    SetSceneHandle(-1);
    if (m_IsVisibleInScene)
        BecameInvisible();
}

void Renderer::LinkUpdateList(bool link)
{
    if (link)
    {
        // A node can sit in one list at a time; one already waiting keeps its place, also while
        // its batch is being drained.
        if (!m_PendingNode.IsInList())
            PendingRenderers().PushBack(m_PendingNode);
    }
    else
        m_PendingNode.RemoveFromList();
}

void Renderer::RefreshSceneEntry()
{
    // Asked again because the state may have changed while the renderer waited: disabling one that
    // has no entry yet leaves it linked, since SetRenderable returns early.
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    RendererScene* scene = SceneIfAny();
    if (scene == nullptr)
        return;
    // Only the first refresh creates an entry; later ones keep the handle and just update the
    // node.
    if (GetSceneHandle() == -1)
        SetSceneHandle(scene->AddRenderer(this));
    UpdateSceneNode();
}

void Renderer::UpdateSceneNode()
{
    const int handle = GetSceneHandle();
    RendererScene* scene = SceneIfAny();
    if (handle == -1 || scene == nullptr)
        return;
    AABB bounds;
    GetWorldAABB(bounds);
    // The scene takes the bounds through its dirty mark: it reads them back before the next cull.
    SceneNode& node = scene->GetNode(handle);
    GameObject* gameObject = GetGameObjectPtr();
    const uint32_t flags = gameObject != nullptr ? gameObject->GetSupportedMessages() : 0;
    node.rendererFlags[kNodeWillRenderObjectByte] = (flags & kWillRenderObjectFlag) != 0 ? kNodeWillRenderObject : 0;
    node.layer = GetLayer();
    UpdateLODInfo();
    scene->MarkBoundsDirty(handle);
}

void Renderer::UpdateSceneLayer()
{
    if (GetSceneHandle() == -1)
        return;
    // A layer change leaves the bounds as they are, so the node is written at once without marking
    // them dirty.
    if (RendererScene* scene = SceneIfAny())
        scene->GetNode(GetSceneHandle()).layer = GetLayer();
}

void Renderer::UpdateLODInfo()
{
    if (GetSceneHandle() == -1)
        return;
    RendererScene* scene = SceneIfAny();
    if (scene == nullptr)
        return;
    SceneNode& node = scene->GetNode(GetSceneHandle());
    // Zeros are written when there is no group, so that the node does not keep the values of a
    // group the renderer has left.
    int group = 0;
    int mask = 0;
    if (m_LODGroup != nullptr)
        m_LODGroup->GetLODGroupAndMask(GetInstanceID(), group, mask);
    node.lodGroup = group;
    node.lodMask = mask;
}

void Renderer::OnTransformChanged()
{
    // The local box is marked along with the transform because UpdateTransformInfo may have scaled
    // it, and that scale can now be outdated.
    m_TransformDirty = true;
    SetBoundsDirty();
}

void Renderer::SetMaterialCount(int count)
{
    // Negative and unchanged counts are ignored.
    if (count < 0 || size_t(count) == m_Materials.size())
        return;
    m_Materials.resize(size_t(count));
    m_Materials.shrink_to_fit();
    // Subset indices follow the material count only if the list is in use.
    ResizeSubsetIndices();
    SetBoundsDirty();
}

void Renderer::SetMaterialPPtr(int index, MaterialPPtr material)
{
    // An index beyond the end does not grow the list; the caller has to raise the count first.
    if (index < 0 || size_t(index) >= m_Materials.size())
        return;
    m_Materials[size_t(index)] = material;
}

void Renderer::ResizeSubsetIndices()
{
    const size_t count = m_Materials.size();
    // An empty list must stay empty: filling it would turn the renderer into a batched one for
    // GetRendererTransform.
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == count)
        return;
    const size_t old = m_SubsetIndices.size();
    m_SubsetIndices.resize(count);
    m_SubsetIndices.shrink_to_fit();
    // Added slots draw the subset with their own number. Indices {4, 7} grown to four materials
    // become {4, 7, 2, 3}; shrinking just cuts the tail.
    for (size_t i = old; i < count; ++i)
        m_SubsetIndices[i] = uint32_t(i);
    SetBoundsDirty();
}

void Renderer::ClearSubsetIndices()
{
    // With the list empty, GetRendererTransform goes back to the game object's own transform.
    m_SubsetIndices.clear();
    m_SubsetIndices.shrink_to_fit();
    SetBoundsDirty();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block)
{
    // The renderer keeps its own copy, so the caller may change or free the block afterwards. An
    // existing copy is overwritten in place instead of being allocated again.
    if (block == nullptr)
        m_PropertyBlock.reset();
    else if (m_PropertyBlock == nullptr)
        m_PropertyBlock = std::make_unique<MaterialPropertyBlock>(*block);
    else
        *m_PropertyBlock = *block;
    // The base class is told each time, since the block may have just been created or freed; after
    // a reset it receives null rather than the old pointer.
    SetCustomProperties(m_PropertyBlock.get());
}

void Renderer::SetSubsetIndex(int index, int subset)
{
    // The first call builds a one-to-one list and then changes one entry. With three materials,
    // index 1 and subset 5 turn {0, 1, 2} into {0, 5, 2}.
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize(m_Materials.size());
        m_SubsetIndices.shrink_to_fit();
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = uint32_t(i);
    }
    if (index >= 0 && size_t(index) < m_SubsetIndices.size())
        m_SubsetIndices[size_t(index)] = uint32_t(subset);
    SetBoundsDirty();
}

void Renderer::SetLightmapTilingOffsetChecked(const float value[4])
{
    // The comparison is exact, so even the smallest difference reaches the setter.
    if (value[0] == m_LightmapTilingOffset[0] && value[1] == m_LightmapTilingOffset[1] &&
        value[2] == m_LightmapTilingOffset[2] && value[3] == m_LightmapTilingOffset[3])
        return;
    SetLightmapTilingOffset(value);
}

namespace
{
// There is a single slot: setting a callback replaces the earlier one, and null removes it.
RenderersBeforeCullCallback gBeforeCull = nullptr;
} // namespace

void SetRenderersBeforeCullCallback(void (*callback)()) { gBeforeCull = callback; }

RenderersBeforeCullCallback GetRenderersBeforeCullCallback() { return gBeforeCull; }

void UpdatePendingRenderers()
{
    // The callback runs before the list is taken, so renderers it links are still refreshed in
    // this pass.
    if (gBeforeCull != nullptr)
        gBeforeCull();
    // The list as it stood: a renderer that links itself back while refreshed (a trail, every
    // frame) waits for the next pass.
    List<Renderer> batch;
    batch.SpliceToEnd(PendingRenderers());
    // The front is read anew on each round instead of stepping from node to node, because a
    // refresh may unlink other renderers of the batch.
    while (ListNode<Renderer>* node = batch.Front())
    {
        // Unlinked before the refresh, not after it; otherwise a link the renderer makes for the
        // next pass would be undone at once.
        node->RemoveFromList();
        node->GetOwner()->RefreshSceneEntry();
    }
}

int CountPendingRenderers() { return int(PendingRenderers().Size()); }

namespace
{
Renderer* FirstRenderer(GameObject& gameObject)
{
    return static_cast<Renderer*>(GetComponentDerived(gameObject, kClassRenderer));
}

Mesh* FilterMesh(GameObject& gameObject)
{
    auto* filter = DynamicObjectCast<MeshFilter>(GetComponentDerived(gameObject, kClassMeshFilter));
    return filter != nullptr ? filter->GetSharedMesh().Get() : nullptr;
}

bool RendererCounts(Renderer* renderer)
{
    if (renderer == nullptr || !renderer->IsRenderable())
        return false;
    GameObject* gameObject = renderer->GetGameObjectPtr();
    return gameObject != nullptr && IsActive(*gameObject);
}

AABB ZeroBox() { return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)); }
} // namespace

bool GetObjectWorldAABB(GameObject& gameObject, AABB& result)
{
    Renderer* renderer = FirstRenderer(gameObject);
    if (RendererCounts(renderer))
    {
        renderer->GetWorldAABB(result);
        return true;
    }
    // An object whose renderer is missing, not renderable or inactive falls back to the mesh of
    // its filter. If that is missing too, the result is a zero box and false, so the output is set
    // on every path.
    if (Mesh* mesh = FilterMesh(gameObject))
    {
        Transform* transform = GetTransformOf(gameObject);
        Matrix4x4f matrix;
        matrix.SetIdentity();
        if (transform != nullptr)
            matrix = transform->GetLocalToWorldMatrix();
        result = TransformBoundsAffine(mesh->m_LocalAABB, matrix);
        return true;
    }
    result = ZeroBox();
    return false;
}

bool GetObjectLocalAABB(GameObject& gameObject, AABB& result)
{
    Renderer* renderer = FirstRenderer(gameObject);
    if (RendererCounts(renderer))
    {
        const TransformInfo& info = renderer->GetTransformInfo();
        Transform* transform = GetTransformOf(gameObject);
        Matrix4x4f worldToLocal;
        worldToLocal.SetIdentity();
        if (transform != nullptr)
            worldToLocal = transform->GetWorldToLocalMatrix();
        // The stored box may be in the batch root's space or already contain scale, so it goes out
        // to world space and back into the object's own. For a batch root at the origin and an
        // object at x = 10, a box centred at 10 ends up centred at 0.
        result = TransformBoundsAffine(info.localAABB, worldToLocal * info.worldMatrix);
        return true;
    }
    if (Mesh* mesh = FilterMesh(gameObject))
    {
        result = mesh->m_LocalAABB;
        return true;
    }
    result = ZeroBox();
    return false;
}

GameObject* GetStaticBatchRootObject()
{
    // The lookup fails before first use and after the root was destroyed; both cases lead to
    // creation below.
    if (GameObject* existing = FindObjectByInstanceIDAs<GameObject>(gStaticBatchRoot))
        return existing;
    GameObject& root = CreateGameObjectWithFlags("StaticBatchRoot", 1, kHiddenObjectFlags, "Transform", nullptr);
    gStaticBatchRoot = root.GetInstanceID();
    return &root;
}

void RegisterRendererClassID()
{
    RegisterClassCallbacks(Renderer::kClassID, [] { RegisterEngineClass<Renderer>(); }, InitializeRendererClass, nullptr,
                           CleanupRendererClass);
}

// A component without fields of its own, kept so that files naming it load.
class Pipeline : public Component
{
public:
    static constexpr int kClassID = kClassPipeline;
    Pipeline(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
};

void RegisterPipelineClassID()
{
    // No start or cleanup hooks, as the class has neither message handlers nor global state.
    RegisterClassCallbacks(Pipeline::kClassID, [] { RegisterEngineClass<Pipeline>(); }, nullptr, nullptr, nullptr);
}

Material* RendererGetMaterialInstance(Renderer& renderer, int index)
{
    // An index past the last slot counts as an empty slot.
    Material* stored = index < renderer.GetMaterialCount() ? renderer.GetMaterialPPtr(index).Get() : nullptr;
    Material* instance = GetInstantiatedMaterial(stored, &renderer);
    // Getting the stored material back means the slot already holds the right one and is left
    // alone.
    if (instance != stored)
    {
        // The list grows first because SetMaterialPPtr ignores an index out of range. Index 2 on a
        // renderer with one material raises the count to 3 and leaves slot 1 with a default
        // reference.
        if (index >= renderer.GetMaterialCount())
            renderer.SetMaterialCount(index + 1);
        renderer.SetMaterialPPtr(index, MaterialPPtr(instance));
    }
    return instance;
}
