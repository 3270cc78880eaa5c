// Scene settings, occlusion areas and portals: stored forms, binding the level's data to the
// renderer scene and portals keeping their gates.
#include "CameraTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "External/OcclusionCulling/OcclusionRuntime.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"

#include <gtest/gtest.h>

namespace
{
using namespace RecordTransferTest;

// Our runtime's byte keeping, with two gates whose user indices follow the object table.
class GatedRuntime : public OcclusionRuntime
{
public:
    // Two gates whose user index equals the gate number: gate 0 belongs to the first entry of the
    // settings' portal list and gate 1 to the second. The data argument is ignored, so the bytes
    // given to the settings do not matter for the gates.
    int GetGateCount(const OcclusionData*) override { return 2; }
    int GetGateUserIndex(const OcclusionData*, int gate) override { return gate; }
};

class OcclusionDataTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        // A new scene for each test, so occlusion data bound by an earlier one cannot carry over.
        DestroyRendererScene();
        CreateRendererScene();
    }
    void TearDown() override
    {
        for (GameObject* gameObject : m_Made)
            DestroyObjectChecked(gameObject);
        m_Made.clear();
        SetOcclusionRuntime(nullptr);
    }

    OcclusionPortal& MakePortal()
    {
        // The trailing nullptr ends the list of component names.
        GameObject& gameObject = CreateGameObjectWithComponents("Portal", "Transform", "OcclusionPortal", nullptr);
        m_Made.push_back(&gameObject);
        return *GetComponent<OcclusionPortal>(gameObject);
    }

    std::vector<GameObject*> m_Made;
};

