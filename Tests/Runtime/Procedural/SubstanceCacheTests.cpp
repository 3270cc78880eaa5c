// Outputs kept in the download cache (folder names, a second run served from it, a missing file
// computed again, damaged files) and the preset text.
#include "Common/ConsoleOutput.h"
#include "Common/TemporaryFolder.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Procedural/SubstanceCache.h"
#include "Runtime/Procedural/SubstancePresets.h"
#include "Runtime/Serialize/Hash128.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include "Runtime/Procedural/ProceduralTestSupport.h"

#include <clocale>
#include <cstdio>

using namespace ProceduralTest;

namespace
{
// Works against a cache of its own inside a temporary folder. The materials it makes share one
// hash and so one cache folder, which is how a later material finds the files an earlier one left.
class SubstanceCacheTest : public ProceduralFixture
{
protected:
    void SetUp() override
    {
        ProceduralFixture::SetUp();
        RecreateCachingManager(JoinPath(m_Folder.Path(), "VezerCache"));
        // The cache has to be ready before a test generates anything, or a lookup could miss for
        // reasons that have nothing to do with the test.
        GetCachingManager().CurrentCache().WaitUntilReady();
        // Two non-zero bytes are enough to tell this hash from an empty one. By the naming rule
        // tested below, the folder is called 3141 followed by fourteen zeros.
        m_Hash.bytes[0] = 3;
        m_Hash.bytes[1] = 141;
    }
    // Undoes SetUp in reverse: the base fixture goes while the caching manager still exists, and
    // the manager goes before the temporary folder, a member that lasts until the fixture object
    // is destroyed.
    void TearDown() override
    {
        ProceduralFixture::TearDown();
        DestroyCachingManager();
    }
    // Each call gives a new material with the same two outputs and the same hash, standing for
    // another run of the program over the same cache.
    ProceduralMaterial* CachedMaterial()
    {
        ProceduralMaterial* material = NewMaterial({kChecker, kNoise}, kProceduralLoadingCache);
        material->SetHash(m_Hash);
        return material;
    }
    // Outputs the render engine computed for the material since it was linked.
    static uint32_t Computed(ProceduralMaterial& material) { return GetRenderCounters(material.GetRenderHandle()).outputs; }

    TemporaryFolder m_Folder{"SubstanceCacheTests"};
    Hash128 m_Hash;
};
} // namespace

// Bytes are written without padding or separators, so the length varies with the values. Here 0,
// 17 and 200 give 017200, and the thirteen bytes left at zero add one digit each: 6 + 13 = 19.
TEST_F(SubstanceCacheTest, TheFolderNameIsTheHashBytesInDecimal)
{
    Hash128 hash;
    hash.bytes[1] = 17;
    hash.bytes[2] = 200;
    EXPECT_EQ(SubstanceCacheFolderName(hash), "017200" + std::string(13, '0'));
    EXPECT_EQ(SubstanceCacheFolderName(hash).size(), 19u);
}

