// ProceduralMaterial: its stored form and the rules applied on reading, the loading behaviours,
// clones that share their source's textures until a rebuild, broken materials and the script-facing
// input values.
#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Procedural/ProceduralTestSupport.h"

using namespace ProceduralTest;
using namespace RecordTransferTest;

namespace
{
// Follows a ProceduralMaterial through writing and reading, loading, rebuilding, cloning and value
// setting. Materials come from the fixture's NewMaterial, already resolved, and the tests then
// call the awake, rebuild or setter methods themselves. The effect is read either from the
// material's flags and inputs or from the shared substance system, whose IsProcessing tells
// whether a material was queued. Objects that a test obtains without New are added to m_Made so
// that TearDown destroys them.
class ProceduralMaterialTest : public ProceduralFixture
{
protected:
    // The pointer is not checked here: SetUp asserts it, and a fatal failure there keeps the test
    // body from running.
    SubstanceSystem& System() { return *GetSubstanceSystem(); }
};
} // namespace

TEST_F(ProceduralMaterialTest, ReadingMovesOldFlagsAndMarksEveryInputToBeSent)
{
    ProceduralMaterial* source = NewMaterial({kChecker});
    // Generate-at-load is the old flag: reading drops it and keeps the animated flag, while the
    // loading behaviour stays 2.
    source->SetFlags(kProceduralGenerateAtLoad | kProceduralAnimated);
    source->SetLoadingBehavior(2);
    source->SetPrototypeName("");
    // Cached is set and MustSend is left out on purpose. Reading must turn this around, since a
    // material just read has sent nothing to the engine yet; the other three flags pass through.
    source->GetInputs()[0].flags = kSubstanceInputNoHint | kSubstanceInputChanged | kSubstanceInputCached | kSubstanceInputHasRange;
    Hash128 hash;
    // Marking the first and the last byte shows that the hash is stored over its full length.
    hash.bytes[0] = 7;
    hash.bytes[15] = 200;
    source->SetHash(hash);
    const Bytes bytes = Write(*source);

    auto* read = New<ProceduralMaterial>(kClassProceduralMaterial);
    // Read returns the number of bytes consumed, so equality means that nothing was left over.
    ASSERT_EQ(Read(bytes, *read), bytes.size());
    EXPECT_EQ(read->GetFlags(), uint32_t(kProceduralAnimated));
    EXPECT_EQ(read->GetLoadingBehavior(), 2);
    // An empty prototype name reads (and was written) as the material's name.
    EXPECT_EQ(read->GetPrototypeName(), "tiles");
    ASSERT_EQ(read->GetInputs().size(), source->GetInputs().size());
    EXPECT_EQ(read->GetInputs()[0].flags, uint32_t(kSubstanceInputNoHint | kSubstanceInputChanged | kSubstanceInputHasRange | kSubstanceInputMustSend));
    EXPECT_EQ(read->GetInputs()[0].alteredTexturesUID, source->GetInputs()[0].alteredTexturesUID);
    // Input 3 is "$outputsize" with the value (3, 3); its second component shows that more than
    // the first scalar is stored.
    EXPECT_EQ(read->GetInputs()[3].value.scalar[1], 3.0f);
    EXPECT_EQ(read->GetHash().bytes[15], 200);
    EXPECT_EQ(read->GetTextureReferences(), source->GetTextureReferences());
    // What was read writes back stably.
    const Bytes again = Write(*read);
    // The first reading changes flags, so the source's bytes are no fair reference. Stability is
    // checked one generation later: what was written after one reading must equal what is written
    // after two.
    auto* second = New<ProceduralMaterial>(kClassProceduralMaterial);
    ASSERT_EQ(Read(again, *second), again.size());
    EXPECT_EQ(Write(*second), again);
}

