/*
 * Works out what a camera's shadows need before and around the map rendering: culling data, the
 * range test, light rectangles on screen, fade values, cascade splits and shader keywords.
 * SetupShadowCullData has to run first, since IsInShadowRange and CalculateLightScreenRect read
 * the record it fills. The shadowProjection quality setting chooses between a range bounded by a
 * plane and one bounded by a sphere, and CalculateShadowSphere makes that choice for both culling
 * and fading. The keyword functions change global shader state, so each SetShadowKeywords call
 * rewrites the whole set of shadow keywords.
 */
#include "Runtime/Camera/Shadows.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <cmath>
#include <limits>

namespace
{
QualitySetting CurrentQuality()
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    return settings != nullptr ? settings->GetCurrent() : QualitySetting();
}
} // namespace

// Shadows end at the quality distance or at the camera's far plane, whichever is nearer.
float CalculateShadowDistance(const Camera& camera)
{
    const float distance = CurrentQuality().shadowDistance;
    return camera.GetFar() < distance ? camera.GetFar() : distance;
}

// Gives how far ahead of the eye the shadow sphere is centred, as a share of the shadow distance
// between 0 and 0.4. Narrow views push it forward: 90 degrees gives 0.2 and 60 degrees about 0.27.
// The clamp covers angles outside 0 to 180.
float CalculateShadowSphereOffset(const Camera& camera)
{
    float f = 1.0f - camera.GetFov() / 180.0f;
    f = f > 1.0f ? 1.0f : (f < 0.0f ? 0.0f : f);
    return 0.4f * f;
}

// Centre offset and radius add up to the shadow distance, so the sphere ends exactly there
// straight ahead: a distance of 100 with f = 0.2 gives a centre 20 ahead and a radius of 80. On
// false the outputs stay untouched, and callers rely on the defaults they set beforehand.
bool CalculateShadowSphere(const Camera& camera, Vector3f& center, float& radius)
{
    if (CurrentQuality().shadowProjection == 0)
        return false;
    const float distance = CalculateShadowDistance(camera);
    const float f = CalculateShadowSphereOffset(camera);
    Vector3f forward = -camera.GetCameraToWorldMatrix().GetAxisZ();
    forward = NormalizeSafe(forward);
    center = camera.GetPosition() + forward * (f * distance);
    radius = (1.0f - f) * distance;
    return true;
}

