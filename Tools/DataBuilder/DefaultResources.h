#pragma once

#include <cstdint>
#include <vector>

// What the data builder writes into "vezer default resources", the engine's own resource file
// (the player knows it as "Library/vezer default resources", next to its data). Each row names a
// built-in resource by its local identifier (its name and class are those of the engine's built-in
// table, ResourceManager.h) and the source it is built from, a file under
// Tools/DataBuilder/builtin/, read according to the class:
//
//   Mesh       a mesh description (MeshImporter.h)
//   Shader     shader text (checked like every shader of the build)
//   Texture2D  a PNG or JPEG image (TextureImporter.h; stored as RGBA32 with mipmaps)
//
// To add a built-in resource, add its row to the table in DefaultResources.cpp and its source file.
struct DefaultResourceSource
{
    int32_t localID;
    const char* file; // relative to Tools/DataBuilder/builtin/
};

const std::vector<DefaultResourceSource>& GetDefaultResourceSources();
