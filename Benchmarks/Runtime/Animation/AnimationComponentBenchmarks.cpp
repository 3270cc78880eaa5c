// One frame of 100 animated characters of 20 bones each, every bone with a rotation and a
// position curve of 30 keys, two states cross-fading: the animation manager's frame pass (states
// advanced, curves sampled through their caches, blended and written, each character's change
// sent once), and the anchor in the same run: the same keys evaluated by a plain loop (one binary
// search per position or rotation curve, the cubic Hermite per component) at the same times,
// blended by the same weights and written straight into the same transforms, with the same change
// notification per character.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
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
#include "Runtime/Animation/ScopedTestManager.h"
#include "Runtime/Misc/TimeManager.h"

namespace
{
constexpr int kCharacters = 100;
constexpr int kBones = 20;
constexpr int kKeys = 30;
constexpr float kLength = 2.9f;
constexpr double kFrame = 1.0 / 60.0;

// A key of an N-component curve (a position or a rotation) as the plain loop keeps it.
template<int N>
struct PlainKey
{
    float time;
    float value[N], inSlope[N], outSlope[N];
};
template<int N>
using PlainCurve = std::vector<PlainKey<N>>;

// The plain evaluation: the segment by binary search, the cubic Hermite through its two keys for
// each component.
template<int N>
void PlainEvaluate(const PlainCurve<N>& keys, float t, float* out)
{
    if (t <= keys.front().time || t >= keys.back().time)
    {
        const PlainKey<N>& end = t <= keys.front().time ? keys.front() : keys.back();
        std::copy(end.value, end.value + N, out);
        return;
    }
    const auto right = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const PlainKey<N>& k) { return v < k.time; });
    const PlainKey<N>& a = *(right - 1);
    const PlainKey<N>& b = *right;
    const float dx = b.time - a.time, s = (t - a.time) / dx, s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = (s3 - 2 * s2 + s) * dx, h11 = (s3 - s2) * dx, h01 = -2 * s3 + 3 * s2;
    for (int c = 0; c < N; ++c)
        out[c] = h00 * a.value[c] + h10 * a.outSlope[c] + h11 * b.inSlope[c] + h01 * b.value[c];
}

float KeyValue(int clip, int bone, int component, int key)
{
    return std::sin(float(clip * 7 + bone * 3 + component) + float(key) * 0.4f) * (component >= 3 ? 0.4f : 1.0f) + (component == 6 ? 1.0f : 0.0f);
}

// The object model started before the managers are made.
struct ObjectModel
{
    ObjectModel() { StartObjectModelForTests(); }
};

// Made and torn down by each benchmark, its managers in their slots only while it lives, so that
// each of the pair measures the same alone and after the other.
struct Scene
{
    ObjectModel model;
    ScopedTestManager<TimeManager> time{kTimeManagerSlot};
    ScopedTestManager<AnimationManager> manager{kAnimationManagerSlot};
    AnimationClip* clips[2] = {};
    PlainCurve<3> positions[2][kBones];
    PlainCurve<4> rotations[2][kBones];
    std::vector<GameObject*> characters;
    std::vector<Animation*> animations;
    std::vector<Transform*> bones;  // kBones per character
    double now = 0;

    Scene()
    {
        time->SetTime(0.0);
        static const char* const kProperties[7] = {"m_LocalPosition.x", "m_LocalPosition.y", "m_LocalPosition.z", "m_LocalRotation.x",
                                                   "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"};
        for (int c = 0; c < 2; ++c)
        {
            clips[c] = static_cast<AnimationClip*>(CreateObjectOfClass(kClassAnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
            clips[c]->Reset();
            clips[c]->SetName(c == 0 ? "walk" : "run");
            clips[c]->SetWrapMode(kWrapLoop);
            for (int b = 0; b < kBones; ++b)
            {
                positions[c][b].resize(kKeys);
                rotations[c][b].resize(kKeys);
                for (int p = 0; p < 7; ++p)
                {
                    AnimationCurve curve;
                    for (int k = 0; k < kKeys; ++k)
                    {
                        const float t = kLength * float(k) / float(kKeys - 1), v = KeyValue(c, b, p, k);
                        curve.AddCurveKey(Keyframe{t, v, 0.3f, 0.3f});
                        auto fill = [&](auto& key, int component) {
                            key.time = t;
                            key.value[component] = v;
                            key.inSlope[component] = key.outSlope[component] = 0.3f;
                        };
                        if (p < 3)
                            fill(positions[c][b][size_t(k)], p);
                        else
                            fill(rotations[c][b][size_t(k)], p - 3);
                    }
                    clips[c]->SetCurve("Bone" + std::to_string(b), kClassTransform, 0, kProperties[p], &curve);
                }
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
            // A fade far longer than the run (0.001 of weight a second), from half way: both states
            // blend in every frame measured.
            animation->CrossFade("run", 1000.0f, Animation::kStopSameLayer);
            animation->GetState("walk")->SetWeight(0.5f);
            animation->GetState("run")->SetWeight(0.5f);
            animations.push_back(animation);
        }
        Step();
        if (!animations[0]->GetState("walk")->GetEnabled() || !animations[0]->GetState("run")->GetEnabled())
            fprintf(stderr, "the two states do not both play\n");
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

void BM_HundredCharactersCrossFadingPerFrame(benchmark::State& state)
{
    Scene scene;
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
    Scene scene;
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
                float pw[3], pr[3], qw[4], qr[4];
                PlainEvaluate(scene.positions[0][bone], tw, pw);
                PlainEvaluate(scene.positions[1][bone], tr, pr);
                PlainEvaluate(scene.rotations[0][bone], tw, qw);
                PlainEvaluate(scene.rotations[1][bone], tr, qr);
                Transform& transform = *scene.bones[size_t(i * kBones + bone)];
                transform.GetLocalPositionStorage() = Vector3f(pw[0] * a + pr[0] * b, pw[1] * a + pr[1] * b, pw[2] * a + pr[2] * b);
                const Quaternionf walkRotation(qw[0], qw[1], qw[2], qw[3]), runRotation(qr[0], qr[1], qr[2], qr[3]);
                const float sign = Dot(walkRotation, runRotation) < 0 ? -1.0f : 1.0f;
                transform.GetLocalRotationStorage() = Normalize(walkRotation * a + runRotation * (sign * b));
            }
            GetComponent<Transform>(*scene.characters[size_t(i)])->SendTransformChanged(kPositionAndRotationChanged);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters * kBones);
}
BENCHMARK(BM_PlainLoopAnchor)->Unit(benchmark::kMicrosecond);
} // namespace
