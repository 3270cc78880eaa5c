#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "Runtime/Serialize/ExternalReferenceBlockVector.h"
#include "Runtime/Utilities/dynamic_array.h"

class Object;

// Writes a serialized file in the layout SerializedFile reads: format version 9 (metadata right
// after the header), little-endian object data, no type trees, 4-byte path ids, this player's
// engine version and target platform. The data begins at the first multiple of 16 after the
// metadata; each object at a multiple of 4 after the previous one (zero padding).
//
// Objects are written through their own field walk in file mode when the file is built: a pointer
// to an object of this file becomes (0, its path id); a pointer to an object of another file becomes
// (k, its path id there), k counting the external references from 1 in order of first use (or of
// AddExternalReference). Tools and tests build data with it; the player only reads.
class SerializedFileWriter
{
public:
    // Where the objects of the other files will be.
    class ObjectLocator
    {
    public:
        virtual ~ObjectLocator() = default;
        // The path name of the file that holds the object and its path id there; false for an
        // object that no file holds.
        virtual bool Locate(int32_t instanceID, std::string& pathName, int32_t& pathId) = 0;
    };

    explicit SerializedFileWriter(ObjectLocator* locator = nullptr);
    ~SerializedFileWriter();
    SerializedFileWriter(const SerializedFileWriter&) = delete;
    SerializedFileWriter& operator=(const SerializedFileWriter&) = delete;

    // The object (kept alive by the caller until the file is built) under a path id; its class ID
    // is the entry's type number. False, with an error, for path id 0 or one already taken.
    bool AddObject(int32_t pathId, Object& object);
    // Object data given as bytes.
    bool AddObjectData(int32_t pathId, int32_t classID, const uint8_t* data, size_t size, bool destroyed = false);
    // The number of the external reference to the reference's path name (compared exactly),
    // appended when there is none yet.
    int32_t AddExternalReference(const ExternalReference& reference);
    const std::vector<ExternalReference>& GetExternalReferences() const { return m_Externals; }

    // The path id of an object added to this file, 0 when it is not in it.
    int32_t PathIdOf(int32_t instanceID) const;

    // The whole file into out. False, with an error naming the object, when an object refers to one
    // that neither this file nor the locator knows (that reference is written as null).
    bool WriteToBuffer(dynamic_array<uint8_t>& out);
    // WriteToBuffer, then the bytes to a new file at path.
    bool WriteToFile(const std::string& path);

private:
    class ReferenceMapper;
    struct Entry
    {
        int32_t pathId;
        int32_t classID;
        bool destroyed;
        Object* object;              // written when the file is built; null for given bytes
        std::vector<uint8_t> data;   // the given bytes, or the object's once written
    };

    bool IsPathIdFree(int32_t pathId) const;

    std::vector<Entry> m_Entries;
    std::unordered_set<int32_t> m_PathIds; // of m_Entries, so that adding stays constant in time
    std::vector<ExternalReference> m_Externals;
    ObjectLocator* m_Locator;
};
