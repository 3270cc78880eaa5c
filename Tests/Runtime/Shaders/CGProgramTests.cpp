/*
 * Reads a CGProgram from hand-laid bytes and writes it back, expecting the same three strings in
 * both directions.
 */
#include "Runtime/Shaders/CGProgram.h"

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"

#include <gtest/gtest.h>

using namespace RecordTransferTest;

TEST(CGProgram, LoadsAsATextAssetWithAnEmptyScriptName)
{
    StartObjectModelForTests();
    auto* program = static_cast<CGProgram*>(CreateObjectOfClass(kClassCGProgram, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(nullptr, program);
    EXPECT_EQ(109, program->GetClassID());
    EXPECT_EQ("", program->GetDefinedName());

    // Its stored form is the text asset's: name, text, path.
    Layout stored;
    stored.String("Prog").String("!!GLES").String("");
    // Consuming the whole layout shows that the program stores nothing after the path.
    EXPECT_EQ(stored.bytes.size(), Read(stored.bytes, *program));
    EXPECT_STREQ("Prog", program->GetName());
    EXPECT_EQ("!!GLES", program->GetScriptText());
    EXPECT_EQ(stored.bytes, Write(*program));
    DestroyObjectNow(program);
}
