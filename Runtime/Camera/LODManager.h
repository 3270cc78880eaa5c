#pragma once

// One record per registered LOD group (world reference point, distance thresholds, fade width,
// forced levels). Once per cull the camera's position and field of view turn into one byte per
// group, the mask of the levels to draw, and a fade per group for the levels in transition. Index
// 0 stands for no group and stays zero: a disabled group uses it, so its renderers never draw.

#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class LODGroup;
class QualitySettings;
struct CullingParameters;

constexpr int kMaximumLODLevels = 8;

class LODManager
{
public:
    struct Record
    {
        Vector3f worldReferencePoint;
        float maximumDistanceSqr;
        float thresholds[kMaximumLODLevels];
        int levelCount;
        float fadeWidth;
        LODGroup* group;
        int forcedMask;
    };

    LODManager();

    // The new group's index (1 or more). Levels past the eighth are left out.
    int AddLODGroup(LODGroup* group, const Vector3f& worldReferencePoint, float worldSize,
                    const std::vector<float>& screenRelativeHeights, float transitionHeight);
    void UpdateLODGroupParameters(int index, LODGroup* group, const Vector3f& worldReferencePoint, float worldSize,
                                  const std::vector<float>& screenRelativeHeights, float transitionHeight);
    void SetWorldReferencePoint(int index, const Vector3f& worldReferencePoint);
    // The last group moves into the gap: returns that group (its new index is index), or null when
    // the removed one was last.
    LODGroup* RemoveLODGroup(int index);
    // Non-zero forces that mask; 0 ends the forcing.
    void SetForcedMask(int index, int mask);

    const std::vector<uint8_t>& ComputeLODMasks(const CullingParameters& parameters);
    // 0.999 when the renderer's levels are not fading, else the fade of its level (0..0.999).
    float GetLODFade(int index, int rendererMask) const;

    // Takes the LOD bias and the applied maximum LOD level of the quality settings' current level.
    void ReadQualitySettings(const QualitySettings& quality);
    void SetLODBias(float bias) { m_LODBias = bias; }
    float GetLODBias() const { return m_LODBias; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }

    int GetGroupCount() const { return int(m_Records.size()); } // record 0 included
    const Record& GetRecord(int index) const { return m_Records[index]; }
    uint8_t GetMask(int index) const { return m_Masks[index]; }
    float GetFade(int index) const { return m_Fades[index]; }

private:
    std::vector<uint8_t> m_Masks;
    std::vector<float> m_Fades;
    std::vector<Record> m_Records;
    float m_LODBias = 1.0f;
    int m_MaximumLODLevel = 0;
};

LODManager& GetLODManager();
bool HasLODManager();
// The static initialise and clean-up pair of the manager.
void CreateLODManager();
void DestroyLODManager();
