// The data builder's shaders: texts from files, each parsed with its errors failing the build, the
// standard shaders written into their own file, and the ScriptMapper naming every shader written.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"
#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// Runs the data builder on small JSON descriptions and checks its output in two ways: by loading
// the written files through a persistent manager, or by matching the start of its error messages.
// The fixture's Build leaves its outcome in m_Result, which the tests and HasError read, so they
// speak of the latest build only. The two tables hold the expected shader names; the first test
// needs both, the second only the engine's own.
const char* const kStandardShaders[] = {"Diffuse", "Unlit/Texture", "Unlit/Transparent", "VertexLit"};
// The engine's own shaders in "Library/vezer default resources": local identifier, resource name and
// the name their source gives.
struct DefaultResourceShader
{
    int32_t localID;
    const char* resourceName;
    const char* shaderName;
};
// The resource name and the shader name are listed separately because one does not follow from the
// other: "Internal-BlitCopy.shader" declares "Hidden/BlitCopy". The number of rows is compared
// with the number of shaders in the built file, so an engine shader added or removed there needs
// the same change here.
const DefaultResourceShader kDefaultResourceShaders[] = {
    {60, "Shadow-ScreenBlur.shader", "Hidden/Shadow-ScreenBlur"},
    {61, "Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture"},
    {62, "Camera-DepthNormalTexture.shader", "Hidden/Camera-DepthNormalTexture"},
    {63, "Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting"},
    {64, "Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows"},
    {65, "Internal-CombineDepthNormals.shader", "Hidden/Internal-CombineDepthNormals"},
    {66, "Internal-BlitCopy.shader", "Hidden/BlitCopy"},
    {67, "Shadow-ScreenBlurRotated.shader", "Hidden/Shadow-ScreenBlurRotated"},
    {68, "Internal-Clear.shader", "Hidden/Internal-Clear"},
    {102, "Internal-Flare.shader", "Hidden/Internal-Flare"},
    {105, "Internal-Halo.shader", "Hidden/Internal-Halo"},
    {9000, "Internal-GUITextureClip.shader", "Hidden/Internal-GUITextureClip"},
    {9001, "Internal-GUITextureClipText.shader", "Hidden/Internal-GUITextureClipText"},
    {9002, "Internal-GUITexture.shader", "Hidden/Internal-GUITexture"},
    {9003, "Internal-GUITextureBlit.shader", "Hidden/Internal-GUITextureBlit"},
    {10101, "Font.shader", "GUI/Text Shader"},
};

class DataBuilderShaderTest : public DataBuilderFolderTest
{
protected:
    DataBuilderShaderTest() : DataBuilderFolderTest("databuilder_shader_") {}

    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }

    // Writes beside the build folder, not inside it: folder "X" and name "glow.shader" give
    // "X_glow.shader". The base fixture deletes only the folder itself, so the path is remembered
    // for TearDown. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    std::string WriteSource(const std::string& name, const std::string& text)
    {
        const std::string path = m_Folder + "_" + name;
        EXPECT_TRUE(WriteBytesToFile(text.data(), text.size(), path));
        m_Sources.push_back(path);
        return path;
    }
    void TearDown() override
    {
        for (const std::string& path : m_Sources)
            DeletePathRecursively(path);
        // Overriding TearDown hides the base version, which destroys the loaded objects and the
        // manager and deletes the build folder, so it has to be called here.
        DataBuilderFolderTest::TearDown();
    }
    // The assets text is pasted unescaped between the array's brackets: it may be one object,
    // several separated by commas, or empty for a level without assets.
    bool Build(const std::string& assets)
    {
        // Starting from a fresh result keeps errors of an earlier build in the same test from
        // satisfying HasError.
        m_Result = DataBuildResult();
        return BuildDataFolder(R"({ "levels": [ { "assets": [ )" + assets + " ] } ] }", m_Folder, m_Result);
    }
    // Matches a prefix, so a test can fix the place and line of an error without its full wording.
    // An error shorter than the prefix does not match.
    bool HasError(const std::string& start) const
    {
        for (const std::string& error : m_Result.errors)
            if (error.compare(0, start.size(), start) == 0)
                return true;
        return false;
    }

    DataBuildResult m_Result;
    std::vector<std::string> m_Sources;
};
} // namespace

