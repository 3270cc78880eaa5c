// The render loop over a recording device: the object lists (queue split, sort distances, nodes
// scaled away, replacement shaders chosen by tag), the forward loop's pass usability, orderings,
// batch compatibility and pass applications, queue listeners, and the camera's render rules.
#include "CameraTestSupport.h"
#include "RenderLoopTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/RecordingShaderDevice.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderUtility.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightSelection.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <algorithm>
#include <cstdio>

using namespace RenderLoopTest;

namespace
{
// The RenderType tag is what the replacement test matches on; the two shaders after it have no tag
// and a different one.
const char* kOpaqueShader = "Shader \"Test/Loop Opaque\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                            "SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color [_Color] } } }";
const char* kUntaggedShader = "Shader \"Test/Loop Untagged\" { SubShader { Pass { Color (1,0,0,1) } } }";
const char* kOtherTagShader =
    "Shader \"Test/Loop Other\" { SubShader { Tags { \"RenderType\"=\"Other\" } Pass { Color (1,0,0,1) } } }";
// The Opaque subshader stands second, so picking it by tag gives index 1, while ignoring tags
// gives index 0. Geometry+5 is queue 2005.
const char* kReplacementShader = "Shader \"Test/Loop Replacement\" {\n"
                                 "SubShader { Tags { \"RenderType\"=\"Transparent\" \"Queue\"=\"Transparent\" } Pass { Color (0,0,1,1) } }\n"
                                 "SubShader { Tags { \"RenderType\"=\"Opaque\" \"Queue\"=\"Geometry+5\" } Pass { Color (0,1,0,1) } } }";
const char* kTwoPassShader =
    "Shader \"Test/Loop Two Passes\" { SubShader { Pass { Color (1,0,0,1) } Pass { Color (0,1,0,1) } } }";
// The base pass runs without any light, but the additive pass needs a pixel light, so the number
// of draws shows how many lights reached an object.
const char* kForwardShader = "Shader \"Test/Loop Forward\" { SubShader {\n"
                             "  Pass { Tags { \"LightMode\"=\"ForwardBase\" } Color (1,0,0,1) }\n"
                             "  Pass { Tags { \"LightMode\"=\"ForwardAdd\" } Color (0,1,0,1) } } }";

// Counts the pass applications (each sets the fixed-function colour once) and the clears.
class LoopDevice : public RecordingShaderDevice
{
public:
    // Pass calls and device calls are kept in two lists, so a test that counts both has to clear
    // both.
    int Count(const char* call) const { return int(std::count(passCalls.begin(), passCalls.end(), call)); }
    int Clears() const { return int(std::count(calls.begin(), calls.end(), "Clear")); }
    void SetSRGBWrite(bool on) override { srgb = on; }
    void SetScissorRect(int x, int y, int width, int height) override
    {
        // Stored as text with all four numbers, so a test can tell the whole view, "Scissor 0 0
        // 640 480", from a smaller rectangle.
        calls.push_back("Scissor " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                        std::to_string(height));
    }
    void DisableScissor() override { calls.push_back("DisableScissor"); }
    bool GetSRGBWrite() override { return srgb; }
    bool srgb = false;
};

// A dynamic buffer whose chunks are plain memory; counts its draws.
class CountingDynamicVBO : public DynamicVBO
{
public:
    std::vector<uint8_t> vertices;
    int draws = 0;
    bool GetChunk(uint32_t mask, uint32_t maxVertices, uint32_t, DynamicChunkMode mode, void** outVertices,
                  void** outIndices) override
    {
        // Must come before GetLastChunkStride, which answers for the chunk begun here.
        BeginChunk(mask, mode);
        // Filled with a non-zero byte, so vertices the caller leaves unwritten do not pass for
        // zeroed ones.
        vertices.assign(size_t(maxVertices) * GetLastChunkStride(), 0xCD);
        *outVertices = vertices.data();
        *outIndices = nullptr;
        return true;
    }
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override { EndChunk(actualVertices, actualIndices); }
    void DrawChunk(const ChannelBindings&) override { ++draws; }
};

// A renderable that logs itself with its queue.
class LoggingRenderable : public Renderable
{
public:
    explicit LoggingRenderable(std::string name) : name(std::move(name)) {}
    void RenderRenderable(bool) override { DrawLog().push_back(name); }
    std::string name;
};

class RenderLoopTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        // The device is set up and installed before the scene and the camera are made.
        device.SetUsesOpenGLConventions(true);
        SetGfxDevice(&device);
        DestroyRendererScene();
        CreateRendererScene();
        // The 640 x 480 that the screen parameters and scissor rectangles below are compared with.
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 640.0f, 480.0f));
        GameObject& gameObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        cameraObject = &gameObject;
        camera = GetComponent<Camera>(gameObject);
        DrawLog().clear();
    }
    void TearDown() override
    {
        DestroyObjectChecked(cameraObject);
        objects.Clear();
        // The device is a member of this fixture, so the global pointer to it is cleared before
        // the fixture goes.
        SetGfxDevice(nullptr);
    }

    // Runs the camera's own loop on the given nodes, without culling. The returned reference is
    // the same loop after each call, so a second Run replaces the lists a test is looking at.
    RenderLoop& Run(std::vector<VisibleNode>& nodes, Shader* replacement = nullptr, const std::string& tag = std::string())
    {
        RenderLoop& loop = camera->GetRenderLoop();
        RunRenderLoop(loop, Camera::kRenderPathForward, nodes, false, replacement, tag);
        return loop;
    }

    LoopDevice device;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    ShaderObjects objects;
};

// Reads the queues in list order, which is the order of the nodes and not the order of drawing.
std::vector<int> Queues(const RenderObjectList& list)
{
    std::vector<int> queues;
    for (const RenderObjectData& object : list)
        queues.push_back(object.queue);
    return queues;
}
} // namespace

