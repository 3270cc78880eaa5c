/*
 * Runs one Bullet world on behalf of the kit's actors, joints and cloths: it steps the world,
 * decides which objects may meet, sends the reports and answers ray, sweep and overlap queries.
 * Collision objects lead back to the kit through their user index and user pointer, and carry
 * filter words that must be rewritten when the flags, groups or ignored pairs behind them change.
 * Simulate prepares everything, steps, lets the kit's objects follow and then reports, where
 * Report compares this step's touching pairs with the last step's. Queries either take candidates
 * from the broad phase and test their shapes, or use Bullet's own sweep and contact tests.
 */
#include "External/Physics/PhysicsScene.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsBulletConversion.h"
#include "External/Physics/PhysicsContactReport.h"
#include "External/Physics/PhysicsJoint.h"
#include "External/Physics/PhysicsJointBreakReport.h"
#include "External/Physics/PhysicsSoftCloth.h"
#include "External/Physics/PhysicsMaterial.h"
#include "External/Physics/PhysicsSDK.h"
#include "External/Physics/PhysicsShape.h"
#include "External/Physics/PhysicsSweptCapsule.h"
#include "External/Physics/PhysicsTriggerReport.h"
#include "Runtime/Utilities/Prefetch.h"

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
// The user index tells what the user pointer holds: the actor for a body, the shape for a shape
// that has a collision object of its own. The pointer may only be cast after this index was
// checked.
constexpr int kBodyObject = 1;
constexpr int kShapeObject = 2;
// Rays longer than this are cut for the broad phase (the exact tests still take the full length).
constexpr float kLongestBroadphaseRay = 1e18f;
// How many actors ahead a pass over every actor asks for their lines.
constexpr size_t kActorLookahead = 16;
// How many pairs ahead the contact report's passes over the last step's pairs ask for their slots.
constexpr size_t kPairLookahead = 24;

// Both kinds of object lead to an actor, a shape's own object by way of its shape. Anything else,
// such as a cloth, gives null, so callers have to check.
PhysicsActor* ActorOf(const btCollisionObject& object)
{
    if (object.getUserIndex() == kBodyObject)
        return static_cast<PhysicsActor*>(object.getUserPointer());
    if (object.getUserIndex() == kShapeObject)
        return &static_cast<PhysicsShape*>(object.getUserPointer())->GetActor();
    return nullptr;
}

// Null for a body, even one that collides directly through a single shape. Callers rely on this: a
// trigger is recognised by its own object, never through a body.
PhysicsShape* OwnShapeOf(const btCollisionObject& object)
{
    return object.getUserIndex() == kShapeObject ? static_cast<PhysicsShape*>(object.getUserPointer()) : nullptr;
}

// The shape of a contact or hit on the object: its own shape, the shape a body collides through
// directly, or the body's child at index. A contact inside a triangle mesh child (part at or above
// 0) carries the triangle instead: the body's first triangle-mesh child stands for it.
PhysicsShape* ShapeAt(const btCollisionObject& object, int childIndex, int partId = -1)
{
    // An object of a single shape needs no lookup, so the child and part numbers do not matter
    // here.
    if (PhysicsShape* own = OwnShapeOf(object))
        return own;
    // A body's compound and its stand-in sphere carry no shape.
    if (object.getUserIndex() == kBodyObject)
        if (auto* direct = static_cast<PhysicsShape*>(object.getCollisionShape()->getUserPointer()))
            return direct;
    PhysicsActor* actor = ActorOf(object);
    if (actor == nullptr)
        return nullptr;
    // With a part of 0 or more, childIndex is a triangle number and must not be compared with
    // child indexes. Part 0 with index 57 therefore picks the first child that is not convex,
    // while part -1 with index 2 picks the shape whose child index is 2.
    for (PhysicsShape* shape : actor->GetShapes())
        if (partId >= 0 ? shape->GetChildIndex() >= 0 && !shape->IsConvex() : shape->GetChildIndex() == childIndex)
            return shape;
    return nullptr;
}

// The library shape of the kit shape a collision wrapper stands for (a triangle of a mesh is
// wrapped inside its mesh), or null.
const btCollisionShape* KitCollisionShapeOfWrapper(const btCollisionObjectWrapper* wrapper)
{
    // Climbs from the innermost wrapper outwards and stops at the first shape that carries a user
    // pointer.
    for (; wrapper != nullptr; wrapper = wrapper->m_parent)
        if (wrapper->getCollisionShape()->getUserPointer() != nullptr)
            return wrapper->getCollisionShape();
    return nullptr;
}

// The kit shape a collision wrapper stands for.
PhysicsShape* ShapeOfWrapper(const btCollisionObjectWrapper* wrapper)
{
    const btCollisionShape* shape = KitCollisionShapeOfWrapper(wrapper);
    return shape != nullptr ? static_cast<PhysicsShape*>(shape->getUserPointer()) : nullptr;
}

// Visits the solid or own shapes an object stands for.
template<class Visit>
bool AnyShapeOf(const btCollisionObject& object, Visit&& visit)
{
    // The visitor returns true to stop, and that becomes the result. A visitor that returns false
    // each time sees all the shapes, which the collecting callers use. An own shape is visited
    // even when it is a trigger.
    if (PhysicsShape* own = OwnShapeOf(object))
        return visit(*own);
    // A negative child index marks a shape that is not part of the body's collision shape, so the
    // body does not answer for it.
    if (PhysicsActor* actor = ActorOf(object))
        for (PhysicsShape* shape : actor->GetShapes())
            if (shape->GetChildIndex() >= 0 && visit(*shape))
                return true;
    return false;
}

// A kinematic body counts as not moving: two of them, or one and a static actor, make no solid
// pair. Trigger pairs ask only for IsDynamic instead.
bool Moves(const PhysicsActor& actor) { return actor.IsDynamic() && !actor.ReadBodyFlag(kPhysicsBodyKinematic); }

// The filter word a body's or shape's own collision object carries in its user index 3, with the
// collision groups of the shapes it stands for as a mask (group g: bit g) in user index 2: beside
// the user index and pointer that the broadphase filter and the contact report read anyway, where
// among many bodies the actor and each shape would be a cache miss.
constexpr uint32_t kWordActorGroup = 3u; // the actor group, 3 for any above 2 (no pair flags)
// The flags sit above the two group bits. The word for the body of a dynamic, not kinematic actor
// in group 1, with no ignored pairs, is 1 + 16 + 32 = 49.
constexpr uint32_t kWordDisabled = 1u << 2;
constexpr uint32_t kWordTrigger = 1u << 3;
constexpr uint32_t kWordDynamic = 1u << 4;
// Kept apart from kWordDynamic because a trigger also notices kinematic bodies, while solid shapes
// need a side that really moves.
constexpr uint32_t kWordMoves = 1u << 5;
// The filter reads the actor and shapes themselves: a dynamic actor's own object (its actor may be
// the other object's) or an object with a shape in an ignored pair. A pair forgotten with its
// shape leaves the bit until the word is next written, which only costs the reads.
constexpr uint32_t kWordFilterFromRecords = 1u << 30;
// Not written (the library's -1): nothing is read from the word.
constexpr uint32_t kWordUnset = 1u << 31;

// The cast keeps the bits, so an unwritten -1 reads as all ones and has kWordUnset set.
uint32_t FilterWordOf(const btCollisionObject& object) { return uint32_t(object.getUserIndex3()); }

// The actor group of the object's actor, from the word when it is written.
uint16_t ActorGroupOf(const btCollisionObject& object, const PhysicsActor& actor)
{
    // Group 7 comes back as 3 from the word but as 7 from the actor. GetActorGroupPairFlags
    // answers 0 for both, so use the result only for lookups where all groups above 2 count alike.
    const uint32_t word = FilterWordOf(object);
    return (word & kWordUnset) != 0 ? actor.GetGroup() : uint16_t(word & kWordActorGroup);
}

// For 0.2 and 0.6 the minimum gives 0.2, the product 0.12, the maximum 0.6 and any other mode the
// average, 0.4.
float Combine(float a, float b, int mode)
{
    switch (mode)
    {
    case kPhysicsCombineMinimum:
        return std::min(a, b);
    case kPhysicsCombineMultiply:
        return a * b;
    case kPhysicsCombineMaximum:
        return std::max(a, b);
    default:
        return 0.5f * (a + b);
    }
}

