// The controller assets: the stored form (4-aligned end, type tree of version 2) round trip, the
// clip links (only clips that resolve), the users told on wake, on a linked clip's change and
// before destruction frees the constant, the names of IDs, damaged constants dropped with an error
// naming the controller and the field, and the fuzz target over its corpus.
#include "Runtime/Animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/AnimatorControllerFuzzTarget.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/FuzzObjects.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/ControllerFixture.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"

namespace
{
using namespace dadarir;

// A listener of one controller: counts "OnDidModifyAnimatorController" and whether the constant
// was still there each time.
class ControllerUserRecorder : public NamedObject
{
public:
    static constexpr int kClassID = 216; // no engine or other test class has it
    ControllerUserRecorder(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), link(this) {}
    int GetClassID() const override { return kClassID; }

    MutualLinkNode link;
    // Told also from the controller's base destructor: held by the base class.
    const RuntimeAnimatorController* watched = nullptr;
    int notices = 0, withConstant = 0;
};

void RecordNotice(Object* receiver, int, MessageData&)
{
    // The handler is registered for this class ID, so the downcast holds. A recorder that watches
    // no controller still counts its notices, but not withConstant.
    auto& recorder = static_cast<ControllerUserRecorder&>(*receiver);
    ++recorder.notices;
    if (recorder.watched != nullptr && recorder.watched->GetControllerConstant() != nullptr)
        ++recorder.withConstant;
}

// Registered before any test starts the object model, whichever starts it.
const bool kRecorderRegistered = [] {
    // The first callback makes the class known under its ID, and the second binds RecordNotice to
    // the controller's message for the same ID.
    RegisterClassCallbacks(ControllerUserRecorder::kClassID, [] {
        RegisterObjectClass(ControllerUserRecorder::kClassID, kClassNamedObject, "ControllerUserRecorder", int(sizeof(ControllerUserRecorder)),
                            &ProduceObject<ControllerUserRecorder>, false);
    }, [] { RegisterMessageHandler(ControllerUserRecorder::kClassID, kOnDidModifyAnimatorController, RecordNotice, kMessageParamNone); }, nullptr, nullptr);
    return true;
}();

// The sample controller named "Hero", its names, and clips: two loaded ones, the first listed
// twice, and a reference that resolves to nothing.
struct HeroController
{
    ControllerTest::ControllerMaker maker;
    AnimatorController* controller = nullptr;
    AnimationClip* walk = nullptr;
    AnimationClip* wave = nullptr;

    explicit HeroController(const std::function<void(ControllerTest::ControllerMaker&, ControllerConstant&)>& damage = {})
    {
        StartObjectModelForTests();
        controller = FuzzObjects::New<AnimatorController>();
        // The name has to be set before ReplaceConstant, because the error about a damaged
        // constant quotes it.
        controller->SetName("Hero");
        walk = FuzzObjects::New<AnimationClip>();
        wave = FuzzObjects::New<AnimationClip>();
        // The damage is done to the finished sample but before it is handed over, so
        // ReplaceConstant is the call that meets the bad index.
        ControllerConstant& constant = ControllerTest::MakeSampleController(maker);
        if (damage)
            damage(maker, constant);
        NameHashTable tos;
        HashNameIntoTable(tos, "Locomotion");
        HashNameIntoTable(tos, "Speed");
        controller->ReplaceConstant(constant, tos, {PPtr<AnimationClip>(walk), PPtr<AnimationClip>(wave), PPtr<AnimationClip>(walk),
                                                    PPtr<AnimationClip>(987654)});
    }
    ~HeroController()
    {
        // A test that destroys one of these itself sets the pointer to nullptr, so that the old
        // address is not destroyed a second time here.
        FuzzObjects::Destroy(controller);
        FuzzObjects::Destroy(walk);
        FuzzObjects::Destroy(wave);
    }
};

AnimatorController* ReadController(const RecordTransferTest::Bytes& bytes)
{
    AnimatorController* controller = FuzzObjects::New<AnimatorController>();
    RecordTransferTest::Read(bytes, *controller);
    // Waking comes after the read because it works on the fields just read. The caller owns the
    // returned controller and has to destroy it.
    controller->AwakeAfterLoad(kDidLoadFromDisk);
    return controller;
}
} // namespace

