/*
 * Keeps one string in a function-local static, created on first use and replaced whole.
 */
#include "Platform/PlatformCopyBuffer.h"

namespace
{
std::string& CopyBuffer()
{
    static std::string buffer;
    return buffer;
}
} // namespace

std::string GUIUtilityGetSystemCopyBuffer() { return CopyBuffer(); }
void GUIUtilitySetSystemCopyBuffer(const std::string& text) { CopyBuffer() = text; }
