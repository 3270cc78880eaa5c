/*
 * Implements the nodes of the scene hierarchy: each stores a local position, rotation and scale
 * plus links to its father and children, and world values are derived by walking up the fathers.
 * Setters convert to local space, write the fields, refresh the scale kind when the scale changed,
 * and end in SendTransformChanged, which outdates cached world matrices below and notifies
 * listeners. CalculateTransformMatrix refills those matrices from the nearest valid ancestor down.
 * Code that edits a pose or a link directly has to call ForgetWorldPositions and count the pose
 * write itself. The consistency check repairs links after a load, and Transfer stores them as
 * instance IDs.
 */
#include "Runtime/BaseClasses/Transform.h"

#include <atomic>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Prefetch.h"

namespace
{
// Applied to the difference between axes and to the distance from 1. A scale of 1.00005 on each
// axis counts as no scale, and GetLocalMatrix then leaves it out of the matrix.
constexpr float kScaleKindTolerance = 0.0001f;
// Chains deeper than this are refreshed in slices (the stack holds the transform and 30 ancestors).
constexpr int kMatrixStackSize = 31;
// Bounds the recursion of the path search: the call that brings the nesting to 2001 answers null.
constexpr int kMaxPathNesting = 2000;
// Children lists up to this long are searched for duplicates entry by entry.
constexpr size_t kLinearDuplicateSearchLimit = 16;

// Whether a children-list entry names the transform, without resolving it: resolving may load and
// wake objects whose checks edit the very list being searched.
inline bool EntryNames(const ImmediatePtr<Transform>& entry, const Transform& transform)
{
    if (entry.IsUnresolved())
        return entry.GetUnresolvedInstanceID() == transform.GetInstanceID();
    return entry.GetResolvedOrNull() == &transform;
}

// The transform an entry names if it is in memory, resolving the entry in place; never loads.
Transform* ResolveLoaded(ImmediatePtr<Transform>& entry)
{
    if (entry.IsUnresolved())
    {
        Object* object = FindObjectByInstanceID(entry.GetUnresolvedInstanceID());
        // An ID that finds no loaded object, or one of another class, turns the entry into null
        // and the ID is lost. Callers therefore drop or skip a null entry and do not try it again.
        entry = object != nullptr && object->IsDerivedFrom(Transform::kClassID) ? static_cast<Transform*>(object) : nullptr;
    }
    return entry.GetResolvedOrNull();
}

// A father reference resolved in place, for the walks up a chain: the call that resolves a stored
// ID is out of line and cold, so that the walk keeps its values in registers across it.
[[gnu::noinline, gnu::cold]] Transform* ResolveFatherSlowly(const ImmediatePtr<Transform>& father) { return father.Get(); }
inline Transform* FatherOf(const ImmediatePtr<Transform>& father)
{
    return father.IsUnresolved() ? ResolveFatherSlowly(father) : father.GetResolvedOrNull();
}

// Nesting of FindRelativeTransformWithPath; main thread only.
int gPathNesting = 0;

// Folds one more scale kind into the bits of a chain: mirror bits XOR (an odd number of mirrored
// transforms mirrors), the other bits OR.
inline uint32_t FoldTransformType(uint32_t bits, uint32_t kind)
{
    // Two mirrored non-uniform transforms fold to non-uniform without the mirror bit: the OR keeps
    // the first, the XOR of 1 and 1 clears the second.
    return ((bits | kind) & ~uint32_t(kOddNegativeScaleTransform)) | ((bits ^ kind) & kOddNegativeScaleTransform);
}

// Leaves at most one of the two scale bits set, so callers can test for the non-uniform bit alone.
// Use it on the finished fold, since an ancestor further up may still add that bit.
inline uint32_t ClearUniformUnderNonUniform(uint32_t bits)
{
    if (bits & kNonUniformScaleTransform)
        bits &= ~uint32_t(kUniformScaleTransform);
    return bits;
}

// 1 / s, or 0 when |s| is not above the zero-length threshold.
inline float SafeInverseScale(float s) { return std::fabs(s) > kVectorEpsilon ? 1.0f / s : 0.0f; }

// One step of the position setters' walk: point - position rotated by the inverse of a rotation
// whose own matrix rows are given, then divided by the scale when scaled. The inverse's matrix is
// the transpose of the rotation's, entry for entry and to the bit (the conjugate only flips the
// signs of the products it is built of), so this is the row-by-row product of the conjugate's
// matrix, read down the columns of the rotation's.
[[gnu::always_inline]] inline Vector3f UndoPoseThroughRows(const QuaternionRotationRows& rows, Vector3f point, const Vector3f& position,
                                                           bool scaled, const Vector3f& scale)
{
    // The steps run in the reverse order of TransformPoint, which scales, rotates and then
    // translates, so the translation comes off first.
    const Vector3f d = point - position;
    const float* m = rows.m;
    Vector3f q(m[0] * d.x + m[3] * d.y + m[6] * d.z, m[1] * d.x + m[4] * d.y + m[7] * d.z, m[2] * d.x + m[5] * d.y + m[8] * d.z);
    if (scaled)
        q = Vector3f(q.x * SafeInverseScale(scale.x), q.y * SafeInverseScale(scale.y), q.z * SafeInverseScale(scale.z));
    return q;
}

// True when the float's exponent bits are all ones (infinity or NaN).
inline bool IsNonFinite(float value) { return (std::bit_cast<uint32_t>(value) & 0x7F800000u) == 0x7F800000u; }

inline void ZeroNonFinite(float& value)
{
    if (IsNonFinite(value))
        value = 0.0f;
}

Matrix3x3f RotationMatrix(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    return m;
}

Matrix3x3f ScaleMatrix(const Vector3f& s)
{
    Matrix3x3f m;
    m.SetScale(s);
    return m;
}

void LogTransformError(const char* message, const Object* context)
{
    LogString(message, 0, "", __LINE__, kLogError, context != nullptr ? context->GetInstanceID() : 0);
}

// The length of the first path component (up to the first '/' or the end).
size_t FirstComponentLength(const char* path)
{
    // "Arm/Hand" gives 3, so path + 3 is the slash and path + 4 the rest. A path that starts with
    // a slash gives 0.
    const char* slash = std::strchr(path, '/');
    return slash != nullptr ? size_t(slash - path) : std::strlen(path);
}

bool NameMatches(const char* name, const char* component, size_t length)
{
    // Comparing the lengths first keeps "Arm" from matching "Army" and keeps memcmp within both
    // strings.
    return name != nullptr && std::strlen(name) == length && std::memcmp(name, component, length) == 0;
}

// The destructor lowers the count on each way out of the search, early returns included.
struct PathNestingScope
{
    PathNestingScope() { ++gPathNesting; }
    ~PathNestingScope() { --gPathNesting; }
    bool TooDeep() const { return gPathNesting > kMaxPathNesting; }
};
}

// The class test of DynamicObjectCast<Transform> compares the class ID alone.
#define VEZER_NOT_DERIVED_FROM_TRANSFORM(id, name, base, isAbstract) (base) != kClassTransform&&
// The macro leaves a comparison followed by && for each engine class; the closing true completes
// the expression.
static_assert(Transform::kClassIDHasNoDerivedClasses && VEZER_ENGINE_CLASSES(VEZER_NOT_DERIVED_FROM_TRANSFORM) true,
              "a class derives from Transform");
