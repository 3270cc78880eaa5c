// Halos: the manager's records and handles, the strip a camera sees (fades, layers, the cap), the
// Halo component's and the light's records, stored forms, and halos drawn on the real OpenGL ES
// 2.0 device.
#include "RenderPathsGLES20TestSupport.h"

#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/HaloLayer.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>

using namespace RenderPathsTest;

namespace
{
using namespace RecordTransferTest;

// The default colour has a different value in each channel, so swapped channels would show, and
// the default layers value is the bit of layer 0.
HaloEntry Entry(const Vector3f& position, float size, ColorRGBA32 color = ColorRGBA32(200, 100, 50, 255), uint32_t layers = 1)
{
    HaloEntry entry;
    entry.position = position;
    entry.size = size;
    entry.color = color;
    entry.layers = layers;
    return entry;
}

// A camera at the origin looking along -z: the identity world-to-camera matrix.
int Strip(const std::vector<HaloEntry>& entries, uint32_t mask, std::vector<HaloVertex>& out)
{
    // The strip builder writes through a bare pointer and is given no size, so room for every
    // entry is made first. The extra vertex keeps the pointer valid for an empty list.
    out.assign(entries.size() * HaloManager::kVerticesPerHalo + 1, HaloVertex());
    const int n = BuildHaloStrip(entries, Matrix4x4f::identity(), mask, out.data());
    // Cut down to the halos really emitted, so that callers can loop over the strip and look at
    // its last vertex.
    out.resize(size_t(n) * HaloManager::kVerticesPerHalo);
    return n;
}

// A level's halo manager in its slot for the time of a test.
class ScopedHaloManager
{
public:
    ScopedHaloManager()
    {
        // What the slot held, possibly nothing, is kept and put back at the end. Components find
        // their manager through the slot, so this object must exist before a test makes a halo or
        // a light.
        m_Saved = GetManagerInSlot(kHaloManagerSlot);
        m_Manager = static_cast<HaloManager*>(CreateObjectOfClass(kClassHaloManager, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->Reset();
        m_Manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetManagerInSlot(kHaloManagerSlot, m_Manager);
    }
    ~ScopedHaloManager()
    {
        // The slot is restored before the manager is destroyed, so it does not name a dead object
        // in between.
        SetManagerInSlot(kHaloManagerSlot, m_Saved);
        DestroyObjectNow(m_Manager);
    }
    HaloManager& operator*() { return *m_Manager; }
    HaloManager* operator->() { return m_Manager; }

private:
    Object* m_Saved = nullptr;
    HaloManager* m_Manager = nullptr;
};

// Keeps the game objects that the tests make and destroys them afterwards. Loose objects are not
// tracked here, so a test that makes one destroys it itself.
class HaloTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void TearDown() override
    {
        for (GameObject* gameObject : m_Made)
            DestroyObjectChecked(gameObject);
        m_Made.clear();
    }
    GameObject& Make(const char* component)
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Halo holder", "Transform", component, nullptr);
        m_Made.push_back(&gameObject);
        return gameObject;
    }
    std::vector<GameObject*> m_Made;
};
} // namespace

TEST_F(HaloTest, HandlesFollowTheLastRecordAndUnknownHandlesChangeNothing)
{
    ScopedHaloManager manager;
    // Handles start at 1, which leaves 0 free to mean no halo.
    const int a = manager->AddHalo(), b = manager->AddHalo();
    EXPECT_EQ(1, a);
    EXPECT_EQ(2, b);
    manager->DeleteHalo(b);
    // A new handle is the last record's handle plus one. With 2 deleted the last record is 1, so 2
    // is given out again. Deleting 1 then leaves 2 as the last record, and the next handle is 3:
    // the gap at 1 is not filled.
    EXPECT_EQ(2, manager->AddHalo());
    manager->DeleteHalo(a);
    EXPECT_EQ(3, manager->AddHalo());
    const std::vector<HaloEntry> before = manager->GetHalos();
    manager->UpdateHalo(17, Vector3f(1, 2, 3), ColorRGBA32(1, 2, 3, 4), 9.0f, 4);
    manager->DeleteHalo(17);
    // The sizes are asserted first, because the byte comparison below reads that many records from
    // both lists.
    ASSERT_EQ(before.size(), manager->GetHalos().size());
    EXPECT_EQ(0, std::memcmp(before.data(), manager->GetHalos().data(), before.size() * sizeof(HaloEntry)));
    // A new record: at the origin, black, size 1, layer 0's bit.
    const HaloEntry& fresh = manager->GetHalos().back();
    EXPECT_EQ(Vector3f(0, 0, 0), fresh.position);
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 255), fresh.color);
    EXPECT_EQ(1.0f, fresh.size);
    EXPECT_EQ(1u, fresh.layers);
}

