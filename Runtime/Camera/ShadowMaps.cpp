/*
 * Renders the shadow map of one light for the current camera. RenderShadowMaps drives the work: it
 * chooses cascade splits and a map size, shrinks the size to the memory budget, takes a temporary
 * texture from the pool, collects casters through a culling callback, and hands over to the
 * directional, spot or point renderer. ShadowCullData carries state between these steps, so
 * splits, cascade count and resolution shift have to be written before the size is computed and
 * the cascades are fitted. The renderers set device matrices and global shader values just before
 * each draw, and the caster masks decide which cascade or cube face a caster goes into.
 */
#include "Runtime/Camera/ShadowMaps.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ShadowCasters.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr int kShadowMapRenderFlags = 12;

// Falls back to a default-constructed setting when no quality settings object exists, so callers
// can read fields without a null check.
QualitySetting CurrentQuality()
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    return settings != nullptr ? settings->GetCurrent() : QualitySetting();
}

void SetProjectionParams(float nearPlane, float farPlane)
{
    // The static keeps the property name object between calls, so it is built from the string only
    // once.
    static const FastPropertyName kParams("_ShadowProjectionParams");
    GetGlobalProperties().SetVectorComponents(kParams, 0.0f, nearPlane, farPlane, 0.0f);
}

// Clip space -1..1 to texture space 0..1 on every axis.
Matrix4x4f TextureBias()
{
    // Scale 0.5 and offset 0.5 on the diagonal and last column: -1 becomes 0, 0 becomes 0.5 and 1
    // becomes 1.
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = m.Get(1, 1) = m.Get(2, 2) = 0.5f;
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.5f;
    return m;
}

// Depth 1 is the far plane, and white is the matching value for maps that keep depth in colour.
// Texels that no caster covers therefore read as farthest from the light.
void ClearShadowTarget(GfxDevice& device)
{
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    device.Clear(kGfxClearAll, white, 1.0f, 0);
}

// Applies a projective matrix and divides by w, which comes from the bottom row of the
// column-major matrix (elements 3, 7, 11 and 15). A w within 1e-7 of zero yields the origin
// instead of an infinite or NaN point.
Vector3f TransformPointDivide(const Matrix4x4f& m, const Vector3f& p)
{
    const float* e = m.GetPtr();
    const float w = e[3] * p.x + e[7] * p.y + e[11] * p.z + e[15];
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return m.MultiplyPoint3(p) / w;
}

// Result of fitting one cascade. It stays invalid, with identity matrices, when FitCascade returns
// early; the sphere fields are filled only by the stable fit.
struct ShadowCascade
{
    bool valid = false;
    Matrix4x4f cameraToWorld = Matrix4x4f::identity();
    Matrix4x4f view = Matrix4x4f::identity();
    Matrix4x4f projection = Matrix4x4f::identity();
    Matrix4x4f worldToShadow = Matrix4x4f::identity();
    Vector3f sphereCenter = Vector3f(0.0f, 0.0f, 0.0f);
    float sphereRadius = -1e9f;
    float splitNear = 0.0f;
    float splitFar = 0.0f;
    float orthoNear = 0.1f;
    float orthoFar = 10.0f;
};

