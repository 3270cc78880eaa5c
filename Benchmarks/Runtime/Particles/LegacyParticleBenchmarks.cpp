// 16,250 legacy particles per frame: an ellipsoid emitter topping its full storage up each frame,
// its animator ageing, colouring, damping, pushing and moving them, and the billboard quads of the
// legacy renderer written into memory (the draw call itself is not timed), 300 frames of 1/30 s.
// The anchor in the same run does the same work in plain loops over the same array: the emission
// of the same count, the age, the four-channel colour blend, the damping, the force, the random
// force's three draws (of a zero force here), the turn about the rotation axis (a zero axis here),
// the move, growth and spin, the bounds, and the same 36-byte quads about the particles' view-space
// centres within the renderer's size limit. Not run by CI.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Common/BenchmarkRatio.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/ParticleAnimator.h"
#include "Runtime/Particles/ParticleRenderer.h"
#include "Runtime/Particles/ParticleSystem/ParticleQuadGeometry.h"

namespace
{
constexpr int kFrames = 300;
constexpr float kStep = 1.0f / 30.0f;
constexpr float kEnergy = 1.0f;
constexpr float kRate = float(ParticleEmitter::kMaxParticles) / kEnergy;

struct Scene
{
    GameObject* holder = nullptr;
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleRenderer* renderer = nullptr;
    LegacyParticleCamera camera;
    std::vector<LegacyParticleVertex> vertices = std::vector<LegacyParticleVertex>(4 * ParticleEmitter::kMaxParticles);

    Scene()
    {
        StartObjectModelForTests();
        holder = &CreateGameObjectWithComponents("Legacy", "Transform", nullptr);
        emitter = static_cast<EllipsoidParticleEmitter*>(AddComponentToGameObject(*holder, kClassEllipsoidParticleEmitter));
        emitter->minEmission = emitter->maxEmission = kRate;
        emitter->minEnergy = emitter->maxEnergy = kEnergy;
        emitter->rndVelocity = Vector3f(1.0f, 1.0f, 1.0f);
        auto* animator = static_cast<ParticleAnimator*>(AddComponentToGameObject(*holder, kClassParticleAnimator));
        animator->damping = 0.9f;
        animator->force = Vector3f(0.0f, -1.0f, 0.0f);
        animator->sizeGrow = 0.2f;
        renderer = static_cast<ParticleRenderer*>(AddComponentToGameObject(*holder, kClassParticleRenderer));
        camera.view = Matrix4x4f::identity();
        camera.view.Get(2, 3) = -10.0f;
        // Warm up to the steady population.
        for (int i = 0; i < 60; ++i)
            emitter->Simulate(kStep);
    }
    ~Scene() { DestroyGameObjectHierarchy(*holder); }
};

// The anchor's frame over the same records: emit count, age and move, write the quads.
// The renderer's size limit at view depth z: z x factor + bias.
struct SizeLimit
{
    float factor, bias;
};

uint8_t Blend(uint8_t a, uint8_t b, int w) { return uint8_t(a + (((b - a) * w) >> 8)); }

size_t PlainFrame(std::vector<LegacyParticle>& particles, size_t capacity, float& fraction, XorshiftState& random,
                  const ColorRGBA32* keys, const Matrix4x4f& view, SizeLimit limit, LegacyParticleVertex* out, MinMaxAABB& box)
{
    const float amount = kRate * kStep + fraction;
    size_t emit = size_t(amount);
    fraction = amount - float(emit);
    emit = std::min(emit, capacity - particles.size());
    for (size_t k = 0; k < emit; ++k)
    {
        LegacyParticle p{};
        p.startEnergy = kEnergy;
        p.energy = kEnergy + 0.001f;
        p.velocity = Vector3f(XorshiftUnitFloat(XorshiftNext(random)) - 0.5f, XorshiftUnitFloat(XorshiftNext(random)) - 0.5f,
                              XorshiftUnitFloat(XorshiftNext(random)) - 0.5f);
        p.size = 0.1f;
        p.color = ColorRGBA32(255, 255, 255, 255);
        particles.push_back(p);
    }
    const float damp = std::pow(0.9f, kStep), grow = std::pow(1.2f, kStep);
    const Vector3f force(0.0f, -kStep, 0.0f), randomForce(0.0f, 0.0f, 0.0f), axis(0.0f, 0.0f, 0.0f);
    box.Init();
    for (size_t i = 0; i < particles.size();)
    {
        LegacyParticle& p = particles[i];
        p.energy -= kStep;
        if (!(p.energy > 0.0f))
        {
            p = particles.back();
            particles.pop_back();
            continue;
        }
        const float t = std::min(p.energy * 4.0f / p.startEnergy, 3.99999f);
        const int k = int(t), w = int((t - float(k)) * 255.0f + 0.5f);
        const ColorRGBA32 a = keys[4 - k], b = keys[3 - k];
        p.color = ColorRGBA32(Blend(a.r, b.r, w), Blend(a.g, b.g, w), Blend(a.b, b.b, w), Blend(a.a, b.a, w));
        p.velocity = p.velocity * damp + force;
        p.velocity.x += randomForce.x * (1.0f - 2.0f * XorshiftUnitFloat(XorshiftNext(random)));
        p.velocity.y += randomForce.y * (1.0f - 2.0f * XorshiftUnitFloat(XorshiftNext(random)));
        p.velocity.z += randomForce.z * (1.0f - 2.0f * XorshiftUnitFloat(XorshiftNext(random)));
        p.velocity += Cross(axis, p.velocity);
        p.position += p.velocity * kStep;
        p.size *= grow;
        box.Encapsulate(p.position);
        p.rotation += p.angularVelocity * kStep;
        ++i;
    }
    for (const LegacyParticle& p : particles)
    {
        const Vector3f c = view.MultiplyPoint3(p.position);
        const float h = std::min(p.size, c.z * limit.factor + limit.bias) * 0.5f;
        *out++ = {c + Vector3f(-h, h, 0.0f), Vector3f(0, 0, 1), p.color, Vector2f(0, 1)};
        *out++ = {c + Vector3f(h, h, 0.0f), Vector3f(0, 0, 1), p.color, Vector2f(1, 1)};
        *out++ = {c + Vector3f(h, -h, 0.0f), Vector3f(0, 0, 1), p.color, Vector2f(1, 0)};
        *out++ = {c + Vector3f(-h, -h, 0.0f), Vector3f(0, 0, 1), p.color, Vector2f(0, 0)};
    }
    return particles.size();
}

void BM_LegacyParticlesAgainstPlainLoops(benchmark::State& state)
{
    Scene scene;
    const ColorRGBA32* keys = GetComponent<ParticleAnimator>(*scene.holder)->colorAnimation;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        size_t drawn = 0;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            scene.emitter->Simulate(kStep);
            BuildLegacyParticleQuads(*scene.renderer, *scene.emitter, scene.camera, scene.vertices.data());
            drawn += scene.emitter->GetParticleCount();
        }
        const double ours = BenchmarkRatio::MillisecondsSince(start);

