#include "Runtime/Camera/ClothTestSupport.h"

#include "Common/EngineTestBoot.h"

#include <gtest/gtest.h>

namespace
{
void RegisterClothStandIns()
{
    RegisterClassCallbacks(kClassSkinnedCloth, [] { RegisterEngineClass<FakeSkinnedCloth>(); }, nullptr, nullptr, nullptr);
}

// The object model of this program starts with the stand-ins, before any test starts it.
class ClothStandInEnvironment : public testing::Environment
{
public:
    void SetUp() override { StartObjectModelForTests(&RegisterClothStandIns); }
};

[[maybe_unused]] testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new ClothStandInEnvironment);
} // namespace
