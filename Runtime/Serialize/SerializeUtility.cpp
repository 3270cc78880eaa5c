/*
 * Runs an object's own field walk with different transfers: to and from a byte buffer, into a type
 * tree, or over its references. CopySerializedData chains three of them: it compares type trees
 * where the class ID does not settle the layout, writes the source to a temporary buffer, then
 * reads that buffer into the destination. The same options must be used for writing and reading,
 * since nothing in the buffer records them.
 */
#include "Runtime/Serialize/SerializeUtility.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogAssert.h"

bool WriteObjectToBuffer(Object& object, dynamic_array<uint8_t>& buffer, uint32_t options)
{
    buffer.clear();
    MemoryCacheWriter writer(buffer);
    BinaryWriteTransfer transfer;
    transfer.Init(writer, options);
    object.TransferWrite(transfer);
    // Taken before End is called and compared with the buffer's final size: a walk that wrote 100
    // bytes must leave exactly 100 in the buffer.
    const size_t written = transfer.GetCache().Position();
    if (!transfer.End() || written != buffer.size())
    {
        ErrorString("Error while writing serialized data.");
        return false;
    }
    return true;
}

bool ReadObjectFromBuffer(Object& object, dynamic_array<uint8_t>& buffer, uint32_t options)
{
    MemoryCacheReader reader(buffer);
    BinaryReadTransfer transfer;
    transfer.Init(reader, 0, buffer.size(), options);
    object.TransferRead(transfer);
    // A walk that wants more than the buffer holds stops at its end with the cursor out of bounds.
    const bool outOfBounds = transfer.GetCache().IsOutOfBounds();
    if (transfer.End() > buffer.size() || outOfBounds)
    {
        ErrorString("Error while reading serialized data.");
        return false;
    }
    return true;
}

void CopySerializedData(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID())
    {
        ErrorString("Source and Destination Types do not match");
        return;
    }
    // Here equal class IDs do not prove equal fields, so both layouts are generated and compared
    // before anything is written to destination.
    if (source.HasInstanceTypeTree())
    {
        TypeTree sourceTree, destinationTree;
        GenerateTypeTree(source, sourceTree, kTransferObjectCopy);
        GenerateTypeTree(destination, destinationTree, kTransferObjectCopy);
        if (sourceTree != destinationTree)
        {
            ErrorString("Source and Destination Types do not match");
            return;
        }
    }
    dynamic_array<uint8_t> buffer(kMemSerialization);
    WriteObjectToBuffer(source, buffer, kTransferObjectCopy);
    ReadObjectFromBuffer(destination, buffer, kTransferObjectCopy);
    destination.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t options)
{
    tree.Init();
    tree.ClearChildren();
    const ClassRecord* record = GetClassRecord(object.GetClassID());
    // A class without a record is described with size 0.
    TypeTreeTransfer transfer(tree, options, &object, record != nullptr ? size_t(record->size) : 0);
    object.TransferTypeTree(transfer);
}

void CollectReferencedIds(Object& object, std::set<int32_t>& ids)
{
    IDCollectorFunctor collector(ids);
    // Passing the strong flag lets the starting object through the filter that MapInstanceID
    // applies to every reference.
    collector.MapInstanceID(object.GetInstanceID(), kStrongReferenceFlag);
}

int32_t IDCollectorFunctor::MapInstanceID(int32_t instanceID, uint32_t metaFlags)
{
    if ((metaFlags & kStrongReferenceFlag) == 0)
        return instanceID;
    Object* object = DereferencePPtr(instanceID);
    if (object == nullptr)
        return instanceID;
    // Inserted before the walk, so a cycle ends: with A and B referencing each other, the return
    // to A finds its ID present and stops.
    if (!m_IDs.insert(instanceID).second)
        return instanceID;
    PPtrRemapTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(this);
    object->TransferRemap(transfer);
    return instanceID;
}
