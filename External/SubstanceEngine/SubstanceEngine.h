#pragma once

// Our substance engine: a linker that joins the graphs of packages into linked data, and a render
// engine that computes a graph's outputs from linked data, in the calling thread. Every operation
// answers 0 on success and a non-zero code otherwise; callers test only for zero. Handles are
// opaque; none of the engine's inner types shows here.
//
// What it computes: each output has a generator (SubstanceGenerator) evaluated per pixel into
// RGBA in [0, 1], at the size the graph's "$outputsize" input gives (log2 of width and height),
// then mapped through the output's channel layout, stored in its format with a mip chain:
//   solid    colour input 0;
//   checker  colour inputs 0 and 1 in tiles x tiles squares, tiles the integer input 2;
//   image    the image input 0 (nearest pixel of its RGBA32 pixels) times colour input 1;
//   noise    value noise of 8 x 8 cells between colours 0 and 1, its lattice hashed with
//            "$randomseed" and shifted by "$time" (one cell a second along x).
// Formats: code 0 RGBA32; code 7 PVRTC 4 bits per pixel with one flat colour per 4 x 4 block (the
// block's average), opaque. Any other format code is refused when the output is computed.

#include <cstddef>
#include <cstdint>

struct SubstanceLinkerContext;
struct SubstanceLinkerHandle;
struct SubstanceRenderContext;
struct SubstanceRenderHandle;

constexpr uint32_t kSubstanceLinkerVersion = 0x10001;
constexpr uint32_t kSubstanceLinkerEngineCode = 19;
constexpr uint32_t kSubstanceRenderVersion = 0x10002;

// Engine input types: 0 to 3 one to four float32, 4 one int32, 5 an image, 8 to 10 two to four int32.
enum SubstanceInputType : uint32_t
{
    kSubstanceInputFloat1 = 0,
    kSubstanceInputFloat2 = 1,
    kSubstanceInputFloat3 = 2,
    kSubstanceInputFloat4 = 3,
    kSubstanceInputInt1 = 4,
    kSubstanceInputImage = 5,
    kSubstanceInputInt2 = 8,
    kSubstanceInputInt3 = 9,
    kSubstanceInputInt4 = 10,
};
bool IsValidSubstanceInputType(uint32_t type);

enum SubstanceGenerator : uint32_t
{
    kSubstanceGeneratorSolid = 0,
    kSubstanceGeneratorChecker = 1,
    kSubstanceGeneratorImage = 2,
    kSubstanceGeneratorNoise = 3,
    kSubstanceGeneratorCount = 4,
};

constexpr uint32_t kSubstanceFormatRGBA32 = 0;
constexpr uint32_t kSubstanceFormatPVRTC4 = 7;

// Linker -----------------------------------------------------------------------------------------

// Callback 4: kind 0 an output, 1 an input, renumbered from oldIdentifier to newIdentifier.
using SubstanceLinkerRenumberCallback = void (*)(SubstanceLinkerContext* context, uint32_t kind, uint32_t oldIdentifier,
                                                 uint32_t newIdentifier);
constexpr uint32_t kSubstanceLinkerCallbackRenumber = 4;
constexpr uint32_t kSubstanceLinkerSelectSelect = 1;
constexpr uint32_t kSubstanceLinkerSelectClear = 2;

// The 68-byte channel layout: four entries (one per destination byte in memory order) of source
// output identifier, source channel (0 red to 3 alpha), level low and level high; then 1 when the
// levels apply.
struct SubstanceChannelEntry
{
    uint32_t output;
    uint32_t channel;
    float levelLow;
    float levelHigh;
};
struct SubstanceChannelLayout
{
    SubstanceChannelEntry entries[4];
    uint32_t levels;
};
static_assert(sizeof(SubstanceChannelLayout) == 68, "the channel layout is 68 bytes");

int CreateLinkerContext(SubstanceLinkerContext** context, uint32_t version, uint32_t engineCode);
int ReleaseLinkerContext(SubstanceLinkerContext* context);
int SetLinkerCallback(SubstanceLinkerContext* context, uint32_t index, SubstanceLinkerRenumberCallback function);
int CreateLinkerHandle(SubstanceLinkerHandle** handle, SubstanceLinkerContext* context);
int ReleaseLinkerHandle(SubstanceLinkerHandle* handle);
int PushLinkerPackage(SubstanceLinkerHandle* handle, const uint8_t* package, size_t size);
// Gives the pushed output outputIdentifier the format and layout; answers the identifier that
// names the formatted output from now on (the source keeps its own).
int OverrideOutputFormat(SubstanceLinkerHandle* handle, uint32_t* newIdentifier, uint32_t outputIdentifier,
                         uint32_t format, uint32_t reserved, uint32_t mode, const SubstanceChannelLayout* layout);
// Bakes the input: the linked data holds the value and no longer lists the input.
int FixInputValue(SubstanceLinkerHandle* handle, uint32_t inputIdentifier, const int32_t value[4]);
int SelectLinkerOutputs(SubstanceLinkerHandle* handle, uint32_t mode, uint32_t outputIdentifier);
// The data lives until the handle is released or linked again.
int LinkSubstances(SubstanceLinkerHandle* handle, const uint8_t** data, size_t* size);

// Render engine ----------------------------------------------------------------------------------

