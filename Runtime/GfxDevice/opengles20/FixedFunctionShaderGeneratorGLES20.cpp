/*
 * Turns a fixed-function state into GLSL ES source by appending text piece by piece, once for the
 * vertex shader and once for the fragment shader. The vertex text transforms position and texture
 * coordinates and works out fog and lighting per vertex; the fragment text runs one combiner block
 * per texture stage, then blends fog and tests alpha. The two texts meet in their varyings, whose
 * names and types both generators choose by the same tests on the state, so a change to one choice
 * must be made in both.
 */
#include "Runtime/GfxDevice/opengles20/FixedFunctionShaderGeneratorGLES20.h"

#include "Runtime/GfxDevice/opengles20/PatchGlslForAlphaTest.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The same name is written into a declaration and into the statements that use it, so both take it
// from here; two spellings would give a shader that does not compile.
const char kMVP[] = "glstate_matrix_mvp";
const char kMV[] = "glstate_matrix_modelview0";
const char kAmbient[] = "glstate_lightmodel_ambient";

std::string Num(int value) { return std::to_string(value); }
std::string TextureMatrix(int stage) { return "glstate_matrix_texture" + Num(stage); }
std::string LightColor(int light) { return "vezer_LightColor" + Num(light); }
std::string LightPosition(int light) { return "vezer_LightPosition" + Num(light); }
std::string LightSpot(int light) { return "glstate_light" + Num(light) + "_spotDirection"; }
std::string LightAtten(int light) { return "vezer_LightAtten" + Num(light); }

// Both generators take their stage count from here, so they declare the same varyings. A negative
// count gives no stages and one above kMaxStages is cut to it.
int StageCount(const FixedFunctionStateGLES20& state)
{
    return std::clamp(state.texUnitCount, 0, FixedFunctionStateGLES20::kMaxStages);
}

int LightCount(const FixedFunctionStateGLES20& state)
{
    return std::clamp(int(state.lightCount), 0, FixedFunctionStateGLES20::kMaxEmittedLights);
}

// A light type with neither of these values is emitted as a point light.
enum LightKind
{
    kLightSpot = 0,
    kLightDirectional = 1,
};

enum GenerationMode
{
    kGenerationObject = 2, // projective coordinates, divided per fragment
    kGenerationCubeReflect = 4,
};