// 2500 is the last opaque queue and 2501 the first transparent one, so a renderer with both
// materials ends up in both lists.
TEST_F(RenderLoopTest, QueuesSplitAfter2500AndNodesScaledAwayMakeNoObjects)
{
    Shader& shader = objects.MakeShader(kOpaqueShader);
    Material& at2500 = objects.MakeMaterial(shader, 2500);
    Material& at2501 = objects.MakeMaterial(shader, 2501);
    Material& at2000 = objects.MakeMaterial(shader);
    QuadRenderer split("split", Box(0, 0, 10), {at2500.GetInstanceID(), at2501.GetInstanceID()});
    QuadRenderer flat("flat", Box(0, 0, 10), {at2000.GetInstanceID()});
    // An inverse scale of infinity means the object is scaled to nothing; NaN below has to be
    // dropped the same way.
    flat.invScale = kInfinity;
    QuadRenderer nan("nan", Box(0, 0, 10), {at2000.GetInstanceID()});
    nan.invScale = std::numeric_limits<float>::quiet_NaN();
    // A missing material draws with the default material.
    QuadRenderer missing("missing", Box(0, 0, 10), {0});
    std::vector<VisibleNode> nodes = {NodeOf(split), NodeOf(flat), NodeOf(nan), NodeOf(missing)};

    RenderLoop& loop = Run(nodes);
    // Two entries from four nodes: the 2500 half of "split" and "missing", whose material ID of 0
    // finds no material.
    EXPECT_EQ((std::vector<int>{2500, GetDefaultMaterial()->GetRenderQueue()}), Queues(loop.opaqueObjects));
    EXPECT_EQ((std::vector<int>{2501}), Queues(loop.transparentObjects));
    // Stops here if the size is wrong, because the lines below index into the list.
    ASSERT_EQ(2u, loop.opaqueObjects.size());
    EXPECT_EQ(&at2500, loop.opaqueObjects[0].material);
    EXPECT_EQ(GetDefaultMaterial(), loop.opaqueObjects[1].material);
    // Material index and subset go together, so the second material of "split" draws subset 1.
    EXPECT_EQ(1, loop.transparentObjects[0].materialIndex);
    EXPECT_EQ(1, loop.transparentObjects[0].subsetIndex);
    // -1 says no replacement subshader was chosen, and 255 that the object has no lightmap.
    EXPECT_EQ(-1, loop.transparentObjects[0].subShaderIndex);
    EXPECT_EQ(255, loop.transparentObjects[0].lightmapIndex);
    // Both lists were drawn; the flat and NaN-scaled renderers never.
    for (const std::string& draw : DrawLog())
        EXPECT_TRUE(draw == "split" || draw == "split:1" || draw == "missing") << draw;
    EXPECT_EQ(1, int(std::count(DrawLog().begin(), DrawLog().end(), "split:1")));
    // The opaque pass cleared the camera once.
    EXPECT_EQ(1, device.Clears());
}

// Distances are stored negated, so the farther object has the smaller value. The box centre (3, 4,
// 12) gives 9 + 16 + 144 = 169 by distance but 12 by depth, so each case shows which measure was
// used.
TEST_F(RenderLoopTest, SortDistancesFollowTheSortModeAndTheOffset)
{
    Material& material = objects.MakeMaterial(kOpaqueShader);
    QuadRenderer renderer("r", Box(3, 4, 12), {material.GetInstanceID()});
    const struct
    {
        bool orthographic;
        int sortMode;
        float offset;
        float expected;
    } cases[] = {
        {false, 0, 0, -(9.0f + 16.0f + 144.0f)}, // perspective: minus the squared distance
        {true, 0, 0, -12.0f},                    // orthographic: camera-space z
        {true, 1, 0, -(9.0f + 16.0f + 144.0f)},  // forced distance
        {false, 2, 0, -12.0f},                   // forced depth
        {false, 2, 5, -17.0f},                   // a sort offset of 5 sorts 5 further
    };
    for (const auto& c : cases)
    {
        camera->SetOrthographic(c.orthographic);
        camera->SetTransparencySortMode(c.sortMode);
        renderer.sortOffset = c.offset;
        // The node is built anew for each case, after the offset has changed.
        std::vector<VisibleNode> nodes = {NodeOf(renderer)};
        RenderLoop& loop = Run(nodes);
        ASSERT_EQ(1u, loop.opaqueObjects.size());
        EXPECT_FLOAT_EQ(c.expected, loop.opaqueObjects[0].distance) << c.orthographic << " " << c.sortMode;
        // The distance along the view stays 12 in every case: neither the sort mode nor the offset
        // may touch it.
        EXPECT_FLOAT_EQ(12.0f, loop.opaqueObjects[0].distanceAlongView);
    }
}

TEST_F(RenderLoopTest, ReplacementShadersDrawTheSubShaderWhoseTagMatches)
{
    // Four materials cover the choices: matching tag, no tag, a tag the replacement lacks, and a
    // matching tag with a custom queue of 1500.
    Shader& replacement = objects.MakeShader(kReplacementShader);
    Material& opaque = objects.MakeMaterial(kOpaqueShader);
    Material& untagged = objects.MakeMaterial(kUntaggedShader);
    Material& other = objects.MakeMaterial(kOtherTagShader);
    Material& custom = objects.MakeMaterial(kOpaqueShader, 1500);
    QuadRenderer a("opaque", Box(0, 0, 10), {opaque.GetInstanceID()});
    QuadRenderer b("untagged", Box(0, 0, 10), {untagged.GetInstanceID()});
    QuadRenderer c("other", Box(0, 0, 10), {other.GetInstanceID()});
    QuadRenderer d("custom", Box(0, 0, 10), {custom.GetInstanceID()});
    std::vector<VisibleNode> nodes = {NodeOf(a), NodeOf(b), NodeOf(c), NodeOf(d)};

    RenderLoop& loop = Run(nodes, &replacement, "RenderType");
    // Only the "Opaque" materials, with the replacement's second subshader, at its queue unless the
    // material set its own.
    ASSERT_EQ(2u, loop.opaqueObjects.size());
    EXPECT_TRUE(loop.transparentObjects.empty());
    EXPECT_EQ(1, loop.opaqueObjects[0].subShaderIndex);
    EXPECT_EQ(&replacement, loop.opaqueObjects[0].shader);
    // Entry 0 is "opaque" at 2000 + 5. Entry 1 is "custom", whose own queue of 1500 wins over the
    // replacement's; it stands second in the list but is drawn first.
    EXPECT_EQ(2005, loop.opaqueObjects[0].queue);
    EXPECT_EQ(1500, loop.opaqueObjects[1].queue);
    EXPECT_EQ((std::vector<std::string>{"custom", "opaque"}), DrawLog());
    // The replacement shader and tag are also kept with the loop's light data.
    EXPECT_EQ(&replacement, loop.lights.replacementShader);
    EXPECT_EQ("RenderType", loop.lights.replacementTag);

    // Without a tag every material takes the first subshader (and its transparent queue).
    DrawLog().clear();
    Run(nodes, &replacement, "");
    // All four nodes draw now. "custom" keeps 1500 and stays opaque, so three land in the
    // transparent list.
    EXPECT_EQ(4u, loop.transparentObjects.size() + loop.opaqueObjects.size());
    for (const RenderObjectList* list : {&loop.opaqueObjects, &loop.transparentObjects})
        for (const RenderObjectData& object : *list)
            EXPECT_EQ(0, object.subShaderIndex);
    EXPECT_EQ(3u, loop.transparentObjects.size());

    // The same choice when drawing nodes with a replacement shader directly.
    DrawLog().clear();
    // RenderSceneShaderReplacement is given no camera, so one is made current first.
    GetCameraManager().SetCurrentCamera(camera);
    RenderSceneShaderReplacement(nodes, &replacement, "RenderType");
    // The same two renderers as in the tagged run above.
    EXPECT_EQ(2u, DrawLog().size());
}

