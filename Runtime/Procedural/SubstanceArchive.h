#pragma once

// A package of substance graphs and, per graph name, the linked data it keeps for the materials
// that share it. The class's post-initialise creates the substance system and its clean-up
// destroys it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Utilities/Mutex.h"

// What a link renumbered, by package identifier: outputs and inputs to their linked identifiers.
struct SubstanceLinkedIdentifiers
{
    std::map<uint32_t, uint32_t> outputs;
    std::map<uint32_t, uint32_t> inputs;
};

class SubstanceArchive : public NamedObject
{
public:
    static constexpr int kClassID = kClassSubstanceArchive;

    SubstanceArchive(MemoryLabel label, ObjectCreationMode mode);
    ~SubstanceArchive() override;
    int GetClassID() const override { return kClassID; }

    // m_Name, m_PackageData (aligned, aligned).
    DECLARE_OBJECT_SERIALIZE()

    const uint8_t* GetPackageData() const { return m_PackageData.data(); }
    size_t GetPackageSize() const { return m_PackageData.size(); }
    void SetPackageData(std::vector<uint8_t> bytes) { m_PackageData = std::move(bytes); }

    // False (with a warning) when the name already has data or no memory is left.
    // With the identifiers the link gave, which a material reusing the data takes over.
    bool SaveLinkedData(const std::string& name, const uint8_t* data, size_t size, const SubstanceLinkedIdentifiers& identifiers = {});
    bool HasLinkedData(const std::string& name);
    // The stored bytes; only after HasLinkedData gave true. Lives as long as the archive.
    const uint8_t* GetLinkedData(const std::string& name);
    SubstanceLinkedIdentifiers GetLinkedIdentifiers(const std::string& name);

private:
    std::vector<uint8_t> m_PackageData;
    // The store is read by the worker and written by any thread that links.
    Mutex m_StoreLock;
    struct LinkedEntry
    {
        uint8_t* data = nullptr;
        SubstanceLinkedIdentifiers identifiers;
    };
    std::map<std::string, LinkedEntry> m_LinkedData;
};

void RegisterSubstanceArchiveClassID();
