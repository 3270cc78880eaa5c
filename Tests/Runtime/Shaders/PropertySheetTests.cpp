// Property names and sheets: interned IDs with the built-in kinds tagged, and lookups that fall back
// from the sheet to the global sheet, with the device's own values for built-in properties.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/GfxDevice/FakeGfxDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

TEST(FastPropertyName, NamesInternOnceAndBuiltinsCarryTheirKind)
{
    const FastPropertyName a("_SheetTestColor"), b("_SheetTestColor"), c("_SheetTestOther");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_FALSE(a.IsBuiltin());
    EXPECT_EQ("_SheetTestOther", c.GetName());

    struct Case
    {
        const char* name;
        int tag;
        int index;
    };
    const Case builtins[] = {
        {"vezer_LightColor0", FastPropertyName::kBuiltinVectorTag, 0},
        {"_glesFogParams", FastPropertyName::kBuiltinVectorTag, kBuiltinVecFogParams},
        {"glstate_light1_diffuse", FastPropertyName::kBuiltinVectorTag, 1}, // an alias
        {"glstate_matrix_projection", FastPropertyName::kBuiltinMatrixTag, 1},
        {"white", FastPropertyName::kBuiltinTextureTag, 0},
    };
    for (const Case& builtin : builtins)
    {
        const FastPropertyName name(builtin.name);
        // The kind is held in the tag bits and the position in the bits below, so both can be read
        // from the integer without looking up the name.
        EXPECT_EQ(builtin.tag | builtin.index, name.index) << builtin.name;
        EXPECT_TRUE(name.IsBuiltin());
    }
    // An alias shares the ID of the main name, so asking for the name gives the main one and not
    // the text passed in.
    EXPECT_EQ("vezer_LightColor1", FastPropertyName("glstate_light1_diffuse").GetName());
    EXPECT_EQ("<noninit>", FastPropertyName().GetName());
}

TEST(PropertySheet, LookupsFallBackToTheGlobalSheetAndTheDevice)
{
    FakeGfxDevice device;
    SetGfxDevice(&device);
    // Built-in vectors live in the device's parameter block and not in a sheet, so a device must
    // be installed before one is looked up.
    device.GetBuiltinParamValues().vectors[kBuiltinVecFogColor][2] = 0.75f;

    const FastPropertyName own("_SheetOwn"), global("_SheetGlobal"), missing("_SheetMissing");
    const float one[4] = {1, 2, 3, 4}, two[4] = {5, 6, 7, 8};
    PropertySheet sheet;
    sheet.SetVector(own, one);
    GetGlobalProperties().SetVector(global, two);
    GetGlobalProperties().SetVector(own, two); // the sheet's own value wins

    struct Case
    {
        FastPropertyName name;
        PropertySheet::Source source;
        float x;
    };
    const Case cases[] = {
        {own, PropertySheet::kSourceSheet, 1},
        {global, PropertySheet::kSourceGlobal, 5},
        {missing, PropertySheet::kSourceNotFound, 0},
        {FastPropertyName(), PropertySheet::kSourceInvalid, 0},
    };
    for (const Case& c : cases)
    {
        // Filled with 9 beforehand, so the cases that find nothing prove that the lookup writes
        // zeros instead of leaving the caller's array alone.
        float value[4] = {9, 9, 9, 9};
        EXPECT_EQ(c.source, sheet.GetVector(c.name, value)) << c.name.index;
        EXPECT_EQ(c.x, value[0]);
    }
    float fog[4] = {};
    EXPECT_EQ(PropertySheet::kSourceBuiltin, sheet.GetVector(FastPropertyName("_glesFogColor"), fog));
    EXPECT_EQ(0.75f, fog[2]);

    // By name, as programs read them; a missing matrix is the identity.
    float matrix[16] = {};
    // False reports the miss, but the array is still filled with the identity, so a caller that
    // ignores the result gets a usable matrix.
    EXPECT_FALSE(sheet.GetMatrix(std::string("_SheetMissing"), matrix));
    EXPECT_EQ(1.0f, matrix[15]);
    EXPECT_TRUE(sheet.GetVector(std::string("_SheetGlobal"), fog));

    // Texture environments: the sheet's, else the global sheet's.
    GetGlobalProperties().SetTexture(FastPropertyName("_SheetTex"), 77, kTexDim2D);
    ASSERT_NE(nullptr, sheet.FindTexEnv(FastPropertyName("_SheetTex")));
    EXPECT_EQ(77u, sheet.FindTexEnv(FastPropertyName("_SheetTex"))->GetTexture());
    // GetTexEnv looks in this sheet alone, while FindTexEnv goes on to the global sheet. Code that
    // wants to change an environment should not mix them up.
    EXPECT_EQ(nullptr, sheet.GetTexEnv(FastPropertyName("_SheetTex")));

    // Both are global state, and the device is a local that dies with this test, so neither may
    // stay behind.
    GetGlobalProperties().Clear();
    SetGfxDevice(nullptr);
}