// Fits cascade i of the directional light to its slice of the view.
void FitCascade(const ShadowCullData& d, const Camera& camera, int i, int tileWidth, int tileHeight, const MinMaxAABB& casterBounds,
                const MinMaxAABB& receivers, const Vector3f axes[3], bool stableFit, ShadowCascade& cascade)
{
    // Two fits share this function. The tight fit boxes the hull of the slice and receivers in
    // light space, which uses texels well but changes size as the view moves. The stable fit boxes
    // a sphere around the slice, whose radius depends on the projection and splits and not on
    // where the camera looks.
    const float shadowDistance = d.shadowDistance;
    const float nearDistance = d.projectionNear, farDistance = d.projectionFar;
    Matrix4x4f projection, inverseProjection;
    camera.GetImplicitProjectionMatrix(nearDistance, farDistance, projection);
    Matrix4x4f::Invert(projection, inverseProjection);
    float effectiveFar = shadowDistance;
    if (stableFit)
    {
        // Finds the depth at which the frustum's corner ray leaves the shadow sphere, whose centre
        // is f * distance ahead with radius (1 - f) * distance. k is corner ray length per unit of
        // depth, and the expression is the positive root of the ray-sphere quadratic. A square 90
        // degree view has k * k = 3 and f = 0.2, so a shadow distance of 100 gives about 52.
        // Slices beyond that depth would spend texels outside the sphere.
        const Vector3f corner = TransformPointDivide(inverseProjection, Vector3f(1.0f, 1.0f, 1.0f));
        const float k = farDistance != 0.0f ? Magnitude(corner) / farDistance : 0.0f;
        const float f = CalculateShadowSphereOffset(camera);
        if (k > 0.0f)
            effectiveFar = shadowDistance * (f + std::sqrt(f * f + k * k * ((1.0f - f) * (1.0f - f) - f * f))) / (k * k);
    }
    // Share of the projection's depth range that receives shadows. The negated comparison also
    // catches NaN, as when near and far are equal, and leaves the cascade invalid.
    const float frac = (effectiveFar - nearDistance) / (farDistance - nearDistance);
    if (!(frac > 1e-5f))
        return;

    Vector3f corners[8], slice[8];
    // The stable fit works in camera space, so the camera's position and rotation cannot disturb
    // the radius through rounding; the tight fit takes world-space corners.
    GetFrustumCorners(stableFit ? inverseProjection : d.clipToWorld, corners);
    // Split fractions cover the shadowed part only, so they are rescaled to the full depth range.
    // With near 1, far 101 and frac 0.5, a first split of 1/3 becomes 1/6 and ends at about 17.7.
    const float a = d.splitFractions[i] * frac, b = d.splitFractions[i + 1] * frac;
    GetFrustumSlice(corners, a, b, slice);
    cascade.splitNear = nearDistance + a * (farDistance - nearDistance);
    cascade.splitFar = nearDistance + b * (farDistance - nearDistance);

    const Vector3f& x = axes[0];
    const Vector3f& y = axes[1];
    const Vector3f& z = axes[2];
    dynamic_array<Vector3f> hull;
    if (!stableFit)
    {
        // The minimum and maximum search further down needs at least one point, so an empty hull
        // ends the fit with the cascade still invalid.
        CalcShadowCasterVolumePoints(slice, z, receivers, hull);
        if (hull.size() == 0)
            return;
    }
    const Vector3f casterCenter = (casterBounds.m_Min + casterBounds.m_Max) * 0.5f;
    const float halfDiagonal = Magnitude(casterBounds.m_Max - casterBounds.m_Min) * 0.5f;
    // A reference point behind the casters, seen from the light. It is subtracted from the
    // measured points and added back into the centre, so it cancels out of the final box.
    const Vector3f origin = casterCenter - z * (1.2f * halfDiagonal);
    const MinMaxAABB united = MinMaxAABBUnion(casterBounds, receivers);
    Vector3f boxCorners[8];
    GetMinMaxAABBCorners(united, boxCorners);
    // Depth covers the corners of casters and receivers together. Fitting to the receivers alone
    // would clip casters that stand between them and the light.
    float zMin = std::numeric_limits<float>::infinity(), zMax = -std::numeric_limits<float>::infinity();
    for (const Vector3f& c : boxCorners)
    {
        const float v = Dot(c - origin, z);
        zMin = std::min(zMin, v);
        zMax = std::max(zMax, v);
    }
    const float zHalf = (zMax - zMin) * 0.5f;
    const float zCenter = (zMin + zMax) * 0.5f;

    float xMin, xMax, yMin, yMax;
    if (!stableFit)
    {
        xMin = yMin = std::numeric_limits<float>::infinity();
        xMax = yMax = -std::numeric_limits<float>::infinity();
        for (size_t k = 0; k < hull.size(); ++k)
        {
            const Vector3f p = hull[k] - origin;
            xMin = std::min(xMin, Dot(p, x));
            xMax = std::max(xMax, Dot(p, x));
            yMin = std::min(yMin, Dot(p, y));
            yMax = std::max(yMax, Dot(p, y));
        }
    }
    else
    {
        Vector3f center;
        float radius;
        FrustumSliceBoundingSphere(slice, center, radius);
        // The sphere reaches past the slice's own end, so the split end grows to the sphere's far
        // side, capped at the shadow distance. The absolute value is needed because camera space
        // looks down negative z. AssignCascadeMasks later uses this larger value.
        cascade.splitFar = std::min(std::fabs(center.z) + radius, shadowDistance);
        const Vector3f world = camera.GetCameraToWorldMatrix().MultiplyPoint3(center);
        cascade.sphereCenter = world;
        cascade.sphereRadius = radius;
        // The box is the sphere's square outline in the light's plane, 2 * radius on a side, so
        // the texel size holds steady while the camera turns.
        const float cx = Dot(world - origin, x), cy = Dot(world - origin, y);
        xMin = cx - radius;
        xMax = cx + radius;
        yMin = cy - radius;
        yMax = cy + radius;
    }
    const float width = xMax - xMin, height = yMax - yMin;
    Vector3f center = origin + x * ((xMin + xMax) * 0.5f) + y * ((yMin + yMax) * 0.5f) + z * zCenter;

    // Whole texels only, so that the map does not shimmer as the view moves.
    const double texelWidth = double(width) / tileWidth, texelHeight = double(height) / tileHeight;
    // Removes the remainder of the centre along each light axis. A box 20.48 wide on a 1024 texel
    // tile has texels of 0.02, so a centre at 3.05 moves to 3.04. Doubles keep the remainder
    // accurate for large coordinates, and the test avoids fmod with a zero divisor, which gives
    // NaN.
    if (texelWidth > 0.0 && texelHeight > 0.0)
    {
        const double sx = std::fmod(double(Dot(center, x)), texelWidth);
        const double sy = std::fmod(double(Dot(center, y)), texelHeight);
        center = center - x * float(sx) - y * float(sy);
    }

    // Backs the camera off by 1.1 half depths and sets the far plane at 2.2, which leaves a margin
    // at both ends. With zHalf 50 the camera stands 55 behind the centre, the planes are at 0.1
    // and 110, and the contents lie between 5 and 105.
    const Vector3f position = center - z * (1.1f * zHalf);
    Matrix4x4f& toWorld = cascade.cameraToWorld;
    toWorld.SetIdentity();
    for (int r = 0; r < 3; ++r)
    {
        toWorld.Get(r, 0) = x[r];
        toWorld.Get(r, 1) = y[r];
        toWorld.Get(r, 2) = z[r];
    }
    toWorld.SetPosition(position);
    cascade.orthoNear = 0.1f;
    cascade.orthoFar = 2.2f * zHalf;
    cascade.projection.SetOrtho(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f, cascade.orthoNear, cascade.orthoFar);
    // cameraToWorld keeps z along the light, but the view matrix has to look down negative z. The
    // z column is negated in a copy before inverting, so cameraToWorld keeps its own convention.
    Matrix4x4f flipped = toWorld;
    flipped.Get(0, 2) = -z.x;
    flipped.Get(1, 2) = -z.y;
    flipped.Get(2, 2) = -z.z;
    Matrix4x4f::Invert(flipped, cascade.view);
    // Read from right to left: world to light view, to clip space, to 0..1 texture space.
    // RenderDirectional adds the placement of the tile afterwards.
    cascade.worldToShadow = TextureBias() * (cascade.projection * cascade.view);
    cascade.valid = true;
}

