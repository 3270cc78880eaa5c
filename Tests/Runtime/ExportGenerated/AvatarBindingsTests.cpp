// Avatars from scripts: the animator's name hash, the records shared with the engine, the human
// body model's tables, the builder's two calls with their null-object checks, and a managed human
// description read field by field.
#include "Runtime/ExportGenerated/AvatarBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/Animation/AvatarBuilder.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "Runtime/Utilities/Crc32.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
// Most tests compare one string returned by a script method, in which the answers stand in call
// order. The name hashes are computed again natively with the engine's CRC functions. The human
// description takes the opposite path: a script returns the managed struct and the native reader
// turns it into an AvatarBuildDescription, whose fields are checked here.
class ScriptAvatarTest : public ScriptHostTest
{
protected:
    static std::string Call(const char* method, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.AvatarCalls:") + method, nullptr, log);
    }
    // The cast to int makes large checksums negative, as a signed script integer prints them.
    static std::string Hash(const std::string& bytes) { return std::to_string(int(Crc32Finish(Crc32Update(Crc32Begin(), bytes.data(), bytes.size())))); }
};
} // namespace

TEST_F(ScriptAvatarTest, NameHashIsTheCrcOfTheNamesBytes)
{
    std::string log;
    // The explicit length 3 keeps the zero byte and the b after it, which a plain literal would
    // lose. The last name is given as UTF-8, where its two non-ASCII letters take two bytes each.
    const std::string expected = "0,0," + Hash("Speed") + "," + Hash(std::string("a\0b", 3)) + "," + Hash("Gr\xC3\xBC\xC3\x9F") + ",True,False,True,False";
    EXPECT_EQ(Call("Hashes()", log), expected) << log;
}

TEST_F(ScriptAvatarTest, RecordsEnumsAndBodyModel)
{
    std::string log;
    EXPECT_EQ(Call("Records()", log), "20,12,16,76,0.5,0.25,True,3,5,1") << log;
    EXPECT_EQ(Call("Traits()", log), "92,54,92,54,0,15,True,False,True,-1,True,Spine Front-Back,Right Little Distal,54") << log;
}

TEST_F(ScriptAvatarTest, BuilderCallsCheckTheGameObjectFirst)
{
    std::string log;
    EXPECT_EQ(Call("Build()", log), "True,False,True,False,False,False,NullReferenceException|,NullReferenceException|,"
                                    "NullReferenceException|,NullReferenceException|,NullReferenceException|")
        << log;
}

TEST_F(ScriptAvatarTest, HumanDescriptionIsReadFieldByField)
{
    // A struct returned through the runtime arrives boxed; unboxing gives the address of its
    // fields, which is what the reader takes. Null must be ruled out before that.
    MonoObject* boxed = InvokeStatic("VezerTests.AvatarCalls:Description()", nullptr);
    ASSERT_NE(boxed, nullptr);
    const AvatarBuildDescription description = ReadHumanDescription(mono_object_unbox(boxed));
    ASSERT_EQ(description.m_Human.size(), 2u);
    EXPECT_EQ(description.m_Human[0].m_BoneName, "Hips");
    EXPECT_EQ(description.m_Human[0].m_HumanName, "Hips");
    // The flag is inverted on the way: limits count as given when the script does not ask for the
    // defaults.
    EXPECT_TRUE(description.m_Human[0].m_LimitsGiven) << "useDefaultValues 0";
    EXPECT_EQ(description.m_Human[0].m_LimitMin[2], -30.0f);
    EXPECT_EQ(description.m_Human[0].m_LimitMax[1], 20.0f);
    EXPECT_EQ(description.m_Human[1].m_BoneName, "") << "a null name reads empty";
    EXPECT_FALSE(description.m_Human[1].m_LimitsGiven) << "useDefaultValues 1";
    ASSERT_EQ(description.m_Skeleton.size(), 1u);
    EXPECT_EQ(description.m_Skeleton[0].m_Name, "");
    EXPECT_EQ(description.m_Skeleton[0].m_Position[2], 3.0f);
    // The quaternion is stored x, y, z, w, so index 3 is w; 0.6 and 0.8 make it unit length.
    EXPECT_EQ(description.m_Skeleton[0].m_Rotation[1], 0.6f);
    EXPECT_EQ(description.m_Skeleton[0].m_Rotation[3], 0.8f);
    EXPECT_EQ(description.m_Skeleton[0].m_Scale[0], 2.0f);
    // The seven values are all different, 0.1 to 0.7 in this order, so two swapped fields would
    // show; m_UpperLegTwist, at index 2, must be 0.3.
    const float body[] = {description.m_ArmTwist, description.m_ForeArmTwist, description.m_UpperLegTwist, description.m_LegTwist,
                          description.m_ArmStretch, description.m_LegStretch, description.m_FeetSpacing};
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(body[i], 0.1f * float(i + 1)) << i;

    MonoObject* empty = InvokeStatic("VezerTests.AvatarCalls:EmptyDescription()", nullptr);
    ASSERT_NE(empty, nullptr);
    const AvatarBuildDescription none = ReadHumanDescription(mono_object_unbox(empty));
    EXPECT_TRUE(none.m_Human.empty());
    EXPECT_TRUE(none.m_Skeleton.empty());
    EXPECT_EQ(none.m_ArmTwist, 0.0f);
}
