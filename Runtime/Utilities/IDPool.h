#pragma once

#include "Runtime/Utilities/dynamic_array.h"

// Reusable integer ids from 1 up; a freed id is handed out again before new ones, last freed first.
// Entry 0 is reserved; every free entry holds the number of the next free entry. Not locked.
class IDPool
{
public:
    IDPool();
    int Take();
    void GiveBack(int id);

private:
    dynamic_array<int> m_Entries;
    int m_FreeHead;
};
