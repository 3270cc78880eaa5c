// The substance system's queues and worker over the engine stand-in: what an input change and a
// rebuild request become, removal during a computation, the load-generation wait, processor usage,
// budgets and discarded rebuilds.
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Procedural/ProceduralComputation.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/LoadProgress.h"

#include "Runtime/Animation/ScopedTestManager.h"

#include "Runtime/Procedural/ProceduralTestSupport.h"

#include <chrono>
#include <thread>

using namespace ProceduralTest;

namespace
{
// Reaches the queues through the system itself and reads results from the uploads the test device
// recorded.
class SubstanceSystemTest : public ProceduralFixture
{
protected:
    SubstanceSystem& System() { return *GetSubstanceSystem(); }
    // Lets the worker finish the empty steps of its last wake, so that it sleeps until the next
    // update wakes it.
    static void LetWorkerSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }
    // Rows are packed at four bytes a pixel, so (4, 4) at width 8 starts at (4 * 8 + 4) * 4 = 144.
    // The width must be that of the upload, and nothing checks that the position lies inside the
    // data.
    static std::vector<uint8_t> Pixel(const std::vector<uint8_t>& data, int x, int y, int width = 8)
    {
        const size_t at = (size_t(y) * width + x) * 4;
        return std::vector<uint8_t>(data.begin() + at, data.begin() + at + 4);
    }
};

// The checker starts out with red as colour A and blue as colour B; green is only ever set by a
// test.
const std::vector<uint8_t> kRed = {255, 0, 0, 255};
const std::vector<uint8_t> kBlue = {0, 0, 255, 255};
const std::vector<uint8_t> kGreen = {0, 255, 0, 255};
} // namespace

TEST_F(SubstanceSystemTest, LinksComputesAndUploadsTheChecker)
{
    ProceduralMaterial* material = NewMaterial({kChecker});
    ProceduralTexture* texture = material->GetGeneratedTextures()[0];
    Generate(*material);
    ASSERT_NE(material->GetRenderHandle(), nullptr);
    EXPECT_TRUE(texture->HasBeenGenerated());
    const auto uploads = m_Device.UploadsOf(texture->GetTextureID());
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].width, 8);
    EXPECT_EQ(uploads[0].height, 8);
    EXPECT_EQ(uploads[0].format, kTexFormatRGBA32);
    // 8, 4, 2 and 1 pixels a side.
    EXPECT_EQ(uploads[0].mipCount, 4);
    // Two tiles a side: colour A, then colour B four pixels on.
    EXPECT_EQ(Pixel(uploads[0].data, 0, 0), kRed);
    EXPECT_EQ(Pixel(uploads[0].data, 4, 0), kBlue);
    // One tile right and one tile down: the two changes of colour cancel out.
    EXPECT_EQ(Pixel(uploads[0].data, 4, 4), kRed);
    EXPECT_TRUE(System().IsIdle());
}

// A changed input waits in a pending list until a rebuild takes it along. An update that finds no
// rebuild for it throws it away.
TEST_F(SubstanceSystemTest, AnInputWithoutARebuildLeavesNoTraceAndOneWithARebuildIsComputed)
{
    ProceduralMaterial* material = NewMaterial({kChecker});
    ProceduralTexture* texture = material->GetGeneratedTextures()[0];
    Generate(*material);
    const float green[4] = {0, 1, 0, 1};

    material->SetInputVector("colourA", green);
    EXPECT_EQ(System().GetPendingInputsSize(), 1);
    System().Update(false);
    EXPECT_EQ(System().GetPendingInputsSize(), 0);
    // Still the red of the start: green would have made this component 0. The material's own value
    // does not change until the rebuild takes the input.
    EXPECT_EQ(material->FindInput("colourA")->value.scalar[0], 1.0f);
    Generate(*material);
    // Generating again does not bring the dropped green back.
    EXPECT_EQ(Pixel(LastPixels(*texture), 0, 0), kRed);

    material->SetInputVector("colourA", green);
    // The rebuild comes after the input and before any update, so the pending value goes into its
    // job.
    material->RebuildTextures();
    System().WaitForMaterial(*material);
    EXPECT_EQ(Pixel(LastPixels(*texture), 0, 0), kGreen);
    EXPECT_EQ(material->FindInput("colourA")->value.scalar[1], 1.0f);
}

TEST_F(SubstanceSystemTest, TwoRebuildRequestsBeforeTheWorkerRunsAreOneJob)
{
    ProceduralMaterial* material = NewMaterial({kChecker});
    Generate(*material);
    // A worker still awake could take the first request before the second is made, and the queue
    // size below would depend on timing.
    LetWorkerSettle();
    // The counter runs on for as long as the render handle lives, so only its growth says
    // something about the requests.
    const uint32_t before = GetRenderCounters(material->GetRenderHandle()).outputs;
    const float green[4] = {0, 1, 0, 1};
    material->SetInputVector("colourA", green);
    material->RebuildTextures();
    material->RebuildTextures();
    EXPECT_EQ(System().GetRebuildQueueSize(), 1);
    System().WaitForMaterial(*material);
    // Two requests, one queued job, one output computed.
    EXPECT_EQ(GetRenderCounters(material->GetRenderHandle()).outputs, before + 1);
    // A rebuild that changes nothing computes nothing.
    material->RebuildTextures();
    System().WaitForMaterial(*material);
    EXPECT_EQ(GetRenderCounters(material->GetRenderHandle()).outputs, before + 1);
}

