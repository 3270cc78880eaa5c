// Lights: stored form, defaults and clamps, derived values, the main-light election and per-camera
// culling; render settings: stored form, fog values and the default spot cookie.
#include "CameraTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "External/ShaderScript/ShaderState.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace RecordTransferTest;

// Serves the bytes as one block from a mutable copy, because the block list takes non-const
// pointers. A read counts as failed if the transfer stops anywhere but the exact end of the data
// or if the cache was asked for bytes beyond it, so a short read is caught as well as an overrun.
bool ReadFails(const Bytes& bytes, Object& object)
{
    Bytes copy = bytes;
    uint8_t* blocks[] = {copy.data()};
    MemoryCacherReadBlocks source(blocks, copy.size(), copy.size());
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, copy.size(), 0);
    object.TransferRead(transfer);
    const bool outOfBounds = transfer.GetCache().IsOutOfBounds();
    return transfer.End() != copy.size() || outOfBounds;
}

// Behaviour part (no game object, enabled), then the light's settings in stored order.
Bytes LightFixture(float spotAngle, float softness, float fade, float bias)
{
    // The arguments are not in stored order: bias is the last parameter but is written before
    // softness and fade, right after the shadow strength. The type is stored as 0, which the
    // reading test expects back as a spot light. A new setting has to be inserted at its stored
    // position here, since the round-trip check compares whole byte strings.
    return Layout()
        .I32(0).I32(0).U8(1).Align()
        .I32(0)
        .F32(1.0f).F32(0.5f).F32(0.25f).F32(1.0f)
        .F32(2.0f)
        .F32(12.0f)
        .F32(spotAngle)
        .F32(5.0f)
        .I32(2).I32(-1).F32(0.75f).F32(bias).F32(softness).F32(fade)
        .I32(0).I32(0)
        .U8(1).U8(0).Align()
        .I32(0).I32(0)
        .I32(1)
        .U32(0x00000F0Fu)
        .I32(2)
        .bytes;
}

// Manager part (none), then fog, colours, references and strengths in stored order.
Bytes RenderSettingsFixture(float density)
{
    // Only the density varies, so a caller can store a value outside the range that
    // CheckConsistency keeps. Fog is on with mode 2, start 5 and end 50, and the fog tests below
    // depend on these numbers.
    return Layout()
        .U8(1).Align()
        .F32(0.1f).F32(0.2f).F32(0.3f).F32(1.0f)
        .I32(2)
        .F32(density)
        .F32(5.0f)
        .F32(50.0f)
        .F32(0.4f).F32(0.4f).F32(0.4f).F32(1.0f)
        .I32(0).I32(0)
        .F32(0.25f)
        .F32(0.5f)
        .I32(0).I32(0)
        .I32(0).I32(0)
        .bytes;
}

// Gives each test a new LightManager, so lights and the elected main light do not carry over.
// Objects come from MakeLight, MakeCamera and Make, which record them for TearDown; a test that
// puts an object into a manager slot must empty that slot itself before it ends.
class LightTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        // The manager is destroyed and created again before a light exists, because lights made
        // afterwards take part in this manager's election and culling. The 800 by 600 window fixes
        // the aspect that the cameras work with.
        DestroyLightManager();
        CreateLightManager();
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 800.0f, 600.0f));
    }
    void TearDown() override
    {
        // Game objects go first: their lights can hold cookies that were made with Make and sit in
        // m_Objects.
        for (GameObject* gameObject : m_Made)
            DestroyObjectChecked(gameObject);
        m_Made.clear();
        for (Object* object : m_Objects)
            DestroyObjectChecked(object);
        m_Objects.clear();
        // Leaves no device installed for the next test.
        SetGfxDevice(nullptr);
    }

    // Position, type and intensity go through the public setters, so the intensity is subject to
    // the usual 0 to 8 clamp. Range is left at its default of 10, which the culling test relies on
    // when it places lights.
    Light& MakeLight(int type, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f), float intensity = 1.0f)
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Light", "Transform", "Light", nullptr);
        m_Made.push_back(&gameObject);
        GetComponent<Transform>(gameObject)->SetPosition(position);
        Light& light = *GetComponent<Light>(gameObject);
        light.SetType(type);
        light.SetIntensity(intensity);
        return light;
    }

    // At the origin, looking down +z (its transform's forward), far clip 100.
    Camera& MakeCamera()
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        m_Made.push_back(&gameObject);
        Camera& camera = *GetComponent<Camera>(gameObject);
        camera.SetFar(100.0f);
        return camera;
    }

    // Makes an object that belongs to no game object. Reset is called by hand to give it the
    // default values that the tests compare against, and TearDown destroys it after the game
    // objects.
    template<class T>
    T& Make()
    {
        T* object = static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        object->Reset();
        m_Objects.push_back(object);
        return *object;
    }

    // Kept apart from m_Objects because destroying a game object takes its components with it,
    // while m_Objects holds free-standing objects that have to be destroyed one by one.
    std::vector<GameObject*> m_Made;
    std::vector<Object*> m_Objects;
};

