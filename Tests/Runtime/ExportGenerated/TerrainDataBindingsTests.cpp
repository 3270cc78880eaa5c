// Terrain data from scripts: the height map's members with their checked regions, the users and the
// collider's data.
#include "Runtime/ExportGenerated/TerrainDataBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "ScriptPhysicsTestSupport.h"
#include "ScriptDeviceTestSupport.h"

TEST_F(ScriptPhysicsHostTest, TerrainDataHeightsRegionsAndUsersFromScripts)
{
    std::string log;
    const std::string all = CallQuietly("VezerTests.TerrainDataCalls:Heights()", nullptr, log);
    EXPECT_EQ("33,33,0;129,33,513;(64.0, 10.0, 32.0),(2.0, 10.0, 1.0);"
              "2x3:1,0,0.5,1;1089,"
              "VezerException|Trying to access out-of-bounds terrain height information.,"
              "VezerException|Trying to access out-of-bounds terrain height information.,"
              "Exception|X or Y base out of bounds. Setting up to 34x1 while map size is 33x33,"
              "VezerException|Trying to access out-of-bounds terrain height information.;"
              "2,0,7.500153;0,(0.0, 1.0, 0.0),0;True,False;True,True;NullReferenceException|,True",
              all)
        << all << "\n" << log;
}
