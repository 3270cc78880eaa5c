/*
 * Records scored velocity candidates in parallel arrays of a fixed capacity, index i being the
 * same candidate in each, with the object and its arrays all held in memory from NavAlloc.
 */
#include "Runtime/NavMesh/AvoidanceSampleLog.h"

#include <initializer_list>
#include <new>

#include "Runtime/NavMesh/NavMeshAllocator.h"

AvoidanceSampleLog* AvoidanceSampleLog::Create(int capacity)
{
    void* memory = NavAlloc(sizeof(AvoidanceSampleLog));
    if (memory == nullptr)
        return nullptr;
    AvoidanceSampleLog* log = new (memory) AvoidanceSampleLog();
    const size_t n = capacity > 0 ? size_t(capacity) : 0;
    log->m_Velocities = static_cast<Vector3f*>(NavAlloc(sizeof(Vector3f) * n));
    float** arrays[6] = {&log->m_Sizes, &log->m_Penalties, &log->m_Desired, &log->m_Current, &log->m_Side, &log->m_Impact};
    bool allocated = log->m_Velocities != nullptr;
    for (float** array : arrays)
    {
        *array = static_cast<float*>(NavAlloc(sizeof(float) * n));
        allocated = allocated && *array != nullptr;
    }
    if (!allocated)
    {
        // The array pointers start as null and were all assigned above, so Delete can release
        // whichever allocations succeeded.
        Delete(log);
        return nullptr;
    }
    // Set after success alone; a negative request has become 0 by now.
    log->m_Capacity = int(n);
    return log;
}

void AvoidanceSampleLog::Delete(AvoidanceSampleLog* log)
{
    if (log == nullptr)
        return;
    NavFree(log->m_Velocities);
    for (float* array : {log->m_Sizes, log->m_Penalties, log->m_Desired, log->m_Current, log->m_Side, log->m_Impact})
        NavFree(array);
    log->~AvoidanceSampleLog();
    NavFree(log);
}

void AvoidanceSampleLog::AddSample(const Vector3f& velocity, float size, float penalty, float desired, float current, float side, float impact)
{
    // A full log drops further candidates silently: one made for 50 keeps the first 50 added after
    // a Reset.
    if (m_Count >= m_Capacity)
        return;
    m_Velocities[m_Count] = velocity;
    m_Sizes[m_Count] = size;
    m_Penalties[m_Count] = penalty;
    m_Desired[m_Count] = desired;
    m_Current[m_Count] = current;
    m_Side[m_Count] = side;
    m_Impact[m_Count] = impact;
    ++m_Count;
}
