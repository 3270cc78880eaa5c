// The native side of VezerEngine.RectOffset: a standalone offset owns its record, a view points
// into its style's record (its finalizer never calls Cleanup). A null offset or record raises
// NullReferenceException with an empty message; Cleanup never raises.
#include <cstddef>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RecordBindings.h"
#include "Runtime/IMGUI/GUIStyle.h"

// The automatic layout reads the edges straight from the record (RectOffset.cs), at these byte offsets.
static_assert(offsetof(RectOffset, left) == 0 && offsetof(RectOffset, right) == 4 && offsetof(RectOffset, top) == 8 &&
              offsetof(RectOffset, bottom) == 12 && sizeof(RectOffset::left) == 4);

namespace
{
// RequireRecord does the lookup and the raise. Each caller still tests the result for null and
// falls back to zero, the input rectangle or no action, so that no edge is read or written through
// a null record.
RectOffset* Require(MonoObject* self) { return RequireRecord<RectOffset>(self); }

// An int sum as scripts compute it: wrapping at 32 bits (stored values may be any numbers).
int32_t Wrapped(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }

// A repeated Init keeps the existing record and its edges, because InitRecordOf allocates only
// while the object's record pointer is null.
void RectOffset_Init(MonoObject* self) { InitRecordOf<RectOffset>(self); }
// The pointer is cleared before the record is freed, so a second call finds null and does nothing.
// It must not run for a view, whose pointer leads into memory that the style owns.
void RectOffset_Cleanup(MonoObject* self) { CleanupRecordOf<RectOffset>(self); }

// The argument is used twice: pasted into the function names and as the member that is read or
// written. It must therefore match both a RectOffset field and the entries in the call table.
// Setters store the number as given, negative ones included.
#define OFFSET_FIELD(name)                               \
    int RectOffset_get_##name(MonoObject* self)          \
    {                                                    \
        const RectOffset* offset = Require(self);        \
        return offset != nullptr ? offset->name : 0;     \
    }                                                    \
    void RectOffset_set_##name(MonoObject* self, int value) \
    {                                                    \
        if (RectOffset* offset = Require(self))          \
            offset->name = value;                        \
    }

OFFSET_FIELD(left)
OFFSET_FIELD(right)
OFFSET_FIELD(top)
OFFSET_FIELD(bottom)
#undef OFFSET_FIELD

int RectOffset_get_horizontal(MonoObject* self)
{
    const RectOffset* offset = Require(self);
    // With left 2147483647 and right 1 this gives -2147483648, where a plain signed sum would be
    // undefined behaviour.
    return offset != nullptr ? Wrapped(offset->left, offset->right) : 0;
}

int RectOffset_get_vertical(MonoObject* self)
{
    const RectOffset* offset = Require(self);
    return offset != nullptr ? Wrapped(offset->top, offset->bottom) : 0;
}

// Moves the origin outwards by the left and top edges: a rectangle at (10, 10) with left 3 and top
// 4 starts at (7, 6). Without a record the rectangle comes back unchanged.
Rectf RectOffset_INTERNAL_CALL_Add(MonoObject* self, const Rectf* rect)
{
    const RectOffset* offset = Require(self);
    if (offset == nullptr)
        return *rect;
    return Rectf(rect->x - float(offset->left), rect->y - float(offset->top), rect->width + offset->Horizontal(), rect->height + offset->Vertical());
}

Rectf RectOffset_INTERNAL_CALL_Remove(MonoObject* self, const Rectf* rect)
{
    const RectOffset* offset = Require(self);
    return offset != nullptr ? GUIRemoveRectOffset(*rect, *offset) : *rect;
}

// Binding goes by these strings, so a misspelled name still compiles. The functions are local to
// this file, which makes this table their only way out.
const InternalCallEntry kRectOffsetCallEntries[] = {
    // VezerEngine.RectOffset
    {"VezerEngine.RectOffset::Init", VEZER_ICALL(RectOffset_Init)},
    {"VezerEngine.RectOffset::Cleanup", VEZER_ICALL(RectOffset_Cleanup)},
    {"VezerEngine.RectOffset::get_left", VEZER_ICALL(RectOffset_get_left)},
    {"VezerEngine.RectOffset::set_left", VEZER_ICALL(RectOffset_set_left)},
    {"VezerEngine.RectOffset::get_right", VEZER_ICALL(RectOffset_get_right)},
    {"VezerEngine.RectOffset::set_right", VEZER_ICALL(RectOffset_set_right)},
    {"VezerEngine.RectOffset::get_top", VEZER_ICALL(RectOffset_get_top)},
    {"VezerEngine.RectOffset::set_top", VEZER_ICALL(RectOffset_set_top)},
    {"VezerEngine.RectOffset::get_bottom", VEZER_ICALL(RectOffset_get_bottom)},
    {"VezerEngine.RectOffset::set_bottom", VEZER_ICALL(RectOffset_set_bottom)},
    {"VezerEngine.RectOffset::get_horizontal", VEZER_ICALL(RectOffset_get_horizontal)},
    {"VezerEngine.RectOffset::get_vertical", VEZER_ICALL(RectOffset_get_vertical)},
    {"VezerEngine.RectOffset::INTERNAL_CALL_Add", VEZER_ICALL(RectOffset_INTERNAL_CALL_Add)},
    {"VezerEngine.RectOffset::INTERNAL_CALL_Remove", VEZER_ICALL(RectOffset_INTERNAL_CALL_Remove)},
};
} // namespace

const InternalCallTable kRectOffsetInternalCalls = kRectOffsetCallEntries;