TEST_F(HaloTest, HalosCloseToTheCameraFadeAndThoseReachingBehindItAreSkipped)
{
    // The fade is (distance - size) / size in 255 steps, and the scale is that plus one. With size
    // 5, a distance of 7.5 gives 0.5, rounded to 128, so the scale is 129. Nearer than the size,
    // as at 4, the halo is skipped; from twice the size, here 10, it has its full colour.
    struct Case
    {
        float z;
        int emitted;
        int scale; // (f + 1) of 256
    } cases[] = {{-4.0f, 0, 0}, {-5.0f, 1, 1}, {-7.5f, 1, 129}, {-9.99f, 1, 255}, {-10.0f, 1, 256}, {-40.0f, 1, 256}};
    for (const Case& c : cases)
    {
        std::vector<HaloVertex> strip;
        ASSERT_EQ(c.emitted, Strip({Entry(Vector3f(1, 2, c.z), 5.0f)}, ~0u, strip)) << c.z;
        if (c.emitted == 0)
            continue;
        // Alpha is scaled like the colours: at scale 129, 200 becomes 200 x 129 >> 8 = 100 and 255
        // becomes 128. At scale 1 all four channels shift down to 0, though the halo is still
        // emitted.
        const ColorRGBA32 expected = c.scale == 256 ? ColorRGBA32(200, 100, 50, 255)
                                                    : ColorRGBA32(uint8_t(200 * c.scale >> 8), uint8_t(100 * c.scale >> 8),
                                                                  uint8_t(50 * c.scale >> 8), uint8_t(255 * c.scale >> 8));
        for (const HaloVertex& v : strip)
            EXPECT_EQ(expected, v.color) << c.z;
    }
    EXPECT_EQ(0, HaloFade(-5.0f, 5.0f));
    EXPECT_EQ(128, HaloFade(-7.5f, 5.0f));
}

TEST_F(HaloTest, EachHaloIsAFanOfEightTrianglesInOneStrip)
{
    std::vector<HaloVertex> strip;
    // Two halos of 21 vertices each make the 42 below.
    ASSERT_EQ(2, Strip({Entry(Vector3f(1, 2, -20), 3.0f), Entry(Vector3f(0, 0, -30), 1.0f)}, ~0u, strip));
    ASSERT_EQ(42u, strip.size());
    // The fan's centre is pulled towards the camera by a third of the size, from -20 to -19.001,
    // while the ring stays at the halo's own depth.
    const Vector3f c(1, 2, -20 + 0.333f * 3.0f);
    // C, C, L, C, LB, C, B, C, RB, C, R, C, RT, C, T, C, LT, C, L, C, C.
    const Vector3f ring[] = {{-2, 2, -20}, {-2, -1, -20}, {1, -1, -20}, {4, -1, -20}, {4, 2, -20}, {4, 5, -20}, {1, 5, -20}, {-2, 5, -20}, {-2, 2, -20}};
    const Vector2f uvs[] = {{0, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.5f}};
    // The centre is doubled at both ends, at 0 and 1 and at 19 and 20. Triangles with two equal
    // corners have no area, so the strip passes from one halo to the next without drawing anything
    // between them.
    for (int i : {0, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20})
    {
        EXPECT_NEAR(0.0f, Magnitude(strip[size_t(i)].position - c), 1e-5f) << i;
        EXPECT_EQ(Vector2f(0.5f, 0.5f), strip[size_t(i)].uv) << i;
    }
    // Ring corners sit at the even places from 2 to 18. The ninth repeats the first and closes the
    // fan, which gives eight triangles.
    for (int k = 0; k < 9; ++k)
    {
        EXPECT_EQ(ring[k], strip[size_t(2 + 2 * k)].position) << k;
        EXPECT_EQ(uvs[k], strip[size_t(2 + 2 * k)].uv) << k;
    }
    // Vertex 21 is the first of the second halo, again its centre.
    EXPECT_EQ(Vector3f(0, 0, -30 + 0.333f), strip[21].position);
}

TEST_F(HaloTest, LayersOutsideTheCullingMaskAndHalosBeyondTheCapAreNotDrawn)
{
    std::vector<HaloVertex> strip;
    // The halo is on layer 8 alone: first the mask has every bit but that one, then only that one.
    EXPECT_EQ(0, Strip({Entry(Vector3f(0, 0, -20), 1.0f, ColorRGBA32(1, 1, 1, 1), HaloLayerMask(8))}, ~(1u << 8), strip));
    EXPECT_EQ(1, Strip({Entry(Vector3f(0, 0, -20), 1.0f, ColorRGBA32(1, 1, 1, 1), HaloLayerMask(8))}, 1u << 8, strip));
    // There are 32 layer bits, 0 to 31, so layer 32 has no bit and its mask of 0 matches no
    // camera.
    EXPECT_EQ(0u, HaloLayerMask(32));
    std::vector<HaloEntry> many(HaloManager::kMaxHalos + 1, Entry(Vector3f(0, 0, -20), 1.0f));
    // The one halo past the cap stands apart from the others, so the end of the strip tells
    // whether it was the one left out.
    many.back().position = Vector3f(5, 5, -20);
    ASSERT_EQ(HaloManager::kMaxHalos, Strip(many, ~0u, strip));
    EXPECT_EQ(Vector3f(0, 0, -20 + 0.333f), strip.back().position);
}

