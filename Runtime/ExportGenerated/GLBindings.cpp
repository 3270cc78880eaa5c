#include "Runtime/ExportGenerated/GLBindings.h"

#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MatrixStack.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
// The view, world and projection stacks of PushMatrix and PopMatrix.
MatrixStack gViewStack;
MatrixStack gWorldStack;
MatrixStack gProjectionStack;

Matrix4x4f FromFloats(const float* values)
{
    Matrix4x4f matrix;
    for (int i = 0; i < 16; ++i)
        matrix.GetPtr()[i] = values[i];
    return matrix;
}

void PushDeviceMatrices(GfxDevice& device)
{
    gViewStack.Push(FromFloats(device.GetViewMatrix()));
    gWorldStack.Push(FromFloats(device.GetWorldMatrix()));
    gProjectionStack.Push(FromFloats(device.GetProjectionMatrix()));
}

void PopDeviceMatrices(GfxDevice& device)
{
    gWorldStack.Pop();
    gViewStack.Pop();
    gProjectionStack.Pop();
    device.SetViewMatrix(gViewStack.Top().GetPtr());
    device.SetWorldMatrix(gWorldStack.Top().GetPtr());
    device.SetProjectionMatrix(gProjectionStack.Top());
}

int RoundSize(float value)
{
    const float rounded = std::trunc(value + 0.5f);
    if (!(rounded > 0.0f))
        return 0;
    return rounded >= 2147483647.0f ? 2147483647 : int(rounded);
}

int RoundPosition(float value)
{
    const float rounded = std::floor(value + 0.5f);
    if (!(rounded > -2147483648.0f))
        return rounded != rounded ? 0 : int(-2147483647 - 1);
    return rounded >= 2147483647.0f ? 2147483647 : int(rounded);
}
} // namespace

void RoundScriptViewport(const Rectf& rect, int& x, int& y, int& width, int& height)
{
    x = RoundPosition(rect.x);
    y = RoundPosition(rect.y);
    width = RoundSize(rect.width);
    height = RoundSize(rect.height);
}

void GL_Vertex3(float x, float y, float z) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateVertex(x, y, z);
}
void GL_INTERNAL_CALL_Vertex(const Vector3f* v) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateVertex(v->x, v->y, v->z);
}
void GL_INTERNAL_CALL_Color(const ColorRGBAf* c) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateColor(c->r, c->g, c->b, c->a);
}
void GL_INTERNAL_CALL_TexCoord(const Vector3f* v) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateTexCoordAll(v->x, v->y, v->z);
}
void GL_TexCoord2(float x, float y) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateTexCoordAll(x, y, 0.0f);
}
void GL_TexCoord3(float x, float y, float z) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateTexCoordAll(x, y, z);
}
void GL_MultiTexCoord2(int unit, float x, float y) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateTexCoord(unit, x, y, 0.0f);
}
void GL_MultiTexCoord3(int unit, float x, float y, float z) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateTexCoord(unit, x, y, z);
}
void GL_INTERNAL_CALL_MultiTexCoord(int unit, const Vector3f* v) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateTexCoord(unit, v->x, v->y, v->z);
}

void GL_Begin(int mode)
{
    ImmediatePrimitive primitive;
    switch (mode)
    {
    case 1:
        primitive = kImmediateLines;
        break;
    case 4:
        primitive = kImmediateTriangles;
        break;
    case 5:
        primitive = kImmediateTriangleStrip;
        break;
    case 7:
        primitive = kImmediateQuads;
        break;
    default:
        RaiseVezerException("Invalid mode for GL.Begin");
        return;
    }
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateBegin(primitive);
}

void GL_End() {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateEnd();
}

void GL_LoadOrtho()
{
    if (GetGfxDevicePtr() != nullptr)
        LoadOrthoMatrix(-1.0f, 100.0f, false);
}

