// The corpus of the whole-folder fuzz target (Tests/Fuzz/DataFolderFuzzTarget.h), from the data
// builder: the demo description and data folders that reach what the demo does not (a second
// level, nested hierarchies, scripts in both levels).
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "Fuzz/DataFolderFuzzTarget.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// The demo's first level again, and a second level whose script takes the first level's script
// asset and whose hierarchy nests three deep.
const char* const kTwoLevels = R"({
  "managers": {
    "TimeManager": { "Fixed Timestep": 0.02 },
    "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["demoScript"] }
  },
  "levels": [
    {
      "name": "Scenes/First.scene",
      "gameObjects": [
        { "name": "Camera", "components": [ { "class": "Transform", "fields": { "m_LocalPosition": [0, 1, -10] } } ] },
        { "name": "Script", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "demoScript", "greeting": "first" } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "demoScript", "name": "DemoBehaviour",
          "fields": { "m_ClassName": "DemoBehaviour", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    },
    {
      "name": "Scenes/Second.scene",
      "gameObjects": [
        { "name": "Root", "children": [
            { "name": "Arm", "components": [ { "class": "Transform", "fields": { "m_LocalScale": [2, 2, 2] } } ],
              "children": [ { "name": "Hand", "fields": { "m_Layer": 3 } } ] },
            { "name": "Inactive", "fields": { "m_IsActive": false } } ] },
        { "name": "Script", "components": [
            { "class": "MonoBehaviour", "fields": { "m_Script": "demoScript", "greeting": "second", "waitSeconds": 0.25 } } ] }
      ]
    }
  ]
})";

// Writes the folder built from the description as one input of the target.
void WriteCorpusInput(const std::string& description, const char* name)
{
    const std::string folder = testing::TempDir() + "data_folder_corpus_" + std::to_string(getpid());
    DeletePathRecursively(folder);
    DataBuildResult result;
    // Image files the description names are found beside the demo's description.
    ASSERT_TRUE(BuildDataFolder(description, folder, result, std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/demo"))
        << testing::PrintToString(result.errors);
    DataFolderFuzz::Files files;
    for (const char* file : DataFolderFuzz::kFileNames)
    {
        // A file the folder does not have is an entry of no bytes; the trailing ones are left out.
        std::string bytes;
        ReadTextFile(bytes, JoinPath(folder, file));
        files.emplace_back(bytes.begin(), bytes.end());
    }
    while (!files.empty() && files.back().empty())
        files.pop_back();
    DeletePathRecursively(folder);
    const std::vector<uint8_t> input = DataFolderFuzz::JoinInput(files);
    const std::string corpus = std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/data_folder";
    MakeDirectories(corpus);
    ASSERT_TRUE(WriteBytesToFile(input.data(), input.size(), JoinPath(corpus, name)));
}
} // namespace

// Rewrites the corpus; run by hand with
// --gtest_also_run_disabled_tests --gtest_filter=DataFolderCorpus.DISABLED_Regenerate
TEST(DataFolderCorpus, DISABLED_Regenerate)
{
    std::string demo;
    ASSERT_TRUE(ReadTextFile(demo, std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/demo/Demo.json"));
    WriteCorpusInput(demo, "demo");
    WriteCorpusInput(kTwoLevels, "two_levels");
    WriteCorpusInput("{}", "managers_only");
}
