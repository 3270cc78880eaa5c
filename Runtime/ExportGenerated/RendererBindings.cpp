/*
 * Adapts script calls on VezerEngine.Renderer to the native Renderer. A call resolves its managed
 * self first; if that gives null, setters return without effect, value getters return a neutral
 * result (false, 0, -1, null or a zero box) and getters with an out pointer leave the caller's
 * storage as it was. Materials and transforms are stored on the renderer as references and turned
 * back into managed wrappers when read. Renderer_Render alone depends on shared state: it draws
 * with the pass recorded by the last SetPass and borrows the device's view and world matrices,
 * which it puts back. The table at the end ties managed method names to these functions.
 */
#include "Runtime/ExportGenerated/RendererBindings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/MaterialBindings.h"
#include "Runtime/ExportGenerated/MaterialPropertyBlockBindings.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"


namespace
{
// Stores the array's materials (null elements and wrappers of other classes as none).
void SetMaterialArray(Renderer& renderer, MonoArray* materials)
{
    // The caller has already refused a null array, so a count of 0 means an empty one, which
    // leaves the renderer without materials.
    const int count = ManagedArrayLengthOrZero(materials);
    // Resizing comes first so that each index written below exists. It also shrinks: a renderer
    // with 3 materials given an array of 2 ends with 2, both overwritten.
    renderer.SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
        renderer.SetMaterialPPtr(i, MaterialPPtr(ManagedWrapperToTyped<Material>(*ManagedArrayElement<MonoObject*>(materials, i))));
}

// Shared by the setters of material and sharedMaterial, so both assign the given material itself
// and make no instance of it. Slots after the first keep their materials.
void SetFirstMaterial(MonoObject* self, MonoObject* material)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    if (renderer == nullptr)
        return;
    // Grows an empty list to one slot but never shrinks a longer one: a count of 0 becomes 1,
    // while a count of 3 stays 3.
    renderer->SetMaterialCount(std::max(renderer->GetMaterialCount(), 1));
    renderer->SetMaterialPPtr(0, MaterialPPtr(ManagedWrapperToTyped<Material>(material)));
}

// Gives the number from which the setters below build a PPtr<Transform>. 0 is the ID for no
// transform, so passing null from script clears the stored reference.
int TransformInstanceID(MonoObject* transform)
{
    // This lookup is not the raising one used for self, because a missing transform is a legal
    // argument here.
    Transform* native = ManagedWrapperToTyped<Transform>(transform);
    return native != nullptr ? native->GetInstanceID() : 0;
}
} // namespace

ManagedBoolean Renderer_get_enabled(MonoObject* self)
{
    // The lookup can return null after raising, so the && below must test the pointer before the
    // renderer is used. The false returned then carries no information; the exception does.
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    return renderer != nullptr && renderer->GetEnabled();
}

void Renderer_set_enabled(MonoObject* self, ManagedBoolean value)
{
    // ManagedBoolean is an integer-like value from managed code. Comparing with 0 turns any
    // nonzero value into a proper native true.
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
        renderer->SetEnabled(value != 0);
}

ManagedBoolean Renderer_get_castShadows(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    return renderer != nullptr && renderer->GetCastShadows();
}

void Renderer_set_castShadows(MonoObject* self, ManagedBoolean value)
{
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
        renderer->SetCastShadows(value != 0);
}

ManagedBoolean Renderer_get_receiveShadows(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    return renderer != nullptr && renderer->GetReceiveShadows();
}

void Renderer_set_receiveShadows(MonoObject* self, ManagedBoolean value)
{
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
        renderer->SetReceiveShadows(value != 0);
}

// Hands out the result of RendererGetMaterialInstance for slot 0, whereas get_sharedMaterial wraps
// the stored reference itself. Use the shared getter where the renderer's own assignment must be
// seen unchanged.
MonoObject* Renderer_get_material(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    return renderer != nullptr ? ObjectToManagedWrapper(RendererGetMaterialInstance(*renderer, 0)) : nullptr;
}

void Renderer_set_material(MonoObject* self, MonoObject* material) { SetFirstMaterial(self, material); }

MonoObject* Renderer_get_sharedMaterial(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    // Slot 0 exists only when the count is at least 1, so a renderer without materials answers
    // null instead of reading past its list.
    if (renderer == nullptr || renderer->GetMaterialCount() == 0)
        return nullptr;
    return ObjectToManagedWrapper(renderer->GetMaterialPPtr(0).Get());
}

void Renderer_set_sharedMaterial(MonoObject* self, MonoObject* material) { SetFirstMaterial(self, material); }