#undef VEZER_NOT_DERIVED_FROM_TRANSFORM

// ---------------------------------------------------------------------------------------------
// Object lifetime

Transform::Transform(MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode)
    , m_LocalRotation(Quaternionf::identity())
    , m_LocalPosition(0.0f, 0.0f, 0.0f)
    , m_LocalScale(0.0f, 0.0f, 0.0f)
    , m_CachedWorldType(0)
    , m_WorldCacheValid(false)
    , m_KeptPosition(0.0f, 0.0f, 0.0f)
    , m_KeptPositionStamp(0)
    , m_PoseWrites(1)
    , m_HasChanged(false)
    , m_ScaleKind(0)
    , m_NotifyChanges(0)
    , m_PoseWritesWatched(0)
    , m_Children(kMemTransform)
    , m_KeptRotationSource(Quaternionf::identity())
    , m_KeptRotationRows(QuaternionToRotationRows(Quaternionf::identity()))
{
    // Copied from one made once: every transform read from a file passes here.
    static const Matrix4x4f s_Identity = Matrix4x4f::identity();
    // m_WorldCacheValid starts false, so this matrix is not handed out before it is computed. The
    // local scale is zero at this point, until Reset, a read or a setter gives it a value.
    m_CachedWorldMatrix = s_Identity;
}

Transform::~Transform() = default;

void Transform::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    ForgetWorldPositions();
    Component::AwakeAfterLoad(mode);
    MarkHierarchyDirty();
    // After a read from disk the scale kind is already set, since Transfer derives it, and no
    // change message is sent. The other modes derive it here and tell the listeners.
    if ((mode & kDidLoadFromDisk) == 0)
    {
        UpdateScaleKind();
        SendTransformChanged(kPositionRotationAndScaleChanged);
    }
}

void Transform::Reset()
{
    ForgetWorldPositions();
    Component::Reset();
    m_LocalRotation = Quaternionf::identity();
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    // One, not the zero of the constructor, so a reset transform shows its children at their own
    // size.
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    UpdateScaleKind();
    m_WorldCacheValid = false;
    m_HasChanged = true;
    // Without a game object the send is skipped, which is why the dirty marks are set by hand
    // above.
    if (GetGameObjectPtr() != nullptr)
        SendTransformChanged(kAllTransformChanges);
}

// The order matters. The claim check may cut the links, so it runs before the hierarchy check
// follows them, and the pose is repaired in between.
void Transform::CheckConsistency()
{
    ForgetWorldPositions();
    CountPoseWrite();
    CheckGameObjectClaim();
    Component::CheckConsistency();

    for (int i = 0; i < 4; ++i)
        ZeroNonFinite(m_LocalRotation[i]);
    for (int i = 0; i < 3; ++i)
    {
        ZeroNonFinite(m_LocalPosition[i]);
        ZeroNonFinite(m_LocalScale[i]);
    }
    // Normalizing comes after the zeroing: one NaN in the length would spread to all four
    // components. A rotation read as (NaN, 0, 0, 1) becomes (0, 0, 0, 1), the identity.
    m_LocalRotation = NormalizeSafe(m_LocalRotation);

    CheckHierarchyConsistency();
}

// All three conditions must hold for the cut. A game object that does not list this transform but
// has no Transform of its own keeps the link.
void Transform::CheckGameObjectClaim()
{
    // A game object has one Transform. One that names a game object which does not list it, where
    // that game object has a Transform already (its own, or the one its check added), would become
    // a second: destroying the hierarchy through the first would leave the second with links into
    // freed objects, and the walk up through the game objects' Transforms could come back to it.
    // It is cut loose instead.
    if (GameObject* gameObject = GetGameObjectPtr(); gameObject != nullptr && IndexOfComponent(*gameObject, this) == -1 && GetTransformOf(*gameObject) != nullptr)
    {
        LogTransformError("CheckConsistency: GameObject has a Transform already. Cutting this Transform from it and from the hierarchy.", this);
        CutFromGameObjectAndHierarchy();
    }
}

bool Transform::IsListedByFather(Transform& father)
{
    // Siblings are usually checked in the order their father lists them: the place after the
    // previous sibling found is tried first, then the whole list. The hint is only ever a guess.
    static thread_local const Transform* s_LastFather = nullptr;
    static thread_local size_t s_LastIndex = 0;
    TransformComList& siblings = father.m_Children;
    // The list size stands for "not found" and also ends the search loop as soon as found changes.
    size_t found = siblings.size();
    // With the previous sibling found at index 4, index 5 is tried first. Checked in list order, a
    // thousand children thus take one comparison each and no scan of the list.
    const size_t guess = s_LastFather == &father ? s_LastIndex + 1 : 0;
    if (guess < siblings.size() && EntryNames(siblings[guess], *this))
        found = guess;
    else
        for (size_t i = 0; i < siblings.size() && found == siblings.size(); ++i)
            if (EntryNames(siblings[i], *this))
                found = i;
    if (found == siblings.size())
        return false;
    // The kept father is compared by address and never followed, so a father that is gone by now
    // costs at most a wrong guess, which the full scan corrects.
    s_LastFather = &father;
    s_LastIndex = found;
    return true;
}

void Transform::CheckHierarchyConsistency()
{
    ForgetWorldPositions();
    // A file may make this transform its own ancestor: every walk of the hierarchy would loop. The
    // link to the father is cut, on both sides.
    if (Transform* father = m_Father.Get(); father != nullptr && IsOnCycleOfFathers())
    {
        const std::string message = "CheckConsistency: Transform is its own ancestor (" + DescribeObjectOrigin(GetInstanceID()) + "). Cutting it from its parent.";
        LogTransformError(message.c_str(), this);
        TransformComList& siblings = father->m_Children;
        // The index stays put after an erase because the next entry moves into its place. The loop
        // runs to the end, so repeated entries go as well.
        for (size_t i = 0; i < siblings.size();)
        {
            if (EntryNames(siblings[i], *this))
                siblings.erase(siblings.begin() + i);
            else
                ++i;
        }
        m_Father = nullptr;
    }

    // The father is fetched again because the block above may have cut it. The child's own link
    // decides on both sides: a father that does not list the child gets it added here, and a
    // listed child that names another father is dropped below.
    if (Transform* father = m_Father.Get(); father != nullptr && !IsListedByFather(*father))
        father->m_Children.push_back(this);

    // Resolving a child or the child's father can load and wake objects whose own checks edit this
    // list (cut themselves from it, enter themselves into it): every load is made through copies of
    // the entries first, and the list is then walked with nothing that can load.
    {
        const std::vector<ImmediatePtr<Transform>> entries(m_Children.begin(), m_Children.end());
        for (const ImmediatePtr<Transform>& entry : entries)
            if (Transform* child = entry.Get())
            {
                // The child's father is loaded through a copy as well, since waking it may change
                // the child's own link meanwhile.
                ImmediatePtr<Transform> childsFather = child->m_Father;
                childsFather.Get();
            }
    }

    std::unordered_set<Transform*> seen;
    // The index advances only when an entry is kept; after an erase the next entry sits at the
    // same index.
    for (size_t i = 0; i < m_Children.size();)
    {
        // Loading was tried above, so a null here means that the child could not be had, not that
        // it is still waiting to be loaded.
        Transform* child = ResolveLoaded(m_Children[i]);
        if (child == nullptr)
        {
            LogTransformError("CheckConsistency: Transform child can't be loaded", this);
            m_Children.erase(m_Children.begin() + i);
            continue;
        }
        if (ResolveLoaded(child->m_Father) != this)
        {
            m_Children.erase(m_Children.begin() + i);
            LogTransformError("CheckConsistency: Transform child has another parent", child);
            continue;
        }
        // A child listed twice would be destroyed twice. Long lists keep the children seen in a set,
        // so a check stays linear in the number of children.
        bool listedBefore = false;
        // The size is read on each pass and only shrinks here, so a list of 17 that loses an entry
        // changes from the set to the scan. That works because the entries before i are resolved
        // and kept, and the scan needs nothing from the set.
        if (m_Children.size() <= kLinearDuplicateSearchLimit)
        {
            for (size_t j = 0; j < i && !listedBefore; ++j)
                listedBefore = m_Children[j].GetResolvedOrNull() == child;
        }
        else
            listedBefore = !seen.insert(child).second;
        if (listedBefore)
        {
            m_Children.erase(m_Children.begin() + i);
            LogTransformError("CheckConsistency: Transform child is listed twice. Removing the second entry.", child);
            continue;
        }
        ++i;
    }
}