// Appends the light uniforms and the GLSL helpers that main calls. The material uniform must
// already be in the text, because the specular term names it. The diffuse argument is GLSL text,
// either the material's field or "vertexColor"; the latter is why each compute function passes a
// vertexColor parameter along.
void AppendLightingFunctions(std::string& text, const FixedFunctionStateGLES20& state, const char* diffuse)
{
    text += "struct LightSourceParameters {\n"
            "    vec4 diffuse;\n"
            "    vec4 position;\n"
            "    vec3 spotDirection;\n"
            "    vec4 atten;\n"
            "};\n";
    text += std::string("uniform vec4 ") + kAmbient + ";\n";
    // Uniforms are declared for the largest light count, whatever the state's own count is; main
    // reads those of the lights it emits.
    for (int k = 0; k < FixedFunctionStateGLES20::kMaxEmittedLights; ++k)
    {
        text += "uniform vec4 " + LightColor(k) + ";\n";
        text += "uniform vec4 " + LightPosition(k) + ";\n";
        text += "uniform vec4 " + LightSpot(k) + ";\n";
        text += "uniform vec4 " + LightAtten(k) + ";\n";
    }
    text += "uniform mat3 _glesNormalMatrix;\n";
    // Cross-multiplying by w handles points and directions alike. From (1,0,0,1) to (3,0,0,1)
    // gives (2,0,0); a target with w 0 gives its own xyz times from.w. The result is not
    // normalized.
    text += "\nvec3 direction (vec4 from, vec4 to)\n"
            "{\n"
            "    return (to.xyz * from.w - from.xyz * to.w);\n"
            "}\n";
    text += "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n"
            "{\n"
            "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
    text += std::string("    vec3 color = NdotL * ") + diffuse + ".rgb * light.diffuse.rgb;\n";
    // The half vector takes the viewer to be along +z in eye space for each vertex, so no eye
    // position is needed. The NdotL test keeps highlights off surfaces facing away from the light.
    if (state.specularEnabled)
        text += "    if (NdotL > 0.0)\n"
                "    {\n"
                "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
                "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
                "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * light.diffuse.rgb;\n"
                "    }\n";
    text += "    return color;\n"
            "}\n";
    // For a directional light, position.xyz is used as the direction to the light without
    // normalizing or attenuation, so it has to arrive with unit length.
    text += "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n"
            "{\n"
            "    vec3 dirToLight = light.position.xyz;\n"
            "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
            "}\n";
    // Shared opening of the point and spot functions, including the brace they close themselves.
    // The squared distance is taken before dirToLight is normalized. With atten.z 0.25 and
    // distance 2, att is 1 / (1 + 0.25 * 4) = 0.5.
    const char* common = "{\n"
                         "    vec3 dirToLight = direction(eyePosition, light.position);\n"
                         "    float distSqr = dot(dirToLight, dirToLight);\n"
                         "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n";
    text += "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n";
    text += common;
    text += "    dirToLight *= inversesqrt(distSqr);\n"
            "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
            "}\n";
    text += "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n";
    text += common;
    // atten.x is the cosine at which the cone fades to nothing and atten.y the inverse width of
    // the fade. With 0.5 and 4, a rho of 0.625 gives 0.5, and 0.75 or more gives full light.
    text += "    dirToLight *= inversesqrt(distSqr);\n"
            "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
            "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
            "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
            "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
            "}\n";
}

// One combiner statement.
enum StatementType
{
    kStatementRGBA,
    kStatementRGB,
    kStatementA,
};

const char* ConstantType(StatementType type)
{
    return type == kStatementRGBA ? "vec4" : type == kStatementRGB ? "vec3" : "float";
}

const char* TargetSuffix(StatementType type)
{
    return type == kStatementRGBA ? "" : type == kStatementRGB ? ".rgb" : ".a";
}

// Builds one combiner argument as GLSL text. Operands 1 and 3 read alpha, and 2 and 3 take one
// minus the source; the swizzle fits the width of the statement. Source 1 with operand 3 in an RGB
// statement gives "(vec4(1.0) - texture).aaa".
std::string Operand(int source, int operand, StatementType type, int stage)
{
    std::string text = "(";
    if (operand == 2 || operand == 3)
        text += "vec4(1.0) - ";
    switch (source)
    {
    case 0: text += "prev"; break;
    case 1: text += "texture"; break;
    case 2: text += "_glesTextureEnvColor" + Num(stage); break;
    case 3: text += "v_color"; break;
    default:
        std::printf("Error: Unsupported combiner source %d\n", source);
        text += "vec4(1.0)";
        break;
    }
    text += ")";
    if (operand <= 3)
    {
        bool alpha = operand == 1 || operand == 3;
        if (type == kStatementRGBA)
            text += alpha ? ".aaaa" : ".rgba";
        else if (type == kStatementRGB)
            text += alpha ? ".aaa" : ".rgb";
        else
            text += ".a";
    }
    return text;
}

