/*
 * Turns a step of system time or of emitter movement into a whole number of particles. The
 * fraction left over by the rate is carried in the caller's accumulator, so successive steps must
 * pass the same one. Bursts are added on top in time mode only.
 */
#include "Runtime/Particles/ParticleSystem/EmissionModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// Below this a step's emission gives the interval 1.
constexpr float kMinEmission = 1e-4f;
// The wrapped span's bursts reach just past the cycle's end, so a burst at the length fires.
constexpr float kBurstEndMargin = 1e-4f;
} // namespace

EmissionModule::EmissionModule() : ParticleSystemModule(true) {}

template<class TransferFunction>
void EmissionModule::Transfer(TransferFunction& transfer)
{
    static const char* const kCountNames[kMaxBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
    static const char* const kTimeNames[kMaxBursts] = {"time0", "time1", "time2", "time3"};
    TransferBase(transfer);
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_Rate, "rate");
    // All counts come before all times and unused slots are written too, so the layout does not
    // depend on the burst count.
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(m_BurstParticleCount[i], kCountNames[i]);
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(m_BurstTime[i], kTimeNames[i]);
    transfer.Transfer(m_BurstCount, "m_BurstCount");
    transfer.Align();
}

template void EmissionModule::Transfer(BinaryWriteTransfer& transfer);
template void EmissionModule::Transfer(BinaryReadTransfer& transfer);
template void EmissionModule::Transfer(TypeTreeTransfer& transfer);

void EmissionModule::CheckConsistency()
{
    m_Rate.SetScalar(std::max(0.0f, m_Rate.GetScalar()));
    RebuildMinMaxCurve(m_Rate);
    for (int i = 0; i < GetBurstCount(); ++i)
        m_BurstTime[i] = std::max(0.0f, m_BurstTime[i]);
}

// The span is half open: a burst at 1.0 is left out of 0.9 to 1.0 and counted in 1.0 to 1.1, so
// adjoining steps fire it once.
int EmissionModule::CountBursts(float from, float to) const
{
    int count = 0;
    for (int i = 0; i < GetBurstCount(); ++i)
        if (m_BurstTime[i] >= from && m_BurstTime[i] < to)
            count += m_BurstParticleCount[i];
    return count;
}

int EmissionModule::CalculateEmission(float length, float& interval, float& accumulator, float t0, float t1, float h,
                                      const Vector3f& velocity, int& continuous)
{
    continuous = 0;
    if (!m_Enabled)
        return 0;
    float emitted;
    bool wrapped = false;
    // In time mode nothing comes from time below zero: a step from -0.1 to 0.1 counts as 0 to 0.1.
    const float a = std::max(t1, 0.0f), b = std::max(t0, 0.0f);
    if (m_Type == kEmissionDistance)
        emitted = std::max(0.0f, EvaluateMinMaxCurve(m_Rate, t1 / length, 1.0f)) * h * Magnitude(velocity);
    else
    {
        // The rate is taken at the end of each span, with the upper bound of a random rate.
        float before = 0.0f, end = a;
        // An end before the start means the cycle restarted. With length 5 and a constant rate of
        // 10, a step from 4.9 to 0.1 yields 1 for the new cycle's start plus 1 for the old one's
        // tail.
        wrapped = a < b;
        if (wrapped)
        {
            before = std::max(0.0f, EvaluateMinMaxCurve(m_Rate, a / length, 1.0f)) * a;
            end = length;
        }
        emitted = before + std::max(0.0f, EvaluateMinMaxCurve(m_Rate, end / length, 1.0f)) * (end - b);
    }
    interval = emitted >= kMinEmission ? 1.0f / emitted : 1.0f;
    accumulator += emitted;
    // With 0.7 carried over and 0.6 emitted, 1 particle comes out and 0.3 stays for the next step.
    continuous = int(accumulator);
    accumulator -= float(continuous);
    if (m_Type == kEmissionDistance)
        return continuous;
    if (wrapped)
        return continuous + CountBursts(0.0f, a) + CountBursts(b, length + kBurstEndMargin);
    return continuous + CountBursts(b, a);
}