TEST(MaterialPropertyBlock, RecordsPointIntoTheValuesInTheOrderAdded)
{
    MaterialPropertyBlock block;
    const float vector[4] = {1, 2, 3, 4};
    float matrix[16] = {};
    matrix[5] = 7;
    const FastPropertyName f("_BlockF"), v("_BlockV"), m("_BlockM");
    block.AddFloat(f, 0.5f);
    block.AddVector(v, vector);
    block.AddFloat(f, 0.25f); // a second record, not a replacement
    const auto& properties = block.GetProperties();
    ASSERT_EQ(3u, properties.size());
    // Offsets count floats, not bytes: the first float is at 0, the vector at 1, and the second
    // float at 1 + 4 = 5, which makes six floats in all.
    const struct
    {
        FastPropertyName name;
        int rows, columns, offset;
    } expected[] = {{f, 1, 1, 0}, {v, 1, 4, 1}, {f, 1, 1, 5}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(expected[i].name, properties[i].name);
        EXPECT_EQ(expected[i].rows, properties[i].rows);
        EXPECT_EQ(expected[i].columns, properties[i].columns);
        EXPECT_EQ(1, properties[i].arraySize);
        EXPECT_EQ(expected[i].offset, properties[i].offset);
    }
    EXPECT_EQ(6u, block.GetBuffer().size());
    EXPECT_EQ(0.5f, block.GetBuffer()[0]);
    // Index 3 is the third component of the vector that starts at 1.
    EXPECT_EQ(3.0f, block.GetBuffer()[3]);
    EXPECT_EQ(0.25f, block.GetBuffer()[5]);

    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
    block.AddMatrix(m, matrix);
    ASSERT_EQ(1u, block.GetProperties().size());
    // Clear empties the values along with the records, so offsets start at 0 again.
    EXPECT_EQ(0, block.GetProperties()[0].offset);
    EXPECT_EQ(16, block.GetProperties()[0].FloatCount());
    ASSERT_EQ(16u, block.GetBuffer().size());
    EXPECT_EQ(7.0f, block.GetBuffer()[5]);

    // A float array: rows x columns x array size floats.
    const float values[6] = {1, 2, 3, 4, 5, 6};
    // One row, two columns and three elements make 1 * 2 * 3 = 6 floats. They start behind the 16
    // of the matrix and end at index 21.
    block.AddProperty(v, values, 1, 2, 3);
    EXPECT_EQ(16, block.GetProperties()[1].offset);
    EXPECT_EQ(22u, block.GetBuffer().size());
    EXPECT_EQ(6.0f, block.GetBuffer()[21]);
}

#include "Runtime/Graphics/Texture.h"

#include <atomic>
#include <thread>
#include <vector>

TEST(FastPropertyName, InterningFromManyThreadsGivesOneIDPerName)
{
    constexpr int kThreads = 4, kNames = 200;
    std::vector<std::vector<int>> ids(kThreads, std::vector<int>(kNames));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &ids] {
            // The threads race on the same names in the shared table, but each writes only to its
            // own row of ids. The rows are sized before the first thread starts, so the results
            // need no lock.
            for (int i = 0; i < kNames; ++i)
                ids[size_t(t)][size_t(i)] = FastPropertyName(("_Threaded" + std::to_string(i)).c_str()).index;
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<int> distinct;
    for (int i = 0; i < kNames; ++i)
    {
        for (int t = 1; t < kThreads; ++t)
            EXPECT_EQ(ids[0][size_t(i)], ids[size_t(t)][size_t(i)]);
        distinct.insert(ids[0][size_t(i)]);
        EXPECT_EQ("_Threaded" + std::to_string(i), FastPropertyName(("_Threaded" + std::to_string(i)).c_str()).GetName());
    }
    // Equal IDs across threads would also come from a table that gave all names one ID, so the
    // number of distinct IDs is checked as well.
    EXPECT_EQ(size_t(kNames), distinct.size());
    FastPropertyName unknown;
    // An index that belongs to no interned name must give the placeholder and not read outside the
    // table.
    unknown.index = 0x3FFFFFF0;
    EXPECT_EQ("<noninit>", unknown.GetName());
}

