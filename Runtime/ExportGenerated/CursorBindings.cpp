#include "Runtime/ExportGenerated/CursorBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Misc/Cursor.h"
#include "Runtime/Scripting/ManagedWrappers.h"

void Cursor_INTERNAL_CALL_SetCursor(MonoObject* texture, const Vector2f* hotspot, int)
{
    Object* object = ManagedWrapperToObject(texture);
    // The table's key is the texture's device ID; another object is keyed by its instance ID.
    const int textureID = object == nullptr                    ? 0
                          : object->IsDerivedFrom(kClassTexture) ? int(static_cast<Texture*>(object)->GetTextureID())
                                                                 : object->GetInstanceID();
    SetCursor(object, textureID, hotspot->x, hotspot->y);
}

namespace
{
const InternalCallEntry kCursorCallEntries[] = {
    // VezerEngine.Cursor
    {"VezerEngine.Cursor::INTERNAL_CALL_SetCursor", VEZER_ICALL(Cursor_INTERNAL_CALL_SetCursor)},
};
} // namespace

const InternalCallTable kCursorInternalCalls = kCursorCallEntries;