void Transform::CutFromGameObjectAndHierarchy()
{
    ForgetWorldPositions();
    CountPoseWrite();
    if (Transform* father = m_Father.Get())
    {
        TransformComList& siblings = father->m_Children;
        for (size_t i = 0; i < siblings.size();)
        {
            if (EntryNames(siblings[i], *this))
                siblings.erase(siblings.begin() + i);
            else
                ++i;
        }
    }
    m_Father = nullptr;
    // Children that are not in memory are not loaded for this, and a child that names another
    // father keeps it. The children cut here become roots with their local pose unchanged, so
    // their world pose moves and the write is counted.
    for (ImmediatePtr<Transform>& entry : m_Children)
        if (Transform* child = ResolveLoaded(entry); child != nullptr && EntryNames(child->m_Father, *this))
        {
            child->m_Father = nullptr;
            child->CountPoseWrite();
        }
    m_Children.clear();
    // Only this side of the link is cleared. The game object's component list is left alone, which
    // suits CheckGameObjectClaim, where the object does not list this transform.
    GetGameObjectReference() = nullptr;
}

bool Transform::IsOnCycleOfFathers()
{
    // Two walkers up the fathers, one twice as fast, so a cycle above that does not hold this
    // transform ends the walk too.
    Transform* slow = this;
    Transform* fast = this;
    // With A under B and B under A, the fast walker started at A reaches B, then A, and the answer
    // is true. For a C below that pair, the fast walker stands on B after each round and the slow
    // one reaches B in the second, so the answer is false. A null father ends the walk with false.
    for (;;)
    {
        for (int step = 0; step < 2; ++step)
        {
            fast = fast->m_Father.Get();
            if (fast == nullptr)
                return false;
            if (fast == this)
                return true;
        }
        slow = slow->m_Father.Get();
        if (slow == fast)
            return false;
    }
}

uint32_t Transform::GetWantedMessageFlags()
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && AnyComponentHandles(*gameObject, kOnTransformChanged) ? kWantsTransformChanged : 0;
}

// SendTransformChanged tests this byte instead of asking the components each time, so a stale
// value would lose messages or send needless ones.
void Transform::SetGameObjectMessageFlags(uint32_t flags) { m_NotifyChanges = uint8_t(flags & kWantsTransformChanged); }

// ---------------------------------------------------------------------------------------------
// Local state

void Transform::SetLocalPosition(const Vector3f& position)
{
    // The field is written before the send, because handlers run inside it and may read the new
    // pose.
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    // Unit length matters beyond this transform: the world getters multiply rotations without
    // normalizing, and the conjugate is the inverse of a unit quaternion alone.
    m_LocalRotation = NormalizeSafe(rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    // The kind has to be current before the send: a handler that asks for a matrix reaches
    // GetLocalMatrix, which chooses by it whether to include the scale.
    UpdateScaleKind();
    SendTransformChanged(kPositionRotationAndScaleChanged);
}

// Writes all three parts before one send, so listeners do not see a half-changed pose and get one
// message, not three.
void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalPosition = position;
    m_LocalRotation = NormalizeSafe(rotation);
    m_LocalScale = scale;
    UpdateScaleKind();
    SendTransformChanged(kPositionRotationAndScaleChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotation(EulerToQuaternion(Vector3f(degrees.x * kDeg2Rad, degrees.y * kDeg2Rad, degrees.z * kDeg2Rad)));
}

// The angles are worked out from the stored quaternion, so they need not be the ones passed to
// SetLocalEulerAngles, though they describe the same rotation.
Vector3f Transform::GetLocalEulerAngles() const
{
    const Vector3f radians = QuaternionToEuler(NormalizeSafe(m_LocalRotation));
    return Vector3f(radians.x * kRad2Deg, radians.y * kRad2Deg, radians.z * kRad2Deg);
}

// (1, 1, 1) is no scale, (2, 2, 2) uniform and (1, 2, 1) non-uniform. (-1, 1, 1) has a negative
// product and is mirrored and non-uniform; (-1, -1, 1) has a positive one and is just non-uniform.
// An evenly negative scale such as (-1, -1, -1) counts as mirrored and non-uniform, so the uniform
// kind stands for scales that are not mirrored.
void Transform::UpdateScaleKind()
{
    const float x = m_LocalScale.x, y = m_LocalScale.y, z = m_LocalScale.z;
    // x and z are compared through y, so they may differ by almost twice the tolerance.
    if (std::fabs(x - y) < kScaleKindTolerance && std::fabs(y - z) < kScaleKindTolerance)
    {
        if (std::fabs(x - 1.0f) < kScaleKindTolerance)
            m_ScaleKind = kNoScaleTransform;
        else
            m_ScaleKind = x < 0.0f ? kOddNegativeScaleTransform | kNonUniformScaleTransform : kUniformScaleTransform;
    }
    else
        m_ScaleKind = x * y * z < 0.0f ? kOddNegativeScaleTransform | kNonUniformScaleTransform : kNonUniformScaleTransform;
}

// ---------------------------------------------------------------------------------------------
// World state

std::atomic<uint32_t> Transform::s_PoseChanges{1};
// Set when CalculatePosition keeps a position and cleared when ForgetKeptWorldPositions outdates
// the kept ones.
std::atomic<bool> Transform::s_PositionsKept{false};
std::atomic<uint32_t> Transform::s_WatchedPoseWrites{1};

Vector3f Transform::CalculatePosition() const
{
    // The count is read before the walk. If it moves meanwhile, the position is kept under the old
    // count and does not pass for a current one.
    const uint32_t stamp = s_PoseChanges.load();
    Vector3f position = m_LocalPosition;
    // Each ancestor scales, rotates, then translates. A local (1, 0, 0) under a father with scale
    // 2, no rotation and position (5, 0, 0) comes to (7, 0, 0).
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        position = RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, position)) + a->m_LocalPosition;
    m_KeptPosition = position;
    m_KeptPositionStamp = stamp;
    // Tested first so that the usual case does not write to a flag shared by all transforms.
    if (!s_PositionsKept.load())
        s_PositionsKept.store(true);
    return position;
}