uint16_t ContactMaterialOf(const btCollisionShape& shape)
{
    // A negative index means that the library shape has no material index to offer, and the kit
    // shape is read instead. The shape must carry a user pointer for that, which
    // KitCollisionShapeOfWrapper ensures for its results.
    const int index = PhysicsShape::ContactMaterialOfCollisionShape(shape);
    return index >= 0 ? uint16_t(index) : static_cast<const PhysicsShape*>(shape.getUserPointer())->GetContactMaterial();
}

// The scene whose world is stepping (or finding contacts), on the main thread; null otherwise.
const PhysicsScene* gSteppingScene = nullptr;

// Every new contact point takes the friction and restitution of its two shapes' materials. During
// a step everything it reads sits on the library shapes, which the contact test has just read:
// among many bodies the kit's shapes and actors would each be a cache miss.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int, const btCollisionObjectWrapper* wrapper1, int, int)
{
    const btCollisionShape* shape0 = KitCollisionShapeOfWrapper(wrapper0);
    const btCollisionShape* shape1 = KitCollisionShapeOfWrapper(wrapper1);
    // Without a kit shape on both sides there are no materials to combine, and the point keeps the
    // values it came with.
    if (shape0 == nullptr || shape1 == nullptr)
        return true;
    // Outside a step the scene is reached through the first shape's actor. Both shapes are in the
    // same world, so either one would do.
    const PhysicsScene& scene =
        gSteppingScene != nullptr ? *gSteppingScene : static_cast<const PhysicsShape*>(shape0->getUserPointer())->GetActor().GetScene();
    PhysicsMaterial* m0 = scene.GetMaterialFromIndex(ContactMaterialOf(*shape0));
    PhysicsMaterial* m1 = scene.GetMaterialFromIndex(ContactMaterialOf(*shape1));
    // A released material leaves an empty slot behind. Slot 0 is filled by the scene's constructor
    // and ReleaseMaterial refuses to empty it, so this second lookup finds a material.
    if (m0 == nullptr)
        m0 = scene.GetMaterialFromIndex(0);
    if (m1 == nullptr)
        m1 = scene.GetMaterialFromIndex(0);
    const PhysicsMaterialDescription& a = m0->GetDescription();
    const PhysicsMaterialDescription& b = m1->GetDescription();
    // One material with the flag is enough to make the pair frictionless, whatever the combine
    // modes say.
    const bool frictionless = ((a.flags | b.flags) & kPhysicsMaterialDisableFriction) != 0;
    // The larger of the two mode numbers decides, so the result does not depend on which shape
    // comes first.
    point.m_combinedFriction =
        frictionless ? 0.0f : Combine(a.dynamicFriction, b.dynamicFriction, std::max(a.frictionCombineMode, b.frictionCombineMode));
    point.m_combinedRestitution = Combine(a.restitution, b.restitution, std::max(a.restitutionCombineMode, b.restitutionCombineMode));
    return true;
}

// Equality compares the sides in order, so a key for the table must be built with Unordered.
struct PairKey
{
    const void* a;
    const void* b;
    bool operator==(const PairKey& other) const { return a == other.a && b == other.b; }
};

// Bullet may hand over two actors as (A, B) in one manifold and (B, A) in another; sorting by
// address gives both the same key.
PairKey Unordered(const void* a, const void* b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

// The contact report's actor pairs of one step, each to its index: open addressing with linear
// probing, at most half full. Clear takes a new stamp instead of wiping the slots, so a step
// allocates only when its pairs outgrow every step before.
class PairTable
{
public:
    void Clear()
    {
        m_Size = 0;
        if (++m_Stamp != 0)
            return;
        // The stamp has wrapped round to 0. Slots from long ago could now match a stamp that is
        // used again, so they are all marked empty once and counting restarts at 1, because 0
        // stands for a slot never used.
        for (Slot& slot : m_Slots)
            slot.stamp = 0;
        m_Stamp = 1;
    }

    // The index stored under key, or -1.
    int Find(const PairKey& key) const
    {
        // Also covers a table that has no slots yet, where there would be nothing to index.
        if (m_Size == 0)
            return -1;
        // The loop needs no limit: at least half the slots are free, so it meets one with another
        // stamp. Single entries are never removed, so the first free slot proves that the key is
        // absent.
        for (size_t i = Home(key);; i = (i + 1) & m_Mask)
        {
            const Slot& slot = m_Slots[i];
            if (slot.stamp != m_Stamp)
                return -1;
            if (slot.key == key)
                return slot.index;
        }
    }

    // Asks the processor to fetch the slot where key would be found or stored, for a caller that
    // knows its keys ahead of time (a table of many pairs is far larger than the caches).
    void Prefetch(const PairKey& key) const
    {
        if (!m_Slots.empty())
            PrefetchLine(&m_Slots[Home(key)]);
    }

    // Stores index under a key not in the table.
    void Insert(const PairKey& key, int index)
    {
        // Counts the entry about to be added. The first insert finds no slots and makes 64; the
        // 33rd finds 2 * 33 = 66 above 64 and doubles the table to 128.
        if (2 * (m_Size + 1) > m_Slots.size())
            Grow();
        size_t i = Home(key);
        // Equal keys are not looked for here. A second entry under the same key would take a slot
        // of its own, and Find would keep answering with the first.
        while (m_Slots[i].stamp == m_Stamp)
            i = (i + 1) & m_Mask;
        m_Slots[i] = Slot{key, index, m_Stamp};
        ++m_Size;
    }

private:
    // A slot is in use only while its stamp equals the table's; otherwise its key and index are
    // leftovers.
    struct Slot
    {
        PairKey key;
        int index;
        uint32_t stamp;
    };

    size_t Home(const PairKey& key) const
    {
        const uint64_t a = uint64_t(reinterpret_cast<uintptr_t>(key.a)) * 0x9E3779B97F4A7C15ull;
        const uint64_t b = uint64_t(reinterpret_cast<uintptr_t>(key.b)) * 0xC2B2AE3D27D4EB4Full;
        // Aligned pointers have equal low bits, so the products are shifted to bring higher bits
        // down into the part that the mask keeps. The mask works as a remainder only because the
        // number of slots is a power of two.
        return size_t((a ^ (b >> 17) ^ (a >> 29)) & m_Mask);
    }

    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_Slots);
        // The old stamp has to be kept, as it alone tells live slots from leftovers once the table
        // starts again at 1.
        const uint32_t stamp = m_Stamp;
        m_Slots.assign(std::max<size_t>(64, old.size() * 2), Slot{PairKey{nullptr, nullptr}, -1, 0});
        m_Mask = m_Slots.size() - 1;
        m_Stamp = 1;
        m_Size = 0;
        // Entries are inserted afresh since their home slot depends on the new mask. The old table
        // was at most half full and the new one is twice as large, so these inserts do not call
        // Grow again.
        for (const Slot& slot : old)
            if (slot.stamp == stamp)
                Insert(slot.key, slot.index);
    }

    std::vector<Slot> m_Slots;
    size_t m_Mask = 0;
    size_t m_Size = 0;
    uint32_t m_Stamp = 1;
};

// Bullet asks this when it is about to record an overlapping pair. Once installed it takes the
// place of Bullet's own group and mask test, so ShouldCollide holds the rules for the scene.
class SceneFilter : public btOverlapFilterCallback
{
public:
    explicit SceneFilter(const PhysicsScene& scene) : m_Scene(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        return m_Scene.ShouldCollide(*static_cast<btCollisionObject*>(proxy0->m_clientObject),
                                     *static_cast<btCollisionObject*>(proxy1->m_clientObject));
    }

private:
    const PhysicsScene& m_Scene;
};

