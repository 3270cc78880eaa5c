/*
 * Holds the out-of-line paths of the inline field walk: strings outside the locked block or in a
 * resource image, references resolved through the persistent manager, and typeless bytes.
 */
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"

#include "Runtime/BaseClasses/BaseObject.h"

void BinaryReadTransfer::SkipStringInResourceImage()
{
    int32_t count = 0, offset = 0;
    m_Cache.Read(count);
    m_Cache.Read(offset);
    m_Cache.ResourceImageAddress(uint32_t(offset), uint32_t(count));
    m_Cache.DeactivateResourceImage();
}

void BinaryReadTransfer::ResizeString(std::string& data, uint32_t length)
{
    data.resize(length);
}

void BinaryReadTransfer::ReadStringChecked(std::string& data, uint32_t length)
{
    // A negative stored length arrives unsigned, so -1 is 4294967295 and fails here before
    // anything is resized to it.
    if (!CheckCount(length, 1))
    {
        data.clear();
        return;
    }
    if (length != data.size())
        data.resize(length);
    if (length > 0)
        m_Cache.ReadLarge(data.data(), length);
}

int32_t BinaryReadTransfer::ResolvePersistentReference(int32_t fileID, int32_t pathID, int classID)
{
    // 0 for unknown or an object of another class.
    FileAndLocalID stored;
    stored.fileID = fileID;
    stored.pathID = pathID;
    int instanceID = 0;
    if (classID == kClassObject)
        LocalIDToInstanceID(stored, instanceID);
    else
        LocalIDToInstanceIDOfClass(stored, classID, instanceID);
    return instanceID;
}

void BinaryReadTransfer::TransferTypeless(uint32_t* byteSize, const char* name, uint32_t metaFlags)
{
    ReadCount(*byteSize, 1);
}

void BinaryReadTransfer::ReadTypelessData(uint32_t n, void* buffer)
{
    if (n == 0)
        return;
    if (buffer != nullptr)
        m_Cache.ReadLarge(buffer, n);
    else
        m_Cache.Skip(n);
    // From an aligned start, n = 5 moves the cursor 5 bytes and this passes 3 more of padding.
    Align();
}
