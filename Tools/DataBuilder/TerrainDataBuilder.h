#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

class DataBuilder;
class TerrainData;
struct FileBuild;

// A terrain data asset from images, built through the engine's own operations so that the stored
// level-of-detail arrays and alpha textures are the engine's:
//
//   "terrain": { "heights": "<16-bit grey PNG of 16·2^L + 1 samples a side>",
//                "size": [x, y, z] (metres; y the height of sample value 65535),
//                "splats": [ { "texture": <label of a Texture2D>, "tileSize": [x, z], "tileOffset": [x, z] }, ... ],
//                "alphamaps": [ "<RGBA PNG: the weights of four splats>", ... ] }
//
// The height map's resolution is the image's side, the alpha maps' resolution theirs (all of one
// side, one image per four splats). The alpha textures the splats make are placed in the terrain
// data's file. Paths are relative to the description's folder.
void BuildTerrainData(DataBuilder& builder, TerrainData& data, const nlohmann::json& terrain, FileBuild& file, const std::string& path);