// Transform derives from Object alone through single inheritance, so offsetof is well defined in
// practice; the compiler warns only because the class has virtual members.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
size_t Transform::GetKeptPositionOffset() { return offsetof(Transform, m_KeptPosition); }
size_t Transform::GetKeptPositionStampOffset() { return offsetof(Transform, m_KeptPositionStamp); }
size_t Transform::GetPoseWritesOffset() { return offsetof(Transform, m_PoseWrites); }
#pragma GCC diagnostic pop

// One count serves all transforms, so moving it outdates each kept position at once without a
// walk. From 0xFFFFFFFF the first add gives 0 and the second 1.
void Transform::ForgetKeptWorldPositions()
{
    // Cleared before the count moves: a position kept at the moved count sets it again.
    s_PositionsKept.store(false);
    // 0 marks a transform that kept nothing; the count skips it when it wraps.
    if (s_PoseChanges.fetch_add(1) + 1 == 0)
        s_PoseChanges.fetch_add(1);
}

// Writes the field alone. The callers send the change or, in the silent setter, count the pose
// write themselves.
inline void Transform::StoreWorldPosition(Vector3f position)
{
    const Transform* parent = FatherOf(m_Father);
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPointThroughChain<true>(position) : position;
}

// Handles a root and chains of one or two ancestors whose links are resolved and whose rotation
// rows are current. Where it answers false it has written nothing, so the caller can start over by
// the general way.
inline bool Transform::StoreWorldPositionWithoutCalls(Vector3f position)
{
    // Compares bits, so a rotation changed by whatever route shows up as out of date.
    const auto rowsCurrent = [](const Transform& t) __attribute__((always_inline)) {
        return std::memcmp(&t.m_KeptRotationSource, &t.m_LocalRotation, sizeof(Quaternionf)) == 0;
    };
    const auto undo = [](const Transform& t, Vector3f p) __attribute__((always_inline)) {
        return UndoPoseThroughRows(t.m_KeptRotationRows, p, t.m_LocalPosition, t.m_ScaleKind != kNoScaleTransform, t.m_LocalScale);
    };
    if (m_Father.IsUnresolved())
        return false;
    const Transform* parent = m_Father.GetResolvedOrNull();
    if (parent == nullptr)
    {
        m_LocalPosition = position;
        return true;
    }
    if (parent->m_Father.IsUnresolved() || !rowsCurrent(*parent))
        return false;
    const Transform* grandparent = parent->m_Father.GetResolvedOrNull();
    if (grandparent == nullptr)
    {
        m_LocalPosition = undo(*parent, position);
        return true;
    }
    // The root first, as the walk goes.
    if (grandparent->m_Father.IsUnresolved() || grandparent->m_Father.GetResolvedOrNull() != nullptr || !rowsCurrent(*grandparent))
        return false;
    // With the grandparent at (10, 0, 0), the parent at a local (2, 0, 0) and neither rotated nor
    // scaled, a world (15, 0, 0) becomes (5, 0, 0) and then (3, 0, 0).
    m_LocalPosition = undo(*parent, undo(*grandparent, position));
    return true;
}

// The general way resolves the fathers and remakes outdated rotation rows as it goes. For a short
// chain the next set can then do without it; chains of more than two ancestors come here each
// time.
void Transform::SetPositionThroughCalls(Vector3f position)
{
    StoreWorldPosition(position);
    SendTransformChanged(kPositionChanged);
}

// Either way a tail call: the common chain's set keeps everything in registers.
void Transform::SetPosition(Vector3f position)
{
    if (StoreWorldPositionWithoutCalls(position)) [[likely]]
        SendTransformChanged(kPositionChanged);
    else
        SetPositionThroughCalls(position);
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf rotation = m_LocalRotation;
    // Ancestors multiply from the left, nearest first, which gives root * ... * father * local.
    // Scale plays no part, mirrored scale included.
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        rotation = a->m_LocalRotation * rotation;
    return rotation;
}

void Transform::StoreWorldRotation(const Quaternionf& rotation, bool normalize)
{
    const Transform* parent = GetParent();
    // Solves parent * local = rotation for local. The conjugate serves as the inverse, which holds
    // while the rotations up the chain have unit length.
    const Quaternionf local = parent != nullptr ? Conjugate(parent->GetRotation()) * rotation : rotation;
    m_LocalRotation = normalize ? NormalizeSafe(local) : local;
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    StoreWorldRotation(rotation, true);
    SendTransformChanged(kRotationChanged);
}

// Stores the result as it comes, so the caller has to pass a unit rotation; the inverse
// conversions below this transform rely on it.
void Transform::SetRotationUnnormalized(const Quaternionf& rotation)
{
    StoreWorldRotation(rotation, false);
    SendTransformChanged(kRotationChanged);
}

// Takes one walk for both values. The position is computed afresh: a kept one is neither used nor
// stored.
void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        position = RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, position)) + a->m_LocalPosition;
        rotation = a->m_LocalRotation * rotation;
    }
}

uint32_t Transform::GetPositionRotationScaleKind(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    uint32_t bits = m_ScaleKind;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        position = RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, position)) + a->m_LocalPosition;
        rotation = a->m_LocalRotation * rotation;
        bits = FoldTransformType(bits, a->m_ScaleKind);
    }
    // Cleared after the walk and not during it, because the non-uniform bit may come from the
    // topmost ancestor.
    return ClearUniformUnderNonUniform(bits);
}

// The rotation is stored without normalizing here; SetPositionAndRotationNormalized is the variant
// that does it. Both send one change for the two values.
void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    // Either order would do: both conversions depend on the ancestors alone, not on this
    // transform's other fields.
    StoreWorldPosition(position);
    StoreWorldRotation(rotation, false);
    SendTransformChanged(kPositionAndRotationChanged);
}

void Transform::SetPositionAndRotationNormalized(const Vector3f& position, const Quaternionf& rotation)
{
    StoreWorldPosition(position);
    StoreWorldRotation(rotation, true);
    SendTransformChanged(kPositionAndRotationChanged);
}

// No message goes out, and m_WorldCacheValid and m_HasChanged stay as they are. A world matrix
// cached earlier therefore keeps being returned until the subtree is marked dirty. The pose writes
// are counted for the whole subtree, since the descendants move along.
void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    ForgetWorldPositions();
    CountSubtreePoseWrite();
    StoreWorldPosition(position);
    StoreWorldRotation(rotation, true);
}

// Multiplies full 3x3 matrices and not separate rotations and scales, so the shear of a rotated
// child under a non-uniform scale is kept. The recursion goes as deep as the chain.
Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f local = RotationMatrix(m_LocalRotation) * ScaleMatrix(m_LocalScale);
    if (const Transform* parent = GetParent())
        return parent->GetWorldRotationAndScale() * local;
    return local;
}

