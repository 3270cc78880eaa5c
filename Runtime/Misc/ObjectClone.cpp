/*
 * Copies an object, or a game object with its components and child hierarchy, and schedules
 * delayed destruction. A copy goes through three stages that must keep their order: empty clones
 * are produced and linked, each source's data is streamed into its clone and its references are
 * remapped, then the clones are awakened. The stages share a TempRemapTable from original to clone
 * instance ID, which serves as work list, reference map and awake list. CloneObject and
 * CloneObjectAt run all the stages, while CloneObjectPlaced stops before awakening.
 */
#include "Runtime/Misc/ObjectClone.h"

#include <algorithm>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// The temporary storage of one clone operation: the table, the block writer's blocks, the queue.
constexpr MemoryLabel kCloneLabel = kMemBaseObjectTemp;
// Starting room only: a copied set of more than 64 objects makes the table grow.
constexpr size_t kInitialTableCapacity = 64;
constexpr size_t kInitialBlockListCapacity = 256;

void DelayedDestroy(Object* object, void* userData)
{
    DestroyObjectChecked(object);
}

// Builds the clone depth first and enters each object it creates in the table. It returns the
// clone of originalTransform, or null when there was none, and the caller uses that result to
// attach the subtree. No data is copied yet.
Transform* CloneGameObjectWithTransform(GameObject& original, Transform* originalTransform, TempRemapTable& table)
{
    GameObject* clone = static_cast<GameObject*>(ProduceClone(original));
    table.Insert(original.GetInstanceID(), clone->GetInstanceID());

    Transform* cloneTransform = nullptr;
    GameObject::Container& components = original.GetComponentContainer();
    GameObject::Container& cloneComponents = clone->GetComponentContainer();
    cloneComponents.reserve(components.size());
    for (GameObject::ComponentPair& entry : components)
    {
        // Get resolves an entry still holding an instance ID and stores the address back.
        Component* component = entry.component.Get();
        // An entry whose component cannot be resolved is dropped, so the clone may have fewer
        // components than the original.
        if (component == nullptr)
            continue;
        Component* componentClone = static_cast<Component*>(ProduceClone(*component));
        GameObject::ComponentPair& cloneEntry = cloneComponents.emplace_back();
        cloneEntry.classID = entry.classID;
        cloneEntry.component = componentClone;
        componentClone->GetGameObjectReference() = clone;
        table.Insert(component->GetInstanceID(), componentClone->GetInstanceID());
        // Recognised by address, so the hierarchy step below gets exactly the clone of the
        // transform passed in.
        if (component == originalTransform)
            cloneTransform = static_cast<Transform*>(componentClone);
    }

    if (originalTransform != nullptr && cloneTransform != nullptr)
    {
        Transform::TransformComList& children = cloneTransform->GetChildrenInternal();
        children.reserve(originalTransform->GetChildrenCount());
        for (int i = 0; i < originalTransform->GetChildrenCount(); ++i)
        {
            Transform* child = originalTransform->GetChild(i);
            GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
            if (childObject == nullptr)
                continue;
            Transform* childClone = CloneGameObjectWithTransform(*childObject, child, table);
            if (childClone == nullptr)
                continue;
            // The caller writes both directions of the link, because the recursive call does not
            // know its parent. The topmost clone therefore gets no parent from this function.
            childClone->GetParentInternal() = cloneTransform;
            children.emplace_back(childClone);
        }
    }
    return cloneTransform;
}

// "Tree" becomes "Tree(Clone)", and cloning that copy gives "Tree(Clone)(Clone)".
void AddCloneSuffix(Object& clone)
{
    std::string name = clone.GetName();
    name += "(Clone)";
    clone.SetName(name.c_str());
}

// The Transform to place: the clone's own when it is a game object, its game object's otherwise.
Transform* TransformToPlace(Object& clone)
{
    GameObject* gameObject = DynamicObjectCast<GameObject>(&clone);
    if (gameObject == nullptr)
    {
        if (Component* component = DynamicObjectCast<Component>(&clone))
            gameObject = component->GetGameObjectPtr();
    }
    return gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
}
} // namespace

TempRemapTable::TempRemapTable(MemoryLabel label) : m_Pairs(label)
{
}

// Keeps the pairs sorted by original ID, which the binary searches rely on. With 10 and 30
// present, 20 is inserted between them. A repeated original keeps its first clone.
void TempRemapTable::Insert(int32_t original, int32_t clone)
{
    Pair* at = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), original, [](const Pair& pair, int32_t id) { return pair.first < id; });
    if (at != m_Pairs.end() && at->first == original)
        return;
    m_Pairs.insert(at, Pair(original, clone));
}

// Answers 0 for an original that is not in the table, so 0 cannot stand for a real clone.
int32_t TempRemapTable::FindClone(int32_t original) const
{
    const Pair* at = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), original, [](const Pair& pair, int32_t id) { return pair.first < id; });
    return at != m_Pairs.end() && at->first == original ? at->second : 0;
}

// References inside the copied set move to the clones, and those to outside objects stay shared.
// With only 12 -> -6 in the table, 12 becomes -6 while 50 stays 50.
int32_t RemapFunctorTempRemapTable::MapInstanceID(int32_t instanceID, uint32_t metaFlags)
{
    const int32_t clone = m_Table.FindClone(instanceID);
    return clone != 0 ? clone : instanceID;
}

