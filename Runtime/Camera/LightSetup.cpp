/*
 * Turns lights into the state that drawing reads: device slots for vertex lighting, and built-in
 * shader values, keywords and a light texture for the forward passes. The slot path sends a record
 * cached in the light, rebuilt when its valid flag is off. The base and additive passes share the
 * helpers for matrix, keyword and colour. These values are global and stay until overwritten, so a
 * light's setup has to run before the draws that use it.
 */
#include "Runtime/Camera/LightSetup.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightSelection.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
int VertexLightKeyword()
{
    static const int keyword = GetShaderKeyword("VERTEXLIGHT_ON");
    return keyword;
}

const FastPropertyName& LightTexture0()
{
    static const FastPropertyName name("_LightTexture0");
    return name;
}

// In linear space the three colour channels are converted; alpha passes through unchanged.
ColorRGBAf ActiveColor(const ColorRGBAf& c)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return c;
    return ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
}

// A light shines along its local +Z, so the negated axis points from the lit surface towards the
// light.
Vector3f BackwardAxis(const Light& light)
{
    return -light.GetLocalToWorldMatrix().GetAxisZ();
}
} // namespace

// Colour, range and type are written for every light; the switch fills the rest. An area light or
// unknown type leaves the other fields as the caller had them, so the record must be initialised
// beforehand.
void BuildVertexLight(const Light& light, GfxVertexLight& r)
{
    const Matrix4x4f m = light.GetLocalToWorldMatrix();
    const Vector3f position = m.GetPosition();
    const Vector3f forward = m.GetAxisZ();
    const ColorRGBAf& color = light.GetFinalColor();
    r.color[0] = color.r;
    r.color[1] = color.g;
    r.color[2] = color.b;
    r.color[3] = color.a;
    r.range = light.GetRange();
    r.type = light.GetType();
    switch (light.GetType())
    {
    case kLightSpot:
        r.position[0] = position.x, r.position[1] = position.y, r.position[2] = position.z, r.position[3] = 1.0f;
        r.spotDirection[0] = forward.x, r.spotDirection[1] = forward.y, r.spotDirection[2] = forward.z, r.spotDirection[3] = 0.0f;
        r.quadAtten = light.GetQuadAttenuation();
        r.spotAngle = light.GetSpotAngle();
        break;
    case kLightDirectional:
        // A w of 0 marks a direction. It is the way the light travels, opposite in sign to the
        // vector the forward passes set.
        r.position[0] = forward.x, r.position[1] = forward.y, r.position[2] = forward.z, r.position[3] = 0.0f;
        r.spotDirection[0] = 1.0f, r.spotDirection[1] = 0.0f, r.spotDirection[2] = 0.0f, r.spotDirection[3] = 0.0f;
        r.quadAtten = 0.0f;
        r.spotAngle = -1.0f;
        break;
    case kLightPoint:
        r.position[0] = position.x, r.position[1] = position.y, r.position[2] = position.z, r.position[3] = 1.0f;
        r.spotDirection[0] = 1.0f, r.spotDirection[1] = 0.0f, r.spotDirection[2] = 0.0f, r.spotDirection[3] = 0.0f;
        r.quadAtten = light.GetQuadAttenuation();
        r.spotAngle = -1.0f;
        break;
    case kLightArea: break;
    default: ErrorStringObject("Unsupported light type", light.GetInstanceID()); break;
    }
}

void SetupVertexLight(Light& light, int index)
{
    GfxVertexLight& record = light.GetCachedVertexLight();
    // A change to the light reaches the device only after this flag has been cleared; until then
    // the stored record is sent as it is.
    if (!light.IsCachedVertexLightValid())
    {
        record = GfxVertexLight{{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}, 0.0f, 0.0f, 0.0f, 1};
        BuildVertexLight(light, record);
        light.SetCachedVertexLightValid(true);
    }
    GetGfxDevice().SetLight(index, record);
}

void SetupVertexLights(int count, const Light* const* lights)
{
    // With 10 lights and 8 device slots, slots 0 to 7 are filled and disabling starts at 8. A
    // negative count skips the loop and disables from slot 0.
    const int n = std::min(count, GetGraphicsCaps().maxLights);
    for (int i = 0; i < n; ++i)
        SetupVertexLight(const_cast<Light&>(*lights[i]), i);
    GetGfxDevice().DisableLights(std::max(n, 0));
}

void SetupScriptVertexLights(Light* const* lights, int count)
{
    GfxDevice& device = GetGfxDevice();
    ColorRGBAf ambient(0.0f, 0.0f, 0.0f, 1.0f);
    if (RenderSettings* settings = GetRenderSettingsPtr())
        ambient = settings->GetAmbientLightInActiveColorSpace();
    const float value[4] = {ambient.r * 0.5f, ambient.g * 0.5f, ambient.b * 0.5f, ambient.a};
    device.SetAmbient(value);
    // Advances for non-null entries only, which keeps the slots packed: {A, null, B} fills slots 0
    // and 1, and disabling starts at 2.
    int set = 0;
    for (int i = 0; i < count; ++i)
        if (lights[i] != nullptr)
            SetupVertexLight(*lights[i], set++);
    device.DisableLights(set);
}

