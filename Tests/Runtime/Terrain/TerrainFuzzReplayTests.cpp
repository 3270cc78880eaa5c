// The terrain fuzz entries over their corpora and over mutations of their files.
#include "Fuzz/TerrainFuzzTargets.h"
#include "TerrainTestSupport.h"

#include <gtest/gtest.h>

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

TEST(TerrainFuzz, CorpusAndMutatedTerrainStoredFormsReadAndWriteStably)
{
    StartTerrainTestEngine();
    ConsoleOutput quiet;
    const struct
    {
        const char* folder;
        FuzzReplay::Entry entry;
        unsigned seed;
    } targets[] = {
        {"wind_zone_read", &TerrainFuzz::FuzzWindZoneRead, 91},
        {"terrain_data_read", &TerrainFuzz::FuzzTerrainDataRead, 92},
        {"terrain_collider_read", &TerrainFuzz::FuzzTerrainColliderRead, 93},
        {"height_field_samples", &TerrainFuzz::FuzzHeightFieldSamples, 94},
    };
    for (const auto& target : targets)
    {
        const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus(target.folder, target.entry);
        ASSERT_GE(files.size(), 2u) << target.folder;
        FuzzReplay::ReplayMutationsOf(files, target.entry, target.seed, 2000);
    }
}
