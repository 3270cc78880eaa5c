// Lens flares: image layouts, the quads of a flare, slots and fades over frames, the components'
// registrations, stored forms (a corrupt flare loads empty), and a flare fading in on the real
// OpenGL ES 2.0 device.
#include "RenderPathsGLES20TestSupport.h"

#include "CameraTestSupport.h"
#include "Common/TransferTestSupport.h"
#include "Common/FixedClockForTests.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>

#include <optional>

#include "Common/FixedClockForTests.h"

using namespace RenderPathsTest;

namespace
{
using namespace RecordTransferTest;

// The position runs along the line from the flare towards the centre of the view, and the four
// switches are kept as bytes, as in the stored form.
FlareElement Element(uint32_t image, float position, float size, const ColorRGBAf& color, bool useLight, bool rotate,
                     bool zoom, bool fade)
{
    return {image, position, size, color, uint8_t(useLight), uint8_t(rotate), uint8_t(zoom), uint8_t(fade)};
}

// Tests leave what they make to TearDown. Game objects are kept by pointer, so a test must not
// destroy one itself; loose objects are kept by instance ID, so one that is already gone is
// skipped.
class FlareTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void TearDown() override
    {
        // Game objects go before the loose objects, so that no lens flare or light still names a
        // flare asset that has been destroyed.
        for (GameObject* gameObject : m_Made)
            DestroyObjectChecked(gameObject);
        m_Made.clear();
        for (int id : m_Objects)
            if (Object* object = FindObjectByInstanceID(id))
                DestroyObjectNow(object);
        m_Objects.clear();
    }
    Flare& NewFlare()
    {
        auto* flare = static_cast<Flare*>(CreateObjectOfClass(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Reset gives the defaults that the stored form test relies on: layout 0, one element of
        // size 0.5 and fog on.
        flare->Reset();
        m_Objects.push_back(flare->GetInstanceID());
        return *flare;
    }
    // A perspective camera at the origin looking along +z.
    Camera& MakeCamera()
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
        m_Made.push_back(&gameObject);
        Camera& camera = *GetComponent<Camera>(gameObject);
        camera.SetNear(0.5f);
        camera.SetFar(100.0f);
        camera.SetAspect(1.0f);
        return camera;
    }
    std::vector<GameObject*> m_Made;
    std::vector<int> m_Objects;
};
} // namespace

