// Per-renderer light selection: groups, fades, the main light, the SH environment and the limits.
#include "CameraTestSupport.h"

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightSelection.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Misc/GameObjectUtility.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A draw-mesh renderer (no component behind it) on a layer.
class SelectionRenderer : public BaseRenderer
{
public:
    explicit SelectionRenderer(int layer) : BaseRenderer(kRendererIntermediate), m_Layer(layer) {}
    void Render(int, const ChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    int GetMaterial(int) const override { return 0; }
    // Public and mutable, so a test can move the renderer to another layer after the node already
    // points at it.
    int m_Layer;
};

// Holds one renderer node ten units along z and a camera with far plane 100. A test makes its
// lights, calls Cull, then calls Select as often as it likes with different options. To change
// lights between selections, a test ends the culling and calls Cull again.
class LightSelectionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        // Replacing the manager gives each test an empty one, so lights from other tests cannot
        // enter a selection.
        DestroyLightManager();
        CreateLightManager();
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 800.0f, 600.0f));
        GameObject& cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        m_Made.push_back(&cameraObject);
        m_Camera = GetComponent<Camera>(cameraObject);
        m_Camera->SetFar(100.0f);
        m_Node.renderer = &m_Renderer;
        m_Node.transformInfo.worldMatrix.SetIdentity();
        m_Node.transformInfo.worldMatrix.SetPosition(Vector3f(0.0f, 0.0f, 10.0f));
        m_Node.transformInfo.worldAABB = AABB(Vector3f(0.0f, 0.0f, 10.0f), Vector3f(1.0f, 1.0f, 1.0f));
        m_Node.transformInfo.localAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
        m_Node.transformInfo.invScale = 1.0f;
        // The caps are global, so the old limit is kept for TearDown. The fixed 8 makes the
        // vertex-lit counts independent of the machine.
        m_SavedMaxLights = GetGraphicsCaps().maxLights;
        GetGraphicsCaps().maxLights = 8;
        // Blocks are read in place after later selections: no reallocation.
        m_OutputBytes.reserve(1 << 16);
        m_ScratchBytes.reserve(1 << 16);
    }
    void TearDown() override
    {
        // Culling ends while the lights it refers to still exist; destroying them comes after.
        GetLightManager().EndLightCulling();
        for (GameObject* gameObject : m_Made)
            DestroyObjectChecked(gameObject);
        m_Made.clear();
        GetGraphicsCaps().maxLights = m_SavedMaxLights;
    }

    // A white light of that intensity at the renderer's centre (attenuation 1).
    Light& MakeLight(int type, float intensity, int mode = kLightRenderModeAuto)
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Light", "Transform", "Light", nullptr);
        m_Made.push_back(&gameObject);
        GetComponent<Transform>(gameObject)->SetPosition(Vector3f(0.0f, 0.0f, 10.0f));
        Light& light = *GetComponent<Light>(gameObject);
        light.SetType(type);
        light.SetIntensity(intensity);
        light.SetRenderMode(mode);
        return light;
    }

    // Fills the member m_CullData rather than a local, so the data passed to StartLightCulling
    // outlives this call.
    void Cull()
    {
        SetupShadowCullData(*m_Camera, m_Camera->GetPosition(), m_CullData);
        GetLightManager().StartLightCulling(m_CullData, false);
    }

    // Appends a block to m_Output and returns a reference into its bytes. Blocks from earlier
    // calls stay readable only while the bytes fit the capacity reserved in SetUp. The ambient
    // colour is fixed at (0.1, 0.2, 0.3), which is where the 0.1 in the SH checks comes from.
    const ForwardLightsBlock& Select(int pixelLightCount, bool lightmapped = false, bool vertexLitOnly = false, bool noAddPass = false)
    {
        const size_t offset = SelectForwardLights(GetLightManager(), m_Node, lightmapped, false, vertexLitOnly, pixelLightCount, noAddPass,
                                                  ColorRGBAf(0.1f, 0.2f, 0.3f, 1.0f), m_Output, m_Scratch);
        EXPECT_EQ(m_Scratch.Size(), 0u) << "the scratch buffer is rewound";
        return *m_Output.At<ForwardLightsBlock>(offset);
    }

    // The pointers form one run, add lights first and vertex lights after them. The main light is
    // held apart in mainLight and does not appear in this list.
    std::vector<const Light*> Lights(const ForwardLightsBlock& block) const
    {
        return std::vector<const Light*>(block.GetLights(), block.GetLights() + block.addLightCount + block.vertexLightCount);
    }

    std::vector<GameObject*> m_Made;
    Camera* m_Camera = nullptr;
    ShadowCullData m_CullData;
    SelectionRenderer m_Renderer{0};
    VisibleNode m_Node;
    std::vector<uint8_t> m_OutputBytes = std::vector<uint8_t>();
    std::vector<uint8_t> m_ScratchBytes = std::vector<uint8_t>();
    // Built from m_OutputBytes, so it must be declared after it, since members are initialised in
    // declaration order. The same holds for m_Scratch and m_ScratchBytes.
    LightsBuffer m_Output{m_OutputBytes};
    LightsBuffer m_Scratch{m_ScratchBytes};
    int m_SavedMaxLights = 0;
};

