#pragma once

// Texture-sheet animation: for every drawn particle its place in a sheet of tilesX x tilesY
// frames, as a fraction of the whole sheet, through the whole sheet or along one row. Runs in the
// render-time pass.

#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;

class UVModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(UVModule)

    enum AnimationType
    {
        kWholeSheet = 0,
        kSingleRow = 1,
    };

    UVModule() : ParticleSystemModule(false) {}
    // The type 0 or 1, tiles at least 1, whole cycles of at least 1, the row within the sheet, the
    // frame curve's scalar within [0, 1] (rebuilt).
    void CheckConsistency();
    void Update(const ParticleSystemParticles& particles, float* sheetIndex, size_t first, size_t end);
    void GetNumTiles(int& x, int& y) const
    {
        x = m_TilesX;
        y = m_TilesY;
    }

    MinMaxCurve& GetFrameOverTime() { return m_FrameOverTime; }
    void SetTiles(int x, int y) { m_TilesX = x, m_TilesY = y; }
    void SetAnimationType(int type) { m_AnimationType = type; }
    void SetRowIndex(int row) { m_RowIndex = row; }
    void SetCycles(float cycles) { m_Cycles = cycles; }
    void SetRandomRow(bool random) { m_RandomRow = random; }
    int GetRowIndex() const { return m_RowIndex; }
    float GetCycles() const { return m_Cycles; }
    int GetAnimationType() const { return m_AnimationType; }

private:
    MinMaxCurve m_FrameOverTime;
    int m_TilesX = 1;
    int m_TilesY = 1;
    int m_AnimationType = kWholeSheet;
    int m_RowIndex = 0;
    float m_Cycles = 1.0f;
    bool m_RandomRow = true;
};
