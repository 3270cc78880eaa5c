// Grab passes on the OpenGL ES 2.0 device and a headless context: a named grab copies the screen
// once between releases, an unnamed one every time, and the texture is bound globally with the
// projective texture matrix. A device reload parses the shaders again and forgets the grabs; the
// engine's shut-down forgets them before the pool destroys its textures.
#include "External/ShaderScript/Pass.h"
#include "Runtime/Graphics/CameraRects.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/GfxResourceReloader.h"
#include "Runtime/Graphics/ResourceReloader.h"
#include "Runtime/Serialize/SaveAndLoadHelper.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

#include "Common/EngineTestBoot.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A camera over the whole surface is being rendered while this lives: the pixel rectangle the camera
// manager hands to CameraRects.
class CameraBeingRendered
{
public:
    CameraBeingRendered()
    {
        const Rectf rect(0, 0, float(GLES20TestSurface::kSize), float(GLES20TestSurface::kSize));
        CameraRects::SetCurrentCameraPixelRect(&rect);
    }
    ~CameraBeingRendered() { CameraRects::SetCurrentCameraPixelRect(nullptr); }
};

class GrabPassTest : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
        SetGfxDevice(m_Device.get());
        CameraRects::SetCurrentCameraPixelRect(nullptr);
    }
    void TearDown() override
    {
        ShaderScript::ReleaseGrabTextures();
        GetGlobalProperties().Clear();
        GetTempRenderTexturePool().ReleaseAll();
        GLES20DeviceTest::TearDown();
    }
    int Grabs() { return m_Device->GetFrameStats().leading[0]; }
};
} // namespace

TEST_F(GrabPassTest, NamedGrabsCopyOncePerReleaseUnnamedOnesEveryTime)
{
    using ShaderScript::Pass;
    Pass* named = new Pass(Pass::kPassGrab);
    named->SetGrabTextureName(FastPropertyName("_GrabNamedTexture"));
    Pass* unnamed = new Pass(Pass::kPassGrab);
    PropertySheet sheet;

    // Without a camera nothing is grabbed.
    EXPECT_EQ(nullptr, named->ApplyPass(&sheet));
    EXPECT_EQ(0, Grabs());

    CameraBeingRendered camera;
    const float values[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Matrix4x4f projection;
    std::memcpy(projection.m_Data, values, sizeof(values));
    m_Device->SetProjectionMatrix(projection);
    named->ApplyPass(&sheet);
    named->ApplyPass(&sheet);
    EXPECT_EQ(1, Grabs()) << "one grab per name between releases";
    const TexEnv* env = GetGlobalProperties().GetTexEnv(FastPropertyName("_GrabNamedTexture"));
    ASSERT_NE(nullptr, env);
    EXPECT_NE(0u, env->GetTexture());
    EXPECT_EQ(int(kTexGenEyeLinear), env->GetTexGen());
    EXPECT_FALSE(env->IsIdentity());
    const float* m = env->GetMatrix();
    EXPECT_EQ(1.0f, m[0]);   // 0.5 * 2
    EXPECT_EQ(0.5f, m[12]);  // 0.5 * w
    EXPECT_EQ(0.5f, m[14]);

    unnamed->ApplyPass(&sheet);
    unnamed->ApplyPass(&sheet);
    EXPECT_EQ(3, Grabs()) << "the default grab texture is taken anew each time";
    EXPECT_NE(nullptr, GetGlobalProperties().GetTexEnv(FastPropertyName("_GrabTexture")));

    ShaderScript::ReleaseGrabTextures();
    named->ApplyPass(&sheet);
    EXPECT_EQ(4, Grabs()) << "after the release the name grabs again";
    named->Release();
    unnamed->Release();
}

TEST_F(GrabPassTest, ADeviceReloadParsesTheShadersAgainAndForgetsTheGrabs)
{
    // As start-up wires it: the device's reload reaches the engine's resources.
    SetGfxResourceReloader(&GetResourceReloader());
    ScriptMapper* mapper = static_cast<ScriptMapper*>(CreateObjectOfClass(kClassScriptMapper, 0, kMemBaseObject, kCreateObjectDefault));
    Object* savedMapper = GetManagerInSlot(kScriptMapperSlot);
    SetManagerInSlot(kScriptMapperSlot, mapper);
    auto newShader = [mapper](const char* text) {
        Shader* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, 0, kMemShader, kCreateObjectDefault));
        shader->SetScript(text);
        mapper->AddShader(*shader, shader->GetName());
        return shader;
    };
    // Its fallback does not exist yet: one subshader of its own.
    Shader* top = newShader("Shader \"ReloadTop\" { SubShader { Pass { } } Fallback \"ReloadBase\" }");
    ASSERT_EQ(1, top->GetSubShaderCount());
    Shader* base = newShader("Shader \"ReloadBase\" { SubShader { Pass { } } }");

    using ShaderScript::Pass;
    Pass* named = new Pass(Pass::kPassGrab);
    named->SetGrabTextureName(FastPropertyName("_GrabReloadTexture"));
    PropertySheet sheet;
    CameraBeingRendered camera;
    named->ApplyPass(&sheet);
    named->ApplyPass(&sheet);
    ASSERT_EQ(1, Grabs());

    m_Device->ReloadResources();
    EXPECT_EQ(2, top->GetSubShaderCount()) << "parsed again, now with its fallback's subshader";
    EXPECT_TRUE(base->IsSupported());
    named->ApplyPass(&sheet);
    EXPECT_EQ(2, Grabs()) << "the grab of the name was forgotten: it grabs again";

    named->Release();
    SetManagerInSlot(kScriptMapperSlot, savedMapper);
    DestroyObjectNow(top);
    DestroyObjectNow(base);
    DestroyObjectNow(mapper);
    SetGfxResourceReloader(nullptr);
}

TEST_F(GrabPassTest, ShutDownForgetsTheGrabsBeforeThePoolDestroysTheirTextures)
{
    using ShaderScript::Pass;
    Pass* named = new Pass(Pass::kPassGrab);
    named->SetGrabTextureName(FastPropertyName("_GrabShutDownTexture"));
    PropertySheet sheet;
    CameraBeingRendered camera;
    named->ApplyPass(&sheet);
    ASSERT_EQ(1, Grabs());
    ASSERT_EQ(1u, GetTempRenderTexturePool().GetTakenCount());

    DestroyAllObjects();
    EXPECT_EQ(0u, GetTempRenderTexturePool().GetTakenCount() + GetTempRenderTexturePool().GetFreeCount());
    // A remembered grab would name a destroyed texture; a forgotten one grabs into a new one.
    named->ApplyPass(&sheet);
    EXPECT_EQ(2, Grabs());
    EXPECT_EQ(1u, GetTempRenderTexturePool().GetTakenCount());
    named->Release();
}