TEST_F(LightSelectionTest, PixelLightsThenVertexLightsWithTheFadeBetween)
{
    Light& a = MakeLight(kLightPoint, 3.0f);
    Light& b = MakeLight(kLightPoint, 2.0f);
    Light& c = MakeLight(kLightPoint, 1.0f);
    Cull();
    const ForwardLightsBlock& block = Select(2);
    EXPECT_EQ(block.mainLight, nullptr);
    EXPECT_EQ(block.addLightCount, 2);
    EXPECT_EQ(block.vertexLightCount, 2);
    // With room for two pixel lights, a and b are add lights. b is listed again ahead of c so that
    // it can fade between the two kinds, which makes four entries from three lights.
    EXPECT_EQ(Lights(block), (std::vector<const Light*>{&a, &b, &b, &c})) << "the last pixel light is also the first vertex light";
    EXPECT_NEAR(block.lastAddLightBlend, 1.0f / 2.001f, 1e-6f);
    // 3.5449077 is 2 * sqrt(pi), the inverse of the constant-band factor 1 / (2 * sqrt(pi)), so
    // multiplying by that factor gives back the ambient 0.1.
    EXPECT_FLOAT_EQ(block.sh[0][0], 0.1f * 3.5449077f) << "ambient only";
    EXPECT_EQ(block.sh[1][0], 0.0f);
    EXPECT_EQ(block.GetByteSize(), sizeof(ForwardLightsBlock) + 4 * sizeof(Light*));
}

TEST_F(LightSelectionTest, RenderModesLimitsAndTheSH)
{
    Light& forced = MakeLight(kLightPoint, 0.5f, kLightRenderModeImportant);
    Light& never = MakeLight(kLightPoint, 5.0f, kLightRenderModeNotImportant);
    Cull();
    // With a pixel light count of 0, the important light still becomes an add light at intensity
    // 0.5, while the one ten times brighter stays a vertex light because of its mode.
    const ForwardLightsBlock& block = Select(0);
    EXPECT_EQ(block.addLightCount, 1);
    EXPECT_EQ(Lights(block), (std::vector<const Light*>{&forced, &never}));
    EXPECT_EQ(block.lastVertexLightBlend, 1.0f) << "a gap of 1000 or more never fades";
    GetLightManager().EndLightCulling();

    // Past four vertex lights, lights go into the SH; a lightmapped renderer keeps only its add lights.
    for (int i = 0; i < 4; ++i)
        MakeLight(kLightPoint, 1.0f + 0.1f * float(i), kLightRenderModeNotImportant);
    Cull();
    // Six lights now compete. Without an add pass the important one loses its place too, four
    // become vertex lights, and the others raise the SH above the ambient term.
    const ForwardLightsBlock& many = Select(0, false, false, true);
    EXPECT_EQ(many.addLightCount, 0) << "no add pass";
    EXPECT_EQ(many.vertexLightCount, 4);
    EXPECT_GT(many.sh[0][0], 0.1f * 3.5449077f + 0.1f);
    const ForwardLightsBlock& lightmapped = Select(0, true);
    EXPECT_EQ(Lights(lightmapped), (std::vector<const Light*>{&forced}));
    EXPECT_FLOAT_EQ(lightmapped.sh[0][0], 0.1f * 3.5449077f);
}