TEST_F(HaloTest, TheComponentAndTheLightKeepTheirRecordsInStep)
{
    ScopedHaloManager manager;
    GameObject& holder = Make("Halo");
    Halo& halo = *GetComponent<Halo>(holder);
    // The component has registered itself on creation, with its default grey and size 5; 0 would
    // mean no record.
    ASSERT_NE(0, halo.GetHandle());
    ASSERT_EQ(1u, manager->GetHalos().size());
    EXPECT_EQ(ColorRGBA32(128, 128, 128, 255), manager->GetHalos()[0].color);
    EXPECT_EQ(5.0f, manager->GetHalos()[0].size);
    GetTransformOf(holder)->SetPosition(Vector3f(1, 2, 3));
    holder.SetLayer(3);
    halo.SetSize(2.0f);
    // Move, layer and size are checked together after SetSize, so this shows the record in step
    // once the size is set, not which of the calls brought the layer in.
    EXPECT_EQ(Vector3f(1, 2, 3), manager->GetHalos()[0].position);
    EXPECT_EQ(1u << 3, manager->GetHalos()[0].layers);
    EXPECT_EQ(2.0f, manager->GetHalos()[0].size);
    halo.SetEnabled(false);
    // A deleted record leaves the list altogether, unlike a flare slot, which stays and is marked
    // unused.
    EXPECT_TRUE(manager->GetHalos().empty());
    EXPECT_EQ(0, halo.GetHandle());

    // A light with a halo: its colour times halo strength x intensity x alpha, size strength x range.
    GameObject& lamp = Make("Light");
    Light& light = *GetComponent<Light>(lamp);
    light.SetColor(ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f));
    light.SetIntensity(1.0f);
    light.SetRange(10.0f);
    EXPECT_EQ(0, light.GetHaloHandle()) << "no halo asked";
    light.SetDrawHalo(true);
    ASSERT_NE(0, light.GetHaloHandle());
    ASSERT_EQ(1u, manager->GetHalos().size());
    // The strength comes from the render settings if this program has them, and is 0.5 otherwise.
    // With 0.5 the green channel is 0.5 x 0.5 = 0.25 and the size 0.5 x 10 = 5.
    const float strength = GetRenderSettingsPtr() != nullptr ? GetRenderSettingsPtr()->GetHaloStrength() : 0.5f;
    const HaloEntry& entry = manager->GetHalos()[0];
    EXPECT_EQ(ColorChannelToByte(strength), entry.color.r);
    EXPECT_EQ(ColorChannelToByte(0.5f * strength), entry.color.g);
    EXPECT_EQ(10.0f * strength, entry.size);
    // Deactivating the game object has the same effect as disabling the component: the record goes
    // and the handle returns to 0.
    DeactivateGameObject(lamp, kNormalDeactivate);
    EXPECT_TRUE(manager->GetHalos().empty());
    EXPECT_EQ(0, light.GetHaloHandle());
}

