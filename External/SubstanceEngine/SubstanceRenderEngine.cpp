#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"
#include "External/SubstanceEngine/SubstanceFailureSwitch.h"
#include "External/SubstanceEngine/SubstanceGenerators.h"
#include "External/SubstanceEngine/SubstancePackage.h"
#include "Runtime/Math/MathUtility.h"

struct SubstanceRenderContext
{
    void* userData;
    SubstanceCallback callbacks[kSubstanceCallbackCount] = {};

    template <typename Function>
    Function Get(uint32_t index) const
    {
        return reinterpret_cast<Function>(callbacks[index]);
    }
};

namespace
{
// The largest side "$outputsize" may ask for, as log2.
constexpr int32_t kMaxOutputSizeLog2 = 12;
constexpr int32_t kDefaultOutputSizeLog2 = 8;

struct InputState
{
    SubstanceColour value;
    const SubstanceTextureInput* image = nullptr;
};
} // namespace

struct SubstanceRenderHandle
{
    SubstanceRenderContext* context;
    SubstanceLinkedData linked;
    std::vector<InputState> inputs;
    std::vector<uint32_t> queued;
    std::map<uint32_t, SubstanceTextureResult> results;
    SubstanceRenderCounters counters;

    // The linked input of the graph by name, or -1.
    long FindInput(uint32_t graph, const char* name) const
    {
        for (size_t i = 0; i < linked.inputs.size(); ++i)
            if (linked.inputs[i].graph == graph && linked.inputs[i].name == name)
                return long(i);
        return -1;
    }
    // Index among the described (unbaked) inputs to the linked input, or -1.
    long DescribedInput(uint32_t index) const
    {
        for (size_t i = 0; i < linked.inputs.size(); ++i)
            if (!linked.inputs[i].baked && index-- == 0)
                return long(i);
        return -1;
    }
};

