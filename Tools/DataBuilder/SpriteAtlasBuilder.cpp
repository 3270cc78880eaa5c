/*
 * Turns the atlas, bitmap font and shared atlas descriptions of script components into textures,
 * materials and derived fields, in two phases. While descriptions are read, BuildAtlas packs
 * sprites and font images at once and files the results under a key: the component's game object
 * or, without one, the component itself. TakeBitmapFont and TakeSharedAtlas only check their
 * description and queue a request. Once the atlases are built, FillBitmapFonts and
 * FillSharedAtlases resolve the queued labels through AtlasKey and hand on what was filed. Bad
 * input is reported and skips that description, but a hand-written value for a decided field is
 * reported and the work goes on.
 */
#include "Tools/DataBuilder/SpriteAtlasBuilder.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Tools/DataBuilder/BitmapFontBuilder.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionJson.h"
#include "Tools/DataBuilder/DescriptionKind.h"
#include "Tools/DataBuilder/PendingFields.h"
#include "Tools/DataBuilder/SpriteAtlasPacker.h"

#include <algorithm>

using json = nlohmann::json;

// The sprite and font lists are read completely before Make creates an object in the file, so a
// bad list leaves nothing filed for this atlas. The component is cast to Component without a
// check; the kind entries at the end name kClassMonoBehaviour for it.
void SpriteAtlasBuilder::BuildAtlas(Object& component, const json& atlas, FileBuild& file, const std::string& path)
{
    static const char* const kDecided[] = {"spriteMaterial", "sprites", "units"};
    if (!atlas.is_object())
    {
        m_Builder.Error(path, "expected an object with \"shader\" and \"sprites\"");
        return;
    }
    if (!m_Builder.CheckKeys(atlas, {"shader", "sprites", "fonts", "mipmaps"}, path))
        return;
    const auto mipmaps = atlas.find("mipmaps");
    if (mipmaps != atlas.end() && !mipmaps->is_boolean())
    {
        m_Builder.Error(path + ".mipmaps", "expected true or false");
        return;
    }
    const bool withMipmaps = mipmaps != atlas.end() && mipmaps->get<bool>();
    auto shader = atlas.find("shader");
    if (shader == atlas.end() || !shader->is_string())
    {
        m_Builder.Error(path + ".shader", "expected the label of the sprites' shader");
        return;
    }
    // The 6 characters cut from path are the ".atlas" that BuildAtlasKind appends: "a.atlas" gives
    // "a.fields.units". The number and the suffix have to change together.
    if (const PendingFields* pending = m_Builder.PendingOf(component))
        for (const char* field : kDecided)
            if (pending->fields.contains(field))
                m_Builder.Error(path.substr(0, path.size() - 6) + ".fields." + field, "the atlas description decides this field");
    std::vector<AtlasImage> images;
    json sprites;
    // A missing "sprites" becomes a null value here, which ReadAtlasSprites rejects as it does an
    // empty list. An atlas with fonts alone is therefore an error.
    if (!ReadAtlasSprites(atlas.value("sprites", json()), m_Builder.SourceFolder(), path + ".sprites", images, m_Builder.Errors()))
        return;
    // The fonts' images join the sprites; their glyph tables wait for the fonts that name them.
    std::vector<std::pair<std::string, json>> fonts;
    if (auto list = atlas.find("fonts"); list != atlas.end())
    {
        if (!list->is_array())
        {
            m_Builder.Error(path + ".fonts", "expected a list of bitmap font descriptions");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i)
        {
            const std::string fontPath = ElementPath(path + ".fonts", i);
            AtlasImage image;
            json data;
            if (!RenderBitmapFont((*list)[i], m_Builder.SourceFolder(), fontPath, withMipmaps ? kMipmappedGlyphMargin : 0, image, data,
                                  m_Builder.Errors()))
                return;
            // images holds the sprites and the fonts rendered so far, so this one loop catches a
            // clash with either. Names must be unique because records and glyph tables are later
            // found by name.
            for (const AtlasImage& other : images)
                if (other.name == image.name)
                {
                    m_Builder.Error(fontPath + ".name", "the atlas already has a sprite named '" + image.name + "'");
                    return;
                }
            // The name is copied out before the image is moved on the next line; swapping the two
            // would read a moved-from string.
            fonts.emplace_back(image.name, std::move(data));
            images.push_back(std::move(image));
        }
    }
    auto* texture = static_cast<Texture2D*>(m_Builder.Make(kClassTexture2D, file));
    if (!BuildSpriteAtlas(*texture, images, withMipmaps, path, sprites, m_Builder.Errors()))
        return;
    auto* material = static_cast<Material*>(m_Builder.Make(kClassMaterial, file));
    // The material refers to the texture by this label, so the texture has to exist first.
    const std::string textureLabel = DataBuilder::InstanceLabel(*texture);
    json materialFields = json::object();
    materialFields["m_Shader"] = *shader;
    // The texture table is written as a list of key and value pairs, the key itself being a list
    // of one name: [[["_MainTex"], {"m_Texture": label, "m_Scale": [1, 1], "m_Offset": [0, 0]}]].
    materialFields["m_SavedProperties"] = {{"m_TexEnvs", json::array({json::array({json::array({"_MainTex"}),
                                                                                   {{"m_Texture", textureLabel}, {"m_Scale", {1, 1}}, {"m_Offset", {0, 0}}}})})}};
    m_Builder.AddPending(material, std::move(materialFields), path + " (the atlas's material)");
    if (const GameObject* owner = static_cast<Component&>(component).GetGameObjectPtr())
    {
        texture->SetName(owner->GetName());
        material->SetName(owner->GetName());
    }
    // This choice of key must stay the same as the one AtlasKey makes, or the fill steps will not
    // find what is filed here.
    const Object* key = static_cast<Component&>(component).GetGameObjectPtr();
    // The records are copied here because the derived field below moves them away; after that
    // move, sprites no longer holds the table.
    m_Built[key != nullptr ? key : &component] = {DataBuilder::InstanceLabel(*material), sprites};
    m_Builder.AddDerivedField(&component, "spriteMaterial", DataBuilder::InstanceLabel(*material));
    m_Builder.AddDerivedField(&component, "sprites", std::move(sprites));
    m_Builder.AddDerivedField(&component, "units", 0);
    // The list takes the packed images in order, so the fonts' names follow the sprites' names.
    std::vector<std::string>& names = m_AtlasSprites[key != nullptr ? key : &component];
    for (const AtlasImage& image : images)
        names.push_back(image.name);
    for (auto& [name, data] : fonts)
        m_BitmapFonts[{key != nullptr ? key : &component, name}] = std::move(data);
}

