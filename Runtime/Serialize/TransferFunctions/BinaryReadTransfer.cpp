#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"

#include "Runtime/BaseClasses/BaseObject.h"

bool BinaryReadTransfer::ReadCount(uint32_t& count, uint32_t minimumSize)
{
    int32_t stored = 0;
    m_Cache.Read(stored);
    // A negative count is as corrupt as a huge one: taken unsigned, it cannot fit.
    count = uint32_t(stored);
    if (!m_Cache.CheckAvailable(uint64_t(count) * minimumSize))
    {
        count = 0;
        return false;
    }
    return true;
}

void BinaryReadTransfer::TransferString(std::string& data)
{
    if (m_Cache.ActiveResourceImage() != nullptr)
    {
        int32_t count = 0, offset = 0;
        m_Cache.Read(count);
        m_Cache.Read(offset);
        m_Cache.ResourceImageAddress(uint32_t(offset), uint32_t(count));
        m_Cache.DeactivateResourceImage();
    }
    else
    {
        uint32_t length = 0;
        if (ReadCount(length, 1))
        {
            data.resize(length);
            if (length > 0)
                m_Cache.ReadLarge(data.data(), length);
        }
        else
            data.clear();
    }
    Align();
}

void BinaryReadTransfer::TransferPPtr(int32_t& instanceID) { TransferPPtrOfClass(instanceID, kClassObject); }

void BinaryReadTransfer::TransferPPtrOfClass(int32_t& instanceID, int classID)
{
    int32_t fileID = 0, pathID = 0;
    m_Cache.Read(fileID);
    m_Cache.Read(pathID);
    if (IsFileMode())
    {
        // Through the persistent manager: relative to the file being read, 0 for null, unknown or
        // an object of another class.
        FileAndLocalID stored;
        stored.fileID = fileID;
        stored.pathID = pathID;
        if (classID == kClassObject)
            LocalIDToInstanceID(stored, instanceID);
        else
            LocalIDToInstanceIDOfClass(stored, classID, instanceID);
    }
    else
        instanceID = fileID; // memory mode: the bare instance ID; the second word means nothing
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
    Align();
}