TEST_F(RenderLoopTest, ForwardPassUsability)
{
    using namespace ShaderScript;
    // The first two numbers are the options the quality level has and those the pass requires. In
    // a vertex-lit frame the lightmap decides: none takes Vertex, a plain one VertexLM, an RGBM
    // one VertexLMRGBM, and the others are refused. ForwardAdd needs the additive flag, and Always
    // is usable in both kinds of frame.
    const struct
    {
        uint32_t quality, required;
        int mode;
        bool lightmapped, rgbm, vertexLit, additive, usable;
    } cases[] = {
        {0, 1, kLightModeAlways, false, false, false, false, false}, // needs soft vegetation
        {1, 1, kLightModeAlways, false, false, false, false, true},
        {0, 0, kLightModeForwardBase, false, false, false, false, true},
        {0, 0, kLightModeForwardAdd, false, false, false, false, false}, // no additive light
        {0, 0, kLightModeForwardAdd, false, false, false, true, true},
        {0, 0, kLightModeVertex, false, false, false, false, false},
        {0, 0, kLightModePrePassBase, false, false, false, false, false},
        {0, 0, kLightModeAlways, true, false, true, false, true},
        {0, 0, kLightModeVertex, false, false, true, false, true},
        {0, 0, kLightModeVertex, true, false, true, false, false},
        {0, 0, kLightModeVertexLM, true, false, true, false, true},
        {0, 0, kLightModeVertexLM, true, true, true, false, false},
        {0, 0, kLightModeVertexLMRGBM, true, true, true, false, true},
        {0, 0, kLightModeVertexLMRGBM, true, false, true, false, false},
        {0, 0, kLightModeVertexLM, false, false, true, false, false},
        {0, 0, kLightModeForwardBase, false, false, true, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.usable, IsForwardPassUsable(c.quality, c.required, c.mode, c.lightmapped, c.rgbm, c.vertexLit, c.additive))
            << GetLightModeName(c.mode) << " lightmapped " << c.lightmapped << " rgbm " << c.rgbm << " vertex-lit "
            << c.vertexLit;
}

// Feeds both orderings the same seven passes over six objects. Object 0 has two passes, which
// shows where each ordering puts a later pass.
TEST_F(RenderLoopTest, ForwardOrderingsSortByQueuePassLightmapStateAndDistance)
{
    ForwardLoop loop;
    RenderObjectList list(6);
    auto object = [](int queue, int lightmap, float distance) {
        RenderObjectData data = {};
        data.queue = int16_t(queue);
        data.lightmapIndex = int16_t(lightmap);
        data.distance = distance;
        return data;
    };
    // Arguments are queue, lightmap index (255 for none) and negated distance: object 3 at -1 is
    // nearest and object 1 at -50 farthest.
    list[0] = object(2000, 255, -5);
    list[1] = object(1000, 255, -50);
    list[2] = object(2000, 3, -40);
    list[3] = object(2000, 255, -1);
    list[4] = object(3000, 255, -30);
    list[5] = object(3000, 255, -2);
    loop.objects = &list;
    // Sorting works in place on loop.passes, so the list is refilled before the second ordering.
    auto fill = [&] {
        loop.passes = {{0, kForwardPassFirst, 7},      {0, 1, 7},  {1, kForwardPassFirst, 1}, {2, kForwardPassFirst, 1},
                       {3, kForwardPassFirst, 7},      {4, kForwardPassFirst, 1}, {5, kForwardPassFirst, 9}};
    };
    // Writes the result as object numbers, with a "+" for a pass that is not the object's first.
    auto order = [&] {
        std::vector<std::string> out;
        for (const RenderPassData& pass : loop.passes)
            out.push_back(std::to_string(pass.objectIndex) + ((pass.flags & kForwardPassFirst) != 0 ? "" : "+"));
        return out;
    };
    fill();
    ForwardSortOpaque(loop);
    // Queue first; first passes before later ones; lightmap 3 before none; equal hashes near first.
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "0", "0+", "5", "4"}), order());
    fill();
    // In queue 2000 the order is -40, -5, -1. Object 0's second pass stays right behind its first,
    // ahead of the nearer object 3, whereas the opaque ordering held it back until all first
    // passes of the queue were done.
    ForwardSortTransparent(loop);
    // Queue first, then far to near.
    EXPECT_EQ((std::vector<std::string>{"1", "2", "0", "0+", "3", "4", "5"}), order());
}

TEST_F(RenderLoopTest, BatchCompatibilityComparesKeysFieldByField)
{
    // The light pointers lie directly behind the block's header, so header and array are kept
    // together as one piece of memory.
    struct Block
    {
        ForwardLightsBlock block;
        const Light* lights[2];
    };
    Block first = {}, second = {};
    // The address of an unrelated object: there is no Light behind it, so the comparison may go by
    // the pointer value alone. The material below is made the same way.
    const Light* light = reinterpret_cast<const Light*>(&first);
    for (Block* b : {&first, &second})
    {
        b->block.addLightCount = 1;
        b->block.lastAddLightBlend = 1.0f;
        b->block.lastVertexLightBlend = 1.0f;
        b->lights[0] = light;
    }
    ForwardBatchKey base = {};
    base.rendererType = 1;
    base.material = reinterpret_cast<const Material*>(&base);
    base.lights = &first.block;
    base.lodFade = 0.5f;
    base.invScale = 1.0f;
    base.lightmapST[0] = base.lightmapST[1] = 1.0f;

    // Copies the base key, points it at the second light block and applies one change. Blocks at
    // different addresses with equal contents must still batch, which the unchanged copy proves.
    auto with = [&](auto change) {
        ForwardBatchKey key = base;
        key.lights = &second.block;
        change(key);
        return key;
    };
    EXPECT_TRUE(CanBatchForward(base, base));
    EXPECT_TRUE(CanBatchForward(base, with([](ForwardBatchKey&) {})));
    // Fades may differ a little: 0.05 apart still batches, 0.07 does not.
    EXPECT_TRUE(CanBatchForward(base, with([](ForwardBatchKey& k) { k.lodFade = 0.55f; })));
    EXPECT_FALSE(CanBatchForward(base, with([](ForwardBatchKey& k) { k.lodFade = 0.57f; })));
    // The same for the inverse scale: 0.0000005 is taken as equal, 0.001 is not.
    EXPECT_TRUE(CanBatchForward(base, with([](ForwardBatchKey& k) { k.invScale = 1.0000005f; })));
    EXPECT_FALSE(CanBatchForward(base, with([](ForwardBatchKey& k) { k.invScale = 1.001f; })));
    EXPECT_FALSE(CanBatchForward(base, with([](ForwardBatchKey& k) { k.material = nullptr; })));
    EXPECT_FALSE(CanBatchForward(base, with([](ForwardBatchKey& k) { k.pass = 1; })));
    EXPECT_FALSE(CanBatchForward(base, with([](ForwardBatchKey& k) { k.receiveShadows = true; })));
    EXPECT_FALSE(CanBatchForward(base, with([](ForwardBatchKey& k) { k.lightmapST[2] = 0.5f; })));
    // One key with lights and one without may not share a pass.
    EXPECT_FALSE(CanBatchForward(base, with([](ForwardBatchKey& k) { k.lights = nullptr; })));
    // From here the keys are equal and just the second block's contents change, one value at a
    // time. Each is put back before the next, so every failure has a single cause.
    second.block.sh[0][0] = 0.25f;
    EXPECT_FALSE(CanBatchForward(base, with([](ForwardBatchKey&) {})));
    second.block.sh[0][0] = 0.0f;
    second.lights[0] = nullptr;
    EXPECT_FALSE(CanBatchForward(base, with([](ForwardBatchKey&) {})));
    second.lights[0] = light;
    second.block.lastAddLightBlend = 0.5f;
    EXPECT_FALSE(CanBatchForward(base, with([](ForwardBatchKey&) {})));
}

