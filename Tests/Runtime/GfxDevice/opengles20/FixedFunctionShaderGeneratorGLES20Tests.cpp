// The fixed-function GLSL generator: golden texts for small states, the combiner statements, the
// key orderings through the cache (one compile per key), and a small covering table of states
// compiled and linked on the real headless context.
#include "Common/ConsoleOutput.h"
#include "Platform/EglContext.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionShaderGeneratorGLES20.h"
#include "Common/CountInText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// These values go straight into the source fields of the combiner words built below. A field is
// two bits wide, because the operand bits start right above it, so a fifth source would not fit.
enum Source
{
    kPrev = 0,
    kTexture = 1,
    kConstant = 2,
    kPrimary = 3,
};

// A two-operand combiner word.
uint32_t Combiner(int operation, int sourceA, int operandA, int sourceB = kPrev, int operandB = 0, int scale = 1)
{
    // Operand 0 reads the colour, 1 the alpha, 2 one minus the colour and 3 one minus the alpha.
    // Combiner(3, kTexture, 0, kPrimary, 2, 2) packs to 0x0201030B: scale 2, texture as A,
    // operation 3, then operand 2 and source 3 for B. An operation of 128 or more would run into
    // bit 15, which marks the three-operand form.
    return uint32_t(scale) << 24 | uint32_t(operandA) << 18 | uint32_t(sourceA) << 16 | uint32_t(operation) << 8 |
           uint32_t(operandB) << 2 | uint32_t(sourceB);
}

// A three-operand combiner word: function 0 interpolate, 1 multiply-add, 3 multiply-subtract.
uint32_t Combiner3(int function, int sourceA, int sourceB, int sourceC, int operandCBits)
{
    // The 0x8000 bit marks the three-operand form, and the operation's place is then shared by the
    // function, the operand bits of C and source C. The scale is fixed at 1 and A and B keep
    // operand 0. Combiner3(1, kTexture, kPrimary, kPrev, 1) packs to 0x0101A803.
    return 1u << 24 | uint32_t(sourceA) << 16 | 0x8000u | uint32_t(function) << 13 | uint32_t(operandCBits) << 11 |
           uint32_t(sourceC) << 8 | uint32_t(sourceB);
}

// Texture times the previous colour at scale 1, which packs to 0x01010100.
const uint32_t kModulate = Combiner(1, kTexture, 0);

// Fields not set here keep the state's defaults, so a test that starts from this state changes
// just the feature it is about.
FixedFunctionStateGLES20 OneStage(uint32_t color, uint32_t alpha)
{
    FixedFunctionStateGLES20 state;
    state.texUnitCount = 1;
    state.texUnitColorCombiner[0] = color;
    state.texUnitAlphaCombiner[0] = alpha;
    return state;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
} // namespace

TEST(FixedFunctionShaderGenerator, PlainStateGivesTheMinimalTexts)
{
    FixedFunctionStateGLES20 state;
    // The whole text is compared, so a change in spacing or in the order of declarations fails
    // here. The normal is declared even though the plain state does not use it.
    EXPECT_EQ("uniform highp mat4 glstate_matrix_mvp;\n"
              "attribute highp vec4 _glesVertex;\n"
              "attribute mediump vec3 _glesNormal;\n"
              "attribute lowp vec4 _glesColor;\n"
              "varying lowp vec4 v_color;\n"
              "\nvoid main()\n"
              "{\n"
              "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
              "    vec4 vertexColor = _glesColor;\n"
              "    v_color = vertexColor;\n"
              "}\n",
              GenerateFixedFunctionVertexShader(state));
    EXPECT_EQ("varying lowp vec4 v_color;\n"
              "\nvoid main()\n"
              "{\n"
              "    lowp vec4 color = v_color;\n"
              "    gl_FragColor = color;\n"
              "}\n",
              GenerateFixedFunctionFragmentShader(state));
}