// Taking the pure rotation off the left leaves the scale on the diagonal and any shear beside it.
Matrix3x3f Transform::GetWorldScaleMatrix() const
{
    return RotationMatrix(Conjugate(GetRotation())) * GetWorldRotationAndScale();
}

// Elements 0, 4 and 8 are the diagonal; shear is dropped. A child turned 45 degrees about z under
// a father scaled (2, 1, 1) reports (1.5, 1.5, 1), although no such scale is stored anywhere.
Vector3f Transform::GetLossyScale() const
{
    const Matrix3x3f m = GetWorldScaleMatrix();
    return Vector3f(m[0], m[4], m[8]);
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale)
{
    // With the own scale at one, the next line gives the ancestors' part times the own rotation,
    // and its inverse leaves just the wanted local scale. The local rotation must therefore be
    // final before this call. Under an unrotated father of scale 2, a wanted 6 gives 0.5 * 6 = 3.
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    const Matrix3x3f local = inverse * worldRotationAndScale;
    // Only the diagonal can be stored; shear that a local scale cannot express is lost.
    m_LocalScale = Vector3f(local[0], local[4], local[8]);
    UpdateScaleKind();
    SendTransformChanged(kPositionRotationAndScaleChanged);
}

// Moving a transform shifts its points by the same amount. If it stands at x = 1, the local point
// comes out at x = 3 and the target is x = 10, the answer is 10 - 3 + 1 = 8, which brings the
// point to 10.
Vector3f Transform::GetPositionForLocalOffset(const Vector3f& worldTarget, const Vector3f& localPoint) const
{
    return worldTarget - TransformPoint(localPoint) + GetPosition();
}

void Transform::SetPositionWithLocalOffset(const Vector3f& worldTarget, const Vector3f& localPoint)
{
    SetPosition(GetPositionForLocalOffset(worldTarget, localPoint));
}

// ---------------------------------------------------------------------------------------------
// Conversions

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f p = point;
    // Starts with this transform's own pose, unlike CalculatePosition, where the local position
    // already is in the father's space.
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        p = RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p)) + t->m_LocalPosition;
    return p;
}

// Undoes translation, rotation and scale in that order. An axis with zero scale gives 0, not
// infinity, so a point on a flattened axis cannot be recovered but stays finite.
inline Vector3f Transform::InverseTransformPointLocal(Vector3f point) const
{
    Vector3f q = RotateVectorByQuat(Conjugate(m_LocalRotation), point - m_LocalPosition);
    if (m_ScaleKind != kNoScaleTransform)
        q = Vector3f(q.x * SafeInverseScale(m_LocalScale.x), q.y * SafeInverseScale(m_LocalScale.y), q.z * SafeInverseScale(m_LocalScale.z));
    return q;
}

namespace
{
// Out of line: the walk's steps inline the check alone.
[[gnu::noinline]] void RemakeRotationRows(QuaternionRotationRows& rows, Quaternionf& source, const Quaternionf& rotation)
{
    // Rows and source have to change together: the source is what tells whether the rows still
    // fit.
    rows = QuaternionToRotationRows(rotation);
    source = rotation;
}
}

inline const QuaternionRotationRows& Transform::GetKeptRotationRows() const
{
    // The check is made on use, so code that writes m_LocalRotation has nothing to reset here.
    if (std::memcmp(&m_KeptRotationSource, &m_LocalRotation, sizeof(Quaternionf)) != 0)
        RemakeRotationRows(m_KeptRotationRows, m_KeptRotationSource, m_LocalRotation);
    return m_KeptRotationRows;
}

// True undoes the rotations through each transform's kept rows, which the position setters use;
// false works from the quaternions and leaves the kept rows untouched.
template<bool kKeptRows>
inline Vector3f Transform::InverseTransformPointThroughChain(Vector3f point) const
{
    const auto undoKept = [](const Transform& a, Vector3f p) __attribute__((always_inline)) {
        return UndoPoseThroughRows(a.GetKeptRotationRows(), p, a.m_LocalPosition, a.m_ScaleKind != kNoScaleTransform, a.m_LocalScale);
    };
    // Root first, then down the chain to top (the same steps in the same order as nesting the call
    // in the parent's); a chain deeper than the stack starts from its stacked top's parent.
    const auto throughStack = [undoKept](const Transform& top, Vector3f point) __attribute__((always_inline)) {
        const Transform* stack[kMatrixStackSize];
        int count = 0;
        const Transform* t = &top;
        for (; t != nullptr && count < kMatrixStackSize; t = FatherOf(t->m_Father))
            stack[count++] = t;
        // In a chain of 40 the nearest 31 are stacked, and the 32nd undoes itself and the eight
        // above it through its own call, with a stack of its own.
        Vector3f p = t != nullptr ? t->InverseTransformPoint(point) : point;
        // The last one stacked is nearest to the root, so popping yields the order the inverse
        // needs.
        while (count > 0)
            p = kKeptRows ? undoKept(*stack[--count], p) : stack[--count]->InverseTransformPointLocal(p);
        return p;
    };
    if constexpr (kKeptRows)
    {
        // A chain of one or two, the setters' common case, is undone in registers. A deeper one
        // goes through the stack out of line: inlined, its stack and registers made the frame of
        // every set larger, a root's set too.
        const Transform* father = FatherOf(m_Father);
        if (father == nullptr)
            return undoKept(*this, point);
        if (FatherOf(father->m_Father) == nullptr)
            return undoKept(*this, undoKept(*father, point));
        const auto deeper = [throughStack](const Transform& top, Vector3f p) __attribute__((noinline)) { return throughStack(top, p); };
        return deeper(*this, point);
    }
    return throughStack(*this, point);
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const { return InverseTransformPointThroughChain<false>(point); }

// Neither position nor scale affects a direction, so its length stays the same.
Vector3f Transform::TransformDirection(const Vector3f& direction) const { return RotateVectorByQuat(GetRotation(), direction); }

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

// ---------------------------------------------------------------------------------------------
// Matrices

void Transform::GetLocalMatrix(Matrix4x4f& matrix) const
{
    // Goes by the kind and not by the fields, so each write to m_LocalScale must be followed by
    // UpdateScaleKind before a matrix is asked for.
    if (m_ScaleKind == kNoScaleTransform)
        matrix.SetTR(m_LocalPosition, m_LocalRotation);
    else
        matrix.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
}

// The caller passes kinds joined by OR, which cannot tell one mirrored transform from two. When
// the bit is set, the mirrored ones are counted up the chain: two cancel, three mirror. When it is
// clear, the number is even, as a cached type has its bit settled already, and the walk is spared.
uint32_t Transform::CombineTransformType(uint32_t orBits) const
{
    if (orBits & kOddNegativeScaleTransform)
    {
        orBits &= ~uint32_t(kOddNegativeScaleTransform);
        uint32_t mirror = 0;
        for (const Transform* t = this; t != nullptr; t = t->GetParent())
            mirror ^= t->m_ScaleKind & kOddNegativeScaleTransform;
        orBits |= mirror;
    }
    return ClearUniformUnderNonUniform(orBits);
}

// Multiplies up the chain with no stack, however deep it is, and fills the cache of this transform
// alone; the ancestors it passes stay dirty.
void Transform::CalculateTransformMatrixUnstacked() const
{
    if (m_WorldCacheValid)
        return;
    Matrix4x4f matrix;
    GetLocalMatrix(matrix);
    uint32_t bits = m_ScaleKind;
    Matrix4x4f local, product;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        if (a->m_WorldCacheValid)
        {
            // A valid cached matrix already includes everything above it, so the walk ends here.
            Matrix4x4fMultiply(a->m_CachedWorldMatrix, matrix, product);
            matrix = product;
            bits |= a->m_CachedWorldType;
            break;
        }
        a->GetLocalMatrix(local);
        Matrix4x4fMultiply(local, matrix, product);
        matrix = product;
        bits |= a->m_ScaleKind;
    }
    m_CachedWorldMatrix = matrix;
    m_CachedWorldType = uint8_t(CombineTransformType(bits));
    m_WorldCacheValid = true;
}

