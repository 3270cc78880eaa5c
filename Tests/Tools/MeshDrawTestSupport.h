#pragma once

// Meshes of a built data folder drawn on a real device (headless): the built-in cube of a
// GameObjectCreatePrimitive cube and a loaded game object's mesh renderer, each through
// Material::SetPass and MeshRenderer::Render. One fixture per device gives the screen.
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Color32.h"
#include "DataBuilderTestSupport.h"

class GfxDevice;

class MeshDrawTest : public DataBuilderFolderTest
{
protected:
    MeshDrawTest() : DataBuilderFolderTest("databuilder_mesh_draw_") {}
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A 16 x 16 surface current with a device on it (viewport set, installed); false without a context.
    virtual bool OpenScreen() = 0;
    virtual void CloseScreen() = 0;
    virtual GfxDevice& Device() = 0;
    virtual ColorRGBA32 Pixel(int x, int y) = 0;
    // A 1 x 1 white texture known to the device by id.
    virtual void MakeWhiteTexture(TextureID id) = 0;

    // The test body: builds, loads, draws and reads back.
    void DrawsBuiltMeshesThroughTheirRenderers();

    static constexpr int kSize = 16;
    static constexpr TextureID kWhiteTexture = 4202;
};
