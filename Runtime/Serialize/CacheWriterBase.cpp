/*
 * Gives sinks without one contiguous buffer the same soft failure, so callers must test for null.
 */
#include "Runtime/Serialize/CacheWriterBase.h"

#include "Runtime/Utilities/LogAssert.h"

CacheWriterBase::~CacheWriterBase() = default;

uint8_t* CacheWriterBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
