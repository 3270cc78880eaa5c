// Meshes the data builder writes: described meshes (listed channels, submeshes, skin, bind poses,
// flags; raw or compressed), OBJ files, the primitive meshes of "vezer default resources", and
// the errors that name a bad source.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// The name as the build result lists it and as the file is called in the built folder.
constexpr const char* kDefaultResources = "vezer default resources";
// The path the engine knows the file by.
constexpr const char* kDefaultResourcesPath = "library/vezer default resources";

// Each test writes its sources if it has any, calls Build, and then reads the folder back through
// LoadMeshes or Open with Load. Build has to come first, because Open maps the files listed in
// m_Result.
class DataBuilderMeshTest : public DataBuilderFolderTest
{
protected:
    DataBuilderMeshTest() : DataBuilderFolderTest("databuilder_mesh_") {}

    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }

    void SetUp() override
    {
        DataBuilderFolderTest::SetUp();
        // The sources lie beside the output folder, not in it, so a test can check that a failed
        // build left no output folder at all.
        m_Sources = m_Folder + "_sources";
        // Removes what an interrupted earlier run may have left.
        DeletePathRecursively(m_Sources);
        MakeDirectories(m_Sources);
    }
    void TearDown() override
    {
        // The table is global and the default resources test fills it; clearing it keeps entries
        // for this test's objects from reaching the next test.
        GetBuiltinResourceTable().Clear();
        DataBuilderFolderTest::TearDown();
        DeletePathRecursively(m_Sources);
    }

    // A failed write marks the test as failed but returns only from this helper; the test itself
    // runs on.
    void WriteSource(const std::string& name, const std::string& text) { ASSERT_TRUE(WriteBytesToFile(text.data(), text.size(), m_Sources + "/" + name)); }

    // Wraps one or more comma-separated asset objects in a single level, which is why the expected
    // errors start with "levels[0].assets[0]".
    bool Build(const std::string& assets)
    {
        // Starts from an empty result, so a test that builds repeatedly sees only the latest
        // build's errors and files.
        m_Result = DataBuildResult();
        return BuildDataFolder(R"({ "levels": [ { "assets": [ )" + assets + " ] } ] }", m_Folder, m_Result, m_Sources);
    }

    // The built folder under a persistent manager, the default resources where the player finds them.
    void Open()
    {
        InitPersistentManager(2);
        for (const std::string& name : m_Result.files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
        // Gives the default resources file a second name, the one under which the tests and the
        // engine ask for it.
        GetPersistentManager().SetPathRemap(kDefaultResourcesPath, m_Folder + "/" + kDefaultResources);
    }

    // Goes from file and local identifier to an object id, then to the object. Callers cast the
    // result with dynamic_cast, which turns both null and an object of another class into null.
    Object* Load(const std::string& file, int32_t pathId) { return DereferencePPtr(GetPersistentManager().FindLoadedObjectId(file, pathId)); }

    // The meshes of the shared assets by name.
    std::map<std::string, Mesh*> LoadMeshes()
    {
        Open();
        std::map<std::string, Mesh*> meshes;
        SerializedFile* file = GetPersistentManager().GetStreamByName("sharedassets0.assets");
        // An unopened file gives an empty map, which the callers' checks report.
        if (file == nullptr)
            return meshes;
        // Loads every object in the file and keeps those that are meshes. Of two meshes with one
        // name the later replaces the earlier, so tests give their meshes different names.
        for (const ObjectTableEntry& entry : file->GetObjectTable())
            if (auto* mesh = dynamic_cast<Mesh*>(Load("sharedassets0.assets", entry.pathId)))
                meshes[mesh->GetName()] = mesh;
        return meshes;
    }

    std::string m_Sources;
    DataBuildResult m_Result;
};

std::vector<Vector3f> Vertices(const Mesh& mesh)
{
    // Sized beforehand, because MeshGetVertices writes through a bare pointer and cannot grow the
    // vector.
    std::vector<Vector3f> out(MeshGetVertexCount(mesh));
    MeshGetVertices(mesh, out.data());
    return out;
}

std::vector<Vector3f> Normals(const Mesh& mesh)
{
    std::vector<Vector3f> out(MeshGetVertexCount(mesh));
    MeshGetNormals(mesh, out.data());
    return out;
}

std::vector<int> Indices(const Mesh& mesh, uint32_t subMesh)
{
    // The mesh fills the engine's own array type; the copy into a std::vector lets tests compare
    // it with literal lists.
    dynamic_array<int> indices;
    MeshGetIndices(mesh, indices, subMesh);
    return std::vector<int>(indices.begin(), indices.end());
}