TEST(AnimatorController, StreamRoundTripsEndingAlignedWithItsTypeTree)
{
    HeroController hero;
    ASSERT_NE(hero.controller->GetControllerConstant(), nullptr);
    EXPECT_GT(hero.controller->GetControllerSize(), 0u);
    const RecordTransferTest::Bytes stream = RecordTransferTest::Write(*hero.controller);
    EXPECT_EQ(stream.size() % 4, 0u);
    AnimatorController* read = ReadController(stream);
    ASSERT_NE(read->GetControllerConstant(), nullptr);
    EXPECT_EQ(read->GetControllerConstant()->m_LayerCount, 3u);
    EXPECT_EQ(read->GetControllerSize(), hero.controller->GetControllerSize());
    // The list keeps all four entries, the repeated and the unresolved one included; only the
    // links made from it come down to two.
    EXPECT_EQ(read->GetAnimationClips().size(), 4u);
    EXPECT_EQ(read->GetAnimationClips()[1].GetInstanceID(), hero.wave->GetInstanceID());
    NameHashTable names;
    // The local table serves only to compute the ID. The text that comes back is looked up in the
    // table the controller read from the stream.
    EXPECT_EQ(read->NameOfID(HashNameIntoTable(names, "Speed")), "Speed");
    EXPECT_EQ(read->NameOfID(0x12345678), "") << "an ID the table lacks";
    // Writing the read controller again must give the same bytes, which also catches a field that
    // was lost or changed on reading and that no check above looks at.
    EXPECT_EQ(RecordTransferTest::Write(*read), stream);
    FuzzObjects::Destroy(read);

    const std::string tree = RecordTransferTest::DescribeTypeTree(*hero.controller, sizeof(AnimatorController));
    EXPECT_EQ(tree.rfind("AnimatorController Base", 0), 0u) << tree;
    EXPECT_NE(tree.find(" v2\n"), std::string::npos) << tree;
    for (const char* node : {"UInt32 m_ControllerSize", "ControllerConstant m_Controller", "map m_TOS", "vector m_AnimationClips"})
        EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
    // The clip list, the last field, carries the align flag.
    const size_t clips = tree.find("vector m_AnimationClips");
    // The first 0x after the field's name begins its flags, so the tree text must keep the flags
    // behind the name. strtoul stops at the first character that is not a hex digit.
    const size_t flags = tree.find("0x", clips);
    EXPECT_NE(std::strtoul(tree.c_str() + flags, nullptr, 16) & 0x4000u, 0u) << tree.substr(clips, 60);
}

TEST(AnimatorController, LinksTheClipsThatResolveAndTellsItsUsers)
{
    HeroController hero;
    EXPECT_EQ(hero.controller->GetClipLinks().size(), 2u) << "walk once, wave; the missing clip is skipped";
    auto* recorder = FuzzObjects::New<ControllerUserRecorder>();
    recorder->watched = hero.controller;
    // The recorder joins after the controller is built, so notices from the construction are not
    // counted and the awake call below brings the first one.
    hero.controller->GetUsers().LinkNode(recorder->link);

    hero.controller->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(recorder->notices, 1) << "on awake";
    // walk is listed twice but linked once, so its change brings one notice and not two.
    hero.walk->ClearCurves();
    EXPECT_EQ(recorder->notices, 2) << "a linked clip changed";
    // Destroying a linked clip tells the users and also removes its link, which leaves only the
    // one to walk.
    FuzzObjects::Destroy(hero.wave);
    hero.wave = nullptr;
    EXPECT_EQ(recorder->notices, 3) << "a linked clip went";
    EXPECT_EQ(hero.controller->GetClipLinks().size(), 1u);
    // The recorder is still linked and watching here, so RecordNotice can look for the constant
    // while the controller is being destroyed. For that reason watched is cleared only afterwards.
    FuzzObjects::Destroy(hero.controller);
    hero.controller = nullptr;
    recorder->watched = nullptr;
    EXPECT_EQ(recorder->notices, 4) << "before destruction";
    EXPECT_EQ(recorder->withConstant, 4) << "the constant is freed after the last notice";
    EXPECT_FALSE(recorder->link.IsLinked());
    FuzzObjects::Destroy(recorder);

    // A clip's change reaches no controller that forgot it.
    AnimatorController* empty = ReadController(RecordTransferTest::Write(*FuzzObjects::New<AnimatorController>()));
    EXPECT_TRUE(empty->GetAnimationClips().empty());
    EXPECT_EQ(empty->GetClipLinks().size(), 0u);
    EXPECT_NE(empty->GetControllerConstant(), nullptr) << "a stream never lacks the constant";
    FuzzObjects::Destroy(empty);
}

