// The navigation fuzz entries (the mesh data reader, the importer's description) over their corpora
// and over mutations of their files.
#include "Fuzz/NavMeshFuzzTargets.h"

#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(NavMeshFuzz, CorpusAndMutatedMeshDataReadWithoutFault)
{
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("navmesh_data", &NavMeshFuzz::FuzzNavMeshDataRead);
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &NavMeshFuzz::FuzzNavMeshDataRead, 91, 4000);
}

TEST(NavMeshFuzz, CorpusAndMutatedDescriptionsAreWrittenOrRefused)
{
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("navmesh_description", &NavMeshFuzz::FuzzNavMeshDescription);
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &NavMeshFuzz::FuzzNavMeshDescription, 92, 3000);
}
