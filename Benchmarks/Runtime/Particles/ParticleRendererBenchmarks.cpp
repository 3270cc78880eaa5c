// 10,000 depth-sorted billboards built and drawn in one frame through the particle renderer on the
// headless OpenGL ES 2.0 device (sort by view depth, the draw values, the quads of 52 bytes written
// into the dynamic buffer, two chunks drawn), and the anchor in the same run: the same particles
// sorted by depth, the same 52-byte vertices written by a plain loop and drawn raw in GL (one
// buffer upload, one indexed draw of the quads' triangles). Not run by CI.
#include "../GfxDevice/GLES20BenchmarkScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Particles/ParticleSystem/ParticleQuadGeometry.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemRenderer.h"

namespace
{
constexpr int kParticles = 10000;
constexpr float kSize = 0.02f;

// The vertex-colour program draws positions straight as clip coordinates: the quads are built in
// view space, which the camera at the origin looking down +z maps to z in -0.9..-0.1.
struct Scene : GLES20BenchmarkScene
{
    GLuint program = 0;
    ChannelBindings channels;
    Camera* camera = nullptr;
    ParticleSystem* system = nullptr;
    std::vector<ParticleRecord> records;

    bool Create()
    {
        StartObjectModelForTests();
        if (!CreateDevice())
            return false;
        program = UseVertexColourProgram(channels);

        GameObject& eye = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
        camera = static_cast<Camera*>(GetComponentExact(eye, kClassCamera));
        GetCameraManager().SetCurrentCamera(camera);
        device->SetViewMatrix(camera->GetWorldToCameraMatrix().m_Data);

        GameObject& holder = CreateGameObjectWithComponents("Particles", "Transform", nullptr);
        system = static_cast<ParticleSystem*>(AddComponentToGameObject(holder, kClassParticleSystem));
        system->Stop();
        GetComponent<ParticleSystemRenderer>(holder)->SetSortMode(ParticleSystemRenderer::kSortByDistance);
        XorshiftState random = SeededXorshiftState(3);
        records.resize(kParticles);
        for (ParticleRecord& record : records)
        {
            record = {};
            record.position = Vector3f(RandomRange(random, -1.0f, 1.0f), RandomRange(random, -1.0f, 1.0f), RandomRange(random, 0.1f, 0.9f));
            record.size = kSize;
            record.startLifetime = record.lifetime = 100.0f;
            record.color = ColorRGBA32(255, 200, 100, 255);
        }
        return true;
    }
    ~Scene()
    {
        GetCameraManager().SetCurrentCamera(nullptr);
        if (program != 0)
            glDeleteProgram(program);
    }
};

void BM_TenThousandSortedBillboards(benchmark::State& state)
{
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless context");
    ParticleSystemRenderer& renderer = *GetComponent<ParticleSystemRenderer>(scene.system->GetGameObject());
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.system->SetParticles(scene.records.data(), scene.records.size());
        state.ResumeTiming();
        renderer.Render(0, scene.channels);
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}
BENCHMARK(BM_TenThousandSortedBillboards)->Unit(benchmark::kMillisecond);

// The anchor: sort by view depth, write the four corners of each particle (position, normal,
// colour, UV, tangent) with a plain loop, upload once, draw the quads' triangles raw.
void BM_BillboardPlainLoopAnchor(benchmark::State& state)
{
    Scene scene;
    if (!scene.Create())
        return state.SkipWithError("no headless context");
    std::vector<ParticleQuadVertex> vertices(size_t(kParticles) * 4);
    std::vector<uint16_t> indices;
    // 16-bit indices reach 16,383 quads; the 10,000 fit in one draw.
    for (int q = 0; q < kParticles; ++q)
        for (int corner : {1, 2, 0, 2, 3, 0})
            indices.push_back(uint16_t(q * 4 + corner));
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    const Matrix4x4f view = scene.camera->GetWorldToCameraMatrix();
    std::vector<ParticleRecord> particles = scene.records;
    glUseProgram(scene.program);
    for (auto _ : state)
    {
        state.PauseTiming();
        particles = scene.records;
        state.ResumeTiming();
        std::sort(particles.begin(), particles.end(), [&](const ParticleRecord& a, const ParticleRecord& b) {
            return view.MultiplyPoint3(a.position).z < view.MultiplyPoint3(b.position).z;
        });
        for (int i = 0; i < kParticles; ++i)
        {
            const ParticleRecord& p = particles[size_t(i)];
            const Vector3f centre = view.MultiplyPoint3(p.position);
            const float h = p.size * 0.5f;
            const float dx[4] = {-h, h, h, -h}, dy[4] = {h, h, -h, -h}, u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
            for (int k = 0; k < 4; ++k)
            {
                ParticleQuadVertex& out = vertices[size_t(i) * 4 + size_t(k)];
                out.position = Vector3f(centre.x + dx[k], centre.y + dy[k], centre.z);
                out.normal = Vector3f(0.0f, 0.0f, 1.0f);
                out.color = p.color;
                out.uv = Vector2f(u[k], v[k]);
                out.tangent[0] = u[k], out.tangent[1] = v[k], out.tangent[2] = out.tangent[3] = 0.0f;
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ParticleQuadVertex)), vertices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleQuadVertex), nullptr);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleQuadVertex),
                              reinterpret_cast<const void*>(offsetof(ParticleQuadVertex, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    glDeleteBuffers(2, buffers);
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}
BENCHMARK(BM_BillboardPlainLoopAnchor)->Unit(benchmark::kMillisecond);
} // namespace