TEST(AnimatorController, DamagedConstantsAreDroppedAndNamed)
{
    struct Case
    {
        const char* field;
        std::function<void(ControllerTest::ControllerMaker&, ControllerConstant&)> damage;
    };
    // Each damage sets one index out of range. The field is the path that the message puts after
    // "m_Controller."; it gives the position, as in [1], for layers and state machines but not for
    // m_ValueArray. The second and third cases reach the parts of the constant through the maker's
    // pointers.
    const Case cases[] = {
        {"m_HumanLayerArray[1].m_StateMachineIndex", [](auto&, ControllerConstant& c) { c.m_HumanLayerArray[1]->m_StateMachineIndex = 7; }},
        {"m_StateMachineArray[0].m_DefaultState", [](auto& m, ControllerConstant&) { m.machines[0]->m_DefaultState = 9; }},
        {"m_Values.m_ValueArray.m_Index", [](auto& m, ControllerConstant&) { m.values->m_ValueArray[0].m_Index = 5; }},
    };
    for (const Case& c : cases)
    {
        // Has to exist before the controller, because the error is printed while HeroController's
        // constructor replaces the constant.
        ConsoleOutput output;
        HeroController damaged(c.damage);
        EXPECT_EQ(damaged.controller->GetControllerConstant(), nullptr) << c.field;
        // walk and wave were passed in and are still loaded, but without a constant no clip is
        // linked.
        EXPECT_EQ(damaged.controller->GetClipLinks().size(), 0u);
        EXPECT_TRUE(output.Contains(std::string("AnimatorController 'Hero': m_Controller.") + c.field + " is out of range")) << output.Text();
    }

    HeroController good;
    const RecordTransferTest::Bytes stream = RecordTransferTest::Write(*good.controller);
    ConsoleOutput quiet;
    // Only the first half of the stream is read. The controller must wake without a constant
    // rather than with a partly filled one.
    AnimatorController* truncated = ReadController(RecordTransferTest::Bytes(stream.begin(), stream.begin() + long(stream.size() / 2)));
    EXPECT_EQ(truncated->GetControllerConstant(), nullptr);
    FuzzObjects::Destroy(truncated);
}

// The corpus (the sample controller and an empty one) and mutations of it load, make records, step
// and write stably.
TEST(AnimatorControllerFuzz, CorpusAndMutatedControllersReadAndWriteStably)
{
    const std::string folder = FuzzReplay::CorpusFolder("animator_controller_read");
    // Setting the variable, whatever its value, rewrites both seed files from the current stored
    // form before they are replayed below. This is needed when the form changes, since old seeds
    // would no longer match it.
    if (std::getenv("VEZER_REWRITE_FUZZ_CORPUS") != nullptr)
    {
        std::filesystem::create_directories(folder);
        HeroController hero;
        const auto write = [&](const char* name, AnimatorController& controller) {
            const RecordTransferTest::Bytes bytes = RecordTransferTest::Write(controller);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the replay opens it. Binary mode keeps bytes that look like line ends
            // unchanged on Windows.
            std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        };
        write("hero", *hero.controller);
        AnimatorController* empty = FuzzObjects::New<AnimatorController>();
        write("empty", *empty);
        FuzzObjects::Destroy(empty);
    }
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("animator_controller_read", &AnimatorControllerFuzz::FuzzAnimatorControllerRead);
    // The two seeds are "hero" and "empty". The test stops here if they are not found, as mutating
    // an empty list would check nothing.
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &AnimatorControllerFuzz::FuzzAnimatorControllerRead, 91, 1000);
}
