#pragma once

#include <cstdint>

#include "Runtime/Utilities/UTF16String.h"

class Texture;

// What a control shows, as the GUI core reads a managed GUIContent: text and tooltip (usually
// borrowing the managed strings' characters for the length of one call) and an image.
struct GUIContent
{
    UTF16String text;
    UTF16String tooltip;
    int32_t image = 0;  // texture instance ID, 0 for none
    // The live texture of image when whoever filled the content already held it (a converted
    // managed content whose wrapper caches it), else null: then image is looked up by its ID.
    Texture* imageTexture = nullptr;
};
