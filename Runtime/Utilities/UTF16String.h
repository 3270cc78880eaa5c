#pragma once

// Counted 16-bit text (no terminator) of the fonts' character requests, the text layouts and the
// immediate-mode GUI: either its own buffer (16-byte aligned, under the UTF16String memory label)
// or characters borrowed from elsewhere (a script string, Runtime/Scripting/ScriptingUTF16String.h)
// that must outlive the use. Not copyable by value: copies are explicit. Main thread.

#include <cstdint>
#include <string_view>

struct UTF16String
{
    uint16_t* text = nullptr; // null when empty
    int length = 0;
    bool owns = false;

    UTF16String() = default;
    // From UTF-8: 2 x (byte length) bytes, filled by the strict converter; its unit count is the
    // length (0 for ill-formed input).
    explicit UTF16String(std::string_view utf8);
    UTF16String(const UTF16String&) = delete;
    UTF16String& operator=(const UTF16String&) = delete;
    ~UTF16String() { Destroy(); }

    void CopyFrom(const UTF16String& other);
    // Refers to units in place, not owned.
    void Borrow(const uint16_t* units, int count);
    // Empty again, its own buffer freed. Inline: the GUI empties borrowed texts for every control.
    void Destroy()
    {
        if (owns && text != nullptr)
            FreeOwned();
        text = nullptr;
        length = 0;
        owns = false;
    }

    bool Equals(const UTF16String& other) const;

private:
    void FreeOwned();
};

static_assert(sizeof(UTF16String) == 16, "pointer, length and ownership");