// Fills the record for one camera. The order matters: the shadow distance feeds the far scale and
// the planes, and the apex test may replace clipToWorld and the sort matrix before the planes are
// built from them.
void SetupShadowCullData(Camera& camera, const Vector3f& eyePosition, ShadowCullData& d)
{
    d.camera = &camera;
    const Rectf pixels = camera.GetPixelRect();
    d.viewWidth = pixels.width;
    d.viewHeight = pixels.height;
    d.shadowDistance = CurrentQuality().shadowDistance;
    if (camera.GetFar() < d.shadowDistance)
        d.shadowDistance = camera.GetFar();

    const Vector3f axis = -camera.GetCameraToWorldMatrix().GetAxisZ();
    const float length = Magnitude(axis);
    // The camera looks down its negative z axis. A degenerate axis gives a zero direction instead
    // of a division by almost nothing.
    d.viewDir = length > 1e-5f ? axis / length : Vector3f(0.0f, 0.0f, 0.0f);
    d.eyePos = eyePosition;
    d.projectionNear = camera.GetProjectionNear();
    d.projectionFar = camera.GetProjectionFar();
    d.farPlaneScale = d.projectionFar != 0.0f ? d.shadowDistance / d.projectionFar : 0.0f;

    d.cameraWorldToClip = camera.GetWorldToClipMatrix();
    Matrix4x4f::Invert(d.cameraWorldToClip, d.clipToWorld);
    d.sortWorldToClip = d.cameraWorldToClip;

    // When the eye is not the frustum's apex (an oblique or shifted projection), depth order and
    // corners come from the camera's own projection instead.
    Vector3f corners[8];
    GetFrustumCorners(d.clipToWorld, corners);
    bool apex = true;
    // If the eye is the apex, scaling a near corner's offset by far / near lands on the matching
    // far corner; planes at 0.5 and 500 give a scale of 1000. Corners 0 to 3 are near and 4 to 7
    // far. The allowed squared error of 0.01 means a tenth of the edge's length. Parallel
    // projections fail the test too.
    const float scale = d.projectionNear != 0.0f ? d.projectionFar / d.projectionNear : 0.0f;
    for (int k = 0; k < 4; ++k)
    {
        const Vector3f predicted = d.eyePos + (corners[k] - d.eyePos) * scale;
        if (SqrMagnitude(predicted - corners[k + 4]) > 0.01f * SqrMagnitude(corners[k + 4] - corners[k]))
            apex = false;
    }
    if (!apex)
    {
        Matrix4x4f projection;
        camera.GetImplicitProjectionMatrix(camera.GetNear(), camera.GetFar(), projection);
        // clipToWorld and sortWorldToClip change together and remain inverses of each other, while
        // cameraWorldToClip keeps the camera's real matrix for projecting light rectangles.
        d.sortWorldToClip = projection * camera.GetWorldToCameraMatrix();
        Matrix4x4f::Invert(d.sortWorldToClip, d.clipToWorld);
    }

    camera.CalculateFrustumPlanes(d.shadowCullPlanes, d.sortWorldToClip, d.shadowDistance, d.baseFarDistance, false);
    for (int i = 0; i < 6; ++i)
        d.cameraCullPlanes[i] = d.shadowCullPlanes[i];
    // The two plane sets differ only in the far plane: the shadow set ends at the shadow distance,
    // the camera set at the camera's far plane.
    d.cameraCullPlanes[kPlaneFrustumFar].m_Distance = d.baseFarDistance + camera.GetFar();

    // Defaults for when CalculateShadowSphere declines. The radius is huge, yet its square of 1e30
    // still fits in a float.
    d.shadowCullCenter = Vector3f(0.0f, 0.0f, 0.0f);
    d.shadowCullRadius = 1e15f;
    d.useSphereCulling = CalculateShadowSphere(camera, d.shadowCullCenter, d.shadowCullRadius);
    d.shadowCullSquareRadius = d.shadowCullRadius * d.shadowCullRadius;

    const float* distances = camera.GetLayerCullDistances();
    for (int i = 0; i < 32; ++i)
        d.layerCullDistances[i] = distances[i];
    d.layerCullSpherical = camera.GetLayerCullSpherical();
    d.replacementShader = nullptr;
    d.replacementTag.clear();
}

// Without a sphere only the far plane at the shadow distance is tested. With one, a centre inside
// the sphere settles it cheaply, and the bounds test catches large objects that merely reach in.
bool IsInShadowRange(const ShadowCullData& d, const AABB& bounds)
{
    if (!d.useSphereCulling)
        return BoundsInsidePlanes(bounds, &d.shadowCullPlanes[kPlaneFrustumFar], 1);
    if (SqrMagnitude(bounds.GetCenter() - d.shadowCullCenter) < d.shadowCullSquareRadius)
        return true;
    return BoundsTouchSphere(bounds, d.shadowCullCenter, d.shadowCullRadius);
}

void CalculateSpotLightFarCorners(const Matrix4x4f& m, float range, float spotCotangent, Vector3f corners[4])
{
    const Vector3f p = m.GetPosition();
    const Vector3f z = m.GetAxisZ();
    const Vector3f x = m.GetAxisX();
    const Vector3f y = m.GetAxisY();
    // Dividing by the cotangent multiplies by the tangent of the half angle: range 10 and a 90
    // degree cone give 10. The corners form the square around the cone's far circle and go round
    // it in order, so neighbours share an edge.
    const float b = range / spotCotangent;
    const Vector3f cap = p + z * range;
    corners[0] = cap - x * b - y * b;
    corners[1] = cap + x * b - y * b;
    corners[2] = cap + x * b + y * b;
    corners[3] = cap - x * b + y * b;
}

