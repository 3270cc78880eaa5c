#pragma once

// The entry functions of the networking fuzz targets:
//   FuzzNetworkMessage       the bytes are a packet a peer received: dispatched by a serving network
//                            manager, and by a connecting one after its server's acceptance (so
//                            that the client initialisation is read too).
//   FuzzNetworkBitStream     the bytes are read by the bit stream's readers in an order the first
//                            bytes choose: values, fields, addresses, counts and view identifiers.
//   FuzzNetworkStringDecode  the bytes are a compressed text: decoded, and a decoded text encodes
//                            and decodes to itself.
//   FuzzNetworkHandshake     the bytes are a handshake message: read as a hello, a welcome and a
//                            refusal; what reads writes back to the same bytes.
//   FuzzNetworkManagerRead   the bytes are the stored form of the network manager; what was read
//                            writes, reads and writes again to the same bytes.
//   FuzzNetworkInstantiateParameters  the bytes are the fields of a network instantiation: read,
//                            and what reads writes and reads back to the same fields.
//   FuzzNetworkRPCArguments  the first byte gives a count, the next ones the argument kinds of a
//                            script call, the rest its arguments: read as that call; what reads
//                            writes and reads back to the same values.
//   FuzzNetworkDatabaseMessages  the first byte chooses the master server's message to read the rest
//                            as (a table, a row update, a query or a removal); what reads writes and
//                            reads back to the same bytes.
//   FuzzNetworkMasterServerPacket  the first byte chooses the peer, the rest is a packet from the
//                            master server: handled by the master-server interface.
//   FuzzNetworkServicesPacket  the first byte chooses the stand-in service and the sender, the rest
//                            is a packet that service received: read and answered; the proxy's
//                            readers read it too, and what reads as a client's initialisation
//                            reads again to the same fields.
// None may crash, hang or read past its bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "External/Networking/BitStream.h"
#include "External/Networking/DatabaseMessages.h"
#include "External/Networking/NetworkPeer.h"
#include "External/Networking/PeerHandshake.h"
#include "External/Networking/StringCompressor.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetServices.h"
#include "Runtime/Network/NetworkInstantiateParameters.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/RPCArgumentValue.h"

