#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ImmediatePtr.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Utilities/dynamic_array.h"

// The position, rotation and scale of a game object relative to its parent, and the parent and
// ordered children that make the scene a forest of hierarchies. Every world-space query of the
// engine goes through here. Every stored change is announced down the subtree with change flags
// (TransformChangeFlags), which invalidates the cached world matrices of the subtree, sets
// hasChanged and, where a component of the game object handles it, sends "OnTransformChanged".
//
// "World" means relative to the scene root, "local" relative to the parent. Quaternion products
// are Hamilton products (a * b applies b first). Main thread only; nothing here locks.

class Transform;
class EngineMessage;
struct MessageData;

// The integer argument of "OnTransformChanged". Children always receive their ancestor's flags
// with kPositionChanged added.
enum TransformChangeFlags
{
    kPositionChanged = 1,
    kRotationChanged = 2,
    kScaleChanged = 8,
    kParentChanged = 0x20,
    kPositionAndRotationChanged = kPositionChanged | kRotationChanged,                 // 3
    kPositionRotationAndScaleChanged = kPositionAndRotationChanged | kScaleChanged,    // 11
    kAllTransformChanges = kPositionRotationAndScaleChanged | kParentChanged,          // 0x2B
};

class Transform : public Component
{
public:
    static constexpr int kClassID = kClassTransform;
    // No registered class derives from Transform: a class test of it compares the class ID alone.
    static constexpr bool kClassIDHasNoDerivedClasses = true;

    // Each entry holds a child's address, or its instance ID with bit 0 set until first use after
    // loading (one pointer-sized word; resolved in place on every read).
    using TransformComList = dynamic_array<ImmediatePtr<Transform>>;

    // Position and scale zero, no parent, no children, every flag 0; Reset (or loading) gives the
    // pose its values.
    Transform(MemoryLabel label, ObjectCreationMode mode);
    // Frees the children's storage only: a transform being destroyed has already been taken out of
    // its parent (RemoveFromParent), and its children are destroyed with it.
    ~Transform() override;

    // Resolves the game object, marks the subtree dirty and, unless bit 0 of the mode is set
    // (loaded from a file), reclassifies the scale and sends kPositionRotationAndScaleChanged.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // After loading: non-finite floats become 0, the rotation is normalised, a transform that is its
    // own ancestor is cut from its parent, the parent lists this transform, children that cannot be
    // loaded, name another parent or are listed again are dropped (each with an error).
    void CheckConsistency() override;
    // The parts of CheckConsistency that make a loaded hierarchy a forest, run by the load for every
    // Transform of a file (after its game objects' checks) before any other object's check, since
    // those may walk the hierarchy. CheckGameObjectClaim cuts a Transform whose game object lists
    // another; CheckHierarchyConsistency cuts a transform that is its own ancestor from its father,
    // makes the father list it, and drops the children that cannot be loaded, name another father or
    // are listed again. Each repair logs one error; a second run finds nothing to repair.
    void CheckGameObjectClaim();
    void CheckHierarchyConsistency();
    // Identity pose with unit scale; sends kAllTransformChanges once the transform has a game object.
    void Reset() override;
    int GetClassID() const override { return kClassID; }

    // The field walk of the four transfer operations: the Component fields, m_LocalRotation,
    // m_LocalPosition, m_LocalScale, then m_Children and m_Father (left out in object copies).
    // Reading leaves the references as instance IDs, resolved on first use, and reclassifies the
    // scale right after it is read.
    DECLARE_OBJECT_SERIALIZE()

    // kWantsTransformChanged while a component of the game object handles "OnTransformChanged".
    uint32_t GetWantedMessageFlags() override;
    void SetGameObjectMessageFlags(uint32_t flags) override;

