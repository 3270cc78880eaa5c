/*
 * Converts between pixel rectangles, projection matrices and world points, and passes the results
 * to the graphics device. Viewport setup rounds a rectangle, flips it for the device's origin and
 * then sets it. Screen points go back to the world in two steps: UnprojectPixel finds what is
 * common to the whole pixel, and AtDistance places a point on it at a given distance. Matrices are
 * column-major, so element m[r + 4 * c] is row r, column c. The restore functions finish by
 * recomputing the clip planes, which are derived from the matrices they set.
 */
#include "Runtime/Camera/CameraUtility.h"

#include "Runtime/Camera/CameraManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ScreenManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kProjectEpsilon = 1e-7f;

int32_t RoundHalfUp(float value)
{
    // floor keeps the rounding direction the same below zero: 2.5 gives 3, -0.5 gives 0 and -1.7
    // gives -2, where a plain cast would turn -1.2 into -1.
    return int32_t(std::floor(value + 0.5f));
}

int32_t TruncateSize(float value)
{
    // 127.5 becomes 128 and 0.4 becomes 0; a size of -3 also ends as 0, so a rectangle never gets
    // a negative extent from a negative input.
    const float v = value + 0.5f;
    return v <= 0.0f ? 0 : int32_t(uint32_t(v));
}

// row r of a column-major matrix
Vector4f Row(const Matrix4x4f& m, int r) { return Vector4f(m[r], m[r + 4], m[r + 8], m[r + 12]); }

Vector4f Multiply(const Matrix4x4f& m, const Vector4f& v)
{
    return Vector4f(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                    m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w);
}

Plane NormalizedPlane(float a, float b, float c, float d)
{
    // The distance is divided by the same length as the normal, which leaves the plane where it
    // was and makes its distance a true length.
    const float length = std::sqrt(a * a + b * b + c * c);
    return Plane(Vector3f(a / length, b / length, c / length), d / length);
}
} // namespace

RectInt RectfToRectInt(const Rectf& rect)
{
    return RectInt{RoundHalfUp(rect.x), RoundHalfUp(rect.y), TruncateSize(rect.width), TruncateSize(rect.height)};
}

void FlipRectForDevice(GfxDevice& device, RectInt& rect)
{
    if (device.UsesOpenGLConventions() && !device.GetProjectionFlip())
        return;
    if (device.GetActiveRenderTexture() != nullptr)
        return;
    // Without a screen there is no height to flip against: the rectangle stays as given.
    const ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr)
        return;
    const int32_t height = screen->GetHeight();
    const int32_t bottom = height - rect.y - rect.height;
    const int32_t top = height - rect.y;
    // With a screen height of 600, y 100 and height 200 give edges 300 and 500, so y becomes 300
    // and the height stays 200. With y 500 the edges are -100 and 100: y is held at 0 and the
    // height shrinks to 100, keeping the upper edge in place.
    const int32_t y = std::max<int32_t>(0, std::min(bottom, top));
    rect.height = std::max(bottom, top) - y;
    rect.y = y;
}

void SetGLViewport(const Rectf& rect)
{
    GfxDevice& device = GetGfxDevice();
    RectInt pixels = RectfToRectInt(rect);
    FlipRectForDevice(device, pixels);
    device.SetViewport(pixels.x, pixels.y, pixels.width, pixels.height);
}

Matrix4x4f MakePixelOrthoMatrix(const Rectf& rect)
{
    Matrix4x4f matrix;
    matrix.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
    return matrix;
}

void ApplyHalfTexelOffset(const GfxDevice& device, int flip, Matrix4x4f& matrix)
{
    if (!device.UsesHalfTexelOffset())
        return;
    // The vertical shift changes sign between a render texture and the back buffer, and flip 1
    // reverses it again.
    float s = device.GetActiveRenderTexture() != nullptr ? 0.5f : -0.5f;
    if (flip == 1)
        s = -s;
    // Scaling by the matrix's own x and y factors turns half a pixel into clip units. For an
    // orthographic width of 128, matrix[0] is 2 / 128, so the translation moves by 1 / 128.
    matrix[12] -= 0.5f * matrix[0];
    matrix[13] -= s * matrix[5];
}

