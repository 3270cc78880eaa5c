// The scene fuzz entries (render, lightmap and scene settings, light-probe groups, occlusion areas
// and portals, cloth renderers) over their corpora and over mutations of their files.
#include "Fuzz/SceneFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(SceneFuzz, CorpusAndMutatedStoredFormsReadAndWriteStably)
{
    struct Target
    {
        const char* folder;
        FuzzReplay::Entry entry;
        uint32_t seed;
    };
    const Target targets[] = {
        {"render_settings_read", &SceneFuzz::FuzzRenderSettingsRead, 11},
        {"lightmap_settings_read", &SceneFuzz::FuzzLightmapSettingsRead, 12},
        {"light_probe_group_read", &SceneFuzz::FuzzLightProbeGroupRead, 13},
        {"scene_settings_read", &SceneFuzz::FuzzSceneSettingsRead, 14},
        {"occlusion_area_read", &SceneFuzz::FuzzOcclusionAreaRead, 15},
        {"occlusion_portal_read", &SceneFuzz::FuzzOcclusionPortalRead, 16},
        {"cloth_renderer_read", &SceneFuzz::FuzzClothRendererRead, 17},
    };
    ConsoleOutput quiet;
    for (const Target& target : targets)
    {
        SCOPED_TRACE(target.folder);
        const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus(target.folder, target.entry);
        ASSERT_GE(files.size(), 2u);
        FuzzReplay::ReplayMutationsOf(files, target.entry, target.seed, 1000);
    }
}
