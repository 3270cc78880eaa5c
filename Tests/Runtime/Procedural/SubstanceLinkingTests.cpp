// Linking over the engine stand-in: batches sharing one linked block, failures that break one
// material or the batch, reuse of stored linked data, recovered input identifiers and baked inputs.
#include "Common/ConsoleOutput.h"
#include "Runtime/Procedural/SubstanceLinking.h"

#include "Runtime/Procedural/ProceduralTestSupport.h"

using namespace ProceduralTest;

namespace
{
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SubstanceLinkingTest : public ProceduralFixture
{
};
} // namespace

// PackSubstances is called directly, without the system's queue, so the batch is exactly the list
// passed in.
TEST_F(SubstanceLinkingTest, MaterialsOfOnePackageInOneBatchShareOneLinkedBlock)
{
    ProceduralMaterial* first = NewMaterial({kChecker});
    ProceduralMaterial* second = NewMaterial({kNoise, kChecker});
    PackSubstances({first, second});
    ASSERT_NE(first->GetData(), nullptr);
    // The same pointer, not equal contents: the block counts one reference for each material using
    // it.
    EXPECT_EQ(first->GetData(), second->GetData());
    EXPECT_EQ(first->GetData()->referenceCount, 2);
    // Every output of the batch has its own linked identifier, and every input an index.
    std::set<uint32_t> identifiers;
    for (ProceduralMaterial* material : {first, second})
    {
        for (ProceduralTexture* texture : material->GetGeneratedTextures())
            identifiers.insert(texture->GetCurrentIdentifier());
        // 0xFFFFFFFF is the mark of an input that has no index in the render handle.
        for (const SubstanceInput& input : material->GetInputs())
            EXPECT_NE(input.internalIndex, 0xFFFFFFFFu) << input.name;
    }
    // 1 + 2 outputs. The set would merge equal identifiers, so the checker, which both materials
    // have, must have been given a different one in each.
    EXPECT_EQ(identifiers.size(), 3u);
    Generate(*second);
    // Texture 1 of the second material is its checker, the output that also exists in the first,
    // so this is where a mix-up of identifiers would show.
    EXPECT_TRUE(second->GetGeneratedTextures()[1]->HasBeenGenerated());
    // Releasing one keeps the block for the other.
    first->ReleaseData();
    EXPECT_EQ(second->GetData()->referenceCount, 1);
    EXPECT_NE(second->GetRenderHandle(), nullptr);
}

// The bad material comes first in the batch, so its failure happens before the good one is handled
// and must not end the loop.
TEST_F(SubstanceLinkingTest, AMaterialWhoseShuffleFailsBreaksWhileTheRestLinks)
{
    ProceduralMaterial* good = NewMaterial({kChecker});
    ProceduralMaterial* bad = NewMaterial({kChecker});
    // The number of the output sits in the upper 32 bits of the identifier.
    bad->GetGeneratedTextures()[0]->SetSubstanceTextureUID(uint64_t(999) << 32); // no such output
    ConsoleOutput output;
    PackSubstances({bad, good});
    EXPECT_TRUE(output.Contains("Failed to pack substance (ShuffleOutputs)")) << output.Text();
    EXPECT_TRUE(bad->HasFlag(kProceduralBroken));
    EXPECT_EQ(bad->GetData(), nullptr);
    EXPECT_FALSE(good->HasFlag(kProceduralBroken));
    ASSERT_NE(good->GetData(), nullptr);
    // One reference and not two: the broken material took none on the shared block.
    EXPECT_EQ(good->GetData()->referenceCount, 1);
}

// Each of these operations serves the batch as a whole, so its failure leaves the material broken
// and without data, unlike the shuffle above, which costs only one material.
TEST_F(SubstanceLinkingTest, FailingEngineOperationsBreakTheBatchWithTheirMessage)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CreateLinkerContext", "Failed to initialize substance linker"},
        {"PushLinkerPackage", "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)"},
        {"SelectLinkerOutputs", "Failed to pack substances (substanceLinkerHandleSelectOutputs)"},
        {"LinkSubstances", "Failed to pack substances (substanceLinkerHandleLink)"},
        {"CreateRenderHandle", "Failed to pack substances (substanceHandleInit)"},
        {"DescribeInput", "Failed to pack substances (SubstanceInputDesc)"},
    };
    for (const auto& [operation, message] : cases)
    {
        SCOPED_TRACE(operation);
        // A new material for each case, since the previous one is left marked as broken.
        ProceduralMaterial* material = NewMaterial({kChecker});
        SetFailingSubstanceOperation(operation);
        ConsoleOutput output;
        PackSubstances({material});
        // The failing operation stays set until it is cleared with null, and would otherwise reach
        // into the next case and the tests after it.
        SetFailingSubstanceOperation(nullptr);
        EXPECT_TRUE(output.Contains(message)) << output.Text();
        EXPECT_TRUE(material->HasFlag(kProceduralBroken));
        EXPECT_EQ(material->GetData(), nullptr);
        // A rebuild request for a broken material must be dropped. Were it queued, anyone waiting
        // for the material would wait on work that cannot be done.
        material->RebuildTextures();
        EXPECT_FALSE(GetSubstanceSystem()->IsProcessing(*material));
    }
}