void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, int identityView, int flip)
{
    Matrix4x4f projection = MakePixelOrthoMatrix(rect);
    ApplyHalfTexelOffset(device, flip, projection);
    device.SetProjectionMatrix(projection);
    if (identityView == 1)
        device.SetViewMatrix(Matrix4x4f::identity().GetPtr());
}

void LoadOrthoMatrix(float zNear, float zFar, bool noOffset)
{
    GfxDevice& device = GetGfxDevice();
    float dx = 0.0f, dy = 0.0f;
    if (device.UsesHalfTexelOffset() && !noOffset)
    {
        int viewport[4];
        device.GetViewport(viewport);
        // An empty viewport keeps a zero offset instead of dividing by zero. At a width of 128 the
        // unit square shifts by 0.5 / 128, half a pixel.
        if (viewport[2] != 0)
            dx = 0.5f / float(viewport[2]);
        if (viewport[3] != 0)
            dy = (device.GetActiveRenderTexture() != nullptr ? 0.5f : -0.5f) / float(viewport[3]);
    }
    Matrix4x4f projection;
    projection.SetOrtho(dx, dx + 1.0f, dy, dy + 1.0f, zNear, zFar);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f::identity().GetPtr());
}

void SetupWindowPixelMatrix()
{
    GfxDevice& device = GetGfxDevice();
    CameraManager* cameras = GetCameraManagerPtr();
    const Rectf window = cameras != nullptr ? cameras->GetWindowRect() : Rectf(0.0f, 0.0f, 128.0f, 128.0f);
    RectInt pixels = RectfToRectInt(window);
    FlipRectForDevice(device, pixels);
    device.SetViewport(pixels.x, pixels.y, pixels.width, pixels.height);
    // The projection uses the unflipped, unrounded window rectangle; only the viewport takes the
    // device's pixel layout.
    LoadPixelMatrix(window, device, 1, 0);
}

