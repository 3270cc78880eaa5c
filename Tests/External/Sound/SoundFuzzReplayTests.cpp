#include "Fuzz/SoundFuzzTargets.h"

#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(SoundFuzz, CorporaAndMutationsNeverCrash)
{
    // WAV, AIFF, Ogg and MP3 files and their mutations decode, play and mix or are refused.
    EXPECT_EQ(5, FuzzReplay::ReplayEachFileAndMutations("sound_decode", &SoundFuzz::FuzzSoundDecode, 11, 60));
}
