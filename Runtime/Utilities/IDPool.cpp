/*
 * Keeps the free list inside the entries themselves.
 */
#include "Runtime/Utilities/IDPool.h"

IDPool::IDPool()
    : m_Entries(kMemDynamicArray)
    , m_FreeHead(1)
{
    m_Entries.push_back(2);
}

int IDPool::Take()
{
    int id = m_FreeHead;
    // A head equal to the size means no freed id is left: the first Take appends 2 and returns 1.
    if (id == static_cast<int>(m_Entries.size()))
        m_Entries.push_back(id + 1);
    m_FreeHead = m_Entries[id];
    return id;
}

void IDPool::GiveBack(int id)
{
    m_Entries[id] = m_FreeHead;
    m_FreeHead = id;
}
