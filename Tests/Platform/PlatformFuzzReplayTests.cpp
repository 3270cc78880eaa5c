// The input script and preferences file fuzz entries over their corpora and over mutations of
// their files.
#include "Fuzz/PlatformFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(PlatformFuzz, InputScriptsAndPreferencesFilesReadWithoutBreakingTheirInvariants)
{
    struct Target
    {
        const char* folder;
        FuzzReplay::Entry entry;
        uint32_t seed;
    };
    const Target targets[] = {
        {"input_script", &FuzzInputScript, 21},
        {"preferences_file", &FuzzPreferencesFile, 22},
    };
    ConsoleOutput quiet;
    for (const Target& target : targets)
    {
        SCOPED_TRACE(target.folder);
        const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus(target.folder, target.entry);
        ASSERT_GE(files.size(), 2u);
        FuzzReplay::ReplayMutationsOf(files, target.entry, target.seed, 500);
    }
}
