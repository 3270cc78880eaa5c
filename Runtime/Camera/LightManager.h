#pragma once

// The registry of the lights that take part in rendering (every enabled light on an active game
// object), the election of the scene's main directional light, and the per-camera culling of the
// listed lights into active-light records. For the light pre-pass the culling runs as a job on a
// worker while the main thread prepares the camera's queues: no light may be added, removed or
// changed between StartLightCulling and WaitForLightCulling.

#include "Runtime/Math/AABB.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <vector>

class Light;
struct ShadowCullData;

struct ActiveLight
{
    Light* light = nullptr;
    bool insideShadowRange = false;
    bool isVisibleInPrepass = false;  // pixel capable
    float visibleDepth = 0.0f;
    AABB boundingBox;
};

class LightManager
{
public:
    LightManager();
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Links the light at the tail (unlinking it first) and scores it as main-light candidate.
    void AddLight(Light* light);
    // Unlinks it; re-elects the main light when it was this one.
    void RemoveLight(Light* light);
    void ScoreMainLight(Light* light);
    Light* GetMainLight() const { return m_MainLight; }
    float GetMainLightScore() const { return m_MainLightScore; }

    // The listed lights in list order, and those of a type whose culling mask has the layer's bit.
    std::vector<Light*> GetAllLights() const;
    std::vector<Light*> GetLights(int type, int layer) const;

    // Culls into the active lights (directly) or into the job's array (asJob, on a worker).
    void StartLightCulling(const ShadowCullData& cullData, bool asJob);
    // Finishes a started job and takes its results.
    void WaitForLightCulling();
    // Waits for a job still running, then frees the job's and the manager's records.
    void EndLightCulling();
    const dynamic_array<ActiveLight>& GetActiveLights() const { return m_ActiveLights; }
    bool IsCullingStarted() const { return m_CullingStarted; }
    bool IsCullingAsJob() const { return m_CullingAsJob; }
    bool AreResultsReady() const { return m_ResultsReady; }

    // One pass over the list in list order, appending to the array.
    void CullLights(const ShadowCullData& cullData, dynamic_array<ActiveLight>& out) const;

private:
    static void* CullingJob(void* userData);
    void Unlink(Light* light);

    Light* m_Head = nullptr;  // first listed light; the list is circular through the lights' nodes
    dynamic_array<ActiveLight> m_ActiveLights;
    Light* m_MainLight = nullptr;
    float m_MainLightScore = 0.0f;
    bool m_CullingStarted = false;
    bool m_CullingAsJob = false;
    bool m_ResultsReady = false;
    const ShadowCullData* m_JobCullData = nullptr;
    JobScheduler::JobGroupID m_JobGroup = -1;
};

LightManager& GetLightManager();
LightManager* GetLightManagerPtr();
void CreateLightManager();
void DestroyLightManager();