// Round trip first, then clamping, then truncated input. The written bytes can equal the fixture
// because its values lie in range and CheckConsistency has not touched them.
TEST_F(LightTest, ReadsAndWritesTheFixtureClampsOnLoadAndRefusesItTruncated)
{
    Light& light = Make<Light>();
    const Bytes bytes = LightFixture(45.0f, 2.0f, 1.5f, 0.25f);
    ASSERT_EQ(Read(bytes, light), bytes.size());
    EXPECT_EQ(light.GetType(), kLightSpot);
    EXPECT_EQ(light.GetColor().g, 0.5f);
    EXPECT_EQ(light.GetIntensity(), 2.0f);
    EXPECT_EQ(light.GetRange(), 12.0f);
    EXPECT_EQ(light.GetSpotAngle(), 45.0f);
    EXPECT_EQ(light.GetShadows(), 2);
    EXPECT_EQ(light.GetShadowStrength(), 0.75f);
    EXPECT_TRUE(light.GetDrawHalo());
    EXPECT_EQ(light.GetRenderMode(), 1);
    EXPECT_EQ(light.GetCullingMask(), 0x00000F0Fu);
    EXPECT_EQ(light.GetLightmapping(), 2);
    EXPECT_EQ(Write(light), bytes);

    struct Case { float spot, softness, fade, bias, spotOut, softnessOut, fadeOut, biasOut; };
    // One case lies below the limits and one above them. The kept ranges are 1 to 179 for the spot
    // angle, 1 to 8 for softness, 0.1 to 5 for the fade and 0 to 10 for the bias, so a stored bias
    // of -1 becomes 0 and 11 becomes 10.
    for (const Case& c : {Case{0.0f, 0.5f, 0.0f, -1.0f, 1.0f, 1.0f, 0.1f, 0.0f}, Case{200.0f, 9.0f, 6.0f, 11.0f, 179.0f, 8.0f, 5.0f, 10.0f}})
    {
        Light& clamped = Make<Light>();
        Read(LightFixture(c.spot, c.softness, c.fade, c.bias), clamped);
        // The limits are applied by this explicit call after the read, so the four getters below
        // see the corrected values.
        clamped.CheckConsistency();
        EXPECT_EQ(clamped.GetSpotAngle(), c.spotOut);
        EXPECT_EQ(clamped.GetShadowSettings().m_Softness, c.softnessOut);
        EXPECT_EQ(clamped.GetShadowSettings().m_SoftnessFade, c.fadeOut);
        EXPECT_EQ(clamped.GetShadowSettings().m_Bias, c.biasOut);
    }
    // The cuts fall inside the second integer, among the light's own settings, and just before the
    // final integer. The last one shows that losing a single trailing field is enough to be
    // refused.
    for (size_t cut : {size_t(5), size_t(40), bytes.size() - 4})
    {
        Light& other = Make<Light>();
        ConsoleOutput quiet;
        EXPECT_TRUE(ReadFails(Bytes(bytes.begin(), bytes.begin() + long(cut)), other)) << cut;
    }
    EXPECT_NE(DescribeTypeTree(light, sizeof(Light)).find("ShadowSettings m_Shadows"), std::string::npos);
}

