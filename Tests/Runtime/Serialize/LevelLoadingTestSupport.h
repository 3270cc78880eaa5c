#pragma once

// Fixtures of the level-loading tests: the engine's real object classes (game objects, transforms,
// the built settings records and managers) plus stand-ins registered under the real class IDs for
// the managers and assets whose code is not in this tree (the script assembly manager among them),
// a test asset and a test component that record what happens to them, and a builder of data files.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

class Transform;
class AsyncOperation;

// Test-only class IDs, free in this binary.
enum LevelTestClassID
{
    kClassLevelTestAsset = 213,
    kClassLevelTestComponent = 214,
};

// What the test objects report, in order: "<name> awake <mode>", "<name> thread <thread name>",
// "<name> <message> <int argument>", "<class> awake <mode>" for the stand-in managers.
std::vector<std::string>& LevelEvents();
void LevelEvent(const std::string& line);
int CountLevelEvents(const std::string& line);

// An asset: m_Name, m_Value, m_Other.
class LevelTestAsset : public NamedObject
{
public:
    static constexpr int kClassID = kClassLevelTestAsset;
    LevelTestAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AwakeOnLoadingThread() override;
    DECLARE_OBJECT_SERIALIZE()

    int32_t m_Value = 0;
    PPtr<Object> m_Other;

    // Run by every test asset's awake on the loading thread, and on the main thread.
    static std::function<void(LevelTestAsset&)> s_OnLoadingThreadAwake;
    static std::function<void(LevelTestAsset&)> s_OnAwake;
};

// A component with a label that records its awakes and the engine messages "OnLevelWasLoaded" and
// "ShiftLightmapIndex".
class LevelTestComponent : public Component
{
public:
    static constexpr int kClassID = kClassLevelTestComponent;
    LevelTestComponent(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    DECLARE_OBJECT_SERIALIZE()

    std::string m_Label;
    PPtr<Object> m_Asset;
};

// A stand-in manager of a class whose code is not in this tree: one int, m_Value.
template<int ID, class Base>
class FakeManager : public Base
{
public:
    static constexpr int kClassID = ID;
    FakeManager(MemoryLabel label, ObjectCreationMode mode) : Base(label, mode) {}
    int GetClassID() const override { return ID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override { LevelEvent(ClassNameOfID(ID) + " awake " + std::to_string(int(mode))); }

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer) { transfer.Transfer(m_Value, "m_Value"); }
    void TransferWrite(BinaryWriteTransfer& transfer) override { Transfer(transfer); }
    void TransferRead(BinaryReadTransfer& transfer) override { Transfer(transfer); }
    void TransferRemap(PPtrRemapTransfer& transfer) override { Transfer(transfer); }
    void TransferTypeTree(TypeTreeTransfer& transfer) override { Transfer(transfer); }

    int32_t m_Value = 0;
};

// A named asset of a class whose code is not in this tree (material, texture, font, script).
template<int ID>
class FakeAsset : public NamedObject
{
public:
    static constexpr int kClassID = ID;
    FakeAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return ID; }
    void TransferWrite(BinaryWriteTransfer& transfer) override { NamedObject::TransferWrite(transfer); }
    void TransferRead(BinaryReadTransfer& transfer) override { NamedObject::TransferRead(transfer); }
    void TransferRemap(PPtrRemapTransfer& transfer) override { NamedObject::TransferRemap(transfer); }
};

// Which file and path id will hold each object written by a set of builders.
class TestFileSet : public SerializedFileWriter::ObjectLocator
{
public:
    bool Locate(int32_t instanceID, std::string& pathName, int32_t& pathId) override;
    std::map<int32_t, std::pair<std::string, int32_t>> placed;
};

// One data file: live objects placed under path ids, written when asked.
class TestFileBuilder
{
public:
    TestFileBuilder(TestFileSet& set, const std::string& pathName) : m_Set(set), m_PathName(pathName), m_Writer(&set) {}
    void Add(int32_t pathId, Object& object);
    // A game object, its components in order and, depth first, its children's, from firstPathId;
    // answers the next free path id.
    int32_t AddGameObjectTree(int32_t firstPathId, GameObject& gameObject);
    bool Write(const std::string& filePath) { return m_Writer.WriteToFile(filePath); }

private:
    TestFileSet& m_Set;
    std::string m_PathName;
    SerializedFileWriter m_Writer;
};

// A new object of the class (run-time instance ID, reset), or none.
template<class T>
T* MakeObject()
{
    Object* object = CreateObjectOfClass(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object != nullptr)
        object->Reset();
    return static_cast<T*>(object);
}

// The data files of one test, made from live objects: each object goes into its file under the next
// path id (from 1) when added; WriteAll writes every file (references to objects of other files
// become external references), then destroys every run-time object: write the data before
// building a live scene.
class TestData
{
public:
    explicit TestData(const std::string& folder) : m_Folder(folder) {}
    // A test game object (game object, Transform, test component) under the parent.
    GameObject& AddGameObject(const std::string& file, const std::string& label, GameObject* parent = nullptr);
    // A new object of the class, reset, placed under the next path id (or the one given).
    template<class T>
    T& Add(const std::string& file, int32_t pathId = 0)
    {
        T* object = MakeObject<T>();
        Place(file, *object, pathId);
        return *object;
    }
    void Place(const std::string& file, Object& object, int32_t pathId = 0);
    bool WriteAll();

private:
    struct File
    {
        std::vector<std::pair<int32_t, Object*>> objects;
        int32_t next = 1;
    };
    std::string m_Folder;
    std::map<std::string, File> m_Files;
};

// A live, active game object with a Transform and a LevelTestComponent of the label, under the parent.
GameObject& MakeTestGameObject(const std::string& label, Transform* parent = nullptr);
Transform& TransformOf(GameObject& gameObject);
LevelTestComponent* TestComponentOf(GameObject& gameObject);
// The live game objects whose test component has the label.
std::vector<GameObject*> FindTestGameObjects(const std::string& label);
// Destroys every object made at run time (negative instance ID).
void DestroyRunTimeObjects();

// Each test: a folder of its own that is the current directory, a fresh persistent manager, empty
// manager slots. Everything alive is destroyed at the end.
class LevelLoadingTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& name) const { return m_Folder + name; }
    // Runs the player's per-frame step of the loader (once).
    static void Frame();
    // Frames until the operation is done (at most the count); answers the frames run.
    static int FramesUntilDone(AsyncOperation& operation, int maximum = 2000);

    std::string m_Folder;
    std::string m_PreviousDirectory;
};