// Decodes one packed combiner word into an assignment to color. Bits 0-1 and 2-7 hold source and
// operand B, 16-17 and 18-23 source and operand A, and 24-31 the scale. Bits 8-14 are the
// operation, unless bit 15 marks a three-argument form. For example, 0x01010103 as RGBA gives
// "color = (texture).rgba * (v_color).rgba".
void AppendCombinerStatement(std::string& text, uint32_t word, StatementType type, int stage)
{
    int sourceA = (word >> 16) & 3, operandA = (word >> 18) & 0x3F;
    int sourceB = word & 3, operandB = (word >> 2) & 0x3F;
    int sourceC = 0, operandC = 0;
    int scale = (word >> 24) & 0xFF;
    int operation;
    if (word & 0x8000u)
    {
        sourceC = (word >> 8) & 3;
        // The low bit is forced on because the third argument is an alpha: field 0 becomes operand
        // 1 (alpha) and field 1 becomes operand 3 (one minus alpha).
        operandC = int(((word >> 11) & 3) << 1) | 1;
        switch ((word >> 13) & 3)
        {
        case 0: operation = 5; break;
        case 1: operation = 8; break;
        case 3: operation = 9; break;
        default:
            ErrorString("Combiner function not supported by OpenGLES, defaulting to LERP!");
            operation = 5;
            break;
        }
    }
    else
        operation = (word >> 8) & 0x7F;

    // Dot products build a vec4, so they are written whole by the color statement. As an alpha
    // statement they add nothing, and color.a keeps the value it had.
    if (operation == 6 || operation == 7)
    {
        if (type == kStatementA)
            return;
        type = kStatementRGBA;
    }
    std::string a = Operand(sourceA, operandA, type, stage);
    std::string b = Operand(sourceB, operandB, type, stage);
    // The third argument is a single float whatever the statement's width, as it serves as a blend
    // weight or multiplier.
    std::string c = Operand(sourceC, operandC, kStatementA, stage);
    std::string expression;
    switch (operation)
    {
    case 0: expression = a; break;
    case 1: expression = a + " * " + b; break;
    case 2: expression = "(" + a + " + " + b + ")"; break;
    case 3: expression = "(" + a + " + " + b + " - " + ConstantType(type) + "(0.5)" + ")"; break;
    case 4: expression = "(" + a + " - " + b + ")"; break;
    // The third argument is the weight of A: 1 gives A and 0 gives B.
    case 5: expression = "mix(" + b + ", " + a + ", " + c + ")"; break;
    case 6:
        // Equals the dot product of both arguments expanded from 0..1 to -1..1, since (2a - 1)(2b
        // - 1) is 4(a - 0.5)(b - 0.5). Two inputs of (0.5, 0.5, 1.0) give 4 * 0.25 = 1. Alpha
        // comes from argument A here, while operation 7 puts the dot product there too.
        expression = "vec4(vec3(4.0 * dot(" + Operand(sourceA, operandA, kStatementRGB, stage) + " - vec3(0.5), " +
                     Operand(sourceB, operandB, kStatementRGB, stage) + " - vec3(0.5))), " +
                     Operand(sourceA, operandA, kStatementA, stage) + ")";
        break;
    case 7:
        expression = "vec4(4.0 * dot(" + Operand(sourceA, operandA, kStatementRGB, stage) + " - vec3(0.5), " +
                     Operand(sourceB, operandB, kStatementRGB, stage) + " - vec3(0.5)))";
        break;
    case 8: expression = "(" + a + " * " + c + " + " + b + ")"; break;
    case 9: expression = "(" + a + " * " + c + " - " + b + ")"; break;
    default:
        ErrorString(Format("Error: Unsupported combiner operation %d\n", operation).c_str());
        expression = std::string(ConstantType(type)) + "(1.0)";
        break;
    }
    text += std::string("        color") + TargetSuffix(type) + " = " + expression;
    // The factor is appended after the expression, which is why the sums and differences above
    // carry their own parentheses. A scale of 2 adds " * float(2.0)"; a scale byte of 0 multiplies
    // by zero.
    if (scale != 1)
        text += " * float(" + Num(scale) + ".0)";
    text += ";\n";
}

} // namespace