TEST_F(ProceduralMaterialTest, CorruptStoredFormsAreRefusedWithoutACrash)
{
    ProceduralMaterial* source = NewMaterial({kChecker, kNoise});
    const Bytes bytes = Write(*source);
    // Cuts at 0, 7, 14 and so on, so the empty input is included and the full length is not. The
    // result of Read is ignored: the test only asks that it returns.
    for (size_t cut = 0; cut < bytes.size(); cut += 7)
    {
        auto* read = New<ProceduralMaterial>(kClassProceduralMaterial);
        Read(Bytes(bytes.begin(), bytes.begin() + cut), *read);
    }
    ProceduralTexture* texture = source->GetGeneratedTextures()[0];
    const Bytes textureBytes = Write(*texture);
    for (size_t cut = 0; cut < textureBytes.size(); cut += 5)
    {
        auto* read = New<ProceduralTexture>(kClassProceduralTexture);
        Read(Bytes(textureBytes.begin(), textureBytes.begin() + cut), *read);
    }
}

TEST_F(ProceduralMaterialTest, LoadingBehavioursDecideWhatLoadAndRebuildQueue)
{
    struct Case
    {
        int behavior;
        bool linksOnLoadingThread, rebuildsAfterLoad, rebuildRequestQueues;
    };
    // Behaviour 0 queues on request only, and 3 is the one that ignores a request although it
    // rebuilds after loading. Only 1 and 4 queue as early as the loading thread.
    const Case cases[] = {
        {0, false, false, true}, {1, true, true, true}, {2, false, true, true}, {3, false, true, false}, {4, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.behavior);
        // Each of the three checks gets a new material, because one queued by an earlier step
        // would still count as processing in the next.
        ProceduralMaterial* material = NewMaterial({kChecker}, c.behavior);
        material->AwakeOnLoadingThread();
        EXPECT_EQ(System().IsProcessing(*material), c.linksOnLoadingThread);
        DestroyObjectNow(material);

        material = NewMaterial({kChecker}, c.behavior);
        material->AwakeAfterLoad(kDidLoadFromDisk);
        EXPECT_EQ(System().IsProcessing(*material), c.rebuildsAfterLoad);
        DestroyObjectNow(material);

        material = NewMaterial({kChecker}, c.behavior);
        material->RebuildTextures();
        EXPECT_EQ(System().IsProcessing(*material), c.rebuildRequestQueues);
        // With behaviour 0 the material has not been linked by loading, so the request also leaves
        // a flag that asks for the rebuild once linking is done.
        if (c.behavior == 0)
        {
            EXPECT_TRUE(material->HasFlag(kProceduralRebuildAfterLink));
        }
        DestroyObjectNow(material);
    }
    // The animated flag makes even a behaviour 0 material count as generated at load time.
    ProceduralMaterial* animated = NewMaterial({kChecker}, 0, kProceduralAnimated);
    EXPECT_TRUE(animated->IsLoadTimeGenerated());
}

TEST_F(ProceduralMaterialTest, BrokenMaterialsAreNeverQueued)
{
    // ResolveReferences, the last step of NewMaterial, marks a material without outputs as broken.
    ProceduralMaterial* noTextures = NewMaterial({});
    EXPECT_TRUE(noTextures->HasFlag(kProceduralBroken));
    ProceduralMaterial* noPackage = NewMaterial({kChecker});
    // NewMaterial has already resolved with the package in place, so the material must be resolved
    // again for the loss to be noticed.
    noPackage->SetPackage(nullptr);
    noPackage->ResolveReferences(0);
    EXPECT_TRUE(noPackage->HasFlag(kProceduralBroken));
    // A bake-and-discard material does not need the package, so losing it does not break the
    // material.
    ProceduralMaterial* baked = NewMaterial({kChecker}, kProceduralLoadingBakeAndDiscard);
    baked->SetPackage(nullptr);
    baked->ResolveReferences(0);
    EXPECT_FALSE(baked->HasFlag(kProceduralBroken));
    for (ProceduralMaterial* material : {noTextures, noPackage})
    {
        // Both ways into the queue are tried: an explicit rebuild and a changed input value.
        material->RebuildTextures();
        const float value[4] = {1, 1, 1, 1};
        material->SetInputVector("colourA", value);
        EXPECT_FALSE(System().IsProcessing(*material));
    }
    // Nothing may be left in the pending inputs either, not just in the queue of materials.
    EXPECT_EQ(System().GetPendingInputsSize(), 0);
}