MonoArray* Renderer_get_sharedMaterials(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    if (renderer == nullptr)
        return nullptr;
    // The IDs are gathered before any of them is resolved, since resolving may load an object. The
    // managed array is then built from this copy and not from the renderer's live list.
    std::vector<int> ids(size_t(renderer->GetMaterialCount()));
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = renderer->GetMaterial(int(i));
    // Slots whose material is dead or missing become null elements, so element i still belongs to
    // slot i. The whole result is null if the script class of materials can't be found.
    return InstanceIDsToManagedArray(ids.data(), int(ids.size()), kClassMaterial);
}

void Renderer_set_sharedMaterials(MonoObject* self, MonoArray* materials)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    if (renderer == nullptr)
        return;
    // SetMaterialArray would treat null as length 0 and wipe the list, so null must be stopped
    // before it. An empty array passes this test and does clear the materials.
    if (materials == nullptr)
    {
        RaiseNullReferenceException("material array is null");
        return;
    }
    SetMaterialArray(*renderer, materials);
}

// Builds its array slot by slot through RendererGetMaterialInstance, as get_material does for slot
// 0, so it can't share the ID-based helper that get_sharedMaterials uses.
MonoArray* Renderer_get_materials(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    if (renderer == nullptr)
        return nullptr;
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = manager != nullptr ? manager->ClassIDToScriptClass(kClassMaterial) : nullptr;
    // Leaving here, before the loop, means no material instance is requested for an array that
    // can't be created.
    if (klass == nullptr)
        return nullptr;
    // One reading of the count both sizes the array and bounds the loop, so the two can't
    // disagree.
    const int count = renderer->GetMaterialCount();
    MonoArray* array = NewManagedArray(klass, count);
    // References go into the managed array through mono_array_setref, which tells the garbage
    // collector about the store; a plain pointer write would bypass its write barrier.
    for (int i = 0; i < count; ++i)
        mono_array_setref(array, i, ObjectToManagedWrapper(RendererGetMaterialInstance(*renderer, i)));
    return array;
}

// Takes the same path as the shared setter, including the exception for a null array. The given
// materials are assigned as they are.
void Renderer_set_materials(MonoObject* self, MonoArray* materials) { Renderer_set_sharedMaterials(self, materials); }

void Renderer_SetSubsetIndex(MonoObject* self, int index, int subSetIndexForMaterial)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    // A negative index is ignored without an exception, which also keeps the index + 1 below at 1
    // or more.
    if (renderer == nullptr || index < 0)
        return;
    // Makes sure the slot exists before its subset is set. With 1 material and index 2 the count
    // becomes 3; with 4 materials and index 2 it stays 4.
    if (renderer->GetMaterialCount() < index + 1)
        renderer->SetMaterialCount(index + 1);
    renderer->SetSubsetIndex(index, subSetIndexForMaterial);
}

int Renderer_get_staticBatchIndex(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    return renderer != nullptr ? renderer->GetStaticBatchIndex() : 0;
}

ManagedBoolean Renderer_get_isPartOfStaticBatch(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    // Index 0 stands for no static batch, so the 0 that get_staticBatchIndex returns for a dead
    // renderer agrees with the false returned here.
    return renderer != nullptr && renderer->GetStaticBatchIndex() != 0;
}

MonoObject* Renderer_get_staticBatchRootTransform(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    return renderer != nullptr ? ObjectToManagedWrapper(renderer->GetStaticBatchRoot().Get()) : nullptr;
}

void Renderer_set_staticBatchRootTransform(MonoObject* self, MonoObject* transform)
{
    // A null transform arrives as instance ID 0 and so removes the batch root.
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
        renderer->SetStaticBatchRoot(PPtr<Transform>(TransformInstanceID(transform)));
}

void Renderer_INTERNAL_get_worldToLocalMatrix(MonoObject* self, Matrix4x4f* value)
{
    // The matrix is written through the caller's pointer. If the lookup fails nothing is written,
    // so the caller must not read a result after the exception.
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
        *value = renderer->GetWorldToLocalMatrix();
}

void Renderer_INTERNAL_get_localToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
        *value = renderer->GetLocalToWorldMatrix();
}

AABB Renderer_get_bounds(MonoObject* self)
{
    // Starts as the zero box, which is what the caller gets when the renderer is dead or belongs
    // to no game object.
    AABB result = AABB::zero;
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    // The box is computed from the game object, not asked of the renderer, so the owner has to be
    // present before it is dereferenced.
    if (renderer != nullptr && renderer->GetGameObjectPtr() != nullptr)
        GetObjectWorldAABB(*renderer->GetGameObjectPtr(), result);
    return result;
}