// Casters leave the cascades they cannot shadow.
void AssignCascadeMasks(const ShadowCullData& d, ShadowCasterList& casters, const ShadowCascade cascades[], int count,
                        const Vector3f axes[3], bool stableFit)
{
    // A single tight cascade needs no sorting, so the masks set during culling stay as they are.
    if (!stableFit && count == 1)
        return;
    // Starts with one bit for each cascade, for example 15 for four cascades; the tests below only
    // take bits away.
    for (ShadowCaster& caster : casters)
        caster.mask = (1u << count) - 1u;
    for (int j = 0; j < count; ++j)
    {
        const ShadowCascade& cascade = cascades[j];
        if (!cascade.valid)
            continue;
        if (stableFit)
        {
            // Compares centres in the plane across the light direction and ignores depth along it,
            // because a caster far up the light can still shadow the sphere. The caster counts as
            // a ball around its bounds, so the test errs towards keeping it.
            const float sx = Dot(cascade.sphereCenter, axes[0]), sy = Dot(cascade.sphereCenter, axes[1]);
            for (ShadowCaster& caster : casters)
            {
                const Vector3f c = caster.bounds->GetCenter();
                const float dx = Dot(c, axes[0]) - sx, dy = Dot(c, axes[1]) - sy;
                const float reach = Magnitude(caster.bounds->GetExtent()) + cascade.sphereRadius;
                if (dx * dx + dy * dy > reach * reach)
                    caster.mask &= ~(1u << j);
            }
        }
        if (count >= 2)
        {
            Plane frustum[6];
            // Each cascade adjusts its own copy, since the planes in the cull data serve the whole
            // shadow range.
            std::memcpy(frustum, d.shadowCullPlanes, sizeof(frustum));
            frustum[kPlaneFrustumNear].m_Distance += cascade.splitNear - d.projectionNear;
            frustum[kPlaneFrustumFar].m_Distance += cascade.splitFar - d.shadowDistance;
            // The four side planes are flagged for all cascades, the near plane only for the first
            // and the far plane only for the last. With four cascades, cascade 1 has neither end
            // flagged.
            const uint8_t mask[6] = {1, 1, 1, 1, uint8_t(j == 0 ? 1 : 0), uint8_t(j == count - 1 ? 1 : 0)};
            Plane planes[kMaxShadowCasterPlanes];
            // Split ends are passed as ratios to the projection planes: a split ending at 30 with
            // a far plane at 300 gives 0.1.
            const int planeCount =
                CalculateShadowCasterCullingPlanes(frustum, d.clipToWorld, d.eyePos, cascade.splitNear / d.projectionNear,
                                                   cascade.splitFar / d.projectionFar, kLightDirectional, axes[2], planes, mask);
            for (ShadowCaster& caster : casters)
                if (!BoundsInsidePlanes(*caster.bounds, planes, planeCount))
                    caster.mask &= ~(1u << j);
        }
    }
}

