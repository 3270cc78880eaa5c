// Wind zones from scripts: the six fields read and written as they are.
#include "Runtime/ExportGenerated/WindZoneBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "ScriptDeviceTestSupport.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"

TEST_F(ScriptHostTest, WindZoneFieldsAreReadAndWrittenUnvalidated)
{
    std::string log;
    EXPECT_EQ("Directional,20,1,1,0.5,0.01;Spherical,-4,3,0.5,2,0.25;NullReferenceException|",
              CallQuietly("VezerTests.WindZoneCalls:Fields()", nullptr, log))
        << log;
}
