/*
 * Runs the renderer scene's culling end to end and checks which renderers come through, who is
 * told about visibility, and how handles move when nodes are removed. The fixture builds a fresh
 * scene and LOD manager per test, registers renderers and culls with a callback that records
 * survivors in a shared list, which the tests then query. Later tests put a fake occlusion runtime
 * behind the scene, exercise the built-in runtime directly, and let culled animations edit their
 * own list during a cull. Frame order matters throughout: a cull marks what was seen, and the end
 * of the frame reports what was not and carries out postponed removals.
 */
#include "CameraTestSupport.h"

#include "External/OcclusionCulling/OcclusionRuntime.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Misc/QualitySettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// Shared at file level because the callback is a plain function and the tests pass it a null user
// pointer. It must be cleared before a cull whose result is read.
std::vector<const BaseRenderer*> gAccepted;

// Turns nothing away, so the list holds exactly what survived the scene's own tests, in the order
// the scene offered it.
bool AcceptAll(void*, const SceneNode& node, const AABB&)
{
    gAccepted.push_back(node.renderer);
    return true;
}

class RendererSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateRendererScene();
        CreateLODManager();
        gAccepted.clear();
    }
    void TearDown() override
    {
        // The fixture's renderers are destroyed only after TearDown, so the scene goes while the
        // pointers it holds are still valid.
        DestroyRendererScene();
        DestroyLODManager();
    }
    TestRenderer& Add(const AABB& bounds, int layer = 0)
    {
        // The scene and the tests keep raw references to the renderer. Allocating each one
        // separately keeps its address fixed while the vector grows.
        renderers.push_back(std::make_unique<TestRenderer>(bounds, layer));
        TestRenderer& r = *renderers.back();
        // The renderer has to know its handle: tests pass it back to find the node, mark bounds
        // dirty or remove the renderer.
        r.SetSceneHandle(GetRendererScene().AddRenderer(&r));
        return r;
    }
    // A renderer of the LOD group, drawn at the levels of the mask.
    TestRenderer& AddInLODGroup(int group, int mask)
    {
        TestRenderer& r = Add(Box(0, 0, -5));
        SceneNode& node = GetRendererScene().GetNode(r.GetSceneHandle());
        // The LOD fields are written straight into the node, where bit n of the mask stands for
        // level n. Mask 5, for example, means levels 0 and 2.
        node.lodGroup = group;
        node.lodMask = mask;
        return r;
    }
    // Forgets the previous cull first, so Accepted speaks for the latest one only. No camera list
    // is passed; the intermediate renderer test calls the scene itself for that reason.
    void Cull(CullingParameters parameters)
    {
        gAccepted.clear();
        GetRendererScene().CullRenderers(parameters, &AcceptAll, nullptr, nullptr);
    }
    // Compares addresses, since several test renderers share the same bounds and layer.
    bool Accepted(const BaseRenderer& r) const
    {
        return std::find(gAccepted.begin(), gAccepted.end(), &r) != gAccepted.end();
    }
    std::vector<std::unique_ptr<TestRenderer>> renderers;
};

