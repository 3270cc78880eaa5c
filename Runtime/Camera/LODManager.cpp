/*
 * Chooses for each registered group which levels to draw from a camera's view, and how far a
 * cross-fade has gone. Masks, fades and records are parallel arrays sharing one index, so
 * additions and removals touch all three. Adding or updating a group turns its screen heights into
 * distances, ComputeLODMasks compares them with the camera, and GetLODFade reads the masks and
 * fades of the latest computation. ReadQualitySettings supplies the bias and the finest level
 * allowed, and has to run before the computation that should use them.
 */
#include "Runtime/Camera/LODManager.h"

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Misc/QualitySettings.h"

#include <algorithm>
#include <cmath>

namespace
{
LODManager* gLODManager = nullptr;

// GetLODFade never returns more than this, so a full fade of 1 comes out as 0.999.
constexpr float kMaximumFade = 0.999f;

LODManager::Record EmptyRecord()
{
    LODManager::Record record = {};
    record.worldReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    record.group = nullptr;
    return record;
}
} // namespace

LODManager::LODManager()
{
    // Entry 0 is a placeholder with mask 0 for disabled groups; updates, removals and the mask
    // loop leave it alone.
    m_Masks.push_back(0);
    m_Fades.push_back(0.0f);
    m_Records.push_back(EmptyRecord());
}

int LODManager::AddLODGroup(LODGroup* group, const Vector3f& worldReferencePoint, float worldSize,
                            const std::vector<float>& screenRelativeHeights, float transitionHeight)
{
    const int index = int(m_Records.size());
    m_Masks.push_back(0);
    m_Fades.push_back(0.0f);
    m_Records.push_back(EmptyRecord());
    UpdateLODGroupParameters(index, group, worldReferencePoint, worldSize, screenRelativeHeights, transitionHeight);
    // Set here because UpdateLODGroupParameters leaves the forced mask as it is, so that a
    // rescaled group stays forced.
    m_Records[index].forcedMask = 0;
    return index;
}

void LODManager::UpdateLODGroupParameters(int index, LODGroup* group, const Vector3f& worldReferencePoint, float worldSize,
                                          const std::vector<float>& screenRelativeHeights, float transitionHeight)
{
    if (index <= 0 || index >= int(m_Records.size()))
        return;
    Record& record = m_Records[index];
    record.worldReferencePoint = worldReferencePoint;
    record.group = group;
    // The record holds eight thresholds; further levels are not drawn.
    record.levelCount = std::min<int>(int(screenRelativeHeights.size()), kMaximumLODLevels);
    float maximumDistance = 0.0f;
    for (int i = 0; i < record.levelCount; ++i)
    {
        // A height becomes the distance at which the level ends: a world size of 3 with heights
        // 0.6, 0.3 and 0.1 gives 5, 10 and 30.
        record.thresholds[i] = worldSize / screenRelativeHeights[i];
        maximumDistance = std::max(maximumDistance, record.thresholds[i]);
    }
    for (int i = record.levelCount; i < kMaximumLODLevels; ++i)
        record.thresholds[i] = 0.0f;
    // Kept squared for the range test; in that example 900, beyond which the group draws nothing.
    record.maximumDistanceSqr = maximumDistance * maximumDistance;
    if (transitionHeight > 0.00001f && record.levelCount > 0)
    {
        const float h0 = screenRelativeHeights[0];
        // Width of the fade before a threshold, taken from the first level and used for all of
        // them. Size 3, first height 0.6 and transition height 0.1 give 3 / 0.5 - 3 / 0.6 = 1.
        record.fadeWidth = worldSize / (h0 - transitionHeight) - worldSize / h0;
    }
    else
        record.fadeWidth = 0.0f;
}

void LODManager::SetWorldReferencePoint(int index, const Vector3f& worldReferencePoint)
{
    if (index > 0 && index < int(m_Records.size()))
        m_Records[index].worldReferencePoint = worldReferencePoint;
}

LODGroup* LODManager::RemoveLODGroup(int index)
{
    if (index <= 0 || index >= int(m_Records.size()))
        return nullptr;
    const int last = int(m_Records.size()) - 1;
    LODGroup* moved = nullptr;
    // The last entry fills the gap so indices stay dense. The caller must give the returned group
    // its new index; removing the last entry moves nothing and returns null.
    if (index != last)
    {
        m_Masks[index] = m_Masks[last];
        m_Fades[index] = m_Fades[last];
        m_Records[index] = m_Records[last];
        moved = m_Records[index].group;
    }
    m_Masks.pop_back();
    m_Fades.pop_back();
    m_Records.pop_back();
    return moved;
}

