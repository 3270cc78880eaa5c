/*
 * Renders the frame repeatedly with small projection offsets, one per tile. Begin must come first,
 * because RenderTile shifts just the cameras it recorded, and End restores and forgets them.
 * Cameras are kept by instance ID, so one destroyed in between is skipped.
 */
#include "Runtime/Camera/SuperSizeCapture.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"

void SuperSizeCapture::Begin()
{
    m_Saved.clear();
    CameraManager* manager = GetCameraManagerPtr();
    if (manager == nullptr)
        return;
    for (Camera* camera : manager->GetOnscreenCameras())
        if (camera != nullptr)
            m_Saved.push_back(Saved{camera->GetInstanceID(), camera->IsImplicitProjection(), camera->GetProjectionMatrix()});
}

Matrix4x4f SuperSizeCapture::ShiftProjection(const Matrix4x4f& projection, float dx, float dy, float width, float height)
{
    // In clip space a shift of one pixel is 2 / size in x / w.
    Matrix4x4f shift;
    shift.SetIdentity();
    // Multiplied from the left, this adds its value times w to clip x, so the shift is the same at
    // any depth: 0.25 pixels of 800 give 0.000625.
    shift.Get(0, 3) = width > 0.0f ? 2.0f * dx / width : 0.0f;
    shift.Get(1, 3) = height > 0.0f ? 2.0f * dy / height : 0.0f;
    return shift * projection;
}

void SuperSizeCapture::RenderTile(int u, int v, int superSize)
{
    CameraManager* manager = GetCameraManagerPtr();
    if (manager == nullptr || superSize < 1)
        return;
    // For superSize 2, u = 0 gives -0.25 and u = 1 gives 0.25.
    const float dx = (float(u) + 0.5f) / float(superSize) - 0.5f;
    const float dy = (float(v) + 0.5f) / float(superSize) - 0.5f;
    for (const Saved& saved : m_Saved)
    {
        Camera* camera = FindObjectByInstanceIDAs<Camera>(saved.camera);
        if (camera == nullptr)
            continue;
        const Rectf rect = camera->GetPixelRect(false);
        // Starts from the saved matrix, so offsets don't add up from tile to tile.
        camera->SetProjectionMatrix(ShiftProjection(saved.projection, dx, dy, rect.width, rect.height));
    }
    manager->RenderOffscreenCameras();
    manager->RenderCameras();
}

void SuperSizeCapture::End()
{
    for (const Saved& saved : m_Saved)
    {
        Camera* camera = FindObjectByInstanceIDAs<Camera>(saved.camera);
        if (camera == nullptr)
            continue;
        // A projection that was implicit is reset, not pinned to the saved matrix.
        if (saved.implicit)
            camera->ResetProjectionMatrix();
        else
            camera->SetProjectionMatrix(saved.projection);
    }
    m_Saved.clear();
}