// Projects a shape enclosing the light, a pyramid for a spot light and a box for the other local
// types, and takes its bounds as fractions of the view. Directional lights reach everywhere and
// get the full rectangle.
void CalculateLightScreenRect(const ShadowCullData& d, const Light& light, const Matrix4x4f& m, Rectf& rect)
{
    const int type = light.GetType();
    if (type == kLightDirectional)
    {
        rect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
        return;
    }
    const Vector3f p = m.GetPosition();
    const float r = light.GetRange();
    // Sized for the larger shape: the box uses 6 faces of 4 points, 24 in all, and the pyramid 5
    // faces with 16 points.
    uint8_t counts[6];
    Vector3f points[24];
    int polygons = 0;
    int used = 0;
    auto face = [&](std::initializer_list<Vector3f> vertices) {
        counts[polygons++] = uint8_t(vertices.size());
        for (const Vector3f& v : vertices)
            points[used++] = v;
    };
    if (type == kLightSpot)
    {
        Vector3f c[4];
        CalculateSpotLightFarCorners(m, r, light.GetCotanHalfSpotAngle(), c);
        face({c[0], c[1], c[2], c[3]});
        face({p, c[0], c[1]});
        face({p, c[1], c[2]});
        face({p, c[2], c[3]});
        face({p, c[3], c[0]});
    }
    else
    {
        const Vector3f lo = p - Vector3f(r, r, r);
        const Vector3f hi = p + Vector3f(r, r, r);
        const Vector3f v[8] = {Vector3f(lo.x, lo.y, lo.z), Vector3f(hi.x, lo.y, lo.z), Vector3f(hi.x, hi.y, lo.z), Vector3f(lo.x, hi.y, lo.z),
                               Vector3f(lo.x, lo.y, hi.z), Vector3f(hi.x, lo.y, hi.z), Vector3f(hi.x, hi.y, hi.z), Vector3f(lo.x, hi.y, hi.z)};
        face({v[0], v[1], v[2], v[3]});
        face({v[4], v[7], v[6], v[5]});
        face({v[0], v[4], v[5], v[1]});
        face({v[3], v[2], v[6], v[7]});
        face({v[0], v[3], v[7], v[4]});
        face({v[1], v[5], v[6], v[2]});
    }
    const float q = Dot(d.viewDir, d.eyePos + d.viewDir * d.projectionNear);
    // The clip plane sits a hair beyond the near plane. Shapes that reach behind the eye must be
    // cut before projection, because dividing by a zero or negative w would scatter their points.
    const Plane nearPlane(d.viewDir, -q - 1e-4f * std::fabs(q));
    MinMaxAABB box;
    CalcClippedProjectedBounds(counts, polygons, points, nearPlane, d.cameraWorldToClip, box);
    // Maps -1..1 to 0..1: bounds from -0.5 to 0.5 become a start of 0.25 and a size of 0.5.
    rect = Rectf((box.m_Min.x + 1.0f) * 0.5f, (box.m_Min.y + 1.0f) * 0.5f, (box.m_Max.x - box.m_Min.x) * 0.5f,
                 (box.m_Max.y - box.m_Min.y) * 0.5f);
}

bool CalculateLightShadowFade(const Camera& camera, float shadowStrength, float fade[4], float centerAndType[4])
{
    const float distance = CalculateShadowDistance(camera);
    // Set before the call because CalculateShadowSphere leaves both values alone when it returns
    // false; the fade is then centred on the camera.
    Vector3f center = camera.GetPosition();
    float radius = distance;
    const bool sphere = CalculateShadowSphere(camera, center, radius);
    fade[0] = 1.0f - shadowStrength;
    if (radius > 0.0f)
    {
        // Entries 2 and 3 are the slope and offset of a ramp over the last fifth of the shadow
        // distance. With distance and radius 100 they are 0.05 and -4, so the ramp is 0 at 80, 0.5
        // at 90 and 1 at 100.
        const float fadeLength = 0.2f * distance;
        const float fadeStart = radius - fadeLength;
        fade[1] = camera.GetFar() / distance;
        fade[2] = 1.0f / fadeLength;
        fade[3] = -fadeStart / fadeLength;
    }
    else
    {
        // With no shadow range the ramp is the constant 1, fully faded at any distance, and the
        // divisions by zero are avoided.
        fade[1] = std::numeric_limits<float>::infinity();
        fade[2] = 0.0f;
        fade[3] = 1.0f;
    }
    centerAndType[0] = center.x;
    centerAndType[1] = center.y;
    centerAndType[2] = center.z;
    centerAndType[3] = sphere ? 1.0f : 0.0f;
    return sphere;
}

