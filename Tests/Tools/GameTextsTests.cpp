// The game's texts as its levels show them, in each language the settings offer: every button's
// caption inside its frame, and every quest's title from the language tables.
//
// The game's description is built and its levels loaded with the game's scripts. A button is a
// sliced sprite (its frame, as wide as its scale) with a collider, whose child label takes its
// caption from a language table (a LocalizedLabel beside the UILabel). Each caption is put into that very label and measured by it
// (the toolkit's printed size on the font the builder made, times the label's scale), so the width
// is the one the player sees; the texts are the language files the builder packs.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "DataBuilderTestSupport.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/WidgetContentCheck.h"

namespace
{
// The clear space a caption keeps from each side of its button, in the interface's units: the
// frame's outline is one unit wide, and a caption that reaches it reads as cut.
constexpr float kCaptionClearance = 3.0f;

const char kGameFolder[] = VEZER_SOURCE_DIR "/Tools/DataBuilder/game/";

std::string StringFieldOf(MonoObject* instance, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), name);
    MonoString* value = nullptr;
    if (field != nullptr)
        mono_field_get_value(instance, field, &value);
    return ManagedStringToStdString(value);
}

// A language table file of the game, key -> text (as the builder reads it).
std::map<std::string, std::string> ReadLanguageTable(const std::string& path)
{
    std::map<std::string, std::string> table;
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
    if (ReadTextFile(text, path) && ReadLanguageTableEntries(text, entries))
        for (auto& [key, value] : entries)
            table[key] = std::move(value);
    return table;
}

MonoBehaviour* BehaviourOfClass(GameObject& object, const char* className)
{
    for (int i = 0; i < object.GetComponentCount(); ++i)
        if (auto* behaviour = dynamic_cast<MonoBehaviour*>(object.GetComponentAtIndex(i)))
            if (behaviour->GetScriptClassName() == className && behaviour->GetInstance() != nullptr)
                return behaviour;
    return nullptr;
}

// "Root/.../Object", the way a reader finds the button in the level.
std::string PathOf(Transform& transform)
{
    std::string path = transform.GetGameObject().GetName();
    for (Transform* up = transform.GetParent(); up != nullptr; up = up->GetParent())
        path = std::string(up->GetGameObject().GetName()) + "/" + path;
    return path;
}

// The printed width of text in the label, in the label's own units (one unit the label's scale).
float PrintedWidth(MonoObject* label, const std::string& text)
{
    MonoClass* klass = mono_object_get_class(label);
    MonoMethod* setText = mono_class_get_method_from_name(klass, "SetText", 1);
    MonoMethod* relativeSize = mono_class_get_method_from_name(klass, "GetRelativeSize", 0);
    if (setText == nullptr || relativeSize == nullptr)
        return -1.0f;
    MonoObject* exception = nullptr;
    void* arguments[] = {StdStringToManagedString(text)};
    mono_runtime_invoke(setText, label, arguments, &exception);
    if (exception != nullptr)
        return -1.0f;
    MonoObject* size = mono_runtime_invoke(relativeSize, label, nullptr, &exception);
    if (exception != nullptr || size == nullptr)
        return -1.0f;
    return static_cast<const float*>(mono_object_unbox(size))[0];
}

struct Button
{
    std::string path;
    std::string key;
    std::string table;
    MonoObject* label = nullptr;
    float labelScale = 0;  // the label's scale in the button's units
    float width = 0;       // the button's width in its parent's units
};

class GameTextsTest : public DataBuilderFolderTest
{
protected:
    GameTextsTest() : DataBuilderFolderTest("gametexts_") {}

