// Avatars the data builder writes: the engine's own builder over a level's hierarchy, human and
// generic, read back valid; refused descriptions and builder failures name the place.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataBuilderTestSupport.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanFixture.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// The core fixture's T-pose as a level's game objects "Hero", "joint1" ... (id "hero" for the root).
std::string HeroGameObjects()
{
    // The fixture gives each node's position in one common space with a parent index, while a
    // Transform field holds an offset from the parent. The recursion below turns one into the
    // other and nests the children as JSON.
    const auto& nodes = HumanFixture::TPose();
    // A std::function rather than auto, because the lambda calls itself by name. Each call scans
    // the whole node list for children, which is quadratic but fine for a skeleton.
    std::function<std::string(size_t)> node = [&](size_t i) {
        // A node without a parent subtracts zero, so the root keeps its own position.
        const float px = nodes[i].parent < 0 ? 0 : nodes[nodes[i].parent].x, py = nodes[i].parent < 0 ? 0 : nodes[nodes[i].parent].y,
                    pz = nodes[i].parent < 0 ? 0 : nodes[nodes[i].parent].z;
        // Only node 0 gets an id, the label that "root" refers to. The other nodes are found by
        // name, so "joint" plus the index must match what HumanBones writes.
        std::string text = "{ \"name\": \"" + (i == 0 ? std::string("Hero") : "joint" + std::to_string(i)) + "\"" + (i == 0 ? ", \"id\": \"hero\"" : "") +
                           ", \"components\": [ { \"class\": \"Transform\", \"fields\": { \"m_LocalPosition\": [" + std::to_string(nodes[i].x - px) + ", " +
                           std::to_string(nodes[i].y - py) + ", " + std::to_string(nodes[i].z - pz) + "] } } ], \"children\": [";
        bool first = true;
        for (size_t k = 0; k < nodes.size(); ++k)
            if (nodes[k].parent == int32_t(i))
            {
                text += (first ? "" : ", ") + node(k);
                first = false;
            }
        return text + "] }";
    };
    return "[" + node(0) + "]";
}

std::string HumanBones()
{
    const auto& nodes = HumanFixture::TPose();
    const auto& names = HumanTrait::BoneNames();
    std::string text;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const int32_t bone = nodes[i].bone;
        // The fixture numbers bones in three ranges, and BoneNames is one flat list. Below 100 the
        // number is kept, 100 to 199 moves to 24 and up, and 200 onwards to 39 and up: 103 becomes
        // 24 + 103 - 100 = 27. Nodes that are no bone stay at -1 and are skipped.
        const int32_t script = bone < 0 ? -1 : bone < 100 ? bone : bone < 200 ? 24 + bone - 100 : 39 + bone - 200;
        if (script >= 0)
            text += std::string(text.empty() ? "" : ", ") + "{ \"bone\": \"" + names[script] + "\", \"transform\": \"joint" + std::to_string(i) + "\"" +
                    (script == 13 ? ", \"min\": [-80, -90, -50], \"max\": [80, 90, 95]" : "") + " }";
    }
    return "[" + text + "]";
}

class DataBuilderAvatarTest : public DataBuilderFolderTest
{
protected:
    DataBuilderAvatarTest() : DataBuilderFolderTest("databuilder_avatar_") {}
    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }
    void TearDown() override
    {
        GetBuiltinResourceTable().Clear();
        DataBuilderFolderTest::TearDown();
    }
    bool Build(const std::string& avatar)
    {
        // A fresh result for each build, so that errors[0] and the file list belong to this call
        // and not to an earlier case.
        m_Result = DataBuildResult();
        return BuildDataFolder(R"({ "levels": [ { "gameObjects": )" + HeroGameObjects() + R"(, "assets": [ { "class": "Avatar", "id": "a", "name": "Hero", "avatar": )" +
                                   avatar + " } ] } ] }",
                               m_Folder, m_Result);
    }
    Avatar* LoadAvatar() { return LoadSharedAsset<Avatar>(m_Result.files); }

    DataBuildResult m_Result;
};
} // namespace

TEST_F(DataBuilderAvatarTest, BuildsTheHeroAsAHumanTheEngineReadsBack)
{
    ASSERT_TRUE(Build(R"({ "root": "hero", "kind": "human", "human": )" + HumanBones() + R"(, "twists": { "arm": 0.25, "feetSpacing": 0.1 } })"))
        << testing::PrintToString(m_Result.errors);
    Avatar* avatar = LoadAvatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->IsHuman());
    const dadarir::Human& human = *avatar->GetValidConstant()->m_Human;
    EXPECT_EQ(human.m_ArmTwist, 0.25f);
    EXPECT_EQ(human.m_FeetSpacing, 0.1f);
    EXPECT_TRUE(human.m_HasLeftHand);
    EXPECT_NEAR(dadarir::FootBottomHeight(human, true), 0.08f, 1e-5f) << "the T-pose of the level's transforms";
    const dadarir::Skeleton& skeleton = *human.m_Skeleton;
    // Limits sit on axes, not on bones: bone 13 gives a node index, the node an axes id, and the
    // id an entry of the axes array. HumanBones writes explicit limits for this bone alone.
    const dadarir::Axes& arm = skeleton.m_AxesArray[skeleton.m_Node[avatar->GetHumanBoneNodeIndex(13)].m_AxesId];
    // The description gives degrees and the avatar holds radians: the third maximum, 95, becomes
    // about 1.658.
    EXPECT_NEAR(arm.m_Limit.m_Max.z, 95 * 0.017453292f, 1e-6f);
    EXPECT_EQ(avatar->GetTOS().size(), 31u);
}

TEST_F(DataBuilderAvatarTest, BuildsAGenericAvatarWithRootMotion)
{
    ASSERT_TRUE(Build(R"({ "root": "hero", "kind": "generic", "rootMotion": "joint1" })")) << testing::PrintToString(m_Result.errors);
    Avatar* avatar = LoadAvatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->IsValid());
    EXPECT_FALSE(avatar->IsHuman());
    // A negative index would mean that the named root motion transform was not resolved to a node.
    EXPECT_GE(avatar->GetValidConstant()->m_RootMotionBoneIndex, 0);
}

TEST_F(DataBuilderAvatarTest, RefusalsAndBuilderFailuresNameTheDescription)
{
    const std::string at = "levels[0].assets[0].avatar";
    const struct
    {
        // The first four messages speak of the description itself. The last two carry the engine
        // builder's own text after the same place prefix, so a change of wording there shows up
        // here as well.
        std::string avatar, error;
    } cases[] = {
        {R"({ "root": "hero", "kind": "elf" })", at + ": \"kind\" is \"human\" or \"generic\""},
        {R"({ "root": "hero", "kind": "human", "human": [ { "bone": "Tail", "transform": "joint1" } ] })", at + ": 'Tail' is no human bone"},
        {R"({ "kind": "generic" })", at + ": \"root\" is the label of a game object"},
        {R"({ "root": "nobody", "kind": "generic" })", at + ".root: no object has the label 'nobody'"},
        {R"({ "root": "hero", "kind": "human", "human": [] })", at + ": AvatarBuilder 'Hero': Required human bone 'Hips' not found"},
        {R"({ "root": "hero", "kind": "generic", "rootMotion": "tail" })", at + ": AvatarBuilder 'Hero': Cannot find root motion transform 'tail'"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(Build(c.avatar)) << c.avatar;
        // Stops before errors[0] is read from an empty list.
        ASSERT_FALSE(m_Result.errors.empty()) << c.avatar;
        EXPECT_EQ(m_Result.errors[0], c.error);
    }
}