// Three materials stand for three runs, told apart by how many outputs the engine computed: 2 with
// an empty cache, 0 with a full one, 1 after a file is removed.
TEST_F(SubstanceCacheTest, ASecondRunIsServedFromTheCacheAndAMissingFileIsComputedAgain)
{
    ProceduralMaterial* first = CachedMaterial();
    Generate(*first);
    EXPECT_EQ(Computed(*first), 2u);
    // The material asked for the cache, but once its outputs exist it reads as a generating one.
    // The second run below ends the same way although it computed nothing.
    EXPECT_EQ(first->GetLoadingBehavior(), kProceduralLoadingGenerate);
    const std::string folder = GetCacheFolder(*first);
    // Files are named after the output: 100 is the checker, the first texture, and 101 the noise,
    // the second.
    EXPECT_TRUE(IsRegularFile(JoinPath(folder, "100.cache")));
    EXPECT_TRUE(IsRegularFile(JoinPath(folder, "101.cache")));
    const std::vector<uint8_t> checker = LastPixels(*first->GetGeneratedTextures()[0]);

    ProceduralMaterial* second = CachedMaterial();
    Generate(*second);
    EXPECT_EQ(Computed(*second), 0u);
    EXPECT_EQ(second->GetLoadingBehavior(), kProceduralLoadingGenerate);
    ASSERT_TRUE(second->GetGeneratedTextures()[0]->HasBeenGenerated());
    // A count of zero alone would also fit a texture that was never filled, so the pixels are
    // compared with those of the first run.
    EXPECT_EQ(LastPixels(*second->GetGeneratedTextures()[0]), checker);

    // The cache is consulted for each output on its own. With only the noise file gone, the
    // checker is still served, one output is computed, and its file is written again.
    std::remove(JoinPath(folder, "101.cache").c_str());
    ProceduralMaterial* third = CachedMaterial();
    Generate(*third);
    EXPECT_EQ(Computed(*third), 1u);
    EXPECT_TRUE(third->GetGeneratedTextures()[1]->HasBeenGenerated());
    EXPECT_TRUE(IsRegularFile(JoinPath(folder, "101.cache")));
}

