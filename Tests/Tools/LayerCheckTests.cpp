/*
 * Tests the layer checker: ParseLayerTable reads a text table of layers, and CheckLayers walks a
 * source tree and reports the includes that break it. The fixture's tests write small trees into a
 * temporary folder and check them against a table of their own or the repository's. The remaining
 * tests cover refused tables, the repository's real tree, and the copy of the layer lines in the
 * architecture page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tools/LayerCheck/LayerCheck.h"

namespace fs = std::filesystem;

namespace
{
// A file that cannot be opened gives an empty string here, not an error.
std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One message per line, so a failed expectation shows what the checker found.
std::string Messages(const std::vector<LayerViolation>& violations)
{
    std::string text;
    for (const LayerViolation& violation : violations)
        text += violation.message + "\n";
    return text;
}

// A small tree of two layers, written into a temporary folder per test.
class LayerCheckFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vezer-layers-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
    }
    void TearDown() override { fs::remove_all(m_Root); }

    void Write(const std::string& path, const std::string& text)
    {
        // The parent folders are made first, because an ofstream does not create them.
        fs::create_directories((m_Root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // check reads it.
        std::ofstream(m_Root / path) << text;
    }

    std::vector<LayerViolation> Check(const std::string& tableText)
    {
        LayerTable table;
        std::string error;
        EXPECT_TRUE(ParseLayerTable(tableText, table, error)) << error;
        return CheckLayers(m_Root.string(), table);
    }

    fs::path m_Root;
};

// Layers are listed from lowest to highest. The entry "Low/Top." ends in a dot so that it covers
// both Low/Top.cpp and Low/Top.h.
const char* const kTwoLayers =
    "scan Low High\n"
    "layer low Low/\n"
    "layer high High/ Low/Top.\n";  // a file entry wins over its folder's layer

TEST_F(LayerCheckFixture, FindsTheOneUpwardIncludeAndNothingElse)
{
    // A system include and an include within the same layer are both accepted.
    Write("Low/Base.h", "#pragma once\n#include <vector>\n#include \"Low/Other.h\"\n");
    Write("Low/Other.h", "#pragma once\n");
    Write("Low/Planted.cpp", "#include \"Low/Base.h\"\n\n  #  include \"High/Area.h\"  // upward\n");
    Write("Low/Top.cpp", "#include \"High/Area.h\"\n");  // in the high layer by its file entry
    // High/Missing.h is never written; an include of a file that does not exist is no violation
    // here.
    Write("High/Area.h", "#pragma once\n#include \"Low/Base.h\"\n#include \"High/Missing.h\"\n");
    Write("High/Area.cpp", "#include \"High/Area.h\"\n#include \"Low/Top.h\"\n");
    Write("Low/Top.h", "#pragma once\n");

    const std::vector<LayerViolation> violations = Check(kTwoLayers);
    ASSERT_EQ(violations.size(), 1u) << Messages(violations);
    EXPECT_EQ(violations[0].file, "Low/Planted.cpp");
    EXPECT_EQ(violations[0].line, 3);
    EXPECT_EQ(violations[0].included, "High/Area.h");
    EXPECT_EQ(violations[0].message,
              "Low/Planted.cpp:3: layer 'low' includes \"High/Area.h\" of the higher layer 'high'");
}

TEST_F(LayerCheckFixture, AllowedIncludeAndSkippedFilesPassAndAFileOutsideEveryLayerFails)
{
    Write("Low/Planted.cpp", "#include \"High/Area.h\"\n");
    Write("Low/Generated/Made.cpp", "#include \"High/Area.h\"\n");
    Write("High/Area.h", "#pragma once\n");
    Write("Other/Stray.cpp", "// no layer\n");

    std::string table = kTwoLayers;
    // The extra lines are appended to the two-layer table: one exact pair of files is allowed, one
    // folder is skipped, and a second scan line adds Other, which belongs to no layer.
    table += "allow Low/Planted.cpp High/Area.h\nskip Low/Generated/\nscan Other\n";
    const std::vector<LayerViolation> violations = Check(table);
    ASSERT_EQ(violations.size(), 1u) << Messages(violations);
    EXPECT_EQ(violations[0].file, "Other/Stray.cpp");
}

// The repository's table orders the engine's areas too: an include from a lower engine sub-layer
// to a higher one is refused like one between layers, also inside one folder.
TEST_F(LayerCheckFixture, TheTreeTableRefusesAnIncludeRunningUpTheEngine)
{
    struct Case
    {
        const char* file;
        const char* included;
        bool refused;
    };
    const Case cases[] = {
        {"Runtime/GfxDevice/Device.cpp", "Runtime/Camera/Camera.h", true},          // device -> render loops
        {"Runtime/Graphics/Texture.cpp", "Runtime/Misc/WWW.h", true},               // resources -> scene
        {"Runtime/Misc/PlayerSettings.cpp", "Runtime/Misc/AssetBundle.h", true},    // settings -> scene
        {"Runtime/Camera/Camera.cpp", "Runtime/Graphics/Texture.h", false},         // render loops -> resources
        {"Runtime/Misc/WWW.cpp", "Runtime/Misc/PlayerSettings.h", false},           // scene -> settings
    };
    // The cases share one tree. No path is written twice with different text, so all of them can
    // be laid down before a single check.
    for (const Case& c : cases)
    {
        Write(c.included, "#pragma once\n");
        Write(c.file, std::string("#include \"") + c.included + "\"\n");
    }
    // The rules come from the repository, but the files checked are the ones just written to the
    // temporary folder.
    const std::vector<LayerViolation> violations = Check(ReadText(fs::path(VEZER_SOURCE_DIR) / "Tools/Layers.txt"));
    for (const Case& c : cases)
    {
        // Each pair is looked up by itself, so the outcome of one case does not decide another.
        const bool refused = std::any_of(violations.begin(), violations.end(), [&](const LayerViolation& violation) {
            return violation.file == c.file && violation.included == c.included;
        });
        EXPECT_EQ(refused, c.refused) << c.file << " -> " << c.included << "\n" << Messages(violations);
    }
}

TEST(LayerTable, MalformedLinesAreRefusedWithTheirNumber)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // An error names the line at fault, counted from 1. The last case has no line to blame, since
    // the table as a whole lacks layers and scanned folders, so its message carries no number.
    const Case cases[] = {
        {"scan A\nlayer low\n", "Layer table line 2: layer 'low' has no paths"},
        {"scan A\nlayer low A/\nfloor B/\n", "Layer table line 3: unknown keyword 'floor'"},
        {"scan\n", "Layer table line 1: 'scan' names no path"},
        {"scan A\nallow A/x.cpp\nlayer low A/\n", "Layer table line 2: 'allow' takes a file and the file it includes"},
        {"# only a comment\n", "Layer table: no layers or no scanned folders"},
    };
    for (const Case& c : cases)
    {
        LayerTable table;
        std::string error;
        EXPECT_FALSE(ParseLayerTable(c.text, table, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The tree itself: every include runs down the layers of the repository's table.
TEST(LayerCheck, EveryIncludeOfTheTreeRunsDownTheLayers)
{
    // Unlike the fixture's tests, this one runs over the real source folder, so a new upward
    // include anywhere in the scanned folders fails it.
    const fs::path root = VEZER_SOURCE_DIR;
    LayerTable table;
    std::string error;
    ASSERT_TRUE(ParseLayerTable(ReadText(root / "Tools/Layers.txt"), table, error)) << error;
    const std::vector<LayerViolation> violations = CheckLayers(root.string(), table);
    EXPECT_TRUE(violations.empty()) << Messages(violations);
}

// The architecture page's layer list quotes the table: its layer lines with their comments, indented.
TEST(LayerCheck, TheArchitectureQuotesTheLayerLinesOfTheTable)
{
    const fs::path root = VEZER_SOURCE_DIR;
    std::istringstream table(ReadText(root / "Tools/Layers.txt"));
    std::string quoted;
    // Held back until a layer line follows, so that comments after the last layer line are not
    // quoted.
    std::string pending;  // comments and blank lines since the last layer line
    for (std::string line; std::getline(table, line);)
    {
        // For "# a", "layer x X/", a blank line and "scan X", the result is the first two lines,
        // each indented by four spaces: the blank is held in pending and the scan line clears it.
        // A blank line before the first layer line also clears pending, so a comment set apart
        // from the layers by it is left out.
        if (line.rfind("layer ", 0) == 0)
        {
            quoted += pending + "    " + line + "\n";
            pending.clear();
        }
        else if (line.rfind("# ", 0) == 0)
            pending += "    " + line + "\n";
        else if (line.empty() && !quoted.empty())
            pending += "\n";
        else
            pending.clear();
    }
    // Searching for an empty string succeeds in any text, so without this the comparison below
    // would pass when no layer line was read.
    ASSERT_FALSE(quoted.empty());
    // The lines must stand in the page as one unbroken block, with the same order, indent and
    // blank lines; a layer line changed in the table has to be changed there too.
    EXPECT_NE(ReadText(root / "docs/architecture.md").find(quoted), std::string::npos)
        << "docs/architecture.md should quote these lines of Tools/Layers.txt:\n" << quoted;
}
}
