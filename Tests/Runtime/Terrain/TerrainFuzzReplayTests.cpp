// The terrain fuzz entries over their corpora and over mutations of their files.
#include "Fuzz/TerrainFuzzTargets.h"
#include "TerrainTestSupport.h"

#include <gtest/gtest.h>

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

TEST(TerrainFuzz, CorpusAndMutatedTerrainStoredFormsReadAndWriteStably)
{
    // This is a plain TEST without a fixture, so the engine has to be started here before any
    // entry runs.
    StartTerrainTestEngine();
    ConsoleOutput quiet;
    std::string failed;
    // Each row joins a corpus name to its fuzz entry and a number of its own. On failure the text
    // left in failed is what the test prints.
    EXPECT_TRUE(FuzzReplay::ReplayCorporaAndMutations({{"wind_zone_read", &TerrainFuzz::FuzzWindZoneRead, 91},
                                                       {"terrain_data_read", &TerrainFuzz::FuzzTerrainDataRead, 92},
                                                       {"terrain_collider_read", &TerrainFuzz::FuzzTerrainColliderRead, 93},
                                                       {"height_field_samples", &TerrainFuzz::FuzzHeightFieldSamples, 94},
                                                       {"detail_patch_mesh", &TerrainFuzz::FuzzDetailPatchMesh, 95}},
                                                      2000, failed))
        << failed;
}
