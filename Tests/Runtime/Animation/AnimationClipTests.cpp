// Clips and the Animation component without scripts: a clip's stored form (and the fixture that
// pins it), its compressed rotation form, a corrupt clip cleared and named, the range of curves and
// events; an Animation playing, cross-fading, blending and queueing states as its update advances
// them, and what the blend writes into the transforms.
#include "Runtime/Animation/Animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/LoggedLines.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/AnimationClipFuzzTarget.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/FuzzObjects.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Core/ClipFixture.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Animation/ScopedTestManager.h"

namespace
{
class AnimationClipTest : public testing::Test
{
protected:
    // A time manager of its own, so that states enabled later start from the time of their start.
    void SetUp() override
    {
        StartObjectModelForTests();
        m_Time = std::make_unique<ScopedTestManager<TimeManager>>(kTimeManagerSlot);
        (*m_Time)->SetTime(0.0);
    }
    void TearDown() override
    {
        m_Time.reset();
        for (Object* object : m_Made)
            FuzzObjects::Destroy(object);
        if (m_Holder != nullptr)
            DestroyObjectChecked(m_Holder);
    }

    // A clip named so whose root moves along x from 0 to `distance` in `length` seconds (a straight
    // line), with the child "Arm" turning about y and an event "Step" half way.
    AnimationClip& LineClip(const char* name, float length, float distance)
    {
        auto* clip = FuzzObjects::New<AnimationClip>();
        m_Made.push_back(clip);
        clip->SetName(name);
        const float slope = distance / length;
        AnimationCurve x;
        x.AddCurveKey(Keyframe{0.0f, 0.0f, slope, slope});
        x.AddCurveKey(Keyframe{length, distance, slope, slope});
        clip->SetCurve("", kClassTransform, 0, "m_LocalPosition.x", &x);
        AnimationCurve y;
        y.AddCurveKey(Keyframe{0.0f, 0.0f, 0.0f, 0.0f});
        y.AddCurveKey(Keyframe{length, 0.7071068f, 0.0f, 0.0f});
        AnimationCurve w;
        w.AddCurveKey(Keyframe{0.0f, 1.0f, 0.0f, 0.0f});
        w.AddCurveKey(Keyframe{length, 0.7071068f, 0.0f, 0.0f});
        clip->SetCurve("Arm", kClassTransform, 0, "m_LocalRotation.y", &y);
        clip->SetCurve("Arm", kClassTransform, 0, "m_LocalRotation.w", &w);
        AnimationEvent step;
        step.time = length * 0.5f;
        step.functionName = "Step";
        step.data = "left";
        clip->AddEvent(step);
        return *clip;
    }

    // A game object "Mover" with a child "Arm" and an Animation holding the clips.
    Animation& Mover(std::initializer_list<AnimationClip*> clips)
    {
        m_Holder = &CreateGameObjectWithComponents("Mover", "Transform", "Animation", nullptr);
        GameObject& arm = CreateGameObjectWithComponents("Arm", "Transform", nullptr);
        GetComponent<Transform>(arm)->SetParent(GetComponent<Transform>(*m_Holder));
        auto* animation = GetComponent<Animation>(*m_Holder);
        for (AnimationClip* clip : clips)
            animation->AddClip(clip, clip->GetName(), INT_MIN, INT_MAX, false);
        return *animation;
    }
    // The clock set to the time, then the component's update at that time.
    void Advance(Animation& animation, double time)
    {
        (*m_Time)->SetTime(time);
        animation.UpdateAnimation(time);
    }
    float RootX() const { return GetComponent<Transform>(*m_Holder)->GetLocalPosition().x; }

