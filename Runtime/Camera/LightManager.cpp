/*
 * Holds the listed lights in a circular doubly linked list, keeps the best scored directional
 * light as the main one, and culls the lights for a view. Culling goes through StartLightCulling,
 * WaitForLightCulling and EndLightCulling; it writes either straight into m_ActiveLights or into a
 * shared buffer that the wait swaps in. Until that wait returns, the ring, the lights' settings
 * and the cull data need to stay unchanged, since a job may be reading them and writing screen
 * rectangles into the lights.
 */
#include "Runtime/Camera/LightManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Math/MathUtility.h"

#include <cmath>
#include <limits>
#include <utility>

namespace
{
LightManager* gLightManager = nullptr;

// Output of the job path, one buffer for the whole process, kept apart from m_ActiveLights until
// WaitForLightCulling swaps the two.
dynamic_array<ActiveLight>& JobActiveLights()
{
    static dynamic_array<ActiveLight> lights;
    return lights;
}

float MainLightScore(const Light& light)
{
    // A score of 0 means not eligible, as ScoreMainLight only picks scores above it.
    if (light.GetType() != kLightDirectional || light.GetRenderMode() == kLightRenderModeNotImportant)
        return 0.0f;
    if (light.GetActuallyLightmapped() && light.GetLightmapping() == kLightmappingBakedOnly)
        return 0.0f;
    const ColorRGBAf& c = light.GetColor();
    // White at intensity 1 scores 1, or 16 with shadows. A shadowed white light at intensity 0.1
    // (1.6) therefore beats an unshadowed one at 1.
    float score = light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    if (light.GetShadows() != 0)
        score *= 16.0f;
    return score;
}
} // namespace

LightManager::LightManager() = default;

LightManager::~LightManager()
{
    // The job walks the ring, so it finishes before the lights are unlinked. Unlinking clears
    // their links, and lights destroyed later then leave the manager alone.
    if (m_CullingAsJob && m_JobGroup >= 0)
        GetJobScheduler().FinishGroup(m_JobGroup);
    while (m_Head != nullptr)
        Unlink(m_Head);
}

void LightManager::Unlink(Light* light)
{
    // A null m_ListNext means not listed; a lone light points to itself.
    if (light->m_ListNext == nullptr)
        return;
    if (light->m_ListNext == light)
        m_Head = nullptr;
    else
    {
        light->m_ListPrevious->m_ListNext = light->m_ListNext;
        light->m_ListNext->m_ListPrevious = light->m_ListPrevious;
        if (m_Head == light)
            m_Head = light->m_ListNext;
    }
    light->m_ListNext = nullptr;
    light->m_ListPrevious = nullptr;
}

void LightManager::AddLight(Light* light)
{
    // Adding a light that is already listed moves it to the tail instead of linking it twice.
    Unlink(light);
    if (m_Head == nullptr)
    {
        m_Head = light;
        light->m_ListNext = light;
        light->m_ListPrevious = light;
    }
    else
    {
        Light* tail = m_Head->m_ListPrevious;
        tail->m_ListNext = light;
        light->m_ListPrevious = tail;
        light->m_ListNext = m_Head;
        m_Head->m_ListPrevious = light;
    }
    ScoreMainLight(light);
}

void LightManager::RemoveLight(Light* light)
{
    Unlink(light);
    if (m_MainLight == light)
    {
        m_MainLight = nullptr;
        m_MainLightScore = 0.0f;
        // The light has left the ring by now, so the rescan cannot pick it again.
        for (Light* other : GetAllLights())
            ScoreMainLight(other);
    }
}

void LightManager::ScoreMainLight(Light* light)
{
    const float score = MainLightScore(*light);
    // When the main light's score falls, the whole ring competes again, this light included.
    // m_MainLight is null and each light is visited once, so the nested calls do not come back to
    // this branch.
    if (light == m_MainLight && score < m_MainLightScore)
    {
        m_MainLight = nullptr;
        m_MainLightScore = 0.0f;
        for (Light* other : GetAllLights())
            ScoreMainLight(other);
        return;
    }
    if (light == m_MainLight)
    {
        m_MainLightScore = score;
        return;
    }
    // The strict comparison lets the light already chosen win a tie.
    if ((m_MainLight == nullptr || score > m_MainLightScore) && score > 0.0f)
    {
        m_MainLight = light;
        m_MainLightScore = score;
    }
}