// Counts "Color" calls as pass applications and compares them with the draws, for three kinds of
// material.
TEST_F(RenderLoopTest, CompatiblePassesShareOneApplicationAndMultiPassObjectsBreakTheRun)
{
    Material& shared = objects.MakeMaterial(kOpaqueShader);
    Material& twoPasses = objects.MakeMaterial(kTwoPassShader);
    Material& forward = objects.MakeMaterial(kForwardShader);
    QuadRenderer near("near", Box(0, 0, 5), {shared.GetInstanceID()});
    QuadRenderer far("far", Box(0, 0, 20), {shared.GetInstanceID()});
    // The far node comes first, so the expected order can come from sorting alone.
    std::vector<VisibleNode> nodes = {NodeOf(far), NodeOf(near)};
    // Clears what setting up the materials may have recorded, so the count covers this frame.
    device.passCalls.clear();
    Run(nodes);
    // One application for both, nearer first.
    EXPECT_EQ(1, device.Count("Color"));
    EXPECT_EQ((std::vector<std::string>{"near", "far"}), DrawLog());

    // Two usable passes each: every pass applied again (all first passes, then all second ones).
    QuadRenderer a("a", Box(0, 0, 5), {twoPasses.GetInstanceID()});
    QuadRenderer b("b", Box(0, 0, 6), {twoPasses.GetInstanceID()});
    nodes = {NodeOf(a), NodeOf(b)};
    device.passCalls.clear();
    DrawLog().clear();
    Run(nodes);
    // Two objects with two passes each make four applications, although both use the same
    // material.
    EXPECT_EQ(4, device.Count("Color"));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "a", "b"}), DrawLog());

    // Without lights the additive pass is not usable: one base pass per object, shared.
    QuadRenderer c("c", Box(0, 0, 5), {forward.GetInstanceID()});
    QuadRenderer d("d", Box(0, 0, 6), {forward.GetInstanceID()});
    nodes = {NodeOf(c), NodeOf(d)};
    device.passCalls.clear();
    DrawLog().clear();
    Run(nodes);
    // With the additive pass out, the shader counts as single-pass, and its objects share one
    // application again.
    EXPECT_EQ(1, device.Count("Color"));
    EXPECT_EQ((std::vector<std::string>{"c", "d"}), DrawLog());
}

TEST_F(RenderLoopTest, QueueListenersRunOnceInTheirPassBeforeLaterQueues)
{
    Material& opaque = objects.MakeMaterial(kOpaqueShader);
    Material& transparent = objects.MakeMaterial(kOpaqueShader, 3000);
    QuadRenderer solid("solid", Box(0, 0, 5), {opaque.GetInstanceID()});
    QuadRenderer glass("glass", Box(0, 0, 5), {transparent.GetInstanceID()});
    LoggingRenderable background("background"), overlay("overlay"), late("late");
    CameraManager& manager = GetCameraManager();
    manager.AddRenderable(&background, 1000);
    // 2600 belongs to the transparent range, so this listener waits for the opaque pass to finish
    // but still runs before "glass" at 3000.
    manager.AddRenderable(&overlay, 2600);
    manager.AddRenderable(&late, 4000);
    // Again in the wrong order, "glass" before "solid", so the queues have to sort it out.
    std::vector<VisibleNode> nodes = {NodeOf(glass), NodeOf(solid)};
    Run(nodes);
    EXPECT_EQ((std::vector<std::string>{"background", "solid", "overlay", "glass", "late"}), DrawLog());

    // Empty lists: the listeners still run, the camera is still cleared, sRGB ends off.
    DrawLog().clear();
    device.calls.clear();
    nodes.clear();
    Run(nodes);
    EXPECT_EQ((std::vector<std::string>{"background", "overlay", "late"}), DrawLog());
    // The clear belongs to the frame and not to the first object, so it happens without objects as
    // well.
    EXPECT_EQ(1, device.Clears());
    EXPECT_FALSE(device.srgb);
    // The camera manager holds plain pointers to these locals, so they are taken out before the
    // test returns.
    for (Renderable* renderable : std::initializer_list<Renderable*>{&background, &overlay, &late})
        manager.RemoveRenderable(renderable);
}

TEST_F(RenderLoopTest, RenderingPathsFallBackToWhatTheDeviceRuns)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The caps are global and changed by every case; this copy brings them back at the end.
    const GraphicsCaps saved = caps;
    const bool renderTextures = RenderTexture::IsEnabled();
    // Render textures stay on for all cases, so the outcome depends on the listed values.
    RenderTexture::SetEnabled(true);
    // Pre-pass needs deferred support and a perspective camera, and otherwise falls back to
    // forward. Forward needs enough shader capability: 30 is enough, 19 is not, even with fragment
    // programs, and then vertex lighting remains. A camera set to vertex lighting is not raised to
    // anything better.
    const struct
    {
        int setting;
        int shaderCaps;
        bool fragmentPrograms, deferred, orthographic;
        int expected;
    } cases[] = {
        {Camera::kRenderPathPrePass, 30, true, true, false, Camera::kRenderPathPrePass},
        {Camera::kRenderPathPrePass, 30, true, false, false, Camera::kRenderPathForward},
        {Camera::kRenderPathPrePass, 30, true, true, true, Camera::kRenderPathForward},
        {Camera::kRenderPathPrePass, 6, false, false, false, Camera::kRenderPathVertex},
        {Camera::kRenderPathForward, 30, true, false, false, Camera::kRenderPathForward},
        {Camera::kRenderPathForward, 19, true, false, false, Camera::kRenderPathVertex},
        {Camera::kRenderPathVertex, 30, true, true, false, Camera::kRenderPathVertex},
    };
    for (const auto& c : cases)
    {
        caps.shaderCaps = c.shaderCaps;
        caps.hasFragmentPrograms = c.fragmentPrograms;
        caps.supportsDeferredLighting = c.deferred;
        caps.hasRenderToTexture = true;
        camera->SetRenderingPath(c.setting);
        camera->SetOrthographic(c.orthographic);
        EXPECT_EQ(c.expected, camera->GetRenderingPath()) << c.setting << " " << c.shaderCaps;
    }
    caps = saved;
    RenderTexture::SetEnabled(renderTextures);
}

