/*
 * Supplies one callback, which registers EditorExtension, and null for the other three.
 */
#include "Runtime/BaseClasses/EditorExtension.h"

void RegisterEditorExtensionClassID()
{
    RegisterClassCallbacks(kClassEditorExtension, [] { RegisterEngineClass<EditorExtension>(); }, nullptr, nullptr, nullptr);
}