std::vector<Light*> LightManager::GetAllLights() const
{
    std::vector<Light*> lights;
    if (m_Head == nullptr)
        return lights;
    Light* light = m_Head;
    do
    {
        lights.push_back(light);
        light = light->m_ListNext;
    } while (light != m_Head);
    return lights;
}

std::vector<Light*> LightManager::GetLights(int type, int layer) const
{
    std::vector<Light*> lights;
    // Layer 3 tests the culling masks against 8. A layer outside 0 to 31 gives no bit, and so an
    // empty result.
    const uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    for (Light* light : GetAllLights())
        if (light->GetType() == type && (light->GetCullingMask() & bit) != 0)
            lights.push_back(light);
    return lights;
}

void LightManager::CullLights(const ShadowCullData& d, dynamic_array<ActiveLight>& out) const
{
    if (m_Head == nullptr)
        return;
    const float shadowDistance = d.camera != nullptr ? CalculateShadowDistance(*d.camera) : d.shadowDistance;
    const float farDistance = d.camera != nullptr ? d.camera->GetFar() : d.projectionFar;
    // Subtracting w turns a dot product with the view direction into a depth from the eye: with
    // the eye at z = 5 looking along +z, a light at z = 20 has depth 20 - 5 = 15.
    const float w = Dot(d.eyePos, d.viewDir);
    const float infinity = std::numeric_limits<float>::infinity();
    Light* light = m_Head;
    do
    {
        Light& l = *light;
        // Advanced before the tests, because continue jumps to the loop condition and would
        // otherwise stay on the same light.
        light = light->m_ListNext;
        const int type = l.GetType();
        if (type == kLightArea || (l.GetActuallyLightmapped() && l.GetLightmapping() == kLightmappingBakedOnly) || l.GetCullingMask() == 0 ||
            l.GetIntensity() < 0.01f)
            continue;
        ActiveLight active;
        active.light = &l;
        if (type == kLightDirectional)
        {
            // A directional light has no extent to test: it gets the full screen and an infinite
            // box, and counts as inside the shadow range whatever the shadow distance is.
            l.SetScreenRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
            active.insideShadowRange = true;
            active.isVisibleInPrepass = true;
            active.visibleDepth = -infinity;
            active.boundingBox = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(infinity, infinity, infinity));
            out.push_back(active);
            continue;
        }
        const Matrix4x4f lightMatrix = l.GetLocalToWorldMatrix();
        const Vector3f p = lightMatrix.GetPosition();
        float radius = l.GetRange();
        // The far rim of the cone lies range / cos(half angle) from the apex: range 10 at a 60
        // degree angle gives about 11.55.
        if (type == kLightSpot)
            radius *= l.GetInvCosHalfSpotAngle();
        const float depth = Dot(p, d.viewDir) - w;
        bool pixel = SphereInsidePlanes(p, radius, d.cameraCullPlanes, 6);
        float nearest;
        if (type == kLightSpot)
        {
            Vector3f points[5];
            points[0] = p;
            CalculateSpotLightFarCorners(lightMatrix, l.GetRange(), l.GetCotanHalfSpotAngle(), points + 1);
            float minDepth = Dot(points[0], d.viewDir) - w;
            Vector3f lo = points[0], hi = points[0];
            for (int i = 1; i < 5; ++i)
            {
                const float pointDepth = Dot(points[i], d.viewDir) - w;
                minDepth = pointDepth < minDepth ? pointDepth : minDepth;
                lo = Min(lo, points[i]);
                hi = Max(hi, points[i]);
            }
            // The corners and the sphere each give a lower bound of the spot's depth, so the
            // larger one is the tighter.
            nearest = std::max(minDepth, depth - radius);
            if (nearest > farDistance)
                pixel = false;
            active.boundingBox = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
        }
        else
        {
            nearest = depth - l.GetRange();
            active.boundingBox = AABB(p, Vector3f(l.GetRange(), l.GetRange(), l.GetRange()));
        }
        bool inShadowRange = shadowDistance > 0.0f && nearest < shadowDistance;
        if (inShadowRange && d.useSphereCulling)
        {
            // Spheres overlap when the distance of their centres is at most the sum of the radii;
            // comparing squares saves the root. The box test runs only for lights that pass this.
            const float reach = d.shadowCullRadius + radius;
            if (SqrMagnitude(p - d.shadowCullCenter) > reach * reach)
                inShadowRange = false;
            else if (!IsInShadowRange(d, active.boundingBox))
                inShadowRange = false;
        }
        // An auto lightmapped light stays visible only inside the shadow range.
        if (l.GetActuallyLightmapped() && l.GetLightmapping() == kLightmappingAuto && !inShadowRange)
            pixel = false;
        Rectf rect(0.0f, 0.0f, 0.0f, 0.0f);
        if (pixel)
        {
            CalculateLightScreenRect(d, l, lightMatrix, rect);
            // Written as negated comparisons so that NaN is rejected along with an empty size.
            if (!(rect.width > 0.00001f) || !(rect.height > 0.00001f))
                pixel = false;
        }
        if (!pixel)
            rect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
        l.SetScreenRect(rect);
        active.insideShadowRange = inShadowRange;
        active.isVisibleInPrepass = pixel;
        active.visibleDepth = depth;
        // Lights found not visible are added too, with an empty rectangle, so readers have to
        // check isVisibleInPrepass.
        out.push_back(active);
    } while (light != m_Head);
}