// Writes the declarations first and main after them, with each uniform declared under a condition
// that has to cover its uses further down. Material and light terms are chosen here as GLSL
// expressions and spliced in, so the shader itself does not branch on the state.
std::string GenerateFixedFunctionVertexShader(const FixedFunctionStateGLES20& state)
{
    const int stages = StageCount(state);
    const int lights = state.lightingEnabled ? LightCount(state) : 0;
    bool anyCubeReflect = false;
    for (int i = 0; i < stages; ++i)
        anyCubeReflect |= state.texUnitGen[i] == kGenerationCubeReflect;
    // Spot lights, point lights and cube reflection read the eye-space position; directional
    // lights do not. If onlyDirectionalLights were set while a spot or point light is emitted,
    // main would name an eyePosition that is not declared.
    const bool eyePosition = (state.lightingEnabled && state.lightCount >= 1 && !state.onlyDirectionalLights) || anyCubeReflect;
    const char* emission = state.useVertexColorAsEmission ? "vertexColor" : "_glesFrontMaterial.emission";
    const char* ambient = state.useVertexColorAsAmbientAndDiffuse ? "vertexColor" : "_glesFrontMaterial.ambient";
    const char* diffuse = state.useVertexColorAsAmbientAndDiffuse ? "vertexColor" : "_glesFrontMaterial.diffuse";

    std::string text;
    text.reserve(4096);
    text += std::string("uniform highp mat4 ") + kMVP + ";\n";
    if (eyePosition)
        text += std::string("uniform highp mat4 ") + kMV + ";\n";
    text += "attribute highp vec4 _glesVertex;\n"
            "attribute mediump vec3 _glesNormal;\n";
    text += state.useUniformInsteadOfVertexColor ? "uniform lowp vec4 _glesFFColor;\n" : "attribute lowp vec4 _glesColor;\n";
    text += "varying lowp vec4 v_color;\n";
    if (state.fogMode > 0)
        text += "uniform highp vec4 _glesFogParams;\n"
                "uniform lowp  vec4 _glesFogColor;\n"
                "varying lowp  vec4 _glesFogColorPreMul;\n"
                "varying lowp  vec4 _glesFogVar;\n";
    for (int i = 0; i < stages; ++i)
    {
        std::string n = Num(i);
        text += std::string("attribute ") + (state.NeedsTextureMatrix(i) ? "highp" : "mediump") + " vec4 _glesMultiTexCoord" + n + ";\n";
        if (state.texUnitCube[i])
            text += "varying highp vec3 v_texCoord" + n + ";\n";
        else if (state.texUnitGen[i] == kGenerationObject)
            text += "varying highp vec4 v_texGenObjCoord" + n + ";\n";
        else
            text += "varying mediump vec2 v_texCoord" + n + ";\n";
        // Object-generated coordinates are multiplied by this matrix too, so NeedsTextureMatrix
        // has to hold for such a stage or the matrix is used undeclared.
        if (state.NeedsTextureMatrix(i) || state.texUnitCube[i])
            text += "uniform highp mat4 " + TextureMatrix(i) + ";\n";
    }
    if (state.lightingEnabled)
    {
        text += "struct LightModelParameters {\n"
                "    vec4 ambient;\n"
                "};\n"
                "struct MaterialParameters {\n"
                "    vec4 emission;\n"
                "    vec4 ambient;\n"
                "    vec4 diffuse;\n"
                "    vec4 specular;\n"
                "    float shininess;\n"
                "};\n"
                "uniform LightModelParameters _glesLightModel;\n"
                "uniform MaterialParameters _glesFrontMaterial;\n";
        // The helpers refer to _glesFrontMaterial, so they follow its declaration. With no lights
        // they are left out, and lighting comes down to emission plus ambient.
        if (state.lightCount >= 1)
            AppendLightingFunctions(text, state, diffuse);
    }

    text += "\nvoid main()\n"
            "{\n";
    text += std::string("    gl_Position = ") + kMVP + " * _glesVertex;\n";
    text += state.useUniformInsteadOfVertexColor ? "    vec4 vertexColor = _glesFFColor;\n" : "    vec4 vertexColor = _glesColor;\n";
    if (eyePosition)
        text += std::string("    highp vec4 eyePosition  = ") + kMV + " * _glesVertex;\n";
    for (int i = 0; i < stages; ++i)
    {
        std::string n = Num(i);
        if (state.texUnitCube[i])
        {
            text += "    v_texCoord" + n + " = vec3(" + TextureMatrix(i) + " * _glesMultiTexCoord" + n + ");\n";
            // The transformed coordinate serves as the normal and is then overwritten by the
            // reflected view vector. The inner braces let each stage declare its own n.
            if (state.texUnitGen[i] == kGenerationCubeReflect)
                text += "{\n    vec3 n = v_texCoord" + n + ".xyz;\n    v_texCoord" + n +
                        " = reflect(eyePosition.xyz * eyePosition.w, n);\n}\n";
        }
        else if (state.texUnitGen[i] == kGenerationObject)
            text += "    v_texGenObjCoord" + n + " = (" + TextureMatrix(i) + " * _glesMultiTexCoord" + n + ").xyzw;\n";
        else if (state.NeedsTextureMatrix(i))
        {
            text += "    vec4 tmpTexCoord" + n + " = (" + TextureMatrix(i) + " * _glesMultiTexCoord" + n + ").xyzw;\n";
            // A projected stage is divided here per vertex, so (2, 1, 0, 2) becomes (1, 0.5).
            text += "    v_texCoord" + n + " = tmpTexCoord" + n + (state.IsProjected(i) ? ".xy / tmpTexCoord" + n + ".w;\n" : ".xy;\n");
        }
        else
            text += "    v_texCoord" + n + " = _glesMultiTexCoord" + n + ".xy;\n";
    }
    // The factor is the share of the surface color that remains: a _patchFog of 1 gives exp2(-1) =
    // 0.5, half surface and half fog. Setting its alpha to 1 makes the premultiplied fog alpha 0,
    // so fog leaves the fragment's alpha alone.
    const char* fogTail = "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n"
                          "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
    // Mode 3 squares the scaled depth before the exponential, mode 2 uses it as it is, and mode 1
    // is linear. For mode 1, z -0.1 and w 2 at depth 15 give a factor of 0.5. Each mode reads its
    // own components of _glesFogParams.
    if (state.fogMode == 3)
    {
        text += "    float _patchFog = _glesFogParams.x * gl_Position.z;\n"
                "    _patchFog = _patchFog * _patchFog;\n";
        text += fogTail;
    }
    else if (state.fogMode == 2)
    {
        text += "    float _patchFog = _glesFogParams.y * gl_Position.z;\n";
        text += fogTail;
    }
    else if (state.fogMode == 1)
        text += "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); _glesFogVar.a = 1.0;\n"
                "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";

    if (state.lightingEnabled)
    {
        text += std::string("    vec3 color        = ") + emission + ".rgb + " + ambient + ".rgb * _glesLightModel.ambient.rgb;\n";
        if (state.lightCount >= 1)
            text += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
        // Copying each light's uniforms into a struct lets one helper serve any light index. The
        // loop is bounded by the clamped count, so it stays within the declared uniforms.
        for (int k = 0; k < lights; ++k)
        {
            std::string n = Num(k);
            text += "    LightSourceParameters light" + n + ";\n";
            text += "    light" + n + ".diffuse = " + LightColor(k) + ";\n";
            text += "    light" + n + ".position = " + LightPosition(k) + ";\n";
            text += "    light" + n + ".spotDirection = " + LightSpot(k) + ".xyz;\n";
            text += "    light" + n + ".atten = " + LightAtten(k) + ";\n";
            uint32_t type = state.GetLightType(k);
            if (type == kLightSpot)
                text += "    color += computeSpotLight(light" + n + ", eyePosition, eyeNormal, vertexColor);\n";
            else if (type == kLightDirectional)
                text += "    color += computeDirLight(light" + n + ", eyeNormal, vertexColor);\n";
            else
                text += "    color += computePointLight(light" + n + ", eyePosition, eyeNormal, vertexColor);\n";
        }
        // Lights add to rgb alone; alpha is the diffuse alpha, from the material or the vertex
        // color.
        text += std::string("    float alpha = ") + diffuse + ".a;\n";
        text += "    v_color = vec4(color, alpha);\n";
    }
    else
        text += "    v_color = vertexColor;\n";
    text += "}\n";
    return text;
}