// Each renderer differs from the plain visible one in a single respect, so a wrong result points
// at one culling rule.
TEST_F(RendererSceneTest, CullsByPlanesLayersAndDistances)
{
    TestRenderer& inside = Add(Box(0, 0, -5));
    TestRenderer& outside = Add(Box(30, 0, -5));
    TestRenderer& touching = Add(Box(10.4f, 0, -5));
    TestRenderer& otherLayer = Add(Box(0, 0, -5), 3);
    // Layer 40 has no bit in a 32-bit mask, so no mask can select it and the renderer must be
    // dropped.
    TestRenderer& badLayer = Add(Box(0, 0, -5), 40);
    TestRenderer& far = Add(Box(0, 0, -60), 4);

    CullingParameters parameters = OrthoParameters();
    // Clears bit 3 alone; layers 0 and 4 stay enabled.
    parameters.layerMask = ~(1u << 3);
    Cull(parameters);
    EXPECT_TRUE(Accepted(inside));
    EXPECT_FALSE(Accepted(outside));
    EXPECT_TRUE(Accepted(touching));
    EXPECT_FALSE(Accepted(otherLayer));
    EXPECT_FALSE(Accepted(badLayer));
    EXPECT_TRUE(Accepted(far));

    // The far box is centred 60 units away on layer 4. A limit of 50 hides it in both the
    // spherical and the planar mode, while 65 or 70 leaves it visible. Mode none must ignore even
    // a limit of 1.
    struct Case
    {
        int mode;
        float distance;
        bool farVisible;
    } cases[] = {
        {kLayerCullSpherical, 0.0f, true}, // 0: no limit
        {kLayerCullSpherical, 50.0f, false},
        {kLayerCullSpherical, 70.0f, true},
        {kLayerCullPlanar, 50.0f, false},
        {kLayerCullPlanar, 65.0f, true},
        {kLayerCullPlanar, 0.0f, true},
        {kLayerCullNone, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        parameters = OrthoParameters();
        parameters.layerCullMode = c.mode;
        // Only layer 4 gets a limit, so the near box on layer 0 must stay visible in every case.
        parameters.layerCullDistances[4] = c.distance;
        Cull(parameters);
        EXPECT_EQ(Accepted(far), c.farVisible) << c.mode << " " << c.distance;
        EXPECT_TRUE(Accepted(inside));
    }
}

TEST_F(RendererSceneTest, LODMasksChooseTheLevelNodes)
{
    // Three thresholds make three levels, 0 to 2; below the last one the whole group disappears.
    const int group = GetLODManager().AddLODGroup(nullptr, Vector3f(0, 0, 0), 1.0f, {0.6f, 0.3f, 0.1f}, 0.0f);
    TestRenderer& fine = AddInLODGroup(group, 1);
    TestRenderer& coarse = AddInLODGroup(group, 2);
    TestRenderer& both = AddInLODGroup(group, 5);

    CullingParameters parameters = OrthoParameters();
    // Distance 1 selects level 0, which is bit 1 of the mask values: masks 1 and 5 contain it,
    // mask 2 does not.
    parameters.lodPosition = Vector3f(0, 0, 1);
    Cull(parameters);
    EXPECT_TRUE(Accepted(fine));
    EXPECT_FALSE(Accepted(coarse));
    EXPECT_TRUE(Accepted(both));
    // Distance 2 selects level 1, so only mask 2 matches. Mask 5 skips this level.
    parameters.lodPosition = Vector3f(0, 0, 2);
    Cull(parameters);
    EXPECT_FALSE(Accepted(fine));
    EXPECT_TRUE(Accepted(coarse));
    EXPECT_FALSE(Accepted(both));
    // Distance 9 is past the last threshold, so no level is active and even mask 5 draws nothing.
    parameters.lodPosition = Vector3f(0, 0, 9);
    Cull(parameters);
    EXPECT_TRUE(gAccepted.empty());
}

// The culling takes the quality level's maximum LOD level and bias into the LOD manager.
TEST_F(RendererSceneTest, LODMasksFollowTheQualityLevel)
{
    const int group = GetLODManager().AddLODGroup(nullptr, Vector3f(0, 0, 0), 1.0f, {0.6f, 0.3f, 0.1f}, 0.0f);
    TestRenderer& fine = AddInLODGroup(group, 1);
    TestRenderer& coarse = AddInLODGroup(group, 2);
    // The slot outlives this test, so its former occupant is kept and put back at the end.
    Object* savedQuality = GetManagerInSlot(kQualitySettingsSlot);
    auto* quality = static_cast<QualitySettings*>(CreateObjectOfClass(kClassQualitySettings, 0, kMemBaseObject, kCreateObjectDefault));
    quality->Reset();
    SetManagerInSlot(kQualitySettingsSlot, quality);
    // A reference into the installed settings: the assignments below change what the next cull
    // reads.
    QualitySetting& level = quality->GetLevels()[quality->GetCurrentIndex()];

    CullingParameters parameters = OrthoParameters();
    parameters.lodPosition = Vector3f(0, 0, 1);
    level.maximumLODLevel = 1;  // never level 0
    Cull(parameters);
    EXPECT_FALSE(Accepted(fine));
    EXPECT_TRUE(Accepted(coarse));
    // Level 0 has to be allowed again, or the bias below could not bring the fine renderer back.
    level.maximumLODLevel = 0;
    level.lodBias = 2.0f;  // halves the distance
    // With bias 2, distance 2 counts as 1 and gives level 0. The same position without bias gives
    // level 1 in the previous test.
    parameters.lodPosition = Vector3f(0, 0, 2);
    Cull(parameters);
    EXPECT_TRUE(Accepted(fine));
    EXPECT_FALSE(Accepted(coarse));

    // The slot is restored before the object is destroyed, so it never points at a dead manager.
    SetManagerInSlot(kQualitySettingsSlot, savedQuality);
    DestroyObjectNow(quality);
}

// Notifications follow changes between frames, not single culls: two cameras seeing a renderer in
// one frame produce one call.
TEST_F(RendererSceneTest, VisibilityNotificationsOncePerFrame)
{
    TestRenderer& a = Add(Box(0, 0, -5));
    RendererScene& scene = GetRendererScene();
    Cull(OrthoParameters());
    Cull(OrthoParameters()); // a second camera of the frame
    EXPECT_EQ(a.becameVisible, 1);
    scene.EndFrame();
    EXPECT_EQ(a.becameInvisible, 0);

    Cull(OrthoParameters());
    EXPECT_EQ(a.becameVisible, 1); // still visible: no new notification
    scene.EndFrame();

    a.bounds = Box(50, 0, -5);
    // Moving takes two steps, flagging the renderer's own bounds and telling the scene which node
    // to refresh.
    a.SetBoundsDirty();
    scene.MarkBoundsDirty(a.GetSceneHandle());
    Cull(OrthoParameters());
    scene.EndFrame();
    EXPECT_EQ(a.becameInvisible, 1);
    // A further frame without any cull must not repeat the notification, since the renderer was
    // already invisible.
    scene.EndFrame();
    EXPECT_EQ(a.becameInvisible, 1);
}

// After RemoveRenderer returns, the caller may destroy the renderer, so a postponed removal must
// not call into it again, whether to update bounds or to notify.
TEST_F(RendererSceneTest, RemovalsDuringCallbacksAreDeferredAndNeverTouchTheRenderer)
{
    TestRenderer& a = Add(Box(0, 0, -5));
    TestRenderer& b = Add(Box(0, 0, -5));
    TestRenderer& c = Add(Box(0, 0, -5));
    TestRenderer& d = Add(Box(0, 0, -5));
    RendererScene& scene = GetRendererScene();
    Cull(OrthoParameters());
    scene.EndFrame(); // all visible last frame

    // b and c leave from a script callback; b had moved (bounds dirty).
    scene.MarkBoundsDirty(b.GetSceneHandle());
    scene.SetCullingInProgress(true);
    // While culling is in progress additions are refused with -1, whereas removals are accepted
    // and only the node's disappearance is put off.
    EXPECT_EQ(scene.AddRenderer(&a), -1);
    EXPECT_EQ(scene.RemoveRenderer(b.GetSceneHandle()), &b);
    EXPECT_EQ(scene.RemoveRenderer(c.GetSceneHandle()), &c);
    scene.SetCullingInProgress(false);
    // All four nodes remain so that handles stay valid during the cull; the removed ones only have
    // their visibility cleared.
    EXPECT_EQ(scene.GetNodeCount(), 4);
    EXPECT_EQ(scene.GetVisibility(1), 0);
    EXPECT_EQ(scene.GetVisibility(2), 0);

    const int updatesBefore = b.updates;
    Cull(OrthoParameters());
    EXPECT_FALSE(Accepted(b));
    EXPECT_FALSE(Accepted(c));
    EXPECT_TRUE(Accepted(a));
    // b was marked dirty before it left, so a refresh that ignored the removal would raise this
    // count.
    EXPECT_EQ(b.updates, updatesBefore);

    // Highest handle first: c (2) then b (1); d, last, takes b's handle.
    scene.EndCameraRender();
    // Taking out c moves d from 3 to 2, and taking out b then moves it from 2 to 1. Going from the
    // highest handle down keeps the waiting handles correct.
    EXPECT_EQ(scene.GetNodeCount(), 2);
    EXPECT_EQ(scene.GetNode(0).renderer, &a);
    EXPECT_EQ(scene.GetNode(1).renderer, &d);
    EXPECT_EQ(d.GetSceneHandle(), 1);
    scene.EndFrame();
    // Both were visible in the last frame, yet having left the scene they must hear nothing more.
    EXPECT_EQ(b.becameInvisible, 0);
    EXPECT_EQ(c.becameInvisible, 0);
}

// Covers removals made from inside both kinds of visibility callback, when no camera render ends
// in between to carry them out.
TEST_F(RendererSceneTest, DeferredRemovalsRunAtEndFrameAtTheLatest)
{
    TestRenderer& a = Add(Box(0, 0, -5));
    TestRenderer& b = Add(Box(0, 0, -5));
    TestRenderer& c = Add(Box(0, 0, -5));
    RendererScene& scene = GetRendererScene();
    // Removed from a became-visible callback (an off-screen cull: no end of camera).
    a.onBecameVisible = [&] { scene.RemoveRenderer(a.GetSceneHandle()); a.SetSceneHandle(-1); };
    Cull(OrthoParameters());
    EXPECT_EQ(scene.GetPendingRemovalCount(), 1u);
    // The last node moves while a's removal is pending.
    scene.RemoveRenderer(b.GetSceneHandle());
    // b leaves at once because no cull is running, and c moves from 2 to 1. The waiting handle 0
    // still means a, so the end of the frame drops a and c moves on to 0.
    EXPECT_EQ(scene.GetNodeCount(), 2);
    scene.EndFrame();
    EXPECT_EQ(scene.GetNodeCount(), 1);
    EXPECT_EQ(scene.GetNode(0).renderer, &c);
    EXPECT_EQ(c.GetSceneHandle(), 0);

    // Removals from became-invisible notifications wait for the end of the walk.
    TestRenderer& d = Add(Box(0, 0, -5));
    TestRenderer& e = Add(Box(0, 0, -5));
    Cull(OrthoParameters());
    scene.EndFrame();
    c.bounds = d.bounds = e.bounds = Box(50, 0, -5);
    for (TestRenderer* r : {&c, &d, &e})
    {
        r->SetBoundsDirty();
        scene.MarkBoundsDirty(r->GetSceneHandle());
    }
    // c holds handle 0 and removes itself while the end of the frame is still walking the nodes.
    c.onBecameInvisible = [&] { scene.RemoveRenderer(c.GetSceneHandle()); c.SetSceneHandle(-1); };
    Cull(OrthoParameters());
    scene.EndFrame();
    EXPECT_EQ(c.becameInvisible, 1);
    EXPECT_EQ(d.becameInvisible, 1);
    // e is the last node and fills c's place at 0. Had it moved during the walk, an index already
    // past 0 would have missed it.
    EXPECT_EQ(e.becameInvisible, 1);
    EXPECT_EQ(scene.GetNodeCount(), 2);
    EXPECT_EQ(e.GetSceneHandle(), 0);

    LogCapture log;
    // Only two nodes are left, so handle 7 is out of range: the call returns null and logs one
    // error.
    EXPECT_EQ(scene.RemoveRenderer(7), nullptr);
    EXPECT_EQ(log.Count("Invalid SceneHandle"), 1);
}

// Intermediate renderers have no scene handle. They live in the scene's list or in a camera's
// list, and a cull given both lists tests both.
TEST_F(RendererSceneTest, IntermediateRenderersCullWithTheSceneAndTheCameraList)
{
    // The pool must exist before the first allocation below and may go only when both lists are
    // empty.
    CreateIntermediateRendererPool();
    Matrix4x4f m;
    m.SetTranslate(Vector3f(0, 0, -5));
    const AABB local = Box(0, 0, 0);
    IntermediateRenderer* sceneWide = NewIntermediateRenderer(AllocateIntermediateRenderer(), m, local, 11, 40, true, true, 3, 2);
    // A null list means the scene's own, which every camera culls.
    AddIntermediateRenderer(sceneWide, nullptr);
    IntermediateRendererList cameraList;
    IntermediateRenderer* own = NewIntermediateRenderer(AllocateIntermediateRenderer(), m, local, 12, 5, false, true, -1, 2);
    AddIntermediateRenderer(own, &cameraList);
    m.SetTranslate(Vector3f(40, 0, -5));
    // Placed at x = 40, outside the view, so it must be missing from the accepted list although it
    // is in the camera's list.
    AddIntermediateRenderer(NewIntermediateRenderer(AllocateIntermediateRenderer(), m, local, 13, 0, true, true, 1, 2), &cameraList);

    // Layer 40 and the submeshes 3 and -1 all read back as 0, while the valid layer 5 is kept and
    // gives mask bit 5.
    EXPECT_EQ(sceneWide->GetLayer(), 0);
    EXPECT_EQ(sceneWide->GetSubmesh(), 0);
    EXPECT_EQ(own->GetSubmesh(), 0);
    EXPECT_EQ(sceneWide->GetMaterialCount(), 1);
    EXPECT_EQ(sceneWide->GetMaterial(0), 11);
    EXPECT_EQ(own->GetLayerMask(), 1u << 5);
    // The local box is centred on the origin, so the world box is that box moved by the matrix to
    // z = -5.
    EXPECT_EQ(own->GetTransformInfo().worldAABB, Box(0, 0, -5));
    EXPECT_EQ(GetIntermediateRendererPoolBlockSize(), sizeof(IntermediateRenderer));

    CullingParameters parameters = OrthoParameters();
    gAccepted.clear();
    GetRendererScene().CullRenderers(parameters, &AcceptAll, nullptr, &cameraList);
    // The comparison fixes the order too: the scene's list comes before the camera's.
    EXPECT_EQ(gAccepted, (std::vector<const BaseRenderer*>{sceneWide, own}));

    // The camera's list ends after its render; the scene's at the end of the frame.
    ClearIntermediateRendererList(cameraList, 0);
    EXPECT_TRUE(cameraList.empty());
    EXPECT_EQ(GetRendererScene().GetIntermediateRenderers().size(), 1u);
    GetRendererScene().ClearIntermediateRenderers();
    EXPECT_TRUE(GetRendererScene().GetIntermediateRenderers().empty());
    DestroyIntermediateRendererPool();
}

// A runtime with three objects and two gates whose query returns what the test sets.
class FakeOcclusionRuntime : public OcclusionRuntime
{
public:
    int GetObjectCount(const OcclusionData*) override { return 3; }
    int GetGateCount(const OcclusionData*) override { return 2; }
    // Deliberately not the identity: objects 0, 1, 2 map to user indices 1, 2, 0, so a binding
    // that skipped the mapping would fail.
    int GetObjectUserIndex(const OcclusionData*, int object) override { return (object + 1) % 3; }
    // Gate 0 maps to 5 and gate 1 to 4. The test lists four object entries, so user indices from 4
    // on mean portals.
    int GetGateUserIndex(const OcclusionData*, int gate) override { return 4 + (1 - gate); }
    // Remembers the pointer so the test can check that the runtime reads the scene's own array,
    // not a copy.
    void SetGateStates(OcclusionQuery* query, const uint32_t* states) override
    {
        gateStates = states;
        OcclusionRuntime::SetGateStates(query, states);
    }
    // Answers with object indices in the runtime's numbering, and records the mode and capacity
    // the scene asked with.
    int QueryPortalVisibility(OcclusionQuery*, int mode, int* result, int capacity, const OcclusionCamera&) override
    {
        lastMode = mode;
        lastCapacity = capacity;
        for (size_t i = 0; i < visible.size(); ++i)
            result[i] = visible[i];
        return int(visible.size());
    }
    bool IsQueryExact(const OcclusionQuery*) override { return true; }
    bool IsBoxVisible(const void*, const float*, const float*) override { return true; }

    std::vector<int> visible;
    const uint32_t* gateStates = nullptr;
    int lastMode = 0;
    int lastCapacity = 0;
};

TEST_F(RendererSceneTest, OcclusionBindingPermutesNodesAndSetsGateBits)
{
    FakeOcclusionRuntime runtime;
    SetOcclusionRuntime(&runtime);
    RendererScene& scene = GetRendererScene();
    TestRenderer& r0 = Add(Box(0, 0, -5));
    TestRenderer& r1 = Add(Box(1, 0, -5));
    // Added between bound renderers and left out of the occlusion data, so binding has to move it
    // behind them.
    TestRenderer& extra = Add(Box(2, 0, -5));
    TestRenderer& r2 = Add(Box(3, 0, -5));

    const uint8_t bytes[] = {1, 2, 3};
    SceneOcclusionData data;
    data.data = runtime.LoadData(bytes, sizeof(bytes));
    data.queryMode = 3;
    data.objects = {&r0, &r1, &r2, nullptr}; // user index 3 resolves to nothing
    data.portalCount = 2;
    std::vector<int> portalGates(2, -1);
    // Called once a gate is matched to its portal. It reports the portal's starting state through
    // the reference, here open for portal 0 only.
    data.bindPortal = [&](int portal, int gate, bool& open) {
        portalGates[portal] = gate;
        open = portal == 0;
        return true;
    };
    scene.SetOcclusionSource(&data);
    scene.MarkForRebuild();
    // The query is set up when a camera render begins, after the source is set and a rebuild
    // requested.
    scene.BeginCameraRender();
    ASSERT_TRUE(scene.HasOcclusionQuery());

    // Object k's user index is (k + 1) % 3.
    EXPECT_EQ(scene.GetNode(0).renderer, &r1);
    EXPECT_EQ(scene.GetNode(1).renderer, &r2);
    EXPECT_EQ(scene.GetNode(2).renderer, &r0);
    EXPECT_EQ(scene.GetNode(3).renderer, &extra);
    // Reordering must also rewrite the handles, or renderers would refer to each other's nodes.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scene.GetNode(i).renderer->GetSceneHandle(), i);
    // A bound node's occlusion index equals its object index; -1 marks a node the occlusion data
    // does not know.
    EXPECT_EQ(scene.GetNode(2).occlusionIndex, 2);
    EXPECT_EQ(scene.GetNode(3).occlusionIndex, -1);

    // Gate g's user index is 4 + (1 - g): portal 1 - g; portal 0 is open.
    EXPECT_EQ(portalGates, (std::vector<int>{1, 0}));
    ASSERT_EQ(runtime.gateStates, scene.GetGateStates());
    // Portal 0 is open and belongs to gate 1, so bit 1 is set and the word is 2.
    EXPECT_EQ(scene.GetGateStates()[0], 2u);
    scene.SetPortalOpen(0, true);
    scene.SetPortalOpen(1, false);
    EXPECT_EQ(scene.GetGateStates()[0], 1u);
    {
        LogCapture log;
        scene.SetPortalOpen(2, true);
        // With two portals index 2 is out of range: it logs one error and leaves the gate word
        // alone.
        EXPECT_EQ(log.Count("Invalid portal index"), 1);
        EXPECT_EQ(scene.GetGateStates()[0], 1u);
    }

    // Exact query: only the objects it returns, plus the nodes added at run time.
    runtime.visible = {1};
    CullingParameters parameters = OrthoParameters();
    parameters.useOcclusion = true;
    Cull(parameters);
    // Object 1 is node 1, which holds r2. The unbound node passes as well, while r0 and r1 are
    // dropped although their boxes are in view.
    EXPECT_EQ(gAccepted, (std::vector<const BaseRenderer*>{&r2, &extra}));
    EXPECT_EQ(runtime.lastMode, 3);
    // The capacity is the number of occlusion objects, 3, not the number of nodes, 4.
    EXPECT_EQ(runtime.lastCapacity, 3);

    // Removing a bound object empties its slot without moving nodes.
    scene.RemoveRenderer(0);
    // Node positions double as object indices while data is bound, so filling the gap with the
    // last node would break the mapping.
    EXPECT_EQ(scene.GetNodeCount(), 4);
    EXPECT_EQ(scene.GetNode(0).renderer, nullptr);
    EXPECT_EQ(extra.GetSceneHandle(), 3);

    // Unbinding drops the empty slots.
    scene.SetOcclusionSource(nullptr);
    scene.MarkForRebuild();
    EXPECT_FALSE(scene.HasOcclusionQuery());
    // Four nodes less the one empty slot leaves three.
    EXPECT_EQ(scene.GetNodeCount(), 3);
    {
        LogCapture log;
        // Without occlusion data there are no portals to check against, so the call is silently
        // ignored.
        scene.SetPortalOpen(0, true);
        EXPECT_TRUE(LogCapture::Messages().empty());
    }
    // Freed only after the scene has dropped its query on this data. The runtime is a local
    // object, so it is unregistered before it goes out of scope.
    runtime.FreeData(data.data);
    SetOcclusionRuntime(nullptr);
}

// The built-in runtime stores the data unread and reports no objects or gates. Its visibility
// answers come from testing boxes against the planes of the last query's camera.
TEST(OcclusionRuntime, OursKeepsTheBytesAndTestsBoxesAgainstTheLastQuery)
{
    OcclusionRuntime& runtime = GetOcclusionRuntime();
    const uint8_t bytes[] = {9, 0, 255, 7, 1};
    OcclusionData* data = runtime.LoadData(bytes, sizeof(bytes));
    ASSERT_NE(data, nullptr);
    // Empty data is refused with null rather than stored.
    EXPECT_EQ(runtime.LoadData(bytes, 0), nullptr);
    ASSERT_EQ(runtime.GetDataSize(data), sizeof(bytes));
    uint8_t copy[sizeof(bytes)] = {};
    runtime.CopyData(data, copy);
    EXPECT_EQ(std::memcmp(copy, bytes, sizeof(bytes)), 0);
    EXPECT_EQ(runtime.GetObjectCount(data), 0);
    EXPECT_EQ(runtime.GetGateCount(data), 0);

    // The caller owns the query and scratch memory: the runtime only states the sizes, so both
    // buffers must outlive their use.
    std::vector<uint8_t> queryMemory(runtime.GetQuerySize());
    OcclusionQuery* query = runtime.CreateQuery(queryMemory.data(), data);
    std::vector<uint8_t> scratch(runtime.GetScratchSize());
    runtime.PrepareScratch(scratch.data());
    const float low[3] = {20, 0, -5}, high[3] = {21, 1, -4};
    EXPECT_TRUE(runtime.IsBoxVisible(scratch.data(), low, high)); // no query yet

    const CullingParameters parameters = OrthoParameters();
    OcclusionCamera camera;
    const float position[3] = {0, 0, 0};
    // A plane keeps points where its normal times the point plus the last component is not
    // negative, here -x >= 0.
    const float extra[1][4] = {{-1, 0, 0, 0}}; // keeps x <= 0
    runtime.MakeCamera(camera, parameters.worldToClip.GetPtr(), position, extra, 1);
    // The query works in the lent scratch memory and leaves there what the box tests read
    // afterwards, so it is lent before the query and taken back after it.
    runtime.LendWorkingMemory(query, scratch.data());
    int result[1];
    EXPECT_EQ(runtime.QueryPortalVisibility(query, 1, result, 0, camera), 0);
    EXPECT_EQ(runtime.TakeWorkingMemory(query), scratch.data());
    // An inexact result tells the caller that the returned list is not the whole answer and boxes
    // still need testing.
    EXPECT_FALSE(runtime.IsQueryExact(query));
    EXPECT_FALSE(runtime.IsBoxVisible(scratch.data(), low, high));
    const float low2[3] = {-2, 0, -5}, high2[3] = {-1, 1, -4};
    EXPECT_TRUE(runtime.IsBoxVisible(scratch.data(), low2, high2));
    const float low3[3] = {1, 0, -5}, high3[3] = {2, 1, -4};
    // The box spans x from 1 to 2, so even its best corner gives -1 and lies behind the extra
    // plane.
    EXPECT_FALSE(runtime.IsBoxVisible(scratch.data(), low3, high3)); // the extra plane
    runtime.DestroyQuery(query);
    runtime.FreeData(data);

    // One bit per gate, rounded up to whole 32-bit words: 33 gates need two words, 8 bytes.
    EXPECT_EQ(GetGateStateSize(1), 4u);
    EXPECT_EQ(GetGateStateSize(32), 4u);
    EXPECT_EQ(GetGateStateSize(33), 8u);
    uint32_t bits[2] = {};
    // Gate 33 falls in word 33 / 32 = 1 at bit 33 % 32 = 1, which makes that word 2.
    SetGateBit(bits, 33, true);
    SetGateBit(bits, 0, true);
    SetGateBit(bits, 0, false);
    EXPECT_EQ(bits[0], 0u);
    EXPECT_EQ(bits[1], 2u);
    EXPECT_TRUE(GetGateBit(bits, 33));
}
} // namespace

