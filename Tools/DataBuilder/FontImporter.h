#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Font;
class Texture2D;
struct RasterizerFace;

// Gives a Font of the data builder its glyphs from a TrueType or OpenType file:
//
//   "font": { "file": "<font file, relative to the description's folder (or absolute)>",
//             "dynamic": <true or false (default true)>,
//             "size": <nominal size in pixels, 1..500 (default 16)>,
//             "characters": "<the characters a static font bakes (default the printable ASCII)>" }
//
// Static: the rasteriser bakes the characters into an Alpha8 atlas in `texture` (a power-of-two
// square, glyphs in rows), with the glyph rects, the line spacing, the ascent and the kerning of
// every baked pair. Dynamic: the file's bytes, its family name, the ascent and line spacing at the
// size, and an empty 256 x 256 Alpha8 `texture` that the engine fills at run time. The font refers
// to the texture. A file that cannot be read or opened as a face, and a bad key, are errors
// ("<path>.<key>: <reason>").
bool ImportFont(Font& font, Texture2D& texture, const nlohmann::json& description, const std::string& sourceFolder, const std::string& path,
                std::vector<std::string>& errors);

// The rasteriser's face of a font file named relative to the description's folder (or absolute);
// `bytes` holds the file and must outlive the face. Null with the reason ("'<path>' could not be
// read", ...) in `error`.
RasterizerFace* OpenFontFileFace(const std::string& name, const std::string& sourceFolder, std::string& bytes, std::string& error);

// The characters a font description bakes: its "characters" text (default the printable ASCII),
// as distinct UTF-16 code units in order; false when "characters" is no text.
bool FontCharacterCodes(const nlohmann::json& description, std::vector<uint32_t>& codes);