// Gathers the objects whose broad-phase boxes the ray crosses, in no order of distance. It fills
// in the members that Bullet's ray walk expects its callback to have prepared.
class RayCandidates : public btBroadphaseRayCallback
{
public:
    RayCandidates(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& out) : m_Out(out)
    {
        // The two ends must differ, or there is no direction to normalize. The ray queries return
        // early when their length is not above 0.
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i)
        {
            // A component of 0 gets a huge inverse instead of a division by zero. The direction
            // (0, -1, 0) gives the inverses (large, -1, large) and the signs 0, 1, 0, which tell
            // the walk which side of a box is met first on each axis.
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The length of the ray, beyond which boxes are not reported.
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        m_Out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& m_Out;
};

// Broad-phase boxes are looser than the shapes inside them, so what is gathered here is only a
// first choice that callers still have to test.
class BoxCandidates : public btBroadphaseAabbCallback
{
public:
    explicit BoxCandidates(std::vector<const btCollisionObject*>& out) : m_Out(out) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        m_Out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& m_Out;
};

bool BoundsMeet(const PhysicsBounds& a, const PhysicsBounds& b)
{
    // Boxes that only touch count as meeting: a maximum x of 1 against a minimum x of 1 passes.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// The range check has to come first, because shifting a 32-bit word by 32 or more is undefined.
// Shapes in such groups are not found by any group mask.
bool InGroups(const PhysicsShape& shape, uint32_t groups) { return shape.GetGroup() < 32 && ((groups >> shape.GetGroup()) & 1u) != 0; }

// A kinematic actor counts as dynamic here. With neither flag set, no shape passes.
bool PassesKind(const PhysicsShape& shape, uint32_t flags)
{
    return (shape.GetActor().IsDynamic() ? (flags & kPhysicsQueryDynamics) : (flags & kPhysicsQueryStatics)) != 0;
}
} // namespace

constexpr int kPooledManifolds = 256;
constexpr int kPooledAlgorithms = 512;

// Members are destroyed from last to first, so the world goes before the solver, broad phase,
// dispatcher and configuration it points to. Keep the order of declaration.
struct PhysicsSceneWorld
{
    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<SceneFilter> filter;

    // The report's working lists, kept from step to step so that a step at rest allocates nothing:
    // the overlaps and touching pairs found by this step (swapped with the scene's last ones), the
    // pairs by index (this step's and the last one's), and for each touching pair its events and
    // its reported pair in the pool (-1: no event; its points are not gathered).
    struct ContactEvents
    {
        int pair;
        uint32_t events;
    };
    std::vector<PhysicsScene::TrackedTrigger> triggers;
    std::vector<PhysicsScene::TrackedContact> contacts;
    // Entry i belongs to contacts[i], and contactIndex gives i for a pair of actors.
    std::vector<ContactEvents> events;
    PairTable contactIndex;
    PairTable previousIndex;
    // A pool that only grows. Report counts how many entries it has used in a step, so the entries
    // past that count are stale, and the memory of their point lists is used again.
    std::vector<PhysicsContactPair> pairs;
};

PhysicsScene::PhysicsScene(PhysicsSDK& sdk, bool softRigid) : m_SDK(sdk), m_World(std::make_unique<PhysicsSceneWorld>())
{
    PhysicsSceneWorld& w = *m_World;
    // The pools of contact manifolds and pair algorithms, made (and written through) with the scene:
    // Bullet's defaults of 4,096 each cost milliseconds of page faults per scene at start. Past
    // the pools the dispatcher takes them from the heap, so a scene with more pairs works the same.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPooledManifolds;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPooledAlgorithms;
    // The configuration and the world must be chosen alike: the soft world needs the collision
    // algorithms for soft bodies that only the soft configuration brings.
    if (softRigid)
        w.configuration = std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>(pools);
    else
        w.configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    w.dispatcher = std::make_unique<btCollisionDispatcher>(w.configuration.get());
    // Done while the world is still empty, so no pair can have picked its algorithm before.
    PhysicsSweptCapsule::RegisterContacts(*w.dispatcher);
    w.broadphase = std::make_unique<btDbvtBroadphase>();
    w.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    if (softRigid)
        w.world = std::make_unique<btSoftRigidDynamicsWorld>(w.dispatcher.get(), w.broadphase.get(), w.solver.get(), w.configuration.get());
    else
        w.world = std::make_unique<btDiscreteDynamicsWorld>(w.dispatcher.get(), w.broadphase.get(), w.solver.get(), w.configuration.get());
    w.filter = std::make_unique<SceneFilter>(*this);
    w.world->getPairCache()->setOverlapFilterCallback(w.filter.get());
    // A new Bullet world has a downward gravity of its own, which is cleared here until SetGravity
    // is called.
    w.world->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    // Cloths add the scene's gravity themselves when they use it.
    if (softRigid)
        static_cast<btSoftRigidDynamicsWorld&>(*w.world).getWorldInfo().m_gravity.setZero();
    // This is one global for the whole library. Each scene sets the same function, which finds the
    // right scene itself. Bullet calls it only when one of the two objects has the custom material
    // callback flag.
    gContactAddedCallback = &CombineMaterials;
    // All bits set: each of the 32 groups collides with each other one and with itself until
    // SetGroupCollisionFlag says otherwise.
    std::fill(std::begin(m_GroupCollision), std::end(m_GroupCollision), 0xFFFFFFFFu);
    // Takes slot 0, which CombineMaterials falls back on.
    m_Materials.push_back(std::make_unique<PhysicsMaterial>(0, DefaultPhysicsMaterialDescription()));
}

PhysicsScene::~PhysicsScene()
{
    // The reports are cut off first, so that taking the scene apart sends no events to a listener.
    m_TriggerReport = nullptr;
    m_ContactReport = nullptr;
    m_JointBreakReport = nullptr;
    // Joints go before the actors they link. The Bullet world is a member and outlives this whole
    // body, so both can still take their objects out of it.
    while (!m_Joints.empty())
        ReleaseJoint(*m_Joints.back());
    while (!m_Actors.empty())
        ReleaseActor(*m_Actors.back());
}

void PhysicsScene::SetGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    m_World->world->setGravity(ToBullet(gravity));
}

PhysicsMaterial* PhysicsScene::CreateMaterial(const PhysicsMaterialDescription& description)
{
    // Freed slots are used again, from 1 since slot 0 is the default material. An index names the
    // slot: whoever still holds the index of a released material gets the new one.
    for (size_t i = 1; i < m_Materials.size(); ++i)
        if (m_Materials[i] == nullptr)
        {
            m_Materials[i] = std::make_unique<PhysicsMaterial>(uint16_t(i), description);
            return m_Materials[i].get();
        }
    // The index has to fit 16 bits. The last one handed out is 0xFFFE; after that only a freed
    // slot can be reused.
    if (m_Materials.size() >= 0xFFFF)
        return nullptr;
    m_Materials.push_back(std::make_unique<PhysicsMaterial>(uint16_t(m_Materials.size()), description));
    return m_Materials.back().get();
}

void PhysicsScene::ReleaseMaterial(PhysicsMaterial& material)
{
    const uint16_t index = material.GetMaterialIndex();
    // The pointer is compared as well, so a material of another scene with the same index does no
    // harm here. The slot is emptied, not erased, which keeps all the other indexes valid.
    if (index != 0 && index < m_Materials.size() && m_Materials[index].get() == &material)
        m_Materials[index].reset();
}

PhysicsMaterial* PhysicsScene::GetMaterialFromIndex(uint16_t index) const
{
    return index < m_Materials.size() ? m_Materials[index].get() : nullptr;
}

PhysicsActor* PhysicsScene::CreateActor(const PhysicsActorDescription& description)
{
    // All shapes are checked before anything is made, so a refused description leaves no trace in
    // the scene.
    for (const PhysicsShapeDescription& shape : description.shapes)
        if (!shape.IsValid())
            return nullptr;
    // The scene owns the actor through this plain pointer, and ReleaseActor is where it is
    // deleted.
    PhysicsActor* actor = new PhysicsActor(*this, description);
    m_Actors.push_back(actor);
    return actor;
}

void PhysicsScene::ReleaseActor(PhysicsActor& actor)
{
    auto it = std::find(m_Actors.begin(), m_Actors.end(), &actor);
    if (it == m_Actors.end())
        return;
    m_Actors.erase(it);
    // Joints let go of the actor while it still exists. They stay in the scene's list as unbound
    // and still need a ReleaseJoint.
    for (PhysicsJoint* joint : m_Joints)
        if (joint->UsesActor(actor))
            joint->Deactivate(kPhysicsJointUnbound);
    // The last step's pairs hold plain actor pointers, which the next Report would follow.
    // Dropping them also means that no contact end is reported for a released actor.
    ForgetActor(actor);
    delete &actor;
}

PhysicsJoint* PhysicsScene::CreateJoint(const PhysicsJointDescription& description)
{
    if (!description.IsValid())
        return nullptr;
    // A null actor is allowed and skipped; any other must belong to this scene.
    for (PhysicsActor* actor : description.actor)
        if (actor != nullptr && std::find(m_Actors.begin(), m_Actors.end(), actor) == m_Actors.end())
            return nullptr;
    m_Joints.push_back(new PhysicsJoint(*this, description));
    return m_Joints.back();
}

