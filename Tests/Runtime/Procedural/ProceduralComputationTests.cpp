// How values are stored (clamped and rounded) and how image inputs reach the render engine.
#include <limits>

#include "Common/ConsoleOutput.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Procedural/ProceduralComputation.h"

#include "Runtime/Procedural/ProceduralTestSupport.h"

using namespace ProceduralTest;

namespace
{
// Checks the two steps between a material's inputs and the render engine: ClampInputValue, which
// normalises a value in place, and ApplyTextureInput, which turns a texture into the record the
// engine reads. The image tests put a Texture2D in the material's first slot, call
// ApplyTextureInput with an index and a hand-built descriptor, and then read the same slot or the
// console text. The last test takes the whole route instead, from the slot through Generate to the
// pixels uploaded to the recording device.
class ProceduralComputationTest : public ProceduralFixture
{
protected:
    // The descriptor the render engine passes with callback 9.
    static std::vector<uint8_t> Descriptor(int32_t width, int32_t height, uint8_t code)
    {
        // Width sits at byte 12, height at 16 and the format code at 20. The other bytes stay zero
        // except byte 21.
        std::vector<uint8_t> descriptor(24, 0);
        std::memcpy(&descriptor[12], &width, 4);
        std::memcpy(&descriptor[16], &height, 4);
        descriptor[20] = code;
        descriptor[21] = 1;
        return descriptor;
    }
    ProceduralMaterial* PictureMaterial()
    {
        // The material is resolved but not linked here, so the index is set by hand. It has to
        // match the 6 that the tests pass to ApplyTextureInput.
        ProceduralMaterial* material = NewMaterial({kTinted});
        material->FindInput("picture")->internalIndex = 6;
        return material;
    }
};
} // namespace

TEST_F(ProceduralComputationTest, ValuesAreClampedAndRoundedByType)
{
    // The range counts only when flags has kSubstanceInputHasRange: without it 7.25 stays 7.25
    // although maximum is 1.
    struct Case
    {
        const char* name;
        int internalType, type;
        uint32_t flags;
        float minimum, maximum;
        float in, out;
    };
    // Integers round as floor(x + 0.5): 2.5 gives 3, while -2.5 gives floor(-2.0) = -2. A range's
    // ends lose their fraction first, so a minimum of 1.7 acts as 1 and -3 becomes 1, not 2.
    const Case cases[] = {
        {"float in range", 0, 0, kSubstanceInputHasRange, 0, 1, 1.5f, 1.0f},
        {"float below", 0, 0, kSubstanceInputHasRange, 0, 1, -0.5f, 0.0f},
        {"float without range", 0, 0, 0, 0, 1, 7.25f, 7.25f},
        {"integer rounds up at a half", 4, 0, 0, 0, 0, 2.5f, 3.0f},
        {"negative half rounds up", 4, 0, 0, 0, 0, -2.5f, -2.0f},
        {"a negative whole number stays", 4, 0, 0, 0, 0, -2.0f, -2.0f},
        {"integer above its range", 4, 0, kSubstanceInputHasRange, 1, 4, 9.0f, 4.0f},
        {"integer below its range", 4, 0, kSubstanceInputHasRange, 1.7f, 4, -3.0f, 1.0f},
        {"image input untouched", 5, 8, kSubstanceInputHasRange, 0, 1, 3.0f, 3.0f},
        // Floats reach past int: such an integer takes the nearest end (int's largest value is
        // held as 2^31), NaN 0.
        {"integer beyond int", 4, 0, 0, 0, 0, 7.8e22f, 2147483648.0f},
        {"integer below int", 4, 0, 0, 0, 0, -7.8e22f, -2147483648.0f},
        {"integer NaN", 4, 0, 0, 0, 0, std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"a range beyond int", 4, 0, kSubstanceInputHasRange, -1e30f, 1e30f, 5.0f, 5.0f},
    };
    for (const Case& c : cases)
    {
        SubstanceInput input;
        input.internalType = c.internalType;
        input.type = c.type;
        input.flags = c.flags;
        input.minimum = c.minimum;
        input.maximum = c.maximum;
        float value[4] = {c.in, c.in, c.in, c.in};
        ClampInputValue(input, value);
        // The comparison is exact. It works for the NaN case too, because the expected result
        // there is 0 and not NaN.
        EXPECT_EQ(value[0], c.out) << c.name;
    }
    // An enumeration is matched against its items instead of being rounded: 9.7 finds item 9 by
    // its whole part and keeps its fraction, even with the integer internal type 4.
    SubstanceInput enumeration;
    enumeration.type = 7;
    enumeration.internalType = 4;
    enumeration.enumValues = {{5, "five"}, {9, "nine"}};
    float value[4] = {9.7f, 0, 0, 0};
    ClampInputValue(enumeration, value);
    EXPECT_EQ(value[0], 9.7f); // an item has 9: nothing else happens
    // A value without an item becomes the first item's value, not the nearest one: 1e30 lies
    // closer to 9 but still gives 5. It also lies far beyond int, so the lookup has to cope with
    // that.
    for (float unknown : {6.0f, 1e30f})
    {
        value[0] = unknown;
        ClampInputValue(enumeration, value);
        EXPECT_EQ(value[0], 5.0f);
    }
}

