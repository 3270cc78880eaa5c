#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Texture2D;

// The widget toolkit's sprite atlases: named images packed into one RGBA texture, with the
// atlas's sprite table.
//
// A sprite atlas component (a script behaviour of the atlas class) describes its atlas with
//
//   "atlas": { "shader": <label of the sprites' shader>,
//              "sprites": [ { "file": "<PNG, relative to the description's folder>",
//                             "name": "<sprite name, default the file name without extension>",
//                             "border": [left, top, right, bottom] (pixels kept unstretched by a
//                                                                   sliced sprite, default none) }, ... ],
//              "mipmaps": <true or false (default false)> }
//
// The builder makes the atlas's texture (RGBA32, clamped; with "mipmaps" its mip chain, for an
// interface drawn smaller than its pixels) and its material (the shader over that texture) in the
// component's file, and fills the component's material, sprite table
// (each sprite's outer rectangle in texture pixels from the top-left corner, its inner rectangle
// inside the borders, paddings 0) and units (pixels).
struct AtlasImage
{
    std::string name;
    std::string source;  // what the errors name (the file)
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // RGBA32 rows, bottom row first (as the engine's decoders give them)
    int border[4] = {0, 0, 0, 0};  // left, top, right, bottom
};

// The top-left corner of a packed image, in pixels from the atlas's top-left corner.
struct AtlasPlacement
{
    int x = 0;
    int y = 0;
};

// The largest side of an atlas texture.
constexpr int kMaxAtlasSide = 2048;

// Packs the images in shelves (tallest first) with one pixel between neighbours into the smallest
// power-of-two texture (by area, then the wider) of sides at most maxSide; false with the reason
// when an image is larger than that or they do not fit together. For a mip chain each image starts
// on a multiple of four pixels with four or more clear pixels after it, so that the chain's first
// two levels never mix two images. The placements follow the images' order.
bool PackAtlasImages(const std::vector<AtlasImage>& images, int maxSide, bool mipmaps, int& width, int& height,
                     std::vector<AtlasPlacement>& placements, std::string& error);

// Reads the "sprites" list of an atlas description: every file decoded, names unique, borders inside
// their image. Errors are "<path>...: <reason>" naming the file.
bool ReadAtlasSprites(const nlohmann::json& sprites, const std::string& sourceFolder, const std::string& path, std::vector<AtlasImage>& images,
                      std::vector<std::string>& errors);

// Packs the images into the texture (RGBA32, clamped; transparent black between them; with mipmaps
// the chain averaged from the packed pixels, colours weighted by alpha) and gives the sprite
// table's records in the images' order, as script field values.
bool BuildSpriteAtlas(Texture2D& texture, const std::vector<AtlasImage>& images, bool mipmaps, const std::string& path, nlohmann::json& sprites,
                      std::vector<std::string>& errors);