TEST_F(LightSelectionTest, TheMainLightVertexLitOnlyAndExcludedLayers)
{
    Light& sun = MakeLight(kLightDirectional, 1.0f);
    Light& other = MakeLight(kLightDirectional, 0.5f);
    for (int i = 0; i < 9; ++i)
        MakeLight(kLightPoint, 2.0f + float(i));
    Cull();
    EXPECT_EQ(GetLightManager().GetMainLight(), &sun);
    const ForwardLightsBlock& block = Select(0);
    EXPECT_EQ(block.mainLight, &sun);
    EXPECT_EQ(block.vertexLightCount, 4);
    for (const Light* light : Lights(block))
        EXPECT_NE(light, &other) << "a second directional light goes into the SH";

    // Eleven lights are cut to the device's eight. The pixel light count of 2 has no effect in
    // this mode, and the SH stays zero, without even the ambient term.
    const ForwardLightsBlock& vertexOnly = Select(2, false, true);
    EXPECT_EQ(vertexOnly.vertexLightCount, 8) << "the device's eight lights";
    EXPECT_EQ(vertexOnly.addLightCount, 0);
    EXPECT_EQ(vertexOnly.sh[0][0], 0.0f);

    const size_t offset = SelectVertexLitLights(GetLightManager(), m_Node, false, m_Output, m_Scratch, false);
    EXPECT_EQ(m_Output.At<VertexLitBlock>(offset)->count, 8);

    // Mask 1 admits layer 0 only, so a renderer on layer 5 is lit by none of the lights, the main
    // one included.
    m_Renderer.m_Layer = 5;
    for (GameObject* gameObject : m_Made)
        if (Light* light = GetComponent<Light>(*gameObject))
            light->SetCullingMask(1u);
    GetLightManager().EndLightCulling();
    Cull();
    const ForwardLightsBlock& alone = Select(4);
    EXPECT_EQ(alone.mainLight, nullptr);
    EXPECT_EQ(alone.addLightCount + alone.vertexLightCount, 0);
    // Losing every light does not remove the ambient term.
    EXPECT_FLOAT_EQ(alone.sh[0][0], 0.1f * 3.5449077f);
}

TEST_F(LightSelectionTest, ADirectionalLightInTheSHFollowsTheBasis)
{
    Light& light = MakeLight(kLightDirectional, 1.0f);
    // Zeroed first, so what is read below is this one light's contribution. The array packs nine
    // RGB triples: index 3 * n + channel.
    float sh[27] = {};
    AddLightToSH(0.5f, m_Node, light, sh);
    // Local -z of an unrotated light is (0, 0, -1): only Y0, Y2 and Y6 are non-zero.
    const float f = 1.0f * 2.0f * 0.5f * 2.9567930f;
    // f is 2.9567930 here, as 1 * 2 * 0.5 cancels out, so sh[0] is about 0.834. Y2 is proportional
    // to z, which is -1 and gives the minus sign. Y6 uses z * z - 1/3, which is 2/3.
    EXPECT_FLOAT_EQ(sh[0], f * 0.2820948f);
    EXPECT_FLOAT_EQ(sh[2 * 3], f * -0.4886025f);
    EXPECT_FLOAT_EQ(sh[6 * 3 + 1], f * 0.9461747f * (1.0f - 1.0f / 3.0f));
    // Y1 is proportional to y and Y8 to x * x - y * y, and both vanish for a direction along z.
    EXPECT_EQ(sh[1 * 3], 0.0f);
    EXPECT_EQ(sh[8 * 3 + 2], 0.0f);
}
} // namespace
