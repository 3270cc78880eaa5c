/*
 * Loads or locates the payload files that sit beside a serialized file and groups them by kind.
 * Creating a group probes one path per kind and builds an image where a regular file exists,
 * leaving null elsewhere; destroying the group frees those images.
 */
#include "Runtime/Serialize/ResourceImage.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/PathNameUtility.h"

ResourceImage::ResourceImage(const std::string& path, ResourceImageKind kind)
{
    // A streamed image returns before allocating, so its data pointer stays null and its size 0.
    if (kind == kStreamedResourceImage)
    {
        m_Path = path;
        return;
    }
    size_t length = GetFileLength(path);
    m_Data = static_cast<uint8_t*>(VEZER_MALLOC(kMemSerialization, length));
    m_Size = length;
    File file;
    // A failed open counts as 0 bytes read, so it reaches the same error as a short read.
    size_t got = FileOpen(file, path, kReadPermission, kFileFlagSilent) ? FileRead(file, m_Data, length) : 0;
    FileClose(file);
    if (got != length)
        ErrorString("Resource image couldn't be loaded completely");
}

ResourceImage::~ResourceImage()
{
    VEZER_FREE(kMemSerialization, m_Data);
}

const char* ResourceImageExtension(ResourceImageKind kind)
{
    switch (kind)
    {
        case kResourceImageGPU: return "resG";
        case kResourceImage: return "res";
        case kStreamedResourceImage: return "resS";
        default: return "";
    }
}

ResourceImageGroup CreateResourceImageGroup(const std::string& serializedFilePath)
{
    ResourceImageGroup group;
    for (int kind = 0; kind < kResourceImageKindCount; kind++)
    {
        std::string path = AddExtension(serializedFilePath, ResourceImageExtension(ResourceImageKind(kind)));
        if (IsRegularFile(path))
            group.images[kind] = VEZER_NEW(ResourceImage, kMemSerialization)(path, ResourceImageKind(kind));
    }
    return group;
}

void DestroyResourceImageGroup(ResourceImageGroup& group)
{
    for (ResourceImage*& image : group.images)
    {
        // The loop variable refers to the slot itself, so the null lands in the caller's group.
        VEZER_DELETE(image, kMemSerialization);
        image = nullptr;
    }
}