namespace
{
// A 2D texture of a given size that uploads nothing.
class SheetTestTexture : public Texture
{
public:
    SheetTestTexture(int dimension, int width, int height)
        : Texture(kMemTexture, kCreateObjectDefault), m_Dimension(dimension), m_Width(width), m_Height(height)
    {
        // The handle depends on the width alone, so two textures of the same width would share it.
        m_TexID = TextureID(900 + width);
        SetTexelSize(1.0f / float(width), 1.0f / float(height));
    }
    int GetDimension() const override { return m_Dimension; }
    bool HasMipMap() const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }

private:
    int m_Dimension, m_Width, m_Height;
};

// Goes through GetVector, so a name missing from the sheet may be answered by the global sheet or
// the device. Use FindOwnVector where that matters.
std::array<float, 4> Vector(const PropertySheet& sheet, const char* name)
{
    std::array<float, 4> v{};
    sheet.GetVector(FastPropertyName(name), v.data());
    return v;
}
} // namespace

TEST(PropertySheet, TextureCompanionsFollowTextureScaleOffsetAndUVScale)
{
    FakeGfxDevice device;
    SetGfxDevice(&device);
    {
        // The inner block ends the sheet's and the texture's life while the device is still
        // installed. The texture, declared later, is destroyed first, and both names are unbound
        // from it before that.
        PropertySheet sheet;
        const FastPropertyName tex("_CompTex");
        SheetTestTexture texture(kTexDim2D, 64, 32);
        texture.SetUVScale(0.5f, 1.0f);
        sheet.SetTextureScale(tex, 2.0f, 3.0f);
        sheet.SetTextureOffset(tex, 0.25f, 0.5f);
        sheet.SetTexture(tex, &texture);
        // "_ST" holds the scale times the texture's UV scale, then the offset: 2 * 0.5 = 1 and 3 *
        // 1 = 3. The offset is not multiplied.
        EXPECT_EQ((std::array<float, 4>{1.0f, 3.0f, 0.25f, 0.5f}), Vector(sheet, "_CompTex_ST"));
        // One over width and height, then width and height themselves.
        EXPECT_EQ((std::array<float, 4>{1.0f / 64, 1.0f / 32, 64, 32}), Vector(sheet, "_CompTex_TexelSize"));
        ASSERT_EQ(1u, texture.GetTexEnvUsers().size());

        // The texture pushes a new UV scale into the environment and its "_ST".
        texture.SetUVScale(0.25f, 0.5f);
        // Tells the environments in the user list. The factor is applied to the scale that was
        // set, not to the last product: 2 * 0.25 = 0.5 and 3 * 0.5 = 1.5.
        texture.NotifyUVScaleChanged();
        EXPECT_EQ((std::array<float, 4>{0.5f, 1.5f, 0.25f, 0.5f}), Vector(sheet, "_CompTex_ST"));
        EXPECT_TRUE(sheet.IsOwnerChanged());

        // Unbinding leaves the user list and keeps the placement.
        sheet.SetTexture(tex, static_cast<Texture*>(nullptr));
        EXPECT_TRUE(texture.GetTexEnvUsers().empty());
        // With no texture the UV factor drops out and the plain scale of 2, 3 returns, so the
        // scale must be stored apart from the product.
        EXPECT_EQ((std::array<float, 4>{2.0f, 3.0f, 0.25f, 0.5f}), Vector(sheet, "_CompTex_ST"));
        EXPECT_EQ((std::array<float, 4>{1, 1, 1, 1}), Vector(sheet, "_CompTex_TexelSize"));

        // A companion named like a built-in vector writes the device's value, not the sheet.
        sheet.SetTexture(FastPropertyName("white"), &texture);
        EXPECT_EQ(nullptr, sheet.FindOwnVector(FastPropertyName("white_TexelSize")));
        int builtin = -1;
        ASSERT_TRUE(FindBuiltinVectorProperty("white_TexelSize", builtin));
        // Index 2 is the width, 64.
        EXPECT_EQ(64.0f, device.GetBuiltinParamValues().vectors[builtin][2]);
        sheet.SetTexture(FastPropertyName("white"), static_cast<Texture*>(nullptr));
    }
    SetGfxDevice(nullptr);
}