// Writes count + 1 boundaries, treating counts other than 2 and 4 as 1. Each cascade is twice as
// deep as the one before it, so four have depths of 1, 2, 4 and 8 fifteenths. From 1 to 151 the
// inner splits fall at 11, 31 and 71.
void CalculateCascadeSplits(float nearDistance, float farDistance, int count, float distances[], float fractions[])
{
    if (count != 2 && count != 4)
        count = 1;
    distances[0] = nearDistance;
    distances[count] = farDistance;
    fractions[0] = 0.0f;
    fractions[count] = 1.0f;
    if (count == 4)
    {
        fractions[1] = 1.0f / 15.0f;
        fractions[2] = 3.0f / 15.0f;
        fractions[3] = 7.0f / 15.0f;
    }
    else if (count == 2)
        fractions[1] = 1.0f / 3.0f;
    for (int i = 1; i < count; ++i)
        distances[i] = nearDistance + (farDistance - nearDistance) * fractions[i];
}

// All of these are required together, so a device without cube map rendering gets no shadows for
// any light type.
bool CanRenderShadows()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return RenderTexture::IsEnabled() && caps.hasRenderToTexture && caps.shaderCaps >= 20 && caps.hasNativeDepthTexture &&
           caps.hasRenderToCubemap && caps.npotRenderTextureSupport != kNPOTNone;
}

// Needs a device that does not rule soft shadows out, a quality level that asks for them and a
// positive shadow distance; without quality settings the answer is false.
bool AreSoftShadowsEnabled()
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    return !GetGraphicsCaps().trailingFlags[kCapsFlagNoSoftShadows] && settings != nullptr &&
           settings->GetCurrent().shadows >= 2 && settings->GetShadowDistance() > 0.0f;
}

namespace
{
struct ShadowKeywords
{
    int off = GetShaderKeyword("SHADOWS_OFF");
    int depth = GetShaderKeyword("SHADOWS_DEPTH");
    int screen = GetShaderKeyword("SHADOWS_SCREEN");
    int cube = GetShaderKeyword("SHADOWS_CUBE");
    int soft = GetShaderKeyword("SHADOWS_SOFT");
    int splitSpheres = GetShaderKeyword("SHADOWS_SPLIT_SPHERES");
    int native = GetShaderKeyword("SHADOWS_NATIVE");
};

// Built on first use, so the keyword lookups do not run during static initialisation.
const ShadowKeywords& Keywords()
{
    // Built-in keywords: their numbers never change.
    static const ShadowKeywords keywords;
    return keywords;
}

void SetKeyword(int keyword, bool on)
{
    if (on)
        gShaderKeywords.Enable(keyword);
    else
        gShaderKeywords.Disable(keyword);
}
} // namespace

// Returns to the state without shadows, where only the off keyword is enabled.
void ResetShadowKeywords()
{
    const ShadowKeywords& k = Keywords();
    gShaderKeywords.Enable(k.off);
    for (int keyword : {k.depth, k.screen, k.cube, k.soft, k.splitSpheres, k.native})
        gShaderKeywords.Disable(keyword);
}

// Enables exactly one of screen, cube and depth and disables the other two, so nothing lingers
// from the previous light.
void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softAllowed)
{
    const ShadowKeywords& k = Keywords();
    const GraphicsCaps& caps = GetGraphicsCaps();
    gShaderKeywords.Disable(k.off);
    // Cleared up front so that the branches below only have to enable it; the cube branch leaves
    // it off.
    gShaderKeywords.Disable(k.native);
    SetKeyword(k.soft, shadowType == 2 && softAllowed);
    SetKeyword(k.splitSpheres, shadowType != 0 && lightType == kLightDirectional && CurrentQuality().shadowProjection == 1);
    if (screenSpace)
    {
        gShaderKeywords.Enable(k.screen);
        gShaderKeywords.Disable(k.depth);
        gShaderKeywords.Disable(k.cube);
        // Screen-space shadows need hardware comparison and no separate collector pass for this
        // keyword, while the depth branch needs only the comparison.
        if (caps.hasShadowCompare && !caps.hasShadowCollectorPass)
            gShaderKeywords.Enable(k.native);
    }
    else if (lightType == kLightPoint)
    {
        gShaderKeywords.Enable(k.cube);
        gShaderKeywords.Disable(k.depth);
        gShaderKeywords.Disable(k.screen);
    }
    else
    {
        gShaderKeywords.Enable(k.depth);
        gShaderKeywords.Disable(k.cube);
        gShaderKeywords.Disable(k.screen);
        if (caps.hasShadowCompare)
            gShaderKeywords.Enable(k.native);
    }
}