TEST(FixedFunctionShaderGenerator, TexturedFoggedAlphaTestedFragmentText)
{
    FixedFunctionStateGLES20 state = OneStage(kModulate, kModulate);
    state.fogMode = 2;
    state.alphaTest = 5; // greater: rejects <=
    // The alpha test comes after gl_FragColor is written but reads color, the value before fog.
    // The condition is the inverse of the state's function, because it says when to discard, not
    // when to keep.
    EXPECT_EQ("varying lowp vec4 v_color;\n"
              "uniform lowp float _glesAlphaTestReference;\n"
              "varying lowp vec4 _glesFogColorPreMul;\n"
              "varying lowp vec4 _glesFogVar;\n"
              "varying mediump vec2 v_texCoord0;\n"
              "uniform sampler2D u_sampler0;\n"
              "uniform lowp vec4 _glesTextureEnvColor0;\n"
              "\nvoid main()\n"
              "{\n"
              "    lowp vec4 color = v_color;\n"
              "    {\n"
              "        /* Combiner 0 */\n"
              "        lowp vec4 texture = texture2D(u_sampler0, v_texCoord0);\n"
              "        lowp vec4 prev = v_color;\n"
              "        color = (texture).rgba * (prev).rgba;\n"
              "    }\n"
              "    gl_FragColor = color * _glesFogVar + _glesFogColorPreMul;\n"
              "    if (color.a <=_glesAlphaTestReference)\n"
              "        discard;\n"
              "}\n",
              GenerateFixedFunctionFragmentShader(state));
    std::string vertex = GenerateFixedFunctionVertexShader(state);
    // Declarations are matched as one run, which pins their order as well as their wording, down
    // to the two spaces after lowp.
    EXPECT_TRUE(Has(vertex, "uniform highp vec4 _glesFogParams;\nuniform lowp  vec4 _glesFogColor;\n"
                            "varying lowp  vec4 _glesFogColorPreMul;\nvarying lowp  vec4 _glesFogVar;\n"
                            "attribute mediump vec4 _glesMultiTexCoord0;\nvarying mediump vec2 v_texCoord0;\n"));
    // The fog factor reads gl_Position.z, so it has to follow the position. With _glesFogParams.y
    // * z equal to 1 the factor is exp2(-1) = 0.5, an even mix of surface and fog colour. Setting
    // its alpha to 1 makes the premultiplied fog alpha 0, so the fragment's alpha passes through
    // the fog unchanged.
    EXPECT_TRUE(Has(vertex, "    v_texCoord0 = _glesMultiTexCoord0.xy;\n"
                            "    float _patchFog = _glesFogParams.y * gl_Position.z;\n"
                            "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n"
                            "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n"
                            "    v_color = vertexColor;\n"));
}