TEST(PropertySheet, CopiesOwnTheirEnvironmentsAndCompanions)
{
    SheetTestTexture texture(kTexDim2D, 16, 16);
    // Sheets are reference counted and given up through ReleasePropertySheet, hence made with new
    // here.
    auto* original = new PropertySheet();
    const FastPropertyName tex("_CopyTex"), color("_CopyColor");
    original->SetTexture(tex, &texture);
    original->SetVectorComponents(color, 1, 0, 0, 1);
    original->AddColorProperty(color);
    original->SetBuffer(FastPropertyName("_CopyBuffer"), 7);

    auto* copy = new PropertySheet(*original);
    // The copy begins with a count of its own and takes nothing over from the original's.
    EXPECT_EQ(1, copy->GetRefCount());
    EXPECT_TRUE(copy->IsColorProperty(color));
    EXPECT_EQ(7u, copy->GetBuffer(FastPropertyName("_CopyBuffer")));
    EXPECT_EQ(2u, texture.GetTexEnvUsers().size()) << "the copy joins the texture's users";
    // A copied environment must point back to the copy. If it still named the original, the scale
    // change below would update the wrong sheet's "_ST".
    EXPECT_EQ(copy, copy->GetTexEnv(tex)->GetOwnerSheet());
    copy->SetTextureScale(tex, 4.0f, 4.0f);
    EXPECT_EQ(4.0f, Vector(*copy, "_CopyTex_ST")[0]);
    EXPECT_EQ(1.0f, Vector(*original, "_CopyTex_ST")[0]);

    copy->AddRef();
    // The count goes from 1 to 2 and back to 1, so Release says false. The call after it drops the
    // last reference, the copy dies, and its environment leaves the texture's user list.
    EXPECT_FALSE(copy->Release());
    ReleasePropertySheet(copy);
    EXPECT_EQ(1u, texture.GetTexEnvUsers().size());
    ReleasePropertySheet(original);
    EXPECT_TRUE(texture.GetTexEnvUsers().empty());
    // A missing buffer reads the shared zero.
    PropertySheet empty;
    EXPECT_EQ(0u, empty.GetBuffer(FastPropertyName("_CopyNoBuffer")));
}

TEST(PropertySheet, MatrixStoreComponentsAndLerp)
{
    PropertySheet sheet;
    const FastPropertyName m("_StoreMatrix");
    float sixteen[16] = {}, twenty[20] = {};
    sixteen[0] = 1;
    twenty[19] = 5;
    sheet.SetMatrix(m, 16, sixteen);
    const size_t once = sheet.GetMemorySize();
    sheet.SetMatrix(m, 16, sixteen);
    EXPECT_EQ(once, sheet.GetMemorySize()) << "an equal write reuses the region";
    int count = 0;
    // Twenty floats don't fit the region of sixteen, so a new one is added at the end and the name
    // is pointed to it. Memory grows by all 20 floats, not by 4.
    sheet.SetMatrix(m, 20, twenty);
    const float* moved = sheet.GetMatrix(m, count);
    EXPECT_EQ(20, count);
    EXPECT_EQ(5.0f, moved[19]);
    EXPECT_EQ(once + 20 * sizeof(float), sheet.GetMemorySize()) << "the longer value moves; the old floats stay";

    // A vector that doesn't exist yet starts as zeros before the one component is written.
    sheet.SetVectorComponent(FastPropertyName("_StoreComponent"), 2, 5.0f);
    EXPECT_EQ((std::array<float, 4>{0, 0, 5, 0}), Vector(sheet, "_StoreComponent"));

    PropertySheet start, end;
    start.SetFloat(FastPropertyName("_LerpF"), 2.0f);
    start.SetVectorComponents(FastPropertyName("_LerpV"), 0, 0, 0, 4);
    end.SetVectorComponents(FastPropertyName("_LerpV"), 2, 2, 2, 0);
    sheet.LerpProperties(start, end, 0.5f);
    // _LerpF is missing from the end sheet and counts as 0 there, so halfway from 2 to 0 gives 1.
    // The vector's last component runs from 4 to 0 and gives 2.
    EXPECT_EQ(1.0f, *sheet.FindOwnFloat(FastPropertyName("_LerpF")));
    EXPECT_EQ((std::array<float, 4>{1, 1, 1, 2}), Vector(sheet, "_LerpV"));
    EXPECT_TRUE(sheet.HasProperty(FastPropertyName("_LerpF")));
    EXPECT_GT(sheet.GetMemorySize(), sizeof(PropertySheet));
}

