#pragma once

// The fixture of the rendering tests on the real OpenGL ES 2.0 device (headless): the scene of
// RenderPathsTestSupport.h over a device drawing into the test surface, a script mapper for the
// engine's shaders, the quality settings, the scene's render settings and lights, and the built-in
// textures on this test's device.

#include "RenderPathsTestSupport.h"

#include <string>

#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/ScriptMapper.h"

namespace RenderPathsTest
{
// Makes the test's device current, drawing into the surface, with no shaders left from earlier
// tests, a fresh renderer scene and the camera manager's window over the surface.
inline void StartCameraDevice(GfxDeviceGLES20& device, const GLES20TestSurface& surface)
{
    device.SetDefaultFramebuffer(surface.Framebuffer());
    SetGfxDevice(&device);
    GetGraphicsCaps().FinishDetection(0);
    CleanupShaders();
    DestroyRendererScene();
    CreateRendererScene();
    GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, float(GLES20TestSurface::kSize), float(GLES20TestSurface::kSize)));
}

// The built-in textures under their device IDs on the current device: made once per process, so a
// later test's device gets their texels again.
// A two-pass pre-pass shader over position-only vertex programs: the base pass writes a constant
// normal buffer (0.5, 0.5, 0, 0), the final pass runs finalFragment (its uniforms and main).
inline std::string PrePassShaderText(const char* name, const char* properties, const char* finalFragment)
{
    const std::string vertex = "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n"
                               "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n";
    auto pass = [&](const char* mode, const std::string& fragment) {
        return std::string(" Pass { Tags { \"LightMode\" = \"") + mode +
               "\" } Cull Off\n  Program \"vp\" { SubProgram \"gles \" { Keywords { } \"!!GLES\n" + vertex +
               "#ifdef FRAGMENT\n" + fragment + "\n#endif\n\" } } }\n";
    };
    return std::string("Shader \"") + name + "\" {\n" + properties + "SubShader {\n" +
           pass("PrePassBase", "void main() { gl_FragColor = vec4(0.5, 0.5, 0.0, 0.0); }") +
           pass("PrePassFinal", finalFragment) + "} }";
}

inline void UploadBuiltinTextures()
{
    GfxDevice& device = GetGfxDevice();
    if (GetBuiltinTextureID(kBuiltinWhite) == TextureID(0))
    {
        InitBuiltinTextures();
        return;
    }
    for (int i = 0; i < kBuiltinTextureKindCount; ++i)
    {
        const TextureID id = GetBuiltinTextureID(BuiltinTexture(i));
        const BuiltinTexels t = MakeBuiltinTexels(BuiltinTexture(i), false);
        if (id == TextureID(0) || t.dimension != kTexDim2D)
            continue;
        device.UploadTexture2D(id, kTexDim2D, t.data.data(), int64_t(t.data.size()), t.width, t.height, t.format, t.mipCount, 0, 0, 0, 0);
        device.SetTextureParams(id, kTexDim2D, t.pointFilter ? kTexFilterNearest : kTexFilterBilinear, t.clamp ? kTexWrapClamp : kTexWrapRepeat, 1, false);
    }
}

class RenderPathsGLES20Test : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        StartCameraDevice(*m_Device, m_Surface);
        m_SavedRenderTextures = RenderTexture::IsEnabled();
        RenderTexture::SetEnabled(true);
        DrawLog().clear();
        m_SavedMapper = GetManagerInSlot(kScriptMapperSlot);
        m_Mapper = static_cast<ScriptMapper*>(CreateObjectOfClass(kClassScriptMapper, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInSlot(kScriptMapperSlot, m_Mapper);
        m_SavedQuality = GetManagerInSlot(kQualitySettingsSlot);
        m_Quality = static_cast<QualitySettings*>(CreateObjectOfClass(kClassQualitySettings, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerInSlot(kQualitySettingsSlot, m_Quality);
        m_SavedSettings = GetManagerInSlot(kRenderSettingsSlot);
        m_Settings = static_cast<RenderSettings*>(CreateObjectOfClass(kClassRenderSettings, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInSlot(kRenderSettingsSlot, m_Settings);
        m_Settings->SetAmbientLight(ColorRGBAf(0, 0, 0, 1));
        if (GetLightManagerPtr() == nullptr)
            CreateLightManager();
        UploadBuiltinTextures();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            m_Scene.Clear();
            ForgetCurrentCamera();
            SetManagerInSlot(kScriptMapperSlot, m_SavedMapper);
            DestroyObjectNow(m_Mapper);
            SetManagerInSlot(kQualitySettingsSlot, m_SavedQuality);
            DestroyObjectNow(m_Quality);
            SetManagerInSlot(kRenderSettingsSlot, m_SavedSettings);
            DestroyObjectNow(m_Settings);
            RenderTexture::SetActive(nullptr);
            CleanupShaders();
            GetGlobalProperties().Clear();
            RenderTexture::SetEnabled(m_SavedRenderTextures);
            if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
                pool->ReleaseAll();
        }
        GLES20DeviceTest::TearDown();
    }
    Light& MakeLight(int type, const Vector3f& position, const Quaternionf& rotation)
    {
        return m_Scene.MakeLight(type, position, rotation);
    }
    // The engine's shader of that file, named in a script mapper the loops find it by.
    Shader& EngineShader(const char* file, const char* name)
    {
        std::string text;
        EXPECT_TRUE(ReadTextFile(text, std::string(VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources/") + file)) << file;
        Shader& shader = m_Scene.objects.MakeShader(text);
        m_Mapper->AddShader(shader, name);
        return shader;
    }
    // The pixel of the texture at (x, y).
    uint32_t TexturePixel(RenderTexture& texture, int x, int y, int face = -1)
    {
        EXPECT_TRUE(RenderTexture::SetActive(&texture, face));
        const uint32_t pixel = m_Surface.Pixel(x, y);
        RenderTexture::SetActive(nullptr);
        return pixel;
    }

    Scene m_Scene;
    bool m_SavedRenderTextures = false;
    Object* m_SavedMapper = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    Object* m_SavedQuality = nullptr;
    QualitySettings* m_Quality = nullptr;
    Object* m_SavedSettings = nullptr;
    RenderSettings* m_Settings = nullptr;
};
} // namespace RenderPathsTest
