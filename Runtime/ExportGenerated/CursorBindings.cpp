#include "Runtime/ExportGenerated/CursorBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Misc/Cursor.h"
#include "Runtime/Scripting/ManagedWrappers.h"

void Cursor_INTERNAL_CALL_SetCursor(MonoObject* texture, const Vector2f* hotspot, int)
{
    SetCursor(ManagedWrapperToObject(texture), hotspot->x, hotspot->y);
}

namespace
{
const InternalCallEntry kInternalCalls[] = {
    // VezerEngine.Cursor
    {"VezerEngine.Cursor::INTERNAL_CALL_SetCursor", VEZER_ICALL(Cursor_INTERNAL_CALL_SetCursor)},
};
} // namespace

const InternalCallTable kCursorInternalCalls = kInternalCalls;