void* LightManager::CullingJob(void* userData)
{
    LightManager* manager = static_cast<LightManager*>(userData);
    manager->CullLights(*manager->m_JobCullData, JobActiveLights());
    return nullptr;
}

void LightManager::StartLightCulling(const ShadowCullData& cullData, bool asJob)
{
    m_CullingStarted = true;
    m_CullingAsJob = asJob;
    // Only the address is kept, so the caller's cull data has to outlive the job.
    m_JobCullData = &cullData;
    m_ResultsReady = false;
    if (asJob)
    {
        JobActiveLights().clear();
        if (HasJobScheduler())
        {
            JobScheduler& scheduler = GetJobScheduler();
            m_JobGroup = scheduler.OpenGroup(1);
            if (m_JobGroup >= 0 && scheduler.AddJob(m_JobGroup, &CullingJob, this))
                return;
            // The group was opened but took no job; it is finished before the fallback culls on
            // this thread.
            if (m_JobGroup >= 0)
                scheduler.FinishGroup(m_JobGroup);
            m_JobGroup = -1;
        }
        // No scheduler or no group to be had: cull here; the wait then only takes the results.
        CullLights(cullData, JobActiveLights());
        return;
    }
    m_ActiveLights.clear();
    CullLights(cullData, m_ActiveLights);
    m_ResultsReady = true;
}

void LightManager::WaitForLightCulling()
{
    if (m_ResultsReady || !m_CullingStarted)
        return;
    if (m_JobGroup >= 0)
        GetJobScheduler().FinishGroup(m_JobGroup);
    m_JobGroup = -1;
    // Takes the results without copying, for the job and for the fallback alike. The old array
    // becomes the job buffer, which the next job start clears.
    m_ActiveLights.swap(JobActiveLights());
    m_ResultsReady = true;
}

void LightManager::EndLightCulling()
{
    // A job still running writes into the storage freed below: it finishes first.
    if (m_JobGroup >= 0)
        GetJobScheduler().FinishGroup(m_JobGroup);
    m_JobGroup = -1;
    m_CullingAsJob = false;
    m_JobCullData = nullptr;
    // Swapping with an empty temporary releases the storage, which clear() need not do.
    dynamic_array<ActiveLight>().swap(JobActiveLights());
    m_CullingStarted = false;
    m_ResultsReady = false;
    dynamic_array<ActiveLight>().swap(m_ActiveLights);
}

LightManager& GetLightManager()
{
    // Valid only between CreateLightManager and DestroyLightManager; GetLightManagerPtr gives null
    // outside that span.
    return *gLightManager;
}

LightManager* GetLightManagerPtr()
{
    return gLightManager;
}

void CreateLightManager()
{
    if (gLightManager == nullptr)
        gLightManager = new LightManager();
}

void DestroyLightManager()
{
    delete gLightManager;
    gLightManager = nullptr;
}
