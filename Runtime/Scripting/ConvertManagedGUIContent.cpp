#include "Runtime/Scripting/ConvertManagedGUIContent.h"

#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Scripting/ScriptingUTF16String.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
GUIContent gContent;

// The offsets of the class's first three instance fields (text, image, tooltip), found once per
// class (an assembly reload makes a new one).
struct ContentFields
{
    MonoClass* klass = nullptr;
    int offsets[3] = {-1, -1, -1};
};

const ContentFields* FieldsOf(MonoClass* klass)
{
    static ContentFields fields;
    if (klass == nullptr)
        return nullptr;
    if (fields.klass != klass)
    {
        fields = ContentFields();
        void* iterator = nullptr;
        int found = 0;
        while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
        {
            if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0)
                continue;
            fields.offsets[found++] = int(mono_field_get_offset(field));
            if (found == 3)
                break;
        }
        if (found < 3)
            return nullptr;
        fields.klass = klass;
    }
    return &fields;
}
} // namespace

GUIContent& ConvertManagedGUIContent(MonoObject* content)
{
    gContent.text.Destroy();
    gContent.tooltip.Destroy();
    gContent.image = 0;
    gContent.imageTexture = nullptr;
    if (content == nullptr)
    {
        LogString("GUIContent is null. Use GUIContent.none.", 0, "", 26, kLogScriptingWarning, 0);
        return gContent;
    }
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* contentClass = manager != nullptr ? manager->GetWellKnownClasses().guiContent : nullptr;
    // Its own class first, remembered by the type registry for the object's vtable: the runtime's
    // instance test (and its class query) of a class that is not sealed costs far more, and almost
    // every content is a plain GUIContent.
    const bool isContent = contentClass != nullptr && (manager->GetTypeRegistry().ClassOfObject(content) == contentClass ||
                                                       mono_object_isinst(content, contentClass) != nullptr);
    const ContentFields* fields = isContent ? FieldsOf(contentClass) : nullptr;
    if (fields == nullptr)
        return gContent;
    UTF16StringBorrowScriptString(gContent.text, ManagedField<MonoString*>(content, fields->offsets[0]));
    MonoObject* image = ManagedField<MonoObject*>(content, fields->offsets[1]);
    gContent.image = ManagedWrapperInstanceID(image);
    // Only a live texture the wrapper already points at: an object not loaded yet stays to be
    // looked up by its ID if the control draws or measures the image at all.
    gContent.imageTexture = DynamicObjectCast<Texture>(ManagedWrapperCachedPointer(image));
    UTF16StringBorrowScriptString(gContent.tooltip, ManagedField<MonoString*>(content, fields->offsets[2]));
    return gContent;
}
