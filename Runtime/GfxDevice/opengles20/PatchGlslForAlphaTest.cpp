/*
 * Makes a fragment text discard by alpha: the text's own main gets another name, and a new main at
 * the end calls it and then tests the alpha it left in the output. AppendAlphaTestDiscard writes
 * the test, for this patch as well as for callers that build their own program text. The
 * function's range is checked before the text is touched.
 */
#include "Runtime/GfxDevice/opengles20/PatchGlslForAlphaTest.h"

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles20/PatchGlslForFog.h"

namespace
{
constexpr char kRenamedMain[] = "_vezer_AlphaTestedMain";

// The operator that rejects a fragment for each function from Less to GEqual.
const char* RejectingOperator(int function)
{
    // The operator is the opposite of the compare: Less keeps alpha < reference, so ">=" rejects.
    // Never is handled by the caller, and GEqual takes the default.
    switch (function)
    {
    case kFuncLess: return ">=";
    case kFuncEqual: return "!=";
    case kFuncLEqual: return ">";
    case kFuncGreater: return "<=";
    case kFuncNotEqual: return "==";
    default: return "<";
    }
}

bool IsIdentifierChar(char c)
{
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Renames every whole-word "main" (the definition, a prototype, words in comments alike);
// answers how many were renamed.
int RenameMain(std::string& text)
{
    int renamed = 0;
    for (size_t at = text.find("main"); at != std::string::npos; at = text.find("main", at))
    {
        const size_t end = at + 4;
        // "domain" and "main2" are passed over; "main(" matches.
        const bool whole = (at == 0 || !IsIdentifierChar(text[at - 1])) && (end >= text.size() || !IsIdentifierChar(text[end]));
        if (!whole)
        {
            at = end;
            continue;
        }
        text.replace(at, 4, kRenamedMain);
        at += sizeof(kRenamedMain) - 1;
        ++renamed;
    }
    return renamed;
}
} // namespace

bool IsAlphaTestInProgram(int function)
{
    return function >= kFuncNever && function <= kFuncGEqual;
}

void AppendAlphaTestDiscard(std::string& text, int function, const char* alpha)
{
    if (!IsAlphaTestInProgram(function))
        return;
    // Never gets no condition, so its discard always runs.
    if (function != kFuncNever)
        text += std::string("    if (") + alpha + " " + RejectingOperator(function) + "_glesAlphaTestReference)\n";
    text += "        discard;\n";
}

bool PatchGlslForAlphaTest(std::string& fragmentText, int function)
{
    if (!IsAlphaTestInProgram(function))
        return false;
    const char* output = FindGlslFragmentOutput(fragmentText);
    if (output == nullptr || RenameMain(fragmentText) == 0)
        return false;
    // The declaration goes below the leading "#" lines because "#version" has to come before any
    // other code.
    fragmentText.insert(SkipPreprocessorLines(fragmentText), "uniform lowp float _glesAlphaTestReference;\n");
    std::string wrapper = std::string("\nvoid main()\n{\n    ") + kRenamedMain + "();\n";
    AppendAlphaTestDiscard(wrapper, function, (std::string(output) + ".a").c_str());
    wrapper += "}\n";
    fragmentText += wrapper;
    return true;
}