TEST_F(SubstanceSystemTest, DestroyingAMaterialWaitsForItsComputationAndItsResultsNeverUpload)
{
    ProceduralMaterial* material = NewMaterial({kChecker, kNoise});
    Generate(*material);
    ProceduralTexture* texture = material->GetGeneratedTextures()[1];
    // Taken before the large job, so that an upload of its result would show as one more.
    const size_t uploads = m_Device.UploadsOf(texture->GetTextureID()).size();
    // 2048 x 2048 noise takes long enough to be caught in the middle.
    const float large[4] = {11, 11, 0, 0};
    material->SetInputVector("$outputsize", large);
    material->RebuildTextures();
    // Wakes the worker, which then takes the job on its own thread.
    System().Update(false);
    // The limit turns a job that never starts into a failed check below instead of an endless
    // loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (System().GetCurrentJobMaterial() != material && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(System().GetCurrentJobMaterial(), material);

    // Returns only after the worker has let go of the material, so the current job is empty right
    // afterwards. The pointer must not be used from here on.
    DestroyObjectNow(material);
    EXPECT_EQ(System().GetCurrentJobMaterial(), nullptr);
    // This update would upload finished results, but those of a destroyed material have been
    // dropped.
    System().Update(false);
    EXPECT_EQ(m_Device.UploadsOf(texture->GetTextureID()).size(), uploads);
    // The texture outlives its material and must not keep pointing to it.
    EXPECT_EQ(texture->GetMaterial(), nullptr);
    EXPECT_TRUE(System().IsIdle());
}

TEST_F(SubstanceSystemTest, TheLoadGenerationWaitLinksAndComputesWithProgress)
{
    // Opens a new generation first, since a material belongs to the one current at its creation.
    System().AdvanceLoadGeneration();
    ProceduralMaterial* material = NewMaterial({kChecker});
    EXPECT_EQ(material->GetMaterialLoadGeneration(), System().GetLoadGeneration());
    System().QueueLink(*material);
    EXPECT_FALSE(System().IsLoadGenerationDone());
    LoadProgress progress;
    // No update is called in this test: the wait itself has to carry the queued material through
    // linking, computing and upload.
    System().WaitForLoadGeneration(&progress);
    EXPECT_TRUE(System().IsLoadGenerationDone());
    EXPECT_EQ(progress.total, 1.0f);
    // Progress has to end at its total, or a loading bar would stop short.
    EXPECT_EQ(progress.done, 1.0f);
    EXPECT_NE(material->GetRenderHandle(), nullptr);
    EXPECT_TRUE(material->GetGeneratedTextures()[0]->HasBeenGenerated());
}

TEST_F(SubstanceSystemTest, ProcessorUsageSetsTheCoreBytesAndTheBudgetTheirBytes)
{
    struct Case
    {
        int usage;
        std::vector<int> usable; // cores of 0 to 5 marked 9
    };
    // With six cores, usage 1 leaves core 0, usage 2 the first half, and both 0 and 3 all of them.
    const Case cases[] = {{0, {0, 1, 2, 3, 4, 5}}, {1, {0}}, {2, {0, 1, 2}}, {3, {0, 1, 2, 3, 4, 5}}};
    for (const Case& c : cases)
    {
        uint8_t options[kSubstanceRenderOptionsSize];
        FillSubstanceRenderOptions(options, c.usage, 6, 0x10000000u);
        for (int core = 0; core < 6; ++core)
        {
            // Usable cores are marked 9 and the others 1, in one byte a core from offset 4.
            const bool usable = std::find(c.usable.begin(), c.usable.end(), core) != c.usable.end();
            EXPECT_EQ(options[4 + core], usable ? 9 : 1) << "usage " << c.usage << " core " << core;
        }
        uint32_t budget;
        // Copied out because a byte array need not be aligned for a 32-bit read.
        std::memcpy(&budget, options + 68, 4);
        EXPECT_EQ(budget, 0x10000000u);
        EXPECT_EQ(options[0] | options[36] | options[72], 0);
    }
    // Levels 0 to 2 double from 128 to 512 MiB and level 3 gives 0. A level outside 0 to 3, above
    // or below, gives 1.
    const std::pair<int, uint32_t> levels[] = {{0, 0x8000000u}, {1, 0x10000000u}, {2, 0x20000000u}, {3, 0u}, {4, 1u}, {-1, 1u}};
    for (const auto& [level, bytes] : levels)
        EXPECT_EQ(SubstanceBudgetBytes(level), bytes) << level;

    // Through the system: usage 1 on any device keeps only core 0.
    ProceduralMaterial* material = NewMaterial({kChecker});
    Generate(*material);
    const int stored = System().GetProcessorUsage();
    {
        // The usage is shared by the whole system, so the scope puts the old value back at its
        // end.
        ProcessorUsageScope scope(kProceduralProcessorUsageHalf);
        material->SetCacheSize(1);
        // Has to run inside the scope, because the core bytes are filled from the usage in force
        // at this moment. They stay in the render handle after the scope has ended.
        System().ApplyMemoryBudget(*material, false, false);
    }
    EXPECT_EQ(System().GetProcessorUsage(), stored);
    const SubstanceRenderCounters counters = GetRenderCounters(material->GetRenderHandle());
    EXPECT_EQ(counters.cores[0], 9);
    EXPECT_EQ(counters.cores[1], 1);
    EXPECT_EQ(counters.budget, 0x10000000u);
}

