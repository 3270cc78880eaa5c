// The audio classes' fuzz entries over their corpora and over mutations of their files.
#include "Fuzz/AudioFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(AudioFuzz, CorpusAndMutatedAudioStoredFormsReadAndWriteStably)
{
    ConsoleOutput quiet;
    const struct
    {
        const char* folder;
        FuzzReplay::Entry entry;
        unsigned seed;
    } targets[] = {
        {"audio_clip_read", &AudioFuzz::FuzzAudioClipRead, 81},
        {"audio_source_read", &AudioFuzz::FuzzAudioSourceRead, 82},
        {"audio_filter_read", &AudioFuzz::FuzzAudioFilterRead, 83},
        {"audio_reverb_zone_read", &AudioFuzz::FuzzAudioReverbZoneRead, 84},
    };
    for (const auto& target : targets)
    {
        const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus(target.folder, target.entry);
        ASSERT_GE(files.size(), 2u) << target.folder;
        FuzzReplay::ReplayMutationsOf(files, target.entry, target.seed, 2000);
    }
}