    std::vector<Object*> m_Made;
    GameObject* m_Holder = nullptr;
    std::unique_ptr<ScopedTestManager<TimeManager>> m_Time;
};

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

// The stored form reads back to the same curves, events and range, writes the same bytes again, and
// is the checked-in fixture byte for byte.
TEST_F(AnimationClipTest, StoredFormReadsBackAndMatchesTheFixture)
{
    AnimationClip& clip = LineClip("walk", 1.0f, 2.0f);
    const std::vector<uint8_t> written = RecordTransferTest::WriteObjectToBytes(clip);
    const std::string fixture = FuzzReplay::CorpusFolder("animation_clip_read") + "/walk";
    if (const char* rewrite = std::getenv("VEZER_REWRITE_FIXTURES"); rewrite != nullptr && std::string(rewrite) == "1")
        std::ofstream(fixture, std::ios::binary).write(reinterpret_cast<const char*>(written.data()), std::streamsize(written.size()));
    EXPECT_EQ(ReadFile(fixture), written);

    auto* again = FuzzObjects::New<AnimationClip>();
    m_Made.push_back(again);
    RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), *again);
    ASSERT_EQ(again->GetPositionCurves().size(), 1u);
    ASSERT_EQ(again->GetRotationCurves().size(), 1u);
    EXPECT_EQ(again->GetRotationCurves()[0].path, "Arm");
    ASSERT_EQ(again->GetEvents().size(), 1u);
    EXPECT_EQ(again->GetEvents()[0].functionName, "Step");
    EXPECT_EQ(again->GetEvents()[0].data, "left");
    float start = -1.0f, stop = -1.0f;
    again->GetRange(start, stop);
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(stop, 1.0f);
    EXPECT_EQ(RecordTransferTest::WriteObjectToBytes(*again), written);
}

// Compressed rotations come back close to the keys; a cut-off clip is cleared, named (with the name
// read before the cut) in the error,
// and still writes a readable form.
TEST_F(AnimationClipTest, CompressedRotationsReadBackAndACorruptClipIsClearedAndNamed)
{
    AnimationClip& clip = LineClip("turn", 2.0f, 1.0f);
    clip.SetCompressed(true);
    const std::vector<uint8_t> packed = RecordTransferTest::WriteObjectToBytes(clip);
    auto* unpacked = FuzzObjects::New<AnimationClip>();
    m_Made.push_back(unpacked);
    RecordTransferTest::ReadObjectFromBytes(packed.data(), packed.size(), *unpacked);
    ASSERT_EQ(unpacked->GetRotationCurves().size(), 1u);
    const Quaternionf end = unpacked->GetRotationCurves()[0].curve.EvaluateCurveClamp(2.0f);
    EXPECT_NEAR(end.y, 0.7071068f, 0.01f);
    EXPECT_NEAR(end.w, 0.7071068f, 0.01f);

    auto* cut = FuzzObjects::New<AnimationClip>();
    m_Made.push_back(cut);
    ConsoleOutput console;
    RecordTransferTest::ReadObjectFromBytes(packed.data(), packed.size() / 2, *cut);
    EXPECT_TRUE(console.Contains("The AnimationClip 'turn' holds corrupt data; it is loaded without curves and events.")) << console.Text();
    EXPECT_TRUE(cut->GetRotationCurves().empty());
    EXPECT_TRUE(cut->GetEvents().empty());
    const std::vector<uint8_t> rewritten = RecordTransferTest::WriteObjectToBytes(*cut);
    RecordTransferTest::CheckWritesStably<AnimationClip>(rewritten, false);
}