// Makes an object of the same class without its serialized data. The script host prepares it here,
// before CloneObjectCore reads anything into it.
Object* ProduceClone(Object& original)
{
    Object* clone = CreateObjectOfClass(original.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
    if (clone != nullptr)
        GetScriptingHost().PrepareClone(original, *clone);
    return clone;
}

// Cloning a component copies its whole game object and the children below, yet returns the clone
// of that component. Anything without a game object is copied alone.
Object* CloneObjectCore(Object& original, TempRemapTable& table)
{
    // Structure: the objects of the copied set, with the copy's hierarchy links.
    table.Reserve(kInitialTableCapacity);
    GameObject* root = DynamicObjectCast<GameObject>(&original);
    if (root == nullptr)
    {
        if (Component* component = DynamicObjectCast<Component>(&original))
            root = component->GetGameObjectPtr();
    }
    if (root != nullptr)
        CloneGameObjectWithTransform(*root, GetTransformOf(*root), table);
    else if (Object* clone = ProduceClone(original))
        table.Insert(original.GetInstanceID(), clone->GetInstanceID());

    // Data, then references, one object at a time through the same blocks.
    BlockMemoryCacheWriter blocks(kCloneLabel, kInitialBlockListCapacity);
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapTransfer remap(kTransferObjectCopy, true);
    remap.SetGenerateIDFunctor(&functor);
    // Starts only once every clone is in the table, since an object may refer to one that comes
    // later. Nothing may be inserted during this walk, as that could move the pairs.
    for (const TempRemapTable::Pair& pair : table)
    {
        Object* source = FindObjectByInstanceID(pair.first);
        Object* clone = FindObjectByInstanceID(pair.second);
        if (source == nullptr || clone == nullptr)
            continue;

        BinaryWriteTransfer write;
        write.Init(blocks, kTransferObjectCopy);
        source->TransferWrite(write);
        write.End();
        const size_t written = blocks.FileSize();

        MemoryCacherReadBlocks reader(blocks.GetBlocks(), written, BlockMemoryCacheWriter::kBlockSize);
        BinaryReadTransfer read;
        read.Init(reader, 0, written, kTransferObjectCopy);
        clone->TransferRead(read);
        const bool outOfBounds = read.GetCache().IsOutOfBounds();
        const size_t consumed = read.End();
        // A read walk that disagrees with the write walk would leave a half-copied clone.
        if (consumed != written || outOfBounds)
            ErrorString(Format("Mismatched serialization while cloning '%s' (%s): wrote %d bytes but read %d bytes.", source->GetName(),
                               ObjectClassName(source).c_str(), int(written), int(consumed)).c_str());

        // Has to follow the read, which would otherwise overwrite the remapped references with the
        // source's own.
        clone->TransferRemap(remap);
    }

    // Looked up by the requested object's ID rather than the root's, which is how a component
    // request gets its component back.
    const int32_t cloneID = table.FindClone(original.GetInstanceID());
    return cloneID != 0 ? FindObjectByInstanceID(cloneID) : nullptr;
}

// Call once the whole set has its data and references, because awakening code may reach any other
// clone. The queue is filled completely before the first script awakes.
void AwakeClonedObjects(TempRemapTable& table)
{
    LoadedObjectQueue queue(kCloneLabel);
    queue.Reserve(table.Size());
    for (const TempRemapTable::Pair& pair : table)
    {
        Object* clone = FindObjectByInstanceID(pair.second);
        if (clone == nullptr)
            continue;
        // Clones start without hide flags, whatever the original carried.
        clone->SetHideFlags(0);
        queue.Add(*clone);
    }
    queue.AwakeScripts(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

Object* CloneObject(Object& original)
{
    TempRemapTable table(kCloneLabel);
    Object* clone = CloneObjectCore(original, table);
    if (clone != nullptr)
        AddCloneSuffix(*clone);
    // Comes after the renaming, so scripts that awake already see the suffixed name.
    AwakeClonedObjects(table);
    return clone;
}

// Leaves the clones unawakened: the caller passes the same table to AwakeClonedObjects afterwards,
// so scripts awake with the final placement. For an original without a transform, position and
// rotation are ignored.
Object* CloneObjectPlaced(Object& original, const Vector3f& position, const Quaternionf& rotation, TempRemapTable& table)
{
    Object* clone = CloneObjectCore(original, table);
    if (clone == nullptr)
        return nullptr;
    Transform* transform = TransformToPlace(*clone);
    AddCloneSuffix(*clone);
    if (transform != nullptr)
    {
        transform->SetPosition(position);
        transform->SetRotation(rotation);
    }
    return clone;
}

Object* CloneObjectAt(Object& original, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable table(kCloneLabel);
    Object* clone = CloneObjectPlaced(original, position, rotation, table);
    AwakeClonedObjects(table);
    return clone;
}

// Returns at once; the object stays alive until the delayed call manager runs DelayedDestroy on
// it.
void ScheduleDestroy(Object* object, float delay)
{
    CallDelayed(DelayedDestroy, object, delay, nullptr, 0.0f, nullptr, kRunFixedFrameRate | kRunDynamicFrameRate);
}