TEST_F(ProceduralComputationTest, SixteenBitInputsHoldEachChannelTimes257)
{
    ProceduralMaterial* material = PictureMaterial();
    auto* picture = New<Texture2D>(kClassTexture2D);
    ASSERT_TRUE(picture->InitTexture(2, 2, kTexFormatRGBA32, 0));
    // 2 x 2 pixels of 4 bytes make 16. Only the first pixel's red byte then differs, which makes
    // the flip visible.
    std::memset(picture->GetRawImageData(), 0x10, 16);
    picture->GetRawImageData()[0] = 0xFF;
    material->GetTextureInputSlots()[0].texture = picture;
    const std::vector<uint8_t> descriptor = Descriptor(2, 2, 16);
    ApplyTextureInput(*material, 6, descriptor.data());
    const TextureInputSlot& slot = material->GetTextureInputSlots()[0];
    ASSERT_NE(slot.buffer16, nullptr);
    // The record points at the slot's own 16-bit buffer, so that buffer has to live as long as the
    // record is used.
    EXPECT_EQ(slot.record.buffer, slot.buffer16);
    EXPECT_EQ(slot.record.width, 2);
    EXPECT_EQ(slot.record.format, 16);
    const auto* values = reinterpret_cast<const uint16_t*>(slot.buffer16);
    // The image is flipped: the texture's first pixel ends in the last row.
    EXPECT_EQ(values[8], 0xFFFF);
    // 0x10 * 257 = 0x1010 and 0xFF * 257 = 0xFFFF, so full intensity stays full. With 2 pixels of
    // 4 channels to a row, the last row begins at value 8.
    EXPECT_EQ(values[0], 0x1010);
    EXPECT_EQ(values[15], 0x1010);
}

TEST_F(ProceduralComputationTest, AnImageInputWithoutPixelsRendersRedWithBothMessages)
{
    ProceduralMaterial* material = PictureMaterial();
    auto* picture = New<Texture2D>(kClassTexture2D); // no pixels in memory
    material->GetTextureInputSlots()[0].texture = picture;
    const std::vector<uint8_t> descriptor = Descriptor(2, 2, 0);
    // The capture has to exist before the call whose messages it checks.
    ConsoleOutput output;
    ApplyTextureInput(*material, 6, descriptor.data());
    EXPECT_TRUE(output.Contains("Incorrect ProceduralMaterial input")) << output.Text();
    EXPECT_TRUE(output.Contains("ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport")) << output.Text();
    const TextureInputSlot& slot = material->GetTextureInputSlots()[0];
    // Even on this error the record gets a buffer to render from: opaque red in place of the
    // picture.
    const uint8_t* pixels = static_cast<const uint8_t*>(slot.record.buffer);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 4), (std::vector<uint8_t>{255, 0, 0, 255}));

    // Unknown formats and indices are refused with their messages.
    {
        // The inner scope ends this capture before the next one starts, so each check sees the
        // messages of its own call.
        ConsoleOutput refused;
        const std::vector<uint8_t> odd = Descriptor(2, 2, 3);
        ApplyTextureInput(*material, 6, odd.data());
        EXPECT_TRUE(refused.Contains("Failed to push Substance texture input : unsupported format")) << refused.Text();
    }
    ConsoleOutput refused;
    // The descriptor is the valid one again; here it is index 40 that belongs to no input.
    ApplyTextureInput(*material, 40, descriptor.data());
    EXPECT_TRUE(refused.Contains("Failed to push Substance texture input")) << refused.Text();
}

TEST_F(ProceduralComputationTest, AnImageInputIsComputedThroughTheRenderEngine)
{
    // The tinted output is the one that shows the picture, and the picture must be in its slot
    // before Generate runs.
    ProceduralMaterial* material = NewMaterial({kTinted});
    auto* picture = New<Texture2D>(kClassTexture2D);
    ASSERT_TRUE(picture->InitTexture(2, 2, kTexFormatRGBA32, 0));
    std::memset(picture->GetRawImageData(), 0xFF, 16);
    material->GetTextureInputSlots()[0].texture = picture;
    Generate(*material);
    ProceduralTexture* texture = material->GetGeneratedTextures()[0];
    // Stops the test before the slice below takes four bytes, as LastPixels returns an empty
    // vector when nothing was uploaded.
    ASSERT_TRUE(texture->HasBeenGenerated());
    // White times colour A (red).
    const std::vector<uint8_t> pixels = LastPixels(*texture);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
}