// Two rotation curves that start before 0: each compressed write tells once, as a plain log line
// about the clip; read back, each curve starts at 0 with its times rounded down to hundredths and
// its paths and modes kept.
TEST_F(AnimationClipTest, NegativeKeysAreToldOncePerCompressedWriteAndComeBackFromZero)
{
    auto* clip = FuzzObjects::New<AnimationClip>();
    m_Made.push_back(clip);
    clip->SetName("wave");
    clip->SetCompressed(true);
    const struct
    {
        const char* path;
        float first;
    } curves[] = {{"Arm", -0.5f}, {"Hand", -0.25f}};
    for (const auto& c : curves)
    {
        AnimationCurve w;
        w.AddCurveKey(Keyframe{c.first, 1.0f, 0.0f, 0.0f});
        w.AddCurveKey(Keyframe{1.0f, 1.0f, 0.0f, 0.0f});
        clip->SetCurve(c.path, kClassTransform, 0, "m_LocalRotation.w", &w);
    }
    clip->GetRotationCurves()[1].curve.SetPostInfinity(kInfinityRepeat);
    const std::string message =
        "Animation Clip wave contains negative time keys. This may cause your animation to look wrong, as negative time keys are not "
        "supported in compressed animation clips!";
    std::vector<uint8_t> packed;
    std::vector<LoggedLines::Line> told;
    {
        LoggedLines logged;
        for (int write = 0; write < 2; ++write)
            packed = RecordTransferTest::WriteObjectToBytes(*clip);
        told = logged.All();
    }
    ASSERT_EQ(told.size(), 2u);
    for (const LoggedLines::Line& line : told)
    {
        EXPECT_EQ(line.message, message);
        EXPECT_EQ(LogTypeFromMode(line.mode), kLogTypeLog);
        EXPECT_EQ(line.instanceID, clip->GetInstanceID());
    }

    auto* again = FuzzObjects::New<AnimationClip>();
    m_Made.push_back(again);
    RecordTransferTest::ReadObjectFromBytes(packed.data(), packed.size(), *again);
    ASSERT_EQ(again->GetRotationCurves().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(curves[i].path);
        const AnimationCurveTpl<Quaternionf>& curve = again->GetRotationCurves()[i].curve;
        EXPECT_EQ(again->GetRotationCurves()[i].path, curves[i].path);
        ASSERT_EQ(curve.GetKeyCount(), 2);
        EXPECT_EQ(curve.GetKey(0).time, 0.0f);
        EXPECT_NEAR(curve.GetKey(1).time, 1.0f - curves[i].first, 1e-5f);
    }
    EXPECT_EQ(again->GetRotationCurves()[1].curve.GetPostInfinity(), kInfinityRepeat);

    // A clip whose curves start at 0 or later writes without a word.
    for (auto& rotation : clip->GetRotationCurves())
    {
        const auto last = rotation.curve.GetKey(1);
        rotation.curve.Assign(&last, 1);
    }
    ConsoleOutput console;
    RecordTransferTest::WriteObjectToBytes(*clip);
    EXPECT_FALSE(console.Contains("negative time keys")) << console.Text();
}

// Counts that do not fit the bytes that hold them: the curve list's count, a compressed curve's
// list count and its packed time vector (more items than its bits hold), the event count, and every
// count of the muscle clip's blob arrays. Each such read leaves the clip without curves and events
// and names it in the error; none reads past the bytes.
TEST_F(AnimationClipTest, CorruptCountsLoadTheClipEmptyAndNameIt)
{
    AnimationClip& walk = LineClip("walk", 1.0f, 2.0f);
    walk.SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(1, 2, 777)));
    const std::vector<uint8_t> plain = RecordTransferTest::WriteObjectToBytes(walk);
    walk.SetCompressed(true);
    const std::vector<uint8_t> packed = RecordTransferTest::WriteObjectToBytes(walk);
    auto find = [&](const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> pattern) {
        return size_t(std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) - bytes.begin());
    };
    // The muscle clip's size and then the muscle clip follow the bounds, whose last float is 777;
    // the events come last: their count, the first one's time, then its name "Step".
    const size_t muscleStart = find(plain, {0x00, 0x40, 0x42, 0x44}) + 8;
    const size_t eventCount = find(plain, {4, 0, 0, 0, 'S', 't', 'e', 'p'}) - 8;
    ASSERT_LT(muscleStart, eventCount);
    auto readCorrupt = [&](const std::vector<uint8_t>& source, size_t offset, uint32_t value, bool& clearedAndNamed) {
        std::vector<uint8_t> bytes = source;
        std::memcpy(bytes.data() + offset, &value, 4);
        auto* read = FuzzObjects::New<AnimationClip>();
        ConsoleOutput console;
        RecordTransferTest::ReadObjectFromBytes(bytes.data(), bytes.size(), *read);
        clearedAndNamed = console.Contains("The AnimationClip 'walk' holds corrupt data; it is loaded without curves and events.");
        const bool empty = read->GetRotationCurves().empty() && read->GetPositionCurves().empty() && read->GetEvents().empty();
        FuzzObjects::Destroy(read);
        return empty;
    };
    // Name (4 + "walk"), the type, the compressed flag aligned: the rotation curve count at 16; the
    // compressed list's count at 20, its first curve's path ("Arm", aligned) and then its times.
    const struct
    {
        const char* what;
        const std::vector<uint8_t>* bytes;
        size_t offset;
        uint32_t value;
    } cases[] = {
        {"rotation curve count", &plain, 16, 0x7FFFFFFFu},
        {"compressed curve count", &packed, 20, 1000000u},
        {"packed time items", &packed, 32, 0x10000000u},
        {"event count", &plain, eventCount, 0x20000000u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool named = false;
        EXPECT_TRUE(readCorrupt(*c.bytes, c.offset, c.value, named));
        EXPECT_TRUE(named);
    }
    // Each word of the muscle clip made huge: the blob array counts among them are refused.
    int refused = 0;
    for (size_t offset = muscleStart; offset < eventCount; offset += 4)
    {
        bool named = false;
        const bool empty = readCorrupt(plain, offset, 0x40000000u, named);
        if (named)
        {
            EXPECT_TRUE(empty) << "offset " << offset;
            ++refused;
        }
    }
    EXPECT_GE(refused, 3);
}

