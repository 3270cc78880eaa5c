#pragma once

// Legacy particle pipelines for tests: game objects with an ellipsoid or mesh emitter, optionally an
// animator, a collider and a renderer, stepped through the emitter's own update step.

#include "ParticleTestSupport.h"

#include <functional>
#include <string>

#include "Runtime/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/MeshParticleEmitter.h"
#include "Runtime/Particles/ParticleAnimator.h"
#include "Runtime/Particles/ParticleRenderer.h"
#include "Runtime/Particles/WorldParticleCollider.h"

// A component that hands every "OnParticleCollision" it receives to CollisionHandler(): the
// receiving component and the game object passed.
constexpr int kClassCollisionRecorder = 217;
class CollisionRecorder : public Component
{
public:
    static constexpr int kClassID = kClassCollisionRecorder;
    CollisionRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
};
std::function<void(CollisionRecorder&, GameObject*)>& CollisionHandler();

class LegacyParticleTest : public ParticleWorldTest
{
protected:
    void SetUp() override
    {
        ParticleWorldTest::SetUp();
        ReseedLegacyParticleGenerators();
    }
    void TearDown() override
    {
        CollisionHandler() = nullptr;
        ParticleWorldTest::TearDown();
        EXPECT_EQ(0u, CountListedParticleEmitters()) << "every destroyed emitter left the update list";
    }

    // A game object at the position with the components named (after its Transform).
    GameObject& MakeObject(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", nullptr);
        m_Made.push_back(gameObject.GetInstanceID());
        GetComponent<Transform>(gameObject)->SetPosition(position);
        return gameObject;
    }
    template<class T>
    static T& Add(GameObject& gameObject)
    {
        return *static_cast<T*>(AddComponentToGameObject(gameObject, T::kClassID));
    }
    // An ellipsoid emitter with no spread: a point at the emitter, no velocity, constant energy.
    EllipsoidParticleEmitter& MakeEmitter(float rate, float energy, bool animator = false)
    {
        GameObject& gameObject = MakeObject("emitter");
        auto& emitter = Add<EllipsoidParticleEmitter>(gameObject);
        emitter.m_Ellipsoid = Vector3f(0.0f, 0.0f, 0.0f);
        emitter.minEmission = emitter.maxEmission = rate;
        emitter.minEnergy = emitter.maxEnergy = energy;
        emitter.minSize = emitter.maxSize = 1.0f;
        if (animator)
            Add<ParticleAnimator>(gameObject);
        return emitter;
    }
    static LegacyParticle Particle(const Vector3f& position, const Vector3f& velocity, float energy, float size = 1.0f)
    {
        LegacyParticle p{};
        p.position = position;
        p.velocity = velocity;
        p.size = size;
        p.energy = p.startEnergy = energy;
        p.color = ColorRGBA32(255, 255, 255, 255);
        return p;
    }
};
