/*
 * Hands out view identifiers from numbered batches and answers which player owns one. Batch n
 * covers the identifiers from n times the batch size up to the next batch, so a division leads
 * back from identifier to batch. One side records an owner per batch, the other the batches it
 * received; Clear sets the size and drops all batches, as old ranges would not fit a new size.
 */
#include "Runtime/Network/NetworkViewIDAllocator.h"

#include <algorithm>

void NetworkViewIDAllocator::Clear(int batchSize, int minimumAvailable, int serverIndex, int ownIndex)
{
    m_BatchOwners.clear();
    m_ReceivedBatches.clear();
    m_Available.clear();
    // At least 1, because the size is a divisor in FindOwner and ShouldRequestMoreBatches.
    m_BatchSize = std::max(batchSize, 1);
    m_MinimumAvailable = minimumAvailable;
    m_OutstandingRequests = 0;
    m_ServerIndex = serverIndex;
    m_OwnIndex = ownIndex;
}

uint32_t NetworkViewIDAllocator::AllocateBatch(int playerIndex)
{
    // The position in the list is the batch number, so entries must not be removed singly.
    m_BatchOwners.push_back(playerIndex);
    return uint32_t(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::AddBatch(uint32_t batch)
{
    const uint32_t start = batch * uint32_t(m_BatchSize);
    // Identifier 0 would equal the value for no identifier, so batch 0 starts at 1. With size 50,
    // batch 0 gives 1 to 49 and batch 2 gives 100 to 149.
    if (batch == 0)
        m_Available.emplace_back(1, uint32_t(m_BatchSize - 1));
    else
        m_Available.emplace_back(start, uint32_t(m_BatchSize));
    // Batch 0 of size 1 is empty, and AllocateViewID relies on every stored range holding at least
    // one identifier.
    if (m_Available.back().second == 0)
        m_Available.pop_back();
}

void NetworkViewIDAllocator::FeedAvailableBatchOnClient(uint32_t batch)
{
    // Remembered even after its identifiers are used up, since FindOwner recognises this peer's
    // own views by it.
    m_ReceivedBatches.push_back(batch);
    m_Available.emplace_back(batch * uint32_t(m_BatchSize), uint32_t(m_BatchSize));
}

int NetworkViewIDAllocator::GetAvailableCount() const
{
    int64_t count = 0;
    for (const auto& range : m_Available)
        count += range.second;
    return int(std::min<int64_t>(count, INT32_MAX));
}

int NetworkViewIDAllocator::ShouldRequestMoreBatches() const
{
    const int64_t available = int64_t(GetAvailableCount()) + int64_t(m_BatchSize) * m_OutstandingRequests;
    // Rounds the shortfall up to whole batches, counting those already requested. With a minimum
    // of 100, 30 available, none requested and size 50, 69 / 50 + 1 gives 2.
    if (available < m_MinimumAvailable)
        return int((m_MinimumAvailable - available - 1) / m_BatchSize + 1);
    return 0;
}

NetworkViewID NetworkViewIDAllocator::AllocateViewID()
{
    if (m_Available.empty())
        return NetworkViewID();
    std::pair<uint32_t, uint32_t>& range = m_Available.front();
    const uint32_t id = range.first++;
    if (--range.second == 0)
        m_Available.erase(m_Available.begin());
    return NetworkViewID::Allocated(id);
}

int NetworkViewIDAllocator::FindOwner(const NetworkViewID& id) const
{
    if (id.IsScene())
        return m_ServerIndex;
    const uint32_t batch = id.GetIndex() / uint32_t(m_BatchSize);
    // With an own index set, only the received batches are known, so any other is put down to the
    // server. Otherwise the table decides, with -1 for a batch never handed out.
    if (m_OwnIndex != -1)
        return std::find(m_ReceivedBatches.begin(), m_ReceivedBatches.end(), batch) != m_ReceivedBatches.end() ? m_OwnIndex : m_ServerIndex;
    return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
}
