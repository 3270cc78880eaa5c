#pragma once

// GUI drawing on the OpenGL ES 2.0 device of the device tests, read back in pixels: a 16 x 16
// surface with GUI pixel coordinates (y down from the top), the GUI texture and blend shaders, and
// a 4 x 4 texture of a red column and three green ones. Each test's device makes the GUI's
// materials and textures anew.
#include <string>

#include "Common/BuiltinShaderForTests.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"

class GUIDrawGLES20Test : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        StartObjectModelForTests();
        if (GetPersistentManagerPtr() == nullptr)
        {
            InitPersistentManager();
            SetPersistentObjectStore(nullptr);
        }
        InitializeBuiltinResources();
    }
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
        SetGfxDevice(m_Device.get());
        GetGraphicsCaps().FinishDetection(0);
        m_Device->SetViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
        ASSERT_NE(nullptr, LoadBuiltinShaderForTests("Internal-GUITexture.shader"));
        ASSERT_NE(nullptr, LoadBuiltinShaderForTests("Internal-GUITextureClip.shader"));
        // GUI pixels: y down from the top of the 16 x 16 surface.
        Matrix4x4f projection;
        projection.SetOrtho(0, 16, 16, 0, -1, 100);
        m_Device->SetProjectionMatrix(projection);
        m_Device->SetViewMatrix(Matrix4x4f::identity().GetPtr());
        m_Device->SetWorldMatrix(Matrix4x4f::identity().GetPtr());
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kGfxClearAll, black, 1.0f, 0);
        // Four columns: red, then three green; point sampled.
        m_Texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        m_Texture->Reset();
        ASSERT_TRUE(m_Texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
        uint8_t* texels = m_Texture->GetRawImageData();
        for (int i = 0; i < 16; ++i)
        {
            const bool red = i % 4 == 0;
            texels[i * 4 + 0] = red ? 255 : 0;
            texels[i * 4 + 1] = red ? 0 : 255;
            texels[i * 4 + 2] = 0;
            texels[i * 4 + 3] = 255;
        }
        m_Texture->SetFilterMode(kTexFilterNearest);
        m_Texture->UploadImageData();
    }
    void TearDown() override
    {
        if (m_Texture != nullptr)
            DestroyObjectNow(m_Texture);
        // The GUI's materials, shaders and textures belong to this test's device: the next test's
        // device makes its own.
        for (Object* made : {static_cast<Object*>(GetGUITextureMaterial()), static_cast<Object*>(GUIGetBlendMaterial()),
                             static_cast<Object*>(GUIInitializeGUIClipTexture()), static_cast<Object*>(GUIGetWhiteTexture())})
            if (made != nullptr)
                DestroyObjectNow(made);
        GUIForgetGUITextureMaterial();
        for (const char* file : {"Internal-GUITexture.shader", "Internal-GUITextureClip.shader"})
            if (const BuiltinResourceTable::Entry* entry = GetBuiltinResourceTable().Find(kClassShader, file))
                if (Object* shader = FindObjectByInstanceID(entry->instanceID))
                    DestroyObjectNow(shader);
        GLES20DeviceTest::TearDown();
    }
    // The colour at GUI pixel (x, y) as 'R', 'G' or '.' (black).
    char At(int x, int y) const
    {
        const uint32_t p = m_Surface.Pixel(x, 15 - y);
        if ((p >> 24) > 200 && ((p >> 16) & 0xFF) < 50)
            return 'R';
        if ((p >> 24) < 50 && ((p >> 16) & 0xFF) > 200)
            return 'G';
        return '.';
    }
    std::string Row(int y) const
    {
        std::string row;
        for (int x = 0; x < 16; ++x)
            row += At(x, y);
        return row;
    }

    Texture2D* m_Texture = nullptr;
};
