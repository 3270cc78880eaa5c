#pragma once

#include "Runtime/Math/Vector3.h"

// The candidates of one sampling with their penalty and its parts, for diagnostics. Nothing in the
// program makes one; a caller that wants the candidates passes one to the sampler.
class AvoidanceSampleLog
{
public:
    static AvoidanceSampleLog* Create(int capacity);
    static void Delete(AvoidanceSampleLog* log);

    void Reset() { m_Count = 0; }
    void AddSample(const Vector3f& velocity, float size, float penalty, float desired, float current, float side, float impact);

    int GetCount() const { return m_Count; }
    const Vector3f& GetVelocity(int i) const { return m_Velocities[i]; }
    float GetPenalty(int i) const { return m_Penalties[i]; }

private:
    AvoidanceSampleLog() = default;

    int m_Count = 0;
    int m_Capacity = 0;
    Vector3f* m_Velocities = nullptr;
    float* m_Sizes = nullptr;
    float* m_Penalties = nullptr;
    float* m_Desired = nullptr;
    float* m_Current = nullptr;
    float* m_Side = nullptr;
    float* m_Impact = nullptr;
};