TEST_F(OcclusionDataTest, StoredFormsOfTheSettingsAreaAndPortal)
{
    // Not entered in m_Made, so the test destroys this object itself; the same holds for the area
    // and the loose portal.
    SceneSettings* settings = static_cast<SceneSettings*>(CreateObjectOfClass(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Length 5 and the five data bytes, padding, query mode 2, one occlusion object (a null
    // reference of two ints) and an empty portal list.
    const Bytes bytes = Layout().U32(5).U8(9).U8(8).U8(7).U8(6).U8(5).Align().U32(2).U32(1).I32(0).I32(0).U32(0).bytes;
    ASSERT_EQ(Read(bytes, *settings), bytes.size());
    ASSERT_NE(settings->GetOcclusionData(), nullptr);
    EXPECT_EQ(settings->GetQueryMode(), 2u);
    EXPECT_EQ(settings->GetOcclusionObjects().size(), 1u);
    EXPECT_EQ(Write(*settings), bytes);
    // Data length 0, query mode 1 and two empty lists. It is read into the object that still holds
    // the five bytes from above, so reading has to drop old data as well as accept new.
    const Bytes empty = Layout().U32(0).U32(1).U32(0).U32(0).bytes;
    ASSERT_EQ(Read(empty, *settings), empty.size());
    EXPECT_EQ(settings->GetOcclusionData(), nullptr) << "no bytes, no data";
    EXPECT_EQ(Write(*settings), empty);
    DestroyObjectChecked(settings);

    OcclusionArea* area = static_cast<OcclusionArea*>(CreateObjectOfClass(OcclusionArea::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Creation alone leaves the size at zero; the unit size and both volume flags are checked
    // after Reset.
    EXPECT_EQ(area->GetSize(), Vector3f(0.0f, 0.0f, 0.0f)) << "before reset";
    area->Reset();
    EXPECT_EQ(area->GetSize(), Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(area->IsViewVolume() && area->IsTargetVolume());
    // Game object reference, size (2, 3, 4), centre (-1, 0, 1), view flag off, target flag on,
    // padding, then target resolution 7. The two flags differ, so swapping them would show.
    const Bytes areaBytes = Layout().I32(0).I32(0).F32(2).F32(3).F32(4).F32(-1).F32(0).F32(1).U8(0).U8(1).Align().I32(7).bytes;
    ASSERT_EQ(Read(areaBytes, *area), areaBytes.size());
    EXPECT_EQ(area->GetCenter(), Vector3f(-1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(area->IsViewVolume());
    EXPECT_EQ(area->GetTargetResolution(), 7);
    EXPECT_EQ(Write(*area), areaBytes);
    EXPECT_NE(DescribeTypeTree(*area, sizeof(OcclusionArea)).find(" v2"), std::string::npos);
    DestroyObjectChecked(area);

    OcclusionPortal& portal = MakePortal();
    const Bytes portalBytes = Layout().I32(0).I32(0).U8(0).Align().F32(1).F32(2).F32(3).F32(4).F32(5).F32(6).bytes;
    Bytes written = Write(portal);
    // This portal sits on a game object, whose reference fills the first eight bytes and is not
    // predictable, so the comparison starts after it: open, centre zero, size one.
    EXPECT_EQ(Bytes(written.begin() + 8, written.end()), Layout().U8(1).Align().F32(0).F32(0).F32(0).F32(1).F32(1).F32(1).bytes);
    OcclusionPortal* loose = static_cast<OcclusionPortal*>(CreateObjectOfClass(OcclusionPortal::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_EQ(Read(portalBytes, *loose), portalBytes.size());
    // The stored flag and the effective state are separate: the flag read here is 0, yet IsOpen
    // answers true.
    EXPECT_FALSE(loose->GetStoredOpen());
    EXPECT_TRUE(loose->IsOpen()) << "without an active game object a portal counts as open";
    EXPECT_EQ(loose->GetSize(), Vector3f(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(Write(*loose), portalBytes);
    DestroyObjectChecked(loose);
}

TEST_F(OcclusionDataTest, TheSceneBindsTheLevelsDataAndPortalsKeepTheirGates)
{
    GatedRuntime runtime;
    SetOcclusionRuntime(&runtime);
    OcclusionPortal& open = MakePortal();
    OcclusionPortal& closed = MakePortal();

    // Without data a portal only stores its state.
    closed.SetOpen(false);
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_EQ(closed.GetPortalIndex(), -1);

    SceneSettings* settings = static_cast<SceneSettings*>(CreateObjectOfClass(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Three arbitrary bytes are enough to count as data.
    settings->SetOcclusionData({1, 2, 3});
    settings->SetOcclusionPortals({PPtr<OcclusionPortal>(&open), PPtr<OcclusionPortal>(&closed)});
    settings->AwakeAfterLoad(kDidLoadFromDisk);
    RendererScene& scene = GetRendererScene();
    scene.BeginCameraRender();
    // The query is looked for after BeginCameraRender, the point at which the scene takes up the
    // data for a frame. ASSERT, because the gate states below depend on it.
    ASSERT_TRUE(scene.HasOcclusionQuery());
    EXPECT_EQ(open.GetPortalIndex(), 0);
    EXPECT_EQ(closed.GetPortalIndex(), 1);
    // One bit per gate. Portal 0 is open (bit 0 set), and portal 1 keeps the closed state stored
    // before there was any data, so the word is 1.
    EXPECT_EQ(scene.GetGateStates()[0], 1u);

    closed.SetOpen(true);
    // Once bound, SetOpen changes the scene's bits at once: 1 | 2 = 3, then closing portal 0
    // leaves 2.
    EXPECT_EQ(scene.GetGateStates()[0], 3u);
    open.SetOpen(false);
    EXPECT_EQ(scene.GetGateStates()[0], 2u);
    // A deactivated portal leaves its gate open, and counts as open.
    DeactivateGameObject(open.GetGameObject(), kNormalDeactivate);
    // Bit 0 comes back although the portal was closed last: 2 | 1 = 3.
    EXPECT_EQ(scene.GetGateStates()[0], 3u);
    EXPECT_TRUE(open.IsOpen());

    // Destroying the bound settings unbinds the scene first.
    DestroyObjectChecked(settings);
    // Checked before the next BeginCameraRender, so destruction itself must clear the source.
    EXPECT_EQ(scene.GetOcclusionSource(), nullptr);
    scene.BeginCameraRender();
    EXPECT_FALSE(scene.HasOcclusionQuery());
}
} // namespace
