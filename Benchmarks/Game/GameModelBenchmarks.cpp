// The game model's costs inside the script host.
// - GetAttack of a fully loaded party member (four buffs, three passive skills besides the innate
//   one, two class items, four worn items with a modifier, the hub's modifier), its sums kept and
//   each read checking what they came from, against a C# loop summing the same values from plain
//   arrays: 1,000 reads per call. The same for GetMaxHealth (a flat and a percent sum).
// - One battle round of five heroes (berserk, so no menu waits) against seven monsters, nobody able
//   to fall, run frame by frame through the player loop, against empty player frames (before any
//   fighter exists), compared per frame, in a world holding what a hit uses in the game data (the
//   effect prefabs, the floating damage text, the attack sound), so that the round logs no error;
//   and its floor, empty frames with as many behaviours whose
//   Update does nothing as the round's Update pass calls, against the same empty frames.
// - 1,000 running position tweens stepped one player frame, against the same eased positions
//   written straight to the 1,000 transforms from C#; and the floor between them, the same
//   positions written by 1,000 plain scripts' Update (each with an empty LateUpdate, as a tween
//   has one), one player frame.
// - 500 sprites of one atlas in one panel, every colour changed and the batch rebuilt in one player
//   frame, against the same 2,000 vertices, texture coordinates and colours and 3,000 indices
//   written straight into one mesh from C#.
// - A panel of 1,000 or 10,000 32-pixel sprites at rest (nothing changed) for one player frame,
//   against an empty player frame; the cost per widget is reported as "us_per_widget".
// - A panel of 1,000 or 10,000 32-pixel sprites on a 640 x 1136 screen, every sprite moved, for
//   one player frame, against the same moves and the moved quads' vertices, texture coordinates,
//   colours and indices written straight into one mesh from C#. The sprites' atlas material has
//   its texture, as a built atlas material has: its shader does not build without a graphics
//   device, so the program gives the material the texture entry a built one stores.
// - One touch (began, then ended) dispatched by the widget toolkit's event camera over 200 widget
//   colliders, its press, release and click reaching a handler, against the two bare physics rays
//   from C# (one for each poll) at the same point with the same mask and length.
// - A full save by the game saver (flags, money, inventory, counter, every hero, quests, goodies)
//   of four heroes with four items and four skills each and 100 inventory keys, against the same
//   pairs written with SaveLocation.SetString; and the floor between them, the same pairs with
//   their list and entry texts built from their plain parts.
// - One frame of the party and foe bars (five members and seven foes in a fight, all 5 + 8 slots
//   read from the model), against the same texts, bar values, colours and sprite names written
//   straight into the same widgets from C#, each followed by the player frame that rebuilds them.
// - The travel map's opening on a campaign of 60 places (60 markers, 104 paths), against the same
//   copies of the marker and path made and placed bare; each round destroys what the last made
//   and runs one player frame.
// - A rebuild of a panel of 500 widgets of one depth (sorted, the batch refilled), its equal depths
//   kept in the order the panel took them, against the same rebuild with the plain depth sort.
// Each reports its time over its anchor's as "ratio". Each benchmark sets up its own world and
// tears it down (PairWorld), so that a pair measures the same alone and after the others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../Runtime/Mono/AnchorRatio.h"
#include "Common/EngineTestBoot.h"
#include "Common/LogCount.h"
#include "Common/SoundMeasure.h"
#include "Game/GameCenterRecorder.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Input/DeviceInput.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Mono/BehaviourRunner.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
constexpr int kReadsPerCall = 1000;

AnchorRatio gPlainSums;
AnchorRatio gPlainHealthSums;
AnchorRatio gEmptyFrames;
AnchorRatio gEasedWrites;
AnchorRatio gMeshWrites;
AnchorRatio gBareRays;
AnchorRatio gPlainPanelSorts;
AnchorRatio gEmptyWidgetFrames;
std::map<int64_t, AnchorRatio> gMovingMeshWrites;
double gEmptyWidgetFrameSeconds = 0.0;
int gFramesPerRound = 0;

double gNow = 0.0;
double FrameClock() { return gNow; }

MonoManager* gManager = nullptr;
MonoImage* gTests = nullptr;

template<class T>
void MakeManager(int slot)
{
    Object* manager = CreateObjectOfClass(T::kClassID, 0, kMemManager, kCreateObjectDefault);
    manager->Reset();
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    SetManagerInSlot(slot, manager);
}

void Frame()
{
    gNow += 1.0 / 30.0;
    PlayerLoop(true, false, nullptr);
}

