#include "Runtime/Scripting/ConvertManagedGUIContent.h"

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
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
    if (content == nullptr)
    {
        LogString("GUIContent is null. Use GUIContent.none.", 0, "", 26, kLogScriptingWarning, 0);
        return gContent;
    }
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* contentClass = manager != nullptr ? manager->GetWellKnownClasses().guiContent : nullptr;
    const ContentFields* fields = contentClass != nullptr && mono_object_isinst(content, contentClass) != nullptr ? FieldsOf(contentClass) : nullptr;
    if (fields == nullptr)
        return gContent;
    UTF16StringBorrowScriptString(gContent.text, ManagedField<MonoString*>(content, fields->offsets[0]));
    gContent.image = ManagedWrapperInstanceID(ManagedField<MonoObject*>(content, fields->offsets[1]));
    UTF16StringBorrowScriptString(gContent.tooltip, ManagedField<MonoString*>(content, fields->offsets[2]));
    return gContent;
}