TEST_F(SubstanceCacheTest, DamagedCacheFilesAreDeletedAndTheirOutputsComputed)
{
    ProceduralMaterial* first = CachedMaterial();
    Generate(*first);
    const std::string path = JoinPath(GetCacheFolder(*first), "100.cache");
    std::vector<uint8_t> bytes(GetFileLength(path));
    ASSERT_TRUE(ReadFileIntoBuffer(path, bytes.data(), bytes.size()));
    // The OR is zero only if all four bytes are.
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0); // no address is written

    // The damage function edits a copy of a valid file in place.
    struct Case
    {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Bytes 4 and 5 hold the width, low byte first, so 0 and 0x10 make it 0x1000 = 4096 where the
    // data is that of an 8 pixel wide texture. Byte 12 belongs to the byte count, which the fourth
    // case raises by 4 without adding data.
    const Case cases[] = {
        {"short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
        {"header only", [](std::vector<uint8_t>& b) { b.resize(10); }},
        {"zero width", [](std::vector<uint8_t>& b) { b[4] = b[5] = 0; }},
        {"count differs from the size", [](std::vector<uint8_t>& b) { b[12] += 4; }},
        {"larger than its size", [](std::vector<uint8_t>& b) { b[4] = 0; b[5] = 0x10; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starting from the intact bytes each time keeps one case's damage out of the next.
        std::vector<uint8_t> damaged = bytes;
        c.damage(damaged);
        SubstanceTextureResult result;
        EXPECT_FALSE(ReadSubstanceCacheFile(damaged.data(), damaged.size(), kTexFormatRGBA32, result));
        ASSERT_TRUE(WriteBytesToFile(damaged.data(), damaged.size(), path));
        ProceduralMaterial* material = CachedMaterial();
        Generate(*material);
        // One and not two: the noise file is untouched and still served, so damage to one file
        // costs only its own output.
        EXPECT_EQ(Computed(*material), 1u);
        EXPECT_TRUE(material->GetGeneratedTextures()[0]->HasBeenGenerated());
    }
    SubstanceTextureResult result;
    // The undamaged bytes must be accepted, which shows that the refusals above came from the
    // damage. Writing the result again gives the same bytes.
    ASSERT_TRUE(ReadSubstanceCacheFile(bytes.data(), bytes.size(), kTexFormatRGBA32, result));
    EXPECT_EQ(result.width, 8);
    EXPECT_EQ(WriteSubstanceCacheFile(result, kTexFormatRGBA32), bytes);
    // After a successful read the buffer belongs to the caller and is freed under the label it was
    // allocated with.
    VEZER_FREE(kMemSubstance, result.buffer);
}

TEST_F(SubstanceCacheTest, PresetsWriteEveryInputAndApplyWhatMatches)
{
    ProceduralMaterial* material = NewMaterial({kChecker});
    // Keeps colourA, colourB and tiles and drops the inputs that follow, such as $outputsize, so
    // that the expected text stays short.
    material->GetInputs().resize(3);
    material->FindInput("colourA")->value.scalar[1] = 0.25f;
    const std::string preset = material->GetPreset();
    EXPECT_EQ(preset, "<sbspresets formatversion=\"1.0\" count=\"1\">\n"
                      " <sbspreset pkgurl=\"\" description=\"\" label=\"\">\n"
                      " <presetinput identifier=\"colourA\" uid=\"1\" type=\"3\" value=\"1.000000,0.250000,0.000000,1.000000\"/>\n"
                      " <presetinput identifier=\"colourB\" uid=\"2\" type=\"3\" value=\"0.000000,0.000000,1.000000,1.000000\"/>\n"
                      " <presetinput identifier=\"tiles\" uid=\"3\" type=\"4\" value=\"2\"/>\n"
                      " </sbspreset>\n"
                      "</sbspresets>\n");

    ProceduralMaterial* other = NewMaterial({kChecker});
    // Quotes would end the attribute early, so this name only works if it is escaped on writing
    // and restored on reading.
    other->FindInput("colourA")->name = "colour \"A\"";
    // Entries are judged one by one, and a skipped one does not stop the rest: $randomseed still
    // takes its 12 after two that are passed over.
    const std::string text = "<sbspresets formatversion=\"1.0\" count=\"1\">\n"
                             " <presetinput identifier=\"colour &quot;A&quot;\" uid=\"1\" type=\"3\" value=\"0.5,0.5,0.5,1\"/>\n"
                             " <presetinput identifier=\"tiles\" uid=\"3\" type=\"4\" value=\"6,7\"/>\n"
                             " <presetinput identifier=\"$outputsize\" uid=\"4\" type=\"8\" value=\"9,9\"/>\n"
                             " <presetinput identifier=\"$randomseed\" uid=\"5\" type=\"4\" value=\"12\"/>\n"
                             " <presetinput identifier=\"colourB\" uid=\"2\" type=\"0\" value=\"1\"/>\n"
                             " </sbspreset>\n"
                             " <presetinput identifier=\"tiles\" uid=\"3\" type=\"4\" value=\"5\"/>\n";
    // Numbers are read and written in the C locale, whatever the process's is.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // With a German locale the decimal separator is a comma, which also separates the components:
    // 0.5 would be written as 0,5 and read as two values. If the locale is not installed,
    // setlocale returns null and the check runs in the current one.
    EXPECT_TRUE(other->SetPreset(text));
    EXPECT_NE(other->GetPreset().find("value=\"0.500000,0.500000,0.500000,1.000000\""), std::string::npos);
    if (previous != nullptr)
        std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(other->FindInput("colour \"A\"")->value.scalar[0], 0.5f);
    EXPECT_EQ(other->FindInput("tiles")->value.scalar[0], 2.0f);        // two values for one component; after the end
    EXPECT_EQ(other->FindInput("$outputsize")->value.scalar[0], 3.0f);  // never from a preset
    EXPECT_EQ(other->FindInput("$randomseed")->value.scalar[0], 12.0f);
    EXPECT_EQ(other->FindInput("colourB")->value.scalar[2], 1.0f);      // the type differs
    EXPECT_NE(other->GetPreset().find("identifier=\"colour &quot;A&quot;\""), std::string::npos);
    EXPECT_FALSE(other->SetPreset("<sbspresets count=\"1\">\n"));

    std::vector<std::string> values;
    // An empty piece between commas counts as a value, so positions are kept, but an empty
    // attribute has none rather than one. A value without quotes is not read.
    EXPECT_EQ(ParsePresetAttribute(values, "value", " <presetinput value=\"1,,3\"/>"), 3);
    EXPECT_EQ(values, (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(ParsePresetAttribute(values, "value", " <presetinput value=\"\"/>"), 0);
    EXPECT_EQ(ParsePresetAttribute(values, "value", " <presetinput value=4/>"), 0);
}
