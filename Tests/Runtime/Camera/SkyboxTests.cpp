// The Skybox component: its stored form, the camera's choice between its own sky and the scene's,
// and the stream read's fuzz entry over its corpus.
#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/SkyboxFuzzTarget.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"

#include <gtest/gtest.h>

namespace
{
using namespace RecordTransferTest;

// Objects a test makes go into one of two lists that TearDown destroys, so a failed ASSERT, which
// leaves the test body early, still cleans up.
class SkyboxTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void TearDown() override
    {
        // Put back before anything is destroyed: the slot may hold a RenderSettings from
        // m_Objects, and the manager slot must not be left pointing at it.
        SetManagerInSlot(kRenderSettingsSlot, m_SavedSettings);
        for (GameObject* gameObject : m_Made)
            DestroyObjectChecked(gameObject);
        for (Object* object : m_Objects)
            DestroyObjectChecked(object);
    }
    template<class T>
    T& Make()
    {
        // The cast is unchecked and relies on T::kClassID naming the class T itself.
        T* object = static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(object);
        return *object;
    }
    Material& MakeMaterial()
    {
        Material* material = static_cast<Material*>(CreateObjectOfClass(kClassMaterial, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(material);
        return *material;
    }

    // Read anew for each test as its fixture is constructed, which gtest does after
    // SetUpTestSuite, so the object model is already started.
    Object* m_SavedSettings = GetManagerInSlot(kRenderSettingsSlot);
    std::vector<GameObject*> m_Made;
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(SkyboxTest, StoredFormAfterTheBehaviourPart)
{
    Skybox& skybox = Make<Skybox>();
    EXPECT_TRUE(skybox.GetEnabled()) << "enabled at creation";
    EXPECT_EQ(nullptr, skybox.GetSkyboxMaterial());
    // No game object, disabled, then the material reference (file 0, path 0: none).
    const Bytes bytes = Layout().I32(0).I32(0).U8(0).Align().I32(0).I32(0).bytes;
    // Read returns the bytes it consumed, so equality shows that the component takes the whole
    // record and leaves nothing over.
    ASSERT_EQ(Read(bytes, skybox), bytes.size());
    EXPECT_FALSE(skybox.GetEnabled());
    EXPECT_EQ(Write(skybox), bytes);
    const std::string tree = DescribeTypeTree(skybox, sizeof(Skybox));
    EXPECT_NE(tree.find("PPtr<Material> m_CustomSkybox 8 0x800"), std::string::npos) << tree;

    Material& material = MakeMaterial();
    skybox.SetSkyboxMaterial(&material);
    EXPECT_EQ(&material, skybox.GetSkyboxMaterial());
    DestroyObjectChecked(&material);
    // The material was the last object made, so it is the back entry; left in the list, TearDown
    // would destroy it a second time.
    m_Objects.pop_back();
    EXPECT_EQ(nullptr, skybox.GetSkyboxMaterial()) << "a destroyed material resolves to none";
    // The skybox is still disabled from the read above, so with the reference cleared it must
    // write the same bytes again.
    skybox.SetSkyboxMaterial(nullptr);
    EXPECT_EQ(Write(skybox), bytes);
}

TEST_F(SkyboxTest, ACameraTakesItsOwnEnabledSkyElseTheScenes)
{
    RenderSettings& settings = Make<RenderSettings>();
    Material& scene = MakeMaterial();
    Material& own = MakeMaterial();
    settings.SetSkyboxMaterial(&scene);
    GameObject& gameObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
    m_Made.push_back(&gameObject);
    Camera& camera = *GetComponent<Camera>(gameObject);

    // The empty slot comes first, while the game object has no Skybox either, so neither source
    // can supply a sky.
    SetManagerInSlot(kRenderSettingsSlot, nullptr);
    EXPECT_EQ(nullptr, camera.GetSkyboxMaterial()) << "no scene settings, no sky";
    SetManagerInSlot(kRenderSettingsSlot, &settings);
    EXPECT_EQ(&scene, camera.GetSkyboxMaterial());

    Skybox& skybox = *static_cast<Skybox*>(AddComponentToGameObject(gameObject, kClassSkybox, nullptr, nullptr));
    const struct
    {
        bool enabled;
        Material* material;
        Material* expected;
    } cases[] = {
        {true, nullptr, &scene},  // without a material
        {true, &own, &own},
        {false, &own, &scene},
    };
    // One component serves all rows, so each row sets both values. A sky of its own needs both:
    // enabled without a material, or disabled with one, falls back to the scene's.
    for (const auto& c : cases)
    {
        skybox.SetEnabled(c.enabled);
        skybox.SetSkyboxMaterial(c.material);
        EXPECT_EQ(c.expected, camera.GetSkyboxMaterial()) << c.enabled << " " << (c.material != nullptr);
    }
}

TEST(SkyboxFuzz, CorpusAndMutatedSkyboxesReadAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("skybox_read", &SkyboxFuzz::FuzzSkyboxRead);
    // Stops here if the corpus was not found or has shrunk, as replaying no files would otherwise
    // pass without testing anything.
    ASSERT_GE(files.size(), 3u);
    FuzzReplay::ReplayMutationsOf(files, &SkyboxFuzz::FuzzSkyboxRead, 45, 2000);
}