// A muscle clip that fails its checks is kept (it writes back as read) but not played, and the
// error names the clip and the field. The sound one is the clip fuzz corpus's played clip.
TEST_F(AnimationClipTest, DamagedMuscleClipIsNamedAndNotPlayed)
{
    AnimationClip& walk = LineClip("walk", 1.0f, 2.0f);
    walk.SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(1, 2, 777)));
    const std::vector<uint8_t> plain = RecordTransferTest::WriteObjectToBytes(walk);
    auto find = [&](std::initializer_list<uint8_t> pattern) {
        return size_t(std::search(plain.begin(), plain.end(), pattern.begin(), pattern.end()) - plain.begin());
    };
    const size_t muscleStart = find({0x00, 0x40, 0x42, 0x44}) + 8;
    const size_t eventCount = find({4, 0, 0, 0, 'S', 't', 'e', 'p'}) - 8;
    struct MuscleClip
    {
        dadarir::ClipMuscleConstant clip;
        void TransferWrite(BinaryWriteTransfer& transfer) { clip.Transfer(transfer); }
    };
    for (const bool damaged : {false, true})
    {
        SCOPED_TRACE(damaged);
        MuscleClip muscle;
        ClipFixture::SetDenseCurves(muscle.clip, {{0, {0, 1}}, {8, {1, 2}}, {15, {-0.9f, -1}}, {42, {0, 1}}});
        muscle.clip.m_LoopBlend = muscle.clip.m_HeightFromFeet = true;
        if (damaged)
            muscle.clip.m_IndexArray[9] = 4;
        const std::vector<uint8_t> section = RecordTransferTest::WriteObjectToBytes(muscle);
        std::vector<uint8_t> bytes(plain.begin(), plain.begin() + muscleStart);
        bytes.insert(bytes.end(), section.begin(), section.end());
        bytes.insert(bytes.end(), plain.begin() + eventCount, plain.end());
        if (!damaged)
        {
            const std::string fixture = FuzzReplay::CorpusFolder("animation_clip_read") + "/human";
            if (const char* rewrite = std::getenv("VEZER_REWRITE_FIXTURES"); rewrite != nullptr && std::string(rewrite) == "1")
                std::ofstream(fixture, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            EXPECT_EQ(ReadFile(fixture), bytes);
        }
        auto* read = FuzzObjects::New<AnimationClip>();
        ConsoleOutput console;
        EXPECT_EQ(RecordTransferTest::ReadAndWriteBack(bytes.data(), bytes.size(), *read, true), bytes);
        EXPECT_EQ(console.Contains("AnimationClip 'walk': m_MuscleClip.m_IndexArray is damaged"), damaged) << console.Text();
        EXPECT_EQ(read->GetRuntimeMuscleClip() == nullptr, damaged);
        ASSERT_NE(read->GetMuscleClip(), nullptr);
        EXPECT_EQ(read->GetMuscleClip()->m_IndexArray[9], damaged ? 4 : -1);
        FuzzObjects::Destroy(read);
    }
}

