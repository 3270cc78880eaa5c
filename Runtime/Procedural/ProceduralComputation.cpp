/*
 * Runs one render job for a procedural material and stores the values and pixels it works on.
 * StartComputation tries the cache, then makes two rounds of ApplyInputs and ApplyOutputs over one
 * set of altered textures: the first queues values and outputs, the second queues hints and clears
 * the input flags. ApplyInputValue clamps a new value and marks its input changed, which the next
 * job looks for. ApplyTextureInput fills the pixel slot of an image input, numbered as in
 * ApplyInputs.
 */
#include "Runtime/Procedural/ProceduralComputation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceCache.h"
#include "Runtime/Procedural/SubstanceData.h"
#include "Runtime/Procedural/SubstanceLinking.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
// Where channels16 is not 0 it must equal the bytes per pixel of engineFormat, because the
// widening loop in ApplyTextureInput steps through the 8-bit pixels by it: RGBA32 goes with 4,
// RGB24 with 3.
struct InputImageFormat
{
    uint8_t code;
    int engineFormat;
    int channels16; // 0: an 8-bit buffer
};
constexpr InputImageFormat kInputImageFormats[] = {
    {0, kTexFormatRGBA32, 0}, {1, kTexFormatDXT1, 0}, {8, kTexFormatRGB24, 0},   {9, kTexFormatDXT3, 0},
    {12, kTexFormatAlpha8, 0}, {16, kTexFormatRGBA32, 4}, {17, kTexFormatDXT5, 0}, {24, kTexFormatRGB24, 3},
};

const InputImageFormat* FindInputImageFormat(uint8_t code)
{
    for (const InputImageFormat& format : kInputImageFormats)
        if (format.code == code)
            return &format;
    return nullptr;
}

bool IsBakedSizeOrSeed(const std::string& name) { return name == "$outputsize" || name == "$randomseed"; }

// Halves round up (2.5 to 3, -2.5 to -2) and whole numbers stay: v + 0.5 truncated toward zero
// would turn -2 into -1.
int32_t RoundHalfUpTruncated(float v) { return TruncateToIntSaturating(std::floor(double(v) + 0.5)); }

// The value pass sends flagged inputs, gathers the textures they alter and leaves changed alone.
// The hint pass leaves altered alone, sets changed and clears the flags, so it must come second.
void ApplyInputs(ProceduralMaterial& material, bool& changed, bool hintPass, std::set<uint32_t>& altered)
{
    Mutex::AutoLock lock(ProceduralMaterial::GetInputsMutex());
    SubstanceRenderHandle* handle = material.GetRenderHandle();
    const bool baked = material.HasFlag(kProceduralBakedSizeAndSeed);
    std::vector<TextureInputSlot>& slots = material.GetTextureInputSlots();
    size_t imageOrdinal = 0;
    for (SubstanceInput& input : material.GetInputs())
    {
        const bool isImage = input.internalType == kSubstanceInputImage;
        // The ordinal advances before any skip below. With inputs float, image, image, the last
        // one uses slot 1 even when the first image is not sent.
        const size_t slotIndex = imageOrdinal;
        if (isImage)
            ++imageOrdinal;
        // Skipped inputs keep their flags. ApplyInputValue drops the baked flag when one of the
        // two is set, and from then on they are sent like the others.
        if (baked && IsBakedSizeOrSeed(input.name))
            continue;
        if (!hintPass)
        {
            if ((input.flags & (kSubstanceInputChanged | kSubstanceInputMustSend)) == 0)
                continue;
            int result = 0;
            const int type = input.internalType;
            if (type >= 0 && type <= 3)
                result = QueueInputValue(handle, 0, input.internalIndex, uint32_t(type), input.value.scalar, 0);
            else if (IsSubstanceIntegerType(type))
            {
                // Integer inputs are stored as floats too, so they are converted into a local
                // array before being queued.
                int32_t values[4];
                SubstanceIntegerComponents(input.value, values);
                result = QueueInputValue(handle, 0, input.internalIndex, uint32_t(type), values, 0);
            }
            else if (isImage)
            {
                // An image is queued as the address of its slot's record, whose size, format and
                // buffer ApplyTextureInput fills in.
                if (slotIndex < slots.size())
                    result = QueueInputValue(handle, 0, input.internalIndex, uint32_t(type), &slots[slotIndex].record, 0);
                else
                    ErrorStringObject("failed to apply substance input image", material.GetInstanceID());
            }
            else
                ErrorStringObject("unsupported substance input type", material.GetInstanceID());
            if (result != 0)
                ErrorStringObject("Failed to apply substance input", material.GetInstanceID());
            // The set merges duplicates: two inputs that alter the same texture request it once.
            altered.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
        }
        else
        {
            if ((input.flags & (kSubstanceInputChanged | kSubstanceInputCached)) != 0)
            {
                // A hint carries no value. kSubstanceInputNoHint suppresses the call only; the
                // changed flag is still cleared, or the next job would send the value again.
                if ((input.flags & kSubstanceInputNoHint) == 0 &&
                    QueueInputValue(handle, kSubstanceHintFlag, input.internalIndex, uint32_t(input.internalType), nullptr, 0) != 0)
                    ErrorStringObject("Failed to apply substance input as hint", material.GetInstanceID());
                changed = true;
                input.flags &= ~uint32_t(kSubstanceInputChanged);
            }
            if ((input.flags & kSubstanceInputMustSend) != 0)
            {
                changed = true;
                input.flags &= ~uint32_t(kSubstanceInputMustSend);
            }
        }
    }
}

