// The physics fuzz entries over their corpora and over mutations of their files.
#include "DynamicsTestSupport.h"
#include "Fuzz/DynamicsFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(DynamicsFuzz, CorpusAndMutatedPhysicsStoredFormsReadAndWriteStably)
{
    StartDynamicsTestEngine();
    ConsoleOutput quiet;
    std::string failed;
    EXPECT_TRUE(FuzzReplay::ReplayCorporaAndMutations({{"physics_manager_read", &DynamicsFuzz::FuzzPhysicsManagerRead, 71},
                                                       {"collider_read", &DynamicsFuzz::FuzzColliderRead, 72},
                                                       {"physic_material_read", &DynamicsFuzz::FuzzPhysicMaterialRead, 73},
                                                       {"rigidbody_read", &DynamicsFuzz::FuzzRigidbodyRead, 74},
                                                       {"joint_read", &DynamicsFuzz::FuzzJointRead, 75}},
                                                      2000, failed))
        << "fewer than two corpus files in " << failed;
}
