#pragma once

// The GUI's drawing tests: the OpenGL ES 2.0 device on its 16 x 16 headless surface as the current
// device, the object model with the persistent manager and the built-in resource table, and the
// GUI texture shader loaded. The GUI shaders' programs, the clip texture and the white texture belong
// to one test's device, so each test's end forgets them and the next makes them again.

#include "Common/BuiltinShaderForTests.h"
#include "Common/EngineTestBoot.h"
#include "IMGUITestSupport.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Serialize/PersistentManager.h"

class GUIDrawTest : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        StartIMGUIObjectModelForTests();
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
        ClearScreen();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            for (const char* file : {"Internal-GUITexture.shader", "Internal-GUITextureClip.shader"})
                if (const BuiltinResourceTable::Entry* entry = GetBuiltinResourceTable().Find(kClassShader, file))
                    if (Object* shader = FindObjectByInstanceID(entry->instanceID))
                        DestroyObjectNow(shader);
            for (Texture2D* texture : {GUIInitializeGUIClipTexture(), GUIGetWhiteTexture()})
                if (texture != nullptr)
                    DestroyObjectNow(texture);
        }
        GLES20DeviceTest::TearDown();
    }
    void ClearScreen()
    {
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kGfxClearAll, black, 1.0f, 0);
    }
};
