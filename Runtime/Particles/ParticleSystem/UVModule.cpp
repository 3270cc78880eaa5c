/*
 * Works out where in a texture sheet each particle is, as a fraction written to sheetIndex. Update
 * evaluates the frame curve at the particle's age, repeats it by the cycle count, and either uses
 * the result for the whole sheet or squeezes it into one row's share. CheckConsistency establishes
 * the tile counts of at least 1 that the divisions in Update need.
 */
#include "Runtime/Particles/ParticleSystem/UVModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void UVModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_FrameOverTime, "frameOverTime");
    transfer.Transfer(m_TilesX, "tilesX");
    transfer.Transfer(m_TilesY, "tilesY");
    transfer.Transfer(m_AnimationType, "animationType");
    transfer.Transfer(m_RowIndex, "rowIndex");
    transfer.Transfer(m_Cycles, "cycles");
    transfer.Transfer(m_RandomRow, "randomRow");
    transfer.Align();
}

template void UVModule::Transfer(BinaryWriteTransfer& transfer);
template void UVModule::Transfer(BinaryReadTransfer& transfer);
template void UVModule::Transfer(TypeTreeTransfer& transfer);

void UVModule::CheckConsistency()
{
    m_AnimationType = std::clamp(m_AnimationType, int(kWholeSheet), int(kSingleRow));
    m_TilesX = std::max(m_TilesX, 1);
    m_TilesY = std::max(m_TilesY, 1);
    // Whole cycles of at least 1; the truncation is done in double so that no float (nor NaN) is
    // converted out of the integer range.
    const double whole = std::isfinite(m_Cycles) ? std::trunc(double(m_Cycles)) : 1.0;
    // 2.7 cycles become 2, while 0.4, NaN and infinity become 1. The upper bound is 2^24, up to
    // which a float holds every whole number exactly.
    m_Cycles = whole > 1.0 ? float(std::min(whole, 16777216.0)) : 1.0f;
    // Has to follow the clamp of m_TilesY, or the upper bound could fall below 0.
    m_RowIndex = std::clamp(m_RowIndex, 0, m_TilesY - 1);
    const float scalar = m_FrameOverTime.GetScalar();
    // Written so that a NaN scalar fails the comparison and ends up as 0.
    m_FrameOverTime.SetScalar(scalar >= 0.0f ? std::min(scalar, 1.0f) : 0.0f);
    RebuildMinMaxCurve(m_FrameOverTime);
}

void UVModule::Update(const ParticleSystemParticles& particles, float* sheetIndex, size_t first, size_t end)
{
    if (m_AnimationType != kWholeSheet && m_AnimationType != kSingleRow)
        return;
    // One row's share of the sheet: 4 x 2 tiles give 1/8 * 4 = 0.5. The product is taken in 64
    // bits so large tile counts don't overflow an int.
    const float rowFraction = (1.0f / float(int64_t(m_TilesX) * m_TilesY)) * float(m_TilesX);
    const float fixedRow = std::floor(float(m_RowIndex) * rowFraction * float(m_TilesY));
    for (size_t i = first; i < end; ++i)
    {
        const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
        const float r1 = ParticleStreamValue(particles.randomSeed[i], kParticleStreamSheetFrame);
        const float x = m_Cycles * EvaluateMinMaxCurve(m_FrameOverTime, t, r1);
        // Keeps the part within the current cycle: 2.25 becomes 0.25, and a whole number wraps to
        // 0.
        const float f = x - std::floor(x);
        if (m_AnimationType == kWholeSheet)
        {
            sheetIndex[i] = f;
            continue;
        }
        const float row = m_RandomRow ? std::floor(ParticleStreamValue(particles.randomSeed[i], kParticleStreamSheetRow) * float(m_TilesY)) : fixedRow;
        const float start = row * rowFraction;
        const float stop = start + rowFraction;
        // Blends from the row's start to its end: with 4 x 2 tiles, row 1 and f = 0.5 this gives
        // 1.0 * 0.5 + 0.5 * 0.5 = 0.75.
        sheetIndex[i] = stop * f + start * (1.0f - f);
    }
}
