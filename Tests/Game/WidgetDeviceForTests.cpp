/*
 * Makes an OpenGL ES 2.0 device on a headless surface the current graphics device and puts a
 * script mapper of its own in the manager slot. The constructor goes from surface to entry points
 * to capabilities to device, and sets the ready flag last. AddShaders then swaps the mapper in and
 * fills it, and RemoveShaders swaps the saved one back. The destructor releases the shaders first,
 * while the device is still current, and then takes the device down.
 */
#include "WidgetDeviceForTests.h"

#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"

// Members are destroyed in reverse order, so the device goes before the entry points it was made
// from and before the surface.
struct WidgetTestDevice
{
    GLES20TestSurface surface;
    GLES20EntryPoints gl = {};
    std::unique_ptr<GfxDeviceGLES20> device;
};

WidgetDeviceForTests::WidgetDeviceForTests() : m_Device(std::make_unique<WidgetTestDevice>())
{
    // On failure m_Ready stays false and no device is installed, so the destructor has nothing to
    // take down.
    if (!m_Device->surface.Create())
        return;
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
    m_Ready = true;
}

WidgetDeviceForTests::~WidgetDeviceForTests()
{
    RemoveShaders();
    if (!m_Ready)
        return;
    CleanupShaders();
    // The current device is cleared before the object is destroyed, and the surface outlives the
    // device.
    SetGfxDevice(nullptr);
    m_Device->device.reset();
    m_Device->surface.Destroy();
    GetGraphicsCaps().Reset();
}

// Valid only once IsReady is true: without a surface the device pointer is null.
GfxDeviceGLES20& WidgetDeviceForTests::Device() { return *m_Device->device; }

bool WidgetDeviceForTests::AddShaders()
{
    // The mapper found here is what RemoveShaders puts back, so each call needs a RemoveShaders
    // before the next one.
    m_SavedMapper = GetManagerInSlot(kScriptMapperSlot);
    m_Mapper = static_cast<ScriptMapper*>(NewTestObject(kClassScriptMapper));
    SetManagerInSlot(kScriptMapperSlot, m_Mapper);
    bool read = true;
    for (const char* file : {"ToolkitColored", "ToolkitColoredHardClip", "ToolkitColoredAlphaClip", "ToolkitColoredSoftClip"})
    {
        std::string text;
        // The read stands left of the && so that the remaining files are still read after one
        // fails, while a single failure keeps the result false.
        read = ReadTextFile(text, std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/toolkit/" + file + ".shader") && read;
        auto* shader = static_cast<Shader*>(NewTestObject(kClassShader));
        shader->SetScript(text);
        m_Mapper->AddShader(*shader, shader->GetName());
        m_Shaders.push_back(shader);
    }
    // These two have no file: their source is put together here with the name in the Shader line,
    // and they share one plain alpha-blended pass.
    for (const char* name : {"Toolkit/Test (SoftClip)", "Toolkit/PrePass"})
    {
        auto* shader = static_cast<Shader*>(NewTestObject(kClassShader));
        shader->SetScript(std::string("Shader \"") + name +
                          "\" {\nProperties { _MainTex (\"Base\", 2D) = \"white\" {} _ClipSharpness (\"Sharpness\", Vector) = (1000,1000,0,0) }\n"
                          "SubShader { Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha } }\n}\n");
        m_Mapper->AddShader(*shader, shader->GetName());
        m_Shaders.push_back(shader);
    }
    return read;
}

void WidgetDeviceForTests::RemoveShaders()
{
    // The null check and the clear below let this run twice, as it does when a fixture's TearDown
    // calls it before the destructor. The slot gets the saved mapper back before the own one is
    // destroyed, so it never points at a dead object.
    if (m_Mapper != nullptr)
    {
        SetManagerInSlot(kScriptMapperSlot, m_SavedMapper);
        DestroyObjectNow(m_Mapper);
        m_Mapper = nullptr;
    }
    for (Shader* shader : m_Shaders)
        DestroyObjectNow(shader);
    m_Shaders.clear();
}
