/*
 * Runs a parse in three steps: it resets the shared context and installs the error set, scans and
 * parses while a temporary string allocator is alive, then empties the context again on success
 * and failure alike. The grammar reaches the new tree through a raw pointer in the context, while
 * ownership stays here until the tree is returned. The current shader name is cleared at the start
 * but kept after the parse, so later messages can read it.
 */
#include "External/ShaderScript/ShaderParser.h"

#include <cstring>

#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/ShaderGrammar.h"
#include "External/ShaderScript/ShaderScanner.h"
#include "Runtime/Utilities/StackAllocator.h"

namespace
{
std::string gCurrentShaderName;

// The temporary strings of one parse: every token text lives here until the grammar takes it.
constexpr size_t kTempStringsBlockSize = 32768;

void ClearProgramSlots(ShaderParseContext& context)
{
    for (std::unique_ptr<ParserProgram>& slot : context.programSlots)
        slot.reset();
}
}

const std::string& GetCurrentShaderName()
{
    return gCurrentShaderName;
}

void SetCurrentShaderName(const std::string& name)
{
    gCurrentShaderName = name;
}

void CleanupShaderParser()
{
    gCurrentShaderName.clear();
    gCurrentShaderName.shrink_to_fit();
    ShaderParseContext& context = GetShaderParseContext();
    context.states.clear();
    context.states.shrink_to_fit();
    ClearProgramSlots(context);
}

bool IsSubProgramForOtherPlatform(int platform, const char* platformString)
{
    if (platformString == nullptr)
        return false;
    const char* token;
    switch (platform)
    {
        case 0: token = "opengl"; break;
        case 1: token = "d3d9"; break;
        case 2: token = "d3d11"; break;
        case 3: token = "ps3"; break;
        case 5: return true;
        case 6: token = "xbox360"; break;
        // The trailing blank matters: without it strstr would find this token inside "glesdesktop
        // " and platform 8 would keep those blocks too.
        case 8: token = "gles "; break;
        case 9: token = "flash"; break;
        case 10: token = "glesdesktop "; break;
        default: return false;
    }
    return std::strstr(platformString, token) == nullptr;
}

std::unique_ptr<ParserShader> ParseShaderIntermediate(const char* text, size_t length, int platform, ShaderErrors& errors)
{
    if (length > 2 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
    {
        text += 3;
        length -= 3;
    }

    ShaderParseContext& context = GetShaderParseContext();
    context.platform = platform;
    context.states.clear();
    // The base state has to be on the stack before the grammar runs, because PushShaderState
    // copies the top one.
    InitBaseParserShaderState(context.states.emplace_back());
    gCurrentShaderName.clear();
    gCurrentShaderName.reserve(99);
    // Set before the scan begins, since BeginShaderScan can already report an error.
    SetCurrentShaderErrors(&errors);
    std::unique_ptr<ParserShader> shader = std::make_unique<ParserShader>();
    context.shader = shader.get();
    ClearProgramSlots(context);

    int result;
    {
        StackAllocator tempStrings(kTempStringsBlockSize, "ALLOC_TEMP_STRINGS");
        // A scan that cannot copy the text has recorded its parse error; the parse ends there.
        result = BeginShaderScan(text, length, &tempStrings) ? ParseShaderGrammar() : 2;
        // Ends the scan before tempStrings is destroyed, so the scanner keeps no pointer to a dead
        // allocator.
        EndShaderScan();
    }

    SetCurrentShaderErrors(nullptr);
    context.shader = nullptr;
    // Scopes left open by a failed parse, then the base state with its tags and name.
    context.states.clear();
    context.states.shrink_to_fit();
    ClearProgramSlots(context);
    if (result != 0)
        return nullptr;
    return shader;
}
