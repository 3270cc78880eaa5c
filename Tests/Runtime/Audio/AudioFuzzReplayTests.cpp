// The audio classes' fuzz entries over their corpora and over mutations of their files.
#include "Fuzz/AudioFuzzTargets.h"
#include "Fuzz/WebClipFuzzTarget.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(AudioFuzz, CorpusAndMutatedAudioStoredFormsReadAndWriteStably)
{
    ConsoleOutput quiet;
    std::string failed;
    EXPECT_TRUE(FuzzReplay::ReplayCorporaAndMutations({{"audio_clip_read", &AudioFuzz::FuzzAudioClipRead, 81},
                                                       {"audio_source_read", &AudioFuzz::FuzzAudioSourceRead, 82},
                                                       {"audio_filter_read", &AudioFuzz::FuzzAudioFilterRead, 83},
                                                       {"audio_reverb_zone_read", &AudioFuzz::FuzzAudioReverbZoneRead, 84}},
                                                      2000, failed))
        << "fewer than two corpus files in " << failed;
}

TEST(AudioFuzz, WebFilesArrivingInPiecesStreamAndDecodeOrAreRefused)
{
    // WAV, raw, MPEG and unnamed files of known and unknown length, split and mutated; a PCM file
    // whose reads deliver nothing.
    ConsoleOutput quiet;
    EXPECT_EQ(6, FuzzReplay::ReplayEachFileAndMutations("web_file_read", &WebClipFuzz::FuzzWebFileRead, 12, 60));
}