TEST_F(RenderLoopTest, InvalidCamerasRenderNothingAndARenderInsideARenderIsRefused)
{
    Material& material = objects.MakeMaterial(kOpaqueShader);
    QuadRenderer renderer("r", Box(0, 0, 5), {material.GetInstanceID()});
    // The visible nodes are put in by hand, because Render draws what culling left there and does
    // not cull itself.
    camera->GetVisibleNodes() = {NodeOf(renderer)};
    // Each bad case breaks one thing: a viewport starting at the right edge, one ending at the
    // lower edge, one without width, equal near and far planes, and a field of view of 0.
    const struct
    {
        Rectf viewport;
        float nearClip, farClip, fov;
        bool valid;
    } cases[] = {
        {Rectf(0, 0, 1, 1), 0.3f, 100, 60, true},
        {Rectf(1, 0, 0.5f, 1), 0.3f, 100, 60, false}, // wholly right of the screen
        {Rectf(0, -1, 1, 1), 0.3f, 100, 60, false},
        {Rectf(0, 0, 0, 1), 0.3f, 100, 60, false},
        {Rectf(0, 0, 1, 1), 100, 100, 60, false},
        {Rectf(0, 0, 1, 1), 0.3f, 100, 0, false},
    };
    for (const auto& c : cases)
    {
        // All four values are set in every round, so an invalid one does not last into the next
        // case.
        camera->SetNormalizedViewportRect(c.viewport);
        camera->SetNear(c.nearClip);
        camera->SetFar(c.farClip);
        camera->SetFov(c.fov);
        EXPECT_EQ(c.valid, camera->IsValidToRender());
        DrawLog().clear();
        device.calls.clear();
        camera->Render(Camera::kRenderFlagSetRenderTarget, nullptr, "");
        // A refused camera must not even clear: neither draws nor clears are recorded.
        EXPECT_EQ(c.valid ? 1u : 0u, DrawLog().size());
        EXPECT_EQ(c.valid ? 1 : 0, device.Clears());
    }

    // A camera rendering itself from inside its render logs once and leaves the outer one whole.
    camera->SetFov(60);
    // A listener that renders the camera it is called from. The field of view had to be made valid
    // again first, since the last case left it at 0 and the outer render would have been refused.
    class Reentry : public Renderable
    {
    public:
        explicit Reentry(Camera& camera) : camera(camera) {}
        void RenderRenderable(bool) override { camera.Render(Camera::kRenderFlagSetRenderTarget, nullptr, ""); }
        Camera& camera;
    } reentry(*camera);
    // Queue 3000 comes after the opaque "r", so the nested call arrives in the middle of the outer
    // frame.
    GetCameraManager().AddRenderable(&reentry, 3000);
    DrawLog().clear();
    {
        LogCapture log;
        camera->Render(Camera::kRenderFlagSetRenderTarget, nullptr, "");
        EXPECT_EQ(1, log.Count(kCameraRenderingNowMessage));
    }
    // The one draw is the outer frame's; the nested render would have logged "r" again.
    EXPECT_EQ(1u, DrawLog().size());
    // The rendering mark must be cleared at the end, or the camera could not render again.
    EXPECT_FALSE(camera->IsRenderingNow());
    GetCameraManager().RemoveRenderable(&reentry);
}

TEST_F(RenderLoopTest, TheCameraSetsItsBuiltInShaderValues)
{
    GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 640.0f, 480.0f));
    camera->SetNear(0.5f);
    camera->SetFar(200.0f);
    GetComponent<Transform>(*cameraObject)->SetPosition(Vector3f(1, 2, 3));
    // Fills the device's built-in values without drawing anything.
    camera->SetupRender(Camera::kRenderFlagSetRenderTarget);
    // Finds the value's index by its name and copies four floats out of the device, so later
    // changes there do not matter.
    auto vector = [&](const char* name) {
        int index = -1;
        EXPECT_TRUE(FindBuiltinVectorProperty(name, index)) << name;
        const float* v = device.GetBuiltinParamValues().vectors[index];
        return std::vector<float>(v, v + 4);
    };
    EXPECT_EQ((std::vector<float>{1, 2, 3, 0}), vector("_WorldSpaceCameraPos"));
    // Width and height, then 1 plus the size of one pixel in each direction.
    EXPECT_EQ((std::vector<float>{640, 480, 1 + 1 / 640.0f, 1 + 1 / 480.0f}), vector("_ScreenParams"));
    EXPECT_EQ((std::vector<float>{1, 0.5f, 200, 1 / 200.0f}), vector("_ProjectionParams"));
    // Far over near is 400, so the expected vector is (-399, 400, -399 / 200, 2).
    const float ratio = 200.0f / 0.5f;
    EXPECT_EQ((std::vector<float>{1 - ratio, ratio, (1 - ratio) / 200.0f, ratio / 200.0f}), vector("_ZBufferParams"));
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}), vector("vezer_ColorSpaceGrey"));
    // Delta times below 5 ms count as 5 ms.
    const std::vector<float> delta = vector("vezer_DeltaTime");
    // The frame time depends on the machine, so only its limits and the matching reciprocal are
    // checked.
    EXPECT_GE(delta[0], 0.005f);
    EXPECT_LE(delta[0], 0.2f);
    EXPECT_FLOAT_EQ(1.0f / delta[0], delta[1]);
    EXPECT_EQ(640, GetCameraManager().GetCurrentViewport()[2]);
}

// The four keywords form two pairs, and every call has to leave exactly one of each pair on; both
// sides are checked so that a stale keyword shows.
TEST_F(RenderLoopTest, LightmapSetUpSwitchesItsKeywordsAndBindsTheLightmaps)
{
    const int on = GetShaderKeyword("LIGHTMAP_ON"), off = GetShaderKeyword("LIGHTMAP_OFF");
    const int dirOn = GetShaderKeyword("DIRLIGHTMAP_ON"), dirOff = GetShaderKeyword("DIRLIGHTMAP_OFF");
    // Lightmap 0 has just its first texture and lightmap 1 everything but the first. That makes
    // lightmap 1 unusable although its index is in range.
    const uint32_t textures[2][3] = {{11, 0, 0}, {0, 12, 13}};
    SceneLightmaps lightmaps;
    lightmaps.count = 2;
    lightmaps.textures = textures;
    const float st[4] = {0.5f, 0.25f, 0.1f, 0.2f};
    // The directional keyword follows mode 2, even though lightmap 0 has no further textures;
    // where the lightmap is refused it must be off too.
    const struct
    {
        int mode;
        int index;
        bool on, directional;
    } cases[] = {
        {0, 0, true, false}, {2, 0, true, true}, {0, 1, false, false}, // no first texture
        {0, 2, false, false}, {0, -1, false, false},                   // out of range
    };
    for (const auto& c : cases)
    {
        lightmaps.mode = c.mode;
        EXPECT_EQ(c.on, SetupObjectLightmaps(&lightmaps, c.index, st, true)) << c.index;
        EXPECT_EQ(c.on, gShaderKeywords.IsEnabled(on));
        EXPECT_EQ(!c.on, gShaderKeywords.IsEnabled(off));
        EXPECT_EQ(c.directional, gShaderKeywords.IsEnabled(dirOn));
        EXPECT_EQ(!c.directional, gShaderKeywords.IsEnabled(dirOff));
    }
    // The last case left lightmaps off, so a valid one is set up again before its values are read.
    SetupObjectLightmaps(&lightmaps, 0, st, true);
    int index = -1;
    ASSERT_TRUE(FindBuiltinVectorProperty("vezer_LightmapST", index));
    EXPECT_EQ(0.25f, device.GetBuiltinParamValues().vectors[index][1]);
    ASSERT_TRUE(FindBuiltinMatrixProperty("vezer_LightmapMatrix", index));
    // Element 12 is the x translation in a matrix stored by columns, and it takes the third number
    // of the scale and offset vector, 0.1.
    EXPECT_EQ(0.1f, device.GetBuiltinParamValues().matrices[index][12]);
    // No lightmaps at all is a normal input: the answer is false and the OFF keyword is on.
    EXPECT_FALSE(SetupObjectLightmaps(nullptr, 0, st, false));
    EXPECT_TRUE(gShaderKeywords.IsEnabled(off));
}