// Collects the outdated transforms up to the nearest ancestor with a valid matrix, then computes
// them from the top down and caches each. This relies on changes marking the whole subtree: a
// valid matrix must mean that nothing above it has changed.
uint32_t Transform::CalculateTransformMatrix(Matrix4x4f& matrix) const
{
    if (m_WorldCacheValid)
    {
        Matrix4x4fCopy(m_CachedWorldMatrix, matrix);
        return m_CachedWorldType;
    }

    const Transform* stack[kMatrixStackSize];
    int count = 0;
    stack[count++] = this;
    const Transform* base = nullptr;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        if (a->m_WorldCacheValid)
        {
            base = a;
            break;
        }
        if (count == kMatrixStackSize)
        {
            // With the stack full, the next ancestor gets its matrix by the unstacked walk and
            // serves as the base for the 31 below it.
            a->CalculateTransformMatrixUnstacked();
            base = a;
            break;
        }
        stack[count++] = a;
    }

    uint32_t bits = base != nullptr ? base->m_CachedWorldType : 0;
    Matrix4x4f local;
    // If the chain is root, father, this and only the root is valid, the stack holds this and
    // father. The father becomes root * father first, then this becomes that result * local.
    for (int i = count - 1; i >= 0; --i)
    {
        const Transform* entry = stack[i];
        // The kinds gather on the way down, so at each entry the bits cover it and everything
        // above it, which is what CombineTransformType expects.
        bits |= entry->m_ScaleKind;
        if (base != nullptr)
        {
            entry->GetLocalMatrix(local);
            Matrix4x4fMultiply(base->m_CachedWorldMatrix, local, entry->m_CachedWorldMatrix);
        }
        else
            entry->GetLocalMatrix(entry->m_CachedWorldMatrix);
        entry->m_CachedWorldType = uint8_t(entry->CombineTransformType(bits));
        entry->m_WorldCacheValid = true;
        // The entry just filled is the father of the next one down. For a chain without a valid
        // ancestor, the root's local matrix is the first base.
        base = entry;
    }

    Matrix4x4fCopy(m_CachedWorldMatrix, matrix);
    return m_CachedWorldType;
}

Matrix4x4f Transform::GetLocalToWorldMatrix() const
{
    Matrix4x4f matrix;
    CalculateTransformMatrix(matrix);
    return matrix;
}

// Composed from the inverses of the parts, so a zero scale gives zeros where inverting the world
// matrix would fail. Nothing is cached: each call walks the chain again.
Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f matrix;
    matrix.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_ScaleKind != kNoScaleTransform)
    {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(Vector3f(SafeInverseScale(m_LocalScale.x), SafeInverseScale(m_LocalScale.y), SafeInverseScale(m_LocalScale.z)));
        matrix = inverseScale * matrix;
    }
    if (const Transform* parent = GetParent())
        matrix = matrix * parent->GetWorldToLocalMatrix();
    return matrix;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    // The result leaves scale out of its axes, but the position still reflects the scales of the
    // ancestors.
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetTRInverse(position, rotation);
    return matrix;
}

uint32_t Transform::CalculateScaleMatrix(Matrix4x4f& scaleMatrix) const
{
    Matrix4x4f world;
    const uint32_t bits = CalculateTransformMatrix(world);
    // A mirrored kind has the non-uniform bit too, so testing these two bits does not miss it.
    if ((bits & (kUniformScaleTransform | kNonUniformScaleTransform)) == 0)
    {
        scaleMatrix.SetIdentity();
        return bits;
    }
    // Taking position and rotation off the world matrix leaves scale and shear. The translation
    // cancels to zero by arithmetic, and the next line removes what rounding leaves of it.
    scaleMatrix = GetWorldToLocalMatrixNoScale() * world;
    scaleMatrix.SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
    return bits;
}

// Gives one of two splits, told apart by the non-uniform bit of the result. Without that bit the
// matrix includes the scale, scaleMatrix is the identity and uniformScale is the product along the
// chain, such as 2 * 3 = 6. With it the matrix holds position and rotation, scaleMatrix the rest,
// and uniformScale is 1.
uint32_t Transform::CalculateTransformMatrixSplitScale(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix, float& uniformScale) const
{
    GetLocalMatrix(matrix);
    // x stands for the three axes; the product is replaced by 1 below unless the whole chain is
    // uniform.
    uniformScale = m_LocalScale.x;
    uint32_t bits = m_ScaleKind;
    Matrix4x4f local, product;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        a->GetLocalMatrix(local);
        Matrix4x4fMultiply(local, matrix, product);
        matrix = product;
        uniformScale *= a->m_LocalScale.x;
        bits = FoldTransformType(bits, a->m_ScaleKind);
    }
    bits = ClearUniformUnderNonUniform(bits);

    if ((bits & kNonUniformScaleTransform) == 0)
    {
        scaleMatrix.SetIdentity();
        return bits;
    }
    // Copied because matrix is overwritten before the full product is needed.
    const Matrix4x4f full = matrix;
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    matrix.SetTR(position, rotation);
    Matrix4x4f inverse;
    inverse.SetTRInverse(position, rotation);
    scaleMatrix = inverse * full;
    scaleMatrix.SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
    uniformScale = 1.0f;
    return bits;
}

// Finds the type from the scale kinds alone, for callers that need no matrix; it neither reads nor
// fills the caches.
uint32_t GetTransformChainType(const Transform& transform)
{
    uint32_t bits = transform.GetScaleKind();
    for (const Transform* a = transform.GetParent(); a != nullptr; a = a->GetParent())
        bits = FoldTransformType(bits, a->GetScaleKind());
    return ClearUniformUnderNonUniform(bits);
}

// ---------------------------------------------------------------------------------------------
// Hierarchy

void Transform::MarkHierarchyDirty()
{
    ForgetWorldPositions();
    MarkSubtreeDirty();
}

// Sets the marks without messages. The walk does not stop at transforms that are dirty already,
// since their change mark and pose count have to move too. Children are resolved on the way.
void Transform::MarkSubtreeDirty()
{
    m_WorldCacheValid = false;
    m_HasChanged = true;
    CountPoseWrite();
    for (ImmediatePtr<Transform>& child : m_Children)
        if (Transform* t = child.Get())
            t->MarkSubtreeDirty();
}

