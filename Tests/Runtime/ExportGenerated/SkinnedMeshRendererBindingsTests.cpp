// Skin data of meshes and skinned mesh renderers from scripts: bone weights and bind poses written
// through the mesh's checks, the renderer's bones, root, quality, mesh and bounds, a baked pose,
// and dead renderers and meshes.
#include "Runtime/ExportGenerated/SkinnedMeshRendererBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
class ScriptSkinTest : public ScriptHostTest
{
protected:
    static std::string Call(const char* method, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.SkinnedMeshCalls:") + method, nullptr, log);
    }
};
} // namespace

TEST_F(ScriptSkinTest, BoneWeightsAndBindPosesGoThroughTheMeshsChecks)
{
    std::string log;
    EXPECT_EQ(Call("MeshSkin()", log), "3,1,1,2;1,3;3,0;0,0;NullReferenceException|,NullReferenceException|") << log;
    EXPECT_NE(log.find("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."),
              std::string::npos)
        << log;
}

TEST_F(ScriptSkinTest, ARendererTakesItsBonesMeshAndBoundsAndBakesItsPose)
{
    std::string log;
    EXPECT_EQ(Call("Renderer()", log),
              "True,0,True,Auto,False;"
              "True,2,Still,Moving,Still,TwoBones,True;"
              "3:0,0,0 1,0,0 10,1,0,0;"
              "1,2,3 2,2,2;True;0,True,True;NullReferenceException|;"
              "NullReferenceException|;NullReferenceException|")
        << log;
}