// The runtime, a script host with the game's assemblies, script assets for the model's classes
// and the effect prefabs a hit spawns.
bool EnsureHost()
{
    static const bool ready = [] {
        StartObjectModelForTests(&InstallScriptingHost);
        // VEZER_BEHAVIOUR_RUNS=0: the passes call every script behaviour one by one, as without
        // behaviour runs, so one binary measures the dispatch both ways.
        if (const char* runs = std::getenv("VEZER_BEHAVIOUR_RUNS"); runs != nullptr && std::strcmp(runs, "0") == 0)
            BehaviourRunner::SetRunsEnabled(false);
        // The tests' fakes of the game's neighbours read the recorded Game Center calls.
        RegisterGameCenterRecorder();
        const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
        const char* argv[] = {""};
        if (GetScriptingRootDomain() == nullptr)
        {
            if (!InitializeScriptingRuntime({managed, VEZER_GAME_BENCHMARKS_DIR}, managed, 1, argv))
                return false;
            RegisterStrippedInternalCalls();
        }
        gManager = static_cast<MonoManager*>(CreateObjectOfClass(kClassMonoManager, 0, kMemManager, kCreateObjectDefault));
        gManager->SetAssemblyNames({"VezerEngine.dll", "", "Assembly-CSharp.dll", "VezerGameTests.dll"});
        SetCurrentDirectory(std::string(VEZER_BUILD_DIR) + "/TestData");
        gManager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        for (const char* name : {"Character", "CharacterClass", "Item", "ItemModifier", "Skill", "Buff", "MarkerBehaviour",
                                 "TimedRemoval", "UIWidget", "UISprite", "UIFlipbook", "HeroCharacter", "MonsterCharacter", "TweenEngine",
                                 "UIWidgetPanel", "UIBatchDrawer", "UISpriteSheet", "GameHub", "SceneObjectRegistry", "EventTracker",
                                 "SoundPlayer", "DiceRollPanel", "SaveLocation", "ContentRegistry", "Place", "Campaign", "Quest",
                                 "TravelMapScreen", "MapPathLink", "ParentFinder", "FightController", "PanelController", "Goodie",
                                 "UILabel", "FadeAndDestroy", "FadeAndMove"})
        {
            MonoClass* klass = gManager->GetClassInAssembly(name, "", "Assembly-CSharp.dll");
            if (klass == nullptr)
            {
                std::fprintf(stderr, "no class %s in Assembly-CSharp.dll\n", name);
                return false;
            }
            CreateMonoScriptForClass(klass);
        }
        MonoClass* marker = gManager->GetClassInAssembly("MarkerBehaviour", "", "Assembly-CSharp.dll");
        MonoClass* removal = gManager->GetClassInAssembly("TimedRemoval", "", "Assembly-CSharp.dll");
        MonoScript* markerScript = CreateMonoScriptForClass(marker);
        MonoScript* removalScript = CreateMonoScriptForClass(removal);
        MonoAssembly* tests = mono_domain_assembly_open(mono_domain_get(), (std::string(VEZER_BUILD_DIR) + "/TestData/Managed/VezerGameTests.dll").c_str());
        if (tests == nullptr)
            return false;
        gTests = mono_assembly_get_image(tests);

        MakeManager<TimeManager>(kTimeManagerSlot);
        MakeManager<DelayedCallManager>(kDelayedCallManagerSlot);
        SetRealTimeSource(&FrameClock);
        auto* resources = static_cast<ResourceManager*>(CreateObjectOfClass(kClassResourceManager, 0, kMemManager, kCreateObjectDefault));
        resources->Reset();
        SetManagerInSlot(kResourceManagerSlot, resources);
        for (const char* effect : {"Hit", "Critical"})
        {
            GameObject& prefab = CreateGameObjectWithFlags(effect, 0, 0, "Transform", nullptr);
            std::string error;
            if (AddComponentToGameObject(prefab, kClassMonoBehaviour, markerScript, &error) == nullptr ||
                AddComponentToGameObject(prefab, kClassMonoBehaviour, removalScript, &error) == nullptr)
            {
                std::fprintf(stderr, "%s\n", error.c_str());
                return false;
            }
            // Active and persistent, like the game's effect prefabs read from the resources: the
            // prefab itself never runs, and each copy starts at once, so its timed removal ends it.
            // (An inactive prefab gives inactive copies, which are never removed and pile up under
            // the fighters, round after round.)
            SetPersistentBit(&prefab, true);
            for (int i = 0; i < prefab.GetComponentCount(); ++i)
                SetPersistentBit(prefab.GetComponentAtIndex(i), true);
            ActivateGameObject(prefab);
            resources->AddResource((std::string("Effects/") + effect).c_str(), prefab.GetInstanceID());
        }
        // The damage text a hit shows, as the game data's: a label that fades and goes, kept
        // inactive (each copy is activated once placed and written).
        GameObject& floatingText = CreateGameObjectWithFlags("FloatingText", 0, 0, "Transform", nullptr);
        for (const char* name : {"UILabel", "FadeAndDestroy"})
        {
            MonoScript* script = CreateMonoScriptForClass(gManager->GetClassInAssembly(name, "", "Assembly-CSharp.dll"));
            std::string error;
            if (AddComponentToGameObject(floatingText, kClassMonoBehaviour, script, &error) == nullptr)
            {
                std::fprintf(stderr, "%s\n", error.c_str());
                return false;
            }
        }
        SetPersistentBit(&floatingText, true);
        for (int i = 0; i < floatingText.GetComponentCount(); ++i)
            SetPersistentBit(floatingText.GetComponentAtIndex(i), true);
        resources->AddResource("Effects/FloatingText", floatingText.GetInstanceID());
        // The sounds of a fight the game data carry: the swing of each attack and the fight's tune,
        // as silent clips of the swing's 0.18 s. The world has no audio manager, as the anchor's
        // frames mix nothing: a clip then holds no sound, its length reads 0 and each sound's
        // object goes at the end of its frame.
        for (const char* sound : {"attack", "fight"})
        {
            auto* clip = static_cast<AudioClip*>(CreateObjectOfClass(kClassAudioClip, 0, kMemAudio, kCreateObjectDefault));
            const std::vector<unsigned char> wav = SoundTest::MakeToneWav(0.0, 0.0, 44100, 7938);
            clip->SetName(sound);
            clip->Set3D(false);
            clip->SetAudioData(wav.data(), wav.size());
            clip->AwakeAfterLoad(kDefaultAwakeFromLoad);
            resources->AddResource((std::string("Sounds/") + sound).c_str(), clip->GetInstanceID());
        }
        Frame();
        return true;
    }();
    return ready;
}

// One benchmark's world: the game objects alive as it starts (the host's own: the effect
// prefabs) and the managers in their slots are kept; at its end every game object made since is
// destroyed, with its components, a manager it put in a slot (the touch's physics) is destroyed
// and the slot's old one put back, one frame runs what their destruction queued, and the managed
// heap is collected. So every
// benchmark starts in the same world and heap, whatever ran before it in the program.
class PairWorld
{
public:
    PairWorld()
    {
        if (EnsureHost())
            FindAllObjectsOfClass(kClassGameObject, &m_Kept, true);
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            m_Managers[slot] = GetManagerInSlot(slot);
        mono_gc_collect(mono_gc_max_generation());
    }