namespace
{
// A bounds-culled animation whose becoming visible registers more animations and unregisters
// itself, as an animation event run by the catch-up may.
class ReshapingAnimation : public CulledAnimation
{
public:
    // Without a vector to fill, the animation only records its calls, so the ones it creates do
    // not create more.
    explicit ReshapingAnimation(std::vector<std::unique_ptr<ReshapingAnimation>>* made = nullptr) : m_Made(made) {}
    int GetLayer() const override { return 0; }
    AABB GetCullingWorldAABB() override { return Box(0, 0, -5); }
    void SetVisibleInCulling(bool visible) override
    {
        calls.push_back(visible);
        if (!visible || m_Made == nullptr)
            return;
        // Forty additions grow the list far beyond its two entries, so a walk relying on the
        // list's old storage or length would go wrong.
        for (int i = 0; i < 40; ++i)
        {
            m_Made->push_back(std::make_unique<ReshapingAnimation>());
            GetRendererScene().AddCulledAnimation(m_Made->back().get());
        }
        // Leaves the list while being visited; the entry after it must still get its turn.
        GetRendererScene().RemoveCulledAnimation(this);
    }
    std::vector<bool> calls;

private:
    std::vector<std::unique_ptr<ReshapingAnimation>>* m_Made;
};
} // namespace