TEST_F(ProceduralMaterialTest, AClonesSharesItsSourcesTexturesUntilItsFirstRebuild)
{
    ProceduralMaterial* source = NewMaterial({kChecker}, 1, kProceduralBakedSizeAndSeed | kProceduralSharedTextures | kProceduralKeepLinkedData | kProceduralReadable);
    // With the shared flag set, a rebuild would replace the textures by new ones, as the clone's
    // does below. It is cleared while the source generates its own and put back so that Clone
    // meets it.
    source->ClearFlags(kProceduralBakedSizeAndSeed | kProceduralSharedTextures);
    Generate(*source);
    source->AddFlags(kProceduralBakedSizeAndSeed | kProceduralSharedTextures);
    ProceduralMaterial* clone = source->Clone();
    ASSERT_NE(clone, nullptr);
    // Clone does not go through New, so the object is registered by hand for TearDown.
    m_Made.push_back(clone->GetInstanceID());
    // Of the three bits in 0xA8 the clone has 0x80 and 0x08 set and 0x20 clear, whatever the
    // source had; the remaining bits are copied.
    EXPECT_EQ(clone->GetFlags(), (source->GetFlags() & ~0xA8u) | 0x88u);
    EXPECT_EQ(clone->GetGeneratedTextures(), source->GetGeneratedTextures());
    // The clone starts without linked data of its own, even though the source keeps its data.
    EXPECT_EQ(clone->GetData(), nullptr);

    // The first rebuild ends the sharing: the clone gets its own texture for the same package
    // output, and the source keeps the old one.
    clone->RebuildTexturesImmediately();
    EXPECT_FALSE(clone->HasFlag(kProceduralSharedTextures));
    ASSERT_EQ(clone->GetGeneratedTextures().size(), 1u);
    ProceduralTexture* own = clone->GetGeneratedTextures()[0];
    EXPECT_NE(own, source->GetGeneratedTextures()[0]);
    for (int id : {own->GetInstanceID()})
        m_Made.push_back(id);
    EXPECT_EQ(own->GetMaterial(), clone);
    EXPECT_EQ(own->GetPackageIdentifier(), uint32_t(kChecker));
    EXPECT_NE(clone->GetRenderHandle(), nullptr);
    EXPECT_TRUE(own->HasBeenGenerated());
}

TEST_F(ProceduralMaterialTest, ScriptValueSettersFollowTheInputsTypes)
{
    ProceduralMaterial* material = NewMaterial({kChecker});
    // A reference into the material's own list, so the setters' results show here directly. It
    // holds only while the list is not resized.
    SubstanceInput& tiles = *material->FindInput("tiles");
    tiles.type = 7;
    tiles.enumValues = {{2, "two"}, {4, "four"}};
    const float three[4] = {3, 0, 0, 0};
    material->SetInputVector("tiles", three);
    EXPECT_EQ(tiles.value.scalar[0], 2.0f); // no item has 3: the first item's value
    const float four[4] = {4, 0, 0, 0};
    material->SetInputVector("tiles", four);
    EXPECT_EQ(tiles.value.scalar[0], 4.0f);
    EXPECT_NE(tiles.flags & kSubstanceInputChanged, 0u);
    // An unknown name is ignored and adds no input.
    material->SetInputVector("no such input", four);
    EXPECT_EQ(material->FindInput("no such input"), nullptr);
}

TEST_F(ProceduralMaterialTest, ARenderersOwnCopyIsAProceduralClone)
{
    ProceduralMaterial* source = NewMaterial({kChecker});
    // The archive merely plays the owner here: what gets recorded is its instance ID.
    Material* copy = GetInstantiatedMaterial(source, m_Archive);
    ASSERT_NE(copy, nullptr);
    m_Made.push_back(copy->GetInstanceID());
    // Fatal on purpose, since the static_cast further down relies on this class.
    ASSERT_EQ(copy->GetClassID(), kClassProceduralMaterial);
    EXPECT_STREQ(copy->GetName(), "tiles (Instance)");
    EXPECT_EQ(copy->GetOwnerRendererID(), m_Archive->GetInstanceID());
    EXPECT_TRUE(static_cast<ProceduralMaterial*>(copy)->HasFlag(kProceduralSharedTextures));
    // Asking again for the same owner returns the existing copy instead of cloning the clone.
    EXPECT_EQ(GetInstantiatedMaterial(copy, m_Archive), copy);
}
