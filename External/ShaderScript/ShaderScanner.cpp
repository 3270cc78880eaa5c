/*
 * Turns a private copy of the source text into tokens, one for each call of ScanShaderToken, and
 * skips blanks, comments and directives on the way. The meaning of a word depends on a scan state:
 * a rule table maps word and state to a token, a value and sometimes a next state. One global
 * record holds the buffer, the read position and the state, so BeginShaderScan must come first,
 * and EndShaderScan frees the copy. Once the end or an error is reached, ScanShaderToken returns
 * the end token until a new scan begins.
 */
#include "External/ShaderScript/ShaderScanner.h"

#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "External/ShaderScript/ShaderErrors.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StackAllocator.h"
#include "Runtime/Utilities/Word.h"

// The value of the token returned last. Numbers fill number, words and colour masks fill value,
// and identifiers, strings and bracket names point text at a copy in the token text allocator. A
// '}' leaves it untouched, so the token code decides which member may be read.
ShaderTokenValue gShaderTokenValue;
// Line of the read position, from 1 in each scan. ReadShaderChar does not update it, so code that
// reads through that function must count line breaks itself.
int ShaderParseLine = 1;

namespace
{
// One bit for each state that has words of its own, so a rule can serve several states at once.
// The colour mask state has no constant here: only the directives match there, which leaves "RGB"
// or "A" free to be read as channel letters.
constexpr unsigned kI = 1u << kInitialState;
constexpr unsigned kC = 1u << kCompareState;
constexpr unsigned kT = 1u << kTextureState;
constexpr unsigned kF = 1u << kFogState;
constexpr unsigned kS = 1u << kStencilState;
constexpr unsigned kG = 1u << kTexGenState;
constexpr unsigned kB = 1u << kBindState;
// The InitialState words are also words of TexGenState and BindState, less the exceptions below.
constexpr unsigned kIGB = kI | kG | kB;
// No state can be -1, because states serve as shift counts above.
constexpr int kStay = -1;

// Directives are matched like words, in every state but ColorMaterialState.
enum
{
    // These codes stay inside ScanShaderToken, which carries out the directive and goes on to the
    // next token.
    kDirectiveLine = -100,
    kDirectiveWarning,
    kDirectiveError,
};

// One meaning of one word. A word may have several rows with disjoint state masks: "color" is a
// keyword in the initial state but channel 2 in the bind state.
struct WordRule
{
    const char* word;  // lower case
    // Bits of the form 1 << state; FindWord takes the row whose mask has the bit of the current
    // state.
    unsigned states;
    int token;
    int value;
    // Takes effect from the following token on. "ztest" switches to the compare state, where
    // "lequal" gives 4 and switches back to the initial state.
    int next;          // the state after the word, kStay for none
};

// Rows that share a word never share a state.
const WordRule kWordRules[] = {
    {"properties", kIGB, kShaderTokenProperties, 0, kStay},
    {"range", kIGB | kF, kShaderTokenRange, 0, kStay},
    {"bind", kIGB, kShaderTokenBind, 0, kBindState},
    {"bind", kT, kShaderTokenBind, 0, kStay},
    {"bindchannels", kIGB, kShaderTokenBindChannels, 0, kStay},
    {"tags", kIGB, kShaderTokenTags, 0, kStay},
    {"lod", kIGB, kShaderTokenLOD, 0, kStay},
    {"shader", kIGB, kShaderTokenShader, 0, kStay},
    {"subshader", kIGB, kShaderTokenSubShader, 0, kStay},
    {"category", kIGB, kShaderTokenCategory, 0, kStay},
    {"fallback", kIGB, kShaderTokenFallback, 0, kStay},
    {"dependency", kIGB, kShaderTokenDependency, 0, kStay},
    {"customeditor", kIGB, kShaderTokenCustomEditor, 0, kStay},
    {"on", kIGB, kShaderTokenOn, 0, kStay},
    {"true", kIGB, kShaderTokenOn, 0, kStay},
    {"off", kIGB, kShaderTokenOff, 0, kStay},
    {"false", kIGB, kShaderTokenOff, 0, kStay},
    {"separatespecular", kIGB, kShaderTokenSeparateSpecular, 0, kStay},
    {"offset", kIGB, kShaderTokenOffset, 0, kStay},
    {"name", kIGB, kShaderTokenName, 0, kStay},
    {"zwrite", kIGB, kShaderTokenZWrite, 0, kStay},
    {"ztest", kIGB, kShaderTokenZTest, 0, kCompareState},
    {"alphatest", kIGB, kShaderTokenAlphaTest, 0, kCompareState},
    {"fog", kIGB, kShaderTokenFog, 0, kFogState},
    {"stencil", kIGB, kShaderTokenStencil, 0, kStencilState},
    {"colormask", kIGB, kShaderTokenColorMask, 0, kColorMaskState},
    {"alphatomask", kIGB, kShaderTokenAlphaToMask, 0, kStay},
    {"cull", kIGB, kShaderTokenCull, 0, kStay},
    {"material", kIGB, kShaderTokenMaterial, 0, kStay},
    {"ambient", kIGB, kShaderTokenAmbient, 0, kStay},
    {"diffuse", kIGB, kShaderTokenDiffuse, 0, kStay},
    {"specular", kIGB, kShaderTokenSpecular, 0, kStay},
    {"emission", kIGB, kShaderTokenEmission, 0, kStay},
    {"shininess", kIGB, kShaderTokenShininess, 0, kStay},
    {"blend", kIGB, kShaderTokenBlend, 0, kStay},
    {"blendop", kIGB, kShaderTokenBlendOp, 0, kStay},
    {"colormaterial", kIGB, kShaderTokenColorMaterial, 0, kColorMaterialState},
    {"color", kI | kG | kF, kShaderTokenColor, 0, kStay},
    {"lighting", kIGB, kShaderTokenLighting, 0, kStay},
    {"pass", kIGB | kS, kShaderTokenPass, 0, kStay},
    {"grabpass", kIGB, kShaderTokenGrabPass, 0, kStay},
    {"usepass", kIGB, kShaderTokenUsePass, 0, kStay},
    {"settexture", kI, kShaderTokenSetTexture, 0, kTextureState},
    {"settexture", kT, kShaderTokenSetTexture, 0, kStay},
    {"program", kIGB, kShaderTokenProgram, 0, kStay},
    {"subprogram", kIGB, kShaderTokenSubProgram, 0, kStay},
    {"float", kI | kT, kShaderTokenFloat, 0, kStay},
    {"vector", kI | kT, kShaderTokenVector, 0, kStay},
    {"matrix", kI | kT, kShaderTokenMatrix, 0, kStay},
    {"keywords", kI | kT, kShaderTokenKeywords, 0, kStay},
    {"constbuffer", kI | kT, kShaderTokenConstBuffer, 0, kStay},
    {"bindcb", kI | kT, kShaderTokenBindCB, 0, kStay},
    {"setbuffer", kI | kT, kShaderTokenSetBuffer, 0, kStay},

    {"front", kIGB, kShaderTokenCullMode, 1, kInitialState},
    {"back", kIGB, kShaderTokenCullMode, 2, kInitialState},

    {"zero", kIGB, kShaderTokenBlendFactor, 0, kInitialState},
    {"one", kIGB, kShaderTokenBlendFactor, 1, kInitialState},
    {"dstcolor", kIGB, kShaderTokenBlendFactor, 2, kInitialState},
    {"srccolor", kIGB, kShaderTokenBlendFactor, 3, kInitialState},
    {"oneminusdstcolor", kIGB, kShaderTokenBlendFactor, 4, kInitialState},
    {"srcalpha", kIGB, kShaderTokenBlendFactor, 5, kInitialState},
    {"oneminussrccolor", kIGB, kShaderTokenBlendFactor, 6, kInitialState},
    {"dstalpha", kIGB, kShaderTokenBlendFactor, 7, kInitialState},
    {"oneminusdstalpha", kIGB, kShaderTokenBlendFactor, 8, kInitialState},
    {"srcalphasaturate", kIGB, kShaderTokenBlendFactor, 9, kInitialState},
    {"oneminussrcalpha", kIGB, kShaderTokenBlendFactor, 10, kInitialState},
    {"constantcolor", kIGB, kShaderTokenBlendFactor, 1, kInitialState},
    {"oneminusconstantcolor", kIGB, kShaderTokenBlendFactor, 0, kInitialState},
    {"constantalpha", kIGB, kShaderTokenBlendFactor, 1, kInitialState},
    {"oneminusconstantalpha", kIGB, kShaderTokenBlendFactor, 0, kInitialState},

    {"add", kIGB, kShaderTokenBlendOperation, 0, kInitialState},
    {"sub", kIGB, kShaderTokenBlendOperation, 1, kInitialState},
    {"revsub", kIGB, kShaderTokenBlendOperation, 2, kInitialState},
    {"min", kIGB, kShaderTokenBlendOperation, 3, kInitialState},
    {"max", kIGB, kShaderTokenBlendOperation, 4, kInitialState},

    {"2d", kI | kT, kShaderTokenTextureDimension, 2, kTextureState},
    {"rect", kI | kT, kShaderTokenTextureDimension, 2, kTextureState},
    {"3d", kI | kT, kShaderTokenTextureDimension, 3, kTextureState},
    {"cube", kI | kT, kShaderTokenTextureDimension, 4, kTextureState},
    {"any", kI | kT, kShaderTokenTextureDimension, 5, kTextureState},

    {"constantcolor", kT, kShaderTokenConstantColor, 0, kStay},
    {"combine", kT, kShaderTokenCombine, 0, kStay},
    {"one", kT, kShaderTokenOne, 0, kStay},
    {"quad", kT, kShaderTokenQuad, 0, kStay},
    {"double", kT, kShaderTokenDouble, 0, kStay},
    {"lerp", kT, kShaderTokenLerp, 0, kStay},
    {"dot3", kT, kShaderTokenDot3, 0, kStay},
    {"dot3rgba", kT, kShaderTokenDot3rgba, 0, kStay},
    {"lightmapmode", kT, kShaderTokenLightmapMode, 0, kStay},
    {"texgen", kT, kShaderTokenTexGen, 0, kTexGenState},
    {"previous", kT, kShaderTokenCombinerSource, 0, kStay},
    {"texture", kT, kShaderTokenCombinerSource, 1, kStay},
    {"constant", kT, kShaderTokenCombinerSource, 2, kStay},
    {"primary", kT, kShaderTokenCombinerSource, 3, kStay},

    {"mode", kF, kShaderTokenMode, 0, kStay},
    {"density", kF, kShaderTokenDensity, 0, kStay},
    {"off", kF, kShaderTokenFogMode, 0, kStay},
    {"linear", kF, kShaderTokenFogMode, 1, kStay},
    {"exp", kF, kShaderTokenFogMode, 2, kStay},
    {"exp2", kF, kShaderTokenFogMode, 3, kStay},
    {"global", kF, kShaderTokenFogMode, -1, kStay},

    {"ref", kS, kShaderTokenRef, 0, kStay},
    {"readmask", kS, kShaderTokenReadMask, 0, kStay},
    {"writemask", kS, kShaderTokenWriteMask, 0, kStay},
    {"comp", kS, kShaderTokenComp, 0, kStay},
    {"compfront", kS, kShaderTokenCompFront, 0, kStay},
    {"compback", kS, kShaderTokenCompBack, 0, kStay},
    {"fail", kS, kShaderTokenFail, 0, kStay},
    {"zfail", kS, kShaderTokenZFail, 0, kStay},
    {"passfront", kS, kShaderTokenPassFront, 0, kStay},
    {"failfront", kS, kShaderTokenFailFront, 0, kStay},
    {"zfailfront", kS, kShaderTokenZFailFront, 0, kStay},
    {"passback", kS, kShaderTokenPassBack, 0, kStay},
    {"failback", kS, kShaderTokenFailBack, 0, kStay},
    {"zfailback", kS, kShaderTokenZFailBack, 0, kStay},
    {"never", kS, kShaderTokenStencilCompare, 1, kStay},
    {"less", kS, kShaderTokenStencilCompare, 2, kStay},
    {"equal", kS, kShaderTokenStencilCompare, 3, kStay},
    {"lequal", kS, kShaderTokenStencilCompare, 4, kStay},
    {"greater", kS, kShaderTokenStencilCompare, 5, kStay},
    {"notequal", kS, kShaderTokenStencilCompare, 6, kStay},
    {"gequal", kS, kShaderTokenStencilCompare, 7, kStay},
    {"always", kS, kShaderTokenStencilCompare, 8, kStay},
    {"keep", kS, kShaderTokenStencilOperation, 0, kStay},
    {"zero", kS, kShaderTokenStencilOperation, 1, kStay},
    {"replace", kS, kShaderTokenStencilOperation, 2, kStay},
    {"incrsat", kS, kShaderTokenStencilOperation, 3, kStay},
    {"decrsat", kS, kShaderTokenStencilOperation, 4, kStay},
    {"invert", kS, kShaderTokenStencilOperation, 5, kStay},
    {"incrwrap", kS, kShaderTokenStencilOperation, 6, kStay},
    {"decrwrap", kS, kShaderTokenStencilOperation, 7, kStay},

    {"never", kC, kShaderTokenCompareFunction, 1, kInitialState},
    {"less", kC, kShaderTokenCompareFunction, 2, kInitialState},
    {"equal", kC, kShaderTokenCompareFunction, 3, kInitialState},
    {"lequal", kC, kShaderTokenCompareFunction, 4, kInitialState},
    {"greater", kC, kShaderTokenCompareFunction, 5, kInitialState},
    {"notequal", kC, kShaderTokenCompareFunction, 6, kInitialState},
    {"gequal", kC, kShaderTokenCompareFunction, 7, kInitialState},
    {"always", kC, kShaderTokenCompareFunction, 8, kInitialState},
    {"true", kC, kShaderTokenCompareFunction, 4, kInitialState},
    {"false", kC, kShaderTokenOff, 0, kInitialState},
    {"off", kC, kShaderTokenOff, 0, kInitialState},

    {"spheremap", kG, kShaderTokenTexGenMode, 1, kTextureState},
    {"objectlinear", kG, kShaderTokenTexGenMode, 2, kTextureState},
    {"eyelinear", kG, kShaderTokenTexGenMode, 3, kTextureState},
    {"cubereflect", kG, kShaderTokenTexGenMode, 4, kTextureState},
    {"cubenormal", kG, kShaderTokenTexGenMode, 5, kTextureState},

    {"vertex", kB, kShaderTokenChannel, 1, kInitialState},
    {"color", kB, kShaderTokenChannel, 2, kInitialState},
    {"color0", kB, kShaderTokenChannel, 2, kInitialState},
    {"normal", kB, kShaderTokenChannel, 3, kInitialState},
    {"texcoord", kB, kShaderTokenChannel, 4, kInitialState},
    {"texcoord0", kB, kShaderTokenChannel, 5, kInitialState},
    {"texcoord1", kB, kShaderTokenChannel, 6, kInitialState},
    {"texcoord2", kB, kShaderTokenChannel, 7, kInitialState},
    {"texcoord3", kB, kShaderTokenChannel, 8, kInitialState},
    {"texcoord4", kB, kShaderTokenChannel, 9, kInitialState},
    {"texcoord5", kB, kShaderTokenChannel, 10, kInitialState},
    {"texcoord6", kB, kShaderTokenChannel, 11, kInitialState},
    {"texcoord7", kB, kShaderTokenChannel, 12, kInitialState},
    {"attr0", kB, kShaderTokenChannel, 13, kInitialState},
    {"attr1", kB, kShaderTokenChannel, 14, kInitialState},
    {"attr2", kB, kShaderTokenChannel, 15, kInitialState},
    {"attr3", kB, kShaderTokenChannel, 16, kInitialState},
    {"attr4", kB, kShaderTokenChannel, 17, kInitialState},
    {"attr5", kB, kShaderTokenChannel, 18, kInitialState},
    {"attr6", kB, kShaderTokenChannel, 19, kInitialState},
    {"attr7", kB, kShaderTokenChannel, 20, kInitialState},
    {"attr8", kB, kShaderTokenChannel, 21, kInitialState},
    {"attr9", kB, kShaderTokenChannel, 22, kInitialState},
    {"attr10", kB, kShaderTokenChannel, 23, kInitialState},
    {"attr11", kB, kShaderTokenChannel, 24, kInitialState},
    {"attr12", kB, kShaderTokenChannel, 25, kInitialState},
    {"attr13", kB, kShaderTokenChannel, 26, kInitialState},
    {"attr14", kB, kShaderTokenChannel, 27, kInitialState},
    {"attr15", kB, kShaderTokenChannel, 28, kInitialState},

    {"#line", ~(1u << kColorMaterialState), kDirectiveLine, 0, kStay},
    {"#warning", ~(1u << kColorMaterialState), kDirectiveWarning, 0, kStay},
    {"#error", ~(1u << kColorMaterialState), kDirectiveError, 0, kStay},
};

// Longest word of the table; longer identifiers are never words.
constexpr size_t kMaxWordLength = 24;

using WordTable = std::unordered_map<std::string_view, std::vector<const WordRule*>>;

// Built on the first lookup and then kept. Keys and pointers refer to kWordRules and its literals,
// which have static storage, so the entries stay valid for the whole run.
const WordTable& GetWordTable()
{
    static const WordTable table = [] {
        WordTable built;
        for (const WordRule& rule : kWordRules)
            built[rule.word].push_back(&rule);
        return built;
    }();
    return table;
}

// Compares without case: "ZTest" is looked up as "ztest". Null means that the text is no word in
// this state, even if another state knows it; the caller then tries it as a colour mask or an
// identifier.
const WordRule* FindWord(const char* text, size_t length, ShaderScanState state)
{
    // Has to come before the copy, which would otherwise run past the end of lower.
    if (length > kMaxWordLength)
        return nullptr;
    char lower[kMaxWordLength];
    for (size_t i = 0; i < length; ++i)
        lower[i] = ToLowerAscii(text[i]);
    const WordTable& table = GetWordTable();
    auto found = table.find(std::string_view(lower, length));
    if (found == table.end())
        return nullptr;
    for (const WordRule* rule : found->second)
        if ((rule->states & (1u << state)) != 0)
            return rule;
    return nullptr;
}

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// '#' starts an identifier so that "#line" reaches the word table in one piece.
bool IsIdentifierStart(unsigned char c) { return IsLetter(c) || c == '_' || c == '#'; }
bool IsIdentifierChar(unsigned char c) { return IsIdentifierStart(c) || IsDigit(c); }

// Red is 8, green 4, blue 2 and alpha 1, so "RGB" adds up to 14. '0' is accepted but adds nothing,
// which is why -1 and not 0 marks a byte that belongs to no mask.
int ColorMaskBit(unsigned char c)
{
    switch (c)
    {
        case 'r': case 'R': return 8;
        case 'g': case 'G': return 4;
        case 'b': case 'B': return 2;
        case 'a': case 'A': return 1;
        case '0': return 0;
        default: return -1;
    }
}

// Length of the number at p: -?digits(.digits*)? or -?.digits; 0 when none starts there.
size_t NumberLength(const char* p)
{
    // For example "-5.25" gives 5, "1." gives 2 and "-.5" gives 3, while a lone "-" gives 0 and
    // becomes a one-byte token. The NUL behind the text is no digit, so the loops end there at the
    // latest.
    const char* q = p;
    if (*q == '-')
        ++q;
    if (IsDigit(*q))
    {
        while (IsDigit(*q))
            ++q;
        if (*q == '.')
            for (++q; IsDigit(*q); ++q) {}
        return size_t(q - p);
    }
    if (*q == '.' && IsDigit(q[1]))
    {
        for (++q; IsDigit(*q); ++q) {}
        return size_t(q - p);
    }
    return 0;
}

// Line breaks after "#LINE" with a huge number stay at the largest line instead of wrapping.
void AdvanceLine(int lines = 1)
{
    // Compares with INT_MAX - lines before adding, because signed overflow is undefined. This
    // needs lines to be zero or more.
    ShaderParseLine = ShaderParseLine > INT_MAX - lines ? INT_MAX : ShaderParseLine + lines;
}

// The read position and what it belongs to. The buffer is owned here and freed by EndShaderScan;
// texts is borrowed from the caller and must stay alive until the scan ends.
struct ScanInput
{
    char* buffer = nullptr;  // the text and two NUL bytes
    // Leaves out the two NUL bytes. ReadShaderChar stops at this length, while ScanShaderToken
    // stops at a NUL.
    size_t length = 0;
    const char* position = nullptr;
    StackAllocator* texts = nullptr;
    ShaderScanState state = kInitialState;
    bool stopped = false;    // end of input reached or a scanner error recorded
};

// There is one record for the whole program, so two scans cannot run side by side.
ScanInput gInput;

// Copies length bytes into the token text allocator; false (recorded) when out of memory.
bool SetTokenText(const char* text, size_t length)
{
    // One byte more than the text, for the NUL. A missing allocator is handled like a failed
    // allocation.
    char* copy = gInput.texts != nullptr ? static_cast<char*>(gInput.texts->Allocate(length + 1, 16, kMemShaderTemp)) : nullptr;
    if (copy == nullptr)
    {
        ReportParseError("memory exhausted");
        gInput.stopped = true;
        return false;
    }
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    gShaderTokenValue.text = copy;
    return true;
}

// Makes the end permanent: with stopped set, later ScanShaderToken calls return the end token as
// well. A null message stands for a normal end of input and records nothing.
int Stop(const char* message)
{
    if (message != nullptr)
        ReportParseError(message);
    gInput.stopped = true;
    return kShaderTokenEnd;
}

// Valid only after ReadShaderChar returned a byte. At the end that function returns -1 without
// moving, and stepping back then would deliver the last byte twice.
void UnreadShaderChar()
{
    --gInput.position;
}

// After "/*": skips to the matching "*/", counting nested comments and lines.
bool SkipBlockComment()
{
    int depth = 1;
    int c = ReadShaderChar();
    // At the top of each round c holds the next byte not yet judged. Branches that look one byte
    // ahead therefore go back with continue instead of reading again.
    for (;;)
    {
        // Covers both the end of input (-1) and a NUL byte inside the text.
        if (c <= 0)
            return false;
        if (c == '*')
        {
            while ((c = ReadShaderChar()) == '*') {}
            if (c == '/')
            {
                if (--depth == 0)
                    return true;
                c = ReadShaderChar();
            }
            continue;
        }
        if (c == '/')
        {
            c = ReadShaderChar();
            if (c == '*')
            {
                ++depth;
                c = ReadShaderChar();
            }
            continue;
        }
        if (c == '\r')
        {
            AdvanceLine();
            c = ReadShaderChar();
            // A line feed right after the carriage return belongs to the same break and is not
            // counted again.
            if (c == '\n')
                c = ReadShaderChar();
            continue;
        }
        if (c == '\n')
            AdvanceLine();
        c = ReadShaderChar();
    }
}

// After "#LINE": blanks, then up to 255 digits give the line of the next line. The value saturates:
// no digit count can make it wrap.
bool ReadLineDirective()
{
    int c;
    while ((c = ReadShaderChar()) == ' ' || c == '\t') {}
    // Stays 0 when no digit follows the directive.
    long long line = 0;
    int digits = 0;
    while (c > 0 && IsDigit(static_cast<unsigned char>(c)) && digits < 255)
    {
        line = line * 10 + (c - '0');
        // Clamping in each round keeps line at INT_MAX or less, so line * 10 plus a digit fits in
        // long long.
        if (line > INT_MAX)
            line = INT_MAX;
        ++digits;
        c = ReadShaderChar();
    }
    // Something must follow the number, if only a line break; at the end of input the caller stops
    // the scan with an error.
    if (c <= 0)
        return false;
    ShaderParseLine = static_cast<int>(line);
    if (c == '\r' || c == '\n')
    {
        const int other = c == '\r' ? '\n' : '\r';
        c = ReadShaderChar();
        // The other half of a two-byte break is consumed with it, and a different byte goes back.
        // -1 is left out because nothing was read in that case.
        if (c != other && c != -1)
            UnreadShaderChar();
    }
    else
        UnreadShaderChar();
    return true;
}

// After "#warning" or "#error": the rest of the line, less leading blanks, as a message at the
// current line. The line break stays for the token rules.
bool ReadShaderMessageLine(bool warning)
{
    int c;
    while ((c = ReadShaderChar()) == ' ' || c == '\t') {}
    // An empty message counts as a failure, just like the end of input.
    if (c <= 0 || c == '\r' || c == '\n')
        return false;
    std::string message;
    while (c > 0 && c != '\r' && c != '\n')
    {
        message.push_back(static_cast<char>(c));
        c = ReadShaderChar();
    }
    // A message that runs into the end of input is not recorded; the caller reports the directive
    // as not terminated instead.
    if (c <= 0)
        return false;
    UnreadShaderChar();
    // The break is still unread and uncounted, so ShaderParseLine is the line of the directive.
    // Without an error set the message is lost, but the scan goes on.
    if (ShaderErrors* errors = GetCurrentShaderErrors())
        AddShaderError(*errors, message, ShaderParseLine, warning);
    return true;
}

// Consumes the word and applies its rule. The value is written even when it is 0, so nothing from
// an earlier token remains in it.
int ReturnWord(const WordRule& rule, size_t length)
{
    gInput.position += length;
    gShaderTokenValue.value = rule.value;
    if (rule.next != kStay)
        gInput.state = static_cast<ShaderScanState>(rule.next);
    return rule.token;
}

// ColorMaterialState knows two words; every other byte is skipped, line breaks uncounted.
int ScanColorMaterialToken()
{
    // Each length must equal that of its word, since the comparison below trusts it.
    static const struct { const char* word; size_t length; int value; } kModes[] = {
        {"emission", 8, 1}, {"ambientanddiffuse", 17, 2}};
    for (;;)
    {
        const char* p = gInput.position;
        if (*p == '\0')
            return Stop(nullptr);
        for (const auto& mode : kModes)
        {
            size_t i = 0;
            // Cannot run past the buffer: the NUL behind the text equals no letter and ends the
            // loop.
            while (i < mode.length && ToLowerAscii(p[i]) == mode.word[i])
                ++i;
            if (i == mode.length)
            {
                gInput.position += mode.length;
                gShaderTokenValue.value = mode.value;
                // One mode word ends this state, so the general rules apply again from the next
                // token on.
                gInput.state = kInitialState;
                return kShaderTokenColorMaterialMode;
            }
        }
        // Moves by one byte and not by one word, so a mode is also found directly behind other
        // characters.
        ++gInput.position;
    }
}
} // namespace

