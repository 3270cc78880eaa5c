// The rigid-body library's allocations go through the memory manager under label Physics, from
// before the first library object of the process to after the memory manager's end.
#include <gtest/gtest.h>

#include "External/Physics/PhysicsAllocator.h"
#include "External/Physics/PhysicsCooking.h"
#include "External/Physics/PhysicsTriangleMesh.h"
#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <cstdlib>
#include <string>

namespace
{
PhysicsTriangleMesh* MakeMesh(PhysicsCooking& cooking)
{
    const Vector3f points[4] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    PhysicsTriangleMeshDescription description;
    description.vertexCount = 4;
    description.triangleCount = 2;
    description.pointStride = sizeof(Vector3f);
    description.triangleStride = 6;
    description.points = points;
    description.triangles = triangles;
    description.flags = kCooking16BitIndices;
    PhysicsMemoryStream cooked;
    if (!cooking.CookTriangleMesh(description, cooked))
        return nullptr;
    return cooking.CreateTriangleMesh(cooked);
}

std::string OwnerOf(const void* block)
{
    BaseAllocator* owner = MemoryManagerInstance().FindAllocatorOwningPointer(block);
    return owner != nullptr ? owner->GetName() : "(none)";
}

// The library's mesh shape of a cooked mesh made and released after the memory manager ended, and
// one made before and released after: exit code 0 when both went as the hook promises.
[[noreturn]] void ReleaseAfterTheMemoryManagerEnded()
{
    PhysicsCooking cooking;
    PhysicsTriangleMesh* early = MakeMesh(cooking);
    if (early == nullptr || OwnerOf(early->GetBulletShape()) != "ALLOC_DEFAULT")
        std::_Exit(2);
    MemoryManagerInstance().ReleaseDeferredFreeQueue();
    TearDownCurrentThreadMemory();
    if (!MemoryManagerInstance().IsShutDown())
        std::_Exit(3);
    // Its heap has ended: the library's frees of its blocks are left alone.
    cooking.ReleaseTriangleMesh(early);
    // New blocks come from the fallback heap, which frees them again.
    PhysicsTriangleMesh* late = MakeMesh(cooking);
    if (late == nullptr || OwnerOf(late->GetBulletShape()) != "ALLOC_FALLBACK")
        std::_Exit(4);
    BaseAllocator* fallback = MemoryManagerInstance().GetFallbackAllocator();
    const size_t used = fallback->GetUsedBytes();
    cooking.ReleaseTriangleMesh(late);
    std::_Exit(fallback->GetUsedBytes() < used ? 0 : 5);
}
} // namespace

TEST(PhysicsAllocator, TheLibraryAllocatesUnderThePhysicsLabelFromTheStartOfTheProcess)
{
    SetUpCurrentThreadMemory();
    // Installed before main: no library object is made before it.
    EXPECT_TRUE(PhysicsAllocator::IsInstalled());
    PhysicsCooking cooking;
    const size_t before = GetUsedBytesOfLabel(kMemPhysics);
    PhysicsTriangleMesh* mesh = MakeMesh(cooking);
    ASSERT_NE(nullptr, mesh);
    EXPECT_GT(GetUsedBytesOfLabel(kMemPhysics), before);
    EXPECT_EQ("ALLOC_DEFAULT", OwnerOf(mesh->GetBulletShape()));
    cooking.ReleaseTriangleMesh(mesh);
    EXPECT_EQ(before, GetUsedBytesOfLabel(kMemPhysics));
}

TEST(PhysicsAllocator, MeshesReleasedAfterTheMemoryManagerEndedAreSafe)
{
    SetUpCurrentThreadMemory();
    EXPECT_EXIT(ReleaseAfterTheMemoryManagerEnded(), testing::ExitedWithCode(0), "");
}