    // Local state ---------------------------------------------------------------------------

    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }

    void SetLocalPosition(const Vector3f& position);
    // Normalised; a length below 0.00001 is stored as the identity.
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    // The three at once (network state), the rotation normalised as SetLocalRotation.
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // Degrees.
    void SetLocalEulerAngles(const Vector3f& degrees);
    // Degrees, each in [-0.0057, 360) (the wrap of QuaternionToEuler).
    Vector3f GetLocalEulerAngles() const;
    // The pose fields themselves, for the animation sampler, which writes poses directly and then
    // sends the change to the topmost animated transforms itself.
    Quaternionf& GetLocalRotationStorage() { ForgetWorldPositions(); CountPoseWrite(); return m_LocalRotation; }
    Vector3f& GetLocalPositionStorage() { ForgetWorldPositions(); CountPoseWrite(); return m_LocalPosition; }
    Vector3f& GetLocalScaleStorage() { ForgetWorldPositions(); CountPoseWrite(); return m_LocalScale; }
    // The same fields for a writer of many transforms at once, which calls ForgetWorldPositions
    // itself once after its writes, before any world position is read (the animator's pose write:
    // one shared count change a pose, not two a bone).
    // The transform's own count of pose writes still moves (GetPoseWrites).
    Quaternionf& GetLocalRotationStorageUncounted() { CountPoseWrite(); return m_LocalRotation; }
    Vector3f& GetLocalPositionStorageUncounted() { CountPoseWrite(); return m_LocalPosition; }
    Vector3f& GetLocalScaleStorageUncounted() { CountPoseWrite(); return m_LocalScale; }
    // Recomputes the scale kind from the local scale (tolerance 0.0001): 0 unit scale, 1 uniform,
    // 2 non-uniform, 6 mirrored.
    void UpdateScaleKind();
    uint8_t GetScaleKind() const { return m_ScaleKind; }

    // World state ---------------------------------------------------------------------------

    // The world position walks the chain with quaternions; the answer is kept until any transform
    // changes its pose or its place in a hierarchy (ForgetWorldPositions), so repeated reads of
    // unchanged transforms cost no walk and give the same bits as the walk.
    Vector3f GetPosition() const
    {
        if (m_KeptPositionStamp == s_PoseChanges.load(std::memory_order_relaxed))
            return m_KeptPosition;
        return CalculatePosition();
    }
    // Every kept world position becomes stale: called by each change of a pose or a hierarchy, and
    // by the accessors that hand out their storage. Moves the count on only when a position was kept
    // since it last moved (a run of changes with no read between them costs one count). Any thread.
    static void ForgetWorldPositions()
    {
        if (s_PositionsKept.load())
            ForgetKeptWorldPositions();
    }
    // Where scripts read a kept world position without a call: the count of pose changes, and the
    // byte offsets in a Transform of the kept position and of the count it was worked out at.
    static const std::atomic<uint32_t>* GetPoseChangesAddress() { return &s_PoseChanges; }
    // The count of pose writes of watched transforms (WatchPoseWrites), any thread's: while it
    // stays, no watched transform's count of pose writes moved (read on the main thread while no
    // job writes poses). It wraps around, and may move by less than the writes made.
    static const std::atomic<uint32_t>* GetWatchedPoseWritesAddress() { return &s_WatchedPoseWrites; }
    // From now on every pose write of this transform also moves the count of watched pose writes.
    // Not part of the transform's state: a const transform may be watched.
    void WatchPoseWrites() const { m_PoseWritesWatched = 1; }
    static size_t GetKeptPositionOffset();
    static size_t GetKeptPositionStampOffset();
    void SetPosition(Vector3f position);
    Quaternionf GetRotation() const;
    // Normalised; SetRotationUnnormalized stores the product as it is.
    void SetRotation(const Quaternionf& rotation);
    void SetRotationUnnormalized(const Quaternionf& rotation);
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    // Also the combined transform-type bits of the chain.
    uint32_t GetPositionRotationScaleKind(Vector3f& position, Quaternionf& rotation) const;
    // Position as SetPosition, rotation unnormalised (the animator); sends kPositionAndRotationChanged.
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    // Position as SetPosition, rotation as SetRotation (physics); sends kPositionAndRotationChanged.
    void SetPositionAndRotationNormalized(const Vector3f& position, const Quaternionf& rotation);
    // The same stores, but nothing is sent and the world cache is left as it is: the physics step
    // writes simulated bodies back with it and refreshes what it needs itself.
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    // Parent's rotation-and-scale x R(local rotation) x S(local scale).
    Matrix3x3f GetWorldRotationAndScale() const;
    // R(inverse world rotation) x GetWorldRotationAndScale.
    Matrix3x3f GetWorldScaleMatrix() const;
    // The diagonal of GetWorldScaleMatrix.
    Vector3f GetLossyScale() const;
    // Picks the local scale whose world rotation-and-scale comes closest to the matrix: the
    // diagonal of inverse(world rotation-and-scale at unit local scale) x matrix. Shear is lost.
    void SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale);
    // Moves the transform so that the local point lands on the world target.
    void SetPositionWithLocalOffset(const Vector3f& worldTarget, const Vector3f& localPoint);
    Vector3f GetPositionForLocalOffset(const Vector3f& worldTarget, const Vector3f& localPoint) const;

    // Conversions (nothing changes) -------------------------------------------------------------

    Vector3f TransformPoint(const Vector3f& point) const;
    // A scale component whose magnitude is not above 0.00001 maps to 0 instead of dividing.
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;

    // Matrices ----------------------------------------------------------------------------------

    // Local-to-world matrix and its transform-type bits, from the cache; stale caches up the chain
    // are refreshed from the lowest valid ancestor (no allocation).
    uint32_t CalculateTransformMatrix(Matrix4x4f& matrix) const;
    Matrix4x4f GetLocalToWorldMatrix() const;
    // Not cached. Near-zero scale components map to 0 as in InverseTransformPoint.
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    // The part of the world matrix that its world position and rotation do not explain (identity
    // without scale); translation 0.
    uint32_t CalculateScaleMatrix(Matrix4x4f& scaleMatrix) const;
    // For the renderers, without the cache: with non-uniform scale in the chain, matrix is TR of the
    // world pose, scaleMatrix the rest, uniformScale 1; otherwise matrix is the full product,
    // scaleMatrix the identity and uniformScale the product of the local x scales.
    uint32_t CalculateTransformMatrixSplitScale(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix, float& uniformScale) const;

    // Hierarchy ---------------------------------------------------------------------------------

    // Reparents (none: to the root). False, with nothing changed, while either game object is being
    // destroyed, while the current or the new parent's game object is being activated (logged), or
    // when the new parent is this transform or one of its descendants. With keepWorldPose the world
    // position and rotation stay and the local scale is chosen to match the old world scale; the
    // transform always becomes its new parent's last child.
    bool SetParent(Transform* newParent, bool keepWorldPose = true);
    // The resolved parent, or none for a root.
    Transform* GetParent() const { return m_Father.Get(); }
    int GetChildrenCount() const { return int(m_Children.size()); }
    // The resolved i-th child (i is not checked).
    Transform* GetChild(int index) const { return m_Children[index].Get(); }
    // The entries as stored, for loading and for the component utilities.
    TransformComList& GetChildrenInternal() { ForgetWorldPositions(); return m_Children; }
    ImmediatePtr<Transform>& GetParentInternal() { ForgetWorldPositions(); return m_Father; }
    Transform& GetRoot();
    // True when other is this transform or one of its ancestors.
    bool IsChildOf(const Transform& other) const;
    // The number of ancestors.
    int GetHierarchyDepth() const;
    // Takes this transform out of its parent's children (keeping their order); the parent reference
    // stays and nothing is sent. Used when the transform is destroyed.
    void RemoveFromParent();
    // For a transform that a loaded game object cannot keep (it has a Transform already): takes it
    // out of its father's children, clears its father, the father of each child that names it and
    // its own children, and forgets its game object. Nothing is sent; the hierarchy walks of the
    // destruction then never reach it, and it is destroyed with the other objects of its file.
    void CutFromGameObjectAndHierarchy();
    // The engine message to this game object, then to every descendant's, depth first.
    void BroadcastMessageToHierarchy(const EngineMessage& message, MessageData& data);
    // Invalidates the world cache and sets hasChanged on the whole subtree; sends nothing.
    void MarkHierarchyDirty();
    // Invalidates and flags this transform, sends "OnTransformChanged" (flags) when a component of
    // its game object handles it, refreshes the activation on a parent change, then tells each child
    // (depth first, in sibling order) with kPositionChanged added.
    void SendTransformChanged(int changeFlags);
    // Start loading what SendTransformChanged touches of this transform, for a caller about to walk
    // many transforms out of cache: first PrefetchChangeWalk on each (the flags and the child
    // list's record), then PrefetchChangeWalkChildren on each (the list's entries), then the walks;
    // their misses then overlap instead of coming one after another. Changes nothing.
    void PrefetchChangeWalk() const;
    void PrefetchChangeWalkChildren() const;

    // Rotates by angle radians about a world axis (RotateAround) or an axis in the parent's frame
    // (RotateAroundLocal). A near-zero axis (squared length not above 0.00001) does nothing.
    void RotateAround(const Vector3f& worldAxis, float angle);
    void RotateAroundLocal(const Vector3f& localAxis, float angle);

    // Names separated by '/', matched case-sensitively against the children's game-object names;
    // ".." is the parent; a leading '/' searches from the active game objects. None when nothing
    // matches or the nesting passes 2000 levels.
    Transform* FindRelativeTransformWithPath(const char* path);

    // Set by every change of this transform or an ancestor; scripts read and clear it.
    bool GetHasChanged() const { return m_HasChanged; }
    void SetHasChanged(bool value) { m_HasChanged = value; }
    bool IsWorldCacheValid() const { return m_WorldCacheValid; }
    // This transform's count of writes that may have changed its local or world pose: its own pose,
    // its place in a hierarchy, or any of those of an ancestor (each change sent down the subtree,
    // each handed-out pose storage, each silent write, each pose read from data). From 1; it skips 0
    // when it wraps. While it stays, the local pose and the local-to-world matrix are what they
    // were. Moved on the thread that writes the pose (the main thread, or an animator's write job
    // while the main thread waits). Scripts read it without a call at GetPoseWritesOffset.
    uint32_t GetPoseWrites() const { return m_PoseWrites; }
    static size_t GetPoseWritesOffset();
    bool GetNotifyChanges() const { return m_NotifyChanges != 0; }