bool CameraProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                   const RectInt& viewport, Vector3f& result)
{
    const Vector4f clip = Multiply(worldToClip, Vector4f(p.x, p.y, p.z, 1.0f));
    // Checked before the perspective divide, since w near zero has no usable screen position.
    if (std::fabs(clip.w) <= kProjectEpsilon)
    {
        result = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    const Matrix4x4f& c = cameraToWorld;
    // Maps -1..1 to the viewport: a clip x / w of 0.5 in a viewport at 0 with width 200 gives 1.5
    // * 200 * 0.5 = 150.
    result.x = float(viewport.x) + (clip.x / clip.w + 1.0f) * float(viewport.width) * 0.5f;
    result.y = float(viewport.y) + (clip.y / clip.w + 1.0f) * float(viewport.height) * 0.5f;
    // Elements 8 to 10 are the camera's z axis and 12 to 14 its position. The camera looks along
    // negative z, so the negated dot product is positive in front and negative behind; a point
    // behind still returns true.
    result.z = -(c[8] * (p.x - c[12]) + c[9] * (p.y - c[13]) + c[10] * (p.z - c[14]));
    return true;
}

namespace
{
// A pixel unprojected: its point on the clip plane at 0.95, and what places a point of the pixel
// at any distance in front of the camera.
struct UnprojectedPixel
{
    Vector3f onPlane;
    Vector3f position;
    Vector3f axis;
    // Distance of onPlane in front of the camera, measured along the view direction.
    float g;
    // Chooses how AtDistance moves the point: along a line through the camera position, or
    // parallel to the axis.
    bool perspective;
};

bool UnprojectPixel(float x, float y, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld, const RectInt& viewport,
                    UnprojectedPixel& out)
{
    // The inverse of the mapping in CameraProject: pixel 150 in a viewport at 0 with width 200
    // gives 0.5.
    const float nx = (x - float(viewport.x)) * 2.0f / float(viewport.width) - 1.0f;
    const float ny = (y - float(viewport.y)) * 2.0f / float(viewport.height) - 1.0f;
    const Vector4f q = Multiply(clipToWorld, Vector4f(nx, ny, 0.95f, 1.0f));
    // Written as a negated comparison so that NaN is rejected as well, for example from 0 / 0 with
    // a zero-width viewport. The test on g below does the same.
    if (!(std::fabs(q.w) > kProjectEpsilon))
        return false;
    out.onPlane = Vector3f(q.x / q.w, q.y / q.w, q.z / q.w);
    out.position = cameraToWorld.GetPosition();
    out.axis = cameraToWorld.GetAxisZ();
    out.g = -Dot(out.axis, out.onPlane - out.position);
    // AtDistance divides by g, so a point level with the camera cannot be used.
    if (!(std::fabs(out.g) >= 1e-6f))
        return false;
    const Matrix4x4f& i = clipToWorld;
    // A last row of (0, 0, 0, 1) leaves w at 1 for every point, which means no perspective. The
    // exact comparison treats the slightest deviation as perspective.
    out.perspective = i[3] != 0.0f || i[7] != 0.0f || i[11] != 0.0f || i[15] != 1.0f;
    return true;
}

Vector3f AtDistance(const UnprojectedPixel& pixel, float z)
{
    // Pixel lines meet at the camera position, so the offset scales: with g 4 and z 2 the result
    // lies halfway to onPlane.
    if (pixel.perspective)
        return pixel.position + (pixel.onPlane - pixel.position) * (z / pixel.g);
    // Pixel lines are parallel here. The axis points backwards, so with g 4 and z 2 the point
    // moves 2 units back towards the camera.
    return pixel.onPlane + pixel.axis * (pixel.g - z);
}
} // namespace

bool CameraUnProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                     const RectInt& viewport, Vector3f& result)
{
    result = Vector3f(0.0f, 0.0f, 0.0f);
    UnprojectedPixel pixel;
    if (!UnprojectPixel(p.x, p.y, cameraToWorld, clipToWorld, viewport, pixel))
        return false;
    result = AtDistance(pixel, p.z);
    return true;
}

// The pixel is unprojected once for both points of the ray.
Ray CameraScreenPointToRay(const Vector3f& screenPoint, float zNear, const Matrix4x4f& cameraToWorld,
                           const Matrix4x4f& clipToWorld, const RectInt& viewport)
{
    UnprojectedPixel pixel;
    if (UnprojectPixel(screenPoint.x, screenPoint.y, cameraToWorld, clipToWorld, viewport, pixel))
    {
        const Vector3f a = AtDistance(pixel, zNear);
        // Two points on the same pixel line give the direction for both kinds of projection,
        // without a separate case here.
        const Vector3f b = AtDistance(pixel, zNear + 1.0f);
        return Ray(a, Normalize(b - a));
    }
    return Ray(cameraToWorld.GetPosition(), Vector3f(0.0f, 0.0f, 1.0f));
}

Vector3f ViewportToCameraPoint(const Vector3f& viewportPoint, const Matrix4x4f& projection, float zNear, float zFar)
{
    Matrix4x4f inverse;
    Matrix4x4f::Invert(projection, inverse);
    const Vector4f ndc(2.0f * viewportPoint.x - 1.0f, 2.0f * viewportPoint.y - 1.0f,
                       2.0f * (viewportPoint.z - zNear) / zFar - 1.0f, 1.0f);
    const Vector4f q = Multiply(inverse, ndc);
    // Without a usable w the point falls back to the view axis, keeping the requested depth.
    if (std::fabs(q.w) <= kProjectEpsilon)
        return Vector3f(0.0f, 0.0f, viewportPoint.z);
    return Vector3f(q.x / q.w, q.y / q.w, viewportPoint.z);
}

