/*
 * Walks the scanner's tokens by recursive descent and fills the ParserShader set up in the shared
 * parse context. Render state lives on a stack: opening a category, subshader, pass or state block
 * pushes a copy of the enclosing state, commands write into the top copy, and closing pops it, so
 * an inner scope starts from what the outer ones have set so far. Finished passes and subshaders
 * move into the tree once their closing brace is reached. Productions return false to unwind after
 * a syntax error. The shader and at least one state must be in the context before the parse
 * starts.
 */
#include "External/ShaderScript/ShaderGrammar.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/ShaderErrors.h"
#include "External/ShaderScript/ShaderParser.h"
#include "External/ShaderScript/ShaderScanner.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Utilities/Word.h"

// One context for the process, built on first use. The grammar takes its shader, states, program
// slots and platform from here, so two parses cannot overlap.
ShaderParseContext& GetShaderParseContext()
{
    static ShaderParseContext context;
    return context;
}

// Needs a state on the stack, which ParseShaderGrammar checks before it starts. A deque keeps
// references to its other elements valid when one is added or removed at the end, so a reference
// from Top() taken before a nested block still refers to the same state afterwards.
void PushShaderState()
{
    std::deque<ParserShaderState>& states = GetShaderParseContext().states;
    ParserShaderState copy = states.back();
    states.push_back(std::move(copy));
}

// Destroys the top state, so whatever the enclosing scope or the tree should keep has to be copied
// or moved out first.
void PopShaderState()
{
    GetShaderParseContext().states.pop_back();
}

