// The native side of VezerEngine.GUIStyleState: a standalone state owns its record, a view points
// into its style's record (its finalizer never calls Cleanup). A null state or record raises
// NullReferenceException with an empty message; Cleanup never raises.
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RecordBindings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
GUIStyleState* Require(MonoObject* self) { return RequireRecord<GUIStyleState>(self); }

void GUIStyleState_Init(MonoObject* self) { InitRecordOf<GUIStyleState>(self); }
void GUIStyleState_Cleanup(MonoObject* self) { CleanupRecordOf<GUIStyleState>(self); }

void GUIStyleState_SetBackgroundInternal(MonoObject* self, MonoObject* texture)
{
    if (GUIStyleState* state = Require(self))
        state->background = ManagedWrapperInstanceID(texture);
}

// Null for none and for an ID that names no texture.
MonoObject* GUIStyleState_GetBackgroundInternal(MonoObject* self)
{
    const GUIStyleState* state = Require(self);
    if (state == nullptr || state->background == 0)
        return nullptr;
    return ObjectToManagedWrapper(DynamicObjectCast<Texture2D>(DereferencePPtr(state->background)));
}

void GUIStyleState_INTERNAL_get_textColor(MonoObject* self, ColorRGBAf* value)
{
    const GUIStyleState* state = Require(self);
    *value = state != nullptr ? state->textColor : ColorRGBAf(0, 0, 0, 1);
}

void GUIStyleState_INTERNAL_set_textColor(MonoObject* self, const ColorRGBAf* value)
{
    if (GUIStyleState* state = Require(self))
        state->textColor = *value;
}

const InternalCallEntry kGUIStyleStateCallEntries[] = {
    // VezerEngine.GUIStyleState
    {"VezerEngine.GUIStyleState::Init", VEZER_ICALL(GUIStyleState_Init)},
    {"VezerEngine.GUIStyleState::Cleanup", VEZER_ICALL(GUIStyleState_Cleanup)},
    {"VezerEngine.GUIStyleState::SetBackgroundInternal", VEZER_ICALL(GUIStyleState_SetBackgroundInternal)},
    {"VezerEngine.GUIStyleState::GetBackgroundInternal", VEZER_ICALL(GUIStyleState_GetBackgroundInternal)},
    {"VezerEngine.GUIStyleState::INTERNAL_get_textColor", VEZER_ICALL(GUIStyleState_INTERNAL_get_textColor)},
    {"VezerEngine.GUIStyleState::INTERNAL_set_textColor", VEZER_ICALL(GUIStyleState_INTERNAL_set_textColor)},
};
} // namespace

const InternalCallTable kGUIStyleStateInternalCalls = kGUIStyleStateCallEntries;
