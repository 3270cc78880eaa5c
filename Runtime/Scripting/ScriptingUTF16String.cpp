/*
 * Hands text across the managed boundary: inbound a UTF16String points straight at the managed
 * string's characters, outbound the units are copied into a new string.
 */
#include "Runtime/Scripting/ScriptingUTF16String.h"

#include <cstring>
#include <vector>

#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedStrings.h"

void UTF16StringBorrowScriptString(UTF16String& text, MonoString* string)
{
    text.Destroy();
    if (string == nullptr)
        return;
    MonoObject* object = reinterpret_cast<MonoObject*>(string);
    const int length = ManagedField<int32_t>(object, GetManagedLayout().stringLengthOffset);
    if (length > 0)
        text.Borrow(&ManagedField<uint16_t>(object, GetManagedLayout().stringCharsOffset), length);
}

MonoString* UTF16StringToScriptString(const UTF16String& text)
{
    if (text.length <= 0 || text.text == nullptr)
        return nullptr;
    // The call below gets no length, so a zero unit must end the text: three units need a buffer
    // of four.
    std::vector<uint16_t> terminated(size_t(text.length) + 1, 0);
    std::memcpy(terminated.data(), text.text, size_t(text.length) * 2);
    return NewManagedStringFromUtf16(terminated.data());
}