// Chains the combiner stages through the local "color", which starts as the interpolated vertex
// color and is therefore the result when there are no stages.
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionStateGLES20& state)
{
    const int stages = StageCount(state);
    std::string text;
    text.reserve(2048);
    text += "varying lowp vec4 v_color;\n";
    if (state.HasAlphaTest())
        text += "uniform lowp float _glesAlphaTestReference;\n";
    if (state.fogMode > 0)
        text += "varying lowp vec4 _glesFogColorPreMul;\n"
                "varying lowp vec4 _glesFogVar;\n";
    for (int i = 0; i < stages; ++i)
    {
        std::string n = Num(i);
        if (state.texUnitCube[i])
            text += "varying highp vec3 v_texCoord" + n + ";\nuniform samplerCube u_sampler" + n + ";\n";
        else
        {
            if (state.texUnitGen[i] == kGenerationObject)
                text += "varying highp vec4 v_texGenObjCoord" + n + ";\n";
            else
                text += "varying mediump vec2 v_texCoord" + n + ";\n";
            text += "uniform sampler2D u_sampler" + n + ";\n";
        }
        text += "uniform lowp vec4 _glesTextureEnvColor" + n + ";\n";
    }
    text += "\nvoid main()\n"
            "{\n"
            "    lowp vec4 color = v_color;\n";
    // The division by w happens per fragment and lands in a local with the name the other 2D
    // stages use for their varying, so the sampling line below needs no special case.
    for (int i = 0; i < stages; ++i)
        if (!state.texUnitCube[i] && state.texUnitGen[i] == kGenerationObject)
        {
            std::string n = Num(i);
            text += "\thighp vec2 v_texCoord" + n + " = v_texGenObjCoord" + n + ".xy / v_texGenObjCoord" + n + ".w;\n";
        }
    for (int i = 0; i < stages; ++i)
    {
        std::string n = Num(i);
        text += "    {\n        /* Combiner " + n + " */\n";
        text += std::string("        lowp vec4 texture = ") + (state.texUnitCube[i] ? "textureCube" : "texture2D") + "(u_sampler" + n +
                ", v_texCoord" + n + ");\n";
        // prev is a copy taken before the stage writes color. When color and alpha have separate
        // statements, the alpha one still reads the previous stage's result and not the rgb just
        // written. The block's braces let each stage declare texture and prev again.
        text += std::string("        lowp vec4 prev = ") + (i == 0 ? "v_color" : "color") + ";\n";
        // Equal words need a single vec4 assignment in place of two.
        if (state.texUnitColorCombiner[i] == state.texUnitAlphaCombiner[i])
            AppendCombinerStatement(text, state.texUnitColorCombiner[i], kStatementRGBA, i);
        else
        {
            // Color goes first because a dot product there writes all four components; the alpha
            // statement then replaces the alpha. In the other order that alpha would be lost.
            AppendCombinerStatement(text, state.texUnitColorCombiner[i], kStatementRGB, i);
            AppendCombinerStatement(text, state.texUnitAlphaCombiner[i], kStatementA, i);
        }
        text += "    }\n";
    }
    text += state.fogMode > 0 ? "    gl_FragColor = color * _glesFogVar + _glesFogColorPreMul;\n" : "    gl_FragColor = color;\n";
    // The test reads the combined color's alpha, which fog does not change, and a discard drops
    // the fragment even though gl_FragColor has been written.
    if (state.HasAlphaTest())
        AppendAlphaTestDiscard(text, state.alphaTest, "color.a");
    text += "}\n";
    return text;
}
