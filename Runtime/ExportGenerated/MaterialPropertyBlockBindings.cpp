/*
 * Backs the managed property block with a reference-counted native block whose pointer sits in the
 * managed object's record. InitBlock has to run before the value calls, which fetch the block
 * through RequireBlock and write into it, or raise when there is none. DestroyBlock detaches the
 * pointer and gives back the managed object's share, so a block that a drawing record still holds
 * outlives its managed object.
 */
#include "Runtime/ExportGenerated/MaterialPropertyBlockBindings.h"

#include <new>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Scripting/ManagedRecords.h"

// fetch_sub gives the count before the subtraction: with two holders the first caller sees 2 and
// leaves, the second sees 1 and deletes. The acquire-release order makes the other holders'
// earlier writes visible to the thread that deletes.
void ReleasePropertyBlock(SharedPropertyBlock* block)
{
    if (block != nullptr && block->referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete block;
}

SharedPropertyBlock* ManagedPropertyBlock(MonoObject* block) { return static_cast<SharedPropertyBlock*>(ManagedRecordPointer(block)); }

namespace
{
// The result points inside the shared block and takes no share of its own, so it is good only
// while the managed object keeps its share. Callers test it for null and do nothing after the
// raise.
MaterialPropertyBlock* RequireBlock(MonoObject* self)
{
    SharedPropertyBlock* shared = ManagedPropertyBlock(self);
    if (shared == nullptr)
    {
        RaiseEmptyNullReferenceException();
        return nullptr;
    }
    return &shared->block;
}
} // namespace

void MaterialPropertyBlock_InitBlock(MonoObject* self)
{
    // A second call keeps the existing block, so its values are not lost or leaked. If the
    // allocation fails, null is stored and later value calls raise.
    if (self != nullptr && ManagedRecordPointer(self) == nullptr)
        SetManagedRecordPointer(self, new (std::nothrow) SharedPropertyBlock());
}

// Runs on the runtime's finalizer thread.
void MaterialPropertyBlock_DestroyBlock(MonoObject* self)
{
    SharedPropertyBlock* shared = ManagedPropertyBlock(self);
    if (shared == nullptr)
        return;
    // Cleared before the release, so a repeated call finds null and cannot give the same share
    // back twice.
    SetManagedRecordPointer(self, nullptr);
    ReleasePropertyBlock(shared);
}

void MaterialPropertyBlock_AddFloat(MonoObject* self, int nameID, float value)
{
    if (MaterialPropertyBlock* block = RequireBlock(self))
        block->AddFloat(PropertyOfID(nameID), value);
}

void MaterialPropertyBlock_INTERNAL_CALL_AddVector(MonoObject* self, int nameID, const Vector4f* value)
{
    if (MaterialPropertyBlock* block = RequireBlock(self))
    {
        const float values[4] = {value->x, value->y, value->z, value->w};
        block->AddVector(PropertyOfID(nameID), values);
    }
}

// Stored as a plain four-float vector through AddVector, with no colour-space conversion here.
void MaterialPropertyBlock_INTERNAL_CALL_AddColor(MonoObject* self, int nameID, const ColorRGBAf* value)
{
    if (MaterialPropertyBlock* block = RequireBlock(self))
        block->AddVector(PropertyOfID(nameID), value->GetPtr());
}

void MaterialPropertyBlock_INTERNAL_CALL_AddMatrix(MonoObject* self, int nameID, const Matrix4x4f* value)
{
    if (MaterialPropertyBlock* block = RequireBlock(self))
        block->AddMatrix(PropertyOfID(nameID), value->GetPtr());
}

// Empties the values in place; the pointer and the count stay, so other holders of the block see
// it emptied too.
void MaterialPropertyBlock_Clear(MonoObject* self)
{
    if (MaterialPropertyBlock* block = RequireBlock(self))
        block->Clear();
}

namespace
{
const InternalCallEntry kMaterialPropertyBlockCallEntries[] = {
    // VezerEngine.MaterialPropertyBlock
    {"VezerEngine.MaterialPropertyBlock::InitBlock", VEZER_ICALL(MaterialPropertyBlock_InitBlock)},
    {"VezerEngine.MaterialPropertyBlock::DestroyBlock", VEZER_ICALL(MaterialPropertyBlock_DestroyBlock)},
    {"VezerEngine.MaterialPropertyBlock::AddFloat", VEZER_ICALL(MaterialPropertyBlock_AddFloat)},
    {"VezerEngine.MaterialPropertyBlock::INTERNAL_CALL_AddVector", VEZER_ICALL(MaterialPropertyBlock_INTERNAL_CALL_AddVector)},
    {"VezerEngine.MaterialPropertyBlock::INTERNAL_CALL_AddColor", VEZER_ICALL(MaterialPropertyBlock_INTERNAL_CALL_AddColor)},
    {"VezerEngine.MaterialPropertyBlock::INTERNAL_CALL_AddMatrix", VEZER_ICALL(MaterialPropertyBlock_INTERNAL_CALL_AddMatrix)},
    {"VezerEngine.MaterialPropertyBlock::Clear", VEZER_ICALL(MaterialPropertyBlock_Clear)},
};
} // namespace

const InternalCallTable kMaterialPropertyBlockInternalCalls = kMaterialPropertyBlockCallEntries;