TEST(FixedFunctionShaderGenerator, CombinerStatements)
{
    // One row is a colour word, an alpha word and the exact statements they must give. A null
    // logged means that no error may be printed for that pair.
    struct Case
    {
        const char* name;
        uint32_t color, alpha;
        const char* statements; // from the prev line to the block's end
        const char* logged;
    };
    // Equal words merge into one RGBA statement, and different words give an RGB and an A
    // statement. The dot products take 0.5 from each channel and scale by 4: two inputs of (1,
    // 0.5, 0.5) give 4 * 0.25 = 1. Operation 6 in the colour word also writes alpha, from the
    // texture, so no separate alpha statement follows. After operation 7 the alpha word still
    // overwrites the alpha. Unsupported words must still give a usable statement along with their
    // message.
    const Case cases[] = {
        {"equal words: one RGBA statement", kModulate, kModulate, "        color = (texture).rgba * (prev).rgba;\n", nullptr},
        {"different words: RGB then A, scale and one-minus",
         Combiner(3, kTexture, 0, kPrimary, 2, 2), Combiner(0, kTexture, 3),
         "        color.rgb = ((texture).rgb + (vec4(1.0) - v_color).rgb - vec3(0.5)) * float(2.0);\n"
         "        color.a = (vec4(1.0) - texture).a;\n", nullptr},
        {"interpolate by the constant's alpha", Combiner3(0, kTexture, kPrev, kConstant, 0), Combiner3(0, kTexture, kPrev, kConstant, 0),
         "        color = mix((prev).rgba, (texture).rgba, (_glesTextureEnvColor0).a);\n", nullptr},
        {"multiply-add and multiply-subtract, one-minus-alpha C", Combiner3(1, kTexture, kPrimary, kPrev, 1), Combiner3(3, kTexture, kPrimary, kPrev, 1),
         "        color.rgb = ((texture).rgb * (vec4(1.0) - prev).a + (v_color).rgb);\n"
         "        color.a = ((texture).a * (vec4(1.0) - prev).a - (v_color).a);\n", nullptr},
        {"dot3 in RGB becomes RGBA, in A writes nothing", Combiner(6, kTexture, 0, kPrimary, 0), Combiner(6, kTexture, 0),
         "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (v_color).rgb - vec3(0.5))), (texture).a);\n", nullptr},
        {"dot3 into all four channels, subtract in alpha", Combiner(7, kTexture, 0), Combiner(4, kTexture, 1, kPrev, 1),
         "        color = vec4(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5)));\n"
         "        color.a = ((texture).a - (prev).a);\n", nullptr},
        {"operand above 3 has no swizzle", Combiner(2, kTexture, 4), Combiner(2, kTexture, 4),
         "        color = ((texture) + (prev).rgba);\n", nullptr},
        {"unsupported three-operand function", Combiner3(2, kTexture, kPrev, kConstant, 0), Combiner3(2, kTexture, kPrev, kConstant, 0),
         "        color = mix((prev).rgba, (texture).rgba, (_glesTextureEnvColor0).a);\n",
         "Combiner function not supported by OpenGLES, defaulting to LERP!"},
        {"unknown operation", Combiner(12, kTexture, 0), kModulate,
         "        color.rgb = vec3(1.0);\n"
         "        color.a = (texture).a * (prev).a;\n", "Error: Unsupported combiner operation 12"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The capture has to exist before the generator runs, or its messages would be missed.
        ConsoleOutput output;
        std::string text = GenerateFixedFunctionFragmentShader(OneStage(c.color, c.alpha));
        // The match runs from the prev line to the closing brace, so a missing or an extra
        // statement fails, not just a wrong one.
        EXPECT_TRUE(Has(text, std::string("        lowp vec4 prev = v_color;\n") + c.statements + "    }\n")) << text;
        if (c.logged)
            EXPECT_TRUE(output.Contains(c.logged));
        else
            EXPECT_FALSE(output.Contains("Error")) << output.Text();
    }
}

TEST(FixedFunctionShaderGenerator, AlphaTestFunctions)
{
    // Function 5 is not in this table because the golden fragment text above covers it. Functions
    // 0 and 8 let every fragment pass, so they need neither the test nor the uniform.
    const struct
    {
        int8_t function;
        const char* test; // null: no test and no reference uniform
    } cases[] = {
        {0, nullptr}, {8, nullptr}, {1, "    gl_FragColor = color;\n        discard;\n}\n"},
        {2, "    if (color.a >=_glesAlphaTestReference)\n        discard;\n"}, {3, "    if (color.a !=_glesAlphaTestReference)\n"},
        {4, "    if (color.a >_glesAlphaTestReference)\n"}, {6, "    if (color.a ==_glesAlphaTestReference)\n"},
        {7, "    if (color.a <_glesAlphaTestReference)\n"},
    };
    for (const auto& c : cases)
    {
        FixedFunctionStateGLES20 state;
        state.alphaTest = c.function;
        std::string text = GenerateFixedFunctionFragmentShader(state);
        SCOPED_TRACE(text);
        // Function 1 still declares the reference uniform, although its discard compares nothing.
        EXPECT_EQ(c.test != nullptr, Has(text, "uniform lowp float _glesAlphaTestReference;\n"));
        EXPECT_EQ(c.test != nullptr, Has(text, "discard;"));
        if (c.test)
        {
            EXPECT_TRUE(Has(text, c.test));
        }
        // Both sides are true for function 1 alone: it has a test text, but no condition in front
        // of the discard.
        EXPECT_EQ(c.function == 1, c.test && !Has(text, "if (")) << "only never discards unconditionally";
    }
}

TEST(FixedFunctionShaderGenerator, LightsEmitAtMostFourBlocksByType)
{
    FixedFunctionStateGLES20 state;
    state.lightingEnabled = true;
    // Six lights are asked for, above the four the shader has blocks for, so the last two must be
    // dropped.
    state.lightCount = 6;
    for (int k = 0; k < 6; ++k)
        state.SetLightType(k, 2); // point
    // This replaces the point type the loop gave light 1. Lights 0, 2 and 3 stay point lights,
    // which is where the count of 3 below comes from.
    state.SetLightType(1, 0); // spot
    std::string text = GenerateFixedFunctionVertexShader(state);
    EXPECT_EQ(4, CountInText(text, "    LightSourceParameters light"));
    EXPECT_FALSE(Has(text, "light4"));
    EXPECT_EQ(3, CountInText(text, "    color += computePointLight(light"));
    // The spot direction and the attenuation must be stored in the light before it is passed to
    // the function that adds its share.
    EXPECT_TRUE(Has(text, "    light1.spotDirection = glstate_light1_spotDirection.xyz;\n"
                          "    light1.atten = vezer_LightAtten1;\n"
                          "    color += computeSpotLight(light1, eyePosition, eyeNormal, vertexColor);\n"));
    EXPECT_TRUE(Has(text, "uniform highp mat4 glstate_matrix_modelview0;\n"));
    EXPECT_TRUE(Has(text, "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"));
    EXPECT_TRUE(Has(text, "uniform vec4 vezer_LightAtten3;\nuniform mat3 _glesNormalMatrix;\n")) << "four lights always declared";
    EXPECT_TRUE(Has(text, "    vec3 color        = _glesFrontMaterial.emission.rgb + _glesFrontMaterial.ambient.rgb * _glesLightModel.ambient.rgb;\n"));
    EXPECT_TRUE(Has(text, "    float alpha = _glesFrontMaterial.diffuse.a;\n    v_color = vec4(color, alpha);\n}\n"));
    EXPECT_FALSE(Has(text, "HdotN")) << "no specular asked";

    // A directional light needs the normal but no position, so with no other kind present the
    // shader drops the eye position and the modelview matrix it would be computed from.
    FixedFunctionStateGLES20 directional;
    directional.lightingEnabled = true;
    directional.lightCount = 1;
    directional.SetLightType(0, 1);
    directional.onlyDirectionalLights = true;
    directional.useVertexColorAsAmbientAndDiffuse = true;
    directional.useVertexColorAsEmission = true;
    directional.specularEnabled = true;
    text = GenerateFixedFunctionVertexShader(directional);
    EXPECT_FALSE(Has(text, "glstate_matrix_modelview0"));
    EXPECT_FALSE(Has(text, "highp vec4 eyePosition"));
    EXPECT_TRUE(Has(text, "    color += computeDirLight(light0, eyeNormal, vertexColor);\n"));
    EXPECT_TRUE(Has(text, "    vec3 color = NdotL * vertexColor.rgb * light.diffuse.rgb;\n    if (NdotL > 0.0)\n"));
    // The vertex colour stands in for both emission and ambient. A vertex channel of 0.5 with a
    // model ambient of 0.2 starts at 0.5 + 0.5 * 0.2 = 0.6 before light is added.
    EXPECT_TRUE(Has(text, "    vec3 color        = vertexColor.rgb + vertexColor.rgb * _glesLightModel.ambient.rgb;\n"));
}

// Four stages each take a different route for their coordinates, so one pair of shaders covers
// them all: 0 is a plain cube, 1 a cube reflection, 2 object coordinates and 3 a projected matrix.
TEST(FixedFunctionShaderGenerator, TextureCoordinatesByStageKind)
{
    FixedFunctionStateGLES20 state;
    state.texUnitCount = 4;
    for (int i = 0; i < 4; ++i)
        state.texUnitColorCombiner[i] = state.texUnitAlphaCombiner[i] = kModulate;
    state.texUnitCube[0] = true; // identity matrix, no generation
    state.texUnitCube[1] = true;
    state.texUnitGen[1] = 4; // cube reflection
    state.texUnitGen[2] = 2; // object: projective
    // Each stage has two bits: 1 asks for the matrix and 3 for the matrix and the divide by w.
    // Stage 2 gives 1 << 4 = 16 and stage 3 gives 3 << 6 = 192, so the word is 208.
    state.texUnitMatrix = 1u << 2 * 2 | 3u << 3 * 2; // stage 2 matrix, stage 3 matrix and projected
    std::string vertex = GenerateFixedFunctionVertexShader(state);
    // A cube stage gets the matrix uniform and a three-component varying even though its matrix
    // bits are zero.
    EXPECT_TRUE(Has(vertex, "attribute mediump vec4 _glesMultiTexCoord0;\nvarying highp vec3 v_texCoord0;\nuniform highp mat4 glstate_matrix_texture0;\n"));
    EXPECT_TRUE(Has(vertex, "    v_texCoord0 = vec3(glstate_matrix_texture0 * _glesMultiTexCoord0);\n    v_texCoord1"));
    // The transformed coordinate serves as the normal to reflect about. The braces keep n local,
    // so a second reflecting stage could declare its own.
    EXPECT_TRUE(Has(vertex, "    v_texCoord1 = vec3(glstate_matrix_texture1 * _glesMultiTexCoord1);\n"
                            "{\n    vec3 n = v_texCoord1.xyz;\n    v_texCoord1 = reflect(eyePosition.xyz * eyePosition.w, n);\n}\n"));
    EXPECT_TRUE(Has(vertex, "attribute highp vec4 _glesMultiTexCoord2;\nvarying highp vec4 v_texGenObjCoord2;\n"));
    // Object coordinates reach the fragment shader with all four components and are divided by w
    // there, per pixel. Stage 3 below is divided in the vertex shader and passes just two
    // components.
    EXPECT_TRUE(Has(vertex, "    v_texGenObjCoord2 = (glstate_matrix_texture2 * _glesMultiTexCoord2).xyzw;\n"));
    EXPECT_TRUE(Has(vertex, "    vec4 tmpTexCoord3 = (glstate_matrix_texture3 * _glesMultiTexCoord3).xyzw;\n"
                            "    v_texCoord3 = tmpTexCoord3.xy / tmpTexCoord3.w;\n"));
    EXPECT_TRUE(Has(vertex, "uniform highp mat4 glstate_matrix_modelview0;\n")) << "cube reflection needs the eye position";

    std::string fragment = GenerateFixedFunctionFragmentShader(state);
    EXPECT_TRUE(Has(fragment, "varying highp vec3 v_texCoord1;\nuniform samplerCube u_sampler1;\nuniform lowp vec4 _glesTextureEnvColor1;\n"));
    EXPECT_TRUE(Has(fragment, "varying highp vec4 v_texGenObjCoord2;\nuniform sampler2D u_sampler2;\n"));
    // The divided coordinate is declared before the first combiner block opens, which keeps it in
    // scope for the blocks after it.
    EXPECT_TRUE(Has(fragment, "    lowp vec4 color = v_color;\n\thighp vec2 v_texCoord2 = v_texGenObjCoord2.xy / v_texGenObjCoord2.w;\n    {\n"));
    // Stage 0 starts from v_color, while later stages take the result so far, so prev is color
    // here.
    EXPECT_TRUE(Has(fragment, "        lowp vec4 texture = textureCube(u_sampler1, v_texCoord1);\n        lowp vec4 prev = color;\n"));

    // The material's "none" (-1) and the device's disabled (0) both give plain coordinates.
    FixedFunctionStateGLES20 none = OneStage(kModulate, kModulate), disabled = none;
    // Only the copy named none is changed; disabled keeps the default generation value.
    none.texUnitGen[0] = -1;
    EXPECT_EQ(GenerateFixedFunctionVertexShader(disabled), GenerateFixedFunctionVertexShader(none));
    EXPECT_EQ(GenerateFixedFunctionFragmentShader(disabled), GenerateFixedFunctionFragmentShader(none));
}

TEST(FixedFunctionProgramCache, CompilesOncePerVertexAndFragmentKey)
{
    FixedFunctionProgramCacheGLES20<int> cache;
    std::vector<std::string> compiled;
    // Names start at 1 because GL uses 0 for no shader.
    GLuint nextName = 1;
    auto compile = [&](GLenum, const std::string& text) {
        compiled.push_back(text);
        return nextName++;
    };
    int links = 0;
    // The link result is the running count of links, so the value Get returns tells which link
    // made the program.
    auto link = [&](GLuint, GLuint) { return ++links; };

    FixedFunctionStateGLES20 base = OneStage(kModulate, kModulate);
    FixedFunctionStateGLES20 alphaTested = base; // same vertex shader
    alphaTested.alphaTest = 5;
    FixedFunctionStateGLES20 lit = base; // same fragment shader
    lit.lightingEnabled = true;
    FixedFunctionStateGLES20 unusedStage = base; // stages beyond the count are not part of the keys
    unusedStage.texUnitColorCombiner[3] = 77;

    // The first request compiles one vertex and one fragment shader and links program 1. The two
    // requests after it must find that program and add nothing.
    EXPECT_EQ(1, cache.Get(base, compile, link));
    EXPECT_EQ(2u, compiled.size());
    EXPECT_EQ(1, cache.Get(base, compile, link));
    EXPECT_EQ(1, cache.Get(unusedStage, compile, link));
    EXPECT_EQ(2u, compiled.size());
    // The alpha test changes only the fragment text, so this links program 2 from the old vertex
    // shader and one new fragment shader.
    EXPECT_EQ(2, cache.Get(alphaTested, compile, link));
    // Lighting changes only the vertex text, so program 3 pairs a new vertex shader with the first
    // fragment shader. That makes 2 + 1 + 1 = 4 compiles for three programs.
    EXPECT_EQ(3, cache.Get(lit, compile, link));
    EXPECT_EQ(4u, compiled.size()) << "one new fragment shader and one new vertex shader";
    EXPECT_EQ(3u, cache.ProgramCount());
    EXPECT_EQ(2u, cache.VertexShaderCount());
    EXPECT_EQ(2u, cache.FragmentShaderCount());

    int deleted = 0;
    cache.Clear([&](GLuint) { ++deleted; });
    // The callback runs for the 2 vertex and 2 fragment shaders. The three programs are not passed
    // to it, so releasing them is up to the caller, as the last test does.
    EXPECT_EQ(4, deleted);
    EXPECT_EQ(0u, cache.ProgramCount());
}

namespace
{
class FixedFunctionShadersOnMesa : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no GL call is made without a
        // current context.
        ASSERT_TRUE(EglDisplayAvailable());
        ASSERT_TRUE(m_Context.Create(kGlesApi20, 0, 0));
        ASSERT_TRUE(m_Context.MakeCurrent());
    }
    // The context is released while m_Context still exists; the member is destroyed after
    // TearDown.
    void TearDown() override { EglContext::ReleaseCurrent(); }

    EglContext m_Context;
};