    ~PairWorld()
    {
        std::vector<int> alive;
        FindAllObjectsOfClass(kClassGameObject, &alive, true);
        for (auto it = alive.rbegin(); it != alive.rend(); ++it)
            if (!std::binary_search(m_Kept.begin(), m_Kept.end(), *it))
                if (Object* object = FindObjectByInstanceID(*it))
                    DestroyObjectChecked(object, true);
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            if (Object* made = GetManagerInSlot(slot); made != m_Managers[slot])
            {
                SetManagerInSlot(slot, m_Managers[slot]);
                DestroyObjectNow(made);
            }
        Frame();
        mono_gc_collect(mono_gc_max_generation());
    }

    PairWorld(const PairWorld&) = delete;
    PairWorld& operator=(const PairWorld&) = delete;

private:
    std::vector<int> m_Kept;
    Object* m_Managers[kManagerSlotCount] = {};
};

MonoMethod* Method(const char* description)
{
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = gTests != nullptr ? mono_method_desc_search_in_image(desc, gTests) : nullptr;
    mono_method_desc_free(desc);
    return method;
}

// Runs a static method; the exception's absence.
bool Call(MonoMethod* method, void** args = nullptr, MonoObject** result = nullptr)
{
    if (method == nullptr)
        return false;
    MonoObject* exception = nullptr;
    MonoObject* returned = mono_runtime_invoke(method, nullptr, args, &exception);
    if (result != nullptr)
        *result = returned;
    if (exception != nullptr)
    {
        MonoObject* inner = nullptr;
        MonoString* text = mono_object_to_string(exception, &inner);
        std::fprintf(stderr, "%s\n", text != nullptr && inner == nullptr ? ManagedStringToStdString(text).c_str() : "an exception");
    }
    return exception == nullptr;
}

// Calls a preparation (of one int argument, when args holds it) that answers "" when ready.
bool Prepare(benchmark::State& state, const char* description, void** args = nullptr)
{
    if (!EnsureHost())
    {
        state.SkipWithError("the script host or the game's assemblies could not be set up");
        return false;
    }
    MonoObject* result = nullptr;
    if (!Call(Method(description), args, &result))
    {
        state.SkipWithError((std::string(description) + " threw or is missing").c_str());
        return false;
    }
    const std::string error = ManagedStringToStdString(reinterpret_cast<MonoString*>(result));
    if (!error.empty())
    {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

// The sprite pairs' atlas material, with the texture entry a built atlas material stores: its
// shader does not build without a graphics device, so the material made by the script would have
// none, and every sprite would ask it for its texture again each frame, as no game atlas does.
bool PrepareAtlasMaterial(benchmark::State& state)
{
    if (!EnsureHost())
    {
        state.SkipWithError("the script host or the game's assemblies could not be set up");
        return false;
    }
    MonoObject* result = nullptr;
    if (!Call(Method("VezerGameTests.WidgetSpriteBenchmarks:PrepareAtlasMaterial()"), nullptr, &result) || result == nullptr)
    {
        state.SkipWithError("the atlas material could not be made");
        return false;
    }
    auto* material = dynamic_cast<Material*>(FindObjectByInstanceID(*static_cast<int*>(mono_object_unbox(result))));
    if (material == nullptr)
    {
        state.SkipWithError("the atlas material could not be found");
        return false;
    }
    material->GetSavedProperties().m_TexEnvs[FastPropertyName("_MainTex")];
    return true;
}

int CallInt(MonoMethod* method, int argument)
{
    void* args[] = {&argument};
    MonoObject* result = nullptr;
    if (!Call(method, &args[0], &result) || result == nullptr)
        return -1;
    return *static_cast<int*>(mono_object_unbox(result));
}

int CallInt(MonoMethod* method)
{
    MonoObject* result = nullptr;
    if (!Call(method, nullptr, &result) || result == nullptr)
        return -1;
    return *static_cast<int*>(mono_object_unbox(result));
}

void BM_PlainSumsOfALoadedMembersAttack(benchmark::State& state)
{
    PairWorld world;
    const bool prepared = Prepare(state, "VezerGameTests.ModelBenchmarks:PrepareLoadedMember()");
    if (!prepared)
        return;
    MonoMethod* plain = Method("VezerGameTests.ModelBenchmarks:PlainAttack(int)");
    gPlainSums.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(plain, kReadsPerCall)); }));
    state.SetItemsProcessed(state.iterations() * kReadsPerCall);
}
BENCHMARK(BM_PlainSumsOfALoadedMembersAttack)->Unit(benchmark::kMicrosecond);

void BM_GetAttackOfALoadedMember(benchmark::State& state)
{
    PairWorld world;
    const bool prepared = Prepare(state, "VezerGameTests.ModelBenchmarks:PrepareLoadedMember()");
    if (!prepared)
        return;
    MonoMethod* read = Method("VezerGameTests.ModelBenchmarks:GetAttack(int)");
    gPlainSums.Report(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(read, kReadsPerCall)); }));
    state.SetItemsProcessed(state.iterations() * kReadsPerCall);
}
BENCHMARK(BM_GetAttackOfALoadedMember)->Unit(benchmark::kMicrosecond);

void BM_PlainSumsOfALoadedMembersMaxHealth(benchmark::State& state)
{
    PairWorld world;
    const bool prepared = Prepare(state, "VezerGameTests.ModelBenchmarks:PrepareLoadedMember()");
    if (!prepared)
        return;
    MonoMethod* plain = Method("VezerGameTests.ModelBenchmarks:PlainMaxHealth(int)");
    gPlainHealthSums.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(plain, kReadsPerCall)); }));
    state.SetItemsProcessed(state.iterations() * kReadsPerCall);
}
BENCHMARK(BM_PlainSumsOfALoadedMembersMaxHealth)->Unit(benchmark::kMicrosecond);

