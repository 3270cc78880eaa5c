// Wind zones: the list of enabled zones, one zone's wind for a box, the sum over the list, the
// stored form and damaged stored values.
#include "Runtime/Terrain/WindZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Common/ConsoleOutput.h"
#include "TerrainTestSupport.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace
{
class WindZoneTest : public testing::Test
{
protected:
    void SetUp() override { StartTerrainTestEngine(); }
    void TearDown() override
    {
        for (GameObject* g : m_Made)
            DestroyObjectChecked(g);
    }
    WindZone& MakeZone(const char* name, const Vector3f& position = Vector3f(0, 0, 0))
    {
        GameObject& g = CreateGameObjectWithComponents(name, "Transform", "WindZone", nullptr);
        m_Made.push_back(&g);
        GetTransformOf(g)->SetPosition(position);
        return *GetComponent<WindZone>(g);
    }
    std::vector<GameObject*> m_Made;
};

std::vector<WindZone*> ListedZones()
{
    std::vector<WindZone*> zones;
    for (WindZone* zone : WindZoneList())
        zones.push_back(zone);
    return zones;
}

void ExpectWind(const Vector4f& expected, const Vector4f& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
    EXPECT_NEAR(expected.w, actual.w, 1e-5f);
}
} // namespace

TEST_F(WindZoneTest, EnabledZonesAreListedInTheOrderTheyWereEnabled)
{
    EXPECT_TRUE(WindZoneList().Empty());
    ExpectWind(Vector4f(0, 0, 0, 0), ComputeWindAtBounds(WindZoneList(), AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), 0.0f));

    WindZone& first = MakeZone("First");
    WindZone& second = MakeZone("Second");
    EXPECT_EQ((std::vector<WindZone*>{&first, &second}), ListedZones());

    // Disabled: out of the sum at once; enabled again: at the end.
    first.SetEnabled(false);
    EXPECT_EQ((std::vector<WindZone*>{&second}), ListedZones());
    first.SetEnabled(true);
    EXPECT_EQ((std::vector<WindZone*>{&second, &first}), ListedZones());

    // An inactive game object's zone is not listed; destroying a zone unlinks it.
    DeactivateGameObject(second.GetGameObject(), kNormalDeactivate);
    EXPECT_EQ((std::vector<WindZone*>{&first}), ListedZones());
    DestroyObjectChecked(&first);
    EXPECT_TRUE(WindZoneList().Empty());
}