constexpr uint32_t kSubstanceCallbackOutputReady = 2;
constexpr uint32_t kSubstanceCallbackRaiseBudget = 3;
constexpr uint32_t kSubstanceCallbackMalloc = 5;
constexpr uint32_t kSubstanceCallbackFree = 6;
constexpr uint32_t kSubstanceCallbackInputImage = 9;
constexpr uint32_t kSubstanceCallbackIdle = 10;
constexpr uint32_t kSubstanceCallbackCount = 12;

using SubstanceOutputReadyCallback = void (*)(SubstanceRenderHandle* handle, uint32_t outputIndex);
using SubstanceRaiseBudgetCallback = void (*)(SubstanceRenderHandle* handle);
using SubstanceMallocCallback = void* (*)(size_t size, size_t alignment);
using SubstanceFreeCallback = void (*)(void* pointer);
// Five arguments: the handle, unused, the input index, unused and the 24-byte image descriptor.
using SubstanceInputImageCallback = void (*)(SubstanceRenderHandle* handle, void* reserved, uint32_t inputIndex,
                                             void* reserved2, const uint8_t* descriptor);
using SubstanceIdleCallback = void (*)();

// The callbacks' types differ; each is installed cast to this type and called as its own.
using SubstanceCallback = void (*)();

// Hints: with this flag a queued value or output only announces itself.
constexpr uint32_t kSubstanceHintFlag = 0x800;
constexpr uint32_t kSubstanceQueueOutputsFlag = 2;
constexpr uint32_t kSubstanceFetchFlag = 2;

// The image descriptor of callback 9: bytes 12 to 15 width, 16 to 19 height, 20 the pixel format
// code, 21 the mip count.
constexpr size_t kSubstanceImageDescriptorSize = 24;

// An input image record: the pixels (RGBA32 for format 0) and their size. The engine reads the
// record it was given (through the pointer) when it computes, after callback 9.
struct SubstanceTextureInput
{
    void* buffer;
    uint16_t width;
    uint16_t height;
    uint8_t format;
    uint8_t reserved;
    uint8_t mipCount;
    uint8_t padding[9];
};
static_assert(sizeof(SubstanceTextureInput) == 16 + sizeof(void*), "a 24-byte record holding a pointer");

// An output's result: the buffer (allocated through callback 5; the caller's after FetchOutputs),
// its size, format code, channel order, mip count (0 the full chain).
struct SubstanceTextureResult
{
    void* buffer;
    uint16_t width;
    uint16_t height;
    uint8_t format;
    uint8_t channelOrder;
    uint8_t mipCount;
    uint8_t reserved;
};
static_assert(sizeof(SubstanceTextureResult) == 8 + sizeof(void*), "a 12-byte record holding a pointer");

// The 88-byte render options: bytes 4 to 35 one byte per core (9 usable, 1 not), 68 to 71 the
// memory budget in bytes (0 no limit).
constexpr size_t kSubstanceRenderOptionsSize = 88;
constexpr size_t kSubstanceRenderOptionsCores = 4;
constexpr size_t kSubstanceRenderOptionsBudget = 68;

struct SubstanceInputDescription
{
    uint32_t identifier;
    uint32_t type;
    float defaultValue[4];
};
struct SubstanceOutputDescription
{
    uint32_t identifier;
    uint32_t format;
};

int CreateRenderContext(SubstanceRenderContext** context, void* userData, uint32_t version, uint32_t reserved);
int ReleaseRenderContext(SubstanceRenderContext* context);
int SetRenderCallback(SubstanceRenderContext* context, uint32_t index, SubstanceCallback function);
// The user data the context was created with.
void* GetRenderContextUserData(SubstanceRenderContext* context);
// data: 4-byte aligned linked data; size 0 when unknown (the data's own length is read).
int CreateRenderHandle(SubstanceRenderHandle** handle, SubstanceRenderContext* context, const uint8_t* data,
                       size_t size, uint32_t reserved);
int ReleaseRenderHandle(SubstanceRenderHandle* handle);
int DescribeInput(SubstanceRenderHandle* handle, uint32_t index, SubstanceInputDescription* description);
int DescribeOutput(SubstanceRenderHandle* handle, uint32_t index, SubstanceOutputDescription* description);
int QueueInputValue(SubstanceRenderHandle* handle, uint32_t flags, uint32_t inputIndex, uint32_t type,
                    const void* value, uint32_t reserved);
int QueueOutputs(SubstanceRenderHandle* handle, uint32_t flags, const uint32_t* identifiers, uint32_t count,
                 uint32_t reserved);
int SetRenderOptions(SubstanceRenderHandle* handle, uint32_t reserved, const uint8_t* options, const void* extra,
                     uint32_t reserved2);
int RunComputation(SubstanceRenderHandle* handle, uint32_t reserved);
int EndBatch(SubstanceRenderHandle* handle);
int FetchOutputs(SubstanceRenderHandle* handle, uint32_t flags, uint32_t outputIdentifier, uint32_t count,
                 SubstanceTextureResult* result);

// What the tests read of a handle: hints received, computations run, outputs computed, and the
// last render options set (core bytes and budget).
struct SubstanceRenderCounters
{
    uint32_t hints = 0;
    uint32_t computations = 0;
    uint32_t outputs = 0;
    uint8_t cores[32] = {};
    uint32_t budget = 0;
};
SubstanceRenderCounters GetRenderCounters(SubstanceRenderHandle* handle);

// For tests: the named operation ("RunComputation", "LinkSubstances", ...) fails from now on;
// null or "" fails none. Any thread.
void SetFailingSubstanceOperation(const char* operation);