private:
    // Whether father lists this transform among its children (resolving the entries it passes).
    bool IsListedByFather(Transform& father);
    // True when following the fathers from this transform comes back to it.
    bool IsOnCycleOfFathers();
    // The TR (unit scale) or TRS matrix of the local pose.
    void GetLocalMatrix(Matrix4x4f& matrix) const;
    // The walks of MarkHierarchyDirty and SendTransformChanged below their first transform.
    void MarkSubtreeDirty();
    void SendTransformChangedToSubtree(int changeFlags);
    // Refreshes this transform's cache by one walk up the chain (used above a 31-deep stack).
    void CalculateTransformMatrixUnstacked() const;
    // The combined type bits of this transform's chain, recomputing the mirror bit of ORed bits.
    uint32_t CombineTransformType(uint32_t orBits) const;
    [[gnu::always_inline]] Vector3f InverseTransformPointLocal(Vector3f point) const;
    // The rows of the local rotation for the setters' walk, which undoes the rotation through them;
    // remade first when the rotation changed since they were made. Main thread: for that walk only.
    [[gnu::always_inline]] const QuaternionRotationRows& GetKeptRotationRows() const;
    // InverseTransformPoint's walk, inlined where its answer is stored (a vector returned from a
    // call comes back packed through memory, which stalls the loads that follow).
    template<bool kKeptRows>
    [[gnu::always_inline]] Vector3f InverseTransformPointThroughChain(Vector3f point) const;
    // Inlined into each setter, so that the point stays in registers.
    [[gnu::always_inline]] void StoreWorldPosition(Vector3f position);
    // StoreWorldPosition for a chain of at most two resolved ancestors whose rotation rows are
    // current, with no call, so that SetPosition needs no frame of its own; false, with nothing
    // stored, for any other chain, which SetPosition then hands to SetPositionThroughCalls.
    [[gnu::always_inline]] bool StoreWorldPositionWithoutCalls(Vector3f position);
    [[gnu::noinline]] void SetPositionThroughCalls(Vector3f position);
    // The walk of GetPosition, keeping its answer.
    Vector3f CalculatePosition() const;
    void StoreWorldRotation(const Quaternionf& rotation, bool normalize);
    void CountPoseWrite()
    {
        if (++m_PoseWrites == 0)
            m_PoseWrites = 1;
        // A load and a store, not one atomic add: writers on several threads (an animator's write
        // jobs) may lose each other's steps, but the count still moves whenever any of them wrote,
        // and only its moving is read.
        if (m_PoseWritesWatched != 0)
            s_WatchedPoseWrites.store(s_WatchedPoseWrites.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    // CountPoseWrite for this transform and every descendant.
    void CountSubtreePoseWrite();

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    // The cache is refreshed from const queries.
    mutable Matrix4x4f m_CachedWorldMatrix;
    mutable uint8_t m_CachedWorldType;
    mutable bool m_WorldCacheValid;
    // Changes of any pose or hierarchy so far, from 1: a kept world position is current while the
    // count it was worked out at is the count now.
    static std::atomic<uint32_t> s_PoseChanges;
    // Whether any position was kept at the count now (CalculatePosition sets it, a move of the count
    // clears it): while it is clear, no kept position can be current, so a change need not move it.
    // It and the count are read and written in one order for all threads (sequentially consistent,
    // plain loads on x86): a position kept at a count read after a move sets the flag after that
    // move cleared it.
    static std::atomic<bool> s_PositionsKept;
    static std::atomic<uint32_t> s_WatchedPoseWrites;
    static void ForgetKeptWorldPositions();
    // The world position GetPosition gave, and the changes count it was worked out at (0: none).
    mutable Vector3f m_KeptPosition;
    mutable uint32_t m_KeptPositionStamp;
    uint32_t m_PoseWrites;
    bool m_HasChanged;
    uint8_t m_ScaleKind;
    uint8_t m_NotifyChanges;  // kWantsTransformChanged or 0
    mutable uint8_t m_PoseWritesWatched;
    TransformComList m_Children;  // sibling order, storage under label Transform
    ImmediatePtr<Transform> m_Father;
    // The rotation rows of m_LocalRotation (its inverse's columns), for the world-to-local walk of
    // the position setters (every ancestor's rotation undone on every write), and the rotation
    // they were made from, compared bit for bit before each use: any write of the rotation, through
    // a setter or its handed-out storage, only makes the next use remake them. Always a matching pair.
    mutable Quaternionf m_KeptRotationSource;
    mutable QuaternionRotationRows m_KeptRotationRows;
};

// The resolved parent and the resolved i-th child (i is not checked).
inline Transform* TransformParentPointer(const Transform& transform) { return transform.GetParent(); }
inline Transform* TransformChildAt(const Transform& transform, int index) { return transform.GetChild(index); }

// The transform-type bits of a chain: bits of the transform's own scale kind with each ancestor's
// folded in (mirror bit XORed, the others ORed), bit 0 cleared when bit 1 is set.
uint32_t GetTransformChainType(const Transform& transform);

// Path lookup from the active game objects (tagged ones first, then untagged, in list order): the
// first path component names the game object (with a leading '/', one without a parent), the rest
// is looked up below its transform; only active results count.
Transform* FindActiveTransformWithPath(const char* path);

// The Transform of a game object (exact class 4), or none.
inline Transform* GetTransformOf(GameObject& gameObject)
{
    return static_cast<Transform*>(GetComponentExact(gameObject, kClassTransform));
}

void RegisterTransformClassID();
