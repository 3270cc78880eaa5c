/*
 * Writes what BinaryReadTransfer reads back, so the order and width of each word here must match
 * that reader.
 */
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"

#include "Runtime/BaseClasses/BaseObject.h"

void BinaryWriteTransfer::TransferString(std::string& data)
{
    // From an aligned start, "abc" takes 8 bytes: 4 of count, 3 of text and 1 of padding.
    WriteInt32(int32_t(data.size()));
    m_Cache.WriteBytes(data.data(), data.size());
    Align();
}

void BinaryWriteTransfer::TransferPPtr(int32_t& instanceID)
{
    int32_t fileID = 0, pathID = 0;
    if (IsFileMode())
    {
        // Through the persistent manager (or the writer's mapper): relative to the file being
        // written, (0, 0) for none.
        if (instanceID != 0)
        {
            FileAndLocalID stored;
            if (m_FileReferenceMapper != nullptr)
                m_FileReferenceMapper->InstanceIDToFileAndLocalID(instanceID, stored);
            else
                InstanceIDToFileAndLocalID(instanceID, stored);
            fileID = stored.fileID;
            pathID = stored.pathID;
        }
    }
    else
        fileID = instanceID;
    // Both words are written in either mode, since the reader takes a pair; in memory mode the
    // second is 0.
    WriteInt32(fileID);
    WriteInt32(pathID);
}

void BinaryWriteTransfer::WriteTypelessData(uint32_t n, const void* bytes)
{
    if (n > 0)
        m_Cache.WriteBytes(bytes, n);
    Align();
}
