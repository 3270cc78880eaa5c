// The flare, lens flare, halo and projector fuzz entries over their corpora and over mutations of
// their files.
#include "Fuzz/EffectsFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

namespace
{
struct EffectsCorpus
{
    const char* name;
    int (*entry)(const uint8_t*, size_t);
    uint32_t seed;
};

const EffectsCorpus kCorpora[] = {
    {"flare_read", &EffectsFuzz::FuzzFlareRead, 121},
    {"lens_flare_read", &EffectsFuzz::FuzzLensFlareRead, 123},
    {"halo_read", &EffectsFuzz::FuzzHaloRead, 122},
    {"projector_read", &EffectsFuzz::FuzzProjectorRead, 119},
};
} // namespace

TEST(EffectsFuzz, CorporaAndMutatedEffectsReadAndWriteStably)
{
    ConsoleOutput quiet;
    for (const EffectsCorpus& corpus : kCorpora)
    {
        SCOPED_TRACE(corpus.name);
        const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus(corpus.name, corpus.entry);
        ASSERT_GE(files.size(), 3u);
        FuzzReplay::ReplayMutationsOf(files, corpus.entry, corpus.seed, 2000);
    }
}
