/*
 * Builds a small data folder from a JSON description, loads it through the persistent manager,
 * draws two meshes on a 16 x 16 surface and compares single pixels with expected colours. The
 * surface, the device, the pixel reads and the white texture come from a derived fixture through
 * virtual methods, so one test body serves several devices. Set-up opens the screen before it
 * touches the device, and tear-down closes it last, because shaders and textures are released
 * through that device in between. Objects made at run time are told from loaded ones by their
 * negative instance IDs.
 */
#include "MeshDrawTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/CreatePrimitive.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Common/ConsoleOutput.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// Used for both view and world, with an identity projection beside it, so mesh coordinates are
// clip coordinates: x = -0.25 lands at (-0.25 + 1) * 8 = 6 pixels from the left.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A green material, and a blue tile over the left of the screen: a listed mesh stored compressed,
// drawn by a game object's mesh renderer.
const char* const kAssets = R"({ "levels": [ { "assets": [
  { "class": "Material", "id": "green", "name": "Green", "fields": { "m_Shader": "#shader:Unlit/Texture",
    "m_SavedProperties": { "m_Colors": [[["_Color"], [0, 1, 0, 1]]] } } },
  { "class": "Material", "id": "blue", "name": "Blue", "fields": { "m_Shader": "#shader:Unlit/Texture",
    "m_SavedProperties": { "m_Colors": [[["_Color"], [0, 0, 1, 1]]] } } },
  { "class": "Mesh", "id": "tile", "mesh": { "name": "Tile", "compression": "medium",
    "vertices": [[-1, -1, 0], [-0.25, -1, 0], [-0.25, 1, 0], [-1, 1, 0]],
    "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1], [0, 0, -1]], "uv": [[0, 0], [1, 0], [1, 1], [0, 1]],
    "triangles": [0, 3, 2, 0, 2, 1] } },
  { "class": "GameObject", "name": "Tile", "components": [
    { "class": "MeshFilter", "fields": { "m_Mesh": "tile" } },
    { "class": "MeshRenderer", "fields": { "m_Materials": ["blue"] } } ] }
] } ] })";

// Allows a difference of 3 in each colour channel, since devices round differently: a clear value
// of 0.5 is 127.5 of 255 and may read back as 127 or 128. Alpha is not compared.
bool Near(const ColorRGBA32& actual, const ColorRGBA32& expected)
{
    return std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 && std::abs(actual.b - expected.b) <= 3;
}

// Writes the channels as numbers for failure messages, alpha included although Near passes over
// it.
std::string Text(const ColorRGBA32& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}
} // namespace

// gtest runs this once per suite, ahead of the first SetUp. With one fixture per device it can run
// several times in one process.
void MeshDrawTest::SetUpTestSuite()
{
    InitializeEngineForDataBuilder();
}