// Cross product of the two edges leaving the triangle's first corner. The index i is a position in
// the index list, not a triangle number, so callers step by 3. Corners (0,0,0), (1,0,0), (0,1,0)
// give (0,0,1); a triangle without area gives zero, which the callers' "greater than 0" checks
// reject.
Vector3f FaceCross(const std::vector<Vector3f>& v, const std::vector<int>& t, size_t i)
{
    return Cross(v[size_t(t[i + 1])] - v[size_t(t[i])], v[size_t(t[i + 2])] - v[size_t(t[i])]);
}

// A kite of four vertices with every channel, two submeshes, two bones and flags; stored raw and
// packed at the highest compression.
const char* const kKite = R"(
    "vertices": [[0, 0, 0], [1, 0, 0], [1, 1, 0.5], [0, 1, 0]],
    "normals": [[0, 0, -1], [0, 0, -1], [0, 0.6, -0.8], [0, 0, -1]],
    "tangents": [[1, 0, 0, 1], [1, 0, 0, 1], [1, 0, 0, -1], [1, 0, 0, 1]],
    "uv": [[0, 0], [1, 0], [1, 1], [0, 1]],
    "uv2": [[0.5, 0.5], [0.75, 0.5], [0.75, 0.75], [0.5, 0.75]],
    "colors": [[1, 0, 0, 1], [0, 1, 0], [0, 0, 1, 0.5], [1, 1, 1, 1]],
    "submeshes": [ { "indices": [0, 3, 2, 0, 2, 1] }, { "topology": "lines", "indices": [0, 1, 1, 2] } ],
    "bindPoses": [ [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1], [1, 0, 0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1] ],
    "skin": [ { "weights": [1], "bones": [0] }, { "weights": [0.5, 0.5], "bones": [0, 1] },
              { "weights": [1], "bones": [1] }, { "weights": [0.25, 0.75], "bones": [1, 0] } ],
    "keepIndices": true, "usage": ["convexMesh", "triangleMesh"])";
} // namespace