namespace
{
std::mutex gFailingLock;
std::string gFailing;
std::atomic<bool> gAnyFailing{false};

void FreeResult(SubstanceRenderHandle& handle, SubstanceTextureResult& result)
{
    if (SubstanceFreeCallback free = handle.context->Get<SubstanceFreeCallback>(kSubstanceCallbackFree))
        free(result.buffer);
    else
        ::operator delete(result.buffer, std::align_val_t(16));
    result.buffer = nullptr;
}

void* Allocate(SubstanceRenderHandle& handle, size_t size)
{
    if (SubstanceMallocCallback allocate = handle.context->Get<SubstanceMallocCallback>(kSubstanceCallbackMalloc))
        return allocate(size, 16);
    return ::operator new(size, std::align_val_t(16), std::nothrow);
}

uint8_t ToByte(float value)
{
    return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

int32_t SideLog2(float value)
{
    return std::clamp(TruncateToIntSaturating(value), 0, kMaxOutputSizeLog2);
}

// Asks for every image the sources of the output read (callback 9), then computes its pixels.
bool ComputeOutput(SubstanceRenderHandle& handle, const SubstanceLinkedOutput& output)
{
    if (output.format != kSubstanceFormatRGBA32 && output.format != kSubstanceFormatPVRTC4)
        return false;
    uint32_t width = 1u << kDefaultOutputSizeLog2, height = width;
    if (long size = handle.FindInput(output.graph, "$outputsize"); size >= 0)
    {
        width = 1u << SideLog2(handle.inputs[size_t(size)].value.c[0]);
        height = 1u << SideLog2(handle.inputs[size_t(size)].value.c[1]);
    }
    const long seedInput = handle.FindInput(output.graph, "$randomseed");
    const long timeInput = handle.FindInput(output.graph, "$time");

    SubstanceGeneratorInputs sourceInputs[4];
    for (int entry = 0; entry < 4; ++entry)
    {
        const SubstanceLinkedSource& source = handle.linked.sources[output.layout.entries[entry].output];
        SubstanceGeneratorInputs& inputs = sourceInputs[entry];
        for (int i = 0; i < 4; ++i)
        {
            if (source.inputs[i] == kSubstanceNoInput)
                continue;
            const uint32_t index = source.inputs[i];
            inputs.values[i] = handle.inputs[index].value;
            if (handle.linked.inputs[index].type == kSubstanceInputImage && !inputs.image)
            {
                uint8_t descriptor[kSubstanceImageDescriptorSize] = {};
                const SubstanceTextureInput* current = handle.inputs[index].image;
                // A record not filled yet (0 x 0) asks for the input's default size.
                const bool sized = current && current->width != 0 && current->height != 0;
                const int32_t w = sized ? current->width : TruncateToIntSaturating(handle.linked.inputs[index].defaultValue[0]);
                const int32_t h = sized ? current->height : TruncateToIntSaturating(handle.linked.inputs[index].defaultValue[1]);
                std::memcpy(descriptor + 12, &w, 4);
                std::memcpy(descriptor + 16, &h, 4);
                descriptor[20] = 0;
                descriptor[21] = 1;
                // The callback names the input by its described index (baked inputs not counted).
                uint32_t described = 0;
                for (uint32_t before = 0; before < index; ++before)
                    described += handle.linked.inputs[before].baked ? 0 : 1;
                if (auto image = handle.context->Get<SubstanceInputImageCallback>(kSubstanceCallbackInputImage))
                    image(&handle, nullptr, described, nullptr, descriptor);
                inputs.image = handle.inputs[index].image;
            }
        }
        // Values are held as floats: an integer beyond int's range or a time that is not finite
        // takes the nearest or neutral value.
        if (seedInput >= 0)
            inputs.seed = TruncateToIntSaturating(handle.inputs[size_t(seedInput)].value.c[0]);
        if (timeInput >= 0 && std::isfinite(handle.inputs[size_t(timeInput)].value.c[0]))
            inputs.time = handle.inputs[size_t(timeInput)].value.c[0];
    }

    if (handle.counters.budget != 0 && uint64_t(width) * height * 4 > handle.counters.budget)
        if (auto raise = handle.context->Get<SubstanceRaiseBudgetCallback>(kSubstanceCallbackRaiseBudget))
            raise(&handle);

    std::vector<uint8_t> top(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            uint8_t* pixel = &top[(size_t(y) * width + x) * 4];
            SubstanceColour colour{};
            uint32_t evaluated = ~0u;
            for (int entry = 0; entry < 4; ++entry)
            {
                const SubstanceChannelEntry& layout = output.layout.entries[entry];
                if (layout.output != evaluated)
                {
                    const SubstanceLinkedSource& source = handle.linked.sources[layout.output];
                    colour = EvaluateSubstanceGenerator(source.generator, sourceInputs[entry], x, y, width, height);
                    evaluated = layout.output;
                }
                float value = colour.c[layout.channel];
                if (output.layout.levels)
                    value = layout.levelLow + (layout.levelHigh - layout.levelLow) * value;
                pixel[entry] = ToByte(value);
            }
        }

    const size_t size = SubstanceChainSize(output.format, width, height);
    void* buffer = Allocate(handle, size);
    if (!buffer)
        return false;
    StoreSubstanceChain(output.format, top, width, height, static_cast<uint8_t*>(buffer));
    SubstanceTextureResult& result = handle.results[output.identifier];
    if (result.buffer)
        FreeResult(handle, result);
    result = {buffer, uint16_t(width), uint16_t(height), uint8_t(output.format), 0, 0, 0};
    ++handle.counters.outputs;
    return true;
}
} // namespace

bool SubstanceOperationFails(const char* operation)
{
    if (!gAnyFailing.load(std::memory_order_acquire))
        return false;
    std::lock_guard<std::mutex> lock(gFailingLock);
    return gFailing == operation;
}

void SetFailingSubstanceOperation(const char* operation)
{
    std::lock_guard<std::mutex> lock(gFailingLock);
    gFailing = operation ? operation : "";
    gAnyFailing.store(!gFailing.empty(), std::memory_order_release);
}

int CreateRenderContext(SubstanceRenderContext** context, void* userData, uint32_t version, uint32_t reserved)
{
    if (!context || version != kSubstanceRenderVersion || reserved != 0 || SubstanceOperationFails("CreateRenderContext"))
        return 1;
    *context = new SubstanceRenderContext{userData};
    return 0;
}

int ReleaseRenderContext(SubstanceRenderContext* context)
{
    if (!context)
        return 1;
    delete context;
    return 0;
}

int SetRenderCallback(SubstanceRenderContext* context, uint32_t index, SubstanceCallback function)
{
    if (!context || index >= kSubstanceCallbackCount || SubstanceOperationFails("SetRenderCallback"))
        return 1;
    context->callbacks[index] = function;
    return 0;
}

void* GetRenderContextUserData(SubstanceRenderContext* context)
{
    return context ? context->userData : nullptr;
}

int CreateRenderHandle(SubstanceRenderHandle** handle, SubstanceRenderContext* context, const uint8_t* data,
                       size_t size, uint32_t reserved)
{
    if (!handle || !context || !data || reserved != 0 || reinterpret_cast<uintptr_t>(data) % 4 != 0 ||
        SubstanceOperationFails("CreateRenderHandle"))
        return 1;
    // Size 0: the data's own total, which its header gives.
    if (size == 0)
        size = size_t(data[8]) | size_t(data[9]) << 8 | size_t(data[10]) << 16 | size_t(data[11]) << 24;
    auto created = new SubstanceRenderHandle{context, {}, {}, {}, {}, {}};
    std::string error;
    if (!ReadSubstanceLinkedData(data, size, created->linked, error))
    {
        delete created;
        return 2;
    }
    created->inputs.resize(created->linked.inputs.size());
    for (size_t i = 0; i < created->inputs.size(); ++i)
        std::copy(created->linked.inputs[i].defaultValue, created->linked.inputs[i].defaultValue + 4,
                  created->inputs[i].value.c);
    *handle = created;
    return 0;
}

int ReleaseRenderHandle(SubstanceRenderHandle* handle)
{
    if (!handle)
        return 1;
    for (auto& [identifier, result] : handle->results)
        FreeResult(*handle, result);
    delete handle;
    return 0;
}

int DescribeInput(SubstanceRenderHandle* handle, uint32_t index, SubstanceInputDescription* description)
{
    if (!handle || !description || SubstanceOperationFails("DescribeInput"))
        return 1;
    const long input = handle->DescribedInput(index);
    if (input < 0)
        return 2;
    const SubstanceLinkedInput& linked = handle->linked.inputs[size_t(input)];
    description->identifier = linked.identifier;
    description->type = linked.type;
    std::copy(linked.defaultValue, linked.defaultValue + 4, description->defaultValue);
    return 0;
}

int DescribeOutput(SubstanceRenderHandle* handle, uint32_t index, SubstanceOutputDescription* description)
{
    if (!handle || !description || index >= handle->linked.outputs.size() || SubstanceOperationFails("DescribeOutput"))
        return 1;
    description->identifier = handle->linked.outputs[index].identifier;
    description->format = handle->linked.outputs[index].format;
    return 0;
}

int QueueInputValue(SubstanceRenderHandle* handle, uint32_t flags, uint32_t inputIndex, uint32_t type,
                    const void* value, uint32_t reserved)
{
    if (!handle || reserved != 0 || SubstanceOperationFails("QueueInputValue"))
        return 1;
    const long input = handle->DescribedInput(inputIndex);
    if (input < 0)
        return 2;
    if (flags & kSubstanceHintFlag)
    {
        ++handle->counters.hints;
        return 0;
    }
    InputState& state = handle->inputs[size_t(input)];
    if (!value || type != handle->linked.inputs[size_t(input)].type)
        return 3;
    if (type == kSubstanceInputImage)
    {
        state.image = static_cast<const SubstanceTextureInput*>(value);
        return 0;
    }
    const int count = type <= kSubstanceInputFloat4 ? int(type) + 1 : type == kSubstanceInputInt1 ? 1 : int(type) - 6;
    for (int c = 0; c < count; ++c)
    {
        if (type <= kSubstanceInputFloat4)
            state.value.c[c] = static_cast<const float*>(value)[c];
        else
            state.value.c[c] = float(static_cast<const int32_t*>(value)[c]);
    }
    return 0;
}

int QueueOutputs(SubstanceRenderHandle* handle, uint32_t flags, const uint32_t* identifiers, uint32_t count,
                 uint32_t reserved)
{
    if (!handle || !identifiers || reserved != 0 || !(flags & kSubstanceQueueOutputsFlag) ||
        SubstanceOperationFails("QueueOutputs"))
        return 1;
    for (uint32_t i = 0; i < count; ++i)
    {
        const auto& outputs = handle->linked.outputs;
        if (std::none_of(outputs.begin(), outputs.end(),
                         [&](const SubstanceLinkedOutput& output) { return output.identifier == identifiers[i]; }))
            return 2;
    }
    if (flags & kSubstanceHintFlag)
    {
        handle->counters.hints += count;
        return 0;
    }
    for (uint32_t i = 0; i < count; ++i)
        if (std::find(handle->queued.begin(), handle->queued.end(), identifiers[i]) == handle->queued.end())
            handle->queued.push_back(identifiers[i]);
    return 0;
}

int SetRenderOptions(SubstanceRenderHandle* handle, uint32_t reserved, const uint8_t* options, const void* extra,
                     uint32_t reserved2)
{
    if (!handle || !options || reserved != 0 || extra || reserved2 != 0 || SubstanceOperationFails("SetRenderOptions"))
        return 1;
    std::memcpy(handle->counters.cores, options + kSubstanceRenderOptionsCores, sizeof handle->counters.cores);
    std::memcpy(&handle->counters.budget, options + kSubstanceRenderOptionsBudget, 4);
    return 0;
}

int RunComputation(SubstanceRenderHandle* handle, uint32_t reserved)
{
    if (!handle || reserved != 0 || SubstanceOperationFails("RunComputation"))
        return 1;
    ++handle->counters.computations;
    std::vector<uint32_t> queued;
    queued.swap(handle->queued);
    auto ready = handle->context->Get<SubstanceOutputReadyCallback>(kSubstanceCallbackOutputReady);
    for (uint32_t identifier : queued)
    {
        const auto& outputs = handle->linked.outputs;
        const size_t index = size_t(std::find_if(outputs.begin(), outputs.end(),
                                                 [&](const SubstanceLinkedOutput& output) {
                                                     return output.identifier == identifier;
                                                 }) -
                                    outputs.begin());
        if (!ComputeOutput(*handle, outputs[index]))
            return 2;
        if (ready)
            ready(handle, uint32_t(index));
    }
    return 0;
}

int EndBatch(SubstanceRenderHandle* handle)
{
    if (!handle || SubstanceOperationFails("EndBatch"))
        return 1;
    handle->queued.clear();
    for (auto& [identifier, result] : handle->results)
        FreeResult(*handle, result);
    handle->results.clear();
    return 0;
}

int FetchOutputs(SubstanceRenderHandle* handle, uint32_t flags, uint32_t outputIdentifier, uint32_t count,
                 SubstanceTextureResult* result)
{
    if (!handle || !result || flags != kSubstanceFetchFlag || count != 1 || SubstanceOperationFails("FetchOutputs"))
        return 1;
    auto found = handle->results.find(outputIdentifier);
    if (found == handle->results.end())
        return 2;
    *result = found->second;
    handle->results.erase(found);
    return 0;
}

SubstanceRenderCounters GetRenderCounters(SubstanceRenderHandle* handle)
{
    return handle ? handle->counters : SubstanceRenderCounters{};
}