void PhysicsScene::ReleaseJoint(PhysicsJoint& joint)
{
    auto it = std::find(m_Joints.begin(), m_Joints.end(), &joint);
    if (it == m_Joints.end())
        return;
    m_Joints.erase(it);
    delete &joint;
}

// The true makes Bullet ignore collisions between the two bodies that the constraint links.
void PhysicsScene::AddConstraint(btTypedConstraint& constraint) { m_World->world->addConstraint(&constraint, true); }

void PhysicsScene::RemoveConstraint(btTypedConstraint& constraint) { m_World->world->removeConstraint(&constraint); }

btSoftBodyWorldInfo* PhysicsScene::GetSoftBodyWorldInfo() const
{
    // Null in a scene made without softRigid. The same cast turns AddSoftBody and RemoveSoftBody
    // into no-ops there.
    auto* soft = dynamic_cast<btSoftRigidDynamicsWorld*>(m_World->world.get());
    return soft != nullptr ? &soft->getWorldInfo() : nullptr;
}

void PhysicsScene::AddSoftBody(btSoftBody& body, uint16_t group)
{
    // The group wraps at 32, so group 33 gives the bit of group 1. The scene's overlap filter, not
    // this bit or the mask, decides which pairs are made.
    if (auto* soft = dynamic_cast<btSoftRigidDynamicsWorld*>(m_World->world.get()))
        soft->addSoftBody(&body, int(1u << (group & 31u)), -1);
}

void PhysicsScene::RemoveSoftBody(btSoftBody& body)
{
    if (auto* soft = dynamic_cast<btSoftRigidDynamicsWorld*>(m_World->world.get()))
        soft->removeSoftBody(&body);
}

// Only takes the cloth off the list; it is not deleted.
void PhysicsScene::RemoveCloth(PhysicsSoftCloth& cloth) { m_Cloths.erase(std::remove(m_Cloths.begin(), m_Cloths.end(), &cloth), m_Cloths.end()); }

void PhysicsScene::AddAction(btActionInterface& action) { m_World->world->addAction(&action); }

void PhysicsScene::RemoveAction(btActionInterface& action) { m_World->world->removeAction(&action); }

void PhysicsScene::ReportBrokenJoints(float deltaTime)
{
    // Broken joints are gathered first and reported afterwards, because ReleaseJoint erases from
    // m_Joints and would upset a loop over it.
    std::vector<std::pair<PhysicsJoint*, float>> broken;
    for (PhysicsJoint* joint : m_Joints)
    {
        float force = 0.0f;
        if (joint->GetState() == kPhysicsJointSimulating && joint->ExceedsBreakLimits(deltaTime, force))
        {
            // Deactivated before the listener hears of it, so the listener finds the joint already
            // broken, and the state test keeps it from being reported again in a later step.
            joint->Deactivate(kPhysicsJointBroken);
            broken.emplace_back(joint, force);
        }
    }
    // The listener returns true to have the joint released. Otherwise, or without a listener, it
    // stays in the list as broken.
    for (auto& [joint, force] : broken)
        if (m_JointBreakReport != nullptr && m_JointBreakReport->OnJointBreak(force, *joint))
            ReleaseJoint(*joint);
}

int PhysicsScene::GetNbActors() const
{
    // Counts dynamic actors only, kinematic ones among them.
    return int(std::count_if(m_Actors.begin(), m_Actors.end(), [](const PhysicsActor* actor) { return actor->IsDynamic(); }));
}

int PhysicsScene::GetNbStaticShapes() const
{
    int count = 0;
    for (const PhysicsActor* actor : m_Actors)
        if (!actor->IsDynamic())
            count += actor->GetNbShapes();
    return count;
}

void PhysicsScene::SetActorGroupPairFlags(uint16_t group0, uint16_t group1, uint32_t flags)
{
    // Both halves of the table are written, so lookups need not care about the order of the
    // groups. Groups above 2 are ignored.
    if (group0 < 3 && group1 < 3)
        m_ActorGroupPairFlags[group0][group1] = m_ActorGroupPairFlags[group1][group0] = flags;
}

uint32_t PhysicsScene::GetActorGroupPairFlags(uint16_t group0, uint16_t group1) const
{
    return group0 < 3 && group1 < 3 ? m_ActorGroupPairFlags[group0][group1] : 0;
}

void PhysicsScene::SetGroupCollisionFlag(uint16_t group1, uint16_t group2, bool collide)
{
    if (group1 >= 32 || group2 >= 32)
        return;
    // Both rows are kept alike because ShouldCollide looks only at the rows of one side. Parting
    // groups 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    if (collide)
    {
        m_GroupCollision[group1] |= 1u << group2;
        m_GroupCollision[group2] |= 1u << group1;
    }
    else
    {
        m_GroupCollision[group1] &= ~(1u << group2);
        m_GroupCollision[group2] &= ~(1u << group1);
    }
}

bool PhysicsScene::GetGroupCollisionFlag(uint16_t group1, uint16_t group2) const
{
    return group1 < 32 && group2 < 32 && ((m_GroupCollision[group1] >> group2) & 1u) != 0;
}

void PhysicsScene::SetShapePairFlags(PhysicsShape& shape1, PhysicsShape& shape2, uint32_t flags)
{
    // Sorted by address, so the pair is found whichever shape is named first. GetShapePairFlags
    // builds its key the same way.
    const std::pair<const PhysicsShape*, const PhysicsShape*> key(std::min(&shape1, &shape2), std::max(&shape1, &shape2));
    auto it = std::find(m_IgnoredPairs.begin(), m_IgnoredPairs.end(), key);
    // Only bit 0 of the flags has a meaning here. When it changes nothing, the return below spares
    // rewriting the filter words.
    if ((flags & 1u) != 0 && it == m_IgnoredPairs.end())
        m_IgnoredPairs.push_back(key);
    else if ((flags & 1u) == 0 && it != m_IgnoredPairs.end())
        m_IgnoredPairs.erase(it);
    else
        return;
    // Needed after adding a pair: until the words carry kWordFilterFromRecords, ShouldCollide
    // would decide from the words alone and miss the ignored pair.
    shape1.GetActor().UpdateFilterWords();
    shape2.GetActor().UpdateFilterWords();
}

uint32_t PhysicsScene::GetShapePairFlags(const PhysicsShape& shape1, const PhysicsShape& shape2) const
{
    const std::pair<const PhysicsShape*, const PhysicsShape*> key(std::min(&shape1, &shape2), std::max(&shape1, &shape2));
    return std::find(m_IgnoredPairs.begin(), m_IgnoredPairs.end(), key) != m_IgnoredPairs.end() ? 1u : 0u;
}