// The whole texture is cleared once before any tile is drawn. Clearing between tiles would put the
// cascades already drawn at risk.
void SetupCascadeTarget(GfxDevice& device, RenderTexture& map)
{
    RenderTexture::SetActive(&map, -1, kShadowMapRenderFlags);
    ClearShadowTarget(device);
}

void RenderDirectional(ShadowCullData& d, const Light& light, RenderTexture& map, ShadowCasterList& casters,
                       const ShadowCasterPassList& passes, const MinMaxAABB& casterBounds, const MinMaxAABB& receivers,
                       Matrix4x4f worldToShadow[4])
{
    GfxDevice& device = GetGfxDevice();
    const int n = d.cascadeCount;
    // One cascade fills the map, two sit side by side and four form a 2 by 2 grid.
    // RenderShadowMaps has already limited the count to 1, 2 or 4, so the number of tiles equals
    // the cascade count.
    const int columns = n == 2 || n == 4 ? 2 : 1;
    const int rows = n == 4 ? 2 : 1;
    const int tileWidth = map.GetWidth() / columns, tileHeight = map.GetHeight() / rows;
    const bool stableFit = CurrentQuality().shadowProjection == 1;
    const Matrix4x4f lightMatrix = light.GetLocalToWorldMatrix();
    // Normalising removes any scale in the light's transform; the projections onto these axes in
    // the fit and the mask tests are distances only for unit axes.
    const Vector3f axes[3] = {NormalizeSafe(lightMatrix.MultiplyVector3(Vector3f(1, 0, 0))),
                              NormalizeSafe(lightMatrix.MultiplyVector3(Vector3f(0, 1, 0))),
                              NormalizeSafe(lightMatrix.MultiplyVector3(Vector3f(0, 0, 1)))};

    ShadowCascade cascades[kMaxShadowCascades];
    const int tiles = columns * rows;
    // All cascades are fitted before any is drawn, because AssignCascadeMasks needs the complete
    // set and the draws depend on its masks.
    for (int i = 0; i < tiles; ++i)
    {
        FitCascade(d, *d.camera, i, tileWidth, tileHeight, casterBounds, receivers, axes, stableFit, cascades[i]);
        worldToShadow[i] = cascades[i].worldToShadow;
        const float r = cascades[i].sphereRadius;
        d.splitSpheres[i][0] = cascades[i].sphereCenter.x;
        d.splitSpheres[i][1] = cascades[i].sphereCenter.y;
        d.splitSpheres[i][2] = cascades[i].sphereCenter.z;
        d.splitSpheres[i][3] = r * r;
    }
    AssignCascadeMasks(d, casters, cascades, tiles, axes, stableFit);

    SetupCascadeTarget(device, map);
    const float bias = light.GetShadowSettings().m_Bias;
    for (int i = 0; i < tiles; ++i)
    {
        const int row = i / columns, column = i % columns;
        const ShadowCascade& cascade = cascades[i];
        if (!cascade.valid)
        {
            // An undrawn tile keeps its cleared depth, and its matrix becomes a plain identity
            // without tile placement.
            worldToShadow[i] = Matrix4x4f::identity();
            continue;
        }
        device.SetProjectionMatrix(cascade.projection);
        device.SetViewMatrix(cascade.view.GetPtr());
        SetCameraWorldClipPlanes(device);
        // The bias is given in world units and scaled by the projection's depth factor. It is read
        // back from the device after the projection is set, so it follows the device's own depth
        // convention. With -1..1 depth and planes 100 apart the factor is -0.02, and a bias of
        // 0.05 becomes 0.001.
        const float m22 = device.GetDeviceProjectionMatrix()[10];
        SetBuiltinVector(device, "vezer_LightShadowBias", -m22 * bias, 1.0f, 0.0f, 0.0f);
        SetProjectionParams(cascade.orthoNear, cascade.orthoFar);
        // Shrinks the 0..1 coordinates to one tile, then shifts them. Cascade 3 of four has column
        // 1 and row 1, so its coordinates run from 0.5 to 1 on both axes. The order matters, as a
        // shift applied first would be scaled too.
        Matrix4x4f tile, scale;
        tile.SetTranslate(Vector3f(float(column) / float(columns), float(row) / float(rows), 0.0f));
        scale.SetScale(Vector3f(1.0f / float(columns), 1.0f / float(rows), 1.0f));
        worldToShadow[i] = tile * scale * cascade.worldToShadow;
        // A single cascade leaves a border of one texel at the cleared far depth, so the map's
        // outermost texels hold no caster. Tiled maps use their full tiles.
        if (n == 1)
            device.SetViewport(1, 1, tileWidth - 2, tileHeight - 2);
        else
            device.SetViewport(column * tileWidth, row * tileHeight, tileWidth, tileHeight);
        DrawShadowCasters(i, casters, passes, d);
    }
}

