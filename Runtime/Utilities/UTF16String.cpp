/*
 * Converts, copies or borrows 16-bit text; a refill goes through Destroy first, so an owned buffer
 * is freed before its pointer is replaced.
 */
#include "Runtime/Utilities/UTF16String.h"

#include <cstring>

#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/UTF8.h"

UTF16String::UTF16String(std::string_view utf8)
{
    if (utf8.empty())
        return;
    // A byte yields at most one unit: a two-byte "é" reserves 4 bytes and uses 2.
    text = static_cast<uint16_t*>(VEZER_MALLOC(kMemUTF16String, utf8.size() * 2));
    owns = true;
    size_t count = 0;
    UTF8ToUTF16(utf8.data(), utf8.size(), text, &count);
    length = int(count);
}

void UTF16String::FreeOwned() { VEZER_FREE(kMemUTF16String, text); }

void UTF16String::CopyFrom(const UTF16String& other)
{
    // A self-copy would free its source before reading it.
    if (&other == this)
        return;
    Destroy();
    if (other.length <= 0 || other.text == nullptr)
        return;
    text = static_cast<uint16_t*>(VEZER_MALLOC(kMemUTF16String, size_t(other.length) * 2));
    std::memcpy(text, other.text, size_t(other.length) * 2);
    length = other.length;
    owns = true;
}

void UTF16String::Borrow(const uint16_t* units, int count)
{
    // Frees an owned buffer, so units must not point into it.
    Destroy();
    if (units == nullptr || count <= 0)
        return;
    text = const_cast<uint16_t*>(units);
    length = count;
}

bool UTF16String::Equals(const UTF16String& other) const
{
    // Empty texts may hold null, which memcmp must not get.
    return length == other.length && (length == 0 || std::memcmp(text, other.text, size_t(length) * 2) == 0);
}
