#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class DataBuilder;
class Object;
struct FileBuild;

// A kind of input that an object's or a component's description gives beside its class, label,
// name and fields ("image" for a Texture2D, "atlas" for a sprite atlas component): its key, the
// class that takes it and the function of its builder that reads it. A kind may also be a step of
// every object of a class, without a key (a shader's text joins the shader check).
//
// Each builder file ends with its table, one row per kind; the tables are listed once, in
// DescriptionKind.cpp, in the order the builder takes the kinds (and names their keys in its
// messages). A new kind is its builder's row and, for a new file, its table in that list.
struct DescriptionKind
{
    enum Taker
    {
        kObjects,    // an <object> description: an asset, a level's object, a resource, a bundle's asset
        kComponents, // a component of a <game object>
    };
    // Any class: the kind's builder checks the class itself.
    static constexpr int kAnyClass = -1;

    Taker taker;
    // The description's key; null for a step of every object of the class.
    const char* key;
    // The class whose objects (that class exactly) take the key.
    int classID;
    // The error at "<path>.<key>" when an object of another class has the key. An <object>
    // description is refused before anything is made; a component is made all the same.
    const char* otherClassError;
    // The error at "<path>.fields" when an <object> description gives fields beside the key (the
    // kind decides them all); null when fields may be given.
    const char* fieldsError;
    // Reads value (the key's value; the description itself for a step without a key) into the
    // object made, placed, labelled and named in file. An object's kinds run before its fields are
    // taken, a component's after. path is the description's own.
    void (*build)(DataBuilder& builder, Object& object, const nlohmann::json& value, const nlohmann::json& description, FileBuild& file,
                  const std::string& path);
};
typedef std::span<const DescriptionKind> DescriptionKindTable;

// Every kind of a taker, in the tables' order.
std::span<const DescriptionKind* const> GetDescriptionKinds(DescriptionKind::Taker taker);
// The keys a description of the taker may hold: its own ones, then those of its kinds.
std::vector<const char*> DescriptionKeys(DescriptionKind::Taker taker, std::initializer_list<const char*> own);

// An error "<path>.fields.<field>: <reason>" for each field of the description that the kind
// decides (decided true).
void RefuseDecidedFields(DataBuilder& builder, const nlohmann::json& description, bool (*decided)(const std::string& field), const std::string& path,
                         const char* reason);

// The tables of the builder files (Tools/DataBuilder/<Name>.cpp).
extern const DescriptionKindTable kTextureImporterKinds;
extern const DescriptionKindTable kTextAssetImporterKinds;
extern const DescriptionKindTable kMeshImporterKinds;
extern const DescriptionKindTable kFontImporterKinds;
extern const DescriptionKindTable kAudioImporterKinds;
extern const DescriptionKindTable kAnimationClipImporterKinds;
extern const DescriptionKindTable kMuscleClipImporterKinds;
extern const DescriptionKindTable kAvatarImporterKinds;
extern const DescriptionKindTable kAnimatorControllerImporterKinds;
extern const DescriptionKindTable kShaderCheckKinds;
extern const DescriptionKindTable kSpriteAtlasBuilderKinds;
extern const DescriptionKindTable kNavMeshBuilderKinds;
extern const DescriptionKindTable kProceduralBuilderKinds;
extern const DescriptionKindTable kTerrainDataBuilderKinds;
