/*
 * Draws a sky material around a camera and holds the material that a game object may carry for its
 * own sky. RenderSkybox saves the device matrices, replaces world and projection, then picks a
 * route by pass count: exactly six passes draw one textured quad each, any other count draws the
 * entire cube once per pass. Both routes end by restoring the saved matrices.
 */
#include "Runtime/Camera/Skybox.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <cstring>

const float kSkyboxVertices[24][5] = {
    {-1, 1, 1, 0, 1},   {1, 1, 1, 1, 1},    {1, -1, 1, 1, 0},   {-1, -1, 1, 0, 0},    // +Z
    {1, 1, -1, 0, 1},   {-1, 1, -1, 1, 1},  {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0},    // -Z
    {1, 1, 1, 0, 1},    {1, 1, -1, 1, 1},   {1, -1, -1, 1, 0},  {1, -1, 1, 0, 0},     // +X
    {-1, 1, -1, 0, 1},  {-1, 1, 1, 1, 1},   {-1, -1, 1, 1, 0},  {-1, -1, -1, 0, 0},   // -X
    {-1, 1, -1, 0, 1},  {1, 1, -1, 1, 1},   {1, 1, 1, 1, 0},    {-1, 1, 1, 0, 0},     // +Y
    {-1, -1, 1, 0, 1},  {1, -1, 1, 1, 1},   {1, -1, -1, 1, 0},  {-1, -1, -1, 0, 0},   // -Y
};

IMPLEMENT_OBJECT_SERIALIZE(Skybox)

template<class TransferFunction>
void Skybox::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", 0x800);
}

template void Skybox::Transfer(BinaryWriteTransfer& transfer);
template void Skybox::Transfer(BinaryReadTransfer& transfer);
template void Skybox::Transfer(PPtrRemapTransfer& transfer);
template void Skybox::Transfer(TypeTreeTransfer& transfer);

Material* Skybox::GetSkyboxMaterial() const
{
    return m_CustomSkybox;
}

void Skybox::SetSkyboxMaterial(Material* material)
{
    m_CustomSkybox = material;
}

void RenderSkybox(Material* material, const Camera& camera)
{
    GfxDevice* devicePtr = GetGfxDevicePtr();
    if (material == nullptr || devicePtr == nullptr)
        return;
    GfxDevice& device = *devicePtr;
    Shader* shader = material->GetShader();
    DeviceMatrices saved;
    SaveDeviceMatrices(device, saved);

    // With near 0.3 and far 1000 the near plane moves in to 0.003 and the cube's faces lie 10000
    // units from the camera, since its corners are at plus and minus 1 before scaling.
    const float nearPlane = camera.GetNear() * 0.01f;
    const float scale = camera.GetFar() * 10.0f;
    Matrix4x4f world;
    world.SetScale(Vector3f(scale, scale, scale));
    const Vector3f position = camera.GetPosition();
    // Only scale and translation are set, so the cube follows the camera but keeps the world's
    // axes; turning the camera shows another part of the sky.
    world.Get(0, 3) = position.x;
    world.Get(1, 3) = position.y;
    world.Get(2, 3) = position.z;
    device.SetWorldMatrix(world.GetPtr());

    // The far plane at infinity: depth approaches (but never reaches) the far end of the range.
    Matrix4x4f projection = Matrix4x4f::identity();
    if (!camera.GetOrthographic())
        camera.GetImplicitProjectionMatrix(nearPlane, projection);
    // With n as the reduced near plane, a perspective view z of -n gives clip z = 0.999999n -
    // 1.999999n = -n and w = n, so depth -1; with growing distance the ratio tends to 0.999999.
    projection.Get(2, 2) = -0.999999f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = -1.999999f * nearPlane;
    device.SetProjectionMatrix(projection);

    const int passCount = material->GetPassCount();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    if (passCount == 6)
    {
        DynamicVBO* vbo = device.GetDynamicVBO();
        const uint32_t channels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
        for (int face = 0; face < 6 && vbo != nullptr; ++face)
        {
            void* vertices = nullptr;
            if (!vbo->GetChunk(channels, 4, 0, kDrawQuads, &vertices, nullptr) || vertices == nullptr)
                continue;
            // A face is four rows of five floats, so face 2 starts at row 8 and copies 80 bytes.
            std::memcpy(vertices, kSkyboxVertices[face * 4], sizeof(float) * 5 * 4);
            vbo->ReleaseChunk(4, 0);
            if (const ChannelBindings* bindings = material->SetPassWithShader(face, shader, subShader))
                vbo->DrawChunk(*bindings);
        }
    }
    else
    {
        for (int pass = 0; pass < passCount; ++pass)
        {
            if (material->SetPassWithShader(pass, shader, subShader) == nullptr)
                continue;
            device.ImmediateBegin(kImmediateQuads);
            for (const float* v : kSkyboxVertices)
            {
                // The coordinate goes before the vertex, as is usual in immediate mode, where a
                // vertex picks up the current one. The row's u and v are unused here.
                device.ImmediateTexCoordAll(v[0], v[1], v[2]);
                device.ImmediateVertex(v[0], v[1], v[2]);
            }
            device.ImmediateEnd();
        }
    }
    RestoreDeviceMatrices(device, saved);
}

void RegisterSkyboxClassID()
{
    RegisterClassCallbacks(Skybox::kClassID, [] { RegisterEngineClass<Skybox>(); }, nullptr, nullptr, nullptr);
}