// Queues the textures that are in altered but not in cached. If none is left it empties altered,
// so the hint round finds nothing either and resets the changed that ApplyInputs may have set in
// between.
void ApplyOutputs(ProceduralMaterial& material, bool& changed, bool hintPass, std::set<uint32_t>& altered,
                  const std::set<uint32_t>& cached)
{
    SubstanceSystem* system = GetSubstanceSystem();
    std::vector<ProceduralTexture*>& textures = material.GetGeneratedTextures();
    // An uploaded width of 0 makes a texture count as altered even if no input names it. The value
    // round is enough for this, since altered is carried into the hint round.
    if (!hintPass)
        for (ProceduralTexture* texture : textures)
            if (texture != nullptr && texture->GetUploadedWidth() == 0)
            {
                altered.insert(texture->GetPackageIdentifier());
                changed = true;
            }
    std::map<uint32_t, ProceduralTexture*>& outputMap = system->GetOutputMap();
    // The map belongs to the system and is refilled on each call, so it holds this job's textures
    // alone. Clearing it before the early return leaves it empty when nothing is queued.
    outputMap.clear();
    std::vector<uint32_t> identifiers;
    for (ProceduralTexture* texture : textures)
    {
        // The filter uses package identifiers, the request and the map use current ones. With
        // altered {5, 7} and cached {7}, only the texture with package identifier 5 is queued.
        if (texture == nullptr || altered.count(texture->GetPackageIdentifier()) == 0 || cached.count(texture->GetPackageIdentifier()) != 0)
            continue;
        outputMap[texture->GetCurrentIdentifier()] = texture;
        identifiers.push_back(texture->GetCurrentIdentifier());
    }
    if (identifiers.empty())
    {
        altered.clear();
        changed = false;
        return;
    }
    const uint32_t flags = hintPass ? kSubstanceHintFlag | kSubstanceQueueOutputsFlag : kSubstanceQueueOutputsFlag;
    if (QueueOutputs(material.GetRenderHandle(), flags, identifiers.data(), uint32_t(identifiers.size()), 0) != 0)
        ErrorStringObject("Failed to apply substance texture outputs", material.GetInstanceID());
}
} // namespace

// A broken material returns true without reaching the render engine. False means that nothing was
// run: no system, no render handle, or no texture left to render.
bool StartComputation(ProceduralMaterial& material, SubstanceOutputMap& outputs)
{
    if (material.HasFlag(kProceduralBroken))
        return true;
    SubstanceSystem* system = GetSubstanceSystem();
    if (system == nullptr || material.GetRenderHandle() == nullptr)
        return false;
    system->SwitchHighBudget();
    std::set<uint32_t> cached;
    if (ReadCachedOutputs(material, cached))
        return true;
    bool changed = false;
    std::set<uint32_t> altered;
    // The outputs need the altered set from the inputs, and the hint pass clears the flags by
    // which the value pass selects. The value of changed counts only after the fourth call, which
    // can reset it.
    ApplyInputs(material, changed, false, altered);
    ApplyOutputs(material, changed, false, altered, cached);
    ApplyInputs(material, changed, true, altered);
    ApplyOutputs(material, changed, true, altered, cached);
    SubstanceRenderHandle* handle = material.GetRenderHandle();
    if (!changed)
    {
        // Inputs may already be queued here, so the batch is ended on this way out as well.
        EndBatch(handle);
        return false;
    }
    if (RunComputation(handle, 0) != 0)
        ErrorStringObject("Failed to start substance computation", material.GetInstanceID());
    EndBatch(handle);
    WriteCachedOutputs(material, outputs, cached);
    return true;
}