// The light is free-standing, so these values come from Reset and the setters alone.
TEST_F(LightTest, DefaultsSettersClampsAndDerivedValues)
{
    Light& light = Make<Light>();
    EXPECT_EQ(light.GetType(), kLightPoint);
    EXPECT_EQ(light.GetIntensity(), 1.0f);
    EXPECT_EQ(light.GetRange(), 10.0f);
    EXPECT_EQ(light.GetSpotAngle(), 30.0f);
    EXPECT_EQ(light.GetCookieSize(), 10.0f);
    EXPECT_EQ(light.GetRenderMode(), kLightRenderModeAuto);
    EXPECT_EQ(light.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(light.GetLightmapping(), kLightmappingAuto);
    EXPECT_EQ(light.GetShadows(), 0);
    EXPECT_EQ(light.GetShadowSettings().m_Bias, 0.05f);
    EXPECT_EQ(light.GetShadowSettings().m_Softness, 4.0f);
    EXPECT_EQ(light.GetShadowSettings().m_SoftnessFade, 1.0f);
    EXPECT_EQ(light.GetShadowSettings().m_Resolution, -1);
    // Both values belong to half of the default 30 degree angle: cot 15° is 3.732 and 1 / cos 15°
    // is 1.035.
    EXPECT_NEAR(light.GetCotanHalfSpotAngle(), 3.7320508f, 1e-5f);
    EXPECT_NEAR(light.GetInvCosHalfSpotAngle(), 1.0352762f, 1e-6f);

    // Intensity is held between 0 and 8, range has a lower bound of 0, and the spot angle stops at
    // 179, the same upper limit that CheckConsistency applies.
    light.SetIntensity(9.0f);
    EXPECT_EQ(light.GetIntensity(), 8.0f);
    light.SetIntensity(-1.0f);
    EXPECT_EQ(light.GetIntensity(), 0.0f);
    light.SetRange(-3.0f);
    EXPECT_EQ(light.GetRange(), 0.0f);
    light.SetSpotAngle(500.0f);
    EXPECT_EQ(light.GetSpotAngle(), 179.0f);

    // The final colour: linear channels in linear colour space, alpha never converted.
    light.SetIntensity(2.0f);
    // The final colour is colour times intensity: 0.5 x 2 gives 1.0 for red and likewise for
    // alpha.
    light.SetColor(ColorRGBAf(0.5f, 1.0f, 0.0f, 0.5f));
    EXPECT_EQ(light.GetFinalColor().r, 1.0f);
    EXPECT_EQ(light.GetFinalColor().a, 1.0f);
    // The colour space is global state, so it is remembered here and put back below. The checks in
    // between are EXPECTs, which do not leave the test early, so the restore still runs when one
    // of them fails.
    const int colorSpace = GetActiveColorSpace();
    SetActiveColorSpace(kLinearColorSpace);
    // The colour is set again after the switch so that the final colour is derived in the new
    // space. A stored 0.5 is about 0.214 in linear terms, doubled by the intensity to about 0.428,
    // while alpha stays at 0.5 x 2.
    light.SetColor(ColorRGBAf(0.5f, 1.0f, 0.0f, 0.5f));
    EXPECT_NEAR(light.GetFinalColor().r, 2.0f * 0.214f, 0.002f);
    EXPECT_EQ(light.GetFinalColor().a, 1.0f);
    SetActiveColorSpace(colorSpace);

    // Attenuation at the range's fractions.
    light.SetRange(10.0f);
    // The factor is 25 divided by the squared range: 25 / 100 = 0.25. A squared distance of 4 then
    // gives 1 / (1 + 0.25 x 4) = 0.5.
    EXPECT_FLOAT_EQ(light.GetQuadAttenuation(), 0.25f);
    EXPECT_FLOAT_EQ(light.AttenuateSquaredDistance(4.0f), 0.5f);
    // The normalized form takes squared distance over squared range, so the factor is 25 whatever
    // the range: 1 / (1 + 25 x 0.5) = 1 / 13.5. At 0.82 the plain curve gives 1 / 21.5, and an
    // extra factor of 0.5 fades it toward the edge. Beyond 1 the result is exactly 0.
    EXPECT_FLOAT_EQ(Light::AttenuateNormalized(0.5f), 1.0f / 13.5f);
    EXPECT_FLOAT_EQ(Light::AttenuateNormalized(0.82f), 1.0f / 21.5f * 0.5f);
    EXPECT_EQ(Light::AttenuateNormalized(1.5f), 0.0f);
}

// Follows one light of each type through accepted and refused cookies, and checks how the texture,
// the keyword number and the matrix mode follow from the cookie that is actually held.
TEST_F(LightTest, CookiesKeywordsAndTheDefaultSpotCookie)
{
    RenderSettings& settings = Make<RenderSettings>();
    // The settings must sit in their slot before a light asks for its texture, because a spot
    // light without its own cookie falls back to the spot cookie stored there.
    SetManagerInSlot(kRenderSettingsSlot, &settings);
    Texture2D& soft = Make<Texture2D>();
    soft.InitTexture(16, 16, kTexFormatAlpha8, 0);
    settings.SetSpotCookie(&soft);
    Texture2D& wide = Make<Texture2D>();
    wide.InitTexture(128, 64, kTexFormatAlpha8, 0);
    Cubemap& cube = Make<Cubemap>();
    cube.InitCubemap(8, 8, kTexFormatRGBA32, false);

    Light& spot = MakeLight(kLightSpot);
    EXPECT_EQ(spot.GetLightTexture(), &soft);
    LogCapture log;
    // A 128 by 64 texture is refused with a message, and the light keeps no cookie, so the default
    // texture still applies.
    spot.SetCookie(&wide);
    EXPECT_EQ(log.Count("Spotlight cookies must be square (width and height must be equal)"), 1);
    EXPECT_EQ(spot.GetCookie(), nullptr);
    EXPECT_EQ(spot.GetLightTexture(), &soft);
    EXPECT_EQ(spot.GetLightKeyword(), 0);
    EXPECT_EQ(spot.GetLightMatrixMode(), kLightMatrixSpot);

    Light& point = MakeLight(kLightPoint);
    point.SetCookie(&soft);
    EXPECT_EQ(point.GetCookie(), nullptr) << "a point light takes cube cookies only";
    EXPECT_EQ(point.GetLightKeyword(), 3);
    // With a cube cookie the point light moves from keyword 3 to 4. The directional light below
    // makes the same kind of step, from 1 to 2, and also changes its matrix mode.
    point.SetCookie(&cube);
    EXPECT_EQ(point.GetLightKeyword(), 4);
    EXPECT_EQ(point.GetLightTexture(), &cube);

    Light& sun = MakeLight(kLightDirectional);
    EXPECT_EQ(sun.GetLightKeyword(), 1);
    EXPECT_EQ(sun.GetLightMatrixMode(), kLightMatrixDirectional);
    sun.SetCookie(&cube);
    EXPECT_EQ(sun.GetCookie(), nullptr);
    sun.SetCookie(&soft);
    EXPECT_EQ(sun.GetLightKeyword(), 2);
    EXPECT_EQ(sun.GetLightMatrixMode(), kLightMatrixDirectionalCookie);
    // Still one message after the other refusals: giving a point light a 2D texture, or a
    // directional light a cubemap, does not report the square rule.
    const int squareErrors = log.Count("Spotlight cookies must be square (width and height must be equal)");
    // The slot holds a plain pointer, so it is emptied before TearDown destroys the settings.
    SetManagerInSlot(kRenderSettingsSlot, nullptr);
    EXPECT_EQ(squareErrors, 1);
}

// Walks the election through one change at a time. The score seen here is the intensity, times 16
// with shadows, and the order of the steps matters because each expectation builds on the state
// left by the previous ones.
TEST_F(LightTest, TheMainLightIsTheBrightestDirectionalLight)
{
    LightManager& manager = GetLightManager();
    Light& first = MakeLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f), 1.0f);
    Light& equal = MakeLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(manager.GetMainLight(), &first) << "an equal score never displaces the main light";
    EXPECT_FLOAT_EQ(manager.GetMainLightScore(), 1.0f);

    // Intensity 8 would beat both directional lights, but a point light does not stand for
    // election.
    Light& point = MakeLight(kLightPoint, Vector3f(0.0f, 0.0f, 0.0f), 8.0f);
    EXPECT_EQ(manager.GetMainLight(), &first);
    equal.SetShadows(1);
    EXPECT_EQ(manager.GetMainLight(), &equal) << "shadows multiply the score by 16";
    EXPECT_FLOAT_EQ(manager.GetMainLightScore(), 16.0f);
    // The score falls to 0.05 x 16 = 0.8, just below the 1.0 of the first light, so the shadow
    // factor alone no longer wins.
    equal.SetIntensity(0.05f);
    EXPECT_EQ(manager.GetMainLight(), &first) << "a dimmed main light is re-elected against the others";

    // Two brighter directional lights that must stay out: one is marked not important, the other
    // is baked only and actually lightmapped. Touching the colour afterwards checks that a later
    // change does not bring the excluded light back in.
    Light& vertexOnly = MakeLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f), 8.0f);
    vertexOnly.SetRenderMode(kLightRenderModeNotImportant);
    vertexOnly.SetColor(ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    Light& baked = MakeLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f), 0.5f);
    baked.SetLightmapping(kLightmappingBakedOnly);
    baked.SetIntensity(8.0f);
    baked.SetActuallyLightmapped(true);
    EXPECT_EQ(manager.GetMainLight(), &first);

    // The next best candidate is the dimmed light at 0.8, although both excluded lights have
    // intensity 8. With that one disabled too there is no main light, and the result is null.
    first.SetEnabled(false);
    EXPECT_EQ(manager.GetMainLight(), &equal);
    equal.SetEnabled(false);
    EXPECT_EQ(manager.GetMainLight(), nullptr);
    EXPECT_EQ(manager.GetLights(kLightPoint, 0), std::vector<Light*>{&point});
    // The second argument of GetLights is a layer index and the mask is a bit set: 2 has only bit
    // 1, so the light no longer matches layer 0.
    point.SetCullingMask(2);
    EXPECT_TRUE(manager.GetLights(kLightPoint, 0).empty());
}

