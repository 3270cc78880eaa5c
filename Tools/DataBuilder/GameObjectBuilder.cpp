/*
 * Turns a JSON description of a game object tree into game objects and components placed in one
 * file. Build walks the tree with a stack of its own and hands each entry to BuildOne, which makes
 * the game object, attaches its components and gives back the Transform that Build passes on as
 * the parent of the children. A parent is therefore finished before its children are begun.
 * Mistakes are reported through the builder and the walk goes on with what is left, so one pass
 * can report several.
 */
#include "Tools/DataBuilder/GameObjectBuilder.h"

#include <nlohmann/json.hpp>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionJson.h"
#include "Tools/DataBuilder/DescriptionKind.h"

using json = nlohmann::json;

GameObject* GameObjectBuilder::Build(const json& description, FileBuild& file, const std::string& path)
{
    // Depth first, in the order of the description: a game object, its components, then each
    // child's tree in turn.
    struct Entry
    {
        const json* description;
        Transform* parent;
        std::string path;
        int depth;
    };
    std::vector<Entry> stack;
    stack.push_back({&description, nullptr, path, 1});
    GameObject* root = nullptr;
    bool refusedDepth = false;
    while (!stack.empty())
    {
        // Moved out before the pop, because the entry is still used while its children are pushed
        // onto the same stack.
        Entry entry = std::move(stack.back());
        stack.pop_back();
        Transform* transform = nullptr;
        GameObject* gameObject = BuildOne(*entry.description, entry.parent, file, entry.path, transform);
        if (entry.depth == 1)
            root = gameObject;
        if (gameObject == nullptr)
            continue;
        auto children = entry.description->find("children");
        if (children == entry.description->end())
            continue;
        if (!children->is_array())
        {
            m_Builder.Error(entry.path + ".children", "expected an array of game objects");
            continue;
        }
        if (children->empty())
            continue;
        // The root has depth 1, so a game object at depth 1000 is built and only its children are
        // refused. The error is given once per hierarchy, under the root's path. An empty array
        // has already been passed over above, so it is no error at this depth.
        if (entry.depth >= kMaxHierarchyDepth)
        {
            if (!refusedDepth)
                m_Builder.Error(path, Format("its children are nested more than %d game objects deep; deeper hierarchies are refused", kMaxHierarchyDepth));
            refusedDepth = true;
            continue;
        }
        // Pushed last to first so that the first child is popped next: with children A and B, A's
        // whole tree is done before B.
        for (size_t i = children->size(); i-- > 0;)
            stack.push_back({&(*children)[i], transform, ElementPath(entry.path + ".children", i), entry.depth + 1});
    }
    return root;
}

GameObject* GameObjectBuilder::BuildOne(const json& description, Transform* parent, FileBuild& file, const std::string& path, Transform*& transform)
{
    if (!description.is_object())
    {
        m_Builder.Error(path, "expected an object describing a game object");
        return nullptr;
    }
    m_Builder.CheckKeys(description, {"class", "id", "name", "fields", "components", "children"}, path);
    auto* gameObject = static_cast<GameObject*>(m_Builder.Create(kClassGameObject));
    gameObject->Reset();
    m_Builder.Place(file, *gameObject);
    m_Builder.SetLabel(*gameObject, description, path);
    m_Builder.SetName(*gameObject, description, path);
    m_Builder.TakeFields(*gameObject, description, path);
    // Active, as game objects made in the running game are, unless the description says otherwise.
    m_Builder.AddDerivedField(gameObject, "m_IsActive", true);

    // The components, with a Transform first when none is listed.
    const json* components = nullptr;
    if (auto found = description.find("components"); found != description.end())
    {
        if (found->is_array())
            components = &*found;
        else
            m_Builder.Error(path + ".components", "expected an array of components");
    }
    // The json default lets a "class" of another type be compared without throwing; value() itself
    // throws on a non-object, hence is_object first.
    bool listsTransform = false;
    if (components != nullptr)
        for (const json& component : *components)
            if (component.is_object() && component.value("class", json()) == "Transform")
                listsTransform = true;

    transform = nullptr;
    auto attach = [&](int classID) -> Component* {
        auto* component = static_cast<Component*>(m_Builder.Create(classID));
        AddComponentToList(*gameObject, *component);
        component->Reset();
        // Counted after Reset and before PostReset, so that whatever exceeds it came from
        // PostReset.
        const int listed = gameObject->GetComponentCount();
        component->PostReset();
        // The description lists every component: one that PostReset added at run time's rule
        // (the particle system's renderer) belongs to no file and goes again.
        while (gameObject->GetComponentCount() > listed)
        {
            // Taken from the end, and detached before it is destroyed so that the list keeps no
            // pointer to a dead object.
            Component* added = gameObject->GetComponentAtIndex(gameObject->GetComponentCount() - 1);
            DetachComponentAt(*gameObject, gameObject->GetComponentCount() - 1);
            DestroyObjectNow(added);
        }
        m_Builder.Place(file, *component);
        return component;
    };
    // Attached before the listed components, so it comes ahead of them. When one is listed,
    // transform stays null until the loop reaches it.
    if (!listsTransform)
        transform = static_cast<Transform*>(attach(kClassTransform));
    if (components != nullptr)
    {
        static const std::vector<const char*> kKeys = DescriptionKeys(DescriptionKind::kComponents, {"class", "id", "fields"});
        for (size_t i = 0; i < components->size(); ++i)
        {
            // Hides the parameter: from here to the end of the loop body, description is the
            // component's.
            const json& description = (*components)[i];
            const std::string componentPath = ElementPath(path + ".components", i);
            if (!description.is_object())
            {
                m_Builder.Error(componentPath, "expected an object describing a component");
                continue;
            }
            m_Builder.CheckKeys(description, kKeys, componentPath);
            const int classID = m_Builder.ClassOf(description, componentPath);
            if (classID < 0)
                continue;
            if (!IsDerivedFromClassID(classID, kClassComponent))
            {
                m_Builder.Error(componentPath + ".class", "'" + ClassNameOfID(classID) + "' is not a component");
                continue;
            }
            // The first Transform sets transform, so a second one in the list is refused here
            // before it is made.
            if (classID == kClassTransform && transform != nullptr)
            {
                m_Builder.Error(componentPath + ".class", "a game object has one Transform");
                continue;
            }
            Component* component = attach(classID);
            if (classID == kClassTransform)
                transform = static_cast<Transform*>(component);
            m_Builder.SetLabel(*component, description, componentPath);
            m_Builder.TakeFields(*component, description, componentPath);
            for (const DescriptionKind* kind : GetDescriptionKinds(DescriptionKind::kComponents))
            {
                // kKeys is made for the component kinds as a whole, so a key that belongs to
                // another class is caught here and reported with its kind's own text.
                auto value = description.find(kind->key);
                if (value == description.end())
                    continue;
                if (classID == kind->classID)
                    kind->build(m_Builder, *component, *value, description, file, componentPath);
                else
                    m_Builder.Error(componentPath + "." + kind->key, kind->otherClassError);
            }
        }
    }

    // The root has a null parent and skips this. A refusal is only reported: the game object is
    // still returned, and its children are built.
    if (parent != nullptr && transform != nullptr && !transform->SetParent(parent, false))
        m_Builder.Error(path, "the game object could not be put under its parent");
    return gameObject;
}
