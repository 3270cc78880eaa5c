#pragma once

#include <cstdint>

#include "Runtime/Utilities/UTF16String.h"

// What a control shows, as the GUI core reads a managed GUIContent: text and tooltip (usually
// borrowing the managed strings' characters for the length of one call) and an image.
struct GUIContent
{
    UTF16String text;
    UTF16String tooltip;
    int32_t image = 0;  // texture instance ID, 0 for none
};