// Play samples the clip at the state's time; a cross-fade shares the weight half way through the
// fade; a queued state waits for the playing one to end; Blend changes only its own state.
TEST_F(AnimationClipTest, StatesPlayFadeQueueAndBlendAsTheUpdateAdvancesThem)
{
    AnimationClip& walk = LineClip("walk", 1.0f, 2.0f);
    AnimationClip& run = LineClip("run", 1.0f, 6.0f);
    Animation& animation = Mover({&walk, &run});
    AnimationState* walking = animation.GetState("walk");
    AnimationState* running = animation.GetState("run");
    ASSERT_NE(walking, nullptr);
    ASSERT_NE(running, nullptr);
    walking->SetWrapMode(kWrapClampForever);
    running->SetWrapMode(kWrapClampForever);

    animation.Play("walk", Animation::kStopSameLayer);
    Advance(animation, 0.25);
    EXPECT_NEAR(RootX(), 0.5f, 1e-4f);
    EXPECT_TRUE(animation.IsPlaying("walk"));
    EXPECT_FALSE(animation.IsPlaying("run"));

    animation.CrossFade("run", 0.5f, Animation::kStopSameLayer);
    Advance(animation, 0.5);
    EXPECT_NEAR(walking->GetWeight(), 0.5f, 1e-4f);
    EXPECT_NEAR(running->GetWeight(), 0.5f, 1e-4f);
    // walk at 0.5 s (x 1) and run at 0.25 s (x 1.5), half each.
    EXPECT_NEAR(RootX(), 1.25f, 1e-3f);
    // The faded-out state stops at the first update that takes it to 0 or below.
    Advance(animation, 0.8);
    EXPECT_FALSE(walking->GetEnabled());
    EXPECT_NEAR(running->GetWeight(), 1.0f, 1e-4f);

    animation.Stop();
    EXPECT_FALSE(animation.GetIsPlaying());
    walking->SetWrapMode(kWrapOnce);
    animation.Rewind();
    animation.Play("walk", Animation::kStopSameLayer);
    Advance(animation, 1.05);
    AnimationState* queued = animation.QueueCrossFade("run", 0.0f, Animation::kCompleteOthers, Animation::kStopSameLayer);
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->GetName(), "run - Queued Clone");
    EXPECT_FALSE(queued->GetEnabled());
    EXPECT_FALSE(animation.IsPlaying("run"));
    Advance(animation, 1.55);
    EXPECT_NEAR(RootX(), 1.5f, 1e-3f);
    Advance(animation, 2.15);
    EXPECT_FALSE(walking->GetEnabled());
    EXPECT_TRUE(animation.IsPlaying("run"));

    animation.Stop();
    animation.Blend("walk", 0.25f, 0.0f);
    EXPECT_TRUE(walking->GetEnabled());
    EXPECT_FALSE(running->GetEnabled());
    Advance(animation, 2.25);
    EXPECT_NEAR(walking->GetWeight(), 0.25f, 1e-4f);
}

// The corpus files and mutations of them read, sample and write stably.
TEST(AnimationClipFuzz, CorpusAndMutatedClipsReadSampleAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("animation_clip_read", &AnimationClipFuzz::FuzzAnimationClipRead);
    ASSERT_GE(files.size(), 1u);
    FuzzReplay::ReplayMutationsOf(files, &AnimationClipFuzz::FuzzAnimationClipRead, 74, 1000);
}
