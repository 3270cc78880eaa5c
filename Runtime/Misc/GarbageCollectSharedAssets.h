#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/TransferFunctions/GenerateIDFunctor.h"

// The unused-asset collection: a mark-and-sweep over the object registry that destroys every
// loaded object nothing live refers to any more (textures, meshes, materials, clips and other
// assets that the scene, the managers, the scripts' static data and the other live objects no
// longer reach), then closes the serialized files that were opened on demand. Scene game objects
// and transforms are never destroyed by it; scene components, asset bundles, objects with hide
// flag 4 (don't save) and the managers are roots. Main thread only, between frames: with the
// managed heap scanned, no script code may run while it marks.

// One collection. Prints "Unloading N unused Assets ..." and the phase times to the console.
void CollectUnusedAssets(bool scanManagedHeap);

// What the collection asks of the script behaviour (class 114) beyond the loading services' script
// look-up (ScriptingHost::GetBehaviourScriptInstanceID). Installed by its owner; the defaults
// know no coroutine and do nothing before an unload.
struct UnusedAssetScriptHooks
{
    // Appends the managed objects of the behaviour's running coroutines; none is created here.
    void (*coroutineObjects)(Object& behaviour, std::vector<ScriptingObjectPtr>& out);
    // Before an unreferenced behaviour is deleted: for a ScriptableObject-type script, "OnDisable"
    // and then, while its instance lives, "OnDisableINTERNAL".
    void (*willUnloadScriptableObject)(Object& behaviour);
};
// Takes the non-null hooks and keeps the others; null restores the defaults.
void SetUnusedAssetScriptHooks(const UnusedAssetScriptHooks* hooks);

// Installs CollectUnusedAssets as the loading services' unused-asset collection, with the script
// host's behaviours (their coroutines and unload notice) as the script hooks. Once at start-up, in
// a program that runs the script host's classes.
void InstallUnusedAssetCollection();

// The collector's state for one run. Exposed for the collection's own pieces and their tests.
class UnusedAssetCollector
{
public:
    struct Entry
    {
        Object* object;
        // Class ID in bits 0..28, the marked bit and the persistent bit.
        uint32_t word;
    };
    static constexpr uint32_t kClassIDMask = (1u << 29) - 1;
    static constexpr uint32_t kMarkedBit = 1u << 29;
    static constexpr uint32_t kPersistentBit = 1u << 30;
    // Positive instance IDs map through a flat array while the largest is below this.
    static constexpr int kDirectMappingLimit = 64000;

    explicit UnusedAssetCollector(bool scanManagedHeap) : m_ScanManagedHeap(scanManagedHeap) {}

    // Marks the object of the instance ID: nothing for 0, an ID that is no candidate, or an entry
    // already marked; otherwise sets the marked bit and, unless the class is a leaf, queues it.
    void MarkInstanceID(int instanceID);
    // Follows the references of one marked entry.
    void MarkObjectReferences(size_t index);

    // Leaf classes are marked when reached, their references never followed.
    static bool IsLeafClass(int classID);

private:
    friend void CollectUnusedAssets(bool scanManagedHeap);

    void ListObjects();
    void ChooseRoots();
    void BuildMapping();
    void MarkRoot(size_t index);
    void MarkEntry(size_t index);
    void DrainMarkStack();
    bool UsesDirectMapping() const { return !m_DirectMapping.empty(); }

    std::vector<Entry> m_Objects;
    std::vector<uint32_t> m_DirectMapping;           // positive instance ID -> index, kNone for none
    std::unordered_map<int, uint32_t> m_HashMapping; // every other ID -> index
    std::vector<uint32_t> m_MarkStack;
    struct LivenessState* m_Liveness = nullptr;
    bool m_ScanManagedHeap;

    static constexpr uint32_t kNone = 0xFFFFFFFFu;
};

// The remap functor of the collection's reference pass: marks every instance ID it is given and
// answers it unchanged, so an object's remap walk visits its references without changing them.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(UnusedAssetCollector& collector) : m_Collector(collector) {}
    int32_t MapInstanceID(int32_t instanceID, uint32_t metaFlags) override;

private:
    UnusedAssetCollector& m_Collector;
};