// The cull tells each listed animation it is visible once, also when one of them changes the list
// from inside the call; the ones it added are tested by the next camera; at the end of the frame
// the unseen ones hear that they are not visible.
TEST_F(RendererSceneTest, AnimationsSeenByTheCullMayChangeTheListFromInsideTheCall)
{
    // Declared before the animations that use it, so it outlives them.
    std::vector<std::unique_ptr<ReshapingAnimation>> made;
    ReshapingAnimation first(&made), second;
    GetRendererScene().AddCulledAnimation(&first);
    GetRendererScene().AddCulledAnimation(&second);
    Cull(OrthoParameters());
    EXPECT_EQ(first.calls, std::vector<bool>{true});
    EXPECT_EQ(second.calls, std::vector<bool>{true});
    ASSERT_EQ(made.size(), 40u);
    EXPECT_TRUE(made[0]->calls.empty());
    Cull(OrthoParameters());
    EXPECT_EQ(made[0]->calls, std::vector<bool>{true});
    EXPECT_EQ(second.calls, std::vector<bool>{true}) << "marked for this frame";
    GetRendererScene().EndFrame();
    // The first end of frame closes the frame in which second was seen. Nothing is culled before
    // the next one, which therefore reports it as not visible.
    GetRendererScene().EndFrame();
    EXPECT_EQ(second.calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(first.calls, std::vector<bool>{true}) << "no longer listed";
    // The scene lists these by raw pointer and is destroyed later, in TearDown, so they are taken
    // off before the locals go.
    for (auto& animation : made)
        GetRendererScene().RemoveCulledAnimation(animation.get());
    GetRendererScene().RemoveCulledAnimation(&second);
}
