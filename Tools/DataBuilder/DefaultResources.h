#pragma once

#include <cstdint>
#include <vector>

// What the data builder writes into "vezer default resources", the engine's own resource file
// (objects refer to it as "Library/vezer default resources"; the player finds it next to its data).
// Its shaders are the files of Tools/DataBuilder/builtin/resources/, each named after its built-in
// resource ("Internal-Clear.shader"). Every other built-in resource is a row of the table in
// DefaultResources.cpp: its local identifier (its name and class are those of the engine's
// built-in table, ResourceManager.h) and the source it is built from, a file under
// Tools/DataBuilder/builtin/, read according to the class:
//
//   Mesh       a mesh description (MeshImporter.h)
//   Texture2D  a PNG or JPEG image (TextureImporter.h; stored as RGBA32, with mipmaps and clamped
//              as the row says)
//   Font       a font description (FontImporter.h) in a JSON file; its glyph texture and its
//              material (the row's shader over that texture) are the rows named in its row
//   MonoBehaviour  a script asset of the engine's script assembly, in a JSON file:
//              { "name": <the object's name>, "script": <its script's fields>, "fields": <its own
//              fields, as a description's> }; its script is the row named in its row
//   MonoScript a script of the engine's script assembly the engine adds by class name, in a JSON
//              file: { "m_ClassName": ..., "m_Namespace": ..., "m_AssemblyName": ... }
//
// To add one, add its row and its source file. A description refers to any of them by
// "#builtin:<name>".
struct DefaultResourceSource
{
    int32_t localID;
    const char* file; // relative to Tools/DataBuilder/builtin/
    bool clamped = false; // a Texture2D clamped at its edges rather than repeated
    bool mipmaps = true;  // a Texture2D with its mip chain (the GUI's images, drawn pixel for pixel, have none)
    // A Font's glyph texture, its material and the material's shader.
    int32_t textureLocalID = 0;
    int32_t materialLocalID = 0;
    int32_t shaderLocalID = 0;
    // A script asset's script (a MonoScript row).
    int32_t scriptLocalID = 0;
};

const std::vector<DefaultResourceSource>& GetDefaultResourceSources();