// The first pack links and stores the result in the archive; the second has to find it there.
TEST_F(SubstanceLinkingTest, AMaterialKeepingItsLinkedDataReusesItWithoutLinking)
{
    ProceduralMaterial* material = NewMaterial({kChecker}, 1, kProceduralKeepLinkedData);
    PackSubstances({material});
    ASSERT_NE(material->GetData(), nullptr);
    EXPECT_TRUE(m_Archive->HasLinkedData("tiles"));
    // The bytes belong to the package and the block only points to them, so ReleaseData below
    // leaves them in place for the second pack.
    EXPECT_TRUE(material->GetData()->ownedByPackage);
    material->ReleaseData();

    // Makes any attempt to link fail. The material coming through unbroken proves that the stored
    // data was used instead of being linked again.
    SetFailingSubstanceOperation("LinkSubstances");
    PackSubstances({material});
    SetFailingSubstanceOperation(nullptr);
    ASSERT_NE(material->GetData(), nullptr);
    EXPECT_FALSE(material->HasFlag(kProceduralBroken));
    // The very bytes of the archive are used, not a copy.
    EXPECT_EQ(material->GetData()->linkedData, m_Archive->GetLinkedData("tiles"));
    Generate(*material);
    EXPECT_TRUE(material->GetGeneratedTextures()[0]->HasBeenGenerated());
    // A second save under the name is refused with the warning.
    ConsoleOutput output;
    const uint8_t bytes[4] = {};
    // The data saved first is kept, as a block may still point into it.
    EXPECT_FALSE(m_Archive->SaveLinkedData("tiles", bytes, 4));
    EXPECT_TRUE(output.Contains("Trying to save linked substance data to a package that already has it"));
}

TEST_F(SubstanceLinkingTest, InputsSavedWithoutIdentifiersGetThemFromTheRenderHandle)
{
    ProceduralMaterial* material = NewMaterial({kChecker});
    uint32_t index = 0;
    for (SubstanceInput& input : material->GetInputs())
    {
        // Zero stands for an identifier that was not saved. The index is all that is left to find
        // the input by, so it is filled in order.
        input.internalIdentifier = 0;
        input.internalIndex = index++;
    }
    PackSubstances({material});
    ASSERT_FALSE(material->HasFlag(kProceduralBroken));
    index = 0;
    for (const SubstanceInput& input : material->GetInputs())
    {
        EXPECT_NE(input.internalIdentifier, 0u) << input.name;
        // Recovering the identifiers must not renumber the inputs: they still count 0, 1, 2 in
        // list order.
        EXPECT_EQ(input.internalIndex, index++) << input.name;
    }
    Generate(*material);
    EXPECT_TRUE(material->GetGeneratedTextures()[0]->HasBeenGenerated());
}

// A baked input is fixed in the linked data, so the render handle has nothing to set for it and it
// keeps the mark for no index.
TEST_F(SubstanceLinkingTest, BakedSizeAndSeedNeedNoIndexAndSettingOneRelinks)
{
    ProceduralMaterial* material = NewMaterial({kChecker}, 1, kProceduralBakedSizeAndSeed);
    PackSubstances({material});
    ASSERT_FALSE(material->HasFlag(kProceduralBroken));
    EXPECT_EQ(material->FindInput("$outputsize")->internalIndex, 0xFFFFFFFFu);
    EXPECT_EQ(material->FindInput("$randomseed")->internalIndex, 0xFFFFFFFFu);
    Generate(*material);
    ProceduralTexture* texture = material->GetGeneratedTextures()[0];
    EXPECT_EQ(m_Device.UploadsOf(texture->GetTextureID()).back().width, 8);

    // The size counts in powers of two: 3 gave the 8 pixels above, and 4 gives 16.
    const float size[4] = {4, 4, 0, 0};
    material->SetInputVector("$outputsize", size);
    Generate(*material);
    // Setting a baked input drops the flag, and the material is linked again with both as real
    // inputs; only then can the new size take effect.
    EXPECT_FALSE(material->HasFlag(kProceduralBakedSizeAndSeed));
    EXPECT_NE(material->FindInput("$outputsize")->internalIndex, 0xFFFFFFFFu);
    EXPECT_EQ(m_Device.UploadsOf(texture->GetTextureID()).back().width, 16);
}

TEST_F(SubstanceLinkingTest, ChannelLayoutsFollowTheUsageModeAndTheAlphaSource)
{
    ProceduralMaterial* material = NewMaterial({kChecker, kNoise});
    ProceduralTexture* colour = material->GetGeneratedTextures()[0];
    ProceduralTexture* mask = material->GetGeneratedTextures()[1];
    colour->SetType(1);
    mask->SetType(6);
    // The alpha source names the type of another texture. 6 is the type of the mask, so entry 3,
    // the alpha, reads channel 0 of the mask.
    colour->SetAlphaSource(6);
    SubstanceChannelLayout layout = BuildChannelLayout(*colour, material->GetGeneratedTextures());
    EXPECT_EQ(layout.entries[3].output, mask->GetCurrentIdentifier());
    EXPECT_EQ(layout.entries[3].channel, 0u);
    EXPECT_EQ(layout.levels, 0u);
    colour->SetLightmapFormat(4);
    layout = BuildChannelLayout(*colour, material->GetGeneratedTextures());
    EXPECT_EQ(layout.levels, 1u);
    // Low 1 and high 0 turn the channel round: 0 becomes 1 and 1 becomes 0.
    EXPECT_EQ(layout.entries[1].levelLow, 1.0f);
    EXPECT_EQ(layout.entries[1].levelHigh, 0.0f);
    // With this format the alpha source is ignored, although it is still set to 6, and the alpha
    // comes from the texture itself.
    EXPECT_EQ(layout.entries[3].output, colour->GetCurrentIdentifier());
    EXPECT_EQ(SubstanceOutputFormatCode(kTexFormatPVRTC_RGBA4), 7u);
    EXPECT_EQ(SubstanceOutputFormatCode(kTexFormatRGBA32), 0u);
}