TEST_F(WindZoneTest, OneZonesWindForABox)
{
    const float pulse = 0.5f * (3.0f * 0.333f) + 1.0f;
    EXPECT_FLOAT_EQ(1.4995f, pulse);

    // Directional with the defaults at time 0, box at the origin: the pulse times (forward, 1).
    WindZone& directional = MakeZone("Directional");
    ExpectWind(Vector4f(0, 0, 1.4995f, 1.4995f), directional.ComputeWind(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), 0.0f));
    GetTransformOf(directional.GetGameObject())->SetLocalEulerAngles(Vector3f(0, 90, 0));
    ExpectWind(Vector4f(1.4995f, 0, 0, 1.4995f), directional.ComputeWind(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), 0.0f));

    // The phase moves with time and the box's x and z: a = t·π·f + 0.1·cx + 0.1·cz.
    const float a = 2.0f * float(M_PI) * 0.01f + 0.1f * 3.0f + 0.1f * 4.0f;
    const float p = 0.5f * ((std::cos(a) + std::cos(0.375f * a) + std::cos(0.05f * a)) * 0.333f) + 1.0f;
    EXPECT_NEAR(p, directional.ComputeWind(AABB(Vector3f(3, 100, 4), Vector3f(1, 1, 1)), 2.0f).w, 1e-5f);

    // Spherical, radius 20, the box's nearest point 10 away along x: f = 0.75, toward the box's
    // upper half.
    WindZone& spherical = MakeZone("Spherical");
    spherical.m_Mode = 1;
    const AABB box(Vector3f(11, 0, 0), Vector3f(1, 2, 1));
    const float ax = 0.1f * 11.0f;
    const float px = 0.5f * ((std::cos(ax) + std::cos(0.375f * ax) + std::cos(0.05f * ax)) * 0.333f) + 1.0f;
    const Vector3f toward = Normalize(Vector3f(11, 1, 0));
    const Vector4f wind = spherical.ComputeWind(box, 0.0f);
    ExpectWind(Vector4f(toward * (px * 0.75f), px * 0.75f), wind);

    // A box holding the zone gets the full strength, toward its upper half.
    const AABB around(Vector3f(0, 0, 0), Vector3f(2, 4, 2));
    ExpectWind(Vector4f(0, 1.4995f, 0, 1.4995f), spherical.ComputeWind(around, 0.0f));

    // Beyond the radius, and with radius 0 anywhere (the zone's own point too), nothing.
    ExpectWind(Vector4f(0, 0, 0, 0), spherical.ComputeWind(AABB(Vector3f(30, 0, 0), Vector3f(1, 1, 1)), 0.0f));
    spherical.m_Radius = 0.0f;
    ExpectWind(Vector4f(0, 0, 0, 0), spherical.ComputeWind(around, 0.0f));
    ExpectWind(Vector4f(0, 0, 0, 0), spherical.ComputeWind(AABB(Vector3f(5, 0, 0), Vector3f(1, 1, 1)), 0.0f));

    // Every non-zero mode is spherical.
    spherical.m_Mode = -3;
    spherical.m_Radius = 20.0f;
    ExpectWind(wind, spherical.ComputeWind(box, 0.0f));

    // The sum over the list.
    const Vector4f sum = ComputeWindAtBounds(WindZoneList(), box, 0.0f);
    const Vector4f one = directional.ComputeWind(box, 0.0f);
    ExpectWind(Vector4f(one.x + wind.x, one.y + wind.y, one.z + wind.z, one.w + wind.w), sum);
}

TEST_F(WindZoneTest, StoredFormAndDamagedValues)
{
    using namespace RecordTransferTest;
    WindZone& zone = MakeZone("Stored");
    zone.m_Mode = 1;
    zone.m_Radius = 7.5f;
    zone.m_WindMain = 2.0f;
    zone.m_WindTurbulence = 0.25f;
    zone.m_WindPulseMagnitude = 0.75f;
    zone.m_WindPulseFrequency = 0.125f;
    const Bytes bytes = Write(zone);
    // The behaviour's game object reference (file, path) and enabled byte padded to 4, then the fields.
    Layout fields;
    fields.I32(1).F32(7.5f).F32(2.0f).F32(0.25f).F32(0.75f).F32(0.125f);
    ASSERT_EQ(12u + fields.bytes.size(), bytes.size());
    EXPECT_EQ(fields.bytes, Bytes(bytes.begin() + 12, bytes.end()));
    EXPECT_EQ(1, bytes[8]);

    WindZone* read = static_cast<WindZone*>(ProduceObject<WindZone>(kMemDefault, kCreateObjectDefault));
    EXPECT_EQ(bytes.size(), Read(bytes, *read));
    EXPECT_EQ(bytes, Write(*read));

    // A stored value that is not a number: logged with its field's name, the default taken.
    Bytes damaged = bytes;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(damaged.data() + 12 + 4 * 3, &nan, 4);
    Read(damaged, *read);
    {
        ConsoleOutput console;
        read->AwakeAfterLoad(kDidLoadFromDisk);
        EXPECT_NE(std::string::npos, console.Text().find("WindZone m_WindTurbulence is not a finite number")) << console.Text();
    }
    EXPECT_EQ(1.0f, read->m_WindTurbulence);
    EXPECT_EQ(2.0f, read->m_WindMain);
    DeleteObjectWithLabel(read);

    // The type tree names the fields in stored order.
    const std::string tree = DescribeTypeTree(zone, sizeof(WindZone));
    size_t at = 0;
    for (const char* field : {"m_Enabled", "int m_Mode 4", "float m_Radius 4", "float m_WindMain 4", "float m_WindTurbulence 4",
                              "float m_WindPulseMagnitude 4", "float m_WindPulseFrequency 4"})
    {
        at = tree.find(field, at);
        ASSERT_NE(std::string::npos, at) << field << "\n" << tree;
    }
}