namespace NetworkFuzz
{
inline NetworkManager* NewManager()
{
    auto* manager = static_cast<NetworkManager*>(ProduceObject<NetworkManager>(kMemDefault, kCreateObjectDefault));
    AllocateInstanceIDLocked(manager);
    return manager;
}

inline int FuzzNetworkMessage(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    static NetworkManager* s_Server = [] {
        setenv("VEZER_NETWORK_BIND_ADDRESS", "127.0.0.1", 1);
        NetworkManager* server = NewManager();
        server->InitializeServer(4, 0, false);
        return server;
    }();
    static NetworkManager* s_Client = NewManager();
    SystemAddress sender;
    sender.SetHost("127.0.0.1", 9);
    s_Server->GetPeer().PushBackPacket(data, size, sender, false);
    s_Server->NetworkUpdate();

    const uint8_t accepted = kIDConnectionRequestAccepted;
    s_Client->GetPeer().PushBackPacket(&accepted, 1, sender, false);
    s_Client->GetPeer().PushBackPacket(data, size, sender, false);
    s_Client->NetworkUpdate();
    if (s_Client->GetPeerType() != NetworkManager::kDisconnected)
        s_Client->Disconnect(0);
    // A registered "player" of the server goes with its session.
    if (!s_Server->GetConnectedPlayers().empty())
        s_Server->InitializeServer(4, 0, false);
    return 0;
}

inline int FuzzNetworkBitStream(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the reads, two bits each, over the rest.
    BitStream stream(data + 1, size - 1);
    uint32_t choice = data[0];
    for (int step = 0; step < 64 && stream.GetNumberOfUnreadBits() > 0; ++step)
    {
        const uint32_t before = stream.GetReadOffset();
        bool ok = false;
        switch ((choice >> ((step % 4) * 2)) & 3)
        {
        case 0:
        {
            NetworkViewID id;
            ok = id.Read(stream);
            if (!ok && !id.IsNone())
                __builtin_trap();
            if (ok && id.GetString().empty())
                __builtin_trap();
            break;
        }
        case 1:
        {
            SystemAddress address;
            ok = stream.Read(address);
            break;
        }
        case 2:
        {
            uint32_t count = 0;
            ok = stream.ReadCompressed(count);
            break;
        }
        default:
        {
            uint8_t field[4];
            ok = stream.ReadBits(field, 1 + (before % 29), true);
            break;
        }
        }
        // A failed read leaves the position; none moves past the end.
        if ((!ok && stream.GetReadOffset() != before) || stream.GetReadOffset() > stream.GetNumberOfBitsUsed())
            __builtin_trap();
        if (!ok)
            stream.IgnoreBits(1);
        choice = choice * 33 + 7;
    }
    return 0;
}

inline int FuzzNetworkStringDecode(const uint8_t* data, size_t size)
{
    BitStream in(data, size);
    std::string text;
    if (!StringCompressor::DecodeString(text, 4096, in))
    {
        if (!text.empty() || in.GetReadOffset() != 0)
            __builtin_trap();
        return 0;
    }
    if (text.size() >= 4096)
        __builtin_trap();
    BitStream again;
    StringCompressor::EncodeString(text, 4096, again);
    std::string back;
    if (!StringCompressor::DecodeString(back, 4096, again) || back != text)
        __builtin_trap();
    return 0;
}

inline int FuzzNetworkDatabaseMessages(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    BitStream in(data + 1, size - 1);
    BitStream written;
    BitStream again;
    const auto same = [](const BitStream& a, const BitStream& b) {
        return a.GetNumberOfBitsUsed() == b.GetNumberOfBitsUsed() && std::memcmp(a.GetData(), b.GetData(), a.GetNumberOfBytesUsed()) == 0;
    };
    switch (data[0] % 4)
    {
    case 0:
    {
        DatabaseTable table;
        if (!ReadDatabaseTable(in, table))
            return 0;
        WriteDatabaseTable(table, written);
        if (!ReadDatabaseTable(written, table))
            __builtin_trap();
        WriteDatabaseTable(table, again);
        break;
    }
    case 1:
    {
        DatabaseRowUpdate update;
        if (!ReadDatabaseUpdateRow(in, update))
            return 0;
        WriteDatabaseUpdateRow(update, written);
        if (!ReadDatabaseUpdateRow(written, update))
            __builtin_trap();
        WriteDatabaseUpdateRow(update, again);
        break;
    }
    case 2:
    {
        std::string table;
        if (!ReadDatabaseQuery(in, table))
            return 0;
        WriteDatabaseQuery(table, written);
        WriteDatabaseQuery(table, again);
        if (!ReadDatabaseQuery(written, table))
            __builtin_trap();
        break;
    }
    default:
    {
        std::string table;
        uint32_t row = 0;
        if (!ReadDatabaseRemoveRow(in, table, row))
            return 0;
        WriteDatabaseRemoveRow(table, row, written);
        WriteDatabaseRemoveRow(table, row, again);
        if (!ReadDatabaseRemoveRow(written, table, row))
            __builtin_trap();
        break;
    }
    }
    if (!same(written, again) || in.GetReadOffset() > in.GetNumberOfBitsUsed())
        __builtin_trap();
    return 0;
}

inline int FuzzNetworkHandshake(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    PeerHandshake::Hello hello;
    if (PeerHandshake::ReadHello(data, size, hello) && PeerHandshake::WriteHello(hello) != bytes)
        __builtin_trap();
    PeerHandshake::Welcome welcome;
    if (PeerHandshake::ReadWelcome(data, size, welcome) && PeerHandshake::WriteWelcome(welcome) != bytes)
        __builtin_trap();
    uint8_t reason = 0;
    if (PeerHandshake::ReadRefuse(data, size, reason) && PeerHandshake::WriteRefuse(reason) != bytes)
        __builtin_trap();
    return 0;
}

inline int FuzzNetworkManagerRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    auto* manager = static_cast<NetworkManager*>(ProduceObject<NetworkManager>(kMemDefault, kCreateObjectDefault));
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *manager, true);
    RecordTransferTest::CheckWritesStably<NetworkManager>(written, true);
    DeleteObjectWithLabel(manager);
    return 0;
}
inline int FuzzNetworkRPCArguments(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t count = std::min<size_t>(data[0] % 8, size - 1);
    std::vector<RPCArgumentKind> kinds;
    for (size_t i = 0; i < count; ++i)
        kinds.push_back(RPCArgumentKind(data[1 + i] % (kRPCArgumentUnsupported + 1)));
    BitStream stream(data + 1 + count, size - 1 - count);
    std::vector<RPCArgumentValue> values(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        const bool ok = values[i].Read(kinds[i], stream);
        if (stream.GetReadOffset() > stream.GetNumberOfBitsUsed())
            __builtin_trap();
        if (!ok)
            return 0;
    }
    BitStream written;
    for (const RPCArgumentValue& value : values)
        if (!value.Write(written) && value.kind != kRPCArgumentInfo)
            __builtin_trap();
    for (const RPCArgumentValue& value : values)
    {
        RPCArgumentValue back;
        if (!back.Read(value.kind, written) || !back.SameAs(value))
            __builtin_trap();
    }
    if (written.GetNumberOfUnreadBits() != 0)
        __builtin_trap();
    return 0;
}
inline int FuzzNetworkInstantiateParameters(const uint8_t* data, size_t size)
{
    BitStream stream(data, size);
    NetworkInstantiateParameters fields;
    if (!fields.ReadGroup(stream) || !fields.ReadAfterGroup(stream))
    {
        if (stream.GetReadOffset() > stream.GetNumberOfBitsUsed())
            __builtin_trap();
        return 0;
    }
    BitStream written;
    fields.Write(written);
    NetworkInstantiateParameters back;
    if (!back.ReadGroup(written) || !back.ReadAfterGroup(written) || back.group != fields.group || !(back.guid == fields.guid) ||
        back.componentIndex != fields.componentIndex || std::memcmp(&back.position, &fields.position, sizeof(Vector3f)) != 0 ||
        std::memcmp(&back.rotation, &fields.rotation, sizeof(Quaternionf)) != 0 || back.viewIDs != fields.viewIDs)
        __builtin_trap();
    return 0;
}
inline int FuzzNetworkMasterServerPacket(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    StartObjectModelForTests();
    static MasterServerInterface* s_Master = [] {
        auto* master = static_cast<MasterServerInterface*>(ProduceObject<MasterServerInterface>(kMemDefault, kCreateObjectDefault));
        AllocateInstanceIDLocked(master);
        master->SetIPAddress("127.0.0.1");
        return master;
    }();
    std::vector<uint8_t> bytes(data + 1, data + size);
    NetworkPacket packet;
    packet.systemAddress = s_Master->GetMasterServerAddress();
    packet.length = uint32_t(bytes.size());
    packet.bitSize = packet.length * 8;
    packet.data = bytes.data();
    s_Master->ProcessPacket(packet, (data[0] & 1) != 0);
    // A redirect moves the address; the next input comes from the first one again.
    s_Master->SetIPAddress("127.0.0.1");
    return 0;
}

