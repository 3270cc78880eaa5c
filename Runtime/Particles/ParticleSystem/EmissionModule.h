#pragma once

// How many particles a system emits in a span: a rate over system time or over the distance the
// emitter moves, plus up to four bursts within the cycle.

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class EmissionModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(EmissionModule)

    static constexpr int kMaxBursts = 4;
    enum Type
    {
        kEmissionTime = 0,
        kEmissionDistance = 1,
    };

    EmissionModule();

    // Rate scalar at least 0, fast curves rebuilt, the times of the bursts in use at least 0.
    void CheckConsistency();

    // The particles of the span t0 -> t1 (step h, emitter velocity v) of a cycle of length seconds,
    // of which continuous came from the rate; updates the interval and accumulator pair. 0 without
    // touching anything while disabled.
    int CalculateEmission(float length, float& interval, float& accumulator, float t0, float t1, float h,
                          const Vector3f& velocity, int& continuous);

    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    MinMaxCurve& GetRate() { return m_Rate; }
    // The bursts counted: the stored count, above 4 read as 4.
    int GetBurstCount() const { return m_BurstCount < kMaxBursts ? m_BurstCount : kMaxBursts; }
    void SetBurstCount(int count) { m_BurstCount = uint8_t(count); }
    float GetBurstTime(int i) const { return m_BurstTime[i]; }
    void SetBurst(int i, float time, int count)
    {
        m_BurstTime[i] = time;
        m_BurstParticleCount[i] = uint16_t(count);
    }

private:
    int CountBursts(float from, float to) const;

    int m_Type = kEmissionTime;
    MinMaxCurve m_Rate;
    float m_BurstTime[kMaxBursts] = {};
    uint16_t m_BurstParticleCount[kMaxBursts] = {30, 30, 30, 30};
    uint8_t m_BurstCount = 0;
};
