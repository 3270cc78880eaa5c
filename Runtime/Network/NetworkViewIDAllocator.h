#pragma once

// The allocator of view identifiers inside the network manager. The server numbers batches of
// `batch size` identifiers and records each batch's owner; a client keeps the batches the server
// gave it. Both hand out identifiers from their ranges in order and ask for more batches as soon as
// fewer than the minimum remain. Batch b holds the IDs b x size .. b x size + size - 1, except that
// the server's batch 0 starts at 1: ID 0 is never handed out.

#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Network/NetworkViewID.h"

class NetworkViewIDAllocator
{
public:
    // Clears the owners, received batches and ranges; no request outstanding.
    void Clear(int batchSize, int minimumAvailable, int serverIndex, int ownIndex);
    // Server: a new batch for the player; its number.
    uint32_t AllocateBatch(int playerIndex);
    // Server: a batch of its own.
    void AddBatch(uint32_t batch);
    // Client: a batch the server gave.
    void FeedAvailableBatchOnClient(uint32_t batch);
    // Batches to ask for (client) or allocate (server) to hold the minimum.
    int ShouldRequestMoreBatches() const;
    void AddRequestedBatches(int count) { m_OutstandingRequests += count; }
    void ReceivedBatch() { if (m_OutstandingRequests > 0) --m_OutstandingRequests; }
    // The next identifier; all zero when none is left.
    NetworkViewID AllocateViewID();
    // The player index owning the identifier: the server's for scene identifiers; for allocated ones
    // the batch's owner (-1 beyond the batches on a server; the server's on a client for a batch it
    // was not given).
    int FindOwner(const NetworkViewID& id) const;

    int GetBatchSize() const { return m_BatchSize; }
    void SetMinimumAvailable(int count) { m_MinimumAvailable = count; }
    int GetOutstandingRequests() const { return m_OutstandingRequests; }
    // Identifiers left in the ranges.
    int GetAvailableCount() const;

private:
    std::vector<int> m_BatchOwners;
    std::vector<uint32_t> m_ReceivedBatches;
    std::vector<std::pair<uint32_t, uint32_t>> m_Available; // (next ID, remaining)
    int m_BatchSize = 50;
    int m_MinimumAvailable = 100;
    int m_OutstandingRequests = 0;
    int m_ServerIndex = 0;
    int m_OwnIndex = -1;
};