TEST_F(FlareTest, ImagesLieWhereTheirLayoutPutsThem)
{
    struct Case
    {
        int layout;
        uint32_t image;
        // Layouts 2 to 5 are even grids of 1, 2, 3 and 4 cells a side: image 5 of layout 4 is
        // column 2, row 1, so it starts at (2/3, 1/3). Layouts 0 and 1 give image 0 the half with
        // the lower v and pack smaller cells into the other. In layout 1, image 10 is the eighth
        // of the quarter by eighth cells that start at image 3: column 1, row 3, so u = 0.5 + 0.25
        // and v = 0.5 + 3 x 0.125 = 0.875.
        FlareImageRect expected;
    } cases[] = {
        {0, 0, {0.0f, 0.0f, 1.0f, 0.5f}},        {0, 1, {0.0f, 0.5f, 0.5f, 0.75f}},      {0, 4, {0.5f, 0.75f, 1.0f, 1.0f}},
        {1, 0, {0.0f, 0.0f, 1.0f, 0.5f}},        {1, 2, {0.0f, 0.75f, 0.5f, 1.0f}},      {1, 10, {0.75f, 0.875f, 1.0f, 1.0f}},
        {1, 3, {0.5f, 0.5f, 0.75f, 0.625f}},     {2, 0, {0.0f, 0.0f, 1.0f, 1.0f}},       {3, 3, {0.5f, 0.5f, 1.0f, 1.0f}},
        {4, 5, {2.0f / 3, 1.0f / 3, 1.0f, 2.0f / 3}}, {5, 15, {0.75f, 0.75f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        // Zero half texels leave the bare rectangle, so the table can hold plain fractions.
        const FlareImageRect r = GetFlareImageRect(c.layout, c.image, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(c.expected.uMin, r.uMin) << c.layout << "/" << c.image;
        EXPECT_FLOAT_EQ(c.expected.vMin, r.vMin) << c.layout << "/" << c.image;
        EXPECT_FLOAT_EQ(c.expected.uMax, r.uMax) << c.layout << "/" << c.image;
        EXPECT_FLOAT_EQ(c.expected.vMax, r.vMax) << c.layout << "/" << c.image;
    }
    // The half texel insets every side.
    const FlareImageRect inset = GetFlareImageRect(1, 10, 0.01f, 0.02f);
    // The minimum sides move up and the maximum sides down: u from 0.75 + 0.01 to 1 - 0.01, v from
    // 0.875 + 0.02 to 1 - 0.02.
    EXPECT_FLOAT_EQ(0.76f, inset.uMin);
    EXPECT_FLOAT_EQ(0.895f, inset.vMin);
    EXPECT_FLOAT_EQ(0.99f, inset.uMax);
    EXPECT_FLOAT_EQ(0.98f, inset.vMax);
}

TEST_F(FlareTest, ElementsSitOnTheLineToTheCentreWithTheirSizesAndColours)
{
    Flare& flare = NewFlare();
    flare.SetTextureLayout(2);
    flare.GetElements() = {
        Element(0, 0.5f, 10.0f, ColorRGBAf(1, 0.5f, 0.25f, 1), true, false, false, false), // light colour, no fade
        Element(0, 0.0f, 10.0f, ColorRGBAf(1, 1, 1, 1), false, true, true, true),           // rotated, zoomed, fades
    };
    // Four vertices for each element, in element order, so the second element starts at quads[4].
    FlareVertex quads[8];
    // At the exact centre the direction is (1, 0): a rotated element's corners lie on the axes.
    BuildFlareQuads(flare, Vector3f(0, 0, -10), 0.5f, ColorRGBAf(0.5f, 1, 1, 1), 0.0f, 0.0f, quads);
    // Element colour times light colour: (1, 0.5, 0.25) x (0.5, 1, 1) = (0.5, 0.5, 0.25), or 128,
    // 128, 64. The brightness of 0.5 is left out because this element does not fade.
    EXPECT_EQ(ColorRGBA32(128, 128, 64, 255), quads[0].color) << "light colour kept at full brightness";
    // h = 10 x -10 x 0.01 = -1, not zoomed: corners at (-1, -1) ... around the centre.
    EXPECT_EQ(Vector3f(1, 1, -10), quads[0].position);
    // The depth is a factor of the extent: at -20 the quad would be twice as wide, which keeps its
    // size on screen the same under perspective.
    EXPECT_EQ(Vector3f(-1, 1, -10), quads[1].position);
    EXPECT_EQ(Vector2f(1, 1), quads[0].uv);
    EXPECT_EQ(Vector2f(0, 1), quads[1].uv);
    EXPECT_EQ(Vector2f(0, 0), quads[2].uv);
    // Zoomed by the brightness: h = -0.5; rotated: a = 0, b = 1.4 h.
    EXPECT_EQ(ColorRGBA32(128, 128, 128, 128), quads[4].color);
    // b = 1.4 x -0.5 = -0.7, and the first corner lies at -b on the x axis. The factor is 1.4 and
    // not the square root of 2: that would give 0.7071, well outside the tolerance.
    EXPECT_NEAR(0.7f, quads[4].position.x, 1e-6f);
    EXPECT_NEAR(0.0f, quads[4].position.y, 1e-6f);
    EXPECT_NEAR(0.0f, quads[5].position.x, 1e-6f);
    EXPECT_NEAR(0.7f, quads[5].position.y, 1e-6f);

    // Off the centre the line runs from the point to the centre: position 0.5 sits half way.
    BuildFlareQuads(flare, Vector3f(4, 2, -10), 1.0f, ColorRGBAf(1, 1, 1, 1), 0.0f, 0.0f, quads);
    // Corners 0 and 2 are opposite each other, so their mean is the centre of the quad: (4, 2) x
    // (1 - 0.5) = (2, 1).
    const Vector3f centre = (quads[0].position + quads[2].position) * 0.5f;
    EXPECT_NEAR(2.0f, centre.x, 1e-5f);
    EXPECT_NEAR(1.0f, centre.y, 1e-5f);
}

TEST_F(FlareTest, SlotsAreReusedAndFadesFollowVisibilityFrameByFrame)
{
    // A manager of the test's own, so that slots start at 0 whatever the engine's manager holds.
    FlareManager manager;
    Camera& camera = MakeCamera();
    const int a = manager.AddFlare(), b = manager.AddFlare();
    EXPECT_EQ(0, a);
    EXPECT_EQ(1, b);
    // The camera is added after the flares and still gets a fade for each slot that exists by
    // then.
    manager.AddCamera(camera);
    ASSERT_NE(nullptr, manager.GetFades(camera));
    EXPECT_EQ(2u, manager.GetFades(camera)->size());
    // In front of the camera, on layer 0; the second on a layer it ignores.
    manager.UpdateFlare(a, nullptr, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 1u, 6u);
    // The ignore mask 6 has bits 1 and 2 set. The first flare's layer bit is 1, and 1 & 6 = 0, so
    // it is followed; here the bit is 4, and 4 & 6 is not 0.
    manager.UpdateFlare(b, nullptr, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 1u << 2, 6u);
    const float frame = 1.0f / 30.0f;
    // A visible flare gains 3 a second, which is 0.1 for a frame of 1/30 s, so nine frames reach
    // 0.9.
    for (int i = 0; i < 9; ++i)
        manager.UpdateVisibility(camera, frame);
    EXPECT_NEAR(0.9f, (*manager.GetFades(camera))[0], 1e-5f);
    manager.UpdateVisibility(camera, frame);
    EXPECT_NEAR(1.0f, (*manager.GetFades(camera))[0], 1e-5f) << "full after a third of a second";
    manager.UpdateVisibility(camera, frame);
    // An eleventh step would give 1.1, so an exact 1 shows that the fade is clamped; the tenth
    // value may still carry rounding from the sums.
    EXPECT_EQ(1.0f, (*manager.GetFades(camera))[0]);
    EXPECT_EQ(0.0f, (*manager.GetFades(camera))[1]) << "its own layer is ignored: never updated";

    // Out of view (to the side): fades out in two thirds of a second.
    manager.UpdateFlare(a, nullptr, Vector3f(50, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 1u, 6u);
    // Fading out runs at half the speed, 0.05 a frame: ten frames take the fade from 1 to 0.5 and
    // ten more to 0.
    for (int i = 0; i < 10; ++i)
        manager.UpdateVisibility(camera, frame);
    EXPECT_NEAR(0.5f, (*manager.GetFades(camera))[0], 1e-5f);
    for (int i = 0; i < 10; ++i)
        manager.UpdateVisibility(camera, frame);
    EXPECT_NEAR(0.0f, (*manager.GetFades(camera))[0], 1e-5f);

    // A freed slot is taken again with its fade back at 0; a directional flare is always a candidate.
    manager.RemoveFlare(a);
    EXPECT_EQ(a, manager.AddFlare());
    // For a directional flare the vector is a direction. Taken as a point, (0, 0, -1) would lie
    // behind the camera and the fade could not rise to 0.1.
    manager.UpdateFlare(a, nullptr, Vector3f(0, 0, -1), true, 1.0f, ColorRGBAf(1, 1, 1, 1), 1u, 6u);
    manager.UpdateVisibility(camera, frame);
    EXPECT_NEAR(0.1f, (*manager.GetFades(camera))[0], 1e-5f);
    // Slots 0 and 1 are both in use, so this add returns 2, and the fades of a camera that is
    // already registered grow with it.
    EXPECT_EQ(3u, manager.AddFlare() + 1);
    EXPECT_EQ(3u, manager.GetFades(camera)->size());
    manager.RemoveCamera(camera);
    EXPECT_EQ(nullptr, manager.GetFades(camera));
}

TEST_F(FlareTest, LensFlaresAndLightsKeepTheirSlotsInStep)
{
    Flare& flare = NewFlare();
    GameObject& holder = CreateGameObjectWithComponents("Sun glare", "Transform", "LensFlare", nullptr);
    m_Made.push_back(&holder);
    LensFlare& lens = *GetComponent<LensFlare>(holder);
    // The handle for no slot is -1, since 0 is a valid flare slot; halo handles use 0 for none.
    ASSERT_NE(-1, lens.GetHandle());
    // The slot is remembered because the handle turns to -1 on disabling, while the freed entry is
    // still looked at below.
    const int slot = lens.GetHandle();
    // Without a flare asset the slot is kept but names none.
    EXPECT_EQ(0, GetFlareManager().GetEntries()[size_t(slot)].flare);
    lens.SetFlare(&flare);
    lens.SetBrightness(0.5f);
    GetTransformOf(holder)->SetPosition(Vector3f(1, 2, 3));
    // Nothing asks for an update after the move above, so the new position in the entry shows that
    // the component follows its transform.
    const FlareEntry& entry = GetFlareManager().GetEntries()[size_t(slot)];
    EXPECT_EQ(flare.GetInstanceID(), entry.flare);
    EXPECT_EQ(0.5f, entry.brightness);
    EXPECT_EQ(Vector3f(1, 2, 3), entry.position);
    EXPECT_EQ(6u, entry.ignoreLayers);
    lens.SetDirectional(true);
    lens.UpdateFlare();
    EXPECT_TRUE(GetFlareManager().GetEntries()[size_t(slot)].directional);
    // The entry now holds the direction instead of the place (1, 2, 3): the unrotated transform's
    // forward axis, whose z is 1.
    EXPECT_NEAR(1.0f, GetFlareManager().GetEntries()[size_t(slot)].position.z, 1e-6f);
    lens.SetEnabled(false);
    EXPECT_EQ(-1, lens.GetHandle());
    // A freed entry stays in the list and is marked unused, so the slot numbers held by other
    // flares keep their meaning.
    EXPECT_FALSE(GetFlareManager().GetEntries()[size_t(slot)].used);

    GameObject& lamp = CreateGameObjectWithComponents("Lamp", "Transform", "Light", nullptr);
    m_Made.push_back(&lamp);
    Light& light = *GetComponent<Light>(lamp);
    // A light takes a slot once it is given a flare, whereas a lens flare component holds one even
    // without an asset.
    EXPECT_EQ(-1, light.GetFlareHandle());
    light.SetFlare(PPtr<Object>(&flare));
    ASSERT_NE(-1, light.GetFlareHandle());
    EXPECT_EQ(6u, GetFlareManager().GetEntries()[size_t(light.GetFlareHandle())].ignoreLayers);
    const int lightSlot = light.GetFlareHandle();
    light.SetEnabled(false);
    EXPECT_EQ(-1, light.GetFlareHandle());
    EXPECT_FALSE(GetFlareManager().GetEntries()[size_t(lightSlot)].used);
}

TEST_F(FlareTest, StoredFormsAndACorruptFlareLoadsEmpty)
{
    Flare& flare = NewFlare();
    flare.SetName("Glint");
    // Name, texture, layout, one element, fog.
    const Bytes fresh = Layout().String("Glint").I32(0).I32(0).I32(0).U32(1)
                            .U32(0).F32(0).F32(0.5f).F32(1).F32(1).F32(1).F32(0).U8(1).U8(0).U8(1).U8(1)
                            .U8(1).bytes;
    // One element takes 32 bytes: the image index, position and size, four colour floats and four
    // switch bytes. The fog switch follows the whole block.
    EXPECT_EQ(fresh, Write(flare));
    const Bytes two = Layout().String("Two").I32(0).I32(0).I32(4).U32(2)
                          .U32(5).F32(0.25f).F32(2).F32(1).F32(0).F32(0).F32(1).U8(0).U8(1).U8(0).U8(7)
                          .U32(1).F32(1).F32(3).F32(0).F32(1).F32(0).F32(1).U8(1).U8(1).U8(1).U8(1)
                          .U8(0).bytes;
    // Read returns the bytes it consumed, so equality with the size shows that nothing was left
    // over.
    ASSERT_EQ(two.size(), Read(two, flare));
    ASSERT_EQ(2u, flare.GetElements().size());
    EXPECT_EQ(4, flare.GetTextureLayout());
    EXPECT_FALSE(flare.GetUseFog());
    EXPECT_EQ(5u, flare.GetElements()[0].m_ImageIndex);
    EXPECT_NE(0, flare.GetElements()[0].m_Fade) << "any byte but 0 is on";
    // The fade byte 7 comes back as 7 and is not turned into 1, so loading and saving leaves the
    // data unchanged.
    EXPECT_EQ(two, Write(flare));

    // The element block claims more than the data holds.
    Bytes corrupt = Layout().String("Bad").I32(0).I32(0).I32(0).U32(3).U32(1).F32(1).bytes;
    {
        // The count of 3 asks for 96 bytes of elements, and 8 follow. The message must appear
        // exactly once.
        LogCapture log;
        Read(corrupt, flare);
        EXPECT_EQ(1, log.Count("The flare 'Bad' is corrupt (its data ends early): it loads empty."));
    }
    // The flare held two elements from the read before, so an empty list shows that they were
    // dropped and not kept.
    EXPECT_TRUE(flare.GetElements().empty());

    LensFlare* lens = static_cast<LensFlare*>(CreateObjectOfClass(LensFlare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // This component belongs to no game object, so it is tracked by ID for TearDown, and its
    // stored form starts with zeros.
    m_Objects.push_back(lens->GetInstanceID());
    lens->Reset();
    EXPECT_EQ(Layout().I32(0).I32(0).U8(1).Align().I32(0).I32(0).F32(1).F32(1).F32(1).F32(0).F32(1).U32(6).U8(0).bytes,
              Write(*lens));
    const Bytes lensBytes =
        Layout().I32(0).I32(0).U8(1).Align().I32(0).I32(0).F32(0.5f).F32(0.25f).F32(1).F32(1).F32(2).U32(0x10).U8(1).bytes;
    // Brightness 2, mask 0x10 and the directional switch differ from the defaults 1, 6 and off, so
    // the checks below pass only if the fields were really read.
    ASSERT_EQ(lensBytes.size(), Read(lensBytes, *lens));
    EXPECT_EQ(2.0f, lens->GetBrightness());
    EXPECT_EQ(0x10u, lens->GetIgnoreLayers());
    EXPECT_TRUE(lens->GetDirectional());
    EXPECT_EQ(lensBytes, Write(*lens));

    FlareLayer* layer = static_cast<FlareLayer*>(CreateObjectOfClass(FlareLayer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(layer->GetInstanceID());
    const Bytes layerBytes = Layout().I32(0).I32(0).U8(0).Align().bytes;
    ASSERT_EQ(layerBytes.size(), Read(layerBytes, *layer));
    EXPECT_EQ(layerBytes, Write(*layer));
}

namespace
{
// Draws a flare through the whole camera path on a real device. SetUp provides what the engine's
// start would: the built-in resource table, the flare shader and a fixed clock; TearDown undoes it
// while the device is still there.
class FlareGLES20Test : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        StartObjectModelForTests();
        // Other suites in the same program may have made the persistent manager already, so it is
        // created only if there is none.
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
        // A fatal assertion in the base class ends just the base SetUp, so this one has to stop by
        // itself before it uses the device.
        if (HasFatalFailure())
            return;
        StartCameraDevice(*m_Device, m_Surface);
        m_SavedRenderTextures = RenderTexture::IsEnabled();
        RenderTexture::SetEnabled(true);
        const BuiltinResourceTable::Entry* entry = GetBuiltinResourceTable().Find(kClassShader, "Internal-Flare.shader");
        ASSERT_NE(nullptr, entry);
        // The shader is not tracked for TearDown, so an earlier test may have left it; a second
        // object must not be made under the same instance ID.
        if (FindObjectByInstanceID(entry->instanceID) == nullptr)
        {
            std::string text;
            ASSERT_TRUE(ReadTextFile(text, VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources/Internal-Flare.shader"));
            auto* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, entry->instanceID, kMemBaseObject, kCreateObjectDefault));
            // Defaults first, then the script, and the awake call last, once the shader has its
            // contents.
            shader->Reset();
            ASSERT_TRUE(shader->SetScript(text));
            shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        }
        m_Clock.emplace(30);
    }
    void TearDown() override
    {
        // Without a device SetUp returned early, and there is nothing here to undo.
        if (m_Device != nullptr)
        {
            // Textures, objects and shaders are released before the base TearDown, which comes
            // last because they belong to its device.
            m_Scene.Clear();
            for (GameObject* gameObject : m_Made)
                DestroyObjectChecked(gameObject);
            m_Made.clear();
            for (int id : m_Objects)
                if (Object* object = FindObjectByInstanceID(id))
                    DestroyObjectNow(object);
            m_Objects.clear();
            m_Clock.reset();
            ForgetCurrentCamera();
            RenderTexture::SetActive(nullptr);
            CleanupShaders();
            GetGlobalProperties().Clear();
            RenderTexture::SetEnabled(m_SavedRenderTextures);
        }
        GLES20DeviceTest::TearDown();
    }

    Scene m_Scene;
    std::vector<GameObject*> m_Made;
    std::vector<int> m_Objects;
    // Optional, so that the fixed clock lasts from SetUp to TearDown and not for the whole life of
    // the fixture.
    std::optional<FixedClockForTests> m_Clock;
    bool m_SavedRenderTextures = false;
};
} // namespace

TEST_F(FlareGLES20Test, AFlareSeenByACameraWithAFlareLayerFadesInOverFrames)
{
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), false);
    AddComponentByName(camera.GetGameObject(), "FlareLayer");
    // A white sheet; one element of one image over the whole texture.
    RenderTexture& sheet = m_Scene.MakeTexture(4);
    RenderTexture::SetActive(&sheet);
    m_Device->Clear(kGfxClearAll, ColorRGBAf(1, 1, 1, 1).GetPtr(), 1.0f, 0);
    // The sheet must stop being the render target before the flare samples it.
    RenderTexture::SetActive(nullptr);
    auto* flare = static_cast<Flare*>(CreateObjectOfClass(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(flare->GetInstanceID());
    flare->Reset();
    flare->SetTexture(&sheet);
    flare->SetTextureLayout(2);
    flare->SetUseFog(false);
    // At a depth of 10 the half extent is 100 x 10 x 0.01 = 10, wide enough to cover the middle
    // pixel. Light colour and zoom are off, so the brightness there follows the fade alone.
    flare->GetElements() = {Element(0, 0.0f, 100.0f, ColorRGBAf(1, 1, 1, 1), false, false, false, true)};
    GameObject& holder = CreateGameObjectWithComponents("Glint", "Transform", "LensFlare", nullptr);
    m_Made.push_back(&holder);
    GetTransformOf(holder)->SetPosition(Vector3f(0, 0, 10));
    GetComponent<LensFlare>(holder)->SetFlare(flare);

    std::vector<int> brightness;
    std::vector<float> fades;
    for (int frame = 0; frame < 12; ++frame)
    {
        // The clock moves before the frame is drawn, so that each frame has a time step to fade
        // by.
        m_Clock->Time().Update();
        RenderFrame();
        // The flare is white, so one colour channel stands for its brightness.
        brightness.push_back(int(m_Surface.Pixel(8, 8) >> 24));
        // A flare's handle is also its index into the camera's fades.
        fades.push_back((*GetFlareManager().GetFades(camera))[size_t(GetComponent<LensFlare>(holder)->GetHandle())]);
    }
    EXPECT_GT(brightness[0], 0) << "visible from the first frame";
    EXPECT_LT(brightness[0], 128);
    for (size_t i = 1; i < brightness.size(); ++i)
        EXPECT_GE(brightness[i], brightness[i - 1]) << i;
    // With 0.1 a frame the fade is full after ten frames; the two further ones let it clamp to
    // exactly 1.
    EXPECT_EQ(1.0f, fades.back());
    EXPECT_GE(brightness.back(), 250);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
