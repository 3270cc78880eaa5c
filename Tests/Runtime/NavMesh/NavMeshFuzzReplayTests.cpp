// The navigation mesh data reader's fuzz entry over its corpus and over mutations of its files.
#include "Fuzz/NavMeshFuzzTargets.h"

#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(NavMeshFuzz, CorpusAndMutatedMeshDataReadWithoutFault)
{
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("navmesh_data", &NavMeshFuzz::FuzzNavMeshDataRead);
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &NavMeshFuzz::FuzzNavMeshDataRead, 91, 4000);
}