void Transform::SendTransformChanged(int changeFlags)
{
    // Done before a handler can run, so that a position asked for inside the message is computed
    // from the new pose.
    ForgetWorldPositions();
    // A transform nobody listens to, without children and keeping its parent, needs only its own
    // marks (what the walk would do for it), here without the walk's call: the common script set.
    if (m_NotifyChanges == 0 && (changeFlags & kParentChanged) == 0 && m_Children.empty())
    {
        m_WorldCacheValid = false;
        m_HasChanged = true;
        CountPoseWrite();
        return;
    }
    SendTransformChangedToSubtree(changeFlags);
}

void Transform::CountSubtreePoseWrite()
{
    CountPoseWrite();
    for (ImmediatePtr<Transform>& child : m_Children)
        if (Transform* t = child.Get())
            t->CountSubtreePoseWrite();
}

void Transform::SendTransformChangedToSubtree(int changeFlags)
{
    // The marks come before the message, so a handler that asks for the matrix has it recomputed.
    // Children follow after their father.
    m_WorldCacheValid = false;
    m_HasChanged = true;
    CountPoseWrite();
    if (m_NotifyChanges != 0 || (changeFlags & kParentChanged) != 0)
    {
        if (GameObject* gameObject = GetGameObjectPtr())
        {
            if (m_NotifyChanges != 0)
            {
                MessageData data = MessageData::FromInt(changeFlags);
                BroadcastEngineMessage(*gameObject, kOnTransformChanged, data);
            }
            if (changeFlags & kParentChanged)
                RefreshActivation(*gameObject);
        }
    }
    // Turning or scaling a father moves its children, so they are told of a position change even
    // when the father kept its own. The other flags pass down as they are, and a new father thus
    // refreshes activation in the whole subtree.
    const int childFlags = changeFlags | kPositionChanged;
    // Walks by index and reads the size each time, because handlers run in the recursion may
    // change the list.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->SendTransformChangedToSubtree(childFlags);
}

void Transform::PrefetchChangeWalk() const
{
    PrefetchLine(&m_WorldCacheValid);
    PrefetchLine(&m_Children);
}

// Reads the list's pointer and size, which PrefetchChangeWalk brings in, so it pays off some time
// after that call.
void Transform::PrefetchChangeWalkChildren() const
{
    if (!m_Children.empty())
        PrefetchLines(m_Children.data(), m_Children.size() * sizeof(m_Children[0]));
}

// Answers false and leaves everything as it was when either object is being destroyed, when the
// old or new parent is activating, or when the move would close a loop. The transform becomes the
// last child of its new parent, even if that is the parent it had.
bool Transform::SetParent(Transform* newParent, bool keepWorldPose)
{
    ForgetWorldPositions();
    GameObject* gameObject = GetGameObjectPtr();
    GameObject* newParentObject = newParent != nullptr ? newParent->GetGameObjectPtr() : nullptr;
    if ((gameObject != nullptr && gameObject->IsDestroying()) || (newParentObject != nullptr && newParentObject->IsDestroying()))
        return false;

    Transform* oldParent = GetParent();
    GameObject* oldParentObject = oldParent != nullptr ? oldParent->GetGameObjectPtr() : nullptr;
    if ((oldParentObject != nullptr && oldParentObject->IsActivating()) || (newParentObject != nullptr && newParentObject->IsActivating()))
    {
        LogTransformError("Cannot change GameObject hierarchy while activating or deactivating the parent.", this);
        return false;
    }

    // A new parent that is this transform or lies below it would make the hierarchy a loop. A null
    // parent passes, which makes this a root.
    for (const Transform* t = newParent; t != nullptr; t = t->GetParent())
        if (t == this)
            return false;

    // Taken before the links change; afterwards the getters would walk the new chain and give
    // another pose.
    const Vector3f worldPosition = GetPosition();
    const Quaternionf worldRotation = GetRotation();
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();

    if (oldParent != nullptr)
    {
        TransformComList& siblings = oldParent->m_Children;
        for (size_t i = 0; i < siblings.size(); ++i)
        {
            if (siblings[i].Get() == this)
            {
                siblings.erase(siblings.begin() + i);
                break;
            }
        }
    }
    if (newParent != nullptr)
        newParent->m_Children.push_back(this);
    m_Father = newParent;

    if (keepWorldPose)
    {
        // Rotation goes first, because SetWorldRotationAndScale divides out the local rotation to
        // find the scale. Each of these setters sends its own change.
        SetRotation(worldRotation);
        SetPosition(worldPosition);
        SetWorldRotationAndScale(worldRotationAndScale);
        // The pose changes have been sent by now; this adds the change of father, on which
        // activation is refreshed.
        SendTransformChanged(kParentChanged);
    }
    else
        SendTransformChanged(kAllTransformChanges);

    MarkHierarchyDirty();
    return true;
}

Transform& Transform::GetRoot()
{
    Transform* root = this;
    while (Transform* parent = root->GetParent())
        root = parent;
    return *root;
}

bool Transform::IsChildOf(const Transform& other) const
{
    // Starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        if (t == &other)
            return true;
    return false;
}

int Transform::GetHierarchyDepth() const
{
    // A root has depth 0.
    int depth = 0;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        ++depth;
    return depth;
}

// Edits the father's list alone. m_Father still names the father afterwards, so the caller must
// see to that side.
void Transform::RemoveFromParent()
{
    ForgetWorldPositions();
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    TransformComList& siblings = parent->m_Children;
    if (siblings.empty())
        return;
    // The last entry is tried first: erasing it moves no others, which keeps removing children
    // from the back cheap.
    if (siblings.back().Get() == this)
    {
        siblings.erase(siblings.end() - 1);
        return;
    }
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].Get() == this)
        {
            siblings.erase(siblings.begin() + i);
            return;
        }
    }
}

// Depth first, the own game object before its children. The same data object is passed to each
// receiver, so what one handler writes into it the next can see.
void Transform::BroadcastMessageToHierarchy(const EngineMessage& message, MessageData& data)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        BroadcastEngineMessage(*gameObject, message, data);
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->BroadcastMessageToHierarchy(message, data);
}

void Transform::RotateAround(const Vector3f& worldAxis, float angle)
{
    const Vector3f axis = InverseTransformDirection(worldAxis);
    // The squared length is what is compared here; an axis too short to give a direction leaves
    // the rotation as it is and sends nothing.
    const float sqrLength = SqrMagnitude(axis);
    if (sqrLength <= kVectorEpsilon)
        return;
    const Quaternionf r = AxisAngleToQuaternion(axis / std::sqrt(sqrLength), angle);
    // On the right, the turn is made in the transform's own frame, which is why the world axis was
    // brought there first.
    const Quaternionf q = m_LocalRotation * r;
    // Dividing by the length keeps rounding from building up over many small turns.
    m_LocalRotation = q / Magnitude(q);
    SendTransformChanged(kRotationChanged);
}