// The checks form one chain, so a description with both values bad reports only the atlas. The
// label is not looked up yet, as its atlas may not have been built.
void SpriteAtlasBuilder::TakeBitmapFont(Object& component, const json& font, const std::string& path)
{
    if (!font.is_object())
    {
        m_Builder.Error(path, "expected an object with \"atlas\" and \"sprite\"");
        return;
    }
    if (!m_Builder.CheckKeys(font, {"atlas", "sprite"}, path))
        return;
    auto atlas = font.find("atlas");
    auto sprite = font.find("sprite");
    if (atlas == font.end() || !atlas->is_string())
        m_Builder.Error(path + ".atlas", "expected the label of the atlas that renders the font");
    else if (sprite == font.end() || !sprite->is_string())
        m_Builder.Error(path + ".sprite", "expected the name of a font the atlas renders");
    else
        m_FontRequests.push_back({&component, atlas->get<std::string>(), sprite->get<std::string>(), path});
}

// A request that fails is skipped and the others are still filled. The queue is not cleared, so
// FontRequests still gives the failed ones too.
void SpriteAtlasBuilder::FillBitmapFonts()
{
    for (const FontRequest& request : m_FontRequests)
    {
        // Checked apart from the font lookup so that an unknown label gets its own message; past
        // this point AtlasKey does not return null.
        if (m_Builder.Labelled(request.atlas) == nullptr)
        {
            m_Builder.Error(request.path + ".atlas", "no object is labelled '" + request.atlas + "'");
            continue;
        }
        // AtlasKey brings a component's label and its game object's label to the same key, so
        // either finds the table.
        auto data = m_BitmapFonts.find({AtlasKey(request.atlas), request.sprite});
        if (data == m_BitmapFonts.end())
        {
            m_Builder.Error(request.path + ".sprite", "the atlas '" + request.atlas + "' renders no font '" + request.sprite + "'");
            continue;
        }
        // The 11 characters cut are ".bitmapFont", appended by TakeBitmapFontKind: "a.bitmapFont"
        // gives "a.fields.fontData".
        if (const PendingFields* pending = m_Builder.PendingOf(*request.font))
            for (const char* field : {"fontData", "atlas"})
                if (pending->fields.contains(field))
                    m_Builder.Error(request.path.substr(0, request.path.size() - 11) + ".fields." + field, "the bitmap font description decides this field");
        // Points into m_BitmapFonts. Map entries keep their address when others are inserted, but
        // erasing the entry would leave this pointer dangling. For the same reason the table is
        // not moved into the derived field below, and several fonts may use one table.
        m_FontGlyphs[request.font] = &data->second;
        m_Builder.AddDerivedField(request.font, "fontData", data->second);
        m_Builder.AddDerivedField(request.font, "atlas", request.atlas);
    }
}

