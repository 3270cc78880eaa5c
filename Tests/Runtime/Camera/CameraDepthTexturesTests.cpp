/*
 * Runs PlanCameraDepthTextures over a table of requested modes, rendering paths and device
 * capabilities, and compares the returned mode and soft particle flag. It needs neither a camera
 * nor a device, because the plan depends on its arguments alone.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

TEST(CameraDepthTextures, PlanFollowsThePathTheDeviceAndSoftParticles)
{
    // Base capabilities. It must be filled in before the four variants copy it, and each of them
    // changes one field, so a different result comes from that field.
    GraphicsCaps native;
    native.Reset();
    native.shaderCaps = 20;
    native.hasNativeDepthTexture = true;
    native.supportsRenderTextureFormat[kRTFormatDepth] = true;
    GraphicsCaps noNative = native;
    noNative.hasNativeDepthTexture = false;
    GraphicsCaps packed = native;
    packed.hasStencilInDepthTexture = true;
    GraphicsCaps lowShader = native;
    lowShader.shaderCaps = 10;
    GraphicsCaps noDepthFormat = native;
    noDepthFormat.supportsRenderTextureFormat[kRTFormatDepth] = false;

    struct Case
    {
        const char* what;
        int mode;
        bool prePass, soft, textures;
        const GraphicsCaps* caps;
        // Expected plan.mode, which need not equal the requested mode: with stencil in the depth
        // texture the pre-pass turns a request of 2 into 1, while forward keeps 2.
        int planned;
        // Expected plan.softParticles. Asking for soft particles is not enough: in forward, modes
        // 0 and 2 leave it false and mode 1 sets it.
        bool keyword;
    } cases[] = {
        {"forward, nothing asked", 0, false, false, true, &native, 0, false},
        {"forward, soft particles alone", 0, false, true, true, &native, 0, false},
        {"forward, depth", 1, false, false, true, &native, 1, false},
        {"forward, depth with soft particles", 1, false, true, true, &native, 1, true},
        {"forward, depth-normals with soft particles", 2, false, true, true, &native, 2, false},
        {"forward, both", 3, false, false, true, &native, 3, false},
        // The pre-pass loop makes both itself on a device with depth textures.
        {"pre-pass, both, native", 3, true, false, true, &native, 0, false},
        {"pre-pass, soft particles, native", 3, true, true, true, &native, 0, true},
        // Without native depth textures the pre-pass needs the depth texture drawn here.
        {"pre-pass without native depth", 0, true, true, true, &noNative, 1, true},
        // The target's depth texture also holds the stencil the lights test: drawn here too.
        {"pre-pass, depth texture with stencil", 2, true, false, true, &packed, 1, false},
        {"forward, depth texture with stencil", 2, false, false, true, &packed, 2, false},
        {"shader level below 20", 1, false, false, true, &lowShader, 0, false},
        {"no depth format", 1, false, false, true, &noDepthFormat, 0, false},
        {"render textures off", 1, false, true, false, &native, 0, false},
    };
    for (const Case& c : cases)
    {
        const CameraDepthTexturePlan plan = PlanCameraDepthTextures(c.mode, c.prePass, c.soft, c.textures, *c.caps);
        EXPECT_EQ(c.planned, plan.mode) << c.what;
        EXPECT_EQ(c.keyword, plan.softParticles) << c.what;
    }
}
