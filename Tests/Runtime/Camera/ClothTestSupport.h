#pragma once

// A stand-in for the physics module's skinned cloth, registered in this test program under its
// class ID (163): it wires itself to the skinned renderer on its game object as the real one does.

#include "External/Physics/PhysicsCloth.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Misc/Behaviour.h"

#include <vector>

class FakeSkinnedCloth : public Behaviour, public SkinnedClothSink
{
public:
    static constexpr int kClassID = kClassSkinnedCloth;
    FakeSkinnedCloth(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~FakeSkinnedCloth() override { Wire(false); }
    int GetClassID() const override { return kClassID; }
    void AddToManager() override { Wire(true); }
    void RemoveFromManager() override { Wire(false); }

    int GetPauseCount() const override { return pauseCount; }
    void ChangeActiveCount(bool increase) override { pauseCount += increase ? 1 : -1; }
    void SetSkinnedVertices(const void* positions, const void*, const void*, int stride) override
    {
        handed.push_back(*static_cast<const Vector3f*>(positions));
        lastStride = stride;
    }

    int pauseCount = 0;
    int lastStride = 0;
    std::vector<Vector3f> handed; // the first position of every hand-over

private:
    void Wire(bool on)
    {
        GameObject* gameObject = GetGameObjectPtr();
        if (gameObject == nullptr)
            return;
        if (auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(GetComponentExact(*gameObject, kClassSkinnedMeshRenderer)))
            if (on || renderer->GetCloth() == this)
                renderer->SetCloth(on ? this : nullptr);
    }
};