void BM_GetMaxHealthOfALoadedMember(benchmark::State& state)
{
    PairWorld world;
    const bool prepared = Prepare(state, "VezerGameTests.ModelBenchmarks:PrepareLoadedMember()");
    if (!prepared)
        return;
    MonoMethod* read = Method("VezerGameTests.ModelBenchmarks:GetMaxHealth(int)");
    gPlainHealthSums.Report(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(read, kReadsPerCall)); }));
    state.SetItemsProcessed(state.iterations() * kReadsPerCall);
}
BENCHMARK(BM_GetMaxHealthOfALoadedMember)->Unit(benchmark::kMicrosecond);

void BM_EasedPositionsWrittenToAThousandTransforms(benchmark::State& state)
{
    PairWorld world;
    if (!Prepare(state, "VezerGameTests.TweenBenchmarks:PrepareTweens()"))
        return;
    MonoMethod* write = Method("VezerGameTests.TweenBenchmarks:WriteEased()");
    gEasedWrites.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(write)); }));
    state.SetItemsProcessed(state.iterations() * 1000);
    Call(Method("VezerGameTests.TweenBenchmarks:CleanUp()"));
}
BENCHMARK(BM_EasedPositionsWrittenToAThousandTransforms)->Unit(benchmark::kMicrosecond);

// The floors: the same positions written by a thousand plain scripts' Update (the mover's class,
// made a script once, added by the preparation), one player frame, in the caller's world.
void StepPlainMoversOneFrame(benchmark::State& state, MonoScript* mover, const char* addMovers)
{
    if (!Prepare(state, "VezerGameTests.TweenBenchmarks:PrepareTweens()"))
        return;
    if (mover == nullptr)
    {
        state.SkipWithError("the plain mover's class is missing");
        return;
    }
    if (!Prepare(state, addMovers))
        return;
    // The first frame starts them.
    Frame();
    gEasedWrites.Report(state, AnchorRatio::TimePerIteration(state, [&] { Frame(); }));
    state.SetItemsProcessed(state.iterations() * 1000);
    Call(Method("VezerGameTests.TweenBenchmarks:CleanUp()"));
}

MonoScript* PlainMoverScript(const char* name)
{
    MonoClass* klass = mono_class_from_name(gTests, "VezerGameTests", name);
    return klass != nullptr ? CreateMonoScriptForClass(klass) : nullptr;
}

// Each mover also visited in the LateUpdate pass, whose method does nothing.
void BM_AThousandPlainMoversSteppedOneFrame(benchmark::State& state)
{
    PairWorld world;
    static MonoScript* const mover = PlainMoverScript("EasedMover");
    StepPlainMoversOneFrame(state, mover, "VezerGameTests.TweenBenchmarks:AddMovers()");
}
BENCHMARK(BM_AThousandPlainMoversSteppedOneFrame)->Unit(benchmark::kMicrosecond);

// Movers without a LateUpdate: one behaviour call a mover a frame, as a running tween has.
void BM_AThousandUpdateOnlyMoversSteppedOneFrame(benchmark::State& state)
{
    PairWorld world;
    static MonoScript* const mover = PlainMoverScript("EasedUpdateMover");
    StepPlainMoversOneFrame(state, mover, "VezerGameTests.TweenBenchmarks:AddUpdateOnlyMovers()");
}
BENCHMARK(BM_AThousandUpdateOnlyMoversSteppedOneFrame)->Unit(benchmark::kMicrosecond);

void BM_AThousandPositionTweensSteppedOneFrame(benchmark::State& state)
{
    PairWorld world;
    if (!Prepare(state, "VezerGameTests.TweenBenchmarks:PrepareTweens()") || !Prepare(state, "VezerGameTests.TweenBenchmarks:LaunchTweens()"))
        return;
    // The first frame starts them.
    Frame();
    const int running = CallInt(Method("VezerGameTests.TweenBenchmarks:Running()"));
    if (running != 1000)
    {
        state.SkipWithError(("only " + std::to_string(running) + " tweens run").c_str());
        return;
    }
    const uint64_t callsInRuns = BehaviourRunner::GetCallsInRuns();
    const uint64_t runs = BehaviourRunner::GetRunCount();
    gEasedWrites.Report(state, AnchorRatio::TimePerIteration(state, [&] { Frame(); }));
    state.SetItemsProcessed(state.iterations() * 1000);
    // The behaviour calls a frame made through runs (2,000 when every Update and LateUpdate did).
    state.counters["calls_in_runs"] = benchmark::Counter(double(BehaviourRunner::GetCallsInRuns() - callsInRuns), benchmark::Counter::kAvgIterations);
    state.counters["runs"] = benchmark::Counter(double(BehaviourRunner::GetRunCount() - runs), benchmark::Counter::kAvgIterations);
    // A run longer than the tweens (their duration in stepped frames: tens of thousands) timed
    // empty frames at its end.
    const int stillRunning = CallInt(Method("VezerGameTests.TweenBenchmarks:Running()"));
    if (stillRunning != 1000)
        state.SkipWithError(("the tweens ended during the timing: " + std::to_string(stillRunning) + " run").c_str());
    Call(Method("VezerGameTests.TweenBenchmarks:CleanUp()"));
}
BENCHMARK(BM_AThousandPositionTweensSteppedOneFrame)->Unit(benchmark::kMicrosecond);

void BM_TwoThousandSpriteVerticesWrittenIntoOneMesh(benchmark::State& state)
{
    PairWorld world;
    if (!Prepare(state, "VezerGameTests.WidgetSpriteBenchmarks:PrepareMesh()"))
        return;
    MonoMethod* write = Method("VezerGameTests.WidgetSpriteBenchmarks:WriteMesh(int)");
    int round = 0;
    gMeshWrites.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(write, ++round)); }));
    state.SetItemsProcessed(state.iterations() * 500);
    Call(Method("VezerGameTests.WidgetSpriteBenchmarks:CleanUp()"));
}
BENCHMARK(BM_TwoThousandSpriteVerticesWrittenIntoOneMesh)->Unit(benchmark::kMicrosecond);

