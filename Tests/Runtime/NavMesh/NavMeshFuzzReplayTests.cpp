// The navigation fuzz entries (the mesh data reader, the importer's description, the classes'
// stored forms) over their corpora and over mutations of their files.
#include "Fuzz/NavMeshFuzzTargets.h"
#include "Fuzz/NavMeshClassesFuzzTargets.h"

#include "Common/ConsoleOutput.h"

#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

// Replays stored corpora through the navigation fuzz entries, then runs the same entries over
// mutations of those files. In the two tests that take a corpus by hand, the replay comes first
// because it returns the file bytes the mutations start from. The class test hands its six corpora
// to one call that does both.
TEST(NavMeshFuzz, CorpusAndMutatedMeshDataReadWithoutFault)
{
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("navmesh_data", &NavMeshFuzz::FuzzNavMeshDataRead);
    // With an empty corpus the mutation run would have nothing to start from and the test could
    // pass without testing, so fewer than two files end it here.
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &NavMeshFuzz::FuzzNavMeshDataRead, 91, 4000);
}

TEST(NavMeshFuzz, CorpusAndMutatedDescriptionsAreWrittenOrRefused)
{
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("navmesh_description", &NavMeshFuzz::FuzzNavMeshDescription);
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &NavMeshFuzz::FuzzNavMeshDescription, 92, 3000);
}

TEST(NavMeshFuzz, CorpusAndMutatedClassStoredFormsReadAndWriteStably)
{
    ConsoleOutput quiet;
    std::string failed;
    // The first failing stored form is not asserted on its own: the call returns one result and
    // the text in failed is printed with it.
    EXPECT_TRUE(FuzzReplay::ReplayCorporaAndMutations({{"nav_mesh_read", &NavMeshClassesFuzz::FuzzNavMeshRead, 93},
                                                       {"nav_mesh_agent_read", &NavMeshClassesFuzz::FuzzNavMeshAgentRead, 94},
                                                       {"nav_mesh_obstacle_read", &NavMeshClassesFuzz::FuzzNavMeshObstacleRead, 95},
                                                       {"off_mesh_link_read", &NavMeshClassesFuzz::FuzzOffMeshLinkRead, 96},
                                                       {"nav_mesh_layers_read", &NavMeshClassesFuzz::FuzzNavMeshLayersRead, 97},
                                                       {"nav_mesh_settings_read", &NavMeshClassesFuzz::FuzzNavMeshSettingsRead, 98}},
                                                      2000, failed))
        << failed;
}