TEST(PropertySheet, DrawingLookupsTellTheirSource)
{
    FakeGfxDevice device;
    SetGfxDevice(&device);
    PropertySheet sheet;
    PropertySheet& global = GetGlobalProperties();
    PropertySheet::Source source{};

    // Floats and vectors: sheet, global, built-in, invalid, default.
    sheet.SetFloat(FastPropertyName("_LookF"), 3.0f);
    global.SetFloat(FastPropertyName("_LookG"), 4.0f);
    EXPECT_EQ(3.0f, *LookupFloat(&sheet, FastPropertyName("_LookF"), &source));
    EXPECT_EQ(PropertySheet::kSourceSheet, source);
    EXPECT_EQ(4.0f, *LookupFloat(&sheet, FastPropertyName("_LookG"), &source));
    EXPECT_EQ(PropertySheet::kSourceGlobal, source);
    // Even an invalid or unknown name yields a pointer that can be read, to a zero value. Callers
    // that must tell a real zero from a missing one need the source.
    EXPECT_EQ(0.0f, *LookupFloat(&sheet, FastPropertyName(), &source));
    EXPECT_EQ(PropertySheet::kSourceInvalid, source);
    EXPECT_EQ(0.0f, LookupVector(&sheet, FastPropertyName("_LookNone"), &source)[3]);
    EXPECT_EQ(PropertySheet::kSourceNotFound, source);
    device.GetBuiltinParamValues().vectors[kBuiltinVecFogParams][1] = 6.0f;
    EXPECT_EQ(6.0f, LookupVector(&sheet, FastPropertyName("_glesFogParams"), &source)[1]);
    EXPECT_EQ(PropertySheet::kSourceBuiltin, source);

    // Matrices: an entry shorter than wanted is passed over.
    float two[2] = {8, 9}, four[4] = {1, 2, 3, 4};
    sheet.SetMatrix(FastPropertyName("_LookM"), 2, two);
    int count = 0;
    // The sheet's entry has 2 floats and 4 are wanted, so the identity answers, with 1 first and a
    // count of 4.
    EXPECT_EQ(1.0f, GetValueProperty(&sheet, FastPropertyName("_LookM"), 4, count, &source)[0]);
    EXPECT_EQ(PropertySheet::kSourceNotFound, source);
    EXPECT_EQ(4, count);
    global.SetMatrix(FastPropertyName("_LookM"), 4, four);
    EXPECT_EQ(2.0f, GetValueProperty(&sheet, FastPropertyName("_LookM"), 4, count, &source)[1]);
    EXPECT_EQ(PropertySheet::kSourceGlobal, source);
    // Asking for 2 makes the sheet's own entry long enough, and it wins over the global one again.
    EXPECT_EQ(8.0f, GetValueProperty(&sheet, FastPropertyName("_LookM"), 2, count, &source)[0]);
    EXPECT_EQ(PropertySheet::kSourceSheet, source);

    // Buffers: a zero handle counts as absent.
    sheet.SetBuffer(FastPropertyName("_LookB"), 0);
    global.SetBuffer(FastPropertyName("_LookB"), 12);
    EXPECT_EQ(12u, *LookupBuffer(&sheet, FastPropertyName("_LookB"), &source));
    EXPECT_EQ(PropertySheet::kSourceGlobal, source);

    // Texture environments: wrong dimension or nothing bound falls through to the global sheet,
    // then to the default environment of the wanted dimension.
    const FastPropertyName tex("_LookTex");
    sheet.SetTexture(tex, 21, kTexDimCUBE);
    // The sheet holds a cubemap and a 2D texture is wanted, so the result is the shared default
    // environment, never null.
    EXPECT_EQ(&GetDefaultTexEnv(kTexDim2D), LookupTexEnv(&sheet, tex, kTexDim2D, &source));
    EXPECT_EQ(PropertySheet::kSourceNotFound, source);
    EXPECT_EQ(21u, LookupTexEnv(&sheet, tex, kTexDimAny, &source)->GetTexture());
    EXPECT_EQ(PropertySheet::kSourceSheet, source);
    global.SetTexture(tex, 22, kTexDim2D);
    EXPECT_EQ(22u, LookupTexEnv(&sheet, tex, kTexDim2D, &source)->GetTexture());
    EXPECT_EQ(PropertySheet::kSourceGlobal, source);
    int dimension = 0, texGen = 0;
    GetTexEnvInfo(&sheet, tex, dimension, texGen);
    // This query takes no wanted dimension, so it reports the sheet's cubemap although a 2D
    // texture of that name is in the global sheet.
    EXPECT_EQ(int(kTexDimCUBE), dimension);
    GetTexEnvInfo(&sheet, FastPropertyName("_LookNoTex"), dimension, texGen);
    EXPECT_EQ(-1, dimension);
    EXPECT_EQ(-1, texGen);
    TexEnvData data;
    GetDefaultTexEnv(kTexDimCUBE).PrepareData(FastPropertyName(), nullptr, data);
    EXPECT_EQ(int(kTexDimCUBE), data.GetDimension());

    global.Clear();
    SetGfxDevice(nullptr);
}

