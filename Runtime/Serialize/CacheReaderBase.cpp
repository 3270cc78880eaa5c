/*
 * Gives sources without one contiguous buffer a default that fails softly, so callers must test
 * for null.
 */
#include "Runtime/Serialize/CacheReaderBase.h"

#include "Runtime/Utilities/LogAssert.h"

CacheReaderBase::~CacheReaderBase() = default;

const uint8_t* CacheReaderBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}