void BM_FiveHundredSpritesRecolouredAndRebuiltOneFrame(benchmark::State& state)
{
    PairWorld world;
    if (!PrepareAtlasMaterial(state) || !Prepare(state, "VezerGameTests.WidgetSpriteBenchmarks:PrepareSprites()"))
        return;
    MonoMethod* recolour = Method("VezerGameTests.WidgetSpriteBenchmarks:Recolour(int)");
    // The first frames start the widgets and build the batch.
    Frame();
    Frame();
    const int vertices = CallInt(Method("VezerGameTests.WidgetSpriteBenchmarks:DrawnVertices()"));
    if (vertices != 2000)
    {
        state.SkipWithError(("the panel's one batch holds " + std::to_string(vertices) + " vertices, not 2,000").c_str());
        return;
    }
    int round = 0;
    gMeshWrites.Report(state, AnchorRatio::TimePerIteration(state, [&] {
        CallInt(recolour, ++round);
        Frame();
    }));
    state.SetItemsProcessed(state.iterations() * 500);
    Call(Method("VezerGameTests.WidgetSpriteBenchmarks:CleanUp()"));
}
BENCHMARK(BM_FiveHundredSpritesRecolouredAndRebuiltOneFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyPlayerFrameWithoutWidgets(benchmark::State& state)
{
    PairWorld world;
    if (!Prepare(state, "VezerGameTests.WidgetSpriteBenchmarks:CleanUp()"))
        return;
    Frame();
    const double seconds = AnchorRatio::TimePerIteration(state, [&] { Frame(); });
    gEmptyWidgetFrames.RecordAnchor(state, seconds);
    gEmptyWidgetFrameSeconds = seconds;
}
BENCHMARK(BM_EmptyPlayerFrameWithoutWidgets)->Unit(benchmark::kMicrosecond);

// The panel's batch is built by the first frames; then nothing changes from frame to frame.
void BM_PanelOfSpritesAtRestOneFrame(benchmark::State& state)
{
    PairWorld world;
    const int sprites = int(state.range(0));
    int count = sprites;
    void* args[] = {&count};
    if (!PrepareAtlasMaterial(state) || !Prepare(state, "VezerGameTests.WidgetSpriteBenchmarks:PrepareScreenOfSprites(int)", args))
        return;
    Frame();
    Frame();
    const int vertices = CallInt(Method("VezerGameTests.WidgetSpriteBenchmarks:DrawnVertices()"));
    if (vertices != sprites * 4)
    {
        state.SkipWithError(("the panel's one batch holds " + std::to_string(vertices) + " vertices").c_str());
        return;
    }
    const uint64_t callsInRuns = BehaviourRunner::GetCallsInRuns();
    const uint64_t runs = BehaviourRunner::GetRunCount();
    const double seconds = AnchorRatio::TimePerIteration(state, [&] { Frame(); });
    gEmptyWidgetFrames.Report(state, seconds);
    state.counters["us_per_widget"] = (seconds - gEmptyWidgetFrameSeconds) * 1e6 / sprites;
    state.counters["calls_in_runs"] = benchmark::Counter(double(BehaviourRunner::GetCallsInRuns() - callsInRuns), benchmark::Counter::kAvgIterations);
    state.counters["runs"] = benchmark::Counter(double(BehaviourRunner::GetRunCount() - runs), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * sprites);
    Call(Method("VezerGameTests.WidgetSpriteBenchmarks:CleanUp()"));
}
BENCHMARK(BM_PanelOfSpritesAtRestOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MovingSpriteQuadsWrittenIntoOneMesh(benchmark::State& state)
{
    PairWorld world;
    const int sprites = int(state.range(0));
    int count = sprites;
    void* args[] = {&count};
    if (!Prepare(state, "VezerGameTests.WidgetSpriteBenchmarks:PrepareMovingMesh(int)", args))
        return;
    MonoMethod* write = Method("VezerGameTests.WidgetSpriteBenchmarks:WriteMovingMesh(int)");
    int round = 0;
    gMovingMeshWrites[sprites].RecordAnchor(state,
        AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(write, ++round)); }));
    state.SetItemsProcessed(state.iterations() * sprites);
    Call(Method("VezerGameTests.WidgetSpriteBenchmarks:CleanUp()"));
}
BENCHMARK(BM_MovingSpriteQuadsWrittenIntoOneMesh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PanelOfMovingSpritesOneFrame(benchmark::State& state)
{
    PairWorld world;
    const int sprites = int(state.range(0));
    int count = sprites;
    void* args[] = {&count};
    if (!PrepareAtlasMaterial(state) || !Prepare(state, "VezerGameTests.WidgetSpriteBenchmarks:PrepareScreenOfSprites(int)", args))
        return;
    MonoMethod* move = Method("VezerGameTests.WidgetSpriteBenchmarks:Move(int)");
    Frame();
    Frame();
    const int vertices = CallInt(Method("VezerGameTests.WidgetSpriteBenchmarks:DrawnVertices()"));
    if (vertices != sprites * 4)
    {
        state.SkipWithError(("the panel's one batch holds " + std::to_string(vertices) + " vertices").c_str());
        return;
    }
    int round = 0;
    gMovingMeshWrites[sprites].Report(state, AnchorRatio::TimePerIteration(state, [&] {
        CallInt(move, ++round);
        Frame();
    }));
    state.SetItemsProcessed(state.iterations() * sprites);
    Call(Method("VezerGameTests.WidgetSpriteBenchmarks:CleanUp()"));
}
BENCHMARK(BM_PanelOfMovingSpritesOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One finger on the tapped box, in the phase the benchmark sets.
class TapDevice final : public DeviceInput
{
public:
    unsigned GetTouchCount() override { return 1; }
    bool GetTouch(unsigned index, Touch& out) override
    {
        if (index != 0)
            return false;
        out = Touch{0, Vector2f(168.0f, 264.0f), Vector2f(0.0f, 0.0f), 0.0f, 1, phase};
        return true;
    }
    int32_t phase = 0;
};
TapDevice gTapDevice;

// The widgets, with a physics manager of the benchmark's own for their colliders' rays and a
// 320 x 480 camera window.
bool PrepareTouch(benchmark::State& state)
{
    if (!EnsureHost())
    {
        state.SkipWithError("the script host could not be set up");
        return false;
    }
    MakeManager<PhysicsManager>(kPhysicsManagerSlot);
    static const bool scripts = [] {
        SetCameraWindowRect(Rectf(0.0f, 0.0f, 320.0f, 480.0f));
        for (const char* name : {"UICamera", "UIWidgetPanel", "UIBatchDrawer", "UpdateManager"})
            if (MonoClass* klass = gManager->GetClassInAssembly(name, "", "Assembly-CSharp.dll"))
                CreateMonoScriptForClass(klass);
            else
                return false;
        for (const char* name : {"ToolkitMessageLog", "ClickCounter"})
            if (MonoClass* klass = mono_class_from_name(gTests, "VezerGameTests", name))
                CreateMonoScriptForClass(klass);
            else
                return false;
        return true;
    }();
    if (!scripts)
    {
        state.SkipWithError("the toolkit's classes are missing");
        return false;
    }
    return Prepare(state, "VezerGameTests.WidgetBenchmarks:PrepareTouch()");
}

void BM_BarePhysicsRayFromScript(benchmark::State& state)
{
    PairWorld world;
    if (!PrepareTouch(state))
        return;
    MonoMethod* ray = Method("VezerGameTests.WidgetBenchmarks:Ray()");
    // One call a ray, as the touch makes one call a poll.
    gBareRays.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] {
        benchmark::DoNotOptimize(CallInt(ray));
        benchmark::DoNotOptimize(CallInt(ray));
    }));
    Call(Method("VezerGameTests.WidgetBenchmarks:CleanUp()"));
}
BENCHMARK(BM_BarePhysicsRayFromScript)->Unit(benchmark::kMicrosecond);