// Starts a scan on a copy, so the caller's text need not outlive this call. On false, stopped is
// set and ScanShaderToken returns nothing but the end token.
bool BeginShaderScan(const char* text, size_t length, StackAllocator* tokenTexts)
{
    // Frees the copy of a scan that was never ended. It also clears texts, so it must run before
    // the new allocator is stored.
    EndShaderScan();
    ShaderParseLine = 1;
    gInput.state = kInitialState;
    gInput.texts = tokenTexts;
    gInput.stopped = false;
    // The length test keeps length + 2 from wrapping round to a tiny allocation.
    char* buffer = length <= SIZE_MAX - 2 ? static_cast<char*>(VEZER_MALLOC_NULL(kMemShader, length + 2)) : nullptr;
    if (buffer == nullptr)
    {
        Stop("memory exhausted");
        return false;
    }
    // memcpy must not be given a null pointer even for zero bytes; the test lets an empty source
    // come with one.
    if (length != 0)
        std::memcpy(buffer, text, length);
    // With NUL bytes behind the text, the scanning code can look at p[1] after any byte of it
    // without a length test, and it looks further only while bytes match.
    buffer[length] = '\0';
    buffer[length + 1] = '\0';
    gInput.buffer = buffer;
    gInput.length = length;
    gInput.position = buffer;
    return true;
}

