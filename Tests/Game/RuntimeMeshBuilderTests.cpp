// The demo's run-time star: its point count comes from the level's data, so a damaged count builds
// nothing with one error instead of looping over millions of points.
#include "GameScriptTest.h"

#include "Common/ConsoleOutput.h"

#include <string>

namespace
{
class RuntimeMeshBuilderTest : public GameScriptTest
{
protected:
    // The console of the first frame of a builder whose "points" field holds the count.
    std::string StartWithPoints(int points)
    {
        MonoBehaviour* builder = AddScript(NewGameObject("Star"), GameScript("RuntimeMeshBuilder"));
        if (builder == nullptr || builder->GetInstance() == nullptr)
            return "no builder";
        MonoObject* instance = builder->GetInstance();
        MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), "points");
        if (field == nullptr)
            return "no points field";
        mono_field_set_value(instance, field, &points);
        ConsoleOutput console;
        RunFrames(1);
        return console.Text();
    }
};
} // namespace

TEST_F(RuntimeMeshBuilderTest, APointCountOutsideItsRangeBuildsNoStarWithOneError)
{
    const struct
    {
        int points;
        const char* line;
    } cases[] = {
        {5, "RuntimeMeshBuilder: built Runtime Star of 22 vertices and 40 triangles"},
        {3, "RuntimeMeshBuilder: built Runtime Star of 14 vertices and 24 triangles"},
        {1024, "RuntimeMeshBuilder: built Runtime Star of 4098 vertices and 8192 triangles"},
        {2, "RuntimeMeshBuilder: 2 points is outside 3 to 1024; no star is built"},
        {0, "RuntimeMeshBuilder: 0 points is outside 3 to 1024; no star is built"},
        {-3, "RuntimeMeshBuilder: -3 points is outside 3 to 1024; no star is built"},
        {1025, "RuntimeMeshBuilder: 1025 points is outside 3 to 1024; no star is built"},
        {1 << 30, "RuntimeMeshBuilder: 1073741824 points is outside 3 to 1024; no star is built"},
    };
    for (const auto& c : cases)
    {
        const std::string console = StartWithPoints(c.points);
        EXPECT_NE(console.find(c.line), std::string::npos) << c.points << "\n" << console;
        EXPECT_EQ(console.find("Exception"), std::string::npos) << c.points << "\n" << console;
    }
}
