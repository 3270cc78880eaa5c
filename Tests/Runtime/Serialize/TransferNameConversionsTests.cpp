/*
 * Fills the global rename tables of TransferNameConversions and checks what lookups give back.
 * Type renames lead from one name to several, while field renames lead from a class and a field to
 * a set of older names. The tables outlive a single test, so the fixture empties them around each
 * one, and a test registers its entries before it looks.
 */
#include "SerializeTestSupport.h"

#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

namespace
{
class TransferNameConversionsTest : public testing::Test
{
protected:
    void SetUp() override { ClearTransferNameConversions(); }
    void TearDown() override { ClearTransferNameConversions(); }

    std::vector<std::string> ExpectedNamesOf(const char* nameInData)
    {
        std::vector<std::string> names;
        auto range = TransferNameConversions::Get()->GetTypeRenames().equal_range(nameInData);
        for (auto it = range.first; it != range.second; ++it)
            names.push_back(it->second);
        return names;
    }
    std::vector<std::string> OldNamesOf(const char* className, const char* fieldName)
    {
        const auto& renames = TransferNameConversions::Get()->GetFieldRenames();
        auto it = renames.find({className, fieldName});
        // An unregistered pair gives an empty vector, so it fails a comparison instead of
        // dereferencing the end iterator.
        return it == renames.end() ? std::vector<std::string>() : std::vector<std::string>(it->second.begin(), it->second.end());
    }
};
} // namespace

TEST_F(TransferNameConversionsTest, TypeRenamesKeepEveryEntryInOrderUnderOneKey)
{
    RegisterTypeRenames();
    // Counts entries, not distinct keys: Vector3f alone accounts for two and Generic Mono for
    // three.
    EXPECT_EQ(TransferNameConversions::Get()->GetTypeRenames().size(), 28u);
    EXPECT_EQ(ExpectedNamesOf("Vector3f"), (std::vector<std::string>{"Vector2f", "Vector4f"}));
    EXPECT_EQ(ExpectedNamesOf("Generic Mono"), (std::vector<std::string>{"GUIStyle", "RectOffset", "GUIStyleState"}));
    // Keys compare as text, not as pointers.
    std::string key = "PPtr<FileTexture>";
    EXPECT_EQ(ExpectedNamesOf(key.c_str()), (std::vector<std::string>{"PPtr<Texture2D>", "PPtr<Texture>"}));
}

TEST_F(TransferNameConversionsTest, FieldRenamesAreSetsPerClassAndField)
{
    // The old name comes before the new one here, but lookups go by the new one. Registering the
    // pair twice must leave one old name.
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    EXPECT_EQ(OldNamesOf("Projector", "m_Orthographic"), std::vector<std::string>{"m_IsOrthoGraphic"});

    RegisterBuiltinFieldRenames("SkinnedMeshRenderer");
    RegisterBuiltinFieldRenames("MeshFilter");
    EXPECT_EQ(OldNamesOf("SkinnedMeshRenderer", "m_Mesh"), std::vector<std::string>{"m_LodMesh"});
    EXPECT_EQ(OldNamesOf("MeshFilter", "m_Mesh"), std::vector<std::string>{"m_LodMesh"});
    EXPECT_EQ(OldNamesOf("SkinnedMeshRenderer", "m_DisableAnimationWhenOffscreen"), std::vector<std::string>{"m_Animation"});
    // One class and field pair of Projector, two of SkinnedMeshRenderer and one of MeshFilter.
    EXPECT_EQ(TransferNameConversions::Get()->GetFieldRenames().size(), 4u);

    ClearTransferNameConversions();
    EXPECT_TRUE(TransferNameConversions::Get()->GetFieldRenames().empty());
}
