/*
 * Keeps a map from names to handlers, writes calls into bit streams and runs the calls that
 * arrive. Send builds a message in a spare stream, with WriteCall adding the call after any relay
 * header, and passes it to the peer. HandleCall reads the same fields in the same order on the
 * other side, looks the name up and runs its handler. The two must change together, since nothing
 * in the message marks its format.
 */
#include "External/Networking/RPCRegistry.h"

#include <cstring>
#include <vector>

#include "External/Networking/BitStream.h"
#include "External/Networking/LentBuffer.h"
#include "External/Networking/NetworkPeer.h"

namespace
{
// Kept on this thread for the next call's message or read, so that sending and running a call
// allocate nothing once the buffers have grown.
thread_local BitStream t_SpareMessage;
thread_local BitStream t_SpareRead;
thread_local std::vector<uint8_t> t_SpareParameters;
} // namespace

bool RPCRegistry::Register(const char* name, RPCHandler handler, void* user)
{
    // 255 is the most the name's length byte can carry, the same limit WriteCall keeps.
    if (name == nullptr || handler == nullptr || std::strlen(name) == 0 || std::strlen(name) > 255)
        return false;
    // The map copies the name, so the caller's text may go away; `user` is kept as a bare pointer
    // and handed to every call.
    m_Handlers[name] = Entry{handler, user};
    return true;
}

void RPCRegistry::Unregister(const char* name)
{
    if (name != nullptr)
        m_Handlers.erase(name);
}

bool RPCRegistry::IsRegistered(const char* name) const
{
    return name != nullptr && m_Handlers.count(name) != 0;
}

bool RPCRegistry::WriteCall(BitStream& out, const char* name, const BitStream* parameters, const uint64_t* timestamp)
{
    // A null name counts as empty, and a bad name is refused before anything is written to `out`.
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    if (length == 0 || length > 255)
        return false;
    if (timestamp != nullptr)
    {
        out.Write(uint8_t(kIDTimestamp));
        out.Write(*timestamp);
    }
    out.Write(uint8_t(kIDRemoteProcedureCall));
    out.Write(uint8_t(length));
    out.WriteBytes(reinterpret_cast<const uint8_t*>(name), length);
    // No parameters and an empty stream look the same to the receiver: a count of 0 with no bits
    // after it.
    const uint32_t bits = parameters != nullptr ? parameters->GetNumberOfBitsUsed() : 0;
    out.WriteCompressed(bits);
    if (bits > 0)
        out.WriteBits(parameters->GetData(), bits, false);
    return true;
}

bool RPCRegistry::Send(NetworkPeer& peer, const char* name, const BitStream* parameters, PacketPriority priority,
                       PacketReliability reliability, int orderingChannel, const SystemAddress& target, bool broadcast,
                       const uint64_t* timestamp, const BitStream* relayHeader)
{
    LentBuffer<BitStream> lent(t_SpareMessage);
    BitStream& message = lent.value;
    // The spare stream may still hold an earlier call's bits.
    message.Reset();
    if (relayHeader != nullptr)
        message.WriteBits(relayHeader->GetData(), relayHeader->GetNumberOfBitsUsed(), false);
    // A bad name ends here, before the peer is asked to send anything.
    if (!WriteCall(message, name, parameters, timestamp))
        return false;
    return peer.Send(message, priority, reliability, orderingChannel, target, broadcast);
}

// Takes no relay header: the first byte must be the timestamp identifier or the call identifier.
std::string RPCRegistry::HandleCall(const uint8_t* data, uint32_t length, const SystemAddress& sender) const
{
    LentBuffer<BitStream> lentStream(t_SpareRead);
    BitStream& stream = lentStream.value;
    stream.SetData(data, length);
    RPCParameters parameters;
    uint8_t id = 0;
    if (!stream.Read(id))
        return "Malformed remote procedure call";
    if (id == kIDTimestamp)
    {
        if (!stream.Read(parameters.remoteTimestamp) || !stream.Read(id))
            return "Malformed remote procedure call";
    }
    uint8_t nameLength = 0;
    // A name of 5 bytes needs 40 unread bits; the check comes before the name is read, so a cut
    // message is refused.
    if (id != kIDRemoteProcedureCall || !stream.Read(nameLength) || nameLength == 0 || stream.GetNumberOfUnreadBits() < uint32_t(nameLength) * 8)
        return "Malformed remote procedure call";
    std::string name(nameLength, '\0');
    stream.ReadBytes(reinterpret_cast<uint8_t*>(name.data()), nameLength);
    uint32_t bits = 0;
    // The count is checked against what is left before it sizes a buffer, so the buffer cannot
    // outgrow the message.
    if (!stream.ReadCompressed(bits) || bits > stream.GetNumberOfUnreadBits())
        return "Malformed remote procedure call";
    auto found = m_Handlers.find(name);
    if (found == m_Handlers.end())
        return "Remote procedure call '" + name + "' is not registered";
    LentBuffer<std::vector<uint8_t>> lentBytes(t_SpareParameters);
    std::vector<uint8_t>& bytes = lentBytes.value;
    // Rounds up to whole bytes: 13 bits take (13 + 7) / 8 = 2. With 0 bits the buffer is empty, so
    // a handler must look at the bit count before it reads `input`.
    bytes.assign((bits + 7) / 8, 0);
    if (bits > 0)
        stream.ReadBits(bytes.data(), bits, false);
    parameters.input = bytes.data();
    parameters.numberOfBitsOfData = bits;
    parameters.sender = sender;
    // Points at the map's own key, so it holds only while the name stays registered.
    parameters.functionName = found->first.c_str();
    parameters.user = found->second.user;
    found->second.handler(parameters);
    return std::string();
}