void ClampInputValue(const SubstanceInput& input, float value[4])
{
    // With items 1, 2 and 4, a value of 3 becomes 1, the first item. An enum without items falls
    // through to the number rules below.
    if (input.type == 7 && !input.enumValues.empty())
    {
        const int32_t wanted = TruncateToIntSaturating(value[0]);
        const bool known = std::any_of(input.enumValues.begin(), input.enumValues.end(),
                                       [wanted](const SubstanceEnumItem& item) { return item.value == wanted; });
        if (!known)
            value[0] = float(input.enumValues.front().value);
        return;
    }
    const bool integer = IsSubstanceIntegerType(input.internalType);
    const bool isFloat = input.internalType >= 0 && input.internalType <= 3;
    const int count = SubstanceComponentCount(input.internalType);
    // Without a range floats stay as they are, while integers are still rounded: 2.5 is stored as
    // 3.
    if ((input.flags & kSubstanceInputHasRange) == 0)
    {
        if (integer)
            for (int i = 0; i < count; ++i)
                value[i] = float(RoundHalfUpTruncated(value[i]));
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        if (integer)
        {
            // Rounding comes before the limits, so it cannot push a value out of range: with 0 to
            // 7, 7.6 rounds to 8 and is cut to 7. The limits are truncated, so a maximum of 7.9
            // also acts as 7.
            const int32_t c = RoundHalfUpTruncated(value[i]);
            const int32_t low = TruncateToIntSaturating(input.minimum);
            const int32_t high = TruncateToIntSaturating(input.maximum);
            value[i] = float(c < low ? low : std::min(c, high));
        }
        else if (isFloat)
        {
            if (value[i] < input.minimum)
                value[i] = input.minimum;
            else if (value[i] > input.maximum)
                value[i] = input.maximum;
        }
    }
}

void ApplyInputValue(ProceduralMaterial& material, const std::string& name, SubstanceValue value)
{
    // The lock is held through the relink below, where ReleaseData takes the same mutex again, so
    // Mutex must let its owning thread re-enter.
    Mutex::AutoLock lock(ProceduralMaterial::GetInputsMutex());
    SubstanceInput* input = material.FindInput(name);
    if (input == nullptr)
        return;
    ClampInputValue(*input, value.scalar);
    // An image input takes only the texture. Others take only the components of their type, so a
    // two-component input keeps its scalars 2 and 3.
    if (input->type == 8)
        input->value.texture = value.texture;
    else
        for (int i = 0; i < SubstanceComponentCount(input->internalType); ++i)
            input->value.scalar[i] = value.scalar[i];
    input->flags |= kSubstanceInputChanged;
    // With the baked flag left set, ApplyInputs would go on skipping the input. The data linked
    // with the old value is released before the material is packed anew.
    if (material.HasFlag(kProceduralBakedSizeAndSeed) && IsBakedSizeOrSeed(name))
    {
        material.ClearFlags(kProceduralBakedSizeAndSeed);
        material.ReleaseData();
        PackSubstances({&material});
    }
}

