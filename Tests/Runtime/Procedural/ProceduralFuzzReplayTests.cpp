// The procedural fuzz entries over their corpora and over mutations of them (bytes changed at
// random, ends cut off).
#include "Fuzz/ProceduralFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

// Feeds five procedural readers with their stored corpora and with mutations of them, through one
// shared replay helper that reports success as a single bool.
TEST(ProceduralFuzz, CorporaAndMutationsReadAndRoundTrip)
{
    // Captures the console for the whole replay; its text is shown only when the check fails.
    ConsoleOutput quiet;
    std::string failed;
    // Each entry joins a corpus name, the function to run and that entry's own number. The helper
    // fills failed during the call, so it can be streamed into the message afterwards.
    EXPECT_TRUE(FuzzReplay::ReplayCorporaAndMutations({{"substance_cache_file", ProceduralFuzz::FuzzSubstanceCacheFile, 76101u},
                                                       {"substance_preset", ProceduralFuzz::FuzzSubstancePreset, 76102u},
                                                       {"substance_archive_read", ProceduralFuzz::FuzzSubstanceArchiveRead, 76103u},
                                                       {"procedural_material_read", ProceduralFuzz::FuzzProceduralMaterialRead, 76104u},
                                                       {"procedural_texture_read", ProceduralFuzz::FuzzProceduralTextureRead, 76105u}},
                                                      300, failed))
        << failed << quiet.Text();
}
