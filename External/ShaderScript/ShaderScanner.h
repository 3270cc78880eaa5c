#pragma once

// The ShaderScript scanner: shader text to tokens for the grammar. Longest match wins, and between
// matches of equal length the earlier rule: a word of the current lexical state, a bracketed name, a
// number, an identifier, a string; blanks, comments and line breaks are skipped, "#LINE", "#warning"
// and "#error" are read as directives, and any other byte is returned as its own token code (1-255).
// Words are matched without regard to ASCII case and only in the lexical states that list them;
// some words switch the state for the words that follow. One scan at a time, main thread only.

#include <cstddef>
#include <cstdint>

class StackAllocator;

// Token codes past the single bytes. Value words carry their value in ShaderTokenValue::value.
enum ShaderToken
{
    kShaderTokenEnd = 0,
    kShaderTokenString = 258,   // text between double quotes
    kShaderTokenIdentifier,     // text
    kShaderTokenBracketName,    // text between the brackets
    kShaderTokenNumber,         // number

    // Keywords.
    kShaderTokenProperties,
    kShaderTokenRange,
    kShaderTokenBind,
    kShaderTokenBindChannels,
    kShaderTokenTags,
    kShaderTokenLOD,
    kShaderTokenShader,
    kShaderTokenSubShader,
    kShaderTokenCategory,
    kShaderTokenFallback,
    kShaderTokenDependency,
    kShaderTokenCustomEditor,
    kShaderTokenOn,    // On, True
    kShaderTokenOff,   // Off, False
    kShaderTokenSeparateSpecular,
    kShaderTokenOffset,
    kShaderTokenName,
    kShaderTokenZWrite,
    kShaderTokenZTest,
    kShaderTokenAlphaTest,
    kShaderTokenFog,
    kShaderTokenStencil,
    kShaderTokenColorMask,
    kShaderTokenAlphaToMask,
    kShaderTokenCull,
    kShaderTokenMaterial,
    kShaderTokenAmbient,
    kShaderTokenDiffuse,
    kShaderTokenSpecular,
    kShaderTokenEmission,
    kShaderTokenShininess,
    kShaderTokenBlend,
    kShaderTokenBlendOp,
    kShaderTokenColorMaterial,
    kShaderTokenColor,
    kShaderTokenLighting,
    kShaderTokenPass,
    kShaderTokenGrabPass,
    kShaderTokenUsePass,
    kShaderTokenSetTexture,
    kShaderTokenProgram,
    kShaderTokenSubProgram,
    kShaderTokenFloat,
    kShaderTokenVector,
    kShaderTokenMatrix,
    kShaderTokenKeywords,
    kShaderTokenConstBuffer,
    kShaderTokenBindCB,
    kShaderTokenSetBuffer,
    // Texture stages.
    kShaderTokenConstantColor,
    kShaderTokenCombine,
    kShaderTokenOne,
    kShaderTokenQuad,
    kShaderTokenDouble,
    kShaderTokenLerp,
    kShaderTokenDot3,
    kShaderTokenDot3rgba,
    kShaderTokenLightmapMode,
    kShaderTokenTexGen,
    // Fog blocks (Color and Range are the keywords above).
    kShaderTokenMode,
    kShaderTokenDensity,
    // Stencil blocks (Pass is the keyword above).
    kShaderTokenRef,
    kShaderTokenReadMask,
    kShaderTokenWriteMask,
    kShaderTokenComp,
    kShaderTokenCompFront,
    kShaderTokenCompBack,
    kShaderTokenFail,
    kShaderTokenZFail,
    kShaderTokenPassFront,
    kShaderTokenFailFront,
    kShaderTokenZFailFront,
    kShaderTokenPassBack,
    kShaderTokenFailBack,
    kShaderTokenZFailBack,

    // Value words.
    kShaderTokenCompareFunction,   // Never 1 ... Always 8, True 4
    kShaderTokenStencilCompare,    // Never 1 ... Always 8
    kShaderTokenStencilOperation,  // Keep 0 ... DecrWrap 7
    kShaderTokenCullMode,          // Front 1, Back 2
    kShaderTokenBlendFactor,       // Zero 0 ... OneMinusSrcAlpha 10
    kShaderTokenBlendOperation,    // Add 0 ... Max 4
    kShaderTokenColorMaskValue,    // R 8 | G 4 | B 2 | A 1
    kShaderTokenFogMode,           // Off 0, Linear 1, Exp 2, Exp2 3, Global -1
    kShaderTokenColorMaterialMode, // Emission 1, AmbientAndDiffuse 2
    kShaderTokenTextureDimension,  // 2D 2, Rect 2, 3D 3, Cube 4, Any 5
    kShaderTokenTexGenMode,        // SphereMap 1 ... CubeNormal 5
    kShaderTokenCombinerSource,    // Previous 0, Texture 1, Constant 2, Primary 3; their Alpha forms 4-7
    kShaderTokenChannel,           // Vertex 1 ... Attr15 28
};

// The lexical states; each recognises its own words.
enum ShaderScanState
{
    kInitialState,
    kCompareState,
    kColorMaskState,
    kTextureState,
    kFogState,
    kColorMaterialState,
    kStencilState,
    kTexGenState,
    kBindState,
    kShaderScanStateCount
};

// The value of the last token: one word.
union ShaderTokenValue
{
    const char* text;  // string, identifier, bracketed name: NUL-terminated, in the temporary string allocator
    float number;      // number
    int value;         // value words
};
static_assert(sizeof(ShaderTokenValue) <= sizeof(void*), "the token value is one word");

extern ShaderTokenValue gShaderTokenValue;
// The line of the scan position: 1 at the start, advanced by line breaks, set by "#LINE".
extern int ShaderParseLine;

// Makes a copy of the text, ending in two NUL bytes, the current input; line 1, InitialState. Token
// texts are copied into allocator (the parse's temporary strings; none: token texts fail as out of
// memory). False, with a parse error recorded, when the copy cannot be made: the token stream is then
// empty.
bool BeginShaderScan(const char* text, size_t length, StackAllocator* tokenTexts);
// The next token code, with gShaderTokenValue set; 0 at the end of the input and after a scanner
// error (recorded as a parse error).
int ScanShaderToken();
// Frees the input copy.
void EndShaderScan();
// One raw byte past the current token (0-255), -1 at the end of the input.
int ReadShaderChar();

// Returns a token text to the allocator it came from.
void FreeShaderTokenText(const char* text);

// The lexical state, for tests.
ShaderScanState GetShaderScanState();