// Coefficient k of channel c is at sh[k * 3 + c]. The basis constants are multiplied in here,
// which leaves the shader plain products with terms of the normal.
void SetSHConstants(const float sh[27], GfxDevice& device)
{
    const float a = std::sqrt(float(M_PI));
    const float c0 = 1.0f / (2.0f * a);
    const float c1 = std::sqrt(3.0f) / (3.0f * a);
    const float c2 = std::sqrt(5.0f) / (16.0f * a);
    const float c3 = std::sqrt(15.0f) / (8.0f * a);
    static const char* const kA[3] = {"vezer_SHAr", "vezer_SHAg", "vezer_SHAb"};
    static const char* const kB[3] = {"vezer_SHBr", "vezer_SHBg", "vezer_SHBb"};
    for (int c = 0; c < 3; ++c)
    {
        auto L = [&](int k) { return sh[k * 3 + c]; };
        // The basis function of L(6) is 3z² - 1, so it is split: the z² part goes into the B
        // vector with factor 3, and the constant -1 part is folded into w here. At z = 1 the two
        // add up to 2 * c2 * L(6).
        SetBuiltinVector(device, kA[c], -c1 * L(3), -c1 * L(1), c1 * L(2), c0 * L(0) - c2 * L(6));
        SetBuiltinVector(device, kB[c], c3 * L(4), -c3 * L(5), 3.0f * c2 * L(6), -c3 * L(7));
    }
    SetBuiltinVector(device, "vezer_SHC", c3 * 0.5f * sh[8 * 3], c3 * 0.5f * sh[8 * 3 + 1], c3 * 0.5f * sh[8 * 3 + 2], 1.0f);
}

void ComputeLightMatrix(const Light& light, const Matrix4x4f& m, Matrix4x4f& out)
{
    switch (light.GetLightMatrixMode())
    {
    case kLightMatrixSpot:
    {
        Matrix4x4f p;
        p.SetIdentity();
        // Makes w equal to 2 * tan(half angle) * z, so dividing by w puts the cone's edge at 0.5
        // from the axis. With a half angle of 45 degrees and range 10, local point (3, 0, 3)
        // scales to (0.3, 0, 0.3), w is 0.6 and x / w is 0.5.
        p.Get(3, 2) = 2.0f / light.GetCotanHalfSpotAngle();
        p.Get(3, 3) = 0.0f;
        Matrix4x4f s;
        const float r = 1.0f / light.GetRange();
        s.SetScale(Vector3f(r, r, r));
        out = p * s * m;
        break;
    }
    case kLightMatrixPoint:
    {
        Matrix4x4f s;
        const float r = 1.0f / light.GetRange();
        // Measures distance in units of the range: a point 5 away from a light of range 10 gets a
        // vector of length 0.5.
        s.SetScale(Vector3f(r, r, r));
        out = s * m;
        break;
    }
    case kLightMatrixDirectionalCookie:
    {
        Matrix4x4f t;
        t.SetIdentity();
        t.SetPosition(Vector3f(0.5f, 0.5f, 0.0f));
        Matrix4x4f s;
        const float size = 1.0f / light.GetCookieSize();
        s.SetScale(Vector3f(size, size, 0.0f));
        // Scaling comes before the shift, which centres the cookie on the light's axis: with size
        // 10, local x from -5 to 5 maps to 0 to 1.
        out = t * s * m;
        break;
    }
    default: break;
    }
}

void SetLightKeyword(const Light& light)
{
    // Enabling one keyword does not turn off another, so those left on by an earlier light are
    // cleared first.
    for (int keyword = 0; keyword <= 4; ++keyword)
        gShaderKeywords.Disable(keyword);
    gShaderKeywords.Enable(light.GetLightKeyword());
}

void SetLightColorAndTexture(const Light& light, float scale)
{
    GfxDevice& device = GetGfxDevice();
    const ColorRGBAf& c = light.GetFinalColor();
    SetBuiltinVector(device, "_LightColor0", c.r * scale, c.g * scale, c.b * scale, c.a * scale);
    if (Texture* texture = light.GetLightTexture())
        GetGlobalProperties().SetTexture(LightTexture0(), texture);
    else if (const TextureID id = light.GetLightTextureID(); id != TextureID(0))
        GetGlobalProperties().SetTexture(LightTexture0(), id, kTexDim2D);
}

namespace
{
void SetLightMatrix(GfxDevice& device, const Light& light)
{
    const Matrix4x4f* current = reinterpret_cast<const Matrix4x4f*>(FindBuiltinMatrixValue(device, "_LightMatrix0"));
    // ComputeLightMatrix can leave its output untouched, so it starts from the current value and
    // such a light writes back what was already there.
    Matrix4x4f matrix = current != nullptr ? *current : Matrix4x4f();
    ComputeLightMatrix(light, light.GetWorldToLocalMatrix(), matrix);
    SetBuiltinMatrix(device, "_LightMatrix0", matrix);
}
} // namespace