void GL_LoadPixelMatrix()
{
    CameraManager* manager = GetCameraManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
        LoadPixelMatrix(camera->GetPixelRect(true), *device, 1, 1);
}

void GL_LoadPixelMatrixArgs(float left, float right, float bottom, float top)
{
    if (GfxDevice* device = GetGfxDevicePtr())
        LoadPixelMatrix(Rectf(left, bottom, right - left, top - bottom), *device, 1, 1);
}

void GL_INTERNAL_CALL_Viewport(const Rectf* pixelRect)
{
    GfxDevice* devicePtr = GetGfxDevicePtr();
    if (devicePtr == nullptr)
        return;
    GfxDevice& device = *devicePtr;
    RectInt pixels;
    RoundScriptViewport(*pixelRect, pixels.x, pixels.y, pixels.width, pixels.height);
    FlipRectForDevice(device, pixels);
    device.SetViewport(pixels.x, pixels.y, pixels.width, pixels.height);
}

void GL_INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4f* matrix) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetProjectionMatrix(*matrix);
}
void GL_LoadIdentity() {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetViewMatrix(Matrix4x4f::identity().GetPtr());
}

void GL_INTERNAL_get_modelview(Matrix4x4f* value)
{
    GfxDevice* device = GetGfxDevicePtr();
    *value = device != nullptr ? FromFloats(device->GetWorldViewMatrix()) : Matrix4x4f::identity();
}
void GL_INTERNAL_set_modelview(const Matrix4x4f* value) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetViewMatrix(value->GetPtr());
}
void GL_INTERNAL_CALL_MultMatrix(const Matrix4x4f* matrix) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetWorldMatrix(matrix->GetPtr());
}

void GL_PushMatrix()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        PushDeviceMatrices(*device);
}
void GL_PopMatrix()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        PopDeviceMatrices(*device);
}

Matrix4x4f GL_INTERNAL_CALL_GetGPUProjectionMatrix(const Matrix4x4f* projection, ManagedBoolean renderIntoTexture)
{
    Matrix4x4f result = *projection;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || device->UsesOpenGLConventions())
        return result;
    float* m = result.GetPtr();
    if (renderIntoTexture != 0)
        for (int column = 0; column < 4; ++column)
            m[column * 4 + 1] = -m[column * 4 + 1];
    for (int column = 0; column < 4; ++column)
        m[column * 4 + 2] = 0.5f * m[column * 4 + 3] + 0.5f * m[column * 4 + 2];
    return result;
}

ManagedBoolean GL_get_wireframe()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr && device->GetWireframe();
}
void GL_set_wireframe(ManagedBoolean value) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetWireframe(value != 0);
}
void GL_SetRevertBackfacing(ManagedBoolean revertBackFaces) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetUserBackfaceMode(revertBackFaces != 0);
}

void GL_INTERNAL_CALL_Internal_Clear(ManagedBoolean clearDepth, ManagedBoolean clearColor, const ColorRGBAf* color, float depth)
{
    const uint32_t flags = (clearColor != 0 ? 1u : 0u) | (clearDepth != 0 ? 6u : 0u);
    const float values[4] = {color->r, color->g, color->b, color->a};
    if (GfxDevice* device = GetGfxDevicePtr())
        device->Clear(flags, values, depth, 0);
}

void GL_ClearWithSkybox(ManagedBoolean clearDepth, MonoObject* camera)
{
    RenderSkyboxForCamera(clearDepth != 0 ? 1 : 0, ManagedWrapperToTyped<Camera>(camera));
}

void GL_InvalidateState()
{
    GfxDevice* devicePtr = GetGfxDevicePtr();
    if (devicePtr == nullptr)
        return;
    GfxDevice& device = *devicePtr;
    PushDeviceMatrices(device);
    device.InvalidateState();
    PopDeviceMatrices(device);
}

void GL_IssuePluginEvent(int eventID) {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->InsertCustomMarker(eventID);
}