// The request is queued only after the whole name list has been read, so one entry that is not a
// string drops the description instead of sharing part of the atlas.
void SpriteAtlasBuilder::TakeSharedAtlas(Object& component, const json& shared, const std::string& path)
{
    if (!shared.is_object())
    {
        m_Builder.Error(path, "expected an object with \"atlas\" and \"sprites\"");
        return;
    }
    if (!m_Builder.CheckKeys(shared, {"atlas", "sprites"}, path))
        return;
    auto atlas = shared.find("atlas");
    auto sprites = shared.find("sprites");
    if (atlas == shared.end() || !atlas->is_string())
    {
        m_Builder.Error(path + ".atlas", "expected the label of the atlas whose texture it shares");
        return;
    }
    if (sprites == shared.end() || !sprites->is_array() || sprites->empty())
    {
        m_Builder.Error(path + ".sprites", "expected the names of the shared atlas's sprites it holds");
        return;
    }
    ShareRequest request{&component, atlas->get<std::string>(), {}, path};
    for (size_t i = 0; i < sprites->size(); ++i)
    {
        if (!(*sprites)[i].is_string())
        {
            m_Builder.Error(ElementPath(path + ".sprites", i), "expected a sprite name");
            return;
        }
        request.sprites.push_back((*sprites)[i].get<std::string>());
    }
    m_ShareRequests.push_back(std::move(request));
}

