/*
 * Gives scripts access to a skinned mesh renderer's bones, mesh, quality and bounds. Each function
 * looks up the renderer with the raising lookup and then reads or writes one property, returning
 * null, 0 or false, or doing nothing, when there is no renderer. References cross the border in
 * two ways: bones travel as instance ids in a list, while the root bone and the mesh are converted
 * to a typed native pointer first. Bounds are passed through pointers to the caller's own
 * structure.
 */
#include "Runtime/ExportGenerated/SkinnedMeshRendererBindings.h"

#include <vector>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Mono/MonoIncludes.h"

MonoArray* SkinnedMeshRenderer_get_bones(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self);
    if (renderer == nullptr)
        return nullptr;
    const std::vector<PPtr<Transform>>& bones = renderer->GetBones();
    // The bones are passed on as ids without being resolved here; the Transform class given to
    // InstanceIDsToManagedArray is what the elements are checked against. Slots keep their
    // positions, so a missing bone still takes up its index.
    std::vector<int> ids(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        ids[i] = bones[i].GetInstanceID();
    return InstanceIDsToManagedArray(ids.data(), int(ids.size()), kClassTransform);
}

void SkinnedMeshRenderer_set_bones(MonoObject* self, MonoArray* bones)
{
    SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self);
    if (renderer == nullptr)
        return;
    // A null array counts as length 0, which skips the loop and hands SetBones an empty list.
    const int count = ManagedArrayLengthOrZero(bones);
    std::vector<PPtr<Transform>> list(static_cast<size_t>(count));
    // Element i of the script array becomes bone i, so the order given by the script is kept.
    // ManagedWrapperInstanceID takes the id without a class check, unlike the typed conversion
    // used for the root bone.
    for (int i = 0; i < count; ++i)
        list[size_t(i)] = PPtr<Transform>(ManagedWrapperInstanceID(*ManagedArrayElement<MonoObject*>(bones, i)));
    // The complete list replaces the old one in a single call, after all elements have been read.
    renderer->SetBones(list);
}

MonoObject* SkinnedMeshRenderer_get_rootBone(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self);
    return renderer != nullptr ? ObjectToManagedWrapper(renderer->GetRootBone().Get()) : nullptr;
}

void SkinnedMeshRenderer_set_rootBone(MonoObject* self, MonoObject* transform)
{
    // The typed conversion gives null for an object that is not a Transform, and a PPtr made from
    // null refers to nothing, so such a value clears the root bone instead of raising.
    if (SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self))
        renderer->SetRootBone(PPtr<Transform>(ManagedWrapperToTyped<Transform>(transform)));
}

int SkinnedMeshRenderer_get_quality(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self);
    return renderer != nullptr ? renderer->GetQuality() : 0;
}

void SkinnedMeshRenderer_set_quality(MonoObject* self, int quality)
{
    if (SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self))
        renderer->SetQuality(quality);
}

MonoObject* SkinnedMeshRenderer_get_sharedMesh(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self);
    return renderer != nullptr ? ObjectToManagedWrapper(renderer->GetSharedMesh().Get()) : nullptr;
}

void SkinnedMeshRenderer_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    // As with the root bone, a null or wrong-class mesh is not an error here: it takes the current
    // mesh away from the renderer.
    if (SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self))
        renderer->SetSharedMesh(PPtr<Mesh>(ManagedWrapperToTyped<Mesh>(mesh)));
}

ManagedBoolean SkinnedMeshRenderer_get_updateWhenOffscreen(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self);
    return renderer != nullptr && renderer->GetUpdateWhenOffscreen();
}

void SkinnedMeshRenderer_set_updateWhenOffscreen(MonoObject* self, ManagedBoolean value)
{
    // The managed boolean is a number at this border; comparing with 0 makes any nonzero value
    // true.
    if (SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self))
        renderer->SetUpdateWhenOffscreen(value != 0);
}

void SkinnedMeshRenderer_INTERNAL_get_localBounds(MonoObject* self, AABB* value)
{
    // For a dead renderer the caller's structure is left unwritten, so its content says nothing
    // about bounds after the raise.
    if (SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self))
        *value = renderer->GetLocalBounds();
}

void SkinnedMeshRenderer_INTERNAL_set_localBounds(MonoObject* self, const AABB* value)
{
    if (SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self))
        renderer->SetLocalBounds(*value);
}

void SkinnedMeshRenderer_BakeMesh(MonoObject* self, MonoObject* mesh)
{
    // The renderer is looked up before the mesh and the function returns if it is missing, so a
    // call with both dead raises once, for the renderer. The mesh must exist beforehand: it is
    // filled in place and none is created.
    SkinnedMeshRenderer* renderer = RequireNativeObject<SkinnedMeshRenderer>(self);
    if (renderer == nullptr)
        return;
    if (Mesh* target = RequireNativeObject<Mesh>(mesh))
        renderer->BakeMesh(*target);
}

namespace
{
// The accessors with INTERNAL_ in their names pass the bounds by pointer; the script side must
// declare them with the same shape as the functions here.
const InternalCallEntry kSkinnedMeshRendererCallEntries[] = {
    // VezerEngine.SkinnedMeshRenderer
    {"VezerEngine.SkinnedMeshRenderer::get_bones", VEZER_ICALL(SkinnedMeshRenderer_get_bones)},
    {"VezerEngine.SkinnedMeshRenderer::set_bones", VEZER_ICALL(SkinnedMeshRenderer_set_bones)},
    {"VezerEngine.SkinnedMeshRenderer::get_rootBone", VEZER_ICALL(SkinnedMeshRenderer_get_rootBone)},
    {"VezerEngine.SkinnedMeshRenderer::set_rootBone", VEZER_ICALL(SkinnedMeshRenderer_set_rootBone)},
    {"VezerEngine.SkinnedMeshRenderer::get_quality", VEZER_ICALL(SkinnedMeshRenderer_get_quality)},
    {"VezerEngine.SkinnedMeshRenderer::set_quality", VEZER_ICALL(SkinnedMeshRenderer_set_quality)},
    {"VezerEngine.SkinnedMeshRenderer::get_sharedMesh", VEZER_ICALL(SkinnedMeshRenderer_get_sharedMesh)},
    {"VezerEngine.SkinnedMeshRenderer::set_sharedMesh", VEZER_ICALL(SkinnedMeshRenderer_set_sharedMesh)},
    {"VezerEngine.SkinnedMeshRenderer::get_updateWhenOffscreen", VEZER_ICALL(SkinnedMeshRenderer_get_updateWhenOffscreen)},
    {"VezerEngine.SkinnedMeshRenderer::set_updateWhenOffscreen", VEZER_ICALL(SkinnedMeshRenderer_set_updateWhenOffscreen)},
    {"VezerEngine.SkinnedMeshRenderer::INTERNAL_get_localBounds", VEZER_ICALL(SkinnedMeshRenderer_INTERNAL_get_localBounds)},
    {"VezerEngine.SkinnedMeshRenderer::INTERNAL_set_localBounds", VEZER_ICALL(SkinnedMeshRenderer_INTERNAL_set_localBounds)},
    {"VezerEngine.SkinnedMeshRenderer::BakeMesh", VEZER_ICALL(SkinnedMeshRenderer_BakeMesh)},
};
} // namespace

const InternalCallTable kSkinnedMeshRendererInternalCalls = kSkinnedMeshRendererCallEntries;