namespace
{
// Changes ASCII letters alone and leaves other bytes as they are, whatever the locale. Pass names
// go through here, so "Base" and "BASE" end up equal.
std::string UpperCased(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// The slot number is the position in the table: "vp" gives 1, "fp" gives 2. The match is case
// sensitive, and 0 means no such type, which is why the search starts at 1. If
// kParserProgramSlotCount grows, the table needs a string for the new slot, since a null entry
// must not reach the comparison.
int ProgramSlotForType(const std::string& type)
{
    static const char* const kTypes[kParserProgramSlotCount] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    for (int slot = 1; slot < kParserProgramSlotCount; ++slot)
        if (type == kTypes[slot])
            return slot;
    return 0;
}

// Has to list the same tokens as the switch in ParseStateCommand. Scopes loop on this test, so a
// command missing here ends the run of commands and is refused by the enclosing production, while
// one listed here alone reaches that switch's default and fails.
bool IsStateCommandStart(int token)
{
    switch (token)
    {
        case kShaderTokenLOD:
        case kShaderTokenName:
        case kShaderTokenTags:
        case kShaderTokenBindChannels:
        case kShaderTokenMaterial:
        case kShaderTokenFog:
        case kShaderTokenStencil:
        case kShaderTokenColor:
        case kShaderTokenLighting:
        case kShaderTokenAlphaToMask:
        case kShaderTokenZWrite:
        case kShaderTokenSeparateSpecular:
        case kShaderTokenZTest:
        case kShaderTokenAlphaTest:
        case kShaderTokenColorMaterial:
        case kShaderTokenColorMask:
        case kShaderTokenCull:
        case kShaderTokenBlend:
        case kShaderTokenBlendOp:
        case kShaderTokenOffset:
        case kShaderTokenProgram:
            return true;
        default:
            return false;
    }
}

// One token of lookahead, scanned only when a decision needs it, so that the effects of a
// production (messages with their line, the platform decision of a SubProgram) come before the scan
// of the token after it.
class Grammar
{
public:
    int Run();

private:
    // Repeated calls return the held token. The scanner's value is copied out of its global at
    // once, and m_Value stays readable after Take until the next scan replaces it.
    int Peek()
    {
        if (m_Token < 0)
        {
            m_Token = ScanShaderToken();
            m_Value = gShaderTokenValue;
        }
        return m_Token;
    }
    // The Peek covers a call made with no token held, so one Take consumes exactly one token. The
    // token after it is not scanned here.
    void Take()
    {
        Peek();
        m_Token = -1;
    }
    // Reports the first failure alone: m_Result is nonzero from then on, so further calls on the
    // way out add no second message.
    bool Fail()
    {
        if (m_Result == 0)
        {
            ReportParseError("syntax error");
            m_Result = 1;
        }
        return false;
    }
    bool Expect(int token)
    {
        if (Peek() != token)
            return Fail();
        Take();
        return true;
    }
    // A text token: copied out and returned to the temporary strings.
    bool TakeText(int token, std::string& out)
    {
        if (Peek() != token)
            return Fail();
        // The copy has to come before the free, and both before the next scan; m_Value.text must
        // not be read again after this.
        out = m_Value.text;
        FreeShaderTokenText(m_Value.text);
        Take();
        return true;
    }
    bool TakeNumber(float& out)
    {
        if (Peek() != kShaderTokenNumber)
            return Fail();
        out = m_Value.number;
        Take();
        return true;
    }
    // A number used as an index, count, mask or LOD: truncated toward zero, saturated to int.
    bool TakeInt(int& out)
    {
        float number;
        if (!TakeNumber(number))
            return false;
        out = TruncateToIntSaturating(number);
        return true;
    }
    // For tokens that stand for a family of words, such as the compare functions: the scanner
    // delivers the number for the word, and it is stored as it comes.
    bool TakeValue(int token, int& out)
    {
        if (Peek() != token)
            return Fail();
        out = m_Value.value;
        Take();
        return true;
    }

    // Limits how deep categories, subshaders, passes and state blocks nest together, counting
    // kParseStackEntriesPerBlock entries for each open one. The test includes the block about to
    // open and runs before the push, so a refused block leaves the count and the stack unchanged.
    // Result 2 sets this apart from a syntax error and, being nonzero, keeps Fail quiet.
    bool OpenBlock()
    {
        if ((m_OpenBlocks + 1) * kParseStackEntriesPerBlock > kParseStackLimit)
        {
            ReportParseError("memory exhausted");
            m_Result = 2;
            return false;
        }
        ++m_OpenBlocks;
        PushShaderState();
        return true;
    }
    // Pairs with a successful OpenBlock. A production that fails returns without coming here, so
    // after a failed parse the stack can still hold the states of open blocks.
    void CloseBlock()
    {
        PopShaderState();
        --m_OpenBlocks;
    }
    ParserShaderState& Top() { return GetShaderParseContext().states.back(); }
    // Valid inside a block opened by OpenBlock: the starting state and the pushed one make up the
    // two entries that size() - 2 needs.
    ParserShaderState& BelowTop()
    {
        std::deque<ParserShaderState>& states = GetShaderParseContext().states;
        return states[states.size() - 2];
    }

    bool ParseShader();
    bool ParseProperty(std::vector<ParserProperty>& properties);
    bool ParseVectorDefault(float values[4]);
    bool ParseItems();
    bool ParseSubShader();
    bool ParsePass(ParserSubShader& subShader);
    bool ParseGrabPass(ParserSubShader& subShader);
    bool ParseTags(ParserTags& tags);
    bool ParseStateCommand();
    bool ParseMaterialBlock();
    bool ParseFogBlock();
    bool ParseStencilBlock();
    bool ParseBindChannels();
    bool ParseProgram();
    bool ParseSubProgram(ParserProgram& program);
    bool ParseTextureStage(std::vector<ParserTextureStage>& stages);
    bool ParseCombiner(unsigned& code);
    bool ParseCombinerSource(int& source);
    bool ParseValue(ParserFloatValue& value);
    bool ParseColor(ParserVectorValue& color);
    bool ParseOnOff(bool& flag);

    int m_Token = -1;  // -1: no lookahead held
    ShaderTokenValue m_Value{};
    // 0 while nothing has failed, 1 after a syntax error, 2 when blocks nest too deep; Run returns
    // it.
    int m_Result = 0;
    // Pushes not yet matched by a pop. The state that was on the stack at the start is not
    // counted.
    int m_OpenBlocks = 0;
};

int Grammar::Run()
{
    if (!ParseShader() && m_Result == 0)
        m_Result = 1;
    return m_Result;
}

// Values go into the tree as they are read, so after a failure it can be partly filled. Properties
// are accepted once, directly after the opening brace; a later Properties block meets ParseItems,
// which refuses it.
bool Grammar::ParseShader()
{
    ParserShader& shader = *GetShaderParseContext().shader;
    if (!Expect(kShaderTokenShader) || !TakeText(kShaderTokenString, shader.name))
        return false;
    SetCurrentShaderName(shader.name);
    if (!Expect('{'))
        return false;
    if (Peek() == kShaderTokenProperties)
    {
        Take();
        if (!Expect('{'))
            return false;
        std::vector<ParserProperty> properties;
        // A missing brace cannot make this loop endless: ParseProperty fails on a token that does
        // not start a property, the end of the text included.
        while (Peek() != '}')
            if (!ParseProperty(properties))
                return false;
        Take();
        shader.properties = std::move(properties);
    }
    // ParseItems stops at the shader's own closing brace without taking it. Demanding the end
    // token after that brace rules out trailing text.
    return ParseItems() && Expect('}') && Expect(kShaderTokenEnd);
}

// The fourth number may be left out and is then 1: (1, 0.5, 0) gives 1, 0.5, 0, 1.
bool Grammar::ParseVectorDefault(float values[4])
{
    if (!Expect('(') || !TakeNumber(values[0]) || !Expect(',') || !TakeNumber(values[1]) || !Expect(',') || !TakeNumber(values[2]))
        return false;
    values[3] = 1.0f;
    if (Peek() == ',')
    {
        Take();
        if (!TakeNumber(values[3]))
            return false;
    }
    return Expect(')');
}

bool Grammar::ParseProperty(std::vector<ParserProperty>& properties)
{
    int flags = 0;
    // Several attributes may stand before the name. Those other than HideInInspector are read and
    // dropped.
    while (Peek() == kShaderTokenBracketName)
    {
        std::string attribute;
        TakeText(kShaderTokenBracketName, attribute);
        if (CompareIgnoringCase(attribute, "HideInInspector") == 0)
            flags |= kParserPropertyHideInInspector;
    }
    std::string name, description;
    if (!TakeText(kShaderTokenIdentifier, name) || !Expect('(') || !TakeText(kShaderTokenString, description) || !Expect(','))
        return false;

    // The meaning of the four depends on the kind. Range(0, 2) = 0.5 ends as 0.5, 0, 2, 0, the
    // default followed by the two limits; a float fills the first, and a color or vector fills all
    // four.
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int kind;
    ParserTextureOptions options;
    InitTextureOptions(options);
    switch (Peek())
    {
        case kShaderTokenColor:
        case kShaderTokenVector:
            kind = Peek() == kShaderTokenColor ? kParserPropertyColor : kParserPropertyVector;
            Take();
            if (!Expect(')') || !Expect('=') || !ParseVectorDefault(values))
                return false;
            break;
        case kShaderTokenFloat:
            Take();
            if (!Expect(')') || !Expect('='))
                return false;
            // A property declared Float turns into a vector when its default opens with a
            // parenthesis: a default of (1, 2, 3) is stored as the vector 1, 2, 3, 1.
            if (Peek() == '(')
            {
                kind = kParserPropertyVector;
                if (!ParseVectorDefault(values))
                    return false;
            }
            else
            {
                kind = kParserPropertyFloat;
                if (!TakeNumber(values[0]))
                    return false;
            }
            break;
        case kShaderTokenRange:
            kind = kParserPropertyRange;
            Take();
            // The first closing parenthesis ends the two limits, the second ends the property's
            // own list.
            if (!Expect('(') || !TakeNumber(values[1]) || !Expect(',') || !TakeNumber(values[2]) || !Expect(')') || !Expect(')') ||
                !Expect('=') || !TakeNumber(values[0]))
                return false;
            break;
        case kShaderTokenTextureDimension:
        {
            kind = kParserPropertyTexture;
            // Copied now, since the tokens that follow overwrite m_Value.
            const int dimension = m_Value.value;
            Take();
            if (!Expect(')') || !Expect('=') || !TakeText(kShaderTokenString, options.defaultTextureName))
                return false;
            if (Peek() == '{')
            {
                Take();
                while (Peek() != '}')
                {
                    switch (Peek())
                    {
                        case kShaderTokenTextureDimension:  // the dimension before the braces holds
                        case kShaderTokenLightmapMode:
                            Take();
                            break;
                        case kShaderTokenTexGen:
                            Take();
                            if (!TakeValue(kShaderTokenTexGenMode, options.texGenMode))
                                return false;
                            break;
                        case kShaderTokenMatrix:
                            Take();
                            if (!TakeText(kShaderTokenBracketName, options.matrixName))
                                return false;
                            break;
                        default:
                            return Fail();
                    }
                }
                Take();
            }
            options.dimension = dimension;
            break;
        }
        default:
            return Fail();
    }
    // The options go along for textures alone; the other kinds pass null. Name and description are
    // moved from here and must not be read afterwards.
    AddProperty(properties, std::move(name), std::move(description), kind, flags, values,
                kind == kParserPropertyTexture ? &options : nullptr);
    return true;
}

// The items of the shader and of nested categories. Categories nest without recursion: only the
// count of open ones is kept, so nesting depth costs no machine stack.
bool Grammar::ParseItems()
{
    ParserShader& shader = *GetShaderParseContext().shader;
    int openCategories = 0;
    for (;;)
    {
        switch (Peek())
        {
            case kShaderTokenCategory:
                Take();
                if (!Expect('{') || !OpenBlock())
                    return false;
                ++openCategories;
                // A category's commands have to come before its items. One that follows a
                // subshader, or stands outside a category, is a syntax error.
                while (IsStateCommandStart(Peek()))
                    if (!ParseStateCommand())
                        return false;
                break;
            case '}':
                // With no category open, the brace belongs to the shader and is left for
                // ParseShader. Otherwise it closes the innermost category, whose state goes away
                // with CloseBlock.
                if (openCategories == 0)
                    return true;
                Take();
                CloseBlock();
                --openCategories;
                break;
            case kShaderTokenSubShader:
                if (!ParseSubShader())
                    return false;
                break;
            case kShaderTokenFallback:
                Take();
                if (Peek() == kShaderTokenOff)
                {
                    Take();
                    // The flag and the name are separate fields, and neither form of Fallback
                    // resets the other.
                    shader.fallbackOff = true;
                    break;
                }
                if (!TakeText(kShaderTokenString, shader.fallbackName))
                    return false;
                if (Peek() == ',')
                {
                    Take();
                    // A number after the fallback name is accepted, but nothing of it is stored.
                    float ignored;
                    if (!TakeNumber(ignored))
                        return false;
                }
                break;
            case kShaderTokenDependency:
            {
                Take();
                std::string dependency, shaderName;
                if (!TakeText(kShaderTokenString, dependency) || !Expect('=') || !TakeText(kShaderTokenString, shaderName))
                    return false;
                shader.dependencies.emplace_back(std::move(dependency), std::move(shaderName));
                break;
            }
            case kShaderTokenCustomEditor:
                Take();
                if (!TakeText(kShaderTokenString, shader.customEditorName))
                    return false;
                break;
            default:
                return Fail();
        }
    }
}

// Needs at least one Pass, GrabPass or UsePass: an empty body, or state commands after the last
// pass, reach the default case and fail. The subshader joins the tree after its closing brace, so
// one that fails to parse is not in it.
bool Grammar::ParseSubShader()
{
    Take();
    if (!Expect('{') || !OpenBlock())
        return false;
    std::unique_ptr<ParserSubShader> subShader = std::make_unique<ParserSubShader>();
    do
    {
        // Commands may stand between passes. A pass copies the state when it opens, so it sees
        // what came before it and not what follows: Cull Off between two passes affects the second
        // one.
        while (IsStateCommandStart(Peek()))
            if (!ParseStateCommand())
                return false;
        switch (Peek())
        {
            case kShaderTokenPass:
                if (!ParsePass(*subShader))
                    return false;
                break;
            case kShaderTokenGrabPass:
                if (!ParseGrabPass(*subShader))
                    return false;
                break;
            case kShaderTokenUsePass:
            {
                Take();
                std::string reference;
                if (!TakeText(kShaderTokenString, reference))
                    return false;
                subShader->passes.push_back(std::make_unique<ShaderScript::ParserUsePass>(std::move(reference)));
                break;
            }
            default:
                return Fail();
        }
    } while (Peek() != '}');
    Take();
    // Read at the end, so Tags and LOD given between passes count too, as do those inherited from
    // a category. Moving the tags empties them in the top state, so this has to follow the last
    // pass, which would otherwise copy a state without them.
    subShader->tags = std::move(Top().tags);  // the subshader's scope ends here
    subShader->lod = Top().lod;
    GetShaderParseContext().shader->subShaders.push_back(std::move(subShader));
    CloseBlock();
    return true;
}

// The order inside a pass is fixed: state commands, then SetTexture stages, then the closing
// brace. Either list may be empty, but a state command after a stage is a syntax error.
bool Grammar::ParsePass(ParserSubShader& subShader)
{
    Take();
    if (!Expect('{') || !OpenBlock())
        return false;
    ShaderParseContext& context = GetShaderParseContext();
    // Program blocks store into these context slots and not into the state, and they are accepted
    // outside a pass too. Without the reset, a program from a category or subshader would end up
    // in this pass or count as a duplicate.
    for (std::unique_ptr<ParserProgram>& slot : context.programSlots)
        slot.reset();
    while (IsStateCommandStart(Peek()))
        if (!ParseStateCommand())
            return false;
    std::vector<ParserTextureStage> stages;
    while (Peek() == kShaderTokenSetTexture)
        if (!ParseTextureStage(stages))
            return false;
    if (!Expect('}'))
        return false;
    std::unique_ptr<ShaderScript::ParserPass> pass = std::make_unique<ShaderScript::ParserPass>();
    // The whole state moves into the pass, inherited values included. The emptied copy stays on
    // the stack until CloseBlock and must not be read in between.
    pass->state = std::move(Top());  // the pass's scope ends here
    pass->stages = std::move(stages);
    // Slots without a program are moved as null. Slot 0 is among them, since ParseProgram stores
    // from 1 up.
    for (int slot = 0; slot < kParserProgramSlotCount; ++slot)
        pass->programs[slot] = std::move(context.programSlots[slot]);
    subShader.passes.push_back(std::move(pass));
    CloseBlock();
    return true;
}

// Pushes no state, so a grab pass takes nothing from the enclosing scopes and does not count
// towards the nesting limit. Its items may come in any order, and a repeated name or texture
// string replaces the earlier one.
bool Grammar::ParseGrabPass(ParserSubShader& subShader)
{
    Take();
    if (!Expect('{'))
        return false;
    std::unique_ptr<ShaderScript::ParserGrabPass> pass = std::make_unique<ShaderScript::ParserGrabPass>();
    while (Peek() != '}')
    {
        switch (Peek())
        {
            case kShaderTokenTags:
                Take();
                if (!ParseTags(pass->tags))
                    return false;
                break;
            case kShaderTokenName:
                Take();
                if (!TakeText(kShaderTokenString, pass->name))
                    return false;
                pass->name = UpperCased(std::move(pass->name));
                break;
            case kShaderTokenString:
                TakeText(kShaderTokenString, pass->textureName);
                break;
            default:
                return Fail();
        }
    }
    Take();
    subShader.passes.push_back(std::move(pass));
    return true;
}

// '{' tag* '}': within the block a later tag replaces an earlier one of the same name; the block's
// tags then join tags, where a tag already present keeps its value.
bool Grammar::ParseTags(ParserTags& tags)
{
    if (!Expect('{'))
        return false;
    ParserTags block;
    while (Peek() != '}')
    {
        // The value has to be of the same token kind as the name: two identifiers or two strings
        // pass, a mix of them fails.
        const int kind = Peek();
        if (kind != kShaderTokenIdentifier && kind != kShaderTokenString)
            return Fail();
        std::string name, value;
        if (!TakeText(kind, name) || !Expect('=') || !TakeText(kind, value))
            return false;
        block[name] = std::move(value);
    }
    Take();
    // Insert leaves an existing key alone, and a state already holds the tags of its enclosing
    // scope, so the outer value wins: with "Queue" = "Transparent" on a category, "Queue" =
    // "Geometry" on a subshader inside it has no effect.
    for (auto& tag : block)
        tags.insert(tag);
    return true;
}

bool Grammar::ParseValue(ParserFloatValue& value)
{
    if (Peek() == kShaderTokenNumber)
    {
        value = ParserFloatValue(m_Value.number);
        Take();
        return true;
    }
    if (Peek() == kShaderTokenBracketName)
    {
        // Starts from a fresh value, so that a number inherited from an outer scope does not
        // remain beside the property name.
        value = ParserFloatValue();
        return TakeText(kShaderTokenBracketName, value.property);
    }
    return Fail();
}

// Takes one property for the whole color, or three or four components that may each be a number or
// a property: (1, [_Green], 0) gets 1 for w. The components collect in a local, so a list that
// breaks off leaves the old color in place.
bool Grammar::ParseColor(ParserVectorValue& color)
{
    if (Peek() == kShaderTokenBracketName)
    {
        color = ParserVectorValue();
        return TakeText(kShaderTokenBracketName, color.property);
    }
    ParserVectorValue result;
    result.w = ParserFloatValue(1.0f);
    if (!Expect('(') || !ParseValue(result.x) || !Expect(',') || !ParseValue(result.y) || !Expect(',') || !ParseValue(result.z))
        return false;
    if (Peek() == ',')
    {
        Take();
        if (!ParseValue(result.w))
            return false;
    }
    if (!Expect(')'))
        return false;
    color = std::move(result);
    return true;
}

bool Grammar::ParseOnOff(bool& flag)
{
    if (Peek() == kShaderTokenOn)
        flag = true;
    else if (Peek() == kShaderTokenOff)
        flag = false;
    else
        return Fail();
    Take();
    return true;
}

// Writes into the top state, so a plain setting replaces an earlier one of the same scope and
// hides the inherited one until the scope closes. Tags and BindChannels add to what is inherited
// instead, and Program stores into the context's slots.
bool Grammar::ParseStateCommand()
{
    ParserShaderState& state = Top();
    const int command = Peek();
    Take();
    switch (command)
    {
        case kShaderTokenLOD:
            return TakeInt(state.lod);
        case kShaderTokenName:
            if (!TakeText(kShaderTokenString, state.name))
                return false;
            state.name = UpperCased(std::move(state.name));
            return true;
        case kShaderTokenTags:
            return ParseTags(state.tags);
        case kShaderTokenBindChannels:
            return ParseBindChannels();
        case kShaderTokenMaterial:
            return ParseMaterialBlock();
        case kShaderTokenFog:
            return ParseFogBlock();
        case kShaderTokenStencil:
            return ParseStencilBlock();
        case kShaderTokenColor:
            return ParseColor(state.color);
        case kShaderTokenLighting:
            return ParseOnOff(state.lighting);
        case kShaderTokenAlphaToMask:
            return ParseOnOff(state.alphaToMask);
        case kShaderTokenZWrite:
            return ParseOnOff(state.depthWrite);
        case kShaderTokenSeparateSpecular:
            return ParseOnOff(state.separateSpecular);
        case kShaderTokenZTest:
            if (Peek() == kShaderTokenOff)
            {
                Take();
                state.depthTest = 0;
                return true;
            }
            return TakeValue(kShaderTokenCompareFunction, state.depthTest);
        case kShaderTokenAlphaTest:
            if (Peek() == kShaderTokenOff)
            {
                Take();
                // Off takes no reference value, so alphaReference keeps what it had.
                state.alphaTest = 0;
                return true;
            }
            return TakeValue(kShaderTokenCompareFunction, state.alphaTest) && ParseValue(state.alphaReference);
        case kShaderTokenColorMaterial:
            return TakeValue(kShaderTokenColorMaterialMode, state.colorMaterial);
        case kShaderTokenColorMask:
            return TakeValue(kShaderTokenColorMaskValue, state.colorMask);
        case kShaderTokenCull:
            if (Peek() == kShaderTokenOff)
            {
                Take();
                state.cull = 0;
                return true;
            }
            return TakeValue(kShaderTokenCullMode, state.cull);
        case kShaderTokenBlend:
            if (Peek() == kShaderTokenOff)
            {
                Take();
                // Off sets no flag of its own: it is stored as 1 for both source factors and 0 for
                // both destination factors.
                state.blendSource = state.blendAlphaSource = 1;
                state.blendDestination = state.blendAlphaDestination = 0;
                return true;
            }
            if (!TakeValue(kShaderTokenBlendFactor, state.blendSource) || !TakeValue(kShaderTokenBlendFactor, state.blendDestination))
                return false;
            // Without a comma the alpha factors follow the color ones. They have to be written
            // even then, or separate alpha factors from an outer scope would show through.
            if (Peek() != ',')
            {
                state.blendAlphaSource = state.blendSource;
                state.blendAlphaDestination = state.blendDestination;
                return true;
            }
            Take();
            return TakeValue(kShaderTokenBlendFactor, state.blendAlphaSource) && TakeValue(kShaderTokenBlendFactor, state.blendAlphaDestination);
        case kShaderTokenBlendOp:
            if (!TakeValue(kShaderTokenBlendOperation, state.blendOperation))
                return false;
            // As with Blend, one operation serves color and alpha unless a second one follows a
            // comma.
            if (Peek() != ',')
            {
                state.blendAlphaOperation = state.blendOperation;
                return true;
            }
            Take();
            return TakeValue(kShaderTokenBlendOperation, state.blendAlphaOperation);
        case kShaderTokenOffset:
            // Both numbers are required and have to be literals; a property in brackets is refused
            // here.
            return TakeNumber(state.offsetFactor) && Expect(',') && TakeNumber(state.offsetUnits);
        case kShaderTokenProgram:
            return ParseProgram();
        default:
            return Fail();
    }
}

// Needs at least one Bind. The finished block is appended to the state's list, so blocks inherited
// from outer scopes stay in front of it.
bool Grammar::ParseBindChannels()
{
    if (!Expect('{'))
        return false;
    ParserBindChannelsBlock block;
    do
    {
        ParserChannelBind bind;
        if (!Expect(kShaderTokenBind) || !TakeText(kShaderTokenString, bind.source) || !Expect(',') || !TakeValue(kShaderTokenChannel, bind.target))
            return false;
        block.push_back(std::move(bind));
    } while (Peek() == kShaderTokenBind);
    if (!Expect('}'))
        return false;
    Top().bindChannels.push_back(std::move(block));
    return true;
}

// Edits a pushed copy of the state and carries the five material values back at the end. The copy
// starts with the enclosing values, so items not named in the block keep them, and an empty block
// changes nothing.
bool Grammar::ParseMaterialBlock()
{
    if (!Expect('{') || !OpenBlock())
        return false;
    while (Peek() != '}')
    {
        ParserShaderState& state = Top();
        const int item = Peek();
        Take();
        bool read;
        switch (item)
        {
            case kShaderTokenAmbient: read = ParseColor(state.ambient); break;
            case kShaderTokenDiffuse: read = ParseColor(state.diffuse); break;
            case kShaderTokenSpecular: read = ParseColor(state.specular); break;
            case kShaderTokenEmission: read = ParseColor(state.emission); break;
            case kShaderTokenShininess: read = ParseValue(state.shininess); break;
            default: return Fail();
        }
        if (!read)
            return false;
    }
    Take();
    // Copied before CloseBlock, because block refers to the state that CloseBlock destroys. A new
    // item in the switch also needs a line here, or its value is lost with the copy.
    ParserShaderState& below = BelowTop();
    const ParserShaderState& block = Top();
    below.diffuse = block.diffuse;
    below.ambient = block.ambient;
    below.specular = block.specular;
    below.emission = block.emission;
    below.shininess = block.shininess;
    CloseBlock();
    return true;
}

// Follows the push, edit and copy back of ParseMaterialBlock, for the fog values.
bool Grammar::ParseFogBlock()
{
    if (!Expect('{') || !OpenBlock())
        return false;
    while (Peek() != '}')
    {
        ParserShaderState& state = Top();
        const int item = Peek();
        Take();
        bool read;
        switch (item)
        {
            case kShaderTokenColor: read = ParseColor(state.fogColor); break;
            case kShaderTokenMode: read = TakeValue(kShaderTokenFogMode, state.fogMode); break;
            case kShaderTokenDensity: read = ParseValue(state.fogDensity); break;
            // Takes start, then a comma, then end; each may be a number or a property.
            case kShaderTokenRange: read = ParseValue(state.fogStart) && Expect(',') && ParseValue(state.fogEnd); break;
            default: return Fail();
        }
        if (!read)
            return false;
    }
    Take();
    ParserShaderState& below = BelowTop();
    const ParserShaderState& block = Top();
    below.fogStart = block.fogStart;
    below.fogEnd = block.fogEnd;
    below.fogDensity = block.fogDensity;
    below.fogColor = block.fogColor;
    below.fogMode = block.fogMode;
    CloseBlock();
    return true;
}

// Edits a pushed copy as the material and fog blocks do. Words without a suffix write stencil,
// those ending in Front or Back write stencilFront or stencilBack. The three are independent here,
// so a later Comp does not reset an earlier CompFront.
bool Grammar::ParseStencilBlock()
{
    if (!Expect('{') || !OpenBlock())
        return false;
    while (Peek() != '}')
    {
        ParserShaderState& state = Top();
        const int item = Peek();
        Take();
        // Starts at 0 because the mask is stored even when TakeInt fails; the parse then stops at
        // the test after the switch.
        int mask = 0;
        bool read;
        switch (item)
        {
            case kShaderTokenRef: read = ParseValue(state.stencilReference); break;
            case kShaderTokenReadMask:
                read = TakeInt(mask);
                // Keeps the low 8 bits: 255 stays 255, 256 becomes 0 and -1 becomes 255.
                state.stencilReadMask = static_cast<unsigned char>(mask & 0xFF);
                break;
            case kShaderTokenWriteMask:
                read = TakeInt(mask);
                state.stencilWriteMask = static_cast<unsigned char>(mask & 0xFF);
                break;
            case kShaderTokenComp: read = TakeValue(kShaderTokenStencilCompare, state.stencil.compare); break;
            case kShaderTokenCompFront: read = TakeValue(kShaderTokenStencilCompare, state.stencilFront.compare); break;
            case kShaderTokenCompBack: read = TakeValue(kShaderTokenStencilCompare, state.stencilBack.compare); break;
            case kShaderTokenPass: read = TakeValue(kShaderTokenStencilOperation, state.stencil.pass); break;
            case kShaderTokenFail: read = TakeValue(kShaderTokenStencilOperation, state.stencil.fail); break;
            case kShaderTokenZFail: read = TakeValue(kShaderTokenStencilOperation, state.stencil.depthFail); break;
            case kShaderTokenPassFront: read = TakeValue(kShaderTokenStencilOperation, state.stencilFront.pass); break;
            case kShaderTokenFailFront: read = TakeValue(kShaderTokenStencilOperation, state.stencilFront.fail); break;
            case kShaderTokenZFailFront: read = TakeValue(kShaderTokenStencilOperation, state.stencilFront.depthFail); break;
            case kShaderTokenPassBack: read = TakeValue(kShaderTokenStencilOperation, state.stencilBack.pass); break;
            case kShaderTokenFailBack: read = TakeValue(kShaderTokenStencilOperation, state.stencilBack.fail); break;
            case kShaderTokenZFailBack: read = TakeValue(kShaderTokenStencilOperation, state.stencilBack.depthFail); break;
            default: return Fail();
        }
        if (!read)
            return false;
    }
    Take();
    // The fields copied here have to match those the switch can write.
    ParserShaderState& below = BelowTop();
    const ParserShaderState& block = Top();
    below.stencil = block.stencil;
    below.stencilFront = block.stencilFront;
    below.stencilBack = block.stencilBack;
    below.stencilReadMask = block.stencilReadMask;
    below.stencilWriteMask = block.stencilWriteMask;
    below.stencilReference = block.stencilReference;
    CloseBlock();
    return true;
}

// Parses the whole block before judging its type, so syntax errors inside are found whatever the
// type. An unknown type, or a second program of one type, adds an error to the current set but
// still returns true: parsing goes on and the grammar's own result can stay 0, so a caller has to
// look at the set as well.
bool Grammar::ParseProgram()
{
    std::string type;
    if (!TakeText(kShaderTokenString, type) || !Expect('{'))
        return false;
    std::unique_ptr<ParserProgram> program = std::make_unique<ParserProgram>();
    while (Peek() == kShaderTokenSubProgram)
        if (!ParseSubProgram(*program))
            return false;
    if (!Expect('}'))
        return false;
    ShaderErrors* errors = GetCurrentShaderErrors();
    const int slot = ProgramSlotForType(type);
    if (slot == 0)
    {
        if (errors != nullptr)
            AddShaderError(*errors, "Shader program had errors", ShaderParseLine, false);
        return true;
    }
    std::unique_ptr<ParserProgram>& target = GetShaderParseContext().programSlots[slot];
    // The slots are cleared when a pass opens, so programs clash when they stand in the same pass.
    // The later one takes the slot even though the error is recorded.
    if (target != nullptr && errors != nullptr)
        AddShaderError(*errors, Format("Shader program of type '%s' already exists", type.c_str()), ShaderParseLine, false);
    target = std::move(program);
    return true;
}

// A block for another platform is still parsed in full, so its syntax errors count, and it is left
// out at the end. A block without a platform string is kept whatever the platform.
bool Grammar::ParseSubProgram(ParserProgram& program)
{
    Take();
    bool hasPlatform = false;
    std::string platform;
    if (Peek() == kShaderTokenString)
    {
        hasPlatform = true;
        TakeText(kShaderTokenString, platform);
    }
    if (!Expect('{'))
        return false;
    // Has to stay between the opening brace and the first Peek of the body. Expect took the brace
    // without scanning on, so the decision falls before the body's first token is read.
    const bool skipped = hasPlatform && IsSubProgramForOtherPlatform(GetShaderParseContext().platform, platform.c_str());
    ParserSubProgram sub;
    while (Peek() != '}')
    {
        const int item = Peek();
        // Handled ahead of the common Take, because TakeText must find the token still held to
        // copy and free its text. Of several strings, the last one stays.
        if (item == kShaderTokenString)
        {
            TakeText(kShaderTokenString, sub.programText);
            continue;
        }
        Take();
        std::string name;
        int index = 0, count = 0, dimension = 0;
        switch (item)
        {
            case kShaderTokenBind:
            {
                // No comma stands between source and target here, unlike Bind in a BindChannels
                // block.
                ParserChannelBind bind;
                if (!TakeText(kShaderTokenString, bind.source) || !TakeValue(kShaderTokenChannel, bind.target))
                    return false;
                sub.channelBinds.push_back(std::move(bind));
                break;
            }
            case kShaderTokenFloat:
                if (!TakeInt(index) || !TakeText(kShaderTokenBracketName, name))
                    return false;
                sub.AddVectorParameter(name, index, 1);
                break;
            case kShaderTokenVector:
            case kShaderTokenMatrix:
                // The trailing number is optional: Vector 3 [_Color] passes 3 and 4, Vector 3
                // [_Color] 2 passes 3 and 2. A Float is recorded as a vector with 1 in that place.
                count = 4;
                if (!TakeInt(index) || !TakeText(kShaderTokenBracketName, name))
                    return false;
                if (Peek() == kShaderTokenNumber)
                    TakeInt(count);
                if (item == kShaderTokenVector)
                    sub.AddVectorParameter(name, index, count);
                else
                    sub.AddMatrixParameter(name, index, count);
                break;
            case kShaderTokenSetTexture:
            {
                int sampler;
                // With a leading number, SetTexture 2 [_MainTex] and a dimension give index 2 and
                // sampler 2, unless one more number names another sampler. Without it, index and
                // sampler are both the number of textures held before this one is added, so the
                // first gets 0.
                if (Peek() == kShaderTokenNumber)
                {
                    if (!TakeInt(index) || !TakeText(kShaderTokenBracketName, name) || !TakeValue(kShaderTokenTextureDimension, dimension))
                        return false;
                    sampler = index;
                    if (Peek() == kShaderTokenNumber)
                        TakeInt(sampler);
                }
                else
                {
                    if (!TakeText(kShaderTokenBracketName, name) || !TakeValue(kShaderTokenTextureDimension, dimension))
                        return false;
                    index = sampler = static_cast<int>(sub.textures.size());
                }
                sub.AddTextureParameter(name, index, dimension, sampler);
                break;
            }
            case kShaderTokenKeywords:
            {
                if (!Expect('{'))
                    return false;
                std::vector<std::string> keywords;
                while (Peek() == kShaderTokenString)
                {
                    // The element is added first so that TakeText can write straight into it. The
                    // list may also be empty.
                    keywords.emplace_back();
                    TakeText(kShaderTokenString, keywords.back());
                }
                if (!Expect('}'))
                    return false;
                sub.SetSubProgramKeywords(std::move(keywords));
                break;
            }
            // Both take the quoted name first and the number second, the reverse of SetBuffer and
            // of the parameter items above.
            case kShaderTokenConstBuffer:
            case kShaderTokenBindCB:
                if (!TakeText(kShaderTokenString, name) || !TakeInt(index))
                    return false;
                if (item == kShaderTokenConstBuffer)
                    sub.AddConstantBuffer(name, index);
                else
                    sub.AddConstantBufferBinding(name, index);
                break;
            case kShaderTokenSetBuffer:
                if (!TakeInt(index) || !TakeText(kShaderTokenBracketName, name))
                    return false;
                sub.AddBuffer(name, index);
                break;
            default:
                return Fail();
        }
    }
    Take();
    if (!skipped)
        program.subPrograms.push_back(std::move(sub));
    return true;
}

// The braces are optional: SetTexture [_MainTex] alone gives a stage with the record's initial
// values. Inside them, a repeated item replaces the earlier one.
bool Grammar::ParseTextureStage(std::vector<ParserTextureStage>& stages)
{
    Take();
    ParserTextureStage stage;
    if (!TakeText(kShaderTokenBracketName, stage.texture))
        return false;
    if (Peek() == '{')
    {
        Take();
        while (Peek() != '}')
        {
            const int item = Peek();
            Take();
            switch (item)
            {
                case kShaderTokenConstantColor:
                    if (!ParseColor(stage.constantColor))
                        return false;
                    stage.hasConstantColor = true;
                    break;
                case kShaderTokenCombine:
                {
                    unsigned color;
                    if (!ParseCombiner(color))
                        return false;
                    // When no comma follows, alpha keeps the color code unchanged, without the
                    // extra bits set below.
                    unsigned alpha = color;
                    if (Peek() == ',')
                    {
                        Take();
                        if (!ParseCombiner(alpha))
                            return false;
                        // A separate alpha combiner gets bit 2 set in both source bytes, the first
                        // source in bits 16 to 23 and the last in bits 0 to 7: 0x01010102 becomes
                        // 0x01050106. A source folded into the operation byte is not touched.
                        alpha |= 0x00040004u;
                    }
                    stage.colorCombiner = color;
                    stage.alphaCombiner = alpha;
                    break;
                }
                case kShaderTokenMatrix:
                    if (!TakeText(kShaderTokenBracketName, stage.matrix))
                        return false;
                    break;
                default:
                    return Fail();
            }
        }
        Take();
    }
    stages.push_back(std::move(stage));
    return true;
}

// The One - form stores the source's number plus 8, so 3 becomes 11; the two forms stay distinct
// as long as plain numbers are below 8. One without a minus after it is a syntax error.
bool Grammar::ParseCombinerSource(int& source)
{
    if (Peek() == kShaderTokenOne)
    {
        Take();
        if (!Expect('-') || !TakeValue(kShaderTokenCombinerSource, source))
            return false;
        source += 8;
        return true;
    }
    return TakeValue(kShaderTokenCombinerSource, source);
}

// a [scale]; a op b [scale]; a * b [+ c | + - c | - c] [scale], encoded as the stage record says.
bool Grammar::ParseCombiner(unsigned& code)
{
    // The code packs four bytes from the top: scale, first source, operation, last source. With
    // sources numbered 1, 2 and 3, a * b is 0x01010102, and a * b + c with Double is 0x0201A203.
    int first, second = 0, third = 0;
    if (!ParseCombinerSource(first))
        return false;
    int operation = 0, last = 0;
    switch (Peek())
    {
        case '*':
            Take();
            if (!ParseCombinerSource(second))
                return false;
            if (Peek() == '+')
            {
                Take();
                // A third source leaves the middle one without a byte of its own, so it is added
                // to the operation's base: source 2 gives 0xA2 for + c, 0xC2 for + - c and 0xE2
                // for - c. Source numbers have to stay below 0x20, or these ranges would run into
                // each other.
                int base = 0xA0;
                if (Peek() == '-')
                {
                    Take();
                    base = 0xC0;
                }
                if (!ParseCombinerSource(third))
                    return false;
                operation = base + second;
                last = third;
            }
            else if (Peek() == '-')
            {
                Take();
                if (!ParseCombinerSource(third))
                    return false;
                operation = 0xE0 + second;
                last = third;
            }
            else
            {
                operation = 1;
                last = second;
            }
            break;
        case '+':
            Take();
            operation = 2;
            if (Peek() == '-')
            {
                Take();
                operation = 3;
            }
            if (!ParseCombinerSource(last))
                return false;
            break;
        case '-':
            Take();
            operation = 4;
            if (!ParseCombinerSource(last))
                return false;
            break;
        case kShaderTokenDot3:
        case kShaderTokenDot3rgba:
            // Chosen before Take, while Peek still returns the operator.
            operation = Peek() == kShaderTokenDot3 ? 6 : 7;
            Take();
            if (!ParseCombinerSource(last))
                return false;
            break;
        case kShaderTokenLerp:
        {
            Take();
            int interpolator;
            // The interpolator is read with TakeValue, so the One - form is refused inside the
            // parentheses, though the sources on both sides may use it. Interpolator 2 gives
            // operation 0x82.
            if (!Expect('(') || !TakeValue(kShaderTokenCombinerSource, interpolator) || !Expect(')'))
                return false;
            operation = 0x80 + interpolator;
            if (!ParseCombinerSource(last))
                return false;
            break;
        }
        // No operator: the operation and last bytes stay 0, and the token stays held for the scale
        // test or the caller.
        default:
            break;
    }
    unsigned scale = 1;
    if (Peek() == kShaderTokenDouble)
    {
        Take();
        scale = 2;
    }
    else if (Peek() == kShaderTokenQuad)
    {
        Take();
        scale = 4;
    }
    // The shifts rely on each part fitting in 8 bits; a larger one would spill into the byte above
    // it.
    code = (scale << 24) | (unsigned(first) << 16) | (unsigned(operation) << 8) | unsigned(last);
    return true;
}
} // namespace

// Returns 0 when the text fits the grammar, 1 on a syntax error and 2 when blocks nest too deep.
// The grammar object is new for each call, so no held token or block count carries over; the
// scanner and the context are not reset here.
int ParseShaderGrammar()
{
    ShaderParseContext& context = GetShaderParseContext();
    // Ends with 1 and no message. Past this point the shader is dereferenced and the top state
    // copied without further tests.
    if (context.shader == nullptr || context.states.empty())
        return 1;  // no parse set up by the driver
    Grammar grammar;
    return grammar.Run();
}
