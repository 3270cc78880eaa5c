/*
 * Runs the network fuzz targets as an ordinary test: one table pairs each corpus name with its
 * target function and a number no other row has, and the shared replay function works through the
 * table.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/NetworkFuzzTargets.h"
#include "NetworkTestSupport.h"

TEST(NetworkFuzz, CorporaAndMutationsNeverCrash)
{
    // Comes before the replay because the targets run inside this test process.
    NetworkTests::StartEngine();
    std::string failed;
    // A target missing from this table is not run by this test, so a new one needs a row here. The
    // call gets failed to fill in, and gtest evaluates the streamed text after the call, and only
    // when the result is false.
    EXPECT_TRUE(FuzzReplay::ReplayCorporaAndMutations({{"network_message", &NetworkFuzz::FuzzNetworkMessage, 41},
                                                       {"network_bit_stream", &NetworkFuzz::FuzzNetworkBitStream, 42},
                                                       {"network_string_decode", &NetworkFuzz::FuzzNetworkStringDecode, 44},
                                                       {"network_handshake", &NetworkFuzz::FuzzNetworkHandshake, 45},
                                                       {"network_manager_read", &NetworkFuzz::FuzzNetworkManagerRead, 43},
                                                       {"network_rpc_arguments", &NetworkFuzz::FuzzNetworkRPCArguments, 46},
                                                       {"network_instantiate_parameters", &NetworkFuzz::FuzzNetworkInstantiateParameters, 47},
                                                       {"network_database_messages", &NetworkFuzz::FuzzNetworkDatabaseMessages, 48},
                                                       {"network_master_server_packet", &NetworkFuzz::FuzzNetworkMasterServerPacket, 49},
                                                       {"network_services_packet", &NetworkFuzz::FuzzNetworkServicesPacket, 50}},
                                                      300, failed))
        << failed;
}
