// The terrain manager's height query and the tree component's wind.
#include "TerrainTestSupport.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/ITerrainManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/Terrain/WindZone.h"

TEST_F(TerrainTest, TheManagerAnswersHeightsInsideTheTerrainsSquare)
{
    ITerrainManager* manager = GetTerrainManager();
    ASSERT_NE(nullptr, manager);
    TerrainData& data = MakeTerrainData(33);
    // With 33 samples a side, the samples are 2 units apart along x but 1 along z, so mixing up
    // the two axes would change the results.
    data.GetHeightmap().SetSize(Vector3f(64, 10, 32));
    const float top = 0.5f;
    data.GetHeightmap().SetHeights(32, 32, 1, 1, &top, false);
    const Vector3f at(100, 7, 200);
    float height = -1.0f;
    // The far corner: u = v = 1.
    ASSERT_TRUE(manager->GetHeightAtPoint(&data, at, Vector3f(164, 0, 232), height));
    // The corner sample is 0.5 * 10 = 5 high, and the terrain's own y of 7 is added: 12.
    EXPECT_FLOAT_EQ(7.0f + data.GetHeightmap().GetHeight(32, 32), height);
    // The y of the query point, here 50, plays no part in the answer.
    ASSERT_TRUE(manager->GetHeightAtPoint(&data, at, Vector3f(100, 50, 200), height));
    EXPECT_FLOAT_EQ(7.0f, height);
    // Set to a value no query here returns, so the last check can show that failed queries leave
    // the output untouched.
    height = -1.0f;
    // The square spans x from 100 to 164 and z from 200 to 232; each point lies 0.1 outside a
    // different side.
    for (const Vector3f& outside : {Vector3f(99.9f, 0, 210), Vector3f(164.1f, 0, 210), Vector3f(120, 0, 199.9f), Vector3f(120, 0, 232.1f)})
        EXPECT_FALSE(manager->GetHeightAtPoint(&data, at, outside, height));
    // An object that is not terrain data must be refused, as must null.
    GameObject& notData = MakeUser(data, "Other");
    EXPECT_FALSE(manager->GetHeightAtPoint(&notData, at, Vector3f(120, 0, 210), height));
    EXPECT_FALSE(manager->GetHeightAtPoint(nullptr, at, Vector3f(120, 0, 210), height));
    EXPECT_EQ(-1.0f, height);
}

TEST_F(TerrainTest, ATreeHandsTheWindToItsRendererAlone)
{
    GameObject& bush = CreateGameObjectWithComponents("Bush", "Transform", "MeshRenderer", "Tree", nullptr);
    m_Made.push_back(bush.GetInstanceID());
    auto* renderer = GetComponent<MeshRenderer>(bush);
    auto* tree = GetComponent<Tree>(bush);
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ(16u, tree->GetWantedMessageFlags());
    static const FastPropertyName kWind("_Wind");
    static const FastPropertyName kOther("_Other");

    // A script's property is dropped; with no zone the wind is zero.
    MaterialPropertyBlock scripted;
    const float other[4] = {1, 2, 3, 4};
    scripted.AddVector(kOther, other);
    renderer->SetPropertyBlock(&scripted);
    MessageData none;
    // Sent as a message, which also shows that the component is registered for it; the later call
    // goes straight to the method.
    BroadcastEngineMessage(bush, kOnWillRenderObject, none);
    const MaterialPropertyBlock* block = renderer->GetCustomProperties();
    ASSERT_NE(nullptr, block);
    // A single property means the block was replaced, not added to, so _Other is gone.
    ASSERT_EQ(1u, block->GetProperties().size());
    EXPECT_EQ(kWind, block->GetProperties()[0].name);
    // The count is checked before four floats are read through a raw pointer.
    ASSERT_EQ(4, block->GetProperties()[0].FloatCount());
    // A property stores only an offset; its values lie in a buffer shared by the whole block.
    const float* wind = block->GetBuffer().data() + block->GetProperties()[0].offset;
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), std::vector<float>(wind, wind + 4));

    // Under a directional zone with the defaults at time 0 the wind is 1.4995 (forward, 1).
    GameObject& zone = CreateGameObjectWithComponents("Zone", "Transform", "WindZone", nullptr);
    m_Made.push_back(zone.GetInstanceID());
    tree->OnWillRenderObject();
    // The block and the pointer into its buffer are fetched again, because the call above wrote
    // the properties anew.
    block = renderer->GetCustomProperties();
    ASSERT_EQ(1u, block->GetProperties().size());
    wind = block->GetBuffer().data() + block->GetProperties()[0].offset;
    // Works out the wind from the same zones at the bush's position, with bounds of no extent.
    const Vector4f expected = ComputeWindAtBounds(WindZoneList(), AABB(GetTransformOf(bush)->GetPosition(), Vector3f(0, 0, 0)));
    // The zone is not rotated, so its forward direction is z and the wind shows in that component.
    EXPECT_NEAR(expected.z, wind[2], 1e-4f);
    EXPECT_GT(wind[3], 0.0f);
}