// Runs the same scene directly and as a job and requires identical results. The scene holds eight
// lights, of which five reach the active list.
TEST_F(LightTest, CullingFlagsAndTheJobMatchesTheDirectRun)
{
    QualitySettings& quality = Make<QualitySettings>();
    SetManagerInSlot(kQualitySettingsSlot, &quality);
    quality.SetShadowDistance(50.0f);
    quality.SetShadowProjection(0);
    Camera& camera = MakeCamera();
    // The scheduler has to exist before the first culling run that is started as a job, and it is
    // destroyed at the end of the test.
    CreateJobScheduler(2);

    Light& sun = MakeLight(kLightDirectional);
    Light& near = MakeLight(kLightPoint, Vector3f(0.0f, 0.0f, 10.0f));
    // The default range of 10 reaches back only to z = 105, past the far plane at 100. The light
    // stays in the list but is flagged as neither visible nor in shadow range.
    Light& beyondFar = MakeLight(kLightPoint, Vector3f(0.0f, 0.0f, 115.0f));
    // The dim, the masked and the area light are the three that are dropped from the list
    // altogether.
    Light& dim = MakeLight(kLightPoint, Vector3f(0.0f, 0.0f, 10.0f), 0.005f);
    Light& masked = MakeLight(kLightPoint, Vector3f(0.0f, 0.0f, 10.0f));
    masked.SetCullingMask(0);
    Light& area = MakeLight(kLightArea, Vector3f(0.0f, 0.0f, 10.0f));
    // In view, but its nearest reach of 80 - 10 = 70 lies past the shadow distance of 50, and
    // being lightmapped it is not wanted as a pixel light.
    Light& bakedSpot = MakeLight(kLightSpot, Vector3f(0.0f, 0.0f, 80.0f));
    bakedSpot.SetActuallyLightmapped(true);
    // Out of view, yet within 50 units of the camera, so it still counts as inside the shadow
    // range.
    Light& behind = MakeLight(kLightPoint, Vector3f(0.0f, 0.0f, -30.0f));
    (void)dim;
    (void)area;

    ShadowCullData data;
    SetupShadowCullData(camera, camera.GetPosition(), data);
    EXPECT_EQ(data.shadowDistance, 50.0f);
    LightManager& manager = GetLightManager();
    manager.StartLightCulling(data, false);
    EXPECT_TRUE(manager.AreResultsReady());
    // Copied by value, because EndLightCulling empties the manager's list and the job run is
    // compared with this result later.
    const dynamic_array<ActiveLight> direct = manager.GetActiveLights();
    ASSERT_EQ(direct.size(), 5u);
    struct Expected { Light* light; bool shadowRange; bool pixel; };
    const Expected expected[] = {{&sun, true, true}, {&near, true, true}, {&beyondFar, false, false},
                                 {&bakedSpot, false, false}, {&behind, true, false}};
    for (size_t i = 0; i < direct.size(); ++i)
    {
        EXPECT_EQ(direct[i].light, expected[i].light) << i;
        EXPECT_EQ(direct[i].insideShadowRange, expected[i].shadowRange) << i;
        EXPECT_EQ(direct[i].isVisibleInPrepass, expected[i].pixel) << i;
    }
    // A directional light has no depth along the view, so it gets minus infinity. The point
    // light's depth is its distance along +z.
    EXPECT_EQ(direct[0].visibleDepth, -std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(direct[1].visibleDepth, 10.0f);
    // The screen rectangles are left on the lights themselves, not in the active list: full width
    // for the sun, zero for the light beyond the far plane.
    EXPECT_EQ(sun.GetScreenRect().width, 1.0f);
    EXPECT_GT(near.GetScreenRect().width, 0.5f);
    EXPECT_EQ(beyondFar.GetScreenRect().width, 0.0f);
    manager.EndLightCulling();
    EXPECT_TRUE(manager.GetActiveLights().empty());
    EXPECT_FALSE(manager.IsCullingStarted());

    manager.StartLightCulling(data, true);
    EXPECT_TRUE(manager.IsCullingAsJob());
    // The results of a job may be read only after this wait.
    manager.WaitForLightCulling();
    ASSERT_TRUE(manager.AreResultsReady());
    const dynamic_array<ActiveLight>& job = manager.GetActiveLights();
    ASSERT_EQ(job.size(), direct.size());
    for (size_t i = 0; i < job.size(); ++i)
    {
        EXPECT_EQ(job[i].light, direct[i].light);
        EXPECT_EQ(job[i].insideShadowRange, direct[i].insideShadowRange);
        EXPECT_EQ(job[i].isVisibleInPrepass, direct[i].isVisibleInPrepass);
        EXPECT_EQ(job[i].visibleDepth, direct[i].visibleDepth);
    }
    manager.EndLightCulling();

    // Ending a job that was never waited for finishes it first.
    manager.StartLightCulling(data, true);
    manager.EndLightCulling();
    EXPECT_FALSE(manager.IsCullingAsJob());

    // The distance was copied into data by the earlier set-up, so data must be filled again for
    // the change to count. With a distance of 0 only the directional light remains inside the
    // shadow range.
    quality.SetShadowDistance(0.0f);
    SetupShadowCullData(camera, camera.GetPosition(), data);
    manager.StartLightCulling(data, false);
    for (const ActiveLight& active : manager.GetActiveLights())
        EXPECT_EQ(active.insideShadowRange, active.light == &sun);
    manager.EndLightCulling();
    SetManagerInSlot(kQualitySettingsSlot, nullptr);
    DestroyJobScheduler();
}

// Checks the numbers behind sphere culling. The quality distance of 150 is cut to the far clip of
// 100, which makes the far plane scale 1.
TEST_F(LightTest, ShadowSetUpValues)
{
    QualitySettings& quality = Make<QualitySettings>();
    SetManagerInSlot(kQualitySettingsSlot, &quality);
    quality.SetShadowDistance(150.0f);
    quality.SetShadowProjection(1);
    Camera& camera = MakeCamera();
    camera.SetFov(60.0f);
    ShadowCullData data;
    SetupShadowCullData(camera, camera.GetPosition(), data);
    EXPECT_EQ(data.shadowDistance, 100.0f);
    EXPECT_FLOAT_EQ(data.farPlaneScale, 1.0f);
    EXPECT_TRUE(data.useSphereCulling);
    // At a field of view of 60 the offset is 0.26667, so the centre lies 26.667 ahead of the
    // camera and the radius is 100 - 26.667 = 73.333. The sphere thus ends exactly at the shadow
    // distance.
    EXPECT_NEAR(data.shadowCullRadius, 73.333f, 0.001f);
    EXPECT_NEAR(data.shadowCullCenter.z, 26.667f, 0.001f);
    // The values fit 0.4 x (1 - fov / 180) with a floor of 0: 60 gives 0.4 x 2/3 = 0.26667, and
    // 200 would be negative and gives 0.
    for (auto [fov, offset] : std::vector<std::pair<float, float>>{{200.0f, 0.0f}, {0.0f, 0.4f}, {60.0f, 0.26667f}})
    {
        camera.SetFov(fov);
        EXPECT_NEAR(CalculateShadowSphereOffset(camera), offset, 1e-5f) << fov;
    }
    SetManagerInSlot(kQualitySettingsSlot, nullptr);
}

TEST_F(LightTest, RenderSettingsStoredFormFogAndAmbient)
{
    // The device is installed before the settings are used, since the fog setters write their
    // values into its built-in shader parameters.
    FakeGfxDevice device;
    SetGfxDevice(&device);
    RenderSettings& settings = Make<RenderSettings>();
    const Bytes bytes = RenderSettingsFixture(2.0f);
    ASSERT_EQ(Read(bytes, settings), bytes.size());
    EXPECT_TRUE(settings.GetUseFog());
    EXPECT_EQ(settings.GetFogMode(), kFogExp);
    EXPECT_EQ(settings.GetLinearFogEnd(), 50.0f);
    EXPECT_EQ(settings.GetHaloStrength(), 0.25f);
    EXPECT_EQ(Write(settings), bytes);
    // The density of 2 survives reading and writing and drops to 1 only in this call, which is why
    // the byte comparison comes first.
    settings.CheckConsistency();
    EXPECT_EQ(settings.GetFogDensity(), 1.0f);
    for (size_t cut : {size_t(3), size_t(30), bytes.size() - 4})
    {
        RenderSettings& other = Make<RenderSettings>();
        ConsoleOutput quiet;
        EXPECT_TRUE(ReadFails(Bytes(bytes.begin(), bytes.begin() + long(cut)), other)) << cut;
    }

    // Fetches the four floats last written for a built-in vector, so the checks see what shaders
    // would receive and not what the settings object stores.
    auto vector = [&](const char* name) {
        const float* v = device.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()];
        return std::vector<float>(v, v + 4);
    };
    settings.SetFogDensity(0.01f);
    EXPECT_EQ(GetSceneFogMode(), kFogExp);
    EXPECT_EQ(vector("vezer_FogStart"), std::vector<float>(4, 5.0f));
    EXPECT_EQ(vector("vezer_FogDensity"), std::vector<float>(4, 0.01f));
    EXPECT_EQ(vector("vezer_FogColor"), (std::vector<float>{0.1f, 0.2f, 0.3f, 1.0f}));
    // Density times distance is 0.01 x 100 = 1, and 1 - exp(-1²) is about 0.632. A linear ramp
    // from 5 to 50 would already give 1 at this distance, so the next check tells the two formulas
    // apart.
    EXPECT_NEAR(settings.GetFogFactor(100.0f), 1.0f - std::exp(-1.0f), 1e-6f);
    settings.SetFogMode(kFogLinear);
    EXPECT_NEAR(settings.GetFogFactor(100.0f), 0.632f, 0.001f) << "every fog mode fades by the squared exponential";
    settings.SetFogDensity(2.0f);
    EXPECT_EQ(settings.GetFogDensity(), 2.0f) << "setters do not clamp";

    settings.SetUseFog(false);
    EXPECT_EQ(GetSceneFogMode(), 0);
    EXPECT_EQ(settings.GetFogFactor(100.0f), 0.0f);
    // With fog off the start and end are pushed far out and the density is zeroed, so a shader
    // that still reads these values gets no fog at ordinary distances.
    EXPECT_EQ(vector("vezer_FogStart"), std::vector<float>(4, 10000.0f));
    EXPECT_EQ(vector("vezer_FogEnd"), std::vector<float>(4, 20000.0f));
    EXPECT_EQ(vector("vezer_FogDensity"), std::vector<float>(4, 0.0f));
    // Holds only while the active colour space leaves the stored 0.4 unconverted, one reason why a
    // test that switches the space has to restore it.
    EXPECT_EQ(settings.GetAmbientLightInActiveColorSpace().r, 0.4f);
}
} // namespace