void ApplyTextureInput(ProceduralMaterial& material, uint32_t inputIndex, const uint8_t* descriptor)
{
    size_t ordinal = 0;
    bool found = false;
    {
        // Counts the image inputs ahead of the match, which gives the slot number. The lock covers
        // this search only; the pixel work runs without it.
        Mutex::AutoLock lock(ProceduralMaterial::GetInputsMutex());
        for (const SubstanceInput& input : material.GetInputs())
        {
            if (input.internalIndex == inputIndex)
            {
                found = true;
                break;
            }
            if (input.internalType == kSubstanceInputImage)
                ++ordinal;
        }
    }
    if (!found)
    {
        ErrorStringObject("Failed to push Substance texture input", material.GetInstanceID());
        return;
    }
    int32_t width, height;
    // The copies read the sizes without requiring an aligned descriptor.
    std::memcpy(&width, descriptor + 12, 4);
    std::memcpy(&height, descriptor + 16, 4);
    const uint8_t code = descriptor[20];
    const uint8_t mips = descriptor[21];
    const InputImageFormat* format = FindInputImageFormat(code);
    if (format == nullptr)
    {
        ErrorStringObject("Failed to push Substance texture input : unsupported format", material.GetInstanceID());
        return;
    }
    std::vector<TextureInputSlot>& slots = material.GetTextureInputSlots();
    // The sizes are checked before they are narrowed to uint16_t and multiplied. At the limit,
    // 4096 by 4096 with four 16-bit channels takes 134217728 bytes.
    if (ordinal >= slots.size() || width <= 0 || height <= 0 || width > 4096 || height > 4096)
    {
        ErrorStringObject("Failed to push Substance texture input : unexpected error", material.GetInstanceID());
        return;
    }
    TextureInputSlot& slot = slots[ordinal];
    // While size and format stay the same the storage is reused and the record's buffer pointer
    // stands; the pixels are rewritten either way.
    if (slot.record.width != width || slot.record.height != height || slot.record.format != code || slot.image.Pixels() == nullptr)
    {
        std::memcpy(&slot.record, descriptor, sizeof(slot.record));
        slot.record.width = uint16_t(width);
        slot.record.height = uint16_t(height);
        slot.record.format = code;
        slot.record.reserved = 0;
        slot.record.mipCount = mips;
        slot.image.Init(width, height, format->engineFormat);
        VEZER_FREE(kMemSubstance, slot.buffer16);
        slot.buffer16 = nullptr;
        if (format->channels16 != 0)
        {
            // Two bytes per channel, with no padding between rows: 256 by 128 with 4 channels
            // needs 262144 bytes.
            const size_t bytes = size_t(width) * height * format->channels16 * 2;
            slot.buffer16 = static_cast<uint8_t*>(
                LabeledAlignedAlloc(bytes, 16, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
            if (slot.buffer16 == nullptr)
            {
                ErrorString("Could not allocate memory for textureInput.buffer (ApplyTextureInput)");
                return;
            }
            slot.record.buffer = slot.buffer16;
        }
        else
            slot.record.buffer = slot.image.Pixels();
    }
    ImageReference& image = slot.image.Image();
    auto fill = [&](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        const int bytesPerPixel = GetBytesPerPixel(image.format);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                uint8_t* p = image.pixels + size_t(y) * image.rowBytes + size_t(x) * bytesPerPixel;
                const uint8_t rgba[4] = {r, g, b, a};
                if (image.format == kTexFormatAlpha8)
                    p[0] = a;
                else
                    std::memcpy(p, rgba, size_t(std::min(bytesPerPixel, 4)));
            }
    };
    // An input with no texture assigned becomes opaque white and logs no error.
    Texture2D* texture = slot.texture;
    if (texture == nullptr)
        fill(255, 255, 255, 255);
    else
    {
        bool copied = false;
        if (texture->GetDataWidth() > 0 && texture->GetDataHeight() > 0 && !IsCompressedTextureFormat(image.format))
        {
            std::vector<ColorRGBA32> colours(size_t(texture->GetDataWidth()) * texture->GetDataHeight());
            if (texture->GetRawImageData() != nullptr && ::GetPixels32(*texture, 0, colours.data()))
            {
                ImageReference source;
                InitImageReference(source, texture->GetDataWidth(), texture->GetDataHeight(), texture->GetDataWidth() * 4, kTexFormatRGBA32,
                                   reinterpret_cast<uint8_t*>(colours.data()));
                copied = CopyImageConverted(image, source, 1);
                // The engine's images run bottom up, the render engine's top down.
                std::vector<uint8_t> row(size_t(image.rowBytes));
                // With height 5, rows 0 and 4 and then 1 and 3 change places, and row 2 stays.
                for (int y = 0; copied && y < image.height / 2; ++y)
                {
                    uint8_t* a = image.pixels + size_t(y) * image.rowBytes;
                    uint8_t* b = image.pixels + size_t(image.height - 1 - y) * image.rowBytes;
                    std::memcpy(row.data(), a, row.size());
                    std::memcpy(a, b, row.size());
                    std::memcpy(b, row.data(), row.size());
                }
            }
        }
        if (!copied)
        {
            ErrorStringObject("Incorrect ProceduralMaterial input", material.GetInstanceID());
            if (texture->GetRawImageData() != nullptr)
                ErrorStringObject("ProceduralMaterial: Texture input is compressed in undecompressable format, you should switch it to RAW, then reimport the material",
                                  texture->GetInstanceID());
            else
                ErrorStringObject("ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport", texture->GetInstanceID());
            fill(255, 0, 0, 255);
        }
    }
    // Widening runs last so that it also carries over the white and red fills. Multiplying by 257
    // spreads 8 bits over the full 16-bit range: 128 becomes 32896 and 255 becomes 65535.
    if (format->channels16 != 0)
    {
        auto* out = reinterpret_cast<uint16_t*>(slot.buffer16);
        const int channels = format->channels16;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                for (int c = 0; c < channels; ++c)
                    out[(size_t(y) * image.width + x) * channels + c] = uint16_t(image.pixels[size_t(y) * image.rowBytes + size_t(x) * channels + c] * 257);
    }
}

void UpdateAnimation(ProceduralMaterial& material, float time)
{
    const int rate = material.GetAnimationUpdateRate();
    if (rate < 1)
        return;
    const float last = material.GetLastAnimationTime();
    // The rate is a period in milliseconds: at 40, with the last update at 2.0, the next one comes
    // once time is above 2.04. A time before the last update passes at once, so a clock set back
    // does not stall the animation.
    if (time < last || time > last + float(rate) / 1000.0f)
    {
        material.SetLastAnimationTime(time);
        const float value[4] = {time, 0.0f, 0.0f, 0.0f};
        // A material without this input ignores the value, but the rebuild is requested all the
        // same.
        material.SetInputVector("$time", value);
        material.RebuildTextures();
    }
}