void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane planes[kPlaneFrustumCount])
{
    const Vector4f r0 = Row(matrix, 0), r1 = Row(matrix, 1), r2 = Row(matrix, 2), r3 = Row(matrix, 3);
    // A point is inside the left side when x >= -w, that is when (row 3 + row 0) dot p >= 0. The
    // right side uses x <= w and so subtracts; the other pairs follow the same pattern with rows 1
    // and 2.
    planes[kPlaneFrustumLeft] = NormalizedPlane(r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w);
    planes[kPlaneFrustumRight] = NormalizedPlane(r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w);
    planes[kPlaneFrustumBottom] = NormalizedPlane(r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w);
    planes[kPlaneFrustumTop] = NormalizedPlane(r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w);
    planes[kPlaneFrustumNear] = NormalizedPlane(r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w);
    planes[kPlaneFrustumFar] = NormalizedPlane(r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w);
}

void SetCameraWorldClipPlanes(GfxDevice& device)
{
    Matrix4x4f projection, view;
    std::memcpy(projection.m_Data, device.GetDeviceProjectionMatrix(), sizeof(projection.m_Data));
    std::memcpy(view.m_Data, device.GetViewMatrix(), sizeof(view.m_Data));
    Plane planes[kPlaneFrustumCount];
    ExtractProjectionPlanes(projection * view, planes);
    // The index is looked up once and then kept across calls. While the lookup fails, no vector is
    // written.
    static int firstIndex = -1;
    if (firstIndex < 0 && !FindBuiltinVectorProperty("vezer_CameraWorldClipPlanes0", firstIndex))
        return;
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < kPlaneFrustumCount; ++i)
    {
        // The planes fill consecutive slots in enum order, so the top plane, 3, goes to firstIndex
        // + 3. This depends on the six built-in vectors lying next to each other.
        float* vector = values.vectors[firstIndex + i];
        vector[0] = planes[i].m_Normal.x;
        vector[1] = planes[i].m_Normal.y;
        vector[2] = planes[i].m_Normal.z;
        vector[3] = planes[i].m_Distance;
    }
}

void SaveDeviceMatrices(const GfxDevice& device, DeviceMatrices& saved)
{
    // The values are copied out, so later changes to the device's matrices do not reach the saved
    // set.
    std::memcpy(saved.world.m_Data, device.GetWorldMatrix(), sizeof(saved.world.m_Data));
    std::memcpy(saved.view.m_Data, device.GetViewMatrix(), sizeof(saved.view.m_Data));
    std::memcpy(saved.projection.m_Data, device.GetProjectionMatrix(), sizeof(saved.projection.m_Data));
}

void RestoreDeviceMatrices(GfxDevice& device, const DeviceMatrices& saved)
{
    device.SetViewMatrix(saved.view.GetPtr());
    device.SetWorldMatrix(saved.world.GetPtr());
    device.SetProjectionMatrix(saved.projection);
    // Has to come last: the planes are computed from the view and projection now on the device,
    // and would otherwise still describe the matrices just replaced.
    SetCameraWorldClipPlanes(device);
}

void SaveViewProjection(const GfxDevice& device, DeviceViewProjection& saved)
{
    // The world matrix is not part of this pair, so a change to it between save and restore stays
    // in effect.
    std::memcpy(saved.view.m_Data, device.GetViewMatrix(), sizeof(saved.view.m_Data));
    std::memcpy(saved.projection.m_Data, device.GetProjectionMatrix(), sizeof(saved.projection.m_Data));
}

void RestoreViewProjection(GfxDevice& device, const DeviceViewProjection& saved)
{
    device.SetViewMatrix(saved.view.GetPtr());
    device.SetProjectionMatrix(saved.projection);
    SetCameraWorldClipPlanes(device);
}
