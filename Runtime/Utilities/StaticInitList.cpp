/*
 * Keeps the function pairs in two parallel arrays and runs them forwards at start and backwards at
 * the end, through free functions that share one file-local list.
 */
#include "Runtime/Utilities/StaticInitList.h"

#include "Runtime/Utilities/LogAssert.h"

void StaticInitList::Add(StaticInitFunction initialize, StaticInitFunction cleanup)
{
    // A pair past the limit is dropped whole, so neither of its functions will run.
    if (m_Count >= kMaxPairs)
    {
        ErrorString("Too many static initialisation pairs registered");
        return;
    }
    m_Initialize[m_Count] = initialize;
    m_Cleanup[m_Count] = cleanup;
    ++m_Count;
}

void StaticInitList::RunInitializers()
{
    // The count is read again after each call: an initialiser may register further pairs.
    for (int i = 0; i < m_Count; ++i)
        if (m_Initialize[i])
            m_Initialize[i]();
}

void StaticInitList::RunCleanups()
{
    // Reversed so that a subsystem is cleaned up before those registered ahead of it.
    for (int i = m_Count - 1; i >= 0; --i)
        if (m_Cleanup[i])
            m_Cleanup[i]();
}

static StaticInitList s_StaticInitList;

void AddStaticInitAndCleanup(StaticInitFunction initialize, StaticInitFunction cleanup) { s_StaticInitList.Add(initialize, cleanup); }
void RunStaticInits() { s_StaticInitList.RunInitializers(); }
void RunStaticCleanups() { s_StaticInitList.RunCleanups(); }
