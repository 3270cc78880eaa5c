#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Texture2D;

// Gives a Texture2D of the data builder the pixels of an image file:
//
//   "image": { "file": "<PNG or JPEG, relative to the description's folder>",
//              "format": <stored format: 1, 2, 3, 4, 5, 7, 13 or 37 (default 5)>,
//              "mipmaps": <true or false (default true)> }
//
// The file is decoded with the engine's decoders (PNG, then JPEG), converted into the stored format
// by the pixel blitter and, with mipmaps, given its chain by BuildMipChain. A file that cannot be
// read or decoded, a format the blitter does not write and an image the texture cannot hold are
// errors ("<path>.<key>: <reason>"), never a placeholder. The sampler settings and readability
// are the texture's ordinary fields; the fields the image decides cannot be described.
bool ImportTextureImage(Texture2D& texture, const nlohmann::json& image, const std::string& sourceFolder,
                        const std::string& path, std::vector<std::string>& errors);

// The Texture2D fields an imported image decides.
bool IsImageDecidedTextureField(const std::string& field);
