/*
 * Stores linked graph data by name for materials to share, and frees the per-material
 * SubstanceData that may point into it. Entries are added once, never replaced, and freed only
 * with the archive, so a pointer handed out stays good after the lock is released. The store lock
 * guards each access to the map.
 */
#include "Runtime/Procedural/SubstanceArchive.h"

#include <cstring>

#include "Runtime/Procedural/SubstanceData.h"
#include "Runtime/Procedural/SubstanceSystem.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

SubstanceArchive::SubstanceArchive(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

// The system is told first, while the linked bytes still exist; only then are they freed.
SubstanceArchive::~SubstanceArchive()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->RemoveArchive(*this);
    Mutex::AutoLock lock(m_StoreLock);
    for (auto& [name, entry] : m_LinkedData)
        VEZER_FREE(kMemSubstance, entry.data);
    m_LinkedData.clear();
}

IMPLEMENT_OBJECT_SERIALIZE(SubstanceArchive)

template<class TransferFunction>
void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_PackageData, "m_PackageData");
    transfer.Align();
    transfer.Align();
}

template void SubstanceArchive::Transfer(BinaryWriteTransfer& transfer);
template void SubstanceArchive::Transfer(BinaryReadTransfer& transfer);
template void SubstanceArchive::Transfer(PPtrRemapTransfer& transfer);
template void SubstanceArchive::Transfer(TypeTreeTransfer& transfer);

// The bytes are copied, so the caller keeps its own buffer. The test and the insertion share one
// lock, so two threads linking the same name cannot both store; the second gets false.
bool SubstanceArchive::SaveLinkedData(const std::string& name, const uint8_t* data, size_t size, const SubstanceLinkedIdentifiers& identifiers)
{
    Mutex::AutoLock lock(m_StoreLock);
    if (m_LinkedData.count(name) != 0)
    {
        WarningStringObject("Trying to save linked substance data to a package that already has it", GetInstanceID());
        return false;
    }
    // This option makes a failed allocation return null, which is reported below instead of ending
    // the program.
    auto* copy = static_cast<uint8_t*>(LabeledAlignedAlloc(size, 32, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (copy == nullptr)
    {
        WarningStringObject("Could not allocate memory for a Substance package linked data", GetInstanceID());
        return false;
    }
    std::memcpy(copy, data, size);
    m_LinkedData[name] = {copy, identifiers};
    return true;
}

bool SubstanceArchive::HasLinkedData(const std::string& name)
{
    Mutex::AutoLock lock(m_StoreLock);
    return m_LinkedData.count(name) != 0;
}

const uint8_t* SubstanceArchive::GetLinkedData(const std::string& name)
{
    Mutex::AutoLock lock(m_StoreLock);
    auto found = m_LinkedData.find(name);
    return found != m_LinkedData.end() ? found->second.data : nullptr;
}

// Returns a copy, usable without the lock. An unknown name gives empty maps, just like data saved
// without identifiers.
SubstanceLinkedIdentifiers SubstanceArchive::GetLinkedIdentifiers(const std::string& name)
{
    Mutex::AutoLock lock(m_StoreLock);
    auto found = m_LinkedData.find(name);
    return found != m_LinkedData.end() ? found->second.identifiers : SubstanceLinkedIdentifiers();
}

// Accepts null. The render handle is released before the linked bytes are freed.
void FreeSubstanceData(SubstanceData* data)
{
    if (data == nullptr)
        return;
    if (data->renderHandle != nullptr)
        ReleaseRenderHandle(data->renderHandle);
    // Bytes owned by the package belong to the archive's store, whose destructor frees them;
    // freeing them here too would be a double free.
    if (!data->ownedByPackage)
        VEZER_FREE(kMemSubstance, data->linkedData);
    VEZER_DELETE(data, kMemSubstance);
}

void RegisterSubstanceArchiveClassID()
{
    RegisterClassCallbacks(
        kClassSubstanceArchive, [] { RegisterEngineClass<SubstanceArchive>(); }, nullptr, [] { CreateSubstanceSystem(); },
        [] { DestroySubstanceSystem(); });
}
