#include "WidgetToolkitTest.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"

struct WidgetTestDevice
{
    GLES20TestSurface surface;
    GLES20EntryPoints gl = {};
    std::unique_ptr<GfxDeviceGLES20> device;
};

WidgetToolkitTest::WidgetToolkitTest() = default;
WidgetToolkitTest::~WidgetToolkitTest() = default;

void WidgetToolkitTest::SetUp()
{
    GameScriptTest::SetUp();
    if (HasFatalFailure())
        return;
    m_Device = std::make_unique<WidgetTestDevice>();
    ASSERT_TRUE(m_Device->surface.Create());
    m_Device->gl = MakeCountingGLES20EntryPoints();
    GLContextCapsSource source(m_Device->gl);
    {
        ConsoleOutput quiet;
        DetectGLES20Caps(GetGraphicsCaps(), source, m_Device->gl);
        m_Device->device = std::make_unique<GfxDeviceGLES20>(m_Device->gl, nullptr);
    }
    m_Device->device->SetDefaultFramebuffer(m_Device->surface.Framebuffer());
    SetGfxDevice(m_Device->device.get());
    GetGraphicsCaps().FinishDetection(0);
    // The default shader is made for the device current when the first shader comes.
    CleanupShaders();
    // The toolkit adds its panels, drawers, update manager and widgets at run time, as the data
    // builder's list of run-time scripts lets it in the player.
    for (const char* script : {"UIWidgetPanel", "UIBatchDrawer", "UpdateManager", "UISpriteSheet", "UISprite", "UINineSliceSprite",
                               "UITileSprite", "UIFillSprite", "UITextureWidget", "UIFlipbook", "UISpriteButton",
                               "UITextFont", "UILabel"})
        ASSERT_NE(GameScript(script), nullptr) << script;
    for (const char* script : {"TestQuadWidget", "DeactivationRecorder", "UpdateCallbackOwner", "SpriteNameRecorder"})
        ASSERT_NE(GameTestScript(script), nullptr) << script;
    // A shader map of the test's own, so that the drawer finds the clip and pre-pass shaders the
    // tables make by name.
    m_SavedMapper = GetManagerInSlot(kScriptMapperSlot);
    m_Mapper = static_cast<ScriptMapper*>(NewTestObject(kClassScriptMapper));
    SetManagerInSlot(kScriptMapperSlot, m_Mapper);
    // The toolkit's own shaders, as the game's data holds them, and two of the tables' own.
    for (const char* file : {"ToolkitColored", "ToolkitColoredHardClip", "ToolkitColoredAlphaClip", "ToolkitColoredSoftClip"})
    {
        std::string text;
        ASSERT_TRUE(ReadTextFile(text, std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/toolkit/" + file + ".shader")) << file;
        auto* shader = static_cast<Shader*>(NewTestObject(kClassShader));
        shader->SetScript(text);
        m_Mapper->AddShader(*shader, shader->GetName());
        m_Shaders.push_back(shader);
    }
    for (const char* name : {"Toolkit/Test (SoftClip)", "Toolkit/PrePass"})
    {
        auto* shader = static_cast<Shader*>(NewTestObject(kClassShader));
        shader->SetScript(std::string("Shader \"") + name +
                          "\" {\nProperties { _MainTex (\"Base\", 2D) = \"white\" {} _ClipSharpness (\"Sharpness\", Vector) = (1000,1000,0,0) }\n"
                          "SubShader { Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha } }\n}\n");
        m_Mapper->AddShader(*shader, shader->GetName());
        m_Shaders.push_back(shader);
    }
}

int WidgetToolkitTest::DrawCallsDuring(const char* description, std::string& answer, int* triangles)
{
    m_Device->device->ResetFrameStats();
    answer = RunQuietly(description);
    if (triangles != nullptr)
        *triangles = m_Device->device->GetFrameStats().triangles;
    return m_Device->device->GetFrameStats().drawCalls;
}

void WidgetToolkitTest::TearDown()
{
    if (m_Mapper != nullptr)
    {
        SetManagerInSlot(kScriptMapperSlot, m_SavedMapper);
        DestroyObjectNow(m_Mapper);
        m_Mapper = nullptr;
    }
    for (Shader* shader : m_Shaders)
        DestroyObjectNow(shader);
    m_Shaders.clear();
    GameScriptTest::TearDown();
    if (m_Device != nullptr)
    {
        CleanupShaders();
        SetGfxDevice(nullptr);
        m_Device->device.reset();
        m_Device->surface.Destroy();
        GetGraphicsCaps().Reset();
        m_Device.reset();
    }
}
