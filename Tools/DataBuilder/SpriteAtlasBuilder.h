#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class DataBuilder;
class Object;
struct FileBuild;

// The widget toolkit's sprite atlases and bitmap fonts, script components of a game object:
//
//   "atlas": { "shader": <label of the sprites' shader>, "sprites": [ ... ] (SpriteAtlasPacker.h),
//              "fonts": [ <bitmap font description> (BitmapFontBuilder.h), ... ],
//              "mipmaps": <true or false (default false)> }
//       packs the sprites and the fonts' rendered images into a texture made in the component's
//       file (with its mip chain when asked), with a material of the shader over it; the component's "spriteMaterial", "sprites"
//       and "units" are decided by it.
//   "bitmapFont": { "atlas": <label of the atlas component or its game object>,
//                   "sprite": <name of a font the atlas renders> }
//       gives the font component that font's glyph table ("fontData") and its "atlas", once
//       every atlas is built (FillBitmapFonts).
//   "sharedAtlas": { "atlas": <label of an atlas described in the data>, "sprites": [ <names> ] }
//       makes the component an atlas over that atlas's texture and material, whose records are
//       those of the named sprites; its other fields (its pixel size) stay its own. Widgets of both
//       draw in one batch, so their depths order them. Filled once every atlas is built
//       (FillSharedAtlases).
class SpriteAtlasBuilder
{
public:
    // A bitmap font component waiting for the glyph table of its atlas's font.
    struct FontRequest
    {
        Object* font;
        std::string atlas;
        std::string sprite;
        std::string path; // the "bitmapFont" description's
    };

    explicit SpriteAtlasBuilder(DataBuilder& builder) : m_Builder(builder) {}

    // A sprite atlas component's "atlas".
    void BuildAtlas(Object& component, const nlohmann::json& atlas, FileBuild& file, const std::string& path);
    // A bitmap font component's "bitmapFont": its font data and atlas are filled by FillBitmapFonts.
    void TakeBitmapFont(Object& component, const nlohmann::json& font, const std::string& path);
    void FillBitmapFonts();
    // A sprite atlas component's "sharedAtlas": its material, records and units are filled by
    // FillSharedAtlases.
    void TakeSharedAtlas(Object& component, const nlohmann::json& shared, const std::string& path);
    void FillSharedAtlases();

    // The object an atlas label keys the atlases' tables by: the atlas's game object (or the
    // component when it has none); null when nothing has the label.
    const Object* AtlasKey(const std::string& label) const;
    // Every atlas's sprite names (its fonts' images too), by the atlas's key.
    const std::map<const Object*, std::vector<std::string>>& AtlasSprites() const { return m_AtlasSprites; }
    // Each filled font component's glyph table.
    const std::map<const Object*, const nlohmann::json*>& FontGlyphs() const { return m_FontGlyphs; }
    const std::vector<FontRequest>& FontRequests() const { return m_FontRequests; }

private:
    // An atlas component waiting for the records of the atlas it shares.
    struct ShareRequest
    {
        Object* component;
        std::string atlas;
        std::vector<std::string> sprites;
        std::string path; // the "sharedAtlas" description's
    };
    // What a built atlas gives an atlas that shares it.
    struct BuiltAtlas
    {
        std::string material;
        nlohmann::json records;
    };

    DataBuilder& m_Builder;
    std::vector<ShareRequest> m_ShareRequests;
    std::map<const Object*, BuiltAtlas> m_Built;
    // The glyph tables of the atlases' fonts, by the atlas's key and the font's sprite name.
    std::map<std::pair<const Object*, std::string>, nlohmann::json> m_BitmapFonts;
    std::vector<FontRequest> m_FontRequests;
    std::map<const Object*, std::vector<std::string>> m_AtlasSprites;
    std::map<const Object*, const nlohmann::json*> m_FontGlyphs;
};