// Draws one perspective view down the cone and fills only matrix 0. That matrix is projective, so
// its result must be divided by w before the map is sampled.
void RenderSpot(const ShadowCullData& d, const Light& light, RenderTexture& map, const ShadowCasterList& casters,
                const ShadowCasterPassList& passes, Matrix4x4f worldToShadow[4])
{
    GfxDevice& device = GetGfxDevice();
    SetupCascadeTarget(device, map);
    const float range = light.GetRange();
    Matrix4x4f flip, projection;
    // The light shines along its positive z while the projection looks down negative z, hence the
    // mirrored z axis.
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    const Matrix4x4f view = flip * light.GetWorldToLocalMatrix();
    // The near plane scales with the range to preserve depth precision: a range of 25 gives planes
    // at 1 and 25. The same pair goes to SetProjectionParams and has to match.
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.04f * range, range);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view.GetPtr());
    SetCameraWorldClipPlanes(device);
    SetBuiltinVector(device, "vezer_LightShadowBias", light.GetShadowSettings().m_Bias, 0.0f, 0.0f, 0.0f);
    worldToShadow[0] = TextureBias() * (projection * view);
    SetProjectionParams(0.04f * range, range);
    DrawShadowCasters(0, const_cast<ShadowCasterList&>(casters), passes, d);
}