// Both meshes come from the same text in one build, so the raw one is checked against literal
// values and then serves as the reference for the packed one.
TEST_F(DataBuilderMeshTest, ADescribedMeshRoundTripsRawAndCompressed)
{
    // The kite's text stops before its closing brace, which lets the second mesh append a
    // "compression" key.
    ASSERT_TRUE(Build(std::string(R"({ "class": "Mesh", "name": "Kite", "mesh": {)") + kKite + R"( } },
                         { "class": "Mesh", "name": "Packed Kite", "mesh": {)" + kKite + R"(, "compression": "high" } })"))
        << testing::PrintToString(m_Result.errors);
    std::map<std::string, Mesh*> meshes = LoadMeshes();
    // Must hold before the lookups below: operator[] on a missing name would insert a null pointer
    // that is then dereferenced.
    ASSERT_EQ(2u, meshes.size());

    const Mesh& raw = *meshes["Kite"];
    EXPECT_EQ(0, raw.m_MeshCompression);
    EXPECT_EQ((std::vector<Vector3f>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5f}, {0, 1, 0}}), Vertices(raw));
    EXPECT_EQ(Vector3f(0, 0.6f, -0.8f), Normals(raw)[2]);
    std::vector<Vector4f> tangents(4);
    MeshGetTangents(raw, tangents.data());
    // Only this vertex has a negative fourth component, so the sign is seen to survive.
    EXPECT_EQ(-1.0f, tangents[2].w);
    std::vector<Vector2f> uv(4), uv2(4);
    MeshGetUv(raw, 0, uv.data());
    MeshGetUv(raw, 1, uv2.data());
    EXPECT_EQ(Vector2f(1, 1), uv[2]);
    EXPECT_EQ(Vector2f(0.75f, 0.75f), uv2[2]);
    std::vector<ColorRGBA32> colors(4);
    MeshGetColors32(raw, colors.data());
    // This colour was described with three numbers; the alpha left out comes back as 255.
    EXPECT_EQ(ColorRGBA32(0, 255, 0, 255), colors[1]);
    // An alpha of 0.5 is 127.5 of 255 and is stored as 128.
    EXPECT_EQ(ColorRGBA32(0, 0, 255, 128), colors[2]);
    ASSERT_EQ(2u, MeshGetSubMeshCount(raw));
    EXPECT_EQ((std::vector<int>{0, 3, 2, 0, 2, 1}), Indices(raw, 0));
    EXPECT_EQ((std::vector<int>{0, 1, 1, 2}), Indices(raw, 1));
    EXPECT_EQ(int(kPrimitiveLines), raw.m_SubMeshes[1].topology);
    // Bind poses stored by rows: e03 is the translation's x.
    ASSERT_EQ(2u, raw.m_BindPose.size());
    // GetPtr() runs down the columns, so row 0, column 3 is element 3 * 4 + 0 = 12. A transposed
    // read would leave the -1 at element 3.
    EXPECT_EQ(-1.0f, raw.m_BindPose[1].GetPtr()[12]);
    ASSERT_EQ(4u, raw.m_Skin.size());
    // The fourth vertex lists weights 0.25 and 0.75 for bones 1 and 0. Slot 1 still holds 0.75 for
    // bone 0, so the described order is kept and not sorted by weight.
    EXPECT_EQ(0.75f, raw.m_Skin[3].weight[1]);
    EXPECT_EQ(0, raw.m_Skin[3].boneIndex[1]);
    EXPECT_TRUE(raw.m_KeepIndices);
    // The description sets only keepIndices; the flag it does not mention stays off.
    EXPECT_FALSE(raw.m_KeepVertices);
    EXPECT_EQ(kMeshBuildConvexMesh | kMeshBuildTriangleMesh, raw.m_MeshUsageFlags);
    // The bounds run from (0,0,0) to (1,1,0.5), so their centre is half of the far corner.
    EXPECT_EQ(Vector3f(0.5f, 0.5f, 0.25f), raw.m_LocalAABB.GetCenter());

    // Packed: the same topology and skin bones, the values within the highest level's steps.
    const Mesh& packed = *meshes["Packed Kite"];
    EXPECT_EQ(3, packed.m_MeshCompression);
    ASSERT_EQ(4u, MeshGetVertexCount(packed));
    ASSERT_EQ(2u, MeshGetSubMeshCount(packed));
    // Indices must match exactly, since one changed index would join other vertices; only the
    // channel values below get a tolerance.
    EXPECT_EQ(Indices(raw, 0), Indices(packed, 0));
    EXPECT_EQ(Indices(raw, 1), Indices(packed, 1));
    const std::vector<Vector3f> rawVertices = Vertices(raw), packedVertices = Vertices(packed);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(0.0f, Magnitude(rawVertices[i] - packedVertices[i]), 0.01f) << i;
        EXPECT_NEAR(0.0f, Magnitude(Normals(raw)[i] - Normals(packed)[i]), 0.05f) << i;
    }
    ASSERT_EQ(4u, packed.m_Skin.size());
    EXPECT_EQ(1, packed.m_Skin[3].boneIndex[0]);
    EXPECT_NEAR(0.75f, packed.m_Skin[3].weight[1], 0.05f);
    // The bind pose is compared exactly here too, unlike the packed weights.
    EXPECT_EQ(-1.0f, packed.m_BindPose[1].GetPtr()[12]);
}

