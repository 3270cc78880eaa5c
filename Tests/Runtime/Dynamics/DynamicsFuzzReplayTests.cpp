// The physics fuzz entries over their corpora and over mutations of their files.
#include "DynamicsTestSupport.h"
#include "Fuzz/DynamicsFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(DynamicsFuzz, CorpusAndMutatedPhysicsStoredFormsReadAndWriteStably)
{
    // A plain TEST has no fixture to start the object model, so the engine must be started here,
    // before the first entry creates an object.
    StartDynamicsTestEngine();
    ConsoleOutput quiet;
    const struct
    {
        const char* folder;
        FuzzReplay::Entry entry;
        // Each entry has its own fixed seed, so a failing mutation comes up again on the next run.
        unsigned seed;
    } targets[] = {
        {"physics_manager_read", &DynamicsFuzz::FuzzPhysicsManagerRead, 71},
        {"collider_read", &DynamicsFuzz::FuzzColliderRead, 72},
        {"physic_material_read", &DynamicsFuzz::FuzzPhysicMaterialRead, 73},
        {"rigidbody_read", &DynamicsFuzz::FuzzRigidbodyRead, 74},
        {"joint_read", &DynamicsFuzz::FuzzJointRead, 75},
        {"constant_force_read", &DynamicsFuzz::FuzzConstantForceRead, 76},
        {"cooked_mesh", &DynamicsFuzz::FuzzCookedMesh, 77},
        {"character_controller_read", &DynamicsFuzz::FuzzCharacterControllerRead, 78},
        {"wheel_collider_read", &DynamicsFuzz::FuzzWheelColliderRead, 79},
        {"cloth_read", &DynamicsFuzz::FuzzClothRead, 80},
    };
    for (const auto& target : targets)
    {
        const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus(target.folder, target.entry);
        // A missing or nearly empty folder would otherwise pass with next to nothing replayed.
        // ASSERT ends the test at the first such folder, before its files are mutated.
        ASSERT_GE(files.size(), 2u) << target.folder;
        FuzzReplay::ReplayMutationsOf(files, target.entry, target.seed, 2000);
    }
}
