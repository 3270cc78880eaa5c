/*
 * Gives scripts a text asset's stored bytes, either decoded into a managed string or copied
 * unchanged into a new byte array.
 */
#include "Runtime/ExportGenerated/TextAssetBindings.h"

#include <cstring>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

MonoString* TextAsset_get_text(MonoObject* self)
{
    TextAsset* asset = RequireNativeObject<TextAsset>(self);
    if (asset == nullptr)
        return nullptr;
    // The runtime's own conversion replaces what it cannot decode; a text that is not UTF-8 is none.
    const std::string& text = asset->GetScriptText();
    return IsWellFormedUTF8(text.data(), text.size()) ? NewManagedStringFromStdString(text) : NewManagedString("");
}

// No UTF-8 check is made here, so an asset holding the single byte 0xFF reads as an empty string
// through get_text but as a one-element array here.
MonoArray* TextAsset_get_bytes(MonoObject* self)
{
    TextAsset* asset = RequireNativeObject<TextAsset>(self);
    if (asset == nullptr)
        return nullptr;
    const std::string& text = asset->GetScriptText();
    MonoArray* bytes = NewManagedArray(mono_get_byte_class(), int(text.size()));
    // A zero-length array has no element 0 to take the address of, so an empty text skips the copy
    // and returns the empty array.
    if (bytes != nullptr && !text.empty())
        std::memcpy(ManagedArrayElement<uint8_t>(bytes, 0), text.data(), text.size());
    return bytes;
}

namespace
{
const InternalCallEntry kTextAssetCallEntries[] = {
    // VezerEngine.TextAsset
    {"VezerEngine.TextAsset::get_text", VEZER_ICALL(TextAsset_get_text)},
    {"VezerEngine.TextAsset::get_bytes", VEZER_ICALL(TextAsset_get_bytes)},
};
} // namespace

const InternalCallTable kTextAssetInternalCalls = kTextAssetCallEntries;