int Renderer_get_lightmapIndex(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    // The fallback is -1 and not 0, so it can't be mistaken for the first index.
    return renderer != nullptr ? renderer->GetLightmapIndex() : -1;
}

void Renderer_set_lightmapIndex(MonoObject* self, int index)
{
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
        renderer->SetLightmapIndex(index);
}

void Renderer_INTERNAL_get_lightmapTilingOffset(MonoObject* self, Vector4f* value)
{
    // The source is a pointer to floats, so the bytes are copied straight over. This relies on
    // Vector4f being four packed floats in the order x, y, z, w.
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
        std::memcpy(value, renderer->GetLightmapTilingOffset(), sizeof(Vector4f));
}

void Renderer_INTERNAL_set_lightmapTilingOffset(MonoObject* self, const Vector4f* value)
{
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
    {
        // The setter takes a float pointer, so the components are laid out in an array in the
        // order x, y, z, w, matching the order the getter copies back.
        const float copy[4] = {value->x, value->y, value->z, value->w};
        renderer->SetLightmapTilingOffsetChecked(copy);
    }
}

ManagedBoolean Renderer_get_isVisible(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    return renderer != nullptr && renderer->IsVisibleInScene();
}

ManagedBoolean Renderer_get_useLightProbes(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    return renderer != nullptr && renderer->GetUseLightProbes();
}

void Renderer_set_useLightProbes(MonoObject* self, ManagedBoolean value)
{
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
        renderer->SetUseLightProbes(value != 0);
}

MonoObject* Renderer_get_lightProbeAnchor(MonoObject* self)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    return renderer != nullptr ? ObjectToManagedWrapper(renderer->GetLightProbeAnchor().Get()) : nullptr;
}

void Renderer_set_lightProbeAnchor(MonoObject* self, MonoObject* transform)
{
    // The anchor is stored by instance ID, like the static batch root; a null transform gives ID 0
    // and leaves the renderer without an anchor.
    if (Renderer* renderer = RequireNativeObject<Renderer>(self))
        renderer->SetLightProbeAnchor(PPtr<Transform>(TransformInstanceID(transform)));
}

void Renderer_SetPropertyBlock(MonoObject* self, MonoObject* properties)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    if (renderer == nullptr)
        return;
    SharedPropertyBlock* block = ManagedPropertyBlock(properties);
    // The test avoids forming the address of a member of a null block. Properties without a native
    // block therefore reach the renderer as a plain null pointer.
    renderer->SetPropertyBlock(block != nullptr ? &block->block : nullptr);
}