TEST_F(DataBuilderShaderTest, ShadersFromFilesAndTheStandardShadersAreNamedInTheScriptMapper)
{
    const std::string text = "Shader \"Game/Glow\" { SubShader { Pass { Color (1,1,0,1) } } }";
    const std::string source = WriteSource("glow.shader", text);
    ASSERT_TRUE(Build(R"({ "class": "Shader", "id": "glow", "scriptFile": ")" + source + R"(" })"))
        << testing::PrintToString(m_Result.errors);
    const std::set<std::string> files(m_Result.files.begin(), m_Result.files.end());
    EXPECT_EQ(1u, files.count("Resources/vezer_builtin_extra"));
    EXPECT_TRUE(IsRegularFile(m_Folder + "/Resources/vezer_builtin_extra"));

    // The manager must exist before paths are remapped, and the remaps must be in place before a
    // stream is opened by its bare name.
    InitPersistentManager(2);
    for (const std::string& name : m_Result.files)
        GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
    SerializedFile* mainData = GetPersistentManager().GetStreamByName("mainData");
    ASSERT_NE(nullptr, mainData);
    ScriptMapper* mapper = nullptr;
    // The mapper's identifier in the file is not known beforehand, so it is found by class in the
    // object table and then loaded through its path identifier.
    for (const ObjectTableEntry& entry : mainData->GetObjectTable())
        if (entry.classId == kClassScriptMapper)
            mapper = dynamic_cast<ScriptMapper*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("mainData", entry.pathId)));
    ASSERT_NE(nullptr, mapper);

    std::set<std::string> names;
    for (const auto& [shader, name] : mapper->GetShaders())
        names.insert(name);
    // Four standard shaders, sixteen engine shaders and the one from the file make 21 names.
    // Comparing whole sets catches a missing name as well as an unexpected one.
    std::set<std::string> expected(std::begin(kStandardShaders), std::end(kStandardShaders));
    for (const DefaultResourceShader& shader : kDefaultResourceShaders)
        expected.insert(shader.shaderName);
    expected.insert("Game/Glow");
    EXPECT_EQ(expected, names);

    // The shader read back holds the file's text under the name its source gives.
    Shader* glow = mapper->FindShader("Game/Glow");
    ASSERT_NE(nullptr, glow);
    EXPECT_EQ(text, glow->GetScriptText());
    EXPECT_STREQ("Game/Glow", glow->NamedObject::GetName());
    Shader* diffuse = mapper->FindShader("Diffuse");
    ASSERT_NE(nullptr, diffuse);
    EXPECT_NE(std::string::npos, diffuse->GetScriptText().find("\"LightMode\" = \"ForwardBase\""));
}

TEST_F(DataBuilderShaderTest, TheEngineShadersGoIntoTheDefaultResourcesAtTheirIdentifiers)
{
    ASSERT_TRUE(Build("")) << testing::PrintToString(m_Result.errors);
    const std::set<std::string> files(m_Result.files.begin(), m_Result.files.end());
    ASSERT_EQ(1u, files.count("vezer default resources"));

    InitPersistentManager(2);
    // The builder lists this file without the "library/" prefix, so the loop below maps only the
    // bare name; the name used to open the stream needs its own remap.
    GetPersistentManager().SetPathRemap("library/vezer default resources", m_Folder + "/vezer default resources");
    for (const std::string& name : m_Result.files)
        GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
    SerializedFile* resources = GetPersistentManager().GetStreamByName("library/vezer default resources");
    ASSERT_NE(nullptr, resources);
    size_t shaders = 0;
    for (const ObjectTableEntry& entry : resources->GetObjectTable())
        shaders += entry.classId == kClassShader ? 1 : 0;
    // The loop below only finds shaders that are missing or wrong; the count also catches extra
    // ones.
    EXPECT_EQ(std::size(kDefaultResourceShaders), shaders);
    for (const DefaultResourceShader& expected : kDefaultResourceShaders)
    {
        // The same identifier is checked twice: the runtime's lookup by resource name must give
        // it, and the object stored under it must be the expected shader.
        EXPECT_EQ(expected.localID, FindBuiltinResourceLocalID(expected.resourceName, "Shader"));
        auto* shader = dynamic_cast<Shader*>(
            DereferencePPtr(GetPersistentManager().FindLoadedObjectId("library/vezer default resources", expected.localID)));
        ASSERT_NE(nullptr, shader) << expected.resourceName;
        EXPECT_STREQ(expected.shaderName, shader->NamedObject::GetName());
        EXPECT_NE(std::string::npos, shader->GetScriptText().find(std::string("Shader \"") + expected.shaderName + "\""));
    }
}

TEST_F(DataBuilderShaderTest, ShaderTextErrorsAndMisplacedScriptFilesFailTheBuild)
{
    const std::string broken = WriteSource("broken.shader", "Shader \"Broken\" {\n SubShader {\n Pass { Cull Sideways }\n }\n}\n");
    EXPECT_FALSE(Build(R"({ "class": "Shader", "scriptFile": ")" + broken + R"(" })"));
    EXPECT_TRUE(HasError("levels[0].assets[0]: line 3: ")) << testing::PrintToString(m_Result.errors);
    EXPECT_TRUE(m_Result.files.empty());

    EXPECT_FALSE(Build(R"({ "class": "Shader", "fields": { "m_Script": "Shader \"X\" { SubShader { Pass { Blend Nowhere } } }" } })"));
    EXPECT_TRUE(HasError("levels[0].assets[0]: line 1: ")) << testing::PrintToString(m_Result.errors);

    // No x.shader is written by this test; the expected error concerns the asset's class, not the
    // file.
    EXPECT_FALSE(Build(R"({ "class": "Texture2D", "scriptFile": "x.shader" })"));
    EXPECT_TRUE(HasError("levels[0].assets[0].scriptFile: only a text asset or a shader takes a script file"));
    EXPECT_FALSE(Build(R"({ "class": "Shader", "scriptFile": "/nonexistent/x.shader" })"));
    EXPECT_TRUE(HasError("levels[0].assets[0].scriptFile: '/nonexistent/x.shader' could not be read"));
}