bool PhysicsScene::ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const
{
    // A cloth meets the solid shapes of the groups its own group collides with.
    const bool clothA = a.getUserIndex() == kPhysicsClothObject, clothB = b.getUserIndex() == kPhysicsClothObject;
    if (clothA || clothB)
    {
        // Cloths do not meet each other.
        if (clothA && clothB)
            return false;
        const auto* cloth = static_cast<const PhysicsSoftCloth*>((clothA ? a : b).getUserPointer());
        const btCollisionObject& other = clothA ? b : a;
        const PhysicsActor* actor = ActorOf(other);
        // Unlike the rules for bodies below, nothing asks whether the other side moves, so a cloth
        // also meets static actors.
        if (!cloth->CollidesWithShapes() || actor == nullptr || actor->ReadActorFlag(kPhysicsActorDisableCollision))
            return false;
        return AnyShapeOf(other, [&](const PhysicsShape& shape) { return !shape.IsTrigger() && GetGroupCollisionFlag(cloth->GetCollisionGroup(), shape.GetGroup()); });
    }
    // The same rules as below, read from the two filter words. Two objects of one actor never both
    // have words to read here: a dynamic actor's own objects read the records, and a static actor's
    // objects never meet each other (neither moves).
    const uint32_t wordA = FilterWordOf(a), wordB = FilterWordOf(b);
    const uint32_t either = wordA | wordB;
    // One test of the combined bits covers both objects. An unwritten word, or one that asks for
    // the records, sends the pair to the longer test below.
    if ((either & (kWordUnset | kWordFilterFromRecords)) == 0)
    {
        // Disabled on either side is enough to refuse, while the trigger bit has to be set on
        // both.
        if ((either & kWordDisabled) != 0 || (wordA & wordB & kWordTrigger) != 0)
            return false;
        // With one trigger, a dynamic actor on either side will do. A static trigger (8) and a
        // kinematic body (16) give 24, and 24 & 16 passes. The same body against a static solid
        // gives 16, and 16 & 32 is 0, so they do not meet.
        if ((either & ((either & kWordTrigger) != 0 ? kWordDynamic : kWordMoves)) == 0)
            return false;
        const uint32_t groupsB = uint32_t(b.getUserIndex2());
        // Each round takes the lowest set bit and then clears it: a mask of binary 1010 visits
        // groups 1 and 3. An empty mask, from shapes all in groups of 32 and up, meets nothing.
        for (uint32_t groupsA = uint32_t(a.getUserIndex2()); groupsA != 0; groupsA &= groupsA - 1)
            if ((m_GroupCollision[std::countr_zero(groupsA)] & groupsB) != 0)
                return true;
        return false;
    }
    PhysicsActor* actorA = ActorOf(a);
    PhysicsActor* actorB = ActorOf(b);
    // Objects of the same actor never collide with each other.
    if (actorA == nullptr || actorB == nullptr || actorA == actorB)
        return false;
    if (actorA->ReadActorFlag(kPhysicsActorDisableCollision) || actorB->ReadActorFlag(kPhysicsActorDisableCollision))
        return false;
    const PhysicsShape* ownA = OwnShapeOf(a);
    const PhysicsShape* ownB = OwnShapeOf(b);
    const bool triggerA = ownA != nullptr && ownA->IsTrigger();
    const bool triggerB = ownB != nullptr && ownB->IsTrigger();
    if (triggerA && triggerB)
        return false;
    if (triggerA || triggerB)
    {
        // A trigger needs a dynamic actor on one side, kinematic or not.
        if (!actorA->IsDynamic() && !actorB->IsDynamic())
            return false;
    }
    else if (!Moves(*actorA) && !Moves(*actorB))
        return false;
    // A body collides when any of its solid shapes may meet any of the other's.
    return AnyShapeOf(a, [&](const PhysicsShape& shapeA) {
        return AnyShapeOf(b, [&](const PhysicsShape& shapeB) {
            // An ignored pair rules out only these two shapes. The bodies still make a pair if
            // another combination of their shapes is allowed.
            return GetGroupCollisionFlag(shapeA.GetGroup(), shapeB.GetGroup()) && GetShapePairFlags(shapeA, shapeB) == 0;
        });
    });
}

void PhysicsScene::UpdateFilterWord(btCollisionObject& object) const
{
    const PhysicsActor* actor = ActorOf(object);
    // An object without an actor, such as a cloth, keeps its user indexes as they are.
    if (actor == nullptr)
        return;
    const PhysicsShape* own = OwnShapeOf(object);
    // Groups from 3 up are all stored as 3, which keeps them inside the two bits.
    uint32_t word = std::min<uint32_t>(actor->GetGroup(), kWordActorGroup);
    if (actor->ReadActorFlag(kPhysicsActorDisableCollision))
        word |= kWordDisabled;
    if (own != nullptr && own->IsTrigger())
        word |= kWordTrigger;
    if (actor->IsDynamic())
        word |= own != nullptr ? kWordDynamic | kWordFilterFromRecords : kWordDynamic;
    if (Moves(*actor))
        word |= kWordMoves;
    uint32_t groups = 0;
    AnyShapeOf(object, [&](const PhysicsShape& shape) {
        // Groups from 32 up meet no group.
        if (shape.GetGroup() < 32)
            groups |= 1u << shape.GetGroup();
        // One ignored pair on any shape is enough to send the whole object to the longer test,
        // since the group mask cannot tell shapes apart.
        if (std::any_of(m_IgnoredPairs.begin(), m_IgnoredPairs.end(), [&](const auto& pair) { return pair.first == &shape || pair.second == &shape; }))
            word |= kWordFilterFromRecords;
        // Never stops early, so the mask covers all the shapes of the object.
        return false;
    });
    // The mask and the word belong together and are written together: ShouldCollide trusts the
    // mask as soon as the word is set.
    object.setUserIndex2(int(groups));
    object.setUserIndex3(int(word));
}

void PhysicsScene::AddObject(btCollisionObject& object, bool body)
{
    // Must come before the object is added, because entering the broad phase already finds
    // overlaps and asks the filter about them.
    UpdateFilterWord(object);
    // The body flag must tell the truth, as the object is cast on the strength of it. RemoveObject
    // needs the same value again.
    if (body)
        m_World->world->addRigidBody(static_cast<btRigidBody*>(&object));
    else
        m_World->world->addCollisionObject(&object);
}

void PhysicsScene::RemoveObject(btCollisionObject& object, bool body)
{
    // An object outside the world has no broad-phase handle, so removing it twice does nothing the
    // second time.
    if (object.getBroadphaseHandle() == nullptr)
        return;
    if (body)
        m_World->world->removeRigidBody(static_cast<btRigidBody*>(&object));
    else
        m_World->world->removeCollisionObject(&object);
}

void PhysicsScene::UpdateObjectBounds(btCollisionObject& object)
{
    // An object outside the world has no box to refresh.
    if (object.getBroadphaseHandle() != nullptr)
        m_World->world->updateSingleAabb(&object);
}

void PhysicsScene::ForgetShape(const PhysicsShape& shape)
{
    // Cloths come first here, and then the scene drops its own records. Nothing that holds the
    // shape's address may outlive it.
    for (PhysicsSoftCloth* cloth : m_Cloths)
        cloth->ForgetShape(shape);
    // Otherwise the next Report would compare against, and perhaps name, a shape that is gone. The
    // price is that no leave event is sent for it.
    m_Triggers.erase(std::remove_if(m_Triggers.begin(), m_Triggers.end(),
                                    [&](const TrackedTrigger& t) { return t.trigger == &shape || t.other == &shape; }),
                     m_Triggers.end());
    // Pairs are known by address alone, so a later shape placed at the same address would inherit
    // the ignored pair.
    m_IgnoredPairs.erase(std::remove_if(m_IgnoredPairs.begin(), m_IgnoredPairs.end(),
                                        [&](const auto& pair) { return pair.first == &shape || pair.second == &shape; }),
                         m_IgnoredPairs.end());
}

void PhysicsScene::ForgetActor(const PhysicsActor& actor)
{
    m_Contacts.erase(std::remove_if(m_Contacts.begin(), m_Contacts.end(),
                                    [&](const TrackedContact& pair) { return pair.actors[0] == &actor || pair.actors[1] == &actor; }),
                     m_Contacts.end());
}

void PhysicsScene::PrefetchActorsAhead(size_t index) const
{
    // The actors are scattered records, and so are their bodies: the pass asks for the lines of the
    // actor kActorLookahead on, and of the body of the one half as far on, whose actor's lines it
    // asked for earlier.
    if (index + kActorLookahead < m_Actors.size())
        PrefetchLines(m_Actors[index + kActorLookahead], sizeof(PhysicsActor));
    // At index 20 this asks for the body of actor 28, whose own lines were requested at index 12.
    // Reading the actor to find its body should therefore not stall.
    if (index + kActorLookahead / 2 < m_Actors.size())
        m_Actors[index + kActorLookahead / 2]->PrefetchBodyForStep();
}

void PhysicsScene::Simulate(float deltaTime)
{
    btDiscreteDynamicsWorld& world = *m_World->world;
    btContactSolverInfo& info = world.getSolverInfo();
    uint32_t iterations = 1;
    const size_t actors = m_Actors.size();
    for (size_t i = 0; i < actors; ++i)
    {
        PrefetchActorsAhead(i);
        PhysicsActor* actor = m_Actors[i];
        // Bullet has one iteration count for the whole world, so the most demanding moving actor
        // sets it for all: counts of 4 and 12 give 12. Actors that do not move have no say.
        if (Moves(*actor))
            iterations = std::max(iterations, actor->GetSolverIterationCount());
        actor->BeforeStep(deltaTime);
    }
    for (PhysicsJoint* joint : m_Joints)
        joint->BeforeStep(deltaTime);
    for (PhysicsSoftCloth* cloth : m_Cloths)
        cloth->BeforeStep(deltaTime);
    // At least 1 from the starting value, at most 255.
    info.m_numIterations = int(std::min(iterations, 255u));
    // Contacts that close more slowly than this do not bounce. It is read again at each step, so a
    // changed parameter takes effect at once.
    info.m_restitutionVelocityThreshold = -m_SDK.GetParameter(kPhysicsBounceThreshold);
    // Lets CombineMaterials reach the materials without reading an actor. It must be cleared again
    // after the step, as contacts found later may belong to another scene.
    gSteppingScene = this;
    // With 0 substeps Bullet advances once by exactly deltaTime, without cutting it into fixed
    // ticks or interpolating. A time of 0 moves nothing but still finds contacts, so the reports
    // below have something to work on.
    if (deltaTime > 0.0f)
        world.stepSimulation(deltaTime, 0);
    else
        world.performDiscreteCollisionDetection();
    gSteppingScene = nullptr;
    // Only a dynamic actor's own objects move after the step: without any, the pass would read
    // every actor for nothing.
    if (m_MovingOwnObjects > 0)
        for (PhysicsActor* actor : m_Actors)
            actor->AfterStep();
    for (PhysicsSoftCloth* cloth : m_Cloths)
        cloth->AfterStep();
    // Reports come last, when actors and cloths already show the result of the step. Listeners are
    // called from here.
    ReportBrokenJoints(deltaTime);
    Report(deltaTime);
}