namespace
{
const InternalCallEntry kGLCallEntries[] = {
    // VezerEngine.GL
    {"VezerEngine.GL::Vertex3", VEZER_ICALL(GL_Vertex3)},
    {"VezerEngine.GL::INTERNAL_CALL_Vertex", VEZER_ICALL(GL_INTERNAL_CALL_Vertex)},
    {"VezerEngine.GL::INTERNAL_CALL_Color", VEZER_ICALL(GL_INTERNAL_CALL_Color)},
    {"VezerEngine.GL::INTERNAL_CALL_TexCoord", VEZER_ICALL(GL_INTERNAL_CALL_TexCoord)},
    {"VezerEngine.GL::TexCoord2", VEZER_ICALL(GL_TexCoord2)},
    {"VezerEngine.GL::TexCoord3", VEZER_ICALL(GL_TexCoord3)},
    {"VezerEngine.GL::MultiTexCoord2", VEZER_ICALL(GL_MultiTexCoord2)},
    {"VezerEngine.GL::MultiTexCoord3", VEZER_ICALL(GL_MultiTexCoord3)},
    {"VezerEngine.GL::INTERNAL_CALL_MultiTexCoord", VEZER_ICALL(GL_INTERNAL_CALL_MultiTexCoord)},
    {"VezerEngine.GL::Begin", VEZER_ICALL(GL_Begin)},
    {"VezerEngine.GL::End", VEZER_ICALL(GL_End)},
    {"VezerEngine.GL::LoadOrtho", VEZER_ICALL(GL_LoadOrtho)},
    {"VezerEngine.GL::LoadPixelMatrix", VEZER_ICALL(GL_LoadPixelMatrix)},
    {"VezerEngine.GL::LoadPixelMatrixArgs", VEZER_ICALL(GL_LoadPixelMatrixArgs)},
    {"VezerEngine.GL::INTERNAL_CALL_Viewport", VEZER_ICALL(GL_INTERNAL_CALL_Viewport)},
    {"VezerEngine.GL::INTERNAL_CALL_LoadProjectionMatrix", VEZER_ICALL(GL_INTERNAL_CALL_LoadProjectionMatrix)},
    {"VezerEngine.GL::LoadIdentity", VEZER_ICALL(GL_LoadIdentity)},
    {"VezerEngine.GL::INTERNAL_get_modelview", VEZER_ICALL(GL_INTERNAL_get_modelview)},
    {"VezerEngine.GL::INTERNAL_set_modelview", VEZER_ICALL(GL_INTERNAL_set_modelview)},
    {"VezerEngine.GL::INTERNAL_CALL_MultMatrix", VEZER_ICALL(GL_INTERNAL_CALL_MultMatrix)},
    {"VezerEngine.GL::PushMatrix", VEZER_ICALL(GL_PushMatrix)},
    {"VezerEngine.GL::PopMatrix", VEZER_ICALL(GL_PopMatrix)},
    {"VezerEngine.GL::INTERNAL_CALL_GetGPUProjectionMatrix", VEZER_ICALL(GL_INTERNAL_CALL_GetGPUProjectionMatrix)},
    {"VezerEngine.GL::get_wireframe", VEZER_ICALL(GL_get_wireframe)},
    {"VezerEngine.GL::set_wireframe", VEZER_ICALL(GL_set_wireframe)},
    {"VezerEngine.GL::SetRevertBackfacing", VEZER_ICALL(GL_SetRevertBackfacing)},
    {"VezerEngine.GL::INTERNAL_CALL_Internal_Clear", VEZER_ICALL(GL_INTERNAL_CALL_Internal_Clear)},
    {"VezerEngine.GL::ClearWithSkybox", VEZER_ICALL(GL_ClearWithSkybox)},
    {"VezerEngine.GL::InvalidateState", VEZER_ICALL(GL_InvalidateState)},
    {"VezerEngine.GL::IssuePluginEvent", VEZER_ICALL(GL_IssuePluginEvent)},
};
} // namespace

const InternalCallTable kGLInternalCalls = kGLCallEntries;