std::string ShaderLog(GLuint shader)
{
    // The buffer is zeroed so that an empty log gives an empty string. A longer log is cut at 2047
    // characters and its terminator.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    return log;
}
} // namespace

// One state per feature group; together they reach every branch of the texts (kept small: each
// new program costs tens of milliseconds on the software rasteriser).
TEST_F(FixedFunctionShadersOnMesa, CoveringStatesCompileAndLinkOncePerKey)
{
    // All five start from the defaults, and state 0 stays that way.
    std::vector<FixedFunctionStateGLES20> states(5);
    // 0: plain.
    // 1: four lights of every kind with specular and colour material, squared exponential fog.
    states[1].lightingEnabled = true;
    states[1].specularEnabled = true;
    // A count above four also runs the limit on emitted lights through the real compiler.
    states[1].lightCount = 6;
    states[1].lightType = 0x2210;
    states[1].useVertexColorAsAmbientAndDiffuse = true;
    states[1].useVertexColorAsEmission = true;
    states[1].fogMode = 3;
    // 2: one directional light, constant colour, linear fog, a projected texture matrix stage.
    states[2] = OneStage(Combiner(3, kTexture, 0, kPrimary, 2, 2), Combiner(0, kTexture, 3));
    states[2].lightingEnabled = true;
    states[2].lightCount = 1;
    states[2].lightType = 1;
    states[2].onlyDirectionalLights = true;
    states[2].useUniformInsteadOfVertexColor = true;
    states[2].fogMode = 1;
    // Both bits of stage 0 are set, so its coordinate is transformed and divided by w in the
    // vertex shader.
    states[2].texUnitMatrix = 3;
    // 3: cube reflection, object coordinates and a plain stage with every combiner form; alpha test.
    states[3].texUnitCount = 3;
    states[3].texUnitCube[0] = true;
    states[3].texUnitGen[0] = 4;
    states[3].texUnitColorCombiner[0] = states[3].texUnitAlphaCombiner[0] = Combiner3(0, kTexture, kPrev, kConstant, 0);
    states[3].texUnitGen[1] = 2;
    // The bit belongs to stage 1, the one with object coordinates, so its matrix is applied before
    // the divide in the fragment shader.
    states[3].texUnitMatrix = 1u << 2;
    states[3].texUnitColorCombiner[1] = Combiner(6, kTexture, 0, kPrimary, 0);
    states[3].texUnitAlphaCombiner[1] = Combiner3(1, kTexture, kPrimary, kPrev, 1);
    states[3].texUnitColorCombiner[2] = Combiner(7, kTexture, 2);
    // The last argument is a scale of 4, and the operands are the texture's alpha and one minus
    // the previous alpha.
    states[3].texUnitAlphaCombiner[2] = Combiner(4, kTexture, 1, kPrev, 3, 4);
    states[3].alphaTest = 4;
    states[3].fogMode = 2;
    // 4: alpha test never, add and interpolate-by-subtract stages.
    states[4] = OneStage(Combiner(2, kTexture, 0, kConstant, 0), Combiner3(3, kTexture, kPrimary, kPrev, 0));
    states[4].alphaTest = 1;

    FixedFunctionProgramCacheGLES20<GLuint> cache;
    int compiles = 0;
    // A failed compile is recorded with the log and the source, and the shader is returned all the
    // same. The fatal assertion macros cannot be used here, because they need a function that
    // returns void.
    auto compile = [&](GLenum type, const std::string& text) -> GLuint {
        ++compiles;
        GLuint shader = glCreateShader(type);
        const char* source = text.c_str();
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        EXPECT_TRUE(ok) << ShaderLog(shader) << "\n" << text;
        return shader;
    };
    auto link = [&](GLuint vertex, GLuint fragment) -> GLuint {
        GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // An attribute binding takes effect at the next link, so it has to come before
        // glLinkProgram. It pins the position to location 0.
        glBindAttribLocation(program, 0, "_glesVertex");
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        EXPECT_TRUE(ok) << log;
        return program;
    };
    std::vector<GLuint> programs;
    for (const FixedFunctionStateGLES20& state : states)
        programs.push_back(cache.Get(state, compile, link));
    // Five states with two shaders each make 10, which holds only while no two of them share a
    // vertex or a fragment key. A new state that shares one would need a smaller number here.
    EXPECT_EQ(10, compiles);
    // The second pass must return the same program names and leave the compile count at 10.
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(programs[i], cache.Get(states[i], compile, link));
    EXPECT_EQ(10, compiles) << "a known key compiled again";

    // The programs are deleted first, which detaches their shaders, so the deletes in Clear can
    // free the shaders at once.
    for (GLuint program : programs)
        glDeleteProgram(program);
    cache.Clear([](GLuint shader) { glDeleteShader(shader); });
    // GL keeps an error flag until it is read, so this one check covers the GL calls of the whole
    // test.
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