void SetupForwardBaseLights(const ForwardLightsBlock& block)
{
    GfxDevice& device = GetGfxDevice();
    SetSHConstants(&block.sh[0][0], device);

    const int vertexCount = std::min(block.vertexLightCount, 4);
    const Light* const* vertexLights = block.GetLights() + block.addLightCount;
    // Unused slots keep colour 0 and add no light, although all four are uploaded as soon as there
    // is one vertex light.
    float x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0}, z[4] = {0, 0, 0, 0}, atten[4] = {1, 1, 1, 1};
    float colors[4][4] = {};
    for (int j = 0; j < vertexCount; ++j)
    {
        const Light& light = *vertexLights[j];
        ColorRGBAf c = ActiveColor(light.GetColor());
        float scale = 2.0f * light.GetIntensity();
        // The first vertex light is faded in against the last additive light: a lastAddLightBlend
        // of 0.7 scales it by 0.3. A single vertex light takes this factor alone, without
        // lastVertexLightBlend on top.
        if (j == 0 && block.lastAddLightBlend != 1.0f)
            scale *= 1.0f - block.lastAddLightBlend;
        else if (j == vertexCount - 1)
            scale *= block.lastVertexLightBlend;
        colors[j][0] = c.r * scale;
        colors[j][1] = c.g * scale;
        colors[j][2] = c.b * scale;
        colors[j][3] = c.a * scale;
        const Vector3f& p = light.GetWorldPosition();
        x[j] = p.x;
        y[j] = p.y;
        z[j] = p.z;
        atten[j] = light.GetQuadAttenuation();
    }
    if (vertexCount > 0)
    {
        SetBuiltinVector(device, "vezer_4LightPosX0", x[0], x[1], x[2], x[3]);
        SetBuiltinVector(device, "vezer_4LightPosY0", y[0], y[1], y[2], y[3]);
        SetBuiltinVector(device, "vezer_4LightPosZ0", z[0], z[1], z[2], z[3]);
        SetBuiltinVector(device, "vezer_4LightAtten0", atten[0], atten[1], atten[2], atten[3]);
        static const char* const kColors[4] = {"vezer_LightColor0", "vezer_LightColor1", "vezer_LightColor2", "vezer_LightColor3"};
        for (int j = 0; j < 4; ++j)
            SetBuiltinVector(device, kColors[j], colors[j][0], colors[j][1], colors[j][2], colors[j][3]);
        gShaderKeywords.Enable(VertexLightKeyword());
    }
    else
        gShaderKeywords.Disable(VertexLightKeyword());

    if (block.mainLight == nullptr)
    {
        // Without this the base pass would keep the colour of the light set before. Direction,
        // matrix, keyword and texture are left as they were.
        SetBuiltinVector(device, "_LightColor0", 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const Light& main = *block.mainLight;
    const Vector3f d = BackwardAxis(main);
    SetBuiltinVector(device, "_WorldSpaceLightPos0", d.x, d.y, d.z, 0.0f);
    SetLightMatrix(device, main);
    SetLightKeyword(main);
    SetLightColorAndTexture(main, 1.0f);
}

// The w of _WorldSpaceLightPos0 tells the two cases apart: 0 for a direction, 1 for a position.
// The fade acts through the light's colour alone.
void SetupForwardAddLight(const Light& light, float fade)
{
    GfxDevice& device = GetGfxDevice();
    if (light.GetType() == kLightDirectional)
    {
        const Vector3f d = BackwardAxis(light);
        SetBuiltinVector(device, "_WorldSpaceLightPos0", d.x, d.y, d.z, 0.0f);
    }
    else
    {
        const Vector3f& p = light.GetWorldPosition();
        SetBuiltinVector(device, "_WorldSpaceLightPos0", p.x, p.y, p.z, 1.0f);
    }
    SetLightMatrix(device, light);
    SetLightKeyword(light);
    SetLightColorAndTexture(light, fade);
}

// lightRect is in fractions of the viewport. For a viewport at (100, 50) sized 800 by 600, (0.25,
// 0.5, 0.5, 0.25) becomes (200, 300, 400, 150), and the offset moves its corner to (300, 350).
void SetLightScissorRect(const Rectf& lightRect, const Rectf& viewport, bool withoutOffset, GfxDevice& device)
{
    Rectf r(lightRect.x * viewport.width, lightRect.y * viewport.height, lightRect.width * viewport.width, lightRect.height * viewport.height);
    if (!withoutOffset)
    {
        r.x += viewport.x;
        r.y += viewport.y;
    }
    const RectInt i = RectfToRectInt(r);
    device.SetScissorRect(i.x, i.y, i.width, i.height);
}

void SetScissorEnabled(int enabled, const Rectf& rect, GfxDevice& device)
{
    // Any value other than 1 turns scissoring off and ignores rect, which is taken as pixels and
    // not as viewport fractions.
    if (enabled == 1)
    {
        const RectInt i = RectfToRectInt(rect);
        device.SetScissorRect(i.x, i.y, i.width, i.height);
    }
    else
        device.DisableScissor();
}