TEST_F(RenderLoopTest, SoftVegetationPassesWaitForTheirQualityOption)
{
    Material& plain = objects.MakeMaterial(kOpaqueShader);
    Material& gated = objects.MakeMaterial(
        "Shader \"Test/Loop Soft\" { SubShader { Pass { Tags { \"RequireOptions\"=\"SoftVegetation\" } Color (1,0,0,1) } } }");
    EXPECT_TRUE(IsPassAllowedByQuality(0, plain));
    // Compared with the current quality setting rather than a fixed answer, as the test does not
    // choose the quality level itself.
    EXPECT_EQ(IsSoftVegetationEnabled(), IsPassAllowedByQuality(0, gated));
}

TEST_F(RenderLoopTest, ALODFadeTravelsInTheScaleVectorAndItsKeyword)
{
    std::vector<VisibleNode> none;
    Run(none);
    const int keyword = GetShaderKeyword("ENABLE_LOD_FADE");
    // The fade goes into the third component and the inverse scale into the fourth; the first two
    // stay 0.
    SetupLODFade(device, 0.5f, 2.0f);
    EXPECT_EQ((std::vector<float>{0, 0, 0.5f, 2.0f}),
              std::vector<float>(device.GetBuiltinParamValues().instanceVector, device.GetBuiltinParamValues().instanceVector + 4));
    EXPECT_TRUE(gShaderKeywords.IsEnabled(keyword));
    // 0.999 counts as not fading, so the keyword goes off again.
    SetupLODFade(device, 0.999f, 1.0f);
    EXPECT_FALSE(gShaderKeywords.IsEnabled(keyword));
}

TEST_F(RenderLoopTest, TemporaryTexturesAreAllKept)
{
    RenderLoop& loop = camera->GetRenderLoop();
    // More buffers than a small fixed list would hold. The pointers are just the numbers 1 to 12,
    // so the loop may store them but not look behind them.
    std::vector<RenderTexture*> fake(12);
    for (size_t i = 0; i < fake.size(); ++i)
        loop.AddTempBuffer(reinterpret_cast<RenderTexture*>(i + 1));
    EXPECT_EQ(12u, loop.tempBuffers.size());
    // Emptied by hand, so the loop does not later try to give back textures that do not exist.
    loop.tempBuffers.clear();
}

TEST_F(RenderLoopTest, TheWarmUpDrawsEachPassAndProgramOnceAndPrintsItsCounts)
{
    // The warm-up needs a dynamic buffer to draw with, which the fixture's device does not offer;
    // this one also counts the draws.
    class WarmupDevice : public LoopDevice
    {
    public:
        CountingDynamicVBO dynamic;
        DynamicVBO* GetDynamicVBO() override { return &dynamic; }
    } warmup;
    warmup.SetUsesOpenGLConventions(true);
    SetGfxDevice(&warmup);
    // Runs one warm-up and reads the two counts from its printed line. ASSERT leaves just this
    // lambda, so the counts keep their 0 if the text does not match.
    auto run = [&](int& shaders, int& combinations) {
        ConsoleOutput console;
        WarmupAllShaders();
        const std::string text = console.Text();
        ASSERT_EQ(2, std::sscanf(text.c_str(), "Shader warmup: %d shaders %d combinations", &shaders, &combinations)) << text;
    };
    // Other shaders may already be loaded, so a first run gives the baseline and the new shaders
    // are measured as a difference.
    int shadersBefore = 0, combinationsBefore = 0;
    run(shadersBefore, combinationsBefore);
    const int drawsBefore = warmup.dynamic.draws;
    // One fixed-function pass, and two: three combinations, each drawn once.
    objects.MakeShader(kOpaqueShader);
    objects.MakeShader(kTwoPassShader);
    int shaders = 0, combinations = 0;
    run(shaders, combinations);
    EXPECT_EQ(shadersBefore + 2, shaders);
    EXPECT_EQ(combinationsBefore + 3, combinations);
    // The second run draws the earlier combinations again plus three new ones: with N draws in the
    // first run it adds N + 3.
    EXPECT_EQ(drawsBefore + 3, warmup.dynamic.draws - drawsBefore);
    // The degenerate triangle is zeroed: 3 vertices of all six channels.
    EXPECT_EQ(180u, warmup.dynamic.vertices.size());
    EXPECT_TRUE(std::all_of(warmup.dynamic.vertices.begin(), warmup.dynamic.vertices.end(), [](uint8_t b) { return b == 0; }));
    // The warm-up device is a local, so the fixture's device is put back before it goes.
    SetGfxDevice(&device);
}

TEST_F(RenderLoopTest, ScriptRendersDrawDisabledCamerasAndRestoreTheCurrentOneUnlessAsked)
{
    Material& material = objects.MakeMaterial(kOpaqueShader);
    QuadRenderer renderer("r", Box(0, 0, 5), {material.GetInstanceID()});
    RendererScene& scene = GetRendererScene();
    // RenderFromScript culls for itself, so the renderer has to be in the scene instead of in a
    // list of nodes.
    renderer.SetSceneHandle(scene.AddRenderer(&renderer));
    GameObject& otherObject = CreateGameObjectWithComponents("Other", "Transform", "Camera", nullptr);
    Camera* other = GetComponent<Camera>(otherObject);
    CameraManager& manager = GetCameraManager();

    camera->SetEnabled(false);
    // Another camera is current beforehand, so that restoring it can be told from leaving the
    // rendered one current.
    manager.SetCurrentCamera(other);
    camera->RenderFromScript(Camera::kRenderFlagSetRenderTarget, nullptr, "");
    EXPECT_EQ((std::vector<std::string>{"r"}), DrawLog());
    EXPECT_EQ(other, manager.GetCurrentCamera());

    DrawLog().clear();
    // With this flag the rendered camera stays current after the call.
    camera->RenderFromScript(Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagDontRestoreRenderState, nullptr, "");
    EXPECT_EQ((std::vector<std::string>{"r"}), DrawLog());
    EXPECT_EQ(camera, manager.GetCurrentCamera());

    // A device that cannot begin a frame: culled, not rendered, still current.
    DrawLog().clear();
    // Makes the device refuse the frame. The earlier steps still happen: the camera becomes
    // current and one node is culled as visible. It also stays current, although the flag is not
    // given this time.
    device.valid = false;
    manager.SetCurrentCamera(other);
    camera->RenderFromScript(Camera::kRenderFlagSetRenderTarget, nullptr, "");
    EXPECT_TRUE(DrawLog().empty());
    EXPECT_EQ(camera, manager.GetCurrentCamera());
    EXPECT_EQ(1u, camera->GetVisibleNodes().size());
    device.valid = true;

    // The renderer is a local, so it must leave the scene before the test returns; the removal is
    // pending until ApplyPendingRemovals carries it out.
    scene.RemoveRenderer(renderer.GetSceneHandle());
    scene.ApplyPendingRemovals();
    DestroyObjectChecked(&otherObject);
}