TEST_F(HaloTest, StoredFormsOfTheHaloTheLayerAndTheManager)
{
    Halo* halo = static_cast<Halo*>(CreateObjectOfClass(Halo::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    halo->Reset();
    // The colour is stored as one 32-bit value with red in the lowest byte, so 0xFF808080 is grey
    // 128 with alpha 255.
    EXPECT_EQ(Layout().I32(0).I32(0).U8(1).Align().U32(0xFF808080u).F32(5.0f).bytes, Write(*halo));
    const Bytes bytes = Layout().I32(0).I32(0).U8(0).Align().U32(0x04030201u).F32(2.5f).bytes;
    ASSERT_EQ(bytes.size(), Read(bytes, *halo));
    // 0x04030201 has another value in each byte, which pins the order: red 1, green 2, blue 3,
    // alpha 4.
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), halo->GetColor());
    EXPECT_EQ(2.5f, halo->GetSize());
    EXPECT_EQ(bytes, Write(*halo));
    const std::string tree = DescribeTypeTree(*halo, sizeof(Halo));
    EXPECT_NE(tree.find("m_Color"), std::string::npos) << tree;
    EXPECT_NE(tree.find("rgba"), std::string::npos) << tree;
    DestroyObjectNow(halo);

    HaloLayer* layer = static_cast<HaloLayer*>(CreateObjectOfClass(HaloLayer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const Bytes layerBytes = Layout().I32(0).I32(0).U8(1).Align().bytes;
    ASSERT_EQ(layerBytes.size(), Read(layerBytes, *layer));
    EXPECT_EQ(layerBytes, Write(*layer));
    DestroyObjectNow(layer);

    HaloManager* manager = static_cast<HaloManager*>(CreateObjectOfClass(HaloManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The manager stores nothing: its records come from the components and lights that register
    // with it.
    EXPECT_TRUE(Write(*manager).empty());
    DestroyObjectNow(manager);
}

namespace
{
// Draws halos with the built-in shader on a real device. SetUp provides the falloff texture, the
// shader and a halo manager for the test, and TearDown releases them before the base class takes
// the device down.
class HaloGLES20Test : public GLES20DeviceTest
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
        StartCameraDevice(*m_Device, m_Surface);
        InitBuiltinTextures();
        // The built-in textures must exist before this line asks for the ID of the radial one,
        // which reaches the halo shader as a global property.
        GetGlobalProperties().SetTexture(FastPropertyName("_HaloFalloff"), GetBuiltinTextureID(kBuiltinRadialLookup), kTexDim2D);
        // The built-in halo shader where the engine's resource file would give it.
        const BuiltinResourceTable::Entry* entry = GetBuiltinResourceTable().Find(kClassShader, "Internal-Halo.shader");
        ASSERT_NE(nullptr, entry);
        std::string text;
        ASSERT_TRUE(ReadTextFile(text, VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources/Internal-Halo.shader"));
        if (FindObjectByInstanceID(entry->instanceID) == nullptr)
        {
            auto* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, entry->instanceID, kMemBaseObject, kCreateObjectDefault));
            shader->Reset();
            ASSERT_TRUE(shader->SetScript(text));
            shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        }
        // Made last but before any halo, since a halo registers with whatever manager is in the
        // slot when its component is added.
        m_Manager = std::make_unique<ScopedHaloManager>();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            m_Manager.reset();
            m_Scene.Clear();
            for (GameObject* gameObject : m_Made)
                DestroyObjectChecked(gameObject);
            m_Made.clear();
            ForgetCurrentCamera();
            RenderTexture::SetActive(nullptr);
            CleanupShaders();
            GetGlobalProperties().Clear();
        }
        GLES20DeviceTest::TearDown();
    }
    // Needs the manager from SetUp. The component registers with its defaults, and the position,
    // colour and size set afterwards update that record.
    Halo& MakeHalo(const Vector3f& position, ColorRGBA32 color, float size)
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Glow", "Transform", "Halo", nullptr);
        m_Made.push_back(&gameObject);
        GetTransformOf(gameObject)->SetPosition(position);
        Halo& halo = *GetComponent<Halo>(gameObject);
        halo.SetColor(color);
        halo.SetSize(size);
        return halo;
    }

    Scene m_Scene;
    std::unique_ptr<ScopedHaloManager> m_Manager;
    std::vector<GameObject*> m_Made;
};
} // namespace

TEST_F(HaloGLES20Test, HalosGlowAroundTheirCentreAndFadeNearTheCamera)
{
    m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    // Left: far enough for its full colour. Right: 5 units away with size 4, faded to 65 / 256.
    MakeHalo(Vector3f(-4, 0, 20), ColorRGBA32(255, 128, 0, 255), 3.0f);
    // (5 - 4) / 4 = 0.25 of 255 rounds to 64, plus one is 65, and 255 x 65 >> 8 = 64, the grey
    // expected below. The left halo is 20 away, beyond twice its size of 3, so it does not fade.
    MakeHalo(Vector3f(4, 0, 5), ColorRGBA32(255, 255, 255, 255), 4.0f);

    RenderFrame();
    EXPECT_TRUE(Near(PackRGBA(255, 128, 0, 255), m_Surface.Pixel(4, 8), 24)) << std::hex << m_Surface.Pixel(4, 8);
    // This pixel lies above or below the left halo, outside its quad, so the background must be
    // untouched.
    EXPECT_TRUE(Near(kBlack, m_Surface.Pixel(4, 14))) << std::hex << m_Surface.Pixel(4, 14);
    const uint32_t faded = m_Surface.Pixel(12, 8);
    EXPECT_TRUE(Near(PackRGBA(64, 64, 64, 255), faded, 12)) << std::hex << faded;
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    // With a replacement shader a camera draws no halos.
    RenderTexture::SetActive(nullptr);
    // The halos of the frame before are still in the target, so it is cleared to black before the
    // check that nothing is drawn.
    m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1).GetPtr(), 1.0f, 0);
    (**m_Manager).RenderRenderable(true);
    EXPECT_TRUE(Near(kBlack, m_Surface.Pixel(4, 8))) << std::hex << m_Surface.Pixel(4, 8);
}
