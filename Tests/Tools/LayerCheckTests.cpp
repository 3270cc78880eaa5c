#include <gtest/gtest.h>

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
std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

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
        char pattern[] = "/tmp/vezer-layers-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
    }
    void TearDown() override { fs::remove_all(m_Root); }

    void Write(const std::string& path, const std::string& text)
    {
        fs::create_directories((m_Root / path).parent_path());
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

const char* const kTwoLayers =
    "scan Low High\n"
    "layer low Low/\n"
    "layer high High/ Low/Top.\n";  // a file entry wins over its folder's layer

TEST_F(LayerCheckFixture, FindsTheOneUpwardIncludeAndNothingElse)
{
    Write("Low/Base.h", "#pragma once\n#include <vector>\n#include \"Low/Other.h\"\n");
    Write("Low/Other.h", "#pragma once\n");
    Write("Low/Planted.cpp", "#include \"Low/Base.h\"\n\n  #  include \"High/Area.h\"  // upward\n");
    Write("Low/Top.cpp", "#include \"High/Area.h\"\n");  // in the high layer by its file entry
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
    table += "allow Low/Planted.cpp High/Area.h\nskip Low/Generated/\nscan Other\n";
    const std::vector<LayerViolation> violations = Check(table);
    ASSERT_EQ(violations.size(), 1u) << Messages(violations);
    EXPECT_EQ(violations[0].file, "Other/Stray.cpp");
}

TEST(LayerTable, MalformedLinesAreRefusedWithTheirNumber)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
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
    const fs::path root = VEZER_SOURCE_DIR;
    LayerTable table;
    std::string error;
    ASSERT_TRUE(ParseLayerTable(ReadText(root / "Tools/Layers.txt"), table, error)) << error;
    const std::vector<LayerViolation> violations = CheckLayers(root.string(), table);
    EXPECT_TRUE(violations.empty()) << Messages(violations);
}
}
