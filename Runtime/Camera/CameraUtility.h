#pragma once

// The small exact operations every rendering path shares: rounding rectangles to pixels and
// flipping them for the device, viewports, pixel and unit orthographic projections, projecting
// points between world and screen space, frustum planes of a matrix and their built-in shader
// values, and saving and restoring the device's matrices.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Rect.h"

#include <cstdint>

class GfxDevice;

struct RectInt
{
    int32_t x, y;
    int32_t width, height;
};

inline bool operator==(const RectInt& a, const RectInt& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// x and y rounded half up (floor of value + 0.5), width and height value + 0.5 truncated (0 for a
// negative result).
RectInt RectfToRectInt(const Rectf& rect);
// Between bottom-left and top-left origin for the back buffer: nothing on a device with OpenGL
// conventions and no projection flip, nothing while a render texture is active; otherwise over
// the screen height.
void FlipRectForDevice(GfxDevice& device, RectInt& rect);
// Rounded, flipped, then the device viewport.
void SetGLViewport(const Rectf& rect);

// Orthographic over the rectangle with near -1 and far 100.
Matrix4x4f MakePixelOrthoMatrix(const Rectf& rect);
// Shifts a projection by half a texel on devices that ask for it; flip 1 inverts the vertical
// shift. Other devices leave the matrix unchanged.
void ApplyHalfTexelOffset(const GfxDevice& device, int flip, Matrix4x4f& matrix);
// Pixel projection of the rectangle as the device projection; identityView 1 also sets the view to
// the identity.
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, int identityView, int flip);
// Orthographic projection of the unit square (half-texel shifted over the current viewport on
// devices that ask for it, unless noOffset); identity view.
void LoadOrthoMatrix(float zNear, float zFar, bool noOffset);
// The camera manager's window rectangle (128 x 128 without a manager) as viewport and pixel
// projection with the identity view.
void SetupWindowPixelMatrix();

// World point to screen point (pixels of viewport, z the distance in front of the camera). False
// with (0, 0, 0) when the point lies in the camera plane.
bool CameraProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                   const RectInt& viewport, Vector3f& result);
// Screen point (z the distance along the view axis) to world point; clipToWorld is the inverse of
// the world-to-clip matrix. False with zero for a degenerate camera.
bool CameraUnProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                     const RectInt& viewport, Vector3f& result);
// The ray through a screen point: from its unprojection at the near distance towards the one a
// unit further. A camera that cannot unproject gives its position with direction (0, 0, 1).
Ray CameraScreenPointToRay(const Vector3f& screenPoint, float zNear, const Matrix4x4f& cameraToWorld,
                           const Matrix4x4f& clipToWorld, const RectInt& viewport);
// Viewport point (0..1, z the depth) to camera space through the inverse projection.
Vector3f ViewportToCameraPoint(const Vector3f& viewportPoint, const Matrix4x4f& projection, float zNear, float zFar);

enum FrustumPlane
{
    kPlaneFrustumLeft = 0,
    kPlaneFrustumRight = 1,
    kPlaneFrustumBottom = 2,
    kPlaneFrustumTop = 3,
    kPlaneFrustumNear = 4,
    kPlaneFrustumFar = 5,
    kPlaneFrustumCount = 6,
};

// Left, right, bottom, top, near, far, each with a unit normal pointing inside.
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane planes[kPlaneFrustumCount]);
// The planes of device projection x view as the built-in vectors vezer_CameraWorldClipPlanes0..5.
void SetCameraWorldClipPlanes(GfxDevice& device);

struct DeviceMatrices
{
    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;
};
struct DeviceViewProjection
{
    Matrix4x4f view;
    Matrix4x4f projection;
};
void SaveDeviceMatrices(const GfxDevice& device, DeviceMatrices& saved);
// View, world, projection, then the world clip planes.
void RestoreDeviceMatrices(GfxDevice& device, const DeviceMatrices& saved);
void SaveViewProjection(const GfxDevice& device, DeviceViewProjection& saved);
void RestoreViewProjection(GfxDevice& device, const DeviceViewProjection& saved);