void BM_TouchDispatchedByTheEventCameraOver200Widgets(benchmark::State& state)
{
    PairWorld world;
    if (!PrepareTouch(state))
        return;
    MonoMethod* poll = Method("VezerGameTests.WidgetBenchmarks:Poll()");
    InstallDeviceInput(&gTapDevice);
    int clicks = 0;
    gBareRays.Report(state, AnchorRatio::TimePerIteration(state, [&] {
        gTapDevice.phase = 0;
        CallInt(poll);
        gTapDevice.phase = 3;
        clicks = CallInt(poll);
    }));
    InstallDeviceInput(nullptr);
    if (clicks != int(state.iterations()))
        state.SkipWithError(("the touches clicked " + std::to_string(clicks) + " times").c_str());
    Call(Method("VezerGameTests.WidgetBenchmarks:CleanUp()"));
}
BENCHMARK(BM_TouchDispatchedByTheEventCameraOver200Widgets)->Unit(benchmark::kMicrosecond);

// The panel's rebuild with its sort order set: plain (the anchor) or its own.
bool PreparePanelRebuild(benchmark::State& state, bool plain)
{
    if (!Prepare(state, "VezerGameTests.WidgetBenchmarks:PreparePanel()"))
        return false;
    bool sortPlainly = plain;
    void* args[] = {&sortPlainly};
    if (!Call(Method("VezerGameTests.WidgetBenchmarks:SortPlainly(bool)"), args))
    {
        state.SkipWithError("the panel's sort order cannot be set");
        return false;
    }
    return true;
}

void BM_PanelOf500EqualDepthsRebuiltWithThePlainSort(benchmark::State& state)
{
    PairWorld world;
    if (!PreparePanelRebuild(state, true))
        return;
    MonoMethod* rebuild = Method("VezerGameTests.WidgetBenchmarks:Rebuild()");
    gPlainPanelSorts.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(rebuild)); }));
    Call(Method("VezerGameTests.WidgetBenchmarks:CleanUp()"));
}
BENCHMARK(BM_PanelOf500EqualDepthsRebuiltWithThePlainSort)->Unit(benchmark::kMicrosecond);

void BM_PanelOf500EqualDepthsRebuiltInTheOrderTaken(benchmark::State& state)
{
    PairWorld world;
    if (!PreparePanelRebuild(state, false))
        return;
    MonoMethod* rebuild = Method("VezerGameTests.WidgetBenchmarks:Rebuild()");
    int widgets = 0;
    gPlainPanelSorts.Report(state, AnchorRatio::TimePerIteration(state, [&] { widgets = CallInt(rebuild); }));
    if (widgets != 500)
        state.SkipWithError(("the panel holds " + std::to_string(widgets) + " widgets").c_str());
    Call(Method("VezerGameTests.WidgetBenchmarks:CleanUp()"));
}
BENCHMARK(BM_PanelOf500EqualDepthsRebuiltInTheOrderTaken)->Unit(benchmark::kMicrosecond);

// One battle round: frames until the round counter moves on. Each run starts the battle and runs
// its first round to learn the number of frames a round takes. The battle keeps the behaviours its
// Update pass calls and its time per frame for its floor.
MonoMethod* gRounds = nullptr;
int gRoundUpdates = 0;
double gBattleFrameSeconds = 0.0;

// The round counter, polled after every frame of the round through the runtime's unmanaged thunk:
// a call through the runtime's invoke (its wrapper look-up and the boxed result) cost about a fifth
// of an empty frame, harness work timed with the round and not with its anchor. -1 when it throws.
class RoundPoll
{
public:
    explicit RoundPoll(MonoMethod* rounds) : m_Thunk(rounds != nullptr ? reinterpret_cast<Thunk>(mono_method_get_unmanaged_thunk(rounds)) : nullptr) {}
    int operator()() const
    {
        if (m_Thunk == nullptr)
            return -1;
        MonoException* exception = nullptr;
        const int rounds = m_Thunk(&exception);
        return exception == nullptr ? rounds : -1;
    }

private:
    using Thunk = int32_t (*)(MonoException**);
    Thunk m_Thunk;
};

