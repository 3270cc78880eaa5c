// Scene queries: the event camera's tap ray against flat trigger boxes, masks and disabled
// colliders, moved colliders, the any-hit and all-hit rays, sweeps and overlaps.
#include "DynamicsTestSupport.h"

#include "External/Physics/PhysicsRaycastAny.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cmath>

namespace
{
// An orthographic camera at (0, 0, 10) looking down -z over 200 x 100 pixels: 10 pixels a unit,
// the pixel (100, 50) on the z axis.
Ray TapRay(float pixelX, float pixelY)
{
    // This matrix and the view below are written by hand as each other's inverse, so moving the
    // camera means changing both: +10 here, -10 there.
    Matrix4x4f cameraToWorld;
    cameraToWorld.SetTranslate(Vector3f(0.0f, 0.0f, 10.0f));
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0.0f, 0.0f, -10.0f));
    Matrix4x4f projection;
    projection.SetOrtho(-10.0f, 10.0f, -5.0f, 5.0f, 0.3f, 1000.0f);
    // The view is applied first and the projection second; inverting the product leads from clip
    // space straight back to the world.
    Matrix4x4f worldToClip = projection * view;
    Matrix4x4f clipToWorld;
    Matrix4x4f::Invert(worldToClip, clipToWorld);
    // The 0.3 must match the near plane given to SetOrtho. The ray starts there, at z = 10 - 0.3 =
    // 9.7, and the distances the tests expect are counted from that plane, not from the camera.
    return CameraScreenPointToRay(Vector3f(pixelX, pixelY, 0.0f), 0.3f, cameraToWorld, clipToWorld, RectInt(0, 0, 200, 100));
}

// Bit n stands for layer n, so this takes in every layer except 2.
constexpr uint32_t kDefaultMask = ~(1u << 2);

class PhysicsQueryTest : public DynamicsTest
{
protected:
    // Three flat trigger boxes of 4 x 2 x 0 at z = 0, -0.25, -0.5, the nearest first.
    void MakeWidgets()
    {
        // The index doubles as depth order, which the tests rely on: a centre ray meets the boxes
        // at distances 9.7, 9.95 and 10.2.
        for (int i = 0; i < 3; ++i)
        {
            GameObject& widget = Make(("Widget" + std::to_string(i)).c_str(), Vector3f(0.0f, 0.0f, -0.25f * float(i)));
            widgets[i] = &AddBox(widget, Vector3f(4.0f, 2.0f, 0.0f), true);
        }
    }

    // Null until MakeWidgets runs, so a test must call that before it touches an entry.
    BoxCollider* widgets[3] = {};
};
} // namespace

TEST_F(PhysicsQueryTest, TheTapRayHitsTheNearestFlatTriggerBoxAtItsCentreAndEdges)
{
    MakeWidgets();
    // A pixel maps to x = (pixelX - 100) / 10 and y = (pixelY - 50) / 10, and the box reaches 2
    // and 1 units from its centre. Each edge is tried 0.01 units to one side of it.
    const struct
    {
        float pixelX, pixelY;
        bool hits;
    } taps[] = {
        {100.0f, 50.0f, true},   // centre
        {119.9f, 50.0f, true},   // x = 1.99, inside the right edge
        {80.1f, 59.9f, true},    // the top left corner
        {120.1f, 50.0f, false},  // x = 2.01, beside the box
        {100.0f, 60.1f, false},  // above it
    };
    for (const auto& tap : taps)
    {
        // Cleared for each tap, so a result from the previous one cannot pass the checks.
        RaycastHit hit{};
        const bool found = RaycastClosest(TapRay(tap.pixelX, tap.pixelY), INFINITY, hit, kDefaultMask);
        ASSERT_EQ(tap.hits, found) << tap.pixelX << ", " << tap.pixelY;
        if (!found)
            continue;
        // The other two boxes lie behind on the same ray, so this also checks that the nearest one
        // wins.
        EXPECT_EQ(widgets[0], hit.collider) << tap.pixelX;
        EXPECT_NEAR(9.7f, hit.distance, 1e-4f) << "from the near plane to z = 0";
        EXPECT_NEAR(0.0f, hit.point.z, 1e-5f);
        EXPECT_NEAR((tap.pixelX - 100.0f) * 0.1f, hit.point.x, 1e-3f);
        EXPECT_NEAR(1.0f, hit.normal.z, 1e-5f) << "the face towards the camera";
        EXPECT_EQ(nullptr, hit.collider->GetAttachedRigidbody()) << "a static widget";
    }
}

