#include "Runtime/ExportGenerated/TextAssetBindings.h"

#include <cstring>

#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
TextAsset* NativeTextAsset(MonoObject* self)
{
    TextAsset* asset = DynamicObjectCast<TextAsset>(ManagedWrapperToObject(self));
    if (asset == nullptr)
        RaiseEmptyNullReferenceException();
    return asset;
}
}

MonoString* TextAsset_get_text(MonoObject* self)
{
    TextAsset* asset = NativeTextAsset(self);
    return asset != nullptr ? NewManagedStringFromStdString(asset->GetScriptText()) : nullptr;
}

MonoArray* TextAsset_get_bytes(MonoObject* self)
{
    TextAsset* asset = NativeTextAsset(self);
    if (asset == nullptr)
        return nullptr;
    const std::string& text = asset->GetScriptText();
    MonoArray* bytes = NewManagedArray(mono_get_byte_class(), int(text.size()));
    if (bytes != nullptr && !text.empty())
        std::memcpy(ManagedArrayElement<uint8_t>(bytes, 0), text.data(), text.size());
    return bytes;
}