bool StartBattle(benchmark::State& state)
{
    if (!Prepare(state, "VezerGameTests.ModelBenchmarks:PrepareBattle()"))
        return false;
    gRounds = Method("VezerGameTests.ModelBenchmarks:Rounds()");
    // The battle's first frame places the copies; then the first round begins.
    for (int frame = 0; frame < 10 && CallInt(gRounds) < 1; ++frame)
        Frame();
    const int first = CallInt(gRounds);
    int frames = 0;
    while (CallInt(gRounds) == first && frames < 100000)
    {
        Frame();
        ++frames;
    }
    CallInt(Method("VezerGameTests.ModelBenchmarks:ClearRecords()"));
    gFramesPerRound = frames;
    return frames > 0 && frames < 100000;
}

void BM_EmptyPlayerFramesOfOneRound(benchmark::State& state)
{
    PairWorld world;
    if (!EnsureHost())
    {
        state.SkipWithError("the script host could not be set up");
        return;
    }
    // A round of five berserk heroes (1.3 s and the upkeep each) and seven monsters (1 s each)
    // is about 410 frames; the measured count replaces this once the battle has run. The anchor is
    // kept per frame, and the round reports its own time per frame over it: the two runs may take
    // different numbers of frames.
    const int frames = gFramesPerRound > 0 ? gFramesPerRound : 410;
    const LogCount log;
    gEmptyFrames.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] {
        for (int i = 0; i < frames; ++i)
            Frame();
    }) / frames);
    state.counters["frames"] = frames;
    RequireNoFaultLogged(state, log, "in the empty frames");
}
BENCHMARK(BM_EmptyPlayerFramesOfOneRound)->Unit(benchmark::kMillisecond);

void BM_BattleRoundOfFiveHeroesAgainstSevenMonsters(benchmark::State& state)
{
    PairWorld world;
    {
        const LogCount setup;
        const bool started = StartBattle(state);
        RequireNoFaultLogged(state, setup, "as the battle started");
        if (!started || state.error_occurred())
        {
            if (!state.error_occurred())
                state.SkipWithError("the battle did not run its rounds");
            return;
        }
    }
    // The game's own lines (the sound player logs each effect it plays) are counted; an error or
    // a warning fails the round.
    const LogCount log;
    // The fakes' records are emptied once a round, not every frame (which would also stop the chat
    // feed's lines every frame).
    MonoMethod* clear = Method("VezerGameTests.ModelBenchmarks:ClearRecords()");
    const RoundPoll rounds(gRounds);
    int frames = 0;
    const uint64_t callsInRuns = BehaviourRunner::GetCallsInRuns();
    const double seconds = AnchorRatio::TimePerIteration(state, [&] {
        const int round = rounds();
        while (round >= 0 && rounds() == round)
        {
            Frame();
            ++frames;
        }
        CallInt(clear);
    });
    if (frames > 0)
    {
        gBattleFrameSeconds = seconds * double(state.iterations()) / double(frames);
        gEmptyFrames.Report(state, gBattleFrameSeconds);
    }
    gRoundUpdates = CallInt(Method("VezerGameTests.ModelBenchmarks:UpdatedBehaviours()"));
    state.counters["updated"] = gRoundUpdates;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["log_lines"] = benchmark::Counter(log.Lines(), benchmark::Counter::kAvgIterations);
    RequireNoFaultLogged(state, log, "in the rounds");
    if (frames > 0)
        state.counters["calls_in_runs_per_frame"] = double(BehaviourRunner::GetCallsInRuns() - callsInRuns) / frames;
    state.counters["fighters"] = CallInt(Method("VezerGameTests.ModelBenchmarks:LivingFighters()"));
    // Heroes whose turns pass without an attack (not berserk, no menu) would leave a cheaper round.
    const int hurt = CallInt(Method("VezerGameTests.ModelBenchmarks:HurtMonsters()"));
    state.counters["hurt"] = hurt;
    if (hurt == 0)
        state.SkipWithError("the heroes hurt no monster");
    state.counters["below"] = CallInt(Method("VezerGameTests.ModelBenchmarks:FighterDescendants()"));
    // The script behaviours the player loop visits each frame (the floor of a frame's cost).
    std::vector<int> behaviours;
    state.counters["behaviours"] = FindAllObjectsOfClass(kClassMonoBehaviour, &behaviours, false);
}
BENCHMARK(BM_BattleRoundOfFiveHeroesAgainstSevenMonsters)->Unit(benchmark::kMillisecond);

// The round's floor: empty frames with as many behaviours as the round's Update pass calls, each
// with an Update that does nothing (the engine's per-behaviour call into the scripts and no script
// work), per frame over the empty frames ("ratio"); after a battle in the same run, the battle's
// frame over this one ("battle_over_floor").
void BM_EmptyUpdatesOfAsManyBehavioursAsTheRound(benchmark::State& state)
{
    PairWorld world;
    // About 26 behaviours: twelve fighters, and a picture and its flipbook for each monster.
    int updates = gRoundUpdates > 0 ? gRoundUpdates : 26;
    void* args[] = {&updates};
    if (!Prepare(state, "VezerGameTests.ModelBenchmarks:PrepareEmptyUpdates(int)", args))
        return;
    // The first frame runs their Start; every measured frame then only calls their Update.
    Frame();
    const int frames = gFramesPerRound > 0 ? gFramesPerRound : 410;
    const uint64_t callsInRuns = BehaviourRunner::GetCallsInRuns();
    const LogCount log;
    const double seconds = AnchorRatio::TimePerIteration(state, [&] {
        for (int i = 0; i < frames; ++i)
            Frame();
    }) / frames;
    RequireNoFaultLogged(state, log, "in the empty updates");
    gEmptyFrames.Report(state, seconds);
    state.counters["calls_in_runs_per_frame"] =
        double(BehaviourRunner::GetCallsInRuns() - callsInRuns) / (double(frames) * double(state.iterations()));
    if (gBattleFrameSeconds > 0.0)
        state.counters["battle_over_floor"] = gBattleFrameSeconds / seconds;
    state.counters["updated"] = updates;
}
BENCHMARK(BM_EmptyUpdatesOfAsManyBehavioursAsTheRound)->Unit(benchmark::kMillisecond);
AnchorRatio gPlainPairs;
AnchorRatio gBareMarkers;