TEST_F(SubstanceSystemTest, CacheSizeAnswersTheBudgetLevel)
{
    ProceduralMaterial* material = NewMaterial({kChecker});
    material->SetCacheSize(1);
    EXPECT_EQ(material->GetCacheSize(), 4); // unlinked: nothing changes
    Generate(*material);
    // The answer is one above the size and stops at 3, so sizes 2 and 3 both answer 3. Sizes out
    // of range answer 0.
    const std::pair<int, int> levels[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {4, 0}, {-3, 0}};
    for (const auto& [size, level] : levels)
    {
        material->SetCacheSize(size);
        EXPECT_EQ(material->GetCacheSize(), level) << size;
        // The size is stored as given, even -3; only the answer is mapped.
        EXPECT_EQ(material->GetData()->cacheSize, size);
    }
    // A raise adds one level.
    material->GetData()->budgetLevel = 1;
    System().ApplyMemoryBudget(*material, true, true);
    // From level 1 to 2, and so from 256 to 512 MiB in the render handle.
    EXPECT_EQ(material->GetData()->budgetLevel, 2);
    EXPECT_EQ(GetRenderCounters(material->GetRenderHandle()).budget, 0x20000000u);
}

// The last animation time serves as a probe: it changes only if an update feeds the material its
// time.
TEST_F(SubstanceSystemTest, DiscardingRebuildsEmptiesTheQueueAndFeedsNoTime)
{
    ScopedTestManager<TimeManager> time(kTimeManagerSlot);
    time->SetTime(0.0);
    ProceduralMaterial* material = NewMaterial({kChecker}, 1, kProceduralAnimated);
    Generate(*material);
    System().RegisterAnimated(*material);
    LetWorkerSettle();
    // With the clock at 0, no update could feed -1, so finding it later proves that nothing was
    // fed.
    material->SetLastAnimationTime(-1.0f);
    material->RebuildTextures();
    ASSERT_EQ(System().GetRebuildQueueSize(), 1);
    System().Update(true);
    EXPECT_EQ(System().GetRebuildQueueSize(), 0);
    EXPECT_EQ(material->GetLastAnimationTime(), -1.0f);
    System().Update(false);
    // The same material is fed by an ordinary update, so it was the discarding that held the time
    // back above.
    EXPECT_NE(material->GetLastAnimationTime(), -1.0f);
}

// Calls UpdateAnimation directly with times of its own, so neither the time manager nor the worker
// takes part.
TEST_F(SubstanceSystemTest, TimeIsFedAtTheUpdateRateAndAtOnceWhenItGoesBack)
{
    ProceduralMaterial* material = NewMaterial({kChecker}, 0, kProceduralAnimated);
    material->SetAnimationUpdateRate(42);
    std::vector<int> fedAtHundredths;
    for (int frame = 0; frame <= 7; ++frame)
    {
        const float time = 0.02f * float(frame);
        const float before = material->GetLastAnimationTime();
        UpdateAnimation(*material, time);
        if (material->GetLastAnimationTime() != before)
            fedAtHundredths.push_back(frame * 2);
    }
    // The rate of 42 acts as 0.042 seconds. 0.02 and 0.04 are too early and 0.06 is fed; counted
    // from there, 0.10 is only 0.04 later, so the next is 0.12.
    EXPECT_EQ(fedAtHundredths, (std::vector<int>{6, 12}));
    EXPECT_FLOAT_EQ(material->FindInput("$time")->value.scalar[0], 0.12f);
    UpdateAnimation(*material, 0.05f);
    // 0.05 lies before the 0.12 fed last, so it is taken without waiting for the interval.
    // Otherwise the animation would stand still until time had caught up.
    EXPECT_FLOAT_EQ(material->FindInput("$time")->value.scalar[0], 0.05f);
    material->SetAnimationUpdateRate(0);
    UpdateAnimation(*material, 1.0f);
    // A rate of 0 stops the feeding altogether: even 1.0 leaves the input at 0.05.
    EXPECT_FLOAT_EQ(material->FindInput("$time")->value.scalar[0], 0.05f);
}