void MeshDrawTest::SetUp()
{
    DataBuilderFolderTest::SetUp();
    // A fatal failure here makes gtest pass over the test body, so the drawing code can count on
    // an open screen.
    ASSERT_TRUE(OpenScreen());
    GfxDevice& device = Device();
    device.SetViewport(0, 0, kSize, kSize);
    device.SetViewMatrix(kIdentity);
    device.SetWorldMatrix(kIdentity);
    device.SetProjectionMatrix(Matrix4x4f::identity());
    MakeWhiteTexture(kWhiteTexture);
    // One texel with clamping means that whatever uv a mesh has, the sample is white, and the
    // colour on screen is left to the material.
    device.SetTextureParams(kWhiteTexture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    // The shared default shader is made for the device current when the first shader comes.
    CleanupShaders();
}

// Goes from users to what they use: game objects, then materials, then shaders and the texture,
// and the screen at the end, since DeleteTexture still needs the device.
void MeshDrawTest::TearDown()
{
    GetBuiltinResourceTable().Clear();
    // What the test made at run time: the primitive with its components, the default material.
    std::vector<Object*> made;
    // Destroying the hierarchy takes the components along with the game object. Loaded objects do
    // not have negative IDs here and are left for the later steps.
    FindAllObjectsOfClassAsObjects(kClassGameObject, &made, false);
    for (Object* object : made)
        if (object->GetInstanceID() < 0)
            DestroyGameObjectHierarchy(*static_cast<GameObject*>(object));
    // The vector still holds pointers to game objects that were just destroyed; they must not be
    // read again by the next loop.
    made.clear();
    FindAllObjectsOfClassAsObjects(kClassMaterial, &made, false);
    for (Object* object : made)
        if (object->GetInstanceID() < 0)
            DestroyObjectNow(object);
    DataBuilderFolderTest::TearDown();
    CleanupShaders();
    Device().DeleteTexture(kWhiteTexture);
    GetGlobalProperties().Clear();
    // The default shader the default material asked for.
    made.clear();
    // Searched for after the materials are gone, so no material made by the test still refers to
    // the shader being destroyed.
    FindAllObjectsOfClassAsObjects(kClassShader, &made, false);
    for (Object* object : made)
        if (object->GetInstanceID() < 0)
            DestroyObjectNow(object);
    CloseScreen();
}

// Builds and maps the files, collects the loaded objects by class and name, makes a primitive
// cube, then draws cube and tile in turn and reads pixels after each draw.
void MeshDrawTest::DrawsBuiltMeshesThroughTheirRenderers()
{
    DataBuildResult result;
    ASSERT_TRUE(BuildDataFolder(kAssets, m_Folder, result)) << testing::PrintToString(result.errors);
    // Exists before anything is loaded, so that the check at the end of the test covers messages
    // from loading as well as from drawing.
    ConsoleOutput console;
    InitPersistentManager(2);
    // Files refer to each other by bare name; the mapping leads each name to its place in the
    // test's folder.
    for (const std::string& name : result.files)
        GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
    // The resource file is asked for under a library/ name but lies directly in the folder, so it
    // needs a mapping of its own, in place before the built-in resources are initialised.
    GetPersistentManager().SetPathRemap("library/vezer default resources", m_Folder + "/vezer default resources");
    InitializeBuiltinResources();

    // The class is part of the key because names repeat: the mesh and the game object are both
    // called "Tile". Components are neither game objects nor named objects and are not entered.
    std::map<std::string, Object*> loaded;
    SerializedFile* assets = GetPersistentManager().GetStreamByName("sharedassets0.assets");
    ASSERT_NE(nullptr, assets);
    for (const ObjectTableEntry& entry : assets->GetObjectTable())
    {
        Object* object = DereferencePPtr(GetPersistentManager().FindLoadedObjectId("sharedassets0.assets", entry.pathId));
        if (auto* gameObject = dynamic_cast<GameObject*>(object))
            loaded[std::string("GameObject:") + gameObject->GetName()] = object;
        else if (auto* named = dynamic_cast<NamedObject*>(object))
            loaded[ObjectClassName(object) + ":" + named->GetName()] = object;
    }
    // A missing key makes operator[] insert a null pointer, which dynamic_cast passes on, so an
    // object that failed to load ends in the assertion below with the console text.
    auto* green = dynamic_cast<Material*>(loaded["Material:Green"]);
    auto* tile = dynamic_cast<GameObject*>(loaded["GameObject:Tile"]);
    ASSERT_TRUE(green != nullptr && tile != nullptr) << console.Text();

    // The primitive cube: the built-in mesh from the engine's resource file, a mesh renderer, the
    // default material.
    GameObject* cube = GameObjectCreatePrimitive(kPrimitiveCube);
    ASSERT_NE(nullptr, cube);
    auto* filter = static_cast<MeshFilter*>(GetComponentDerived(*cube, kClassMeshFilter));
    auto* renderer = static_cast<MeshRenderer*>(GetComponentDerived(*cube, kClassMeshRenderer));
    ASSERT_TRUE(filter != nullptr && renderer != nullptr);
    Mesh* mesh = filter->GetSharedMesh();
    ASSERT_NE(nullptr, mesh);
    // Compares pointers: the primitive has to share the built-in mesh, not hold one of its own.
    EXPECT_EQ(ResourceManager::GetBuiltinResource<Mesh>("Cube.fbx"), mesh);
    EXPECT_STREQ("Cube", mesh->GetName());
    // Six faces of four corners each; corners are not shared between faces, as each face needs its
    // own normals.
    EXPECT_EQ(24u, MeshGetVertexCount(*mesh));
    ASSERT_EQ(1, renderer->GetMaterialCount());
    ASSERT_NE(nullptr, GetDefaultMaterial());
    EXPECT_EQ(GetDefaultMaterial()->GetInstanceID(), renderer->GetMaterial(0));

    GfxDevice& device = Device();
    const float clear[4] = {0.25f, 0.5f, 0.75f, 1};
    // The clear colour in bytes: 0.25, 0.5 and 0.75 of 255 are 63.75, 127.5 and 191.25, rounded to
    // 64, 128 and 191.
    const ColorRGBA32 background(64, 128, 191, 255);
    // Clears colour and depth first, so nothing of an earlier mesh can satisfy the pixel checks.
    // The assertion inside leaves just the lambda; the checks after the call still run.
    auto draw = [&](Material& material, Renderer& drawn) {
        device.Clear(kGfxClearAll, clear, 1.0f, 0);
        material.GetProperties()->SetTexture(FastPropertyName("_MainTex"), kWhiteTexture, kTexDim2D);
        // A negative index, meaning no active subshader, is raised to 0.
        const int subShader = std::max(material.GetShader()->GetActiveSubShaderIndex(), 0);
        // Has to come before Render: it makes the pass current and returns the channel bindings
        // that Render is given.
        const ChannelBindings* channels = material.SetPass(0, subShader);
        ASSERT_NE(nullptr, channels) << material.GetName();
        drawn.Render(0, *channels);
    };

    // The unit cube covers the middle half of the screen under identity matrices.
    draw(*green, *renderer);
    // The cube spans -0.5 to 0.5, which is pixels 4 to 12. The centre of pixel 5 is at 5.5 / 8 - 1
    // = -0.3125, inside; that of pixel 14 is at 0.8125, outside.
    for (const auto& [x, y, expected] : {std::tuple<int, int, ColorRGBA32>{8, 8, ColorRGBA32(0, 255, 0, 255)},
                                         {5, 10, ColorRGBA32(0, 255, 0, 255)},
                                         {1, 1, background},
                                         {14, 8, background}})
        EXPECT_TRUE(Near(Pixel(x, y), expected)) << x << "," << y << ": " << Text(Pixel(x, y));

    // The loaded tile's renderer with its own material, its packed mesh decoded.
    auto* tileRenderer = static_cast<MeshRenderer*>(GetComponentDerived(*tile, kClassMeshRenderer));
    ASSERT_NE(nullptr, tileRenderer);
    auto* blue = dynamic_cast<Material*>(DereferencePPtr(tileRenderer->GetMaterial(0)));
    ASSERT_NE(nullptr, blue);
    draw(*blue, *tileRenderer);
    // The tile spans x from -1 to -0.25, pixels 0 to 6, over the full height, so row 15 is covered
    // too. Pixel 8,8 was green after the first draw and must be background again.
    for (const auto& [x, y, expected] : {std::tuple<int, int, ColorRGBA32>{2, 8, ColorRGBA32(0, 0, 255, 255)},
                                         {4, 15, ColorRGBA32(0, 0, 255, 255)},
                                         {8, 8, background},
                                         {14, 8, background}})
        EXPECT_TRUE(Near(Pixel(x, y), expected)) << x << "," << y << ": " << Text(Pixel(x, y));
    // The missing first letter lets the search match both "Error" and "error".
    EXPECT_EQ(std::string::npos, console.Text().find("rror")) << console.Text();
}
