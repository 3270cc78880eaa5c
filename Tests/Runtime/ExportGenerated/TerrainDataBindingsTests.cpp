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
    // The script packs its results into one string, with semicolons between groups, and a refused
    // call appears in it as its exception's type and message joined by a bar. One heights write is
    // refused because its region reaches 34 on a side of 33 samples, so a bound that is off by one
    // shows here.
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

TEST_F(ScriptPhysicsHostTest, TerrainDataTreesAndSplatsFromScripts)
{
    std::string log;
    EXPECT_EQ("36,False;3,True,True,1;(1.0, 0.4, 0.5),2,RGBA(1.000, 0.498, 0.000, 1.000);2,1,True;1,0;NullReferenceException|(null),"
              "NullReferenceException|(null)",
              CallQuietly("VezerTests.TerrainDataCalls:Trees()", nullptr, log))
        << log;
    // The last refusal asks for 5 layers, the third size of the 1x2x5 block before it: an array
    // with another layer count is turned down, not cut or padded.
    EXPECT_EQ("16,16,2048;5,2,2,(20.0, 30.0),SplatAlpha 0;1x2x5:1,0;1;"
              "VezerException|Trying to access out-of-bounds terrain alphamap information.,"
              "VezerException|Trying to access out-of-bounds terrain alphamap information.,"
              "Exception|Float array size wrong (layers should be 5)",
              CallQuietly("VezerTests.TerrainDataCalls:Splats()", nullptr, log))
        << log;
}

TEST_F(ScriptPhysicsHostTest, TerrainDataDetailMembersFromScripts)
{
    std::string log;
    const std::string all = CallQuietly("VezerTests.TerrainDataCalls:Details()", nullptr, log);
    // The 2x3 block lists six values, and a region with a negative side is refused by an exception
    // that names both sides.
    EXPECT_EQ("-3,0.5,7,RGBA(0.250, 0.500, 0.750, 1.000);96,96,96,16;0.1,0.1,2,False,RGBA(0.263, 0.976, 0.165, 1.000);2,True,1,True,4,0.1;"
              "2x3:1 2 255 0 5 6 1,0;NullReferenceException|Object reference not set to an instance of an object,"
              "VezerException|The detail region of -1 x 2 is not valid,NullReferenceException|(null),2",
              all)
        << log;
    // The returned string does not hold this message: it goes to the log, so the captured text has
    // to be searched as well.
    EXPECT_NE(std::string::npos, log.find("only implemented in editor")) << log;
}

TEST_F(ScriptPhysicsHostTest, TerrainRendererWrapperDrivesItsRendererUntilDisposed)
{
    std::string log;
    // The two entries at the end are the calls expected to raise once the wrapper is disposed.
    EXPECT_EQ("20,True,5,7;True;NullReferenceException|,NullReferenceException|", CallQuietly("VezerTests.TerrainDataCalls:Renderer()", nullptr, log))
        << log;
}
