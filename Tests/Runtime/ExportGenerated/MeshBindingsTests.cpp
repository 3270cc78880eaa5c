/*
 * Drives the mesh API from managed code and compares one text per scenario with the expected
 * read-back. Scripts build, damage, combine or share meshes inside a single call, while the tests
 * that need a special native state prepare the mesh or filter here and pass its wrapper in.
 * Refused operations show up twice: as engine messages in the captured console and as unchanged
 * data in the result. Native objects made by a test are remembered by instance ID and destroyed at
 * teardown.
 */
#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <string>

#include "Common/ConsoleOutput.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Shaders/Material.h"

namespace
{
class MeshBindings : public ScriptHostTest
{
protected:
    // The arguments are pointers in the form Mono's invoke takes; an empty list is passed as null.
    std::string Call(const char* signature, std::vector<void*> arguments = {})
    {
        return InvokeForString((std::string("VezerTests.MeshApiCalls:") + signature).c_str(), arguments.empty() ? nullptr : arguments.data());
    }

    // Creates a mesh from native code in the order reset, awake, name, and records its ID so that
    // TearDown removes it. The reference stays valid until then unless the test destroys the mesh
    // itself.
    Mesh& NewMesh(const char* name)
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->Reset();
        mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        mesh->SetName(name);
        m_Objects.push_back(mesh->GetInstanceID());
        return *mesh;
    }

    void TearDown() override
    {
        // Looking each object up by ID skips those already destroyed during the test, where a kept
        // pointer would dangle. The base class tears down last, after the objects made on top of
        // it are gone.
        for (int id : m_Objects)
            if (Object* object = FindObjectByInstanceID(id))
                DestroyObjectNow(object);
        ScriptHostTest::TearDown();
    }

    std::vector<int> m_Objects;
};
} // namespace

TEST_F(MeshBindings, AMeshBuiltFromScriptReadsBackWithItsSubmeshesStripsAndBounds)
{
    ConsoleOutput console;
    const std::string result = Call("BuildAndReadBack()");
    console.Text();
    // The strip part holds the same two triangles in both forms: strip 2,3,1,0 gives (2,3,1) and,
    // with the odd triangle's winding turned, (1,3,0), which are (3,1,2) and (0,1,3) of the list.
    EXPECT_EQ(result, "readable True|count 4|v2 1 1 0|uv3 0 1|c3 10 20 30 40|colors0 1 0|tris [0,1,2,0,2,3]|"
              "normals 0 tangents 0 uv2 0 uv1 0|bounds 0.5 0.5 0 / 0.5 0.5 0|n0 0 0 1|"
              "sub 2 [0,2,3] [0,1,2] Triangles|lines Lines [0,1,1,2]|set tris leaves 1|"
              "strip [0,1,3,3,1,2] back [2,3,1,0]|set bounds 5 5 5|cleared 0 0");
    // Leaving off the first letter matches both "Error" and "error".
    EXPECT_EQ(console.Text().find("rror"), std::string::npos) << console.Text();
}

TEST_F(MeshBindings, DataErrorsAreTheEnginesMessagesAndChangeNothing)
{
    ConsoleOutput console;
    const std::string result = Call("DataErrors()");
    console.Text();
    EXPECT_EQ(result, "4 0 1 0 [0,1,2,0,2,3] 1 0");
    for (const char* message :
         {"Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
          "Mesh.uv is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
          "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
          "Failed setting triangles. Some indices are referencing out of bounds vertices.",
          "Failed setting triangles. Submesh index is out of bounds.", "Failed getting triangles. Submesh index is out of bounds.",
          "subMeshCount can't be set to negative value", "Failed getting topology. Submesh index is out of bounds.",
          "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the triangles array.",
          "Mesh.vertices is too large. A mesh may not have more than 65000 vertices."})
        EXPECT_TRUE(console.Contains(message)) << message;
    // Counted, because Contains cannot tell one refusal from two.
    EXPECT_EQ(console.Count("Failed getting topology."), 2);
}