// Mirroring negates x and leaves y and z alone. It also reverses the winding of each face, so the
// order of the corners has to be turned round for a face to keep pointing along its normals.
TEST_F(DataBuilderMeshTest, AnObjFileLoadsMirroredIntoTheEnginesCoordinates)
{
    // A square facing +z in the file's right-handed coordinates, one polygon of four corners; a
    // triangle without normals.
    WriteSource("square.obj", "# square\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 2\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
                              "usemtl Stone\nf 1/1/1 2/2/1 3/3/1 4/4/1\n");
    // The material library named here does not exist, and the build must succeed all the same.
    WriteSource("bare.obj", "mtllib /nowhere/else.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    ASSERT_TRUE(Build(R"({ "class": "Mesh", "name": "Square", "mesh": "square.obj" },
                         { "class": "Mesh", "name": "Bare", "mesh": { "file": "bare.obj", "compression": "low" } })"))
        << testing::PrintToString(m_Result.errors);
    std::map<std::string, Mesh*> meshes = LoadMeshes();
    ASSERT_EQ(2u, meshes.size());

    const Mesh& square = *meshes["Square"];
    const std::vector<Vector3f> v = Vertices(square);
    ASSERT_EQ(4u, v.size());
    // The file's first position is (-1, -1, 0).
    EXPECT_EQ(Vector3f(1, -1, 0), v[0]);
    // The file's (-1, 1, 2): the odd z shows that depth is not negated.
    EXPECT_EQ(Vector3f(1, 1, 2), v[3]);
    std::vector<Vector2f> uv(4);
    MeshGetUv(square, 0, uv.data());
    // Texture coordinates pass through unchanged; a flipped v would give (1, 0).
    EXPECT_EQ(Vector2f(1, 1), uv[2]);
    const std::vector<int> triangles = Indices(square, 0);
    // A polygon of four corners becomes 4 - 2 = 2 triangles, so six indices.
    ASSERT_EQ(6u, triangles.size());
    // Each triangle faces the way its normals point.
    for (size_t t = 0; t < triangles.size(); t += 3)
        EXPECT_GT(Dot(FaceCross(v, triangles, t), Normals(square)[size_t(triangles[t])]), 0.0f) << t;

    // Without normals in the file, the mesh's recalculated ones (the mirrored triangle faces +z).
    const Mesh& bare = *meshes["Bare"];
    ASSERT_EQ(3u, MeshGetVertexCount(bare));
    EXPECT_EQ(1, bare.m_MeshCompression);
    // Mirrored, the corners are (0,0,0), (-1,0,0), (0,1,0), which in file order would face -z; the
    // reversed order gives +z. The tolerance leaves room for the compressed storage.
    for (const Vector3f& normal : Normals(bare))
        EXPECT_NEAR(0.0f, Magnitude(normal - Vector3f(0, 0, 1)), 0.02f);
}

// One build per case; each must fail, report the expected text and leave no output folder.
TEST_F(DataBuilderMeshTest, ABadMeshSourceFailsTheBuildNamingItAndWritesNothing)
{
    WriteSource("outside.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n");
    WriteSource("points.obj", "v 0 0 0\nv 1 0 0\n");
    WriteSource("garbled.json", "{ \"shape\": ");
    // One vertex allows index 0 only, so the 1 at position 2 of the list is the fault reported.
    WriteSource("lopsided.json", R"({ "vertices": [[0, 0, 0]], "triangles": [0, 0, 1] })");
    // Left open on purpose: the loop adds the mesh value and the closing brace.
    const std::string asset = R"({ "class": "Mesh", "mesh": )";
    struct Case
    {
        std::string mesh;
        std::string expected;
    };
    // The expected texts are parts of messages. Faults inside a source file are named by that
    // file's path, faults in an inline description by their place in the build description.
    const Case cases[] = {
        {R"("missing.obj")", "levels[0].assets[0].mesh.file: '" + m_Sources + "/missing.obj' could not be read"},
        {R"("outside.obj")", m_Sources + "/outside.obj: face 1 refers to position 9; the file has 3"},
        {R"("points.obj")", m_Sources + "/points.obj: the file holds no faces"},
        {R"("garbled.json")", m_Sources + "/garbled.json: not valid JSON"},
        {R"("lopsided.json")", m_Sources + "/lopsided.json.triangles[2]: 1 is not below the vertex count 1"},
        {R"("model.fbx")", "levels[0].assets[0].mesh: 'model.fbx' is not the name of an .obj or .json file"},
        {R"({ "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "normals": [[0, 0, 1]], "triangles": [0, 1, 2] })",
         "levels[0].assets[0].mesh.normals: 1 values for 3 vertices"},
        {R"({ "vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1] })", "mesh.triangles: 2 indices: triangles take a multiple of 3"},
        {R"({ "vertices": [[0, 0, 0], [1, 0, "x"]], "triangles": [] })", "mesh.vertices[1]: [1,0,\"x\"] is not a row of 3 numbers"},
        {R"({ "shape": { "kind": "torus" } })", "mesh.shape.kind: 'torus' is not a shape"},
        {R"({ "shape": { "kind": "sphere", "rings": 1 } })", "mesh.shape.rings: 1 is not a count of this shape"},
        {R"({ "shape": { "kind": "capsule", "radius": 2, "height": 1 } })", "mesh.shape.height: 1 is shorter than the two caps"},
        {R"({ "shape": { "kind": "box", "center": [0, "up", 0] } })", "mesh.shape.center: [0,\"up\",0] is not a point"},
        {R"({ "shape": { "kind": "quad" }, "vertices": [[0, 0, 0]] })", "takes its geometry from one of"},
        {R"({ "vertices": [[0, 0, 0]], "triangles": [], "bindPoses": [], "skin": [ { "weights": [1], "bones": [0] } ] })",
         "mesh.skin[0].bones[0]: 0 is not a bone: the mesh has 0 bind poses"},
        {R"({ "vertices": [[0, 0, 0]], "triangles": [], "compression": "extreme" })", "mesh.compression: \"extreme\" is not a compression"},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(Build(asset + c.mesh + " }")) << c.mesh;
        // Joined into one text, so the expected part may stand in any of the reported errors.
        std::string errors;
        for (const std::string& error : m_Result.errors)
            errors += error + "\n";
        EXPECT_NE(std::string::npos, errors.find(c.expected)) << c.mesh << "\n" << errors;
        EXPECT_FALSE(IsDirectory(m_Folder)) << c.mesh;
    }
    // The file square.obj is not written in this test, yet the class is the only complaint: the
    // whole error list is compared, so a second message about the file would fail the check.
    EXPECT_FALSE(Build(R"({ "class": "Texture2D", "mesh": "square.obj" })"));
    EXPECT_EQ(std::vector<std::string>{"levels[0].assets[0].mesh: only a Mesh takes a mesh description"}, m_Result.errors);
}