inline int FuzzNetworkServicesPacket(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static NetServices* s_Services = new NetServices;
    SystemAddress sender;
    sender.SetHost("127.0.0.1", uint16_t(9 + (data[0] >> 2)));
    s_Services->Deliver(NetServices::Service(data[0] & 3), data + 1, size - 1, sender);

    BitStream in(data + 1, size - 1);
    ProxyClientInit init;
    if (ReadProxyClientInit(in, init))
    {
        BitStream out;
        out.Write(uint8_t(132));
        out.Write(int32_t(1));
        out.Write(init.server);
        out.WriteBit(!init.password.empty());
        if (!init.password.empty())
        {
            out.Write(int32_t(init.password.size()));
            out.WriteBytes(reinterpret_cast<const uint8_t*>(init.password.data()), init.password.size());
        }
        out.WriteBit(init.useNat);
        out.Write(int32_t(1));
        ProxyClientInit again;
        if (!ReadProxyClientInit(out, again) || again.server != init.server || again.password != init.password || again.useNat != init.useNat)
            __builtin_trap();
    }
    SystemAddress client;
    uint32_t offset = 0;
    if (ReadRelayToClient(data + 1, uint32_t(size - 1), client, offset) && offset >= size - 1)
        __builtin_trap();
    return 0;
}
} // namespace NetworkFuzz