TEST_F(MeshBindings, AnUnreadableMeshLogsEveryAccessWithItsNameAndGivesEmptyArrays)
{
    Mesh& mesh = NewMesh("Locked");
    const Vector3f vertices[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    MeshSetVertices(mesh, vertices, 3);
    // The flag is cleared only after the native setter has stored three vertices, so the empty
    // arrays in the result come from the flag and not from an empty mesh.
    mesh.m_IsReadable = false;
    ConsoleOutput console;
    const std::string result = Call("Unreadable(VezerEngine.Mesh)", {ObjectToManagedWrapper(&mesh)});
    console.Text();
    EXPECT_EQ(result, "False 0 0 0 0 0 0 0 0 0 0 3");
    for (const char* what : {"access vertices", "access normals", "access tangents", "access uv", "access uv2", "access colors", "access triangles",
                             "call GetTriangles()", "call GetIndices()", "call RecalculateBounds()"})
        EXPECT_TRUE(console.Contains(std::string("Not allowed to ") + what + " on mesh 'Locked'")) << what;
    // The refused calls leave the native data as it was: three vertices, and the mesh not turned
    // dynamic.
    EXPECT_EQ(MeshGetVertexCount(mesh), 3u);
    EXPECT_FALSE(mesh.m_IsDynamic);
}

TEST_F(MeshBindings, DestroyedMeshesRaiseAndReachTheCombinerAsNone)
{
    ConsoleOutput console;
    const std::string result = Call("Destroyed()");
    console.Text();
    EXPECT_EQ(result, "NullReferenceException||NullReferenceException||optimized|id True|combined 0");
    EXPECT_TRUE(console.Contains("Combine mesh instance 0 is null.")) << console.Text();
}

TEST_F(MeshBindings, CombiningMovesVerticesByTheirMatricesAndMergesOrKeepsSubmeshes)
{
    ConsoleOutput console;
    const std::string result = Call("Combine()");
    console.Text();
    // Indices of the second source move up by the four vertices before it: 0,1,2,0,2,3 becomes
    // 4,5,6,4,6,7. Merged, both lists share one submesh; kept apart, the second list forms a
    // submesh of its own.
    EXPECT_EQ(result, "8 1 11 0 0 [0,1,2,0,2,3,4,5,6,4,6,7]|2 1 0 0 [4,5,6,4,6,7]|5.5 0.5 0|True");
    EXPECT_TRUE(console.Contains("Cannot combine into a mesh that is also in the CombineInstances input")) << console.Text();
}

TEST_F(MeshBindings, AFilterHandsOutItsOwnCopyAndReadsAStoredNonMeshAsNull)
{
    EXPECT_EQ(Call("Filter()"), "shared True|own Holder True True|set Quad|copy Quad Instance 4 True|cleared True");
    EXPECT_EQ(Call("DestroyedFilter()"), "NullReferenceException||NullReferenceException|");

    GameObject& holder = NewGameObject("Holder");
    auto* filter = static_cast<MeshFilter*>(AddComponentByName(holder, "MeshFilter"));
    ASSERT_NE(filter, nullptr);
    Material* material = CreateMaterialObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    m_Objects.push_back(material->GetInstanceID());
    // Stores the instance ID of a material where a mesh is expected. The object exists but has the
    // wrong class, so the script must read null and not a material treated as a mesh.
    filter->SetSharedMesh(PPtr<Mesh>(material->GetInstanceID()));
    EXPECT_EQ(Call("SharedMeshOf(VezerEngine.MeshFilter)", {ObjectToManagedWrapper(filter)}), "null");
}

TEST_F(MeshBindings, AWrapperWithoutItsCachedPointerFindsTheMeshByInstanceID)
{
    Mesh& mesh = NewMesh("Kept");
    MeshSetVertices(mesh, nullptr, 0);
    MonoObject* wrapper = ObjectToManagedWrapper(&mesh);
    // With the cached pointer gone, the wrapper has only its instance ID to lead back to the mesh;
    // the name in the answer proves that the right one was found.
    SetManagedWrapperCachedPointer(wrapper, nullptr);
    EXPECT_EQ(Call("ThroughInstanceID(VezerEngine.Mesh)", {wrapper}), "0 Kept");
}

TEST_F(MeshBindings, BoneWeightsCompareApproximatelyWithTheOperatorAndExactlyWithEquals)
{
    EXPECT_EQ(Call("BoneWeights()"), "True False True False False True 0 0");
}