// Draws six 90 degree views around the light. No world-to-shadow matrix is written; the light's
// position and inverse range go to the shaders instead.
void RenderPoint(const ShadowCullData& d, const Light& light, RenderTexture& map, ShadowCasterList& casters,
                 const ShadowCasterPassList& passes)
{
    // View rotations for the cube faces in the order +X, -X, +Y, -Y, +Z, -Z. The third row is the
    // negated viewing direction: face 0 has (-1, 0, 0) and looks along +X.
    static const float kFaceRows[6][3][3] = {
        {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    GfxDevice& device = GetGfxDevice();
    const Vector3f position = light.GetWorldPosition();
    const float range = light.GetRange();
    SetBuiltinVector(device, "_LightPositionRange", position.x, position.y, position.z, 1.0f / range);
    // The near plane shrinks with small lights: a range of 10 gives 0.01 and a range of 0.5 gives
    // 0.005. The far plane lies 1% past the range, so geometry right at the range is not clipped.
    const float nearPlane = std::min(0.01f, 0.01f * range), farPlane = 1.01f * range;
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, nearPlane, farPlane);
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(&map, face, kShadowMapRenderFlags);
        ClearShadowTarget(device);
        Matrix4x4f rows, translate;
        rows.SetIdentity();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                rows.Get(r, c) = kFaceRows[face][r][c];
        // Moves the light to the origin before rotating, so the face rows act on offsets from the
        // light.
        translate.SetTranslate(-position);
        const Matrix4x4f view = rows * translate;
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view.GetPtr());
        SetCameraWorldClipPlanes(device);
        SetProjectionParams(nearPlane, farPlane);
        Plane planes[6];
        ExtractProjectionPlanes(projection * view, planes);
        // Masks are rebuilt for each face, overwriting those of the previous one. The value 15
        // selects the first four planes, the sides of the face. A caster across an edge passes for
        // both faces and is drawn into both.
        for (ShadowCaster& caster : casters)
            caster.mask = BoundsInsidePlanesMasked(*caster.bounds, planes, 15u) ? 1u : 0u;
        DrawShadowCasters(0, casters, passes, d);
    }
}
} // namespace

int CalculateShadowMapSize(const ShadowCullData& d, const Light& light, int shift)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool bigMemory = caps.videoMemoryMB >= 480.0f;
    // The screen rectangle is in fractions of the view, so multiplying by the view size gives
    // pixels.
    const Rectf& rect = light.GetScreenRect();
    const float rw = rect.width * d.viewWidth, rh = rect.height * d.viewHeight;
    // The power of two at or above a side in pixels; sides past 2^30 (a damaged view or light
    // rectangle) count as 2^30, NaN as 0.
    const auto sidePower = [](double side) { return NextPowerOfTwo(TruncateToIntSaturating(std::min(side, double(1 << 30)))); };
    int raw, limit, minimum;
    switch (light.GetType())
    {
        case kLightSpot:
            // A spot light covering 300 by 200 pixels asks for 600, which rounds up to 1024; a
            // shift of 1 then gives 512.
            raw = sidePower(2.0f * std::max(rw, rh)) >> shift;
            limit = std::min(bigMemory ? 2048 : 1024, caps.maxRenderTextureSize);
            minimum = 16;
            break;
        case kLightDirectional:
            // Directional lights are sized from the longer side of the view. A width of 1920 gives
            // 7296, rounded up to 8192, and a shift of 1 leaves 4096.
            raw = sidePower(3.8f * float(TruncateToIntSaturating(std::max(d.viewWidth, d.viewHeight)))) >> shift;
            limit = std::min(bigMemory ? 4096 : 2048, caps.maxRenderTextureSize);
            minimum = 32;
            break;
        case kLightPoint:
            raw = sidePower(std::max(rw, rh)) >> shift;
            limit = std::min(bigMemory ? 1024 : 512, caps.maxCubeMapSize);
            minimum = 16;
            break;
        default:
            return 128;
    }
    return raw < minimum ? minimum : std::min(raw, limit);
}

int64_t EstimateShadowMapBytes(int width, int height, int format, bool cube)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The range check has to come before the array read, because the format is the index into the
    // support table.
    const bool nativeDepth = IsDepthRTFormat(format) && format < kRTFormatCount && caps.supportsRenderTextureFormat[format];
    int64_t color = nativeDepth ? 0 : int64_t(GetRenderTextureFormatBytes(format)) * width * height;
    if (cube)
        color *= 6;
    // Depth is counted once even for a cube, since the faces are drawn one after another. A 1024
    // cube with 4 bytes per texel takes 24 MB of colour and 2 MB of depth. The casts widen to 64
    // bits before multiplying, so large sizes do not overflow an int.
    return color + int64_t(width) * height * 2;
}

