/*
 * Finds a name in a blank-separated extension list by checking each substring hit for word
 * boundaries.
 */
#include "Runtime/GfxDevice/GLExtensions.h"

#include <cstring>

bool HasGLExtension(const char* extensions, const char* name)
{
    if (extensions == nullptr || name == nullptr || name[0] == '\0' || std::strchr(name, ' ') != nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + 1, name))
    {
        // The start is tested first, so at[-1] is never read before the string.
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}