// A shape given a centre stands there whole: its bounds move, its size and its outward faces stay.
TEST_F(DataBuilderMeshTest, AShapeWithACentreIsBuiltAroundIt)
{
    // The trunk names no radius or height, so it also checks the defaults: extents of (0.5, 1,
    // 0.5) mean a radius of 0.5 and a full height of 2. Centred at y = 1, it reaches from y = 0 to
    // y = 2.
    ASSERT_TRUE(Build(R"({ "class": "Mesh", "name": "Trunk", "mesh": { "shape": { "kind": "capsule", "center": [0, 1, 0] } } },
                         { "class": "Mesh", "name": "Crown", "mesh": { "shape": { "kind": "sphere", "radius": 2, "center": [1, 2.5, -3] } } })"))
        << testing::PrintToString(m_Result.errors);
    std::map<std::string, Mesh*> meshes = LoadMeshes();
    struct Row
    {
        const char* name;
        Vector3f center, extent;
    };
    const Row rows[] = {{"Trunk", {0, 1, 0}, {0.5f, 1, 0.5f}}, {"Crown", {1, 2.5f, -3}, {2, 2, 2}}};
    for (const Row& row : rows)
    {
        // A mesh missing from the map shows up here as null, because operator[] inserts an empty
        // entry.
        ASSERT_NE(nullptr, meshes[row.name]) << row.name;
        const Mesh& mesh = *meshes[row.name];
        EXPECT_NEAR(0.0f, Magnitude(mesh.m_LocalAABB.GetCenter() - row.center), 1e-5f) << row.name;
        EXPECT_NEAR(0.0f, Magnitude(mesh.m_LocalAABB.GetExtent() - row.extent), 1e-5f) << row.name;
        const std::vector<Vector3f> v = Vertices(mesh);
        const std::vector<int> t = Indices(mesh, 0);
        // Without this an empty index list would skip the loop and pass. In the loop, the corners'
        // sum less three times the centre is three times the way from the shape's centre to the
        // triangle's middle; an outward face has a positive dot product with it.
        ASSERT_FALSE(t.empty());
        for (size_t i = 0; i < t.size(); i += 3)
            ASSERT_GT(Dot(FaceCross(v, t, i), v[size_t(t[i])] + v[size_t(t[i + 1])] + v[size_t(t[i + 2])] - row.center * 3.0f), 0.0f) << row.name << " " << i;
    }
}

// The primitive meshes by local identifier: name, vertex count, bounds' extents; each closed shape
// round the origin has every face turned outwards.
TEST_F(DataBuilderMeshTest, TheDefaultResourcesHoldThePrimitiveMeshes)
{
    // The box refers to a built-in mesh by name, and the build must bring along the file that
    // holds it.
    ASSERT_TRUE(Build(R"({ "class": "GameObject", "name": "Box", "components": [
                           { "class": "MeshFilter", "fields": { "m_Mesh": "#builtin:Cube.fbx" } } ] })"))
        << testing::PrintToString(m_Result.errors);
    EXPECT_NE(m_Result.files.end(), std::find(m_Result.files.begin(), m_Result.files.end(), kDefaultResources));
    Open();
    struct Row
    {
        int32_t localID;
        const char* name;
        uint32_t vertexCount;
        Vector3f extent;
        // True for shapes that enclose the origin. The plane and the quad lie flat through it, so
        // their corners give a dot product of 0 with the face and the outward check could not
        // pass.
        bool closed;
    };
    // Sphere, capsule, cylinder and plane each stand under two identifiers; the cube and the quad
    // have one. Extents are half sizes, so the cube is 1 wide and the plane 10.
    const Row rows[] = {
        {10202, "Cube", 24, {0.5f, 0.5f, 0.5f}, true},       {10200, "Sphere", 425, {0.5f, 0.5f, 0.5f}, true},
        {10207, "Sphere", 425, {0.5f, 0.5f, 0.5f}, true},    {10205, "Capsule", 450, {0.5f, 1, 0.5f}, true},
        {10208, "Capsule", 450, {0.5f, 1, 0.5f}, true},      {10203, "Cylinder", 102, {0.5f, 1, 0.5f}, true},
        {10206, "Cylinder", 102, {0.5f, 1, 0.5f}, true},     {10204, "Plane", 121, {5, 0, 5}, false},
        {10209, "Plane", 121, {5, 0, 5}, false},             {10210, "Quad", 4, {0.5f, 0.5f, 0}, false},
    };
    for (const Row& row : rows)
    {
        auto* mesh = dynamic_cast<Mesh*>(Load(kDefaultResourcesPath, row.localID));
        // Fails both for an absent object and for one that is not a mesh.
        ASSERT_NE(nullptr, mesh) << row.localID;
        EXPECT_STREQ(row.name, mesh->GetName());
        EXPECT_EQ(row.vertexCount, MeshGetVertexCount(*mesh)) << row.name;
        EXPECT_NEAR(0.0f, Magnitude(mesh->m_LocalAABB.GetCenter()), 1e-5f) << row.name;
        EXPECT_NEAR(0.0f, Magnitude(mesh->m_LocalAABB.GetExtent() - row.extent), 1e-5f) << row.name;
        const std::vector<Vector3f> v = Vertices(*mesh), n = Normals(*mesh);
        for (const Vector3f& normal : n)
            ASSERT_NEAR(1.0f, Magnitude(normal), 1e-5f) << row.name;
        const std::vector<int> t = Indices(*mesh, 0);
        ASSERT_FALSE(t.empty());
        for (size_t i = 0; i < t.size(); i += 3)
        {
            const Vector3f face = FaceCross(v, t, i);
            // The winding must agree with the stored normals. The three are summed because on a
            // curved shape they differ from corner to corner.
            ASSERT_GT(Dot(face, n[size_t(t[i])] + n[size_t(t[i + 1])] + n[size_t(t[i + 2])]), 0.0f) << row.name << " " << i;
            if (row.closed)
            {
                // With the centre at the origin, the sum of the corners already points outwards
                // from the middle.
                ASSERT_GT(Dot(face, v[size_t(t[i])] + v[size_t(t[i + 1])] + v[size_t(t[i + 2])]), 0.0f) << row.name << " " << i;
            }
        }
    }
    // The quad faces a camera looking along +z; the plane faces up.
    EXPECT_EQ(Vector3f(0, 0, -1), Normals(*dynamic_cast<Mesh*>(Load(kDefaultResourcesPath, 10210)))[0]);
    EXPECT_EQ(Vector3f(0, 1, 0), Normals(*dynamic_cast<Mesh*>(Load(kDefaultResourcesPath, 10204)))[0]);

    // The engine's table finds them by name; a mesh filter of another file refers to them there.
    InitializeBuiltinResources();
    Mesh* cube = ResourceManager::GetBuiltinResource<Mesh>("Cube.fbx");
    ASSERT_NE(nullptr, cube);
    // Pointer equality: the lookup by name yields the very object loaded by identifier, not a
    // second copy.
    EXPECT_EQ(Load(kDefaultResourcesPath, 10202), cube);
    // The resource name picks the identifier; the mesh itself is called just "Plane", as is the
    // one under 10204.
    EXPECT_EQ(Load(kDefaultResourcesPath, 10209), ResourceManager::GetBuiltinResource<Mesh>("New-Plane.fbx"));
    SerializedFile* assets = GetPersistentManager().GetStreamByName("sharedassets0.assets");
    ASSERT_NE(nullptr, assets);
    // The description holds a single mesh filter, so whichever the loop finds is the one wanted.
    MeshFilter* filter = nullptr;
    for (const ObjectTableEntry& entry : assets->GetObjectTable())
        if (auto* found = dynamic_cast<MeshFilter*>(Load("sharedassets0.assets", entry.pathId)))
            filter = found;
    ASSERT_NE(nullptr, filter);
    // The reference crosses from the shared assets into the default resources file and must end at
    // the same object.
    EXPECT_EQ(cube, static_cast<Mesh*>(filter->GetSharedMesh()));
}