bool FitShadowMapToBudget(int& width, int& height, int format, bool cube, float videoMemoryMB, int64_t usedBytes)
{
    // The budget is in kilobytes: 512 MB with nothing in use gives 157286. If more is in use than
    // exists, it turns negative, no size fits, and the loop ends in failure.
    const int budget = int(0.3 * double(int64_t(videoMemoryMB * 1024.0f) - usedBytes / 1024));
    for (;;)
    {
        if (EstimateShadowMapBytes(width, height, format, cube) / 1024 < budget)
            break;
        const int previousWidth = width, previousHeight = height;
        width /= 2;
        height /= 2;
        // A side below 10 halves to 4 or less, so leaving the loop by this exit makes the function
        // return false. A map of 16 that does not fit goes to 8, then to 4, and is given up.
        if (previousWidth < 10 || previousHeight < 10)
            break;
    }
    return width >= 5 && height >= 5;
}

RenderTexture* RenderShadowMaps(ShadowCullData& d, const MinMaxAABB& receivers, bool excludeLightmapped, const Light& light,
                                Matrix4x4f worldToShadow[4])
{
    if (receivers.IsEmpty() || d.camera == nullptr)
        return nullptr;
    Camera& camera = *d.camera;
    const GraphicsCaps& caps = GetGraphicsCaps();
    GfxDevice& device = GetGfxDevice();
    const QualitySetting quality = CurrentQuality();
    const int type = light.GetType();

    // Resolution 3 gives no shift; each lower step halves the side of the map.
    d.resolutionShift = 3 - light.GetShadowResolution();
    if (type == kLightDirectional && !camera.GetOrthographic())
    {
        d.cascadeCount = device.GetRenderer() == kGfxRendererOpenGLES20 ? 1 : quality.shadowCascades;
        if (d.cascadeCount != 2 && d.cascadeCount != 4)
            d.cascadeCount = 1;
        CalculateCascadeSplits(camera.GetNear(), d.shadowDistance, d.cascadeCount, d.splitDistances, d.splitFractions);
        // Fills the unused entries with rising values, so the arrays stay in ascending order. With
        // one cascade ending at 100, the next distances are 110, 121 and 133.1.
        for (int i = d.cascadeCount; i <= 3; ++i)
        {
            d.splitDistances[i + 1] = d.splitDistances[i] * 1.1f;
            d.splitFractions[i + 1] = d.splitFractions[i] * 1.1f;
        }
    }
    else
    {
        d.cascadeCount = 1;
        d.splitDistances[0] = camera.GetNear();
        d.splitDistances[1] = d.shadowDistance;
        d.splitFractions[0] = 0.0f;
        d.splitFractions[1] = 1.0f;
    }
    for (int i = 0; i < 4; ++i)
    {
        d.splitSpheres[i][0] = d.splitSpheres[i][1] = d.splitSpheres[i][2] = 0.0f;
        // No squared distance is below negative infinity, so an unused sphere contains no point.
        // RenderDirectional overwrites the entries of its own cascades.
        d.splitSpheres[i][3] = -std::numeric_limits<float>::infinity();
    }
    for (int i = d.cascadeCount; i < 4; ++i)
        worldToShadow[i].SetZero();

    const int size = CalculateShadowMapSize(d, light, d.resolutionShift);
    if (type == kLightPoint && !caps.hasRenderToCubemap)
        return nullptr;
    const bool cube = type == kLightPoint;
    int width = size, height = size;
    int format = kRTFormatARGB32;
    if (!cube)
    {
        // Two cascades sit side by side, so halving the height keeps the tiles square: 2048 by
        // 1024 holds two tiles of 1024.
        if (d.cascadeCount == 2)
            height = size / 2;
        format = caps.hasShadowCompare ? kRTFormatShadowMap : kRTFormatDepth;
    }
    if (!FitShadowMapToBudget(width, height, format, cube, caps.videoMemoryMB, 0))
        return nullptr;

    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    RenderTexture* map = pool.GetTempBuffer(width, height, kDepthFormat16, format, cube ? TempRenderTexturePool::kFlagCubeMap : 0u,
                                            TempRenderTexturePool::kRWDefault, 1);
    if (map == nullptr)
        return nullptr;
    // Filtering suits only the compare format, where the hardware blends comparison results.
    // Blending raw depths would give a depth that belongs to no surface.
    const bool bilinear = format == kRTFormatShadowMap && (caps.hasShadowCollectorPass || light.GetShadows() >= 2);
    map->SetFilterMode(bilinear ? kTexFilterBilinear : kTexFilterNearest);
    map->ApplySettings();
    // From this point on, each exit that returns null first gives the texture back to the pool.
    if (!map->IsCreated() && !map->Create())
    {
        pool.ReleaseTempBuffer(map);
        return nullptr;
    }

    ShadowCasterList casters;
    ShadowCasterPassList passes;
    casters.reserve(64);
    passes.reserve(64);
    MinMaxAABB casterBounds;
    IntermediateRendererList& intermediate = camera.GetIntermediateRenderers();
    // Taken before the terrains add their tree casters. Both later exits cut the list back to this
    // length, so the camera's own entries survive.
    const size_t intermediateCount = intermediate.size();
    // The terrains' tree shadow casters join the camera's intermediate renderers for this map only.
    GetScriptingHost().CullAllTerrainsShadowCaster(light);
    const uint32_t layerMask = light.GetCullingMask() & camera.GetCullingMask();
    // When the shadow distance ends before the near plane or no layer is shared, culling is
    // skipped and the empty caster list leads to the null return below.
    if (d.shadowDistance > camera.GetNear() && layerMask != 0)
    {
        const Matrix4x4f lightMatrix = light.GetLocalToWorldMatrix();
        CullingParameters parameters;
        camera.CalculateCullingParameters(parameters, false);
        Plane planes[kMaxShadowCasterPlanes];
        parameters.planeCount = CalculateLightCasterCullingPlanes(d.shadowCullPlanes, d.clipToWorld, d.eyePos, 1.0f, d.farPlaneScale,
                                                                  type, lightMatrix, planes);
        for (int i = 0; i < parameters.planeCount; ++i)
            parameters.planes[i] = planes[i];
        parameters.position = light.GetWorldPosition();
        // The context points at locals of this function, which the callback fills while
        // CullRenderers runs, so it must not be kept beyond that call.
        ShadowCasterCullContext context;
        context.cullData = &d;
        context.casters = &casters;
        context.passes = &passes;
        context.casterBounds = &casterBounds;
        context.excludeLightmapped = excludeLightmapped;
        context.layerMask = layerMask;
        CullCallback callback = CullDirectionalLightCaster;
        if (type == kLightPoint)
        {
            context.lightPosition = light.GetWorldPosition();
            context.lightRange = light.GetRange();
            callback = CullPointLightCaster;
        }
        else if (type == kLightSpot)
        {
            Matrix4x4f perspective, flip;
            // Culling uses a near plane of almost zero, unlike the 4% of the range used for
            // drawing, so casters close to the light are still collected.
            perspective.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 1e-4f, light.GetRange());
            flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
            context.projection = perspective * flip;
            context.worldToLight = light.GetWorldToLocalMatrix();
            ExtractProjectionPlanes(context.projection * context.worldToLight, context.spotPlanes);
            callback = CullSpotLightCaster;
        }
        if (RendererScene* scene = GetRendererScenePtr())
            scene->CullRenderers(parameters, callback, &context, &intermediate);
    }
    if (casters.empty())
    {
        camera.ClearIntermediateRenderers(intermediateCount);
        pool.ReleaseTempBuffer(map);
        return nullptr;
    }

    // Wireframe would leave holes in the depth map, so it is switched off for the draws and the
    // earlier state is put back afterwards.
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    // FitCascade takes its reference point and depth range from this box, and an empty box would
    // spoil both.
    if (casterBounds.IsEmpty())
        casterBounds = receivers;
    if (type == kLightPoint)
        RenderPoint(d, light, *map, casters, passes);
    else if (type == kLightDirectional)
        RenderDirectional(d, light, *map, casters, passes, casterBounds, receivers, worldToShadow);
    else
        RenderSpot(d, light, *map, casters, passes, worldToShadow);

    camera.ClearIntermediateRenderers(intermediateCount);
    device.SetWireframe(wireframe);
    return map;
}
