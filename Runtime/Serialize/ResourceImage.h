#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A companion payload file of a serialized file, whose contents objects address by offset
// instead of carrying them in their own data: "<file>.resG" (kind 0) and "<file>.res" (kind 1)
// are read whole into memory; "<file>.resS" (kind 2, streamed) keeps only its path.
enum ResourceImageKind
{
    kResourceImageGPU = 0,
    kResourceImage = 1,
    kStreamedResourceImage = 2,
    kResourceImageKindCount = 3,
};

class ResourceImage
{
public:
    // Reads the whole file for kinds 0 and 1 ("Resource image couldn't be loaded completely" when
    // it cannot be read in full; the image keeps its buffer); kind 2 keeps the path only.
    ResourceImage(const std::string& path, ResourceImageKind kind);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    const uint8_t* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }
    // Empty for in-memory images; the file's path for a streamed one.
    const std::string& Path() const { return m_Path; }

private:
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    std::string m_Path;
};

// The three images of one serialized file (null for missing companion files), handed to every
// read of that file. Not owning: the group's creator keeps the images as long as the file is open.
struct ResourceImageGroup
{
    ResourceImage* images[kResourceImageKindCount] = {nullptr, nullptr, nullptr};
};

// The extension of a kind's companion file ("resG", "res", "resS").
const char* ResourceImageExtension(ResourceImageKind kind);

// Makes an image for each companion file of serializedFilePath that exists.
ResourceImageGroup CreateResourceImageGroup(const std::string& serializedFilePath);
void DestroyResourceImageGroup(ResourceImageGroup& group);