TEST_F(PhysicsQueryTest, DisabledAndMaskedBoxesAreMissedAndTheNextOneHit)
{
    MakeWidgets();
    RaycastHit hit{};
    widgets[0]->SetEnabled(false);
    ASSERT_TRUE(RaycastClosest(TapRay(100.0f, 50.0f), INFINITY, hit, kDefaultMask));
    EXPECT_EQ(widgets[1], hit.collider) << "a disabled collider has no shape";
    EXPECT_NEAR(9.95f, hit.distance, 1e-4f);

    // Widget 0 is still disabled here, so leaving out layer 5 as well leaves only widget 2.
    widgets[1]->GetGameObject().SetLayer(5);
    ASSERT_TRUE(RaycastClosest(TapRay(100.0f, 50.0f), INFINITY, hit, kDefaultMask & ~(1u << 5)));
    EXPECT_EQ(widgets[2], hit.collider) << "layer 5 left out of the mask";
    ASSERT_TRUE(RaycastClosest(TapRay(100.0f, 50.0f), INFINITY, hit, 1u << 5));
    EXPECT_EQ(widgets[1], hit.collider) << "only layer 5";

    EXPECT_FALSE(RaycastClosest(TapRay(100.0f, 50.0f), 9.9f, hit, kDefaultMask & ~(1u << 5))) << "the length stops short of z = -0.5";
    widgets[0]->SetEnabled(true);
    // Widget 1 is back in this mask, but at 9.95 it lies beyond the length of 9.9; only widget 0
    // at 9.7 is within reach.
    ASSERT_TRUE(RaycastClosest(TapRay(100.0f, 50.0f), 9.9f, hit, kDefaultMask));
    EXPECT_EQ(widgets[0], hit.collider) << "enabled again";
}

TEST_F(PhysicsQueryTest, TheHitCarriesTheRigidbodyOfACompoundAndTriggersCanBeSkipped)
{
    MakeWidgets();
    GameObject& panel = Make("Panel", Vector3f(0.0f, 0.0f, 1.0f));
    Rigidbody& body = Add<Rigidbody>(panel);
    body.SetIsKinematic(true);
    // The button spans x = 2.5 to 3.5, clear of the widgets, which end at x = 2. The distance of
    // 8.7 expected below puts it at z = 1, so the position given here is a world position even
    // though the button has a parent.
    GameObject& button = Make("Button", Vector3f(3.0f, 0.0f, 1.0f), &panel);
    BoxCollider& box = AddBox(button, Vector3f(1.0f, 1.0f, 0.0f));

    RaycastHit hit{};
    ASSERT_TRUE(RaycastClosest(TapRay(130.0f, 50.0f), INFINITY, hit, kDefaultMask));
    EXPECT_EQ(&box, hit.collider);
    EXPECT_EQ(&body, hit.collider->GetAttachedRigidbody()) << "the child's shape is in the panel's body";
    EXPECT_NEAR(8.7f, hit.distance, 1e-4f);

    // With the manager's switch off, trigger shapes made afterwards are left out of every ray;
    // the solid box is still hit.
    Manager().SetRaycastsHitTriggers(false);
    // These shapes were made while the switch was on, so they have to be made again for it to take
    // effect.
    for (BoxCollider* widget : widgets)
        widget->RecreateShape();
    EXPECT_FALSE(RaycastClosest(TapRay(100.0f, 50.0f), INFINITY, hit, kDefaultMask));
    EXPECT_TRUE(RaycastClosest(TapRay(130.0f, 50.0f), INFINITY, hit, kDefaultMask));
    EXPECT_FALSE(RaycastAny(TapRay(100.0f, 50.0f), INFINITY, kDefaultMask));
    Manager().SetRaycastsHitTriggers(true);
}

