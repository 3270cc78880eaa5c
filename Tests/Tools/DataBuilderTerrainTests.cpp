// The data builder's "terrain" kind: a terrain data from a 16-bit grey height image, splats and
// alpha images; damaged or mismatched input is a build error naming the key, and writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Utilities/File.h"
#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// Builds one valid terrain from the images in the source tree, then runs a table of descriptions
// that must each fail with a given error and no files. Terrain assembles the JSON of the terrain,
// Build wraps it into a level and stores the outcome in m_Result, and the test reads that before
// the next build replaces it.
const std::string kTerrainFolder = std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/terrain";

class DataBuilderTerrainTest : public DataBuilderFolderTest
{
protected:
    DataBuilderTerrainTest() : DataBuilderFolderTest("databuilder_terrain_") {}

    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }

    // A grass texture and a terrain data of the given "terrain" description (or whole object).
    bool Build(const std::string& terrain, const std::string& object = "")
    {
        m_Result = DataBuildResult();
        // A non-empty object replaces the whole second asset, and the terrain argument is then
        // ignored.
        const std::string data = object.empty() ? R"({ "class": "TerrainData", "name": "Hills", "terrain": )" + terrain + " }" : object;
        // The grass texture comes first so that splats can refer to its label; the asset under
        // test is therefore assets[1] in the error paths.
        const std::string description = R"({ "levels": [ { "assets": [ { "class": "Texture2D", "id": "grass", "image": { "file": "Grass.png" } }, )" +
                                        data + " ] } ] }";
        return BuildDataFolder(description, m_Folder, m_Result, kTerrainFolder);
    }

    DataBuildResult m_Result;
};

// The arguments are raw JSON, so a string must bring its own quotes. This lets a case pass a value
// of the wrong type, such as 4 for the heights.
std::string Terrain(const std::string& heights, const std::string& size, const std::string& splats, const std::string& alphamaps)
{
    return R"({ "heights": )" + heights + R"(, "size": )" + size + R"(, "splats": )" + splats + R"(, "alphamaps": )" + alphamaps + " }";
}

// A single splat needs one alpha image, as one image serves up to four splats; an empty alphamaps
// list is therefore refused with "expected 1".
const char* const kGrass = R"([ { "texture": "grass", "tileSize": [8, 8] } ])";
} // namespace

TEST_F(DataBuilderTerrainTest, BuildsTheDemoHillsAndRefusesDamagedInput)
{
    // Most cases below change one value of this description, so its success shows that the rest of
    // their input is valid.
    EXPECT_TRUE(Build(Terrain(R"("Heights.png")", "[128, 30, 128]", kGrass, R"(["Alpha.png"])"))) << testing::PrintToString(m_Result.errors);
    EXPECT_FALSE(m_Result.files.empty());

    struct Case
    {
        std::string terrain;
        std::string error;
        // The default lets rows that test a terrain description leave the object out.
        std::string object = "";
    };
    const std::string at = "levels[0].assets[1].terrain";
    // Each expected error is a prefix. The rows for the unknown keys "tiles" and "scale" stop
    // after the key, so they check where the error is reported but not its wording. A size with
    // two numbers and one with a zero share the same message.
    const Case cases[] = {
        {Terrain(R"("Grass.png")", "[128, 30, 128]", kGrass, R"(["Alpha.png"])"), at + ".heights: '" + kTerrainFolder + "/Grass.png': Could not decode PNG: not a 16-bit grey image"},
        {Terrain(R"("Missing.png")", "[128, 30, 128]", kGrass, R"(["Alpha.png"])"), at + ".heights: '" + kTerrainFolder + "/Missing.png' could not be read"},
        {Terrain("4", "[128, 30, 128]", kGrass, R"(["Alpha.png"])"), at + ".heights: expected the path of a PNG file"},
        {Terrain(R"("Heights.png")", "[128, 30]", kGrass, R"(["Alpha.png"])"), at + ".size: expected [x, y, z]"},
        {Terrain(R"("Heights.png")", "[0, 30, 128]", kGrass, R"(["Alpha.png"])"), at + ".size: expected [x, y, z]"},
        {Terrain(R"("Heights.png")", "[128, 30, 128]", R"([ { "texture": "rock" } ])", R"(["Alpha.png"])"), at + ".splats[0].texture: expected the label of a Texture2D"},
        {Terrain(R"("Heights.png")", "[128, 30, 128]", R"([ { "texture": "grass", "tiles": 2 } ])", R"(["Alpha.png"])"), at + ".splats[0].tiles"},
        {Terrain(R"("Heights.png")", "[128, 30, 128]", kGrass, "[]"), at + ".alphamaps: expected 1 RGBA PNG files, one per four splats"},
        {Terrain(R"("Heights.png")", "[128, 30, 128]", kGrass, R"(["TerrainDemo.json"])"),
         at + ".alphamaps[0]: '" + kTerrainFolder + "/TerrainDemo.json': Could not decode PNG: not a PNG file"},
        {R"({ "heights": "Heights.png", "scale": 2 })", at + ".scale"},
        {"", "levels[0].assets[1].terrain: only a TerrainData takes a terrain description",
         R"({ "class": "TextAsset", "terrain": { "heights": "Heights.png" } })"},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(Build(c.terrain, c.object)) << c.terrain << c.object;
        bool found = false;
        // The expected error may stand anywhere in the list, so a build that reports further
        // errors still passes.
        for (const std::string& error : m_Result.errors)
            found = found || error.compare(0, c.error.size(), c.error) == 0;
        EXPECT_TRUE(found) << "expected: " << c.error << "\ngot: " << testing::PrintToString(m_Result.errors);
        EXPECT_TRUE(m_Result.files.empty());
    }
    // Every object the builds made, the alpha textures too, is gone again.
    EXPECT_EQ(FindAllObjectsOfClass(kClassObject, nullptr, false), 0);
}