// Lights on game objects, culled by the loop through a light manager of their own, and the
// quality level's pixel light count and shadows; everything is put back when the holder goes.
class SceneLights
{
public:
    explicit SceneLights(int pixelLightCount, int shadows = 0, float shadowDistance = 50.0f)
    {
        // A fresh light manager, so that the lights added here are the ones the loop finds.
        DestroyLightManager();
        CreateLightManager();
        m_Quality = static_cast<QualitySettings*>(CreateObjectOfClass(kClassQualitySettings, 0, kMemManager, kCreateObjectDefault));
        m_Quality->Reset();
        // Changes the level that is in use now, so it takes effect without switching levels.
        QualitySetting& level = m_Quality->GetLevels()[size_t(m_Quality->GetCurrentIndex())];
        level.pixelLightCount = pixelLightCount;
        level.shadows = shadows;
        m_Quality->SetShadowDistance(shadowDistance);
        // Remembers what was in the slot before replacing it; the destructor puts it back.
        m_SavedQuality = GetManagerInSlotRaw(kQualitySettingsSlot);
        SetManagerInSlot(kQualitySettingsSlot, m_Quality);
    }
    ~SceneLights()
    {
        // The lights go while their manager still exists.
        for (GameObject* gameObject : m_Made)
            DestroyObjectChecked(gameObject);
        DestroyLightManager();
        // The slot is set back before the replacement is destroyed, so it does not point at a
        // destroyed object in between.
        SetManagerInSlot(kQualitySettingsSlot, m_SavedQuality);
        DestroyObjectNow(m_Quality);
    }
    // A copy would destroy the same lights and settings a second time.
    SceneLights(const SceneLights&) = delete;
    SceneLights& operator=(const SceneLights&) = delete;

    // A white light at the position (directional lights point along +z), always a pixel light.
    Light& Add(int type, const Vector3f& position, float intensity, int shadows = 0, float range = 10.0f)
    {
        // The light belongs to its game object, which is what the destructor destroys; the
        // returned reference is valid until then.
        GameObject& gameObject = CreateGameObjectWithComponents("Light", "Transform", "Light", nullptr);
        m_Made.push_back(&gameObject);
        GetComponent<Transform>(gameObject)->SetPosition(position);
        Light& light = *GetComponent<Light>(gameObject);
        light.SetType(type);
        light.SetIntensity(intensity);
        light.SetRange(range);
        light.SetShadows(shadows);
        light.SetRenderMode(kLightRenderModeImportant);
        return light;
    }

private:
    std::vector<GameObject*> m_Made;
    QualitySettings* m_Quality = nullptr;
    Object* m_SavedQuality = nullptr;
};

TEST_F(RenderLoopTest, AdditivePassesDrawEachPixelLightOnceScissoredToPointLights)
{
    // Two objects lit by the main light and two pixel lights: a small point light (scissored to
    // its screen rectangle) and a second directional light.
    SceneLights lights(4);
    // The brightest directional light becomes the main light and is drawn in the base pass,
    // leaving two lights for the additive passes.
    lights.Add(kLightDirectional, Vector3f(0, 0, 0), 2.0f);
    // With range 2 around (0.5, 0, 5.5), this light reaches both objects: their centres are about
    // 0.7 away.
    lights.Add(kLightPoint, Vector3f(0.5f, 0, 5.5f), 1.5f, 0, 2.0f);
    lights.Add(kLightDirectional, Vector3f(0, 0, 0), 1.0f);

    Material& forward = objects.MakeMaterial(kForwardShader);
    QuadRenderer c("c", Box(0, 0, 5), {forward.GetInstanceID()});
    QuadRenderer d("d", Box(1, 0, 6), {forward.GetInstanceID()});
    std::vector<VisibleNode> nodes = {NodeOf(c), NodeOf(d)};
    device.passCalls.clear();
    device.calls.clear();
    Run(nodes);
    // Multi-pass objects: each base pass is applied again; the additive passes follow all base
    // passes, one draw per light.
    EXPECT_EQ((std::vector<std::string>{"c", "d", "c", "c", "d", "d"}), DrawLog());
    EXPECT_EQ(6, device.Count("Color"));
    // Only the point light's passes are clipped (to a part of the 640 x 480 view; the clear
    // before them scissors the whole view), each followed by the scissor off again.
    std::vector<std::string> scissors;
    // rfind at position 0 tests for the start of the text, which also leaves "DisableScissor" out.
    for (size_t i = 0; i < device.calls.size(); ++i)
        if (device.calls[i].rfind("Scissor ", 0) == 0 && device.calls[i] != "Scissor 0 0 640 480")
        {
            scissors.push_back(device.calls[i]);
            const auto off = std::find(device.calls.begin() + long(i), device.calls.end(), "DisableScissor");
            EXPECT_NE(off, device.calls.end());
        }
    // One rectangle for each object, from the same light and camera, so the two must be equal.
    ASSERT_EQ(2u, scissors.size());
    EXPECT_EQ(scissors[0], scissors[1]);
}

