/*
 * Checks how shader messages are ordered, deduplicated and classed as errors or warnings in a set,
 * and how a parse error reaches whichever set is current, stamped with the current parse line.
 */
#include <gtest/gtest.h>

#include "External/ShaderScript/ShaderErrors.h"
#include "External/ShaderScript/ShaderScanner.h"

TEST(ShaderErrors, OrderedByLineThenTextWithoutDuplicates)
{
    ShaderErrors errors;
    AddShaderError(errors, "syntax error", 3, false);
    AddShaderError(errors, "syntax error", 3, true);  // same line and text: not added again
    AddShaderError(errors, "syntax error", 4, false);
    AddShaderError(errors, "b", 0, false);
    AddShaderError(errors, "a", 0, false);
    AddShaderError(errors, "z", -1, true);
    std::string order;
    for (const ShaderError& error : errors)
        order += error.message + "@" + std::to_string(error.line) + " ";
    EXPECT_EQ(order, "z@-1 a@0 b@0 syntax error@3 syntax error@4 ");
    // The lookup ignores the warning flag: asking with true finds the entry added first, which
    // kept its false flag when the duplicate was refused.
    EXPECT_FALSE(errors.find(ShaderError{"syntax error", 3, true})->warning);
    EXPECT_TRUE(ShaderErrorsHaveErrors(errors));
    ClearShaderErrors(errors);
    EXPECT_TRUE(errors.empty());
}

TEST(ShaderErrors, WarningsAloneDoNotFail)
{
    ShaderErrors errors;
    AddShaderError(errors, "No subshaders can run on this graphics card", -1, true);
    EXPECT_FALSE(ShaderErrorsHaveErrors(errors));
}

TEST(ShaderErrors, ParseErrorsGoToTheCurrentSetAtTheCurrentLine)
{
    ShaderErrors errors;
    ReportParseError("dropped");  // no parse in progress
    SetCurrentShaderErrors(&errors);
    ShaderParseLine = 12;
    ReportParseError("syntax error");
    // The set is a local, so the current-set pointer is cleared before it goes out of scope.
    SetCurrentShaderErrors(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.begin()->message, "Parse error: syntax error");
    EXPECT_EQ(errors.begin()->line, 12);
    EXPECT_FALSE(errors.begin()->warning);
}