// Draws the renderer at once, outside the normal scene drawing, using the pass last set. The order
// matters: check the pass, save the matrices, set the object's matrix, draw, then restore.
void Renderer_Render(MonoObject* self, int material)
{
    Renderer* renderer = RequireNativeObject<Renderer>(self);
    if (renderer == nullptr)
        return;
    const LastSetPassRecord& pass = GetLastSetPassRecord();
    // The record holds the shader by instance ID, so it may outlive the shader. Resolving the ID
    // catches both a pass that was never set and one whose shader has since been destroyed.
    if (DereferenceTyped<Shader>(pass.shaderInstanceID) == nullptr)
    {
        ErrorString("Render requires material.SetPass before!");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    // The device returns pointers to its matrices, so their contents are copied into local arrays
    // before the object setup below can change them.
    float view[16], world[16];
    std::memcpy(view, device.GetViewMatrix(), sizeof(view));
    std::memcpy(world, device.GetWorldMatrix(), sizeof(world));
    // A renderer without a transform is drawn with whatever world matrix the device already has.
    if (Transform* transform = renderer->GetRendererTransform())
    {
        Matrix4x4f matrix, scale;
        float uniformScale = 1.0f;
        // The call splits the scale off the transform and returns the kind of transform as a
        // number. Only the matrix and that kind are passed on; scale and uniformScale are there to
        // receive the other outputs.
        const uint32_t type = transform->CalculateTransformMatrixSplitScale(matrix, scale, uniformScale);
        SetupObjectMatrix(matrix, int(type));
    }
    // A pass without channels or a negative material index skips the draw but not the restore
    // below, so the function has no early return from here on.
    if (pass.channels != nullptr && material >= 0)
        renderer->Render(material, *pass.channels);
    // Without this, later drawing by the script would inherit this object's world matrix.
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

namespace
{
// Pairs a managed class and method name with its native function. The strings must match the
// managed declarations exactly, and a binding added above can't be reached from script by name
// without a row here.
const InternalCallEntry kRendererCallEntries[] = {
    // VezerEngine.Renderer
    {"VezerEngine.Renderer::get_enabled", VEZER_ICALL(Renderer_get_enabled)},
    {"VezerEngine.Renderer::set_enabled", VEZER_ICALL(Renderer_set_enabled)},
    {"VezerEngine.Renderer::get_castShadows", VEZER_ICALL(Renderer_get_castShadows)},
    {"VezerEngine.Renderer::set_castShadows", VEZER_ICALL(Renderer_set_castShadows)},
    {"VezerEngine.Renderer::get_receiveShadows", VEZER_ICALL(Renderer_get_receiveShadows)},
    {"VezerEngine.Renderer::set_receiveShadows", VEZER_ICALL(Renderer_set_receiveShadows)},
    {"VezerEngine.Renderer::get_material", VEZER_ICALL(Renderer_get_material)},
    {"VezerEngine.Renderer::set_material", VEZER_ICALL(Renderer_set_material)},
    {"VezerEngine.Renderer::get_sharedMaterial", VEZER_ICALL(Renderer_get_sharedMaterial)},
    {"VezerEngine.Renderer::set_sharedMaterial", VEZER_ICALL(Renderer_set_sharedMaterial)},
    {"VezerEngine.Renderer::get_sharedMaterials", VEZER_ICALL(Renderer_get_sharedMaterials)},
    {"VezerEngine.Renderer::set_sharedMaterials", VEZER_ICALL(Renderer_set_sharedMaterials)},
    {"VezerEngine.Renderer::get_materials", VEZER_ICALL(Renderer_get_materials)},
    {"VezerEngine.Renderer::set_materials", VEZER_ICALL(Renderer_set_materials)},
    {"VezerEngine.Renderer::SetSubsetIndex", VEZER_ICALL(Renderer_SetSubsetIndex)},
    {"VezerEngine.Renderer::get_staticBatchIndex", VEZER_ICALL(Renderer_get_staticBatchIndex)},
    {"VezerEngine.Renderer::get_isPartOfStaticBatch", VEZER_ICALL(Renderer_get_isPartOfStaticBatch)},
    {"VezerEngine.Renderer::get_staticBatchRootTransform", VEZER_ICALL(Renderer_get_staticBatchRootTransform)},
    {"VezerEngine.Renderer::set_staticBatchRootTransform", VEZER_ICALL(Renderer_set_staticBatchRootTransform)},
    {"VezerEngine.Renderer::INTERNAL_get_worldToLocalMatrix", VEZER_ICALL(Renderer_INTERNAL_get_worldToLocalMatrix)},
    {"VezerEngine.Renderer::INTERNAL_get_localToWorldMatrix", VEZER_ICALL(Renderer_INTERNAL_get_localToWorldMatrix)},
    {"VezerEngine.Renderer::get_bounds", VEZER_ICALL(Renderer_get_bounds)},
    {"VezerEngine.Renderer::get_lightmapIndex", VEZER_ICALL(Renderer_get_lightmapIndex)},
    {"VezerEngine.Renderer::set_lightmapIndex", VEZER_ICALL(Renderer_set_lightmapIndex)},
    {"VezerEngine.Renderer::INTERNAL_get_lightmapTilingOffset", VEZER_ICALL(Renderer_INTERNAL_get_lightmapTilingOffset)},
    {"VezerEngine.Renderer::INTERNAL_set_lightmapTilingOffset", VEZER_ICALL(Renderer_INTERNAL_set_lightmapTilingOffset)},
    {"VezerEngine.Renderer::get_isVisible", VEZER_ICALL(Renderer_get_isVisible)},
    {"VezerEngine.Renderer::get_useLightProbes", VEZER_ICALL(Renderer_get_useLightProbes)},
    {"VezerEngine.Renderer::set_useLightProbes", VEZER_ICALL(Renderer_set_useLightProbes)},
    {"VezerEngine.Renderer::get_lightProbeAnchor", VEZER_ICALL(Renderer_get_lightProbeAnchor)},
    {"VezerEngine.Renderer::set_lightProbeAnchor", VEZER_ICALL(Renderer_set_lightProbeAnchor)},
    {"VezerEngine.Renderer::SetPropertyBlock", VEZER_ICALL(Renderer_SetPropertyBlock)},
    {"VezerEngine.Renderer::Render", VEZER_ICALL(Renderer_Render)},
};
} // namespace

// The entry array is private to this source because of the unnamed namespace, so this table is the
// name through which other code gets at the bindings.
const InternalCallTable kRendererInternalCalls = kRendererCallEntries;