TEST_F(RenderLoopTest, ShadowsReachOnlyReceiversInsideTheShadowRange)
{
    // A device that makes render surfaces and allows depth maps; render textures on.
    class ShadowDevice : public LoopDevice
    {
    public:
        // Both kinds of surface return the address of one member, which is enough for a non-null
        // handle; nothing is drawn into it.
        RenderSurfaceHandle CreateRenderColorSurface(TextureID, int, int, int, int, int, int, uint32_t) override { return &surface; }
        RenderSurfaceHandle CreateRenderDepthSurface(TextureID, int, int, int, int, int, uint32_t) override { return &surface; }
        RenderSurfaceBase surface;
    } shadowDevice;
    shadowDevice.SetUsesOpenGLConventions(true);
    SetGfxDevice(&shadowDevice);
    // A copy of the global caps, put back at the end of the test.
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.shaderCaps = 30;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.hasNativeDepthTexture = true;
    caps.npotRenderTextureSupport = kNPOTFull;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    // Starts without the collector pass, so the base pass reads the shadow map directly; the last
    // part of the test turns it on.
    caps.hasShadowCollectorPass = false;
    caps.hasShadowCompare = false;
    caps.maxRenderTextureSize = caps.maxCubeMapSize = 4096;
    caps.videoMemoryMB = 16.0f;
    const bool savedEnabled = RenderTexture::IsEnabled();
    RenderTexture::SetEnabled(true);

    // Four pixel lights, shadows on and a shadow distance of 50, which the receiver at depth 5 is
    // within and the one at 80 is not.
    SceneLights lights(4, 1, 50.0f);
    Light& main = lights.Add(kLightDirectional, Vector3f(0, 0, 0), 2.0f, 1);
    main.SetShadowStrength(0.75f);
    lights.Add(kLightPoint, Vector3f(0, 0, 5), 1.0f, 0);
    lights.Add(kLightPoint, Vector3f(0, 0, 5), 0.5f, 1);

    // The caster pass makes the receiver a caster too; the additive passes of lights without a
    // shadow record draw without shadows.
    Material& forward = objects.MakeMaterial("Shader \"Test/Loop Forward Caster\" { SubShader {\n"
                                             "  Pass { Tags { \"LightMode\"=\"ForwardBase\" } Color (1,0,0,1) }\n"
                                             "  Pass { Tags { \"LightMode\"=\"ForwardAdd\" } Color (0,1,0,1) }\n"
                                             "  Pass { Tags { \"LightMode\"=\"ShadowCaster\" } Color (0,0,1,1) } } }");
    QuadRenderer receiver("receiver", Box(0, 0, 5), {forward.GetInstanceID()});
    // The node makes the object a receiver, but casters are looked for in the scene, so it has to
    // be entered there as well.
    receiver.SetSceneHandle(GetRendererScene().AddRenderer(&receiver));
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    // Free and taken textures together are all the pool holds, so the sum grows when a new one is
    // made and not when one is reused.
    const size_t freeBefore = pool.GetFreeCount() + pool.GetTakenCount();
    std::vector<VisibleNode> nodes = {NodeOf(receiver)};
    Run(nodes);
    // One map was taken and given back; the receiver was drawn into both cascades of the quality
    // level (this device is not the one that keeps to one), then lit three times.
    EXPECT_EQ(freeBefore + 1, pool.GetFreeCount() + pool.GetTakenCount());
    // Nothing may stay taken after the frame, or the pool would grow with every frame.
    EXPECT_EQ(0u, pool.GetTakenCount());
    // Five draws: two cascades, the base pass and two additive passes for the point lights.
    EXPECT_EQ((std::vector<std::string>{"receiver", "receiver", "receiver", "receiver", "receiver"}), DrawLog());
    // The base pass's values: the receiver's centre lands inside the map, the strength as 1 - 0.75.
    int index = -1;
    ASSERT_TRUE(FindBuiltinMatrixProperty("_World2Shadow", index));
    const Matrix4x4f& worldToShadow = *reinterpret_cast<const Matrix4x4f*>(shadowDevice.GetBuiltinParamValues().matrices[index]);
    // The object's centre in shadow map coordinates. Inside the map means that all three lie
    // between 0 and 1.
    const Vector3f inMap = worldToShadow.MultiplyPoint3(Vector3f(0, 0, 5));
    EXPECT_TRUE(inMap.x > 0 && inMap.x < 1 && inMap.y > 0 && inMap.y < 1 && inMap.z > 0 && inMap.z < 1)
        << inMap.x << " " << inMap.y << " " << inMap.z;
    ASSERT_TRUE(FindBuiltinVectorProperty("_LightShadowData", index));
    EXPECT_FLOAT_EQ(0.25f, shadowDevice.GetBuiltinParamValues().vectors[index][0]);
    // After the loop only "SHADOWS_OFF" of the shadow keywords is left on.
    EXPECT_TRUE(gShaderKeywords.IsEnabled(GetShaderKeyword("SHADOWS_OFF")));
    EXPECT_FALSE(gShaderKeywords.IsEnabled(GetShaderKeyword("SHADOWS_SCREEN")));

    // Past the shadow distance nothing becomes a receiver: no map at all.
    DrawLog().clear();
    // Depth 80 is past the shadow distance of 50, and past the point lights' range of 10 around
    // depth 5.
    QuadRenderer far("far", Box(0, 0, 80), {forward.GetInstanceID()});
    far.SetSceneHandle(GetRendererScene().AddRenderer(&far));
    const size_t texturesBefore = pool.GetFreeCount() + pool.GetTakenCount();
    nodes = {NodeOf(far)};
    Run(nodes);
    // The pool does not grow. A reused map would not show in this number, but its cascade draws
    // would show in the log.
    EXPECT_EQ(texturesBefore, pool.GetFreeCount() + pool.GetTakenCount());
    // Beyond the point lights' reach: the base pass only.
    EXPECT_EQ((std::vector<std::string>{"far"}), DrawLog());

    // A device that collects directional shadows in screen space (faked here): the receiver's
    // collector pass draws into a screen-sized texture (the current camera's 640 x 480) after the
    // map, and the map goes back.
    GetCameraManager().SetCurrentCamera(camera);
    caps.hasShadowCollectorPass = true;
    // The first receiver would otherwise go on casting and add its name to the log.
    GetRendererScene().RemoveRenderer(receiver.GetSceneHandle());
    GetRendererScene().ApplyPendingRemovals();
    Material& collecting = objects.MakeMaterial("Shader \"Test/Loop Forward Collector\" { SubShader {\n"
                                                "  Pass { Tags { \"LightMode\"=\"ForwardBase\" } Color (1,0,0,1) }\n"
                                                "  Pass { Tags { \"LightMode\"=\"ShadowCaster\" } Color (0,0,1,1) }\n"
                                                "  Pass { Tags { \"LightMode\"=\"ShadowCollector\" } Color (1,1,1,1) } } }");
    DrawLog().clear();
    QuadRenderer collected("collected", Box(0, 0, 5), {collecting.GetInstanceID()});
    collected.SetSceneHandle(GetRendererScene().AddRenderer(&collected));
    nodes = {NodeOf(collected)};
    // Measured again, since the count has to start from the textures already in the pool.
    const size_t beforeCollection = pool.GetFreeCount() + pool.GetTakenCount();
    Run(nodes);
    // Two cascades of casting, the collection, the base pass; no additive pass in this shader.
    EXPECT_EQ((std::vector<std::string>{"collected", "collected", "collected", "collected"}), DrawLog());
    // The map is the one given back by the first frame; the screen texture is new.
    EXPECT_EQ(beforeCollection + 1, pool.GetFreeCount() + pool.GetTakenCount());
    EXPECT_EQ(0u, pool.GetTakenCount());

    // Both renderers are locals and must be out of the scene before they go.
    GetRendererScene().RemoveRenderer(collected.GetSceneHandle());
    GetRendererScene().RemoveRenderer(far.GetSceneHandle());
    GetRendererScene().ApplyPendingRemovals();
    // The pooled textures were made on the shadow device, a local of this test, so they are
    // released while it is still the current device.
    pool.ReleaseAll();
    GetCameraManager().SetCurrentCamera(nullptr);
    RenderTexture::SetEnabled(savedEnabled);
    caps = savedCaps;
    // Last, after everything that still needed the shadow device.
    SetGfxDevice(&device);
}