TEST_F(PhysicsQueryTest, AMovedOrResizedBoxIsHitWhereItIsNow)
{
    MakeWidgets();
    RaycastHit hit{};
    Transform& transform = *GetTransformOf(widgets[0]->GetGameObject());
    // The box now spans x = 4 to 8. No simulation step runs between the move and the rays, so the
    // queries themselves have to see the new place.
    transform.SetPosition(Vector3f(6.0f, 0.0f, 0.0f));
    ASSERT_TRUE(RaycastClosest(TapRay(100.0f, 50.0f), INFINITY, hit, kDefaultMask));
    EXPECT_EQ(widgets[1], hit.collider) << "moved away from the centre ray";
    ASSERT_TRUE(RaycastClosest(TapRay(160.0f, 50.0f), INFINITY, hit, kDefaultMask));
    EXPECT_EQ(widgets[0], hit.collider) << "found at its new place at once";

    // Now x = -0.25 to 0.25, while the ray of pixel 110 runs at x = 1 and goes on to widget 2.
    widgets[1]->SetSize(Vector3f(0.5f, 0.5f, 0.0f));
    ASSERT_TRUE(RaycastClosest(TapRay(110.0f, 50.0f), INFINITY, hit, kDefaultMask));
    EXPECT_EQ(widgets[2], hit.collider) << "the shrunk box no longer reaches x = 1";

    // The width becomes 4 x 0.1 = 0.4 around x = 6, that is 5.8 to 6.2.
    transform.SetLocalScale(Vector3f(0.1f, 1.0f, 1.0f));
    // The next line casts the same ray with the default mask and hits, so the mask alone causes
    // this miss.
    EXPECT_FALSE(RaycastClosest(TapRay(161.0f, 50.0f), INFINITY, hit, 0u)) << "an empty mask hits nothing";
    EXPECT_TRUE(RaycastClosest(TapRay(161.0f, 50.0f), INFINITY, hit, kDefaultMask)) << "scaled to 0.4 wide: x = 6.1 inside";
    EXPECT_FALSE(RaycastClosest(TapRay(163.0f, 50.0f), INFINITY, hit, kDefaultMask)) << "x = 6.3 outside";
}