// Needs m_Built complete, so it has to follow the last BuildAtlas. It adds nothing to m_Built
// itself: a component that only shares an atlas does not become a source for others.
void SpriteAtlasBuilder::FillSharedAtlases()
{
    static const char* const kDecided[] = {"spriteMaterial", "sprites", "units"};
    for (const ShareRequest& request : m_ShareRequests)
    {
        // Null for an unknown label. That case and a label on an object without a built atlas end
        // in the same error below.
        const Object* shared = AtlasKey(request.atlas);
        auto built = shared != nullptr ? m_Built.find(shared) : m_Built.end();
        if (built == m_Built.end())
        {
            m_Builder.Error(request.path + ".atlas", "no atlas described in the data is labelled '" + request.atlas + "'");
            continue;
        }
        // The 12 characters cut are ".sharedAtlas", appended by TakeSharedAtlasKind.
        if (const PendingFields* pending = m_Builder.PendingOf(*request.component))
            for (const char* field : kDecided)
                if (pending->fields.contains(field))
                    m_Builder.Error(request.path.substr(0, request.path.size() - 12) + ".fields." + field, "the shared atlas description decides this field");
        json records = json::array();
        bool complete = true;
        for (size_t i = 0; i < request.sprites.size(); ++i)
        {
            const std::string& name = request.sprites[i];
            // Takes the first record of that name; BuildAtlas has already refused duplicates. The
            // records come out in the request's order, and a name listed twice gives two records.
            auto record = std::find_if(built->second.records.begin(), built->second.records.end(),
                                       [&](const json& r) { return r.value("name", std::string()) == name; });
            if (record == built->second.records.end())
            {
                m_Builder.Error(ElementPath(request.path + ".sprites", i), "the atlas '" + request.atlas + "' has no sprite '" + name + "'");
                complete = false;
                continue;
            }
            records.push_back(*record);
        }
        // Waiting until the loop is done lets every missing name be reported, while an incomplete
        // table is never written to the component.
        if (!complete)
            continue;
        // The source atlas's own material label is reused and no texture or material is made, so
        // the copied rectangles stay right for the texture they refer to.
        m_Builder.AddDerivedField(request.component, "spriteMaterial", built->second.material);
        m_Builder.AddDerivedField(request.component, "sprites", std::move(records));
        m_Builder.AddDerivedField(request.component, "units", 0);
        // Filed under the sharing component's own key, not the source's, so its entry lists just
        // the sprites it asked for.
        const Object* key = static_cast<Component*>(request.component)->GetGameObjectPtr();
        m_AtlasSprites[key != nullptr ? key : request.component] = request.sprites;
    }
}

const Object* SpriteAtlasBuilder::AtlasKey(const std::string& label) const
{
    // A label names the atlas component or its game object.
    const Object* key = m_Builder.Labelled(label);
    if (key == nullptr)
        return nullptr;
    // A label on a game object fails the cast and is already the key. A component is replaced by
    // its game object when it has one.
    if (const auto* component = dynamic_cast<const Component*>(key); component != nullptr && component->GetGameObjectPtr() != nullptr)
        key = component->GetGameObjectPtr();
    return key;
}

namespace
{
// The three functions here adapt the builder's methods to the signature the kind table takes. Each
// appends its own key to the component's path, and the methods cut that same suffix off again to
// name a field.
void BuildAtlasKind(DataBuilder& builder, Object& component, const json& atlas, const json&, FileBuild& file, const std::string& path)
{
    builder.Atlases().BuildAtlas(component, atlas, file, path + ".atlas");
}

void TakeBitmapFontKind(DataBuilder& builder, Object& component, const json& font, const json&, FileBuild&, const std::string& path)
{
    builder.Atlases().TakeBitmapFont(component, font, path + ".bitmapFont");
}

void TakeSharedAtlasKind(DataBuilder& builder, Object& component, const json& shared, const json&, FileBuild&, const std::string& path)
{
    builder.Atlases().TakeSharedAtlas(component, shared, path + ".sharedAtlas");
}

// Ties each description key to the class that may carry it, the message for other classes and the
// function that handles it. A new key needs an entry here as well as its function.
const DescriptionKind kSpriteAtlasBuilderKindEntries[] = {
    {DescriptionKind::kComponents, "atlas", kClassMonoBehaviour, "only a script behaviour (a sprite atlas) takes an atlas description", nullptr,
     BuildAtlasKind},
    {DescriptionKind::kComponents, "bitmapFont", kClassMonoBehaviour, "only a script behaviour (a bitmap font) takes a bitmap font description",
     nullptr, TakeBitmapFontKind},
    {DescriptionKind::kComponents, "sharedAtlas", kClassMonoBehaviour, "only a script behaviour (a sprite atlas) takes a shared atlas description",
     nullptr, TakeSharedAtlasKind},
};
} // namespace

const DescriptionKindTable kSpriteAtlasBuilderKinds = kSpriteAtlasBuilderKindEntries;
