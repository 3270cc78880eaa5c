#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Builds a player data folder ("mainData", "level%d", "sharedassets%d.assets", "resources.assets")
// from a JSON description. Every object is made through the engine's class registry and factories,
// reset to its class's defaults, given the fields the description names (FieldPatcher, through the
// class's own field walk) and written with the engine's stream write and SerializedFileWriter.
//
// The description:
//
//   {
//     "managers": { "<global manager class>": { <fields> }, ... },
//     "levels": [
//       {
//         "name": "Scenes/First.scene",              // the level's path in BuildSettings (default "Level<i>")
//         "gameObjects": [ <game object>, ... ],       // the scene's hierarchies
//         "objects": [ <object>, ... ],                // level managers and other objects of the level file
//         "assets": [ <object>, ... ]                  // "sharedassets<i>.assets" (prefabs included)
//       }, ...
//     ],
//     "resources": [ <object> with "path": "<resource path>", ... ]   // "resources.assets"
//   }
//
//   <game object>: { "id": label, "name": text, "fields": { <fields> },
//                    "components": [ { "class": name, "id": label, "fields": { <fields> } }, ... ],
//                    "children": [ <game object>, ... ] }
//                  A Transform is added first when the components list none. The game
//                  object is active unless its fields set "m_IsActive" to false.
//   <object>:      { "class": name, "id": label, "name": text, "fields": { <fields> } }; with
//                  "class": "GameObject" it is a <game object>. A Texture2D may add "image":
//                  { "file", "format", "mipmaps" }, its pixels from a PNG or JPEG file
//                  (TextureImporter.h). A Mesh takes its geometry and stored form from "mesh":
//                  a description, an OBJ file or a shape (MeshImporter.h), instead of "fields".
//                  An AnimationClip takes its curves, events and settings from "animation"
//                  (AnimationClipImporter.h), instead of "fields".
//
// Scripts: the MonoManager's "m_AssemblyNames" (engine assembly first, then "", then the game's)
// makes the builder start the managed runtime from "<data folder>/Managed" (the build's own
// Data/Managed when the data folder has no class libraries) and load them. A
// MonoScript object (an asset) names its class by "m_ClassName", "m_Namespace" and
// "m_AssemblyName"; a "MonoBehaviour" component takes it by "m_Script" (a label), and its other
// fields are the script class's serialized fields. A "MonoBehaviour" <object> outside a game
// object is a script asset (its class a ScriptableObject), described the same way.
//
// Every data folder also gets the project's standard shaders ("Resources/vezer_builtin_extra") and
// the engine's own resource file "vezer default resources" (DefaultResources.h), whose objects a
// description refers to by "#builtin:<name>" (the primitive meshes "#builtin:Cube.fbx", ...).
//
// Field values are described with FieldPatcher; a reference names another object by its "id" label
// (labels beginning with '#' are the builder's own). Level 0's objects live in "mainData" after the
// global managers (local identifier slot + 1, every global manager this program has, with default
// values unless described); level i >= 1 in "level<i-1>". When this program has the classes:
// BuildSettings lists the levels' names, each shared-assets file's PreloadData (local identifier 1)
// lists its assets, and the ResourceManager maps the lower-case resource paths to their objects,
// each unless the description sets that field itself.
//
// Bundles: "bundles": [ { "name": "<file name>", "form": "VezerWeb" (LZMA, the default) or
// "VezerRaw", "assets": [ <object> with an optional "path", ... ], "main": label, "knobs": { ... } } ]
// writes each bundle as one web stream file of that name in the data folder, holding the serialized
// file "CAB-<name without extension>": an AssetBundle at local identifier 1 whose container maps
// each asset's lower-cased "path" (default: its name) to the asset and the range of the preload
// table holding the objects made for it (a game object's hierarchy), and whose main asset is "main"
// (default: the first asset). Knobs make malformed bundles for tests: "fileName" (the contained
// file's name, any text), "overlapEntries", "headerPadding" (bytes), "levelsBeforeStreaming".
//
// Refused, with the description's path: a value the player's consistency check would change when it
// loads the object (a fixed time step outside 1e-4 ... 10, say; game objects and transforms are not
// checked, their checks repair links this builder makes itself); a time scale outside 0 ... 100 (its
// setter's range, which the load does not check); a bare "Component"; a script
// assembly name that is not a plain file name; a script class that the code of the data's game
// assemblies adds to game objects and that gets no script (RuntimeAddedScripts.h); game objects
// nested more than 1000 deep, and JSON nested more than 2064 deep.
//
// The data folder is written as a whole (DataFolderWriter): a failed build leaves it as it was. A
// rebuild replaces every data file of the folder (stale level files go) and keeps its other entries.
struct DataBuildResult
{
    // "<path in the description>: <reason>"; nothing is written when there is one.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    // The file names written, in writing order.
    std::vector<std::string> files;
    // Per bundle written, the CRC-32 of its contained files' bytes (what a download may expect).
    std::map<std::string, uint32_t> bundleCrcs;
};

// What the builder needs in a process of its own: the object model's start up to the classes'
// initialise functions (ObjectModelStart.h), with the script host's classes. Idempotent.
void InitializeEngineForDataBuilder();

// Main thread. The objects made are destroyed again before it returns. Relative image files are
// found in sourceFolder (the description's own folder for a description file; empty: the working
// directory).
bool BuildDataFolder(const std::string& descriptionText, const std::string& outputFolder, DataBuildResult& result,
                     const std::string& sourceFolder = std::string());
bool BuildDataFolderFromFile(const std::string& descriptionPath, const std::string& outputFolder, DataBuildResult& result);