#include "Common/TransferTestSupport.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"

TEST(FastPropertyName, StoredAsItsNameAndInternedWhenRead)
{
    FastPropertyName written("_StoredName");
    RecordTransferTest::MemorySink sink;
    BinaryWriteTransfer out;
    out.Init(sink, 0);
    out.Transfer(written, "m_Name");
    out.End();
    const RecordTransferTest::Bytes bytes = sink.Contents();
    // The text is stored and not the ID, since IDs are handed out as names are interned and may
    // differ from run to run.
    EXPECT_EQ(RecordTransferTest::Layout().String("_StoredName").bytes, bytes);

    RecordTransferTest::Bytes copy = bytes;
    uint8_t* blocks[] = {copy.data()};
    // The block size is one more than the data, so all of it lies in the single block.
    MemoryCacherReadBlocks source(blocks, copy.size(), copy.size() + 1);
    BinaryReadTransfer in;
    in.Init(source, 0, copy.size(), 0);
    FastPropertyName read;
    in.Transfer(read, "m_Name");
    EXPECT_EQ(copy.size(), in.End());
    EXPECT_EQ(written, read);
}

#include "Common/ConsoleOutput.h"

TEST(PropertySheet, MismatchedDimensionsAreLoggedTwiceAndStayBound)
{
    PropertySheet sheet;
    const FastPropertyName name("_DimensionTex");
    // Adding the environment by hand fixes its dimension as 2D, so the later SetTexture has a
    // declaration to disagree with.
    sheet.AddTexEnv(name, std::make_unique<TexEnv>("", "", kTexDim2D, kTexGenDisabled), nullptr);
    SheetTestTexture cube(kTexDimCUBE, 8, 8);
    {
        ConsoleOutput output;
        sheet.SetTexture(name, &cube);
        // One message comes without the property name and one with it. The capture ends with the
        // block, so the check for silence below can't see these.
        EXPECT_TRUE(output.Contains("Error assigning cubemap texture to 2D texture property: Dimensions must match"));
        EXPECT_TRUE(output.Contains("Error assigning cubemap texture to 2D texture property '_DimensionTex': Dimensions must match"));
    }
    // The mismatch is only reported: the cubemap is bound all the same.
    EXPECT_EQ(cube.GetTextureID(), sheet.GetTexEnv(name)->GetTexture());

    // A property declared "any" takes every dimension silently.
    const FastPropertyName any("_DimensionAny");
    sheet.AddTexEnv(any, std::make_unique<TexEnv>("", "", kTexDimAny, kTexGenDisabled), nullptr);
    ConsoleOutput quiet;
    sheet.SetTexture(any, &cube);
    EXPECT_FALSE(quiet.Contains("Dimensions must match"));
    // The cubemap was declared after the sheet and is destroyed before it, so both environments
    // let go of it here.
    sheet.SetTexture(name, static_cast<Texture*>(nullptr));
    sheet.SetTexture(any, static_cast<Texture*>(nullptr));
}