void PhysicsScene::Report(float deltaTime)
{
    PhysicsSceneWorld& w = *m_World;
    btCollisionDispatcher& dispatcher = *w.dispatcher;
    const float skin = m_SDK.GetParameter(kPhysicsSkinWidth);
    // Read once, so the pairs are gathered and notified for the same listener even if a trigger
    // callback sets another one in between.
    PhysicsContactReport* const contactReport = m_ContactReport;
    std::vector<TrackedTrigger>& triggers = w.triggers;
    std::vector<TrackedContact>& contacts = w.contacts;
    triggers.clear();
    contacts.clear();
    w.events.clear();
    w.contactIndex.Clear();
    w.previousIndex.Clear();
    for (size_t i = 0; i < m_Contacts.size(); ++i)
    {
        if (i + kPairLookahead < m_Contacts.size())
            w.previousIndex.Prefetch(Unordered(m_Contacts[i + kPairLookahead].actors[0], m_Contacts[i + kPairLookahead].actors[1]));
        // The index points into m_Contacts, which therefore must not change until the manifolds
        // are done. The table answers whether a pair is new and which side order it had.
        w.previousIndex.Insert(Unordered(m_Contacts[i].actors[0], m_Contacts[i].actors[1]), int(i));
    }
    size_t pairsUsed = 0;

    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold as long as two boxes overlap, even when it holds no points.
        if (manifold.getNumContacts() == 0)
            continue;
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        PhysicsShape* own0 = OwnShapeOf(object0);
        PhysicsShape* own1 = OwnShapeOf(object1);
        if ((own0 != nullptr && own0->IsTrigger()) || (own1 != nullptr && own1->IsTrigger()))
        {
            const bool firstIsTrigger = own0 != nullptr && own0->IsTrigger();
            PhysicsShape* trigger = firstIsTrigger ? own0 : own1;
            for (int p = 0; p < manifold.getNumContacts(); ++p)
            {
                const btManifoldPoint& point = manifold.getContactPoint(p);
                // A trigger needs a real touch: points at a distance within the skin, which count
                // for contacts, are left out here.
                if (point.getDistance() > 0.0f)
                    continue;
                // Asked for each point, because a body of several shapes may have more than one of
                // them inside the trigger, and each is tracked as a pair of its own.
                PhysicsShape* other = firstIsTrigger ? ShapeAt(object1, point.m_index1, point.m_partId1) : ShapeAt(object0, point.m_index0, point.m_partId0);
                if (other == nullptr || other->IsTrigger())
                    continue;
                // Several points or manifolds can name the same two shapes; they are stored once,
                // so there is one event for them.
                if (std::none_of(triggers.begin(), triggers.end(), [&](const TrackedTrigger& t) { return t.trigger == trigger && t.other == other; }))
                    triggers.push_back({trigger, other});
            }
            // A manifold with a trigger never becomes a contact pair.
            continue;
        }
        PhysicsActor* actor0 = ActorOf(object0);
        PhysicsActor* actor1 = ActorOf(object1);
        if (actor0 == nullptr || actor1 == nullptr)
            continue;
        // Two actors can share several manifolds, for example when a shape has an object of its
        // own. The key brings them together into one reported pair.
        const PairKey key = Unordered(actor0, actor1);
        PhysicsContactPair* pair = nullptr;
        bool known = false;
        for (int p = 0; p < manifold.getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // With a skin of 0.025 a point 0.02 apart still counts as touching, and one 0.03 apart
            // does not.
            if (point.getDistance() > skin)
                continue;
            // The pair is looked up once per manifold, at its first point near enough. A manifold
            // with only distant points leaves no pair behind.
            if (!known)
            {
                known = true;
                int index = w.contactIndex.Find(key);
                if (index < 0)
                {
                    TrackedContact fresh;
                    // A pair keeps the side order it was first reported with.
                    const int previous = w.previousIndex.Find(key);
                    // If the last step stored (A, B) and Bullet now gives (B, A), the pair stays
                    // (A, B), and the points below are turned round to match.
                    fresh.actors[0] = previous >= 0 ? m_Contacts[size_t(previous)].actors[0] : actor0;
                    fresh.actors[1] = fresh.actors[0] == actor0 ? actor1 : actor0;
                    index = int(contacts.size());
                    w.contactIndex.Insert(key, index);
                    contacts.push_back(fresh);
                    // The report sees the actor groups' flags as they stand: nothing runs between here and there.
                    uint32_t flags = 0;
                    if (contactReport != nullptr)
                    {
                        uint16_t group0 = ActorGroupOf(object0, *actor0), group1 = ActorGroupOf(object1, *actor1);
                        if (fresh.actors[0] != actor0)
                            std::swap(group0, group1);
                        flags = GetActorGroupPairFlags(group0, group1);
                    }
                    // A touching pair has the touch event in each step, and the start event only
                    // when the last step did not know it. The flags of the two actor groups then
                    // take out what nobody asked for.
                    const uint32_t events = (kPhysicsContactTouch | (previous >= 0 ? 0u : kPhysicsContactStart)) & flags;
                    int reported = -1;
                    if (events != 0)
                    {
                        reported = int(pairsUsed++);
                        // The pool grows only when this step needs more entries than any before
                        // it.
                        if (w.pairs.size() < pairsUsed)
                            w.pairs.emplace_back();
                        PhysicsContactPair& fill = w.pairs[size_t(reported)];
                        fill.actors[0] = fresh.actors[0];
                        fill.actors[1] = fresh.actors[1];
                        // An entry from the pool still holds what an earlier step put there, so
                        // sums and points start afresh.
                        fill.sumNormalForce = fill.sumFrictionForce = Vector3f(0.0f, 0.0f, 0.0f);
                        fill.points.clear();
                    }
                    // Added for each new pair, even without an event, to keep this list in step
                    // with contacts.
                    w.events.push_back({reported, events});
                }
                const int reported = w.events[size_t(index)].pair;
                // A pair without an event only has to be known to touch.
                if (reported < 0)
                    break;
                // Taken only after the pool has grown, since growing may move its entries. The
                // pointer lasts for this manifold, during which no further entry is added.
                pair = &w.pairs[size_t(reported)];
            }
            const bool swapped = pair->actors[0] != actor0;
            PhysicsContactPoint contact;
            contact.shapes[0] = ShapeAt(object0, point.m_index0, point.m_partId0);
            contact.shapes[1] = ShapeAt(object1, point.m_index1, point.m_partId1);
            // The point is halfway between the two surfaces, which differ by the remaining gap or
            // the depth of overlap.
            contact.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from the second object towards the first.
            contact.normal = FromBullet(point.m_normalWorldOnB);
            Vector3f normalForce, frictionForce;
            // An impulse is a force over the step: 0.5 within 0.02 seconds makes 25. With no time
            // passed the force is 0, which also avoids the division.
            normalForce = contact.normal * (deltaTime > 0.0f ? point.getAppliedImpulse() / deltaTime : 0.0f);
            frictionForce = deltaTime > 0.0f ? FromBullet(point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                                          point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) /
                                                   deltaTime
                                             : Vector3f(0.0f, 0.0f, 0.0f);
            // Brings the point into the side order of the pair. Shapes, normal and forces must
            // turn together, so that the normal points towards actors[0] in each point and the
            // sums do not cancel out.
            if (swapped)
            {
                std::swap(contact.shapes[0], contact.shapes[1]);
                contact.normal = -contact.normal;
                normalForce = -normalForce;
                frictionForce = -frictionForce;
            }
            // The sums run over all points of all manifolds between the two actors.
            pair->sumNormalForce = pair->sumNormalForce + normalForce;
            pair->sumFrictionForce = pair->sumFrictionForce + frictionForce;
            pair->points.push_back(contact);
        }
    }

    // From here the working lists hold the last step's overlaps and pairs.
    m_Triggers.swap(triggers);
    // Swapping hands the buffers back and forth, so both keep their capacity. The entries of
    // contactIndex now refer to m_Contacts.
    m_Contacts.swap(contacts);
    const std::vector<TrackedTrigger>& previousTriggers = triggers;
    const std::vector<TrackedContact>& previous = contacts;

    if (PhysicsTriggerReport* report = m_TriggerReport)
    {
        for (const TrackedTrigger& t : m_Triggers)
        {
            // Found in the last step too means stay; otherwise the shape has just entered.
            const bool known = std::any_of(previousTriggers.begin(), previousTriggers.end(),
                                           [&](const TrackedTrigger& p) { return p.trigger == t.trigger && p.other == t.other; });
            const uint32_t status = known ? kPhysicsTriggerStay : kPhysicsTriggerEnter;
            // The trigger shape's own flags say which events it wants, using the same values as
            // the event.
            if (t.trigger->GetFlag(status))
                report->OnTrigger(*t.trigger, *t.other, status);
        }
        for (const TrackedTrigger& t : previousTriggers)
        {
            // Anything that overlapped in the last step and no longer does has left. These events
            // follow all the enter and stay events.
            const bool still = std::any_of(m_Triggers.begin(), m_Triggers.end(),
                                           [&](const TrackedTrigger& c) { return c.trigger == t.trigger && c.other == t.other; });
            if (!still && t.trigger->GetFlag(kPhysicsTriggerLeave))
                report->OnTrigger(*t.trigger, *t.other, kPhysicsTriggerLeave);
        }
    }
    if (contactReport != nullptr)
    {
        for (const PhysicsSceneWorld::ContactEvents& events : w.events)
            if (events.events != 0)
                contactReport->OnContactNotify(w.pairs[size_t(events.pair)], events.events);
        for (size_t i = 0; i < previous.size(); ++i)
        {
            if (i + kPairLookahead < previous.size())
                w.contactIndex.Prefetch(Unordered(previous[i + kPairLookahead].actors[0], previous[i + kPairLookahead].actors[1]));
            const TrackedContact& pair = previous[i];
            // Still touching, and already dealt with above; only pairs that this step did not find
            // have ended.
            if (w.contactIndex.Find(Unordered(pair.actors[0], pair.actors[1])) >= 0)
                continue;
            // No manifold is left to take the groups from, so the actors themselves are read.
            const uint32_t flags = GetActorGroupPairFlags(pair.actors[0]->GetGroup(), pair.actors[1]->GetGroup());
            if ((flags & kPhysicsContactEnd) == 0)
                continue;
            // Nothing touches any more, so only the two actors are filled in and no points are
            // added.
            PhysicsContactPair ended;
            ended.actors[0] = pair.actors[0];
            ended.actors[1] = pair.actors[1];
            contactReport->OnContactNotify(ended, kPhysicsContactEnd);
        }
    }
}

