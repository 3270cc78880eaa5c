// The native side of VezerEngine.GUIClip: each member forwards to the clip stack of the current GUI
// state (the GUI core reports its own misuse). Without a GUI state the conversions give zeros and
// the rest does nothing. Main thread.
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace
{
// The rectangle and both offsets are read through their pointers as soon as a state exists, so the
// caller must pass real values. The state's current event goes along with its clip stack, as it
// does for Pop, Reapply and SetMatrix, the other calls here that change the stack.
void GUIClip_INTERNAL_CALL_Push(const Rectf* screenRect, const Vector2f* scrollOffset, const Vector2f* renderOffset, ManagedBoolean resetOffset)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIClipPush(state->clipState, state->GetCurrentEvent(), *screenRect, *scrollOffset, *renderOffset, resetOffset != 0);
}

// Without a state nothing is popped, just as Push then pushed nothing, so a matched pair stays
// balanced as long as the state does not come or go between the two calls.
void GUIClip_Pop()
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIClipPop(state->clipState, state->GetCurrentEvent());
}

Rectf GUIClip_GetTopRect()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? GUIClipGetTopRect(state->clipState) : Rectf(0, 0, 0, 0);
}

// The state test comes first in the && so that the flag is never read through a null pointer. The
// && binds tighter than the ?:, so 1 means both that there is a state and that the mouse is inside
// the clip.
ManagedBoolean GUIClip_get_enabled()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr && state->clipState.mouseInsideClip ? 1 : 0;
}

// The point is input and result in one: the old value is read before the new one is stored.
// Without a state the input is lost, so (12, 5) comes back as (0, 0) and not unchanged.
void GUIClip_INTERNAL_CALL_Unclip_Vector2(Vector2f* point)
{
    const IMGUIState* state = GetIMGUIStatePtr();
    *point = state != nullptr ? GUIClipUnclip_Vector2(state->clipState, *point) : Vector2f(0, 0);
}

Rectf GUIClip_get_topmostRect()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? GUIClipGetTopmostRect(state->clipState) : Rectf(0, 0, 0, 0);
}

void GUIClip_INTERNAL_CALL_Unclip_Rect(Rectf* rect)
{
    const IMGUIState* state = GetIMGUIStatePtr();
    *rect = state != nullptr ? GUIClipUnclip_Rect(state->clipState, *rect) : Rectf(0, 0, 0, 0);
}

void GUIClip_INTERNAL_CALL_Clip_Vector2(Vector2f* point)
{
    const IMGUIState* state = GetIMGUIStatePtr();
    *point = state != nullptr ? GUIClipClip_Vector2(state->clipState, *point) : Vector2f(0, 0);
}

// Converts in place like the three other conversions, so a caller that still needs the original
// rectangle must copy it first.
void GUIClip_INTERNAL_CALL_Internal_Clip_Rect(Rectf* rect)
{
    const IMGUIState* state = GetIMGUIStatePtr();
    *rect = state != nullptr ? GUIClipClip_Rect(state->clipState, *rect) : Rectf(0, 0, 0, 0);
}

void GUIClip_Reapply()
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIClipReapply(state->clipState, state->GetCurrentEvent());
}

// The fallback here is the identity and not zeros, so a caller that multiplies by the result
// without a state leaves its coordinates as they were.
Matrix4x4f GUIClip_GetMatrix()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? state->clipState.matrix : Matrix4x4f::identity();
}

// Goes through the clip code with the current event and does not store into the matrix field that
// GetMatrix reads. A plain store would skip whatever that code does along with the change.
void GUIClip_INTERNAL_CALL_SetMatrix(const Matrix4x4f* matrix)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIClipSetMatrix(state->clipState, state->GetCurrentEvent(), *matrix);
}

Rectf GUIClip_get_visibleRect()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? state->clipState.visibleRect : Rectf(0, 0, 0, 0);
}

// The result is written on both paths, so the caller's variable need not be set beforehand.
void GUIClip_Internal_GetAbsoluteMousePosition(Vector2f* value)
{
    const IMGUIState* state = GetIMGUIStatePtr();
    *value = state != nullptr ? state->clipState.absoluteMousePosition : Vector2f(0, 0);
}

// Pairs each managed method's full name with its function. The functions have internal linkage, so
// a new one cannot be reached by name from other files and needs an entry here, spelled exactly
// like the managed declaration.
const InternalCallEntry kGUIClipCallEntries[] = {
    // VezerEngine.GUIClip
    {"VezerEngine.GUIClip::INTERNAL_CALL_Push", VEZER_ICALL(GUIClip_INTERNAL_CALL_Push)},
    {"VezerEngine.GUIClip::Pop", VEZER_ICALL(GUIClip_Pop)},
    {"VezerEngine.GUIClip::GetTopRect", VEZER_ICALL(GUIClip_GetTopRect)},
    {"VezerEngine.GUIClip::get_enabled", VEZER_ICALL(GUIClip_get_enabled)},
    {"VezerEngine.GUIClip::INTERNAL_CALL_Unclip_Vector2", VEZER_ICALL(GUIClip_INTERNAL_CALL_Unclip_Vector2)},
    {"VezerEngine.GUIClip::get_topmostRect", VEZER_ICALL(GUIClip_get_topmostRect)},
    {"VezerEngine.GUIClip::INTERNAL_CALL_Unclip_Rect", VEZER_ICALL(GUIClip_INTERNAL_CALL_Unclip_Rect)},
    {"VezerEngine.GUIClip::INTERNAL_CALL_Clip_Vector2", VEZER_ICALL(GUIClip_INTERNAL_CALL_Clip_Vector2)},
    {"VezerEngine.GUIClip::INTERNAL_CALL_Internal_Clip_Rect", VEZER_ICALL(GUIClip_INTERNAL_CALL_Internal_Clip_Rect)},
    {"VezerEngine.GUIClip::Reapply", VEZER_ICALL(GUIClip_Reapply)},
    {"VezerEngine.GUIClip::GetMatrix", VEZER_ICALL(GUIClip_GetMatrix)},
    {"VezerEngine.GUIClip::INTERNAL_CALL_SetMatrix", VEZER_ICALL(GUIClip_INTERNAL_CALL_SetMatrix)},
    {"VezerEngine.GUIClip::get_visibleRect", VEZER_ICALL(GUIClip_get_visibleRect)},
    {"VezerEngine.GUIClip::Internal_GetAbsoluteMousePosition", VEZER_ICALL(GUIClip_Internal_GetAbsoluteMousePosition)},
};
} // namespace

const InternalCallTable kGUIClipInternalCalls = kGUIClipCallEntries;