void Transform::RotateAroundLocal(const Vector3f& localAxis, float angle)
{
    const float sqrLength = SqrMagnitude(localAxis);
    if (sqrLength <= kVectorEpsilon)
        return;
    const Quaternionf r = AxisAngleToQuaternion(localAxis / std::sqrt(sqrLength), angle);
    // On the left, the turn follows the local rotation, so the axis is read in the father's space
    // and not in the turned frame.
    const Quaternionf q = r * m_LocalRotation;
    m_LocalRotation = q / Magnitude(q);
    SendTransformChanged(kRotationChanged);
}

// ---------------------------------------------------------------------------------------------
// Path lookup

Transform* Transform::FindRelativeTransformWithPath(const char* path)
{
    PathNestingScope nesting;
    // The scope has already counted this call. The same test ends an endless descent and covers a
    // null path.
    if (nesting.TooDeep() || path == nullptr)
        return nullptr;

    // Only ".." alone or before a slash means the father; a name such as "..x" is looked up among
    // the children. From a root the answer is null.
    if (path[0] == '.' && path[1] == '.')
    {
        if (path[2] == '\0')
            return GetParent();
        if (path[2] == '/')
        {
            Transform* parent = GetParent();
            return parent != nullptr ? parent->FindRelativeTransformWithPath(path + 3) : nullptr;
        }
    }
    if (path[0] == '/')
        return FindActiveTransformWithPath(path);

    // For "Arm/Hand" the length is 3, a child named "Arm" is sought, and "Hand" is looked up below
    // it.
    const size_t length = FirstComponentLength(path);
    const bool last = path[length] == '\0';
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i].Get();
        if (child == nullptr || !NameMatches(child->GetName(), path, length))
            continue;
        if (last)
            return child;
        // A miss below one child does not end the search: of two children named "Arm", the second
        // is tried when the first has no "Hand".
        if (Transform* found = child->FindRelativeTransformWithPath(path + length + 1))
            return found;
    }
    return nullptr;
}

Transform* FindActiveTransformWithPath(const char* path)
{
    if (path == nullptr)
        return nullptr;
    // A leading slash demands that the first component names a root. Without it the path may start
    // at any listed object of that name.
    const bool absolute = path[0] == '/';
    if (absolute)
        ++path;
    if (path[0] == '\0')
        return nullptr;

    const size_t length = FirstComponentLength(path);
    const bool onlyName = path[length] == '\0';
    ActiveGameObjectLists& lists = GetActiveObjectLists();
    // Tagged objects are searched first, so they win over untagged ones of the same name.
    for (GameObjectList* list : {&lists.tagged, &lists.untagged})
    {
        for (GameObject* gameObject : *list)
        {
            if (!NameMatches(gameObject->GetName(), path, length))
                continue;
            Transform* transform = GetTransformOf(*gameObject);
            if (transform == nullptr || (absolute && transform->GetParent() != nullptr))
                continue;
            if (onlyName)
            {
                if (IsActive(*gameObject))
                    return transform;
                continue;
            }
            Transform* found = transform->FindRelativeTransformWithPath(path + length + 1);
            GameObject* foundObject = found != nullptr ? found->GetGameObjectPtr() : nullptr;
            // The object at the end of the path has to be active. If it is not, the next object
            // with the first name is tried, and the search does not give up.
            if (foundObject != nullptr && IsActive(*foundObject))
                return found;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Transfers

namespace
{
// Node flags of the pose fields; the type tree also marks each pose node once it is opened.
constexpr uint32_t kPoseFieldFlags = 0x800;
constexpr uint32_t kPoseNodeOpenedFlag = 0x200000;
// Node flags of the hierarchy references.
constexpr uint32_t kChildrenFlags = 0x10041;
constexpr uint32_t kFatherFlags = 0x10001;

// A vector or quaternion of the pose, as named float fields under one node of the given type.
template<class TransferFunction>
void TransferPoseField(TransferFunction& transfer, float* values, int count, const char* field, const char* typeName)
{
    static const char* const kNames[] = {"x", "y", "z", "w"};
    // This transfer changes object references, and a pose has none.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(field, typeName, values, kPoseFieldFlags);
        transfer.CurrentNode()->m_MetaFlags |= kPoseNodeOpenedFlag;
        for (int i = 0; i < count; ++i)
            transfer.Transfer(values[i], kNames[i]);
        transfer.EndNode();
    }
    else
    {
        // Without a type tree no node is opened: the floats go through in the order x, y, z, then
        // w for a quaternion.
        for (int i = 0; i < count; ++i)
            transfer.Transfer(values[i], kNames[i]);
    }
}
}

IMPLEMENT_OBJECT_SERIALIZE(Transform)

template<class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    ForgetWorldPositions();
    if (transfer.IsReading())
        CountPoseWrite();
    Component::Transfer(transfer);
    TransferPoseField(transfer, m_LocalRotation.GetPtr(), 4, "m_LocalRotation", "Quaternionf");
    TransferPoseField(transfer, m_LocalPosition.GetPtr(), 3, "m_LocalPosition", "Vector3f");
    TransferPoseField(transfer, m_LocalScale.GetPtr(), 3, "m_LocalScale", "Vector3f");
    // The kind is not serialized; it has to be derived from the scale just read, or the matrices
    // would follow the old one.
    if (transfer.IsReading())
        UpdateScaleKind();
    // An object copy takes the pose and leaves the hierarchy links of the target untouched.
    if (transfer.IsObjectCopy())
        return;

    // The links travel as instance IDs, taken without resolving them, so writing a transform does
    // not load its children.
    std::vector<PPtr<Transform>> children;
    if (!transfer.IsReading())
    {
        children.resize(m_Children.size());
        for (size_t i = 0; i < m_Children.size(); ++i)
            children[i].SetInstanceID(m_Children[i].GetInstanceID());
    }
    transfer.Transfer(children, "m_Children", kChildrenFlags);
    PPtr<Transform> father(m_Father.GetInstanceID());
    transfer.Transfer(father, "m_Father", kFatherFlags);

    if (transfer.IsReading())
    {
        m_Children.clear();
        m_Children.reserve(children.size());
        // The IDs are stored unresolved, and the objects are looked up when an entry is first
        // used. Until then a link may name something that cannot be loaded, which
        // CheckHierarchyConsistency sorts out.
        for (const PPtr<Transform>& child : children)
            m_Children.emplace_back().SetInstanceID(child.GetInstanceID());
        m_Father.SetInstanceID(father.GetInstanceID());
    }
    else if (transfer.IsRemapPPtrTransfer())
    {
        // Only entries whose ID was changed are written back, so the others are not disturbed. The
        // indices match because children was filled from this same list.
        for (size_t i = 0; i < m_Children.size(); ++i)
            if (children[i].GetInstanceID() != m_Children[i].GetInstanceID())
                m_Children[i].SetInstanceID(children[i].GetInstanceID());
        if (father.GetInstanceID() != m_Father.GetInstanceID())
            m_Father.SetInstanceID(father.GetInstanceID());
    }
}

// ---------------------------------------------------------------------------------------------

void RegisterTransformClassID()
{
    RegisterClassCallbacks(kClassTransform, [] { RegisterEngineClass<Transform>(); }, nullptr, nullptr, nullptr);
}
