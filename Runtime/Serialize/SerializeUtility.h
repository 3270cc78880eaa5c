#pragma once

#include <cstdint>
#include <set>

#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/GenerateIDFunctor.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Utilities/dynamic_array.h"

// The field walk of an object run against memory: object copies, layout comparisons, field
// look-ups by path and the objects an object references. Main thread (the caller's thread); nothing
// here locks beyond what object look-ups take.

class Object;
class TypeTree;

// Replaces the buffer's contents (and releases its owned storage first) with the object's stream
// encoding made with the options. False, with "Error while writing serialized data.", when the sink
// does not end at the bytes written.
bool WriteObjectToBuffer(Object& object, dynamic_array<uint8_t>& buffer, uint32_t options);
// Reads the object's fields from the whole buffer with the options. False, with "Error while
// reading serialized data.", when the walk needs more bytes than the buffer holds; fewer is not
// reported.
bool ReadObjectFromBuffer(Object& object, dynamic_array<uint8_t>& buffer, uint32_t options);
// Copies the serialized state of source into destination, leaving out the hierarchy links (object
// copy), then awakes destination with kInstantiateOrCreateFromCodeAwakeFromLoad. Objects of
// different classes, or of instance-described layouts (script behaviours) that differ, are refused
// with "Source and Destination Types do not match" and destination is left untouched.
void CopySerializedData(Object& source, Object& destination);
// Fills tree (reset first) with the object's type tree under the options.
void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t options);
// Adds the object's instance ID and, depth first, that of every object reached through references
// that carry kStrongReferenceFlag (loading objects that are not in memory); each object is visited
// once and no reference is changed.
void CollectReferencedIds(Object& object, std::set<int32_t>& ids);

// The reference collector of CollectReferencedIds.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<int32_t>& ids) : m_IDs(ids) {}
    int32_t MapInstanceID(int32_t instanceID, uint32_t metaFlags) override;

private:
    std::set<int32_t>& m_IDs;
};
