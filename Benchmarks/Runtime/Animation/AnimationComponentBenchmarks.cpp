// One frame of 100 animated characters of 20 bones each, every bone with a rotation and a
// position curve of 30 keys, two states cross-fading: the animation manager's frame pass (states
// advanced, curves sampled through their caches, blended and written, each character's change
// sent once), and the anchor in the same run: the same keys evaluated by a plain loop (binary
// search, cubic Hermite) at the same times, blended by the same weights and written straight into
// the same transforms, with the same change notification per character.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/TimeManager.h"

namespace
{
constexpr int kCharacters = 100;
constexpr int kBones = 20;
constexpr int kKeys = 30;
constexpr float kLength = 2.9f;
constexpr double kFrame = 1.0 / 60.0;

struct PlainKey
{
    float time, value, inSlope, outSlope;
};
typedef std::vector<PlainKey> PlainCurve;

// The plain evaluation: the segment by binary search, the cubic Hermite through its two keys.
float PlainEvaluate(const PlainCurve& keys, float t)
{
    if (t <= keys.front().time)
        return keys.front().value;
    if (t >= keys.back().time)
        return keys.back().value;
    const auto right = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const PlainKey& k) { return v < k.time; });
    const PlainKey& a = *(right - 1);
    const PlainKey& b = *right;
    const float dx = b.time - a.time, s = (t - a.time) / dx, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dx * a.outSlope + (s3 - s2) * dx * b.inSlope + (-2 * s3 + 3 * s2) * b.value;
}

// Per clip and bone: the seven component curves (position x, y, z; rotation x, y, z, w).
struct PlainClip
{
    std::vector<PlainCurve> curves[kBones][7];
};

float KeyValue(int clip, int bone, int component, int key)
{
    return std::sin(float(clip * 7 + bone * 3 + component) + float(key) * 0.4f) * (component >= 3 ? 0.4f : 1.0f) + (component == 6 ? 1.0f : 0.0f);
}

struct Scene
{
    TimeManager* time = nullptr;
    AnimationManager* manager = nullptr;
    AnimationClip* clips[2] = {};
    PlainCurve plain[2][kBones][7];
    std::vector<GameObject*> characters;
    std::vector<Animation*> animations;
    std::vector<Transform*> bones;  // kBones per character
    double now = 0;

    Scene()
    {
        StartObjectModelForTests();
        time = static_cast<TimeManager*>(CreateObjectOfClass(kClassTimeManager, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        SetManagerInSlot(kTimeManagerSlot, time);
        time->SetTime(0.0);
        manager = static_cast<AnimationManager*>(CreateObjectOfClass(kClassAnimationManager, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInSlot(kAnimationManagerSlot, manager);
        static const char* const kProperties[7] = {"m_LocalPosition.x", "m_LocalPosition.y", "m_LocalPosition.z", "m_LocalRotation.x",
                                                   "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"};
        for (int c = 0; c < 2; ++c)
        {
            clips[c] = static_cast<AnimationClip*>(CreateObjectOfClass(kClassAnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
            clips[c]->Reset();
            clips[c]->SetName(c == 0 ? "walk" : "run");
            clips[c]->SetWrapMode(kWrapLoop);
            for (int b = 0; b < kBones; ++b)
                for (int p = 0; p < 7; ++p)
                {
                    AnimationCurve curve;
                    PlainCurve& keys = plain[c][b][p];
                    for (int k = 0; k < kKeys; ++k)
                    {
                        const float t = kLength * float(k) / float(kKeys - 1);
                        const PlainKey key = {t, KeyValue(c, b, p, k), 0.3f, 0.3f};
                        keys.push_back(key);
                        curve.AddCurveKey(Keyframe{key.time, key.value, key.inSlope, key.outSlope});
                    }
                    clips[c]->SetCurve("Bone" + std::to_string(b), kClassTransform, 0, kProperties[p], &curve);
                }
        }
        for (int i = 0; i < kCharacters; ++i)
        {
            GameObject& root = CreateGameObjectWithComponents("Character", "Transform", "Animation", nullptr);
            characters.push_back(&root);
            for (int b = 0; b < kBones; ++b)
            {
                GameObject& bone = CreateGameObjectWithComponents(("Bone" + std::to_string(b)).c_str(), "Transform", nullptr);
                GetComponent<Transform>(bone)->SetParent(GetComponent<Transform>(root));
                bones.push_back(GetComponent<Transform>(bone));
            }
            auto* animation = GetComponent<Animation>(root);
            for (AnimationClip* clip : clips)
                animation->AddClip(clip, clip->GetName(), INT_MIN, INT_MAX, false);
            animation->Play("walk", Animation::kStopSameLayer);
            // A fade far longer than the run: both states blend in every frame measured.
            animation->CrossFade("run", 1.0e6f, Animation::kStopSameLayer);
            animations.push_back(animation);
        }
        Step();
    }
    ~Scene()
    {
        for (GameObject* root : characters)
            DestroyObjectChecked(root);
        for (AnimationClip* clip : clips)
            DestroyObjectNow(clip);
    }
    void Step()
    {
        now += kFrame;
        time->SetTime(now);
        manager->Update();
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_HundredCharactersCrossFadingPerFrame(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
        scene.Step();
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters * kBones);
}
BENCHMARK(BM_HundredCharactersCrossFadingPerFrame)->Unit(benchmark::kMicrosecond);

// The anchor: the same keys at the states' wrapped times, blended by the states' weights (the
// engine's blend: weights normalised over the two states, quaternions summed on one hemisphere and
// normalised), written into the transforms' storage, one change notification per character.
void BM_PlainLoopAnchor(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
    {
        for (int i = 0; i < kCharacters; ++i)
        {
            Animation& animation = *scene.animations[size_t(i)];
            AnimationState* walk = animation.GetStateAtIndex(0);
            AnimationState* run = animation.GetStateAtIndex(1);
            const float tw = walk->GetWrappedTime(), tr = run->GetWrappedTime();
            const float ww = walk->GetWeight(), wr = run->GetWeight(), total = ww + wr;
            const float a = ww / total, b = wr / total;
            for (int bone = 0; bone < kBones; ++bone)
            {
                const PlainCurve* w = scene.plain[0][bone];
                const PlainCurve* r = scene.plain[1][bone];
                Transform& transform = *scene.bones[size_t(i * kBones + bone)];
                transform.GetLocalPositionStorage() = Vector3f(PlainEvaluate(w[0], tw) * a + PlainEvaluate(r[0], tr) * b,
                                                               PlainEvaluate(w[1], tw) * a + PlainEvaluate(r[1], tr) * b,
                                                               PlainEvaluate(w[2], tw) * a + PlainEvaluate(r[2], tr) * b);
                const Quaternionf qw(PlainEvaluate(w[3], tw), PlainEvaluate(w[4], tw), PlainEvaluate(w[5], tw), PlainEvaluate(w[6], tw));
                const Quaternionf qr(PlainEvaluate(r[3], tr), PlainEvaluate(r[4], tr), PlainEvaluate(r[5], tr), PlainEvaluate(r[6], tr));
                const float sign = Dot(qw, qr) < 0 ? -1.0f : 1.0f;
                transform.GetLocalRotationStorage() = Normalize(qw * a + qr * (sign * b));
            }
            GetComponent<Transform>(*scene.characters[size_t(i)])->SendTransformChanged(kPositionAndRotationChanged);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters * kBones);
}
BENCHMARK(BM_PlainLoopAnchor)->Unit(benchmark::kMicrosecond);
} // namespace