void LODManager::SetForcedMask(int index, int mask)
{
    if (index >= 0 && index < int(m_Records.size()))
        m_Records[index].forcedMask = mask;
}

void LODManager::ReadQualitySettings(const QualitySettings& quality)
{
    m_LODBias = quality.GetCurrent().lodBias;
    m_MaximumLODLevel = quality.GetAppliedMaximumLODLevel();
}

const std::vector<uint8_t>& LODManager::ComputeLODMasks(const CullingParameters& parameters)
{
    float factor;
    // The factor is the height of the view: fixed for an orthographic camera, per unit of distance
    // for a perspective one. A 90 degree field of view gives 2 * tan(45 degrees) = 2.
    if (parameters.lodOrthographic)
        factor = 2.0f * parameters.lodOrthoSize;
    else
        factor = 2.0f * std::tan(parameters.lodFieldOfView / 360.0f * 2.0f * 3.1415927f * 0.5f);
    // A bias of 2 halves the lengths, so each level reaches twice as far.
    factor /= m_LODBias;

    // Levels finer than this are skipped: with 1, a near group starts at level 1. A forced mask
    // ignores the limit.
    const int start = std::max(0, m_MaximumLODLevel);
    for (int g = 1; g < int(m_Records.size()); ++g)
    {
        const Record& record = m_Records[g];
        uint8_t mask = 0;
        float fade = 0.0f;
        if (record.forcedMask != 0)
        {
            mask = uint8_t(record.forcedMask);
            fade = 1.0f;
        }
        else
        {
            float length = factor;
            bool inRange = true;
            if (!parameters.lodOrthographic)
            {
                // At distance 6 with factor 2 the length is 12; against thresholds 5, 10 and 30
                // that selects level 2, mask 4.
                length = factor * Magnitude(parameters.lodPosition - record.worldReferencePoint);
                inRange = length * length <= record.maximumDistanceSqr;
            }
            for (int a = start; inRange && a < record.levelCount; ++a)
            {
                const float threshold = record.thresholds[a];
                // The first threshold above the length wins, so the search relies on thresholds
                // growing from level to level.
                const bool chosen = parameters.lodOrthographic ? length < threshold : length * length < threshold * threshold;
                if (!chosen)
                    continue;
                // Masks are bytes: a level past bit 7 contributes nothing.
                const uint32_t bit = a < 8 ? (1u << a) : 0u;
                const float remaining = threshold - length;
                if (record.fadeWidth != 0.0f && remaining < record.fadeWidth)
                {
                    // Near its end a level is drawn with the next one. Length 9.75 against
                    // threshold 10 and width 1 gives mask 6 and fade 0.25. For level 7 the second
                    // bit falls outside the byte, leaving that level alone.
                    mask = uint8_t(bit | (bit << 1));
                    fade = remaining / record.fadeWidth;
                }
                else
                {
                    mask = uint8_t(bit);
                    fade = 1.0f;
                }
                break;
            }
        }
        m_Masks[g] = mask;
        m_Fades[g] = fade;
    }
    // Indexed by group index. A group added later has mask 0 until the next computation.
    return m_Masks;
}

float LODManager::GetLODFade(int index, int rendererMask) const
{
    if (index < 0 || index >= int(m_Masks.size()))
        return kMaximumFade;
    const uint32_t groupMask = m_Masks[index];
    // A renderer in no level, or in every level now drawn, does not fade: with group mask 6,
    // renderer mask 6 stays at the maximum.
    if (rendererMask == 0 || (groupMask & ~uint32_t(rendererMask)) == 0)
        return kMaximumFade;
    // The finer level of a cross-fade decides.
    const uint32_t decidingBit = groupMask & (~groupMask + 1u);
    const float fade = m_Fades[index];
    // With group mask 6 and fade 0.25 the deciding bit is 2: a renderer of level 1 gets 0.25 and
    // one of level 2 gets 0.75, so the two add up to 1.
    float value = (uint32_t(rendererMask) & decidingBit) != 0 ? fade : 1.0f - fade;
    return std::clamp(value, 0.0f, kMaximumFade);
}

// Dereferences without a test, so callers ask HasLODManager first wherever the manager may not
// exist.
LODManager& GetLODManager() { return *gLODManager; }
bool HasLODManager() { return gLODManager != nullptr; }

void CreateLODManager()
{
    if (gLODManager == nullptr)
        gLODManager = new LODManager;
}

void DestroyLODManager()
{
    delete gLODManager;
    // Cleared so that HasLODManager turns false and groups destroyed later skip their removal.
    gLODManager = nullptr;
}