        std::vector<LegacyParticle> particles(scene.emitter->GetParticles().begin(), scene.emitter->GetParticles().end());
        particles.reserve(ParticleEmitter::kMaxParticles);
        XorshiftState random = SeededXorshiftState(5);
        float fraction = 0.0f;
        MinMaxAABB box;
        ParticleQuadSettings settings;
        settings.maxParticleSize = scene.renderer->m_MaxParticleSize;
        ParticleRenderConstants constants;
        BuildParticleRenderConstants(constants, settings, scene.camera.view, Matrix4x4f::identity(), scene.camera.nearPlaneWidth,
                                     scene.camera.orthographic, scene.camera.nearClip, Vector3f(0.0f, 0.0f, 0.0f), 1, 1, false);
        const SizeLimit limit{constants.sizeFactor, constants.sizeBias};
        start = std::chrono::steady_clock::now();
        size_t plain = 0;
        for (int frame = 0; frame < kFrames; ++frame)
            plain += PlainFrame(particles, ParticleEmitter::kMaxParticles, fraction, random, keys, scene.camera.view, limit, scene.vertices.data(), box);
        const double anchor = BenchmarkRatio::MillisecondsSince(start);
        benchmark::DoNotOptimize(box);
        benchmark::DoNotOptimize(scene.vertices.data());
        BenchmarkRatio::Report(state, "legacy_ms", ours, "plain_ms", anchor);
        state.counters["particles_per_frame"] = double(drawn) / kFrames;
        state.counters["plain_particles_per_frame"] = double(plain) / kFrames;
    }
}
BENCHMARK(BM_LegacyParticlesAgainstPlainLoops)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