void BM_SixtyMarkersAndTheirPathsInstantiatedBare(benchmark::State& state)
{
    PairWorld world;
    if (!Prepare(state, "VezerGameTests.TravelMapBenchmarks:PrepareMap()"))
        return;
    MonoMethod* bare = Method("VezerGameTests.TravelMapBenchmarks:MakeBare()");
    gBareMarkers.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] {
        benchmark::DoNotOptimize(CallInt(bare));
        Frame();
    }));
    Call(Method("VezerGameTests.TravelMapBenchmarks:CleanUp()"));
    Frame();
}
BENCHMARK(BM_SixtyMarkersAndTheirPathsInstantiatedBare)->Unit(benchmark::kMicrosecond);

void BM_TravelMapOpeningOnASixtyPlaceCampaign(benchmark::State& state)
{
    PairWorld world;
    if (!Prepare(state, "VezerGameTests.TravelMapBenchmarks:PrepareMap()"))
        return;
    MonoMethod* open = Method("VezerGameTests.TravelMapBenchmarks:OpenMap()");
    gBareMarkers.Report(state, AnchorRatio::TimePerIteration(state, [&] {
        benchmark::DoNotOptimize(CallInt(open));
        Frame();
    }));
    Call(Method("VezerGameTests.TravelMapBenchmarks:CleanUp()"));
    Frame();
}
BENCHMARK(BM_TravelMapOpeningOnASixtyPlaceCampaign)->Unit(benchmark::kMicrosecond);

void BM_SaverPairsWrittenWithSetString(benchmark::State& state)
{
    PairWorld world;
    const bool prepared = Prepare(state, "VezerGameTests.ServiceBenchmarks:PrepareSave()");
    if (!prepared)
        return;
    MonoMethod* write = Method("VezerGameTests.ServiceBenchmarks:PlainPairs()");
    gPlainPairs.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(write)); }));
}
BENCHMARK(BM_SaverPairsWrittenWithSetString)->Unit(benchmark::kMicrosecond);

// The floor of the save: its pairs, the list and entry texts built from their plain parts.
void BM_SaverTextsBuiltFromPlainPartsAndWrittenWithSetString(benchmark::State& state)
{
    PairWorld world;
    const bool prepared = Prepare(state, "VezerGameTests.ServiceBenchmarks:PrepareSave()");
    if (!prepared)
        return;
    MonoMethod* write = Method("VezerGameTests.ServiceBenchmarks:PlainTextsAndPairs()");
    gPlainPairs.Report(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(write)); }));
}
BENCHMARK(BM_SaverTextsBuiltFromPlainPartsAndWrittenWithSetString)->Unit(benchmark::kMicrosecond);

void BM_FullSaveOfFourHeroesAndAHundredItems(benchmark::State& state)
{
    PairWorld world;
    const bool prepared = Prepare(state, "VezerGameTests.ServiceBenchmarks:PrepareSave()");
    if (!prepared)
        return;
    MonoMethod* save = Method("VezerGameTests.ServiceBenchmarks:FullSave()");
    gPlainPairs.Report(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(CallInt(save)); }));
}
BENCHMARK(BM_FullSaveOfFourHeroesAndAHundredItems)->Unit(benchmark::kMicrosecond);
AnchorRatio gBarWrites;

// The bars' screen, the toolkit's slider and label, and the panel controller the bars read the
// fight flag from.
bool PrepareBars(benchmark::State& state, const char* preparation)
{
    if (!EnsureHost())
    {
        state.SkipWithError("the script host could not be set up");
        return false;
    }
    static const bool scripts = [] {
        for (const char* name : {"CharacterBarsScreen", "UIProgressSlider", "UILabel", "PanelController"})
            if (MonoClass* klass = gManager->GetClassInAssembly(name, "", "Assembly-CSharp.dll"))
                CreateMonoScriptForClass(klass);
            else
                return false;
        return true;
    }();
    if (!scripts)
    {
        state.SkipWithError("the bars' classes are missing");
        return false;
    }
    return Prepare(state, preparation);
}

void BM_BarsWrittenStraightIntoTheWidgetsOneFrame(benchmark::State& state)
{
    PairWorld world;
    if (!PrepareBars(state, "VezerGameTests.BarsBenchmarks:PrepareWidgets()"))
        return;
    MonoMethod* write = Method("VezerGameTests.BarsBenchmarks:WriteDirect(int)");
    Frame();
    int round = 0;
    gBarWrites.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] {
        CallInt(write, ++round);
        Frame();
    }));
    Call(Method("VezerGameTests.BarsBenchmarks:CleanUp()"));
}
BENCHMARK(BM_BarsWrittenStraightIntoTheWidgetsOneFrame)->Unit(benchmark::kMicrosecond);

void BM_PartyAndFoeBarsOneFrame(benchmark::State& state)
{
    PairWorld world;
    if (!PrepareBars(state, "VezerGameTests.BarsBenchmarks:PrepareBars()"))
        return;
    MonoMethod* step = Method("VezerGameTests.BarsBenchmarks:StepModel(int)");
    // The first frames start the screen and show the fight's foes.
    Frame();
    Frame();
    const int foes = CallInt(Method("VezerGameTests.BarsBenchmarks:ShownFoeSlots()"));
    if (foes != 7)
    {
        state.SkipWithError(("the bars show " + std::to_string(foes) + " foe slots, not 7").c_str());
        return;
    }
    int round = 0;
    gBarWrites.Report(state, AnchorRatio::TimePerIteration(state, [&] {
        CallInt(step, ++round);
        Frame();
    }));
    Call(Method("VezerGameTests.BarsBenchmarks:CleanUp()"));
}
BENCHMARK(BM_PartyAndFoeBarsOneFrame)->Unit(benchmark::kMicrosecond);
} // namespace
