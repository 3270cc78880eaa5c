#include "Runtime/ExportGenerated/CursorBindings.h"

#include "Runtime/Math/Vector2.h"
#include "Runtime/Misc/Cursor.h"
#include "Runtime/Scripting/ManagedWrappers.h"

void Cursor_INTERNAL_CALL_SetCursor(MonoObject* texture, const Vector2f* hotspot, int)
{
    SetCursor(ManagedWrapperToObject(texture), hotspot->x, hotspot->y);
}