    // Builds the game and loads every object of its levels with the build's assemblies.
    bool LoadGame()
    {
        InitializeEngineForDataBuilder();
        if (!BuildDataFolderFromFile(std::string(kGameFolder) + "Game.json", m_Folder, m_Result))
            return false;
        InitPersistentManager(2);
        for (const std::string& name : m_Result.files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
        const std::string previous = GetCurrentDirectory();
        SetCurrentDirectory(std::string(VEZER_BUILD_DIR) + "/Data");
        auto* manager = dynamic_cast<MonoManager*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("mainData", kMonoManagerSlot + 1)));
        SetCurrentDirectory(previous);
        if (manager == nullptr)
            return false;
        for (const std::string& name : m_Result.files)
        {
            if (name.rfind("level", 0) != 0)
                continue;
            SerializedFile* file = GetPersistentManager().GetStreamByName(name);
            if (file == nullptr)
                return false;
            std::vector<int32_t> ids;
            file->GetLoadablePathIds(ids);
            for (int32_t id : ids)
                if (auto* object = dynamic_cast<GameObject*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId(name, id))))
                    m_Objects.push_back(object);
        }
        return true;
    }

    std::vector<Button> Buttons()
    {
        std::vector<Button> buttons;
        for (GameObject* object : m_Objects)
        {
            MonoBehaviour* localized = BehaviourOfClass(*object, "LocalizedLabel");
            MonoBehaviour* label = BehaviourOfClass(*object, "UILabel");
            Transform* transform = GetTransformOf(*object);
            if (localized == nullptr || label == nullptr || transform == nullptr || transform->GetParent() == nullptr)
                continue;
            Transform& frame = *transform->GetParent();
            if (GetComponent<BoxCollider>(frame.GetGameObject()) == nullptr || BehaviourOfClass(frame.GetGameObject(), "UINineSliceSprite") == nullptr)
                continue;
            Button button;
            button.path = PathOf(frame);
            button.key = StringFieldOf(localized->GetInstance(), "textKey");
            button.table = StringFieldOf(localized->GetInstance(), "tableName");
            button.label = label->GetInstance();
            button.labelScale = transform->GetLocalScale().x * frame.GetLocalScale().x;
            button.width = frame.GetLocalScale().x;
            buttons.push_back(button);
        }
        return buttons;
    }

    // The language table "<language>_<table>" as the builder packs it, read once.
    const std::map<std::string, std::string>& Table(const std::string& language, const std::string& table)
    {
        const std::string name = language + "_" + table;
        if (m_Tables.count(name) == 0)
            m_Tables[name] = ReadLanguageTable(std::string(kGameFolder) + "Languages/" + name + ".txt");
        return m_Tables[name];
    }

    // The language codes the settings' language buttons ask for.
    std::vector<std::string> OfferedLanguages()
    {
        std::set<std::string> codes;
        for (GameObject* object : m_Objects)
            if (MonoBehaviour* finder = BehaviourOfClass(*object, "ParentFinder"))
                if (StringFieldOf(finder->GetInstance(), "methodName") == "RequestLanguage")
                    codes.insert(StringFieldOf(finder->GetInstance(), "stringArgument"));
        return {codes.begin(), codes.end()};
    }

    DataBuildResult m_Result;
    std::vector<GameObject*> m_Objects;
    std::map<std::string, std::map<std::string, std::string>> m_Tables;
};
} // namespace

TEST_F(GameTextsTest, EveryButtonsCaptionFitsItsButtonInEveryLanguage)
{
    ASSERT_TRUE(LoadGame()) << testing::PrintToString(m_Result.errors);
    const std::vector<std::string> languages = OfferedLanguages();
    // English and German at least; a language the settings gain is checked with them.
    ASSERT_GE(languages.size(), 2u);
    const std::vector<Button> buttons = Buttons();
    // The game's captioned buttons (menus, windows, the fight's commands, the place's facilities):
    // a few dozen; none would mean the walk found nothing.
    ASSERT_GT(buttons.size(), 20u);
    for (const std::string& language : languages)
        for (const Button& button : buttons)
        {
            const std::map<std::string, std::string>& table = Table(language, button.table);
            const auto text = table.find(button.key);
            if (text == table.end())
            {
                ADD_FAILURE() << button.path << " (" << language << "): no text '" << button.key << "' in " << language << "_" << button.table;
                continue;
            }
            const float printed = PrintedWidth(button.label, text->second);
            ASSERT_GT(printed, 0.0f) << button.path << ": the label measured nothing";
            const float width = printed * button.labelScale;
            EXPECT_LE(width, button.width - 2 * kCaptionClearance)
                << button.path << " (" << language << "): \"" << text->second << "\" is " << width << " wide in a button " << button.width
                << " wide";
        }
}

// A quest's title comes from the quests' table under "<quest's object name>.title"; without it the
// log shows the content's fixed (English) title in every language.
TEST_F(GameTextsTest, EveryQuestsTitleIsInEachLanguagesTable)
{
    ASSERT_TRUE(LoadGame()) << testing::PrintToString(m_Result.errors);
    std::set<std::string> quests;
    for (GameObject* object : m_Objects)
    {
        MonoBehaviour* quest = BehaviourOfClass(*object, "Quest");
        if (quest == nullptr)
            continue;
        quests.insert(object->GetName());
        const std::string key = std::string(object->GetName()) + ".title";
        for (const std::string& language : OfferedLanguages())
            EXPECT_EQ(Table(language, "Quests").count(key), 1u) << "no '" << key << "' in " << language << "_Quests";
    }
    // The campaign's hunt and its road home (a level may repeat them).
    EXPECT_EQ(quests, (std::set<std::string>{"Final", "Hunt"}));
}