TEST_F(PhysicsQueryTest, AllHitsAnyHitSweepsAndOverlaps)
{
    MakeWidgets();
    GameObject& ball = Make("Ball", Vector3f(0.0f, 5.0f, 0.0f));
    SphereCollider& sphere = Add<SphereCollider>(ball);
    sphere.SetRadius(0.5f);
    GameObject& pole = Make("Pole", Vector3f(5.0f, 0.0f, 0.0f));
    CapsuleCollider& capsule = Add<CapsuleCollider>(pole);
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.0f);
    pole.SetLayer(2);

    const std::vector<RaycastHit>& all = RaycastAll(TapRay(100.0f, 50.0f), INFINITY, kDefaultMask);
    std::vector<Collider*> found;
    for (const RaycastHit& hit : all)
        found.push_back(hit.collider);
    // Both lists are sorted by address because the order of the hits is not part of the check; a
    // missing or doubled collider still makes them differ.
    std::sort(found.begin(), found.end());
    std::vector<Collider*> expected(widgets, widgets + 3);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, found) << "every widget on the ray";
    EXPECT_TRUE(RaycastAll(Ray(Vector3f(0.0f, -20.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), INFINITY, kDefaultMask).empty());

    // The sphere from above, and the pole only with layer 2 in the mask.
    const Ray down(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
    RaycastHit hit{};
    ASSERT_TRUE(RaycastClosest(down, INFINITY, hit, kDefaultMask));
    EXPECT_EQ(&sphere, hit.collider);
    // The ball's top is at y = 5 + 0.5, and 10 - 5.5 = 4.5.
    EXPECT_NEAR(4.5f, hit.distance, 1e-4f);
    EXPECT_NEAR(1.0f, hit.normal.y, 1e-4f);
    const Ray sideways(Vector3f(10.0f, 1.0f, 0.0f), Vector3f(-1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(RaycastAny(sideways, 4.0f, kDefaultMask)) << "layer 2 is out of the default mask";
    ASSERT_TRUE(RaycastClosest(sideways, INFINITY, hit, ~0u));
    EXPECT_EQ(&capsule, hit.collider);
    EXPECT_NEAR(4.5f, hit.distance, 1e-4f) << "the capsule's side at x = 5.5";

    // Sweeps report fraction x length; an unlimited one sweeps 1e6 units.
    ASSERT_TRUE(CapsuleCast(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(0.0f, 10.0f, 0.0f), 0.25f, Vector3f(0.0f, -1.0f, 0.0f), INFINITY, hit,
                            kDefaultMask));
    EXPECT_EQ(&sphere, hit.collider);
    // Equal end points make the capsule a sphere of radius 0.25. It touches when its centre is at
    // y = 5 + 0.5 + 0.25 = 5.75, after 4.25 units. The tolerance is wide because the fraction is
    // multiplied by 1e6: an error of 1e-8 in it already moves the distance by 0.01.
    EXPECT_NEAR(4.25f, hit.distance, 1e-2f);
    EXPECT_LE(hit.distance, kInfiniteSweepDistance);
    EXPECT_EQ(Vector2f(0.0f, 0.0f), hit.barycentricCoordinate);
    // After 4 units the centre is at y = 6 and the lowest point at 5.75, still 0.25 above the
    // ball.
    EXPECT_FALSE(CapsuleCast(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(0.0f, 10.0f, 0.0f), 0.25f, Vector3f(0.0f, -1.0f, 0.0f), 4.0f, hit,
                             kDefaultMask)) << "stops short";

    // Overlaps: all layers find the pole, the default mask does not.
    const std::vector<Collider*>& near = OverlapSphere(Vector3f(5.0f, 2.0f, 0.0f), 0.6f, ~0u);
    // Asserted rather than expected, since near[0] must not be read from an empty list.
    ASSERT_EQ(1u, near.size());
    EXPECT_EQ(&capsule, near[0]);
    EXPECT_TRUE(OverlapSphere(Vector3f(5.0f, 2.0f, 0.0f), 0.6f, kDefaultMask).empty());
    // The ball ends at y = 5.5. This sphere reaches down to 5.2 and overlaps it; the next one
    // stops at 5.8.
    EXPECT_TRUE(CheckSphere(Vector3f(0.0f, 5.4f, 0.0f), 0.2f, kDefaultMask));
    EXPECT_FALSE(CheckSphere(Vector3f(0.0f, 6.0f, 0.0f), 0.2f, kDefaultMask));
    // Both end points lie 2 units from the ball's centre, well outside it, so only the stretch
    // between them can find it.
    EXPECT_TRUE(CheckCapsule(Vector3f(-2.0f, 5.0f, 0.0f), Vector3f(2.0f, 5.0f, 0.0f), 0.1f, kDefaultMask));
    EXPECT_FALSE(CheckCapsule(Vector3f(-2.0f, 7.0f, 0.0f), Vector3f(2.0f, 7.0f, 0.0f), 0.1f, kDefaultMask));
}

TEST_F(PhysicsQueryTest, ALensFlareIsOccludedThroughTheAnyHitService)
{
    GameObject& wall = Make("Wall", Vector3f(0.0f, 0.0f, 5.0f));
    AddBox(wall, Vector3f(2.0f, 2.0f, 0.1f));
    PhysicsRaycastAny* service = GetRaycastAnyInterface();
    ASSERT_NE(nullptr, service);
    EXPECT_TRUE(service->RaycastAny(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f), 10.0f, ~0u));
    // The wall's near face is at z = 5 - 0.05 = 4.95, beyond a ray of length 4.
    EXPECT_FALSE(service->RaycastAny(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f), 4.0f, ~0u)) << "the light before the wall";
    // ~1u clears bit 0 only: the wall was given no layer of its own and is on layer 0.
    EXPECT_FALSE(service->RaycastAny(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f), 10.0f, ~1u)) << "the wall's layer ignored";
}