// Appends to the list without clearing it. A candidate is an object whose box the ray crosses, so
// its shapes still need the exact test.
void PhysicsScene::CollectCandidates(const Vector3f& from, const Vector3f& to, std::vector<const btCollisionObject*>& out) const
{
    RayCandidates candidates(ToBullet(from), ToBullet(to), out);
    m_World->broadphase->rayTest(ToBullet(from), ToBullet(to), candidates);
}

void PhysicsScene::CollectCandidates(const PhysicsBounds& bounds, std::vector<const btCollisionObject*>& out) const
{
    BoxCandidates candidates(out);
    m_World->broadphase->aabbTest(ToBullet(bounds.min), ToBullet(bounds.max), candidates);
}

PhysicsShape* PhysicsScene::RaycastClosestShape(const Vector3f& origin, const Vector3f& direction, uint32_t groups, float maxDistance,
                                               PhysicsRaycastHit& hit) const
{
    // Written as a negation so that a length that is not a number is refused as well.
    if (!(maxDistance > 0.0f))
        return nullptr;
    // The list keeps its memory between calls, and each thread has its own, so queries on
    // different threads do not share it.
    thread_local std::vector<const btCollisionObject*> candidates;
    candidates.clear();
    // An infinite length would give an end point that cannot be used. Cut to 1e18, its square of
    // 1e36 still fits a float, which the normalizing in RayCandidates needs.
    CollectCandidates(origin, origin + direction * std::min(maxDistance, kLongestBroadphaseRay), candidates);
    PhysicsShape* best = nullptr;
    float reach = maxDistance;
    for (const btCollisionObject* object : candidates)
        AnyShapeOf(*object, [&](PhysicsShape& shape) {
            PhysicsRaycastHit found;
            if (InGroups(shape, groups) && !shape.GetFlag(kPhysicsShapeDisableRaycasting) && shape.Raycast(origin, direction, reach, found) &&
                (best == nullptr || found.distance < hit.distance))
            {
                // A hit at 4 on a ray of 10 leaves only 4 to search in the shapes that follow. Of
                // two hits at the same distance the first stays. Without a hit, the caller's
                // record is left untouched.
                hit = found;
                best = &shape;
                reach = found.distance;
            }
            return false;
        });
    return best;
}

bool PhysicsScene::RaycastAnyShape(const Vector3f& origin, const Vector3f& direction, uint32_t groups, float maxDistance) const
{
    if (!(maxDistance > 0.0f))
        return false;
    thread_local std::vector<const btCollisionObject*> candidates;
    candidates.clear();
    CollectCandidates(origin, origin + direction * std::min(maxDistance, kLongestBroadphaseRay), candidates);
    // The first shape hit ends the search, so the full length is used and it remains open which
    // shape it was.
    for (const btCollisionObject* object : candidates)
        if (AnyShapeOf(*object, [&](PhysicsShape& shape) {
                PhysicsRaycastHit found;
                return InGroups(shape, groups) && !shape.GetFlag(kPhysicsShapeDisableRaycasting) &&
                       shape.Raycast(origin, direction, maxDistance, found);
            }))
            return true;
    return false;
}

int PhysicsScene::RaycastAllShapes(const Vector3f& origin, const Vector3f& direction, uint32_t groups, float maxDistance,
                                   std::vector<PhysicsRaycastHit>& hits) const
{
    if (!(maxDistance > 0.0f))
        return 0;
    std::vector<const btCollisionObject*> candidates;
    CollectCandidates(origin, origin + direction * std::min(maxDistance, kLongestBroadphaseRay), candidates);
    int count = 0;
    for (const btCollisionObject* object : candidates)
        AnyShapeOf(*object, [&](PhysicsShape& shape) {
            PhysicsRaycastHit found;
            if (InGroups(shape, groups) && !shape.GetFlag(kPhysicsShapeDisableRaycasting) && shape.Raycast(origin, direction, maxDistance, found))
            {
                // Hits are added behind what the caller's list already holds and are not sorted.
                // The result counts only the new ones.
                hits.push_back(found);
                ++count;
            }
            return false;
        });
    return count;
}