// May be called twice or without a scan. State and line stay readable afterwards, and the token
// texts stay with their allocator, which is not freed here.
void EndShaderScan()
{
    if (gInput.buffer != nullptr)
        VEZER_FREE(kMemShader, gInput.buffer);
    gInput.buffer = nullptr;
    gInput.position = nullptr;
    gInput.length = 0;
    gInput.texts = nullptr;
}

// Checks the length and not a NUL, so a NUL inside the text comes back as 0 and only the end gives
// -1. The unsigned cast keeps bytes from 128 on from turning negative and looking like the end.
int ReadShaderChar()
{
    if (gInput.buffer == nullptr || gInput.position >= gInput.buffer + gInput.length)
        return -1;
    return static_cast<unsigned char>(*gInput.position++);
}

// Does nothing once the scan has ended, because texts is null by then.
void FreeShaderTokenText(const char* text)
{
    if (text != nullptr && gInput.texts != nullptr)
        gInput.texts->Deallocate(const_cast<char*>(text));
}

ShaderScanState GetShaderScanState()
{
    return gInput.state;
}

// Tries its rules in a fixed order: blanks, comments and delimiters, then words, colour masks and
// identifiers, then numbers, and at last the single byte. Skipped input goes round the loop, so a
// call returns only with a token or the end.
int ScanShaderToken()
{
    if (gInput.stopped || gInput.buffer == nullptr)
        return kShaderTokenEnd;
    for (;;)
    {
        // This state ignores the general rules, even those for comments and strings, so it has to
        // be tested before them.
        if (gInput.state == kColorMaterialState)
            return ScanColorMaterialToken();

        const char* p = gInput.position;
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c)
        {
            case '\0':
                // A NUL inside the text ends the scan here just like the one behind it, without a
                // message.
                return Stop(nullptr);
            case ' ':
            case '\t':
                while (*gInput.position == ' ' || *gInput.position == '\t')
                    ++gInput.position;
                continue;
            case '\r':
            case '\n':
                // Two different break characters side by side are one line break: a carriage
                // return and a line feed count once, two line feeds count twice.
                gInput.position += (p[1] == (c == '\r' ? '\n' : '\r')) ? 2 : 1;
                AdvanceLine();
                continue;
            case '/':
                if (p[1] == '/')
                {
                    const char* q = p + 2;
                    while (*q != '\0' && *q != '\r' && *q != '\n')
                        ++q;
                    // Stops in front of the break, which the next round consumes and counts.
                    gInput.position = q;
                    continue;
                }
                if (p[1] == '*')
                {
                    // SkipBlockComment reads on from the shared position, so the opener has to be
                    // consumed first.
                    gInput.position += 2;
                    if (!SkipBlockComment())
                        return Stop("Block comment not closed (EOF in comment)");
                    continue;
                }
                break;
            case '"':
            {
                const char* q = p + 1;
                size_t lines = 0;
                // There are no escapes: the next quote ends the string, and a backslash is an
                // ordinary character. Line breaks may stand inside and remain part of the text.
                while (*q != '"' && *q != '\0')
                    lines += *q++ == '\n';
                // Without a closing quote, the opening one is returned as a one-byte token and the
                // text behind it is scanned as usual.
                if (*q != '"')
                    break; // unclosed: the quote alone
                if (!SetTokenText(p + 1, size_t(q - p - 1)))
                    return kShaderTokenEnd;
                // Clamped before the cast, because a size_t count may not fit in an int.
                AdvanceLine(lines > size_t(INT_MAX) ? INT_MAX : int(lines));
                gInput.position = q + 1;
                return kShaderTokenString;
            }
            case '[':
            {
                // Takes only an identifier that is closed at once: "[_Color]" gives the text
                // "_Color", while "[ _Color ]" comes back as separate tokens that begin with '['.
                const char* q = p + 1;
                if (IsIdentifierStart(*q))
                {
                    while (IsIdentifierChar(*q))
                        ++q;
                    if (*q == ']')
                    {
                        if (!SetTokenText(p + 1, size_t(q - p - 1)))
                            return kShaderTokenEnd;
                        gInput.position = q + 1;
                        return kShaderTokenBracketName;
                    }
                }
                break;
            }
            case '}':
                gInput.position = p + 1;
                // These states last over many tokens until the closing brace of their block ends
                // them. The brace leaves other states as they are.
                if (gInput.state == kTextureState || gInput.state == kFogState || gInput.state == kStencilState)
                    gInput.state = kInitialState;
                return '}';
            default:
                break;
        }

        if (IsIdentifierStart(c))
        {
            size_t length = 1;
            // Takes the longest run before the lookup, so "ZTestX" is an identifier and not
            // "ztest" with a letter behind it.
            while (IsIdentifierChar(p[length]))
                ++length;
            const WordRule* rule = FindWord(p, length, gInput.state);
            if (rule != nullptr && rule->token == kShaderTokenCombinerSource && p[length] == ' ')
            {
                // "Previous Alpha": the source, exactly one space and Alpha is one longer word.
                static const char kAlpha[] = "alpha";
                size_t i = 0;
                while (i < 5 && ToLowerAscii(p[length + 1 + i]) == kAlpha[i])
                    ++i;
                if (i == 5)
                {
                    // One space and five letters make 6, so "Texture Alpha" takes 7 + 6 = 13
                    // bytes.
                    gInput.position += length + 6;
                    // The plain sources are 0 to 3 and their alpha forms 4 to 7; "Texture Alpha"
                    // gives 1 + 4 = 5.
                    gShaderTokenValue.value = rule->value + 4;
                    return kShaderTokenCombinerSource;
                }
            }
            if (rule != nullptr)
            {
                if (rule->token == kDirectiveLine || rule->token == kDirectiveWarning || rule->token == kDirectiveError)
                {
                    // Both directive readers continue from the shared position, which must already
                    // be behind the directive word.
                    gInput.position += length;
                    const bool read = rule->token == kDirectiveLine ? ReadLineDirective() : ReadShaderMessageLine(rule->token == kDirectiveWarning);
                    if (!read)
                        return Stop(rule->token == kDirectiveLine ? "EOF in #LINE directive"
                                    : rule->token == kDirectiveWarning ? "#warning not terminated" : "#error not terminated");
                    continue;
                }
                return ReturnWord(*rule, length);
            }
            if (gInput.state == kColorMaskState)
            {
                int mask = 0;
                size_t run = 0;
                // The whole identifier must consist of mask characters: "RB" gives 8 | 2 = 10, but
                // "Red" stops at 'e' and ends up as an identifier.
                for (int bit; run < length && (bit = ColorMaskBit(p[run])) >= 0; ++run)
                    mask |= bit;
                if (run == length)
                {
                    gInput.position += length;
                    gShaderTokenValue.value = mask;
                    gInput.state = kInitialState;
                    return kShaderTokenColorMaskValue;
                }
            }
            // Keeps the spelling of the source; only the word lookup works in lower case.
            if (!SetTokenText(p, length))
                return kShaderTokenEnd;
            gInput.position += length;
            return kShaderTokenIdentifier;
        }

        const size_t numberLength = NumberLength(p);
        // A mask that starts with '0' misses the identifier branch and is read here. The longer
        // reading wins and a tie goes to the mask: "0" is mask 0 and "0A" is mask 1, but "0.5" has
        // one mask character against three of the number and stays a number.
        if (gInput.state == kColorMaskState && c == '0')
        {
            int mask = 0;
            size_t run = 0;
            for (int bit; (bit = ColorMaskBit(p[run])) >= 0; ++run)
                mask |= bit;
            if (run >= numberLength)
            {
                gInput.position += run;
                gShaderTokenValue.value = mask;
                gInput.state = kInitialState;
                return kShaderTokenColorMaskValue;
            }
        }
        // "2D" and "3D" start with a digit and so never reach the identifier branch. In a state
        // without these words the lookup fails, and "2D" splits into the number 2 and the
        // identifier "D".
        if ((c == '2' || c == '3') && (p[1] == 'd' || p[1] == 'D') && numberLength < 2)
        {
            if (const WordRule* rule = FindWord(p, 2, gInput.state))
                return ReturnWord(*rule, 2);
        }
        // A minus directly in front belongs to the number, so "1-2" gives the two numbers 1 and -2
        // with no minus token between them.
        if (numberLength != 0)
        {
            gShaderTokenValue.number = ParseFloat(p);
            gInput.position += numberLength;
            return kShaderTokenNumber;
        }

        // Punctuation such as '{' or '=' is returned as its own byte value, and so is a byte from
        // 128 on. Consuming exactly one byte keeps the scan moving on input that fits no rule.
        gInput.position = p + 1;
        gShaderTokenValue.value = 0;
        return c;
    }
}
