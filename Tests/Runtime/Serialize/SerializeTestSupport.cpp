/*
 * Holds the shared support code of the serialization tests: a printer that turns a type tree into
 * indented text, a counter for captured log text, and a gtest environment. The printer walks the
 * tree depth first and appends to one string. The environment is added while statics are
 * initialized, so gtest runs its SetUp before the tests.
 */
#include "SerializeTestSupport.h"

#include <cstdio>

#include "Runtime/Utilities/Thread.h"
#include "Common/TestAreas.h"
#include "Common/CountInText.h"

IMPLEMENT_OBJECT_SERIALIZE(SerializeTestObject)

static void DescribeNode(const TypeTree& node, int depth, std::string& out)
{
    char line[256];
    // The width depth * 2 pads an empty string, giving two spaces per level; text beyond 255
    // characters is cut, newline included.
    std::snprintf(line, sizeof(line), "%*s%s %s %d %d 0x%x%s\n", depth * 2, "", node.m_TypeName.c_str(), node.m_FieldName.c_str(),
                  node.m_ByteSize, node.m_Index, node.m_MetaFlags, node.m_IsArray ? " array" : "");
    out += line;
    for (const TypeTree& child : node.m_Children)
        DescribeNode(child, depth + 1, out);
}

std::string DescribeTypeTree(const TypeTree& tree)
{
    std::string out;
    DescribeNode(tree, 0, out);
    return out;
}

int LogCapture::Count(const std::string& text) const
{
    return static_cast<int>(CountInText(Text(), text));
}

namespace
{
// The object model this binary needs: the registry, the base class and the test classes.
class SerializeEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (!TestsOfAreaRun(__FILE__))
            return;
        // Order matters: the registry comes first, then the base class that the test classes name
        // as parent, and RunClassRegistration after them.
        CurrentThread::RecordMainThread();
        InitializeObjectRegistry();
        RegisterObjectBaseClass();
        RegisterObjectClass(kClassSerializeTestObject, kClassObject, "SerializeTestObject", int(sizeof(SerializeTestObject)),
                            &ProduceObject<SerializeTestObject>, false);
        RegisterObjectClass(kClassSerializeTestAbstract, kClassObject, "SerializeTestAbstract", int(sizeof(Object)), nullptr, true);
        // A stand-in for the script behaviour class, whose size mismatches have their own message.
        RegisterObjectClass(114, kClassObject, "MonoBehaviour", int(sizeof(SerializeTestObject)), &ProduceObject<SerializeTestObject>, false);
        RunClassRegistration();
    }
};

[[maybe_unused]] testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new SerializeEnvironment);
} // namespace
