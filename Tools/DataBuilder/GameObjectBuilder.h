#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

class DataBuilder;
class GameObject;
class Transform;
struct FileBuild;

// Deeper hierarchies are refused: the player walks a hierarchy on its stack (activation,
// destruction).
constexpr int kMaxHierarchyDepth = 1000;

// Makes a <game object> of a description (DataBuilder.h) with its components and, walked without
// recursion, its children, into one file: a Transform first when the components list none, each
// component's kinds (DescriptionKind.h) read after its fields are taken, the game object active
// unless its fields say otherwise.
class GameObjectBuilder
{
public:
    explicit GameObjectBuilder(DataBuilder& builder) : m_Builder(builder) {}

    // The root game object; null when the description makes none.
    GameObject* Build(const nlohmann::json& description, FileBuild& file, const std::string& path);

private:
    // One game object under parent; its Transform in transform.
    GameObject* BuildOne(const nlohmann::json& description, Transform* parent, FileBuild& file, const std::string& path, Transform*& transform);

    DataBuilder& m_Builder;
};
