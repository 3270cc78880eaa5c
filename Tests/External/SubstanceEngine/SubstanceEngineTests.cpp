/*
 * Runs a small tile graph through the whole engine: its package is pushed to a linker, chosen
 * outputs are linked, and a render handle made from the linked bytes computes textures whose
 * pixels are compared with worked values. Linking gives outputs and inputs new identifiers, so
 * tests translate package identifiers through what the renumber callback recorded, and find an
 * input's index before queuing a value for it. The callbacks are plain functions that record into
 * globals, which the fixture clears before each test. Other tests feed cut, spoilt and mutated
 * bytes to the package and linked data readers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"
#include "External/SubstanceEngine/SubstancePackage.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/SubstanceEngineFuzzTargets.h"

#include "External/SubstanceEngine/TilesGraph.h"

using namespace TilesGraph;

namespace
{
// One call of the renumber callback. Kind 0 is an output and kind 1 an input; before is the
// identifier used with the linker, after the one the render handle knows.
struct Renumbered
{
    uint32_t kind, before, after;
};
std::vector<Renumbered> gRenumbered;
// Entries stay in call order, which the renumbering test relies on. A second link appends to the
// list, so clear it first when comparing two links.
void RecordRenumber(SubstanceLinkerContext*, uint32_t kind, uint32_t before, uint32_t after)
{
    gRenumbered.push_back({kind, before, after});
}

// Holds output indices in the linked data, not identifiers, in the order they became ready.
std::vector<uint32_t> gReady;
void RecordReady(SubstanceRenderHandle*, uint32_t index)
{
    gReady.push_back(index);
}
int gRaised = 0;
// Only counts. It leaves the budget as it is, so a test can see that the computation still
// finishes.
void RecordRaise(SubstanceRenderHandle*)
{
    ++gRaised;
}
int gAllocations = 0, gFrees = 0;
void* CountingMalloc(size_t size, size_t alignment)
{
    ++gAllocations;
    return ::operator new(size, std::align_val_t(alignment));
}
// The callback is not told the alignment, so 16 is written here. Aligned delete must name the
// alignment given to new, so this pairs with CountingMalloc only for requests of 16. Tests also
// call it directly for buffers they fetched, and those calls count in gFrees too.
void CountingFree(void* pointer)
{
    ++gFrees;
    ::operator delete(pointer, std::align_val_t(16));
}
uint32_t gImageInput = ~0u;
int32_t gImageWidth = 0;
// Global because its address is queued as the input's value and ProvideImage completes it later,
// during the computation.
SubstanceTextureInput gImageRecord = {};
// Two by two RGBA pixels: white, black in the first row and black, white in the second.
uint8_t gImagePixels[16] = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
// Supplies the pixels at the moment the engine asks for them; until then the queued record has a
// null buffer. The width is copied out with memcpy because a byte pointer promises no alignment
// for an int32_t.
void ProvideImage(SubstanceRenderHandle*, void*, uint32_t input, void*, const uint8_t* descriptor)
{
    gImageInput = input;
    std::memcpy(&gImageWidth, descriptor + 12, 4);
    gImageRecord.buffer = gImagePixels;
}

// A linker with the test package pushed, the callback recording; released with the fixture.
class SubstanceEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals outlive each fixture object, so what an earlier test recorded has to be
        // dropped here.
        gRenumbered.clear();
        gReady.clear();
        gRaised = gAllocations = gFrees = 0;
        m_Package = WriteSubstancePackage(TestPackage());
        ASSERT_EQ(0, CreateLinkerContext(&m_LinkerContext, kSubstanceLinkerVersion, kSubstanceLinkerEngineCode));
        // Set before any link, since the identifiers are only reported while linking and every
        // later lookup depends on them.
        ASSERT_EQ(0, SetLinkerCallback(m_LinkerContext, kSubstanceLinkerCallbackRenumber, RecordRenumber));
        ASSERT_EQ(0, CreateLinkerHandle(&m_Linker, m_LinkerContext));
        ASSERT_EQ(0, PushLinkerPackage(m_Linker, m_Package.data(), m_Package.size()));
        ASSERT_EQ(0, CreateRenderContext(&m_RenderContext, this, kSubstanceRenderVersion, 0));
        // One setter takes every kind of callback through a cast, so the compiler cannot check the
        // signatures. Each function must match its callback number by hand.
        SetRenderCallback(m_RenderContext, kSubstanceCallbackOutputReady, reinterpret_cast<SubstanceCallback>(RecordReady));
        SetRenderCallback(m_RenderContext, kSubstanceCallbackRaiseBudget, reinterpret_cast<SubstanceCallback>(RecordRaise));
        SetRenderCallback(m_RenderContext, kSubstanceCallbackMalloc, reinterpret_cast<SubstanceCallback>(CountingMalloc));
        SetRenderCallback(m_RenderContext, kSubstanceCallbackFree, reinterpret_cast<SubstanceCallback>(CountingFree));
        SetRenderCallback(m_RenderContext, kSubstanceCallbackInputImage, reinterpret_cast<SubstanceCallback>(ProvideImage));
    }
    void TearDown() override
    {
        // The failure switch is not tied to a handle, so it is cleared here in case a test stopped
        // before doing so itself.
        SetFailingSubstanceOperation(nullptr);
        // Still null when a test ended before Link created it. The handle goes before the context
        // it was created from, and the linker handle likewise.
        if (m_Render)
            ReleaseRenderHandle(m_Render);
        ReleaseRenderContext(m_RenderContext);
        ReleaseLinkerHandle(m_Linker);
        ReleaseLinkerContext(m_LinkerContext);
    }

    // Each entry names a source output, one of its channels, and the values that channel's 0 and 1
    // are mapped to. The pair 0, 1 leaves a channel unchanged, while 1, 0 would invert it.
    static SubstanceChannelLayout IdentityLayout(uint32_t output)
    {
        SubstanceChannelLayout layout = {};
        for (uint32_t c = 0; c < 4; ++c)
            layout.entries[c] = {output, c, 0, 1};
        return layout;
    }
    // The checker in that format, channels as they are; the new identifier.
    uint32_t FormatChecker(uint32_t format)
    {
        const SubstanceChannelLayout layout = IdentityLayout(kChecker);
        uint32_t formatted = 0;
        EXPECT_EQ(0, OverrideOutputFormat(m_Linker, &formatted, kChecker, format, 0, 2, &layout));
        return formatted;
    }
    // Selects the outputs, links and creates the render handle.
    void Link(std::initializer_list<uint32_t> outputs)
    {
        // Without the clear, outputs selected earlier would be linked as well and the output
        // indices would shift.
        ASSERT_EQ(0, SelectLinkerOutputs(m_Linker, kSubstanceLinkerSelectClear, 0));
        for (uint32_t output : outputs)
            ASSERT_EQ(0, SelectLinkerOutputs(m_Linker, kSubstanceLinkerSelectSelect, output));
        const uint8_t* data = nullptr;
        size_t size = 0;
        ASSERT_EQ(0, LinkSubstances(m_Linker, &data, &size));
        // m_Render is overwritten without a release, so call Link once per test. To link again,
        // call LinkSubstances directly.
        ASSERT_EQ(0, CreateRenderHandle(&m_Render, m_RenderContext, data, size, 0));
    }
    // The linked identifier the callback gave the package identifier.
    uint32_t LinkedIdentifier(uint32_t kind, uint32_t before) const
    {
        for (const Renumbered& entry : gRenumbered)
            if (entry.kind == kind && entry.before == before)
                return entry.after;
        // 0 can stand for "not found" because the package reader refuses an identifier of 0.
        return 0;
    }
    // Computes the output alone and fetches it; the caller frees the buffer.
    SubstanceTextureResult Compute(uint32_t linkedOutput)
    {
        SubstanceTextureResult result = {};
        EXPECT_EQ(0, QueueOutputs(m_Render, kSubstanceQueueOutputsFlag, &linkedOutput, 1, 0));
        EXPECT_EQ(0, RunComputation(m_Render, 0));
        // The fetch has to come before EndBatch, which frees whatever was not fetched. Once
        // fetched, the buffer outlives the batch and belongs to the caller.
        EXPECT_EQ(0, FetchOutputs(m_Render, kSubstanceFetchFlag, linkedOutput, 1, &result));
        EXPECT_EQ(0, EndBatch(m_Render));
        return result;
    }
    // Reads from the first level only, at four bytes a pixel, so it does not suit block formats.
    // In an 8-pixel-wide result, pixel (4, 0) starts at byte 16 and (0, 7) at byte 224.
    uint32_t Pixel(const SubstanceTextureResult& result, uint32_t x, uint32_t y) const
    {
        uint32_t value;
        std::memcpy(&value, static_cast<const uint8_t*>(result.buffer) + (size_t(y) * result.width + x) * 4, 4);
        return value;
    }
    // Values are queued by index while linking reports identifiers, so this walks the described
    // inputs to join the two. A non-zero return from DescribeInput ends the list, and an input
    // that was fixed before linking gives ~0u.
    uint32_t DescribedIndex(uint32_t linkedIdentifier) const
    {
        SubstanceInputDescription description;
        for (uint32_t i = 0; DescribeInput(m_Render, i, &description) == 0; ++i)
            if (description.identifier == linkedIdentifier)
                return i;
        return ~0u;
    }

    std::vector<uint8_t> m_Package;
    SubstanceLinkerContext* m_LinkerContext = nullptr;
    SubstanceLinkerHandle* m_Linker = nullptr;
    SubstanceRenderContext* m_RenderContext = nullptr;
    SubstanceRenderHandle* m_Render = nullptr;
};

constexpr uint32_t kRed = 0xFF0000FFu, kBlue = 0xFFFF0000u; // RGBA bytes read as little-endian words
} // namespace

TEST(SubstancePackage, RoundTripsAndRefusesEveryCutAndBadField)
{
    const std::vector<uint8_t> bytes = WriteSubstancePackage(TestPackage());
    SubstancePackage read;
    std::string error;
    ASSERT_TRUE(ReadSubstancePackage(bytes.data(), bytes.size(), read, error)) << error;
    ASSERT_EQ(1u, read.graphs.size());
    EXPECT_EQ("tiles", read.graphs[0].name);
    ASSERT_NE(nullptr, read.graphs[0].FindInput("$outputsize"));
    // Defaults are stored as floats even for integer inputs. The size is an exponent of two, so 3
    // means 8 pixels.
    EXPECT_EQ(3.0f, read.graphs[0].FindInput("$outputsize")->defaultValue[1]);
    EXPECT_EQ(kSubstanceGeneratorNoise, read.graphs[0].FindOutput(kNoise)->generator);
    // Every shorter prefix, the empty one included, must be refused. One that passed would mean
    // the reader had missed the end of its data.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(ReadSubstancePackage(bytes.data(), cut, read, error)) << cut;

    struct Case
    {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so each case can carry
        // its own edit.
        void (*spoil)(SubstancePackage&);
    };
    const Case cases[] = {
        {"input type 6", [](SubstancePackage& p) { p.graphs[0].inputs[0].type = 6; }},
        {"generator 9", [](SubstancePackage& p) { p.graphs[0].outputs[0].generator = 9; }},
        {"missing input", [](SubstancePackage& p) { p.graphs[0].outputs[0].inputs[3] = 77; }},
        {"identifier 0", [](SubstancePackage& p) { p.graphs[0].inputs[1].identifier = 0; }},
    };
    // The spoilt package still goes through the writer, so its bytes are well formed and the
    // reader has to notice the one bad value itself.
    for (const Case& entry : cases)
    {
        SubstancePackage spoilt = TestPackage();
        entry.spoil(spoilt);
        const std::vector<uint8_t> spoiltBytes = WriteSubstancePackage(spoilt);
        EXPECT_FALSE(ReadSubstancePackage(spoiltBytes.data(), spoiltBytes.size(), read, error)) << entry.name;
    }
}

TEST_F(SubstanceEngineTest, LinkRenumbersSelectedOutputsAndTheirGraphsInputs)
{
    // Kept beside the call to FormatChecker so that the refusals below differ from an accepted
    // override in one argument or one entry.
    SubstanceChannelLayout layout = IdentityLayout(kChecker);
    const uint32_t formatted = FormatChecker(kSubstanceFormatPVRTC4);
    EXPECT_NE(kChecker, formatted);
    // Codes the engine has no storage for are refused, as is a layout naming another graph's output.
    uint32_t refused = 0;
    EXPECT_NE(0, OverrideOutputFormat(m_Linker, &refused, kChecker, 17, 0, 2, &layout));
    layout.entries[3].output = 999;
    EXPECT_NE(0, OverrideOutputFormat(m_Linker, &refused, kChecker, 0, 0, 2, &layout));

    Link({formatted, kNoise});
    const std::vector<Renumbered> first = gRenumbered;
    // Two outputs and seven inputs. Both outputs come from the same graph, and its inputs are
    // reported once, not once per output.
    ASSERT_EQ(2u + 7u, first.size());
    EXPECT_EQ(0u, first[0].kind);
    EXPECT_EQ(formatted, first[0].before);
    EXPECT_EQ(kNoise, first[1].before);
    // Outputs are reported before inputs, so the first input is the third entry.
    EXPECT_EQ(1u, first[2].kind);
    SubstanceOutputDescription output;
    ASSERT_EQ(0, DescribeOutput(m_Render, 0, &output));
    EXPECT_EQ(first[0].after, output.identifier);
    EXPECT_EQ(kSubstanceFormatPVRTC4, output.format);
    // Two outputs are linked, with indices 0 and 1, so index 2 is the first one past the end.
    EXPECT_NE(0, DescribeOutput(m_Render, 2, &output));

    // Linking the same selection again gives the same numbers.
    gRenumbered.clear();
    // Calls the linker directly, because Link would create a second render handle over the first.
    const uint8_t* data;
    size_t size;
    ASSERT_EQ(0, LinkSubstances(m_Linker, &data, &size));
    ASSERT_EQ(first.size(), gRenumbered.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].after, gRenumbered[i].after);
}

TEST_F(SubstanceEngineTest, FixedInputIsBakedAndNoLongerDescribed)
{
    // Exponents again: 2^1 by 2^1 gives a texture of 2 x 2 pixels instead of the default 8 x 8.
    const int32_t size[4] = {1, 1, 0, 0};
    ASSERT_EQ(0, FixInputValue(m_Linker, kSize, size));
    // An identifier that no input has is refused rather than ignored.
    EXPECT_NE(0, FixInputValue(m_Linker, 999, size));
    Link({kChecker});
    SubstanceInputDescription description;
    uint32_t described = 0;
    for (; DescribeInput(m_Render, described, &description) == 0; ++described)
        EXPECT_NE(LinkedIdentifier(1, kSize), description.identifier);
    // The graph has seven inputs and the fixed one is gone.
    EXPECT_EQ(6u, described);
    const SubstanceTextureResult result = Compute(LinkedIdentifier(0, kChecker));
    EXPECT_EQ(2, result.width);
    EXPECT_EQ(2, result.height);
    CountingFree(result.buffer);
}

TEST_F(SubstanceEngineTest, CheckerComputesTilesAtOutputSizeWithAFullChain)
{
    Link({kChecker});
    const SubstanceTextureResult result = Compute(LinkedIdentifier(0, kChecker));
    ASSERT_NE(nullptr, result.buffer);
    EXPECT_EQ(8, result.width);
    EXPECT_EQ(8, result.height);
    EXPECT_EQ(kSubstanceFormatRGBA32, result.format);
    EXPECT_EQ(0, result.mipCount);
    // The cells are 4 pixels wide here, so (3, 3) is the last pixel of the first red cell and (4,
    // 0) the first of the blue one beside it. (7, 7) lies in the diagonal cell, which is red
    // again.
    EXPECT_EQ(kRed, Pixel(result, 0, 0));
    EXPECT_EQ(kRed, Pixel(result, 3, 3));
    EXPECT_EQ(kBlue, Pixel(result, 4, 0));
    EXPECT_EQ(kBlue, Pixel(result, 0, 7));
    EXPECT_EQ(kRed, Pixel(result, 7, 7));
    // Level 1 (4 x 4) follows the 8 x 8 level: its pixels are the 2 x 2 averages.
    uint32_t level1;
    // The levels lie one after another without a gap, so level 1 starts at byte 8 * 8 * 4 = 256.
    std::memcpy(&level1, static_cast<uint8_t*>(result.buffer) + 8 * 8 * 4, 4);
    EXPECT_EQ(kRed, level1);
    // The buffer came from callback 5, and callback 2 told of output 0; the caller frees it.
    EXPECT_EQ(1, gAllocations);
    // The braces make a vector with the single element 0, not an empty one.
    EXPECT_EQ(std::vector<uint32_t>{0}, gReady);
    CountingFree(result.buffer);
}

TEST_F(SubstanceEngineTest, QueuedValuesChangeTheComputationAndHintsOnlyCount)
{
    Link({kChecker});
    const float green[4] = {0, 1, 0, 1};
    const int32_t tiles = 1;
    const uint32_t colourA = DescribedIndex(LinkedIdentifier(1, kColourA));
    // A hint carries no value, so null is allowed here and only the counter moves.
    EXPECT_EQ(0, QueueInputValue(m_Render, kSubstanceHintFlag, colourA, kSubstanceInputFloat4, nullptr, 0));
    EXPECT_EQ(1u, GetRenderCounters(m_Render).hints);
    EXPECT_EQ(0, QueueInputValue(m_Render, 0, colourA, kSubstanceInputFloat4, green, 0));
    EXPECT_EQ(0, QueueInputValue(m_Render, 0, DescribedIndex(LinkedIdentifier(1, kTiles)), kSubstanceInputInt1, &tiles, 0));
    // A value of the wrong type is refused.
    EXPECT_NE(0, QueueInputValue(m_Render, 0, colourA, kSubstanceInputInt1, &tiles, 0));
    const SubstanceTextureResult result = Compute(LinkedIdentifier(0, kChecker));
    // With one tile the whole texture is a single cell of colour A. Both corners checked were blue
    // with the default tiles, so they show the new tile count as well as the new colour.
    EXPECT_EQ(0xFF00FF00u, Pixel(result, 7, 0));
    EXPECT_EQ(0xFF00FF00u, Pixel(result, 0, 7));
    CountingFree(result.buffer);
}

TEST_F(SubstanceEngineTest, NoiseFollowsSeedAndTimeShiftsItByOneCellASecond)
{
    Link({kNoise});
    const uint32_t noise = LinkedIdentifier(0, kNoise);
    const uint32_t seedIndex = DescribedIndex(LinkedIdentifier(1, kSeed));
    const uint32_t timeIndex = DescribedIndex(LinkedIdentifier(1, kTime));
    // Queues both values on every call, so no result depends on what an earlier call left behind.
    // The pixels are copied out before the buffer is freed.
    const auto computeWith = [&](int32_t seed, float time) {
        QueueInputValue(m_Render, 0, seedIndex, kSubstanceInputInt1, &seed, 0);
        QueueInputValue(m_Render, 0, timeIndex, kSubstanceInputFloat1, &time, 0);
        SubstanceTextureResult result = Compute(noise);
        std::vector<uint32_t> pixels;
        for (uint32_t i = 0; i < 64; ++i)
            pixels.push_back(Pixel(result, i % 8, i / 8));
        CountingFree(result.buffer);
        return pixels;
    };
    // Seed 0 is computed twice so that the difference seen with seed 1 cannot come from noise that
    // changes on every run.
    const std::vector<uint32_t> seed0 = computeWith(0, 0), again = computeWith(0, 0), seed1 = computeWith(1, 0);
    EXPECT_EQ(seed0, again);
    EXPECT_NE(seed0, seed1);
    // At 8 pixels and 8 cells, one second moves the lattice one pixel to the left.
    const std::vector<uint32_t> shifted = computeWith(0, 1);
    // Column x after the shift is compared with column x + 1 before it. The loop stops at 6
    // because column 7 would need a column 8 in the first texture.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 7; ++x)
            EXPECT_EQ(seed0[y * 8 + x + 1], shifted[y * 8 + x]);
}

TEST_F(SubstanceEngineTest, ValuesBeyondTheirRangeTakeTheNearestOrNeutralOne)
{
    // Integers are held as floats: int's largest value becomes 2^31, one past the range.
    Link({kChecker, kNoise});
    // The exponents are held to 0 through 12: the smallest int gives 2^0 = 1 pixel and the largest
    // 2^12 = 4096.
    const int32_t extremeSize[2] = {INT32_MIN, INT32_MAX};
    ASSERT_EQ(0, QueueInputValue(m_Render, 0, DescribedIndex(LinkedIdentifier(1, kSize)), kSubstanceInputInt2, extremeSize, 0));
    SubstanceTextureResult result = Compute(LinkedIdentifier(0, kChecker));
    EXPECT_EQ(1, result.width);
    EXPECT_EQ(4096, result.height);
    CountingFree(result.buffer);

    // Queued values last beyond a batch, so the size goes back to 8 x 8 before noiseAt reads 64
    // pixels. The extreme seed likewise stays in force for every call of noiseAt below.
    const int32_t size[2] = {3, 3}, extremeSeed = INT32_MAX;
    QueueInputValue(m_Render, 0, DescribedIndex(LinkedIdentifier(1, kSize)), kSubstanceInputInt2, size, 0);
    QueueInputValue(m_Render, 0, DescribedIndex(LinkedIdentifier(1, kSeed)), kSubstanceInputInt1, &extremeSeed, 0);
    const uint32_t timeIndex = DescribedIndex(LinkedIdentifier(1, kTime));
    const auto noiseAt = [&](float time) {
        QueueInputValue(m_Render, 0, timeIndex, kSubstanceInputFloat1, &time, 0);
        SubstanceTextureResult noise = Compute(LinkedIdentifier(0, kNoise));
        std::vector<uint32_t> pixels;
        for (uint32_t i = 0; i < 64; ++i)
            pixels.push_back(Pixel(noise, i % 8, i / 8));
        CountingFree(noise.buffer);
        return pixels;
    };
    // A time that is not finite is time 0; the lattice repeats every 8 seconds, however late
    // (2^23 + 3 and 2^70 are exact floats).
    const std::vector<uint32_t> atZero = noiseAt(0);
    EXPECT_EQ(atZero, noiseAt(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(atZero, noiseAt(std::numeric_limits<float>::quiet_NaN()));
    // 2^70 is a multiple of 8, so it falls on the same lattice as time 0.
    EXPECT_EQ(atZero, noiseAt(0x1p70f));
    // 8388611 is 2^23 + 3 and 2^23 is a multiple of 8, which leaves 3.
    EXPECT_EQ(noiseAt(3), noiseAt(8388611.0f));
}

TEST_F(SubstanceEngineTest, ImageInputIsAskedForAndTinted)
{
    Link({kTinted});
    // Describes a 2 x 2 image whose buffer is null until ProvideImage sets it, so correct pixels
    // below prove that the callback was asked.
    gImageRecord = {nullptr, 2, 2, 0, 0, 1, {}};
    const uint32_t image = DescribedIndex(LinkedIdentifier(1, kImage));
    ASSERT_EQ(0, QueueInputValue(m_Render, 0, image, kSubstanceInputImage, &gImageRecord, 0));
    const SubstanceTextureResult result = Compute(LinkedIdentifier(0, kTinted));
    // Starts as 0, so 2 shows that the callback received a descriptor of this image.
    EXPECT_EQ(2, gImageWidth);
    EXPECT_EQ(kRed, Pixel(result, 0, 0));       // white times red
    // The 2 x 2 image is stretched over 8 x 8 pixels, so (7, 0) falls on its second pixel.
    EXPECT_EQ(0xFF000000u, Pixel(result, 7, 0)); // black
    CountingFree(result.buffer);
}

TEST_F(SubstanceEngineTest, LayoutLevelsAndOtherOutputsChannels)
{
    uint32_t formatted = 0;
    // An entry maps a channel value v to low + v * (high - low). For the lifted green, v = 0 gives
    // 0.5, which is stored as 128.
    SubstanceChannelLayout layout = {};
    layout.entries[0] = {kChecker, 2, 0.0f, 1.0f}; // blue of the checker into red
    layout.entries[1] = {kChecker, 0, 1.0f, 0.0f}; // red inverted into green
    layout.entries[2] = {kChecker, 1, 0.5f, 1.0f}; // green lifted
    layout.entries[3] = {kNoise, 3, 0.0f, 1.0f};   // the noise's alpha
    layout.levels = 1;
    ASSERT_EQ(0, OverrideOutputFormat(m_Linker, &formatted, kChecker, kSubstanceFormatRGBA32, 0, 2, &layout));
    // Only the new output is selected. The noise is still computed for the fourth entry, although
    // it is not linked as an output of its own.
    Link({formatted});
    const SubstanceTextureResult result = Compute(LinkedIdentifier(0, formatted));
    EXPECT_EQ(0xFF800000u, Pixel(result, 0, 0)); // red cell: 0, 0, 128, 255
    // The blue cell has blue 1, red 0 and green 0, so red becomes 1, green 1 - 0 = 1 and blue 0.5.
    // Read as a little-endian word, alpha comes first and red last.
    EXPECT_EQ(0xFF80FFFFu, Pixel(result, 4, 0)); // blue cell: 255, 255, 128, 255
    CountingFree(result.buffer);
}

TEST_F(SubstanceEngineTest, PVRTCBlocksHoldTheBlockAverage)
{
    const uint32_t formatted = FormatChecker(kSubstanceFormatPVRTC4);
    Link({formatted});
    const SubstanceTextureResult result = Compute(LinkedIdentifier(0, formatted));
    EXPECT_EQ(kSubstanceFormatPVRTC4, result.format);
    // 2 x 2 blocks in Morton order: block (0, 0) red, block (1, 0) (index 2) blue; modulation 0.
    const uint8_t* blocks = static_cast<const uint8_t*>(result.buffer);
    uint32_t modulation, red, blue;
    std::memcpy(&modulation, blocks, 4);
    std::memcpy(&red, blocks + 4, 4);
    // In this Morton order the x bit is the higher one, so block (1, 0) has index 2 and starts at
    // byte 16.
    std::memcpy(&blue, blocks + 2 * 8 + 4, 4);
    EXPECT_EQ(0u, modulation);
    // The lower half holds the first colour: the opaque bit 15 and five bits of red from bit 10,
    // together 0xFC00.
    EXPECT_EQ(0x8000u | 31u << 10, red & 0xFFFFu);
    // Blue is checked in the second colour, in the upper half, where it has five bits from bit 16.
    // With the opaque bit 31 that makes 0x801F0000.
    EXPECT_EQ(0x80000000u | 31u << 16, blue & 0xFFFF0000u);
    CountingFree(result.buffer);
}

TEST_F(SubstanceEngineTest, BudgetBelowTheOutputRaisesAndEndBatchFreesWhatWasNotFetched)
{
    Link({kChecker, kNoise});
    // The options are a raw byte block, so the fields are written at their named offsets and the
    // rest stays zero.
    uint8_t options[kSubstanceRenderOptionsSize] = {};
    const uint32_t budget = 100; // below 8 x 8 x 4
    std::memcpy(options + kSubstanceRenderOptionsBudget, &budget, 4);
    options[kSubstanceRenderOptionsCores] = 9;
    ASSERT_EQ(0, SetRenderOptions(m_Render, 0, options, nullptr, 0));
    EXPECT_EQ(9, GetRenderCounters(m_Render).cores[0]);
    // Both outputs go into one batch and neither is fetched. Compute would not do here, as it
    // fetches its result.
    const uint32_t both[2] = {LinkedIdentifier(0, kChecker), LinkedIdentifier(0, kNoise)};
    ASSERT_EQ(0, QueueOutputs(m_Render, kSubstanceQueueOutputsFlag, both, 2, 0));
    ASSERT_EQ(0, RunComputation(m_Render, 0));
    // Asked once for each output that does not fit: 8 x 8 x 4 = 256 bytes against 100. Both
    // outputs are still computed although the callback changes nothing.
    EXPECT_EQ(2, gRaised);
    EXPECT_EQ((std::vector<uint32_t>{0, 1}), gReady);
    ASSERT_EQ(0, EndBatch(m_Render));
    // The test frees nothing itself, so both calls come from EndBatch.
    EXPECT_EQ(2, gFrees);
    SubstanceTextureResult result;
    // The results went with the batch, so a late fetch reports an error instead of handing out a
    // freed buffer.
    EXPECT_NE(0, FetchOutputs(m_Render, kSubstanceFetchFlag, both[0], 1, &result));
}

TEST_F(SubstanceEngineTest, FailureSwitchFailsTheNamedOperationOnly)
{
    Link({kChecker});
    // The operation is chosen by name. EndBatch still succeeds while the switch is on, and null
    // turns it off again.
    SetFailingSubstanceOperation("RunComputation");
    EXPECT_NE(0, RunComputation(m_Render, 0));
    EXPECT_EQ(0, EndBatch(m_Render));
    SetFailingSubstanceOperation(nullptr);
    EXPECT_EQ(0, RunComputation(m_Render, 0));
    // Contexts check their versions.
    SubstanceRenderContext* context = nullptr;
    // A version other than kSubstanceRenderVersion is refused, and in the same way the linker
    // below refuses an engine code other than its own.
    EXPECT_NE(0, CreateRenderContext(&context, nullptr, 0x10001, 0));
    SubstanceLinkerContext* linker = nullptr;
    EXPECT_NE(0, CreateLinkerContext(&linker, kSubstanceLinkerVersion, 18));
}

TEST(SubstanceEngineFuzz, ReadersSurviveTheirCorporaAndMutations)
{
    // The seeds are whole inputs, so the mutations reach past the headers.
    std::string error;
    // A seed that the reader already refused would leave the mutations testing little but that
    // refusal, so one seed of each corpus must read in full first.
    const FuzzReplay::Bytes package = FuzzReplay::ReadFile(FuzzReplay::CorpusFolder("substance_package") + "/checker_noise");
    SubstancePackage readPackage;
    EXPECT_TRUE(ReadSubstancePackage(package.data(), package.size(), readPackage, error)) << error;
    const FuzzReplay::Bytes linked = FuzzReplay::ReadFile(FuzzReplay::CorpusFolder("substance_linked") + "/noise_pvrtc_levels");
    SubstanceLinkedData readLinked;
    EXPECT_TRUE(ReadSubstanceLinkedData(linked.data(), linked.size(), readLinked, error)) << error;
    EXPECT_EQ(2u, readLinked.outputs.size());

    std::string failed;
    // Each corpus folder is paired with the target for its own format, and failed is printed when
    // the replay returns false.
    EXPECT_TRUE(FuzzReplay::ReplayCorporaAndMutations(
        {{"substance_package", FuzzSubstancePackage, 76001u}, {"substance_linked", FuzzSubstanceLinkedData, 76002u}},
        400, failed))
        << failed;
}
