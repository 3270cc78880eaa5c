#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/GenerateIDFunctor.h"
#include "Runtime/Utilities/dynamic_array.h"

class Object;
class GameObject;

// Deep copies of engine objects (scripts' Instantiate, networked instantiation). The copy covers the
// original's whole game-object hierarchy when the original is a game object or one of its
// components (its game object and everything below its Transform, never its parents), or the
// object alone otherwise (an asset). Three passes: new objects of the same classes with the copy's
// hierarchy links in place; the data of each original written and read back into its clone with
// the object-copy option (which leaves those links out of the stream); every persistent pointer of
// the clones remapped, so that references into the copied set point at the copies and the others
// stay. Main thread only.

// Pairs (original instance ID, clone instance ID), kept in ascending original order; inserting an
// original that is present changes nothing.
class TempRemapTable
{
public:
    typedef std::pair<int32_t, int32_t> Pair;

    explicit TempRemapTable(MemoryLabel label);

    void Reserve(size_t n) { m_Pairs.reserve(n); }
    void Insert(int32_t original, int32_t clone);
    // The clone's instance ID, or 0 when the ID is no original of the table.
    int32_t FindClone(int32_t original) const;

    size_t Size() const { return m_Pairs.size(); }
    bool Empty() const { return m_Pairs.empty(); }
    const Pair* begin() const { return m_Pairs.begin(); }
    const Pair* end() const { return m_Pairs.end(); }

private:
    dynamic_array<Pair> m_Pairs;
};

// Maps originals of the table to their clones and leaves every other ID as it is.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    int32_t MapInstanceID(int32_t instanceID, uint32_t metaFlags) override;

private:
    const TempRemapTable& m_Table;
};

// The clone with "(Clone)" added to its name, its set woken with kInstantiateOrCreateFromCodeAwakeFromLoad;
// null for null.
Object* CloneObject(Object& original);
// CloneObject, then the clone's root Transform placed at a world position and rotation before any
// clone is woken.
Object* CloneObjectAt(Object& original, const Vector3f& position, const Quaternionf& rotation);
// The clone named and placed as CloneObjectAt, with its pairs in the caller's table; not woken (the
// caller runs AwakeClonedObjects).
Object* CloneObjectPlaced(Object& original, const Vector3f& position, const Quaternionf& rotation, TempRemapTable& table);
// The three passes into the table; the clone of original, or null.
Object* CloneObjectCore(Object& original, TempRemapTable& table);
// Every clone of the table with hide flags 0, woken together through a loaded-object queue.
void AwakeClonedObjects(TempRemapTable& table);
// A new object of the original's class with a fresh run-time instance ID, prepared by the scripting
// host (a cloned behaviour gets its script before its data is read).
Object* ProduceClone(Object& original);

// Destroys the object (a game object with its hierarchy, a component, an asset) through the checked
// destroy after delay seconds (in the first delayed-call run of the fixed or dynamic frame rate once
// due). A null object schedules a call that destroys nothing.
void ScheduleDestroy(Object* object, float delay);
