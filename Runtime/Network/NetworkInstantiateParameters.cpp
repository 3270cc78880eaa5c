/*
 * Writes and reads a network instantiation through one shared field walk, so the two directions
 * keep the same order. The group travels first and is read on its own, so a receiver calls
 * ReadGroup and then ReadAfterGroup on the same stream.
 */
#include "Runtime/Network/NetworkInstantiateParameters.h"

#include "External/Networking/BitStream.h"
#include "Runtime/Network/NetworkStatePacker.h"

namespace
{
// Every field after the group, through a packer of either direction; false for a count that
// cannot be read or does not fit.
bool TransferAfterGroup(NetworkStatePacker& packer, NetworkInstantiateParameters& fields, BitStream& stream)
{
    for (uint32_t& word : fields.guid.data)
    {
        int32_t value = int32_t(word);
        packer.Serialize(value);
        word = uint32_t(value);
    }
    char index = char(fields.componentIndex);
    packer.Serialize(index);
    fields.componentIndex = uint8_t(index);
    packer.Serialize(fields.position, 0.0f);
    packer.Serialize(fields.rotation, 0.0f);
    int32_t count = int32_t(fields.viewIDs.size());
    packer.Serialize(count);
    if (packer.IsReading())
    {
        // The count is checked before the vector grows, so a corrupt one cannot ask for more
        // identifiers than the stream could hold. With 40 bits left, 2 passes (32 bits) and 3
        // fails (48 bits).
        if (!packer.IsOk() || count < 0 || uint64_t(count) * 16 > stream.GetNumberOfUnreadBits())
            return false;
        fields.viewIDs.resize(size_t(count));
    }
    for (NetworkViewID& id : fields.viewIDs)
        packer.Serialize(id);
    return true;
}
} // namespace

void NetworkInstantiateParameters::Write(BitStream& stream) const
{
    // The packer takes its fields by non-const reference in both directions, so a const object is
    // written from a copy.
    NetworkInstantiateParameters copy = *this;
    NetworkStatePacker packer(stream, nullptr, nullptr, false);
    packer.Serialize(copy.group);
    TransferAfterGroup(packer, copy, stream);
}

bool NetworkInstantiateParameters::ReadGroup(BitStream& stream) { return stream.Read(group); }

bool NetworkInstantiateParameters::ReadAfterGroup(BitStream& stream)
{
    viewIDs.clear();
    NetworkStatePacker packer(stream, nullptr, nullptr, true);
    return TransferAfterGroup(packer, *this, stream) && packer.IsOk();
}