int PhysicsScene::SweepConvex(const btConvexShape& cast, const PhysicsPose& from, const Vector3f& motion, uint32_t flags, uint32_t groups,
                              const PhysicsActor* exclude, int maxHits, PhysicsSweepHit* hits) const
{
    struct Collector : btCollisionWorld::ConvexResultCallback
    {
        const PhysicsActor* exclude;
        uint32_t flags;
        uint32_t groups;
        std::vector<PhysicsSweepHit> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const PhysicsShape* own = OwnShapeOf(*object);
            // Takes the place of Bullet's group and mask test. When exclude is null, objects
            // without an actor are turned away by the same comparison.
            return ActorOf(*object) != exclude && !(own != nullptr && own->IsTrigger()) && object->getUserIndex() != kPhysicsClothObject;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
        {
            // The field called a triangle index holds the child index for a body made of several
            // shapes, with a part of -1. ShapeAt tells the two cases apart by the part.
            const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            const int part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_shapePart : -1;
            PhysicsShape* shape = ShapeAt(*result.m_hitCollisionObject, child, part);
            // Returns without lowering m_closestHitFraction, so a shape that was filtered out does
            // not hide the ones behind it.
            if (shape == nullptr || shape->IsTrigger() || !InGroups(*shape, groups) || !PassesKind(*shape, flags))
                return 1.0f;
            PhysicsSweepHit hit;
            hit.hitShape = shape;
            // For a sweep through the world Bullet gives this point in world space, in spite of
            // its name.
            hit.point = FromBullet(result.m_hitPointLocal);
            // The normal may be in the space of the object that was hit, and then has to be turned
            // by its rotation.
            const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                        : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            hit.normal = FromBullet(normal);
            // A fraction of the motion: 0.25 on a motion of 8 units is a hit after 2.
            hit.t = result.m_hitFraction;
            // Only a mesh has a triangle to name; for a convex child the number would be its child
            // index, so 0 is given.
            hit.faceID = !shape->IsConvex() && child >= 0 ? uint32_t(child) : 0;
            found.push_back(hit);
            // Lets Bullet skip whatever lies beyond the nearest hit so far. When all hits are
            // wanted the fraction stays as it was, and farther shapes are still reported.
            if ((flags & kPhysicsQueryAllHits) == 0)
                m_closestHitFraction = std::min(m_closestHitFraction, result.m_hitFraction);
            return result.m_hitFraction;
        }
    } collector;
    collector.exclude = exclude;
    collector.flags = flags;
    collector.groups = groups;
    // Only the position changes, so the shape does not turn on its way.
    PhysicsPose to = from;
    to.position = from.position + motion;
    m_World->world->convexSweepTest(&cast, ToBullet(from), ToBullet(to), collector);
    // Bullet reports hits in no set order. Sorting puts the nearest first, and hits with equal
    // fractions stay in the order they were found.
    std::stable_sort(collector.found.begin(), collector.found.end(), [](const PhysicsSweepHit& a, const PhysicsSweepHit& b) { return a.t < b.t; });
    // Without kPhysicsQueryAllHits at most one hit is returned, even if several were gathered on
    // the way. The array must have room for maxHits.
    const int limit = (flags & kPhysicsQueryAllHits) ? maxHits : std::min(maxHits, 1);
    const int count = std::min(limit, int(collector.found.size()));
    std::copy(collector.found.begin(), collector.found.begin() + count, hits);
    return count;
}

int PhysicsScene::SweepShape(const PhysicsShape& shape, const PhysicsPose& from, const Vector3f& motion, uint32_t flags, uint32_t groups,
                             const PhysicsActor* exclude, int maxHits, PhysicsSweepHit* hits) const
{
    // Bullet can sweep only convex shapes, and the cast below depends on it. A mesh finds nothing.
    if (!shape.IsConvex())
        return 0;
    const auto* convex = static_cast<const btConvexShape*>(shape.GetCollisionShape());
    return SweepConvex(*convex, from, motion, flags, groups, exclude, maxHits, hits);
}

int PhysicsScene::LinearCapsuleSweep(const Vector3f& point0, const Vector3f& point1, float radius, const Vector3f& motion, uint32_t flags,
                                     uint32_t groups, int maxHits, PhysicsSweepHit* hits, const PhysicsActor* exclude) const
{
    const Vector3f axis = point1 - point0;
    const float length = Magnitude(axis);
    // Bullet measures a capsule's height between the centres of its two caps, along y, so the
    // distance of the points is used as it is. From (0, 0, 0) to (2, 0, 0) with radius 0.5 the
    // height is 2, and the whole capsule is 3 long.
    btCapsuleShape capsule(std::max(radius, 1e-5f), length);
    PhysicsPose pose;
    pose.position = (point0 + point1) * 0.5f;
    // Turns the y axis onto the line between the points. When they all but coincide there is no
    // direction to divide out, and the capsule is nearly a sphere, so no rotation is needed.
    pose.rotation = length > 1e-6f ? QuaternionFromToRotation(Vector3f(0.0f, 1.0f, 0.0f), axis / length) : Quaternionf::identity();
    return SweepConvex(capsule, pose, motion, flags, groups, exclude, maxHits, hits);
}

int PhysicsScene::OverlapSphereShapes(const Vector3f& centre, float radius, uint32_t groups, std::vector<PhysicsShape*>& shapes) const
{
    PhysicsBounds box;
    // The box round the sphere only picks candidates; a shape in one of its corners is sorted out
    // by the exact test.
    box.min = centre - Vector3f(radius, radius, radius);
    box.max = centre + Vector3f(radius, radius, radius);
    std::vector<const btCollisionObject*> candidates;
    CollectCandidates(box, candidates);
    int count = 0;
    for (const btCollisionObject* object : candidates)
    {
        auto visit = [&](PhysicsShape& shape) {
            if (InGroups(shape, groups) && shape.CheckOverlapSphere(centre, radius))
            {
                shapes.push_back(&shape);
                ++count;
            }
            return false;
        };
        // Visits the same shapes as AnyShapeOf: the object's own shape, or the children of a body.
        // Triggers are not left out.
        if (PhysicsShape* own = OwnShapeOf(*object))
            visit(*own);
        else if (PhysicsActor* actor = ActorOf(*object))
            for (PhysicsShape* shape : actor->GetShapes())
                if (shape->GetChildIndex() >= 0)
                    visit(*shape);
    }
    return count;
}

bool PhysicsScene::CheckOverlapSphere(const Vector3f& centre, float radius, uint32_t groups) const
{
    PhysicsBounds box;
    box.min = centre - Vector3f(radius, radius, radius);
    box.max = centre + Vector3f(radius, radius, radius);
    std::vector<const btCollisionObject*> candidates;
    CollectCandidates(box, candidates);
    // Stops at the first shape that overlaps.
    for (const btCollisionObject* object : candidates)
        if (AnyShapeOf(*object, [&](PhysicsShape& shape) { return InGroups(shape, groups) && shape.CheckOverlapSphere(centre, radius); }))
            return true;
    return false;
}

bool PhysicsScene::CheckOverlapCapsule(const Vector3f& point0, const Vector3f& point1, float radius, uint32_t groups) const
{
    struct Check : btCollisionWorld::ContactResultCallback
    {
        uint32_t groups;
        bool hit = false;
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            // After the first hit the remaining objects are skipped, as the answer can no longer
            // change.
            return !hit && static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex() != kPhysicsClothObject;
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                                 const btCollisionObjectWrapper* wrapper1, int, int) override
        {
            PhysicsShape* shape0 = ShapeOfWrapper(wrapper0);
            PhysicsShape* shape1 = ShapeOfWrapper(wrapper1);
            // The probe's capsule has no user pointer and so yields no kit shape. Whichever side
            // does yield one is the shape that was met, whatever order Bullet uses.
            PhysicsShape* other = shape0 != nullptr ? shape0 : shape1;
            // Bullet also gives points with a small gap left. Only a touch or an overlap counts.
            if (other != nullptr && InGroups(*other, groups) && point.getDistance() <= 0.0f)
                hit = true;
            return 0.0f;
        }
    } check;
    check.groups = groups;
    const Vector3f axis = point1 - point0;
    const float length = Magnitude(axis);
    btCapsuleShape capsule(std::max(radius, 1e-5f), length);
    // The probe lives only for this call and is never added to the world, so it cannot disturb a
    // step.
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    PhysicsPose pose;
    pose.position = (point0 + point1) * 0.5f;
    pose.rotation = length > 1e-6f ? QuaternionFromToRotation(Vector3f(0.0f, 1.0f, 0.0f), axis / length) : Quaternionf::identity();
    probe.setWorldTransform(ToBullet(pose));
    m_World->world->contactTest(&probe, check);
    return check.hit;
}

int PhysicsScene::OverlapAABBShapes(const PhysicsBounds& bounds, bool staticOnly, uint32_t groups, int maxShapes, PhysicsShape** shapes) const
{
    std::vector<const btCollisionObject*> candidates;
    CollectCandidates(bounds, candidates);
    int count = 0;
    for (const btCollisionObject* object : candidates)
    {
        AnyShapeOf(*object, [&](PhysicsShape& shape) {
            // Compares bounds only, so a shape is returned when its box meets the given one, even
            // if its surface does not. A body's box can meet it while some of its children stay
            // outside, so each is checked.
            if (count < maxShapes && InGroups(shape, groups) && (!staticOnly || !shape.GetActor().IsDynamic()) &&
                BoundsMeet(shape.GetWorldBounds(), bounds))
                shapes[count++] = &shape;
            // True stops the walk through this object once the array is full; the test after it
            // then ends the outer loop. The array must have room for maxShapes.
            return count >= maxShapes;
        });
        if (count >= maxShapes)
            break;
    }
    return count;
}
