// ProceduralMaterial and ProceduralTexture from C#: input values by name, descriptions, the
// generated textures and GetPixels32's blocks.
#include "Runtime/Mono/ScriptHostTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Runtime/Procedural/ProceduralTestSupport.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
// The fixture wires an archive, a texture and a material together natively, and the tests hand
// their managed wrappers to scripts.
class ProceduralBindings : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        SetGfxDevice(&m_Device);
        m_Archive = Make<SubstanceArchive>(kClassSubstanceArchive);
        m_Archive->SetPackageData(ProceduralTest::TilesPackageBytes());
        m_Texture = Make<ProceduralTexture>(kClassProceduralTexture);
        // The identifier sits in the upper 32 bits and the lower half stays zero. The widening has
        // to come before the shift, because shifting a 32-bit value by 32 is undefined.
        m_Texture->SetSubstanceTextureUID(uint64_t(ProceduralTest::kChecker) << 32);
        m_Texture->SetFormat(1);
        m_Texture->SetType(1);
        m_Texture->SetName("output100");
        m_Material = Make<ProceduralMaterial>(kClassProceduralMaterial);
        m_Material->SetName("tiles");
        m_Material->SetPackage(m_Archive);
        m_Material->GetInputs() = ProceduralTest::TilesInputs();
        m_Material->GetTextureReferences().push_back(PPtr<ProceduralTexture>(m_Texture));
        // Resolving comes last because it works on the package, inputs and texture references set
        // above.
        m_Material->ResolveReferences(0);
    }
    void TearDown() override
    {
        // Going backwards destroys the material before the texture and archive it refers to.
        // Looking objects up by ID skips those that are already gone.
        for (auto at = m_Made.rbegin(); at != m_Made.rend(); ++at)
            if (Object* object = FindObjectByInstanceID(*at))
                DestroyObjectNow(object);
        // The device is a member of the fixture, so the global pointer to it is cleared after the
        // objects are destroyed and before the member itself goes.
        SetGfxDevice(nullptr);
        ScriptHostTest::TearDown();
    }
    // The class ID has to match T, because the cast is unchecked. The new object's ID is recorded
    // here, so TearDown destroys it without further work in the test.
    template<class T>
    T* Make(int classID)
    {
        auto* object = static_cast<T*>(CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault));
        object->Reset();
        m_Made.push_back(object->GetInstanceID());
        return object;
    }
    // The vector is taken by value, which keeps the argument array alive for the whole call.
    std::string Call(const char* signature, std::vector<void*> arguments)
    {
        return InvokeForString((std::string("VezerTests.ProceduralCalls:") + signature).c_str(), arguments.data());
    }

    ProceduralTest::UploadRecordingDevice m_Device;
    SubstanceArchive* m_Archive = nullptr;
    ProceduralTexture* m_Texture = nullptr;
    ProceduralMaterial* m_Material = nullptr;
    std::vector<int> m_Made;
};
} // namespace

TEST_F(ProceduralBindings, InputsAreReadAndWrittenByName)
{
    // Unlinked: values are stored at once (integers rounded, booleans 1 or 0).
    EXPECT_EQ(Call("Inputs(VezerEngine.ProceduralMaterial)", {ObjectToManagedWrapper(m_Material)}),
              "True False|0 1|3 0|0 -1|True|7 colourA|4 True|1 True True|True");
}

TEST_F(ProceduralBindings, GetPixels32GivesAtLeastOneElementAndTheReadableCopy)
{
    // The flag goes on before the rebuild, so the textures are generated while the material is
    // readable.
    m_Material->AddFlags(kProceduralReadable);
    m_Material->RebuildTexturesImmediately();
    // The script reads pixels of the generated texture, so the test stops here if generation
    // produced nothing.
    ASSERT_TRUE(m_Texture->HasBeenGenerated());
    ConsoleOutput output;
    EXPECT_EQ(Call("Pixels(VezerEngine.ProceduralTexture,VezerEngine.ProceduralMaterial)",
                   {ObjectToManagedWrapper(m_Texture), ObjectToManagedWrapper(m_Material)}),
              "1 4|255 255|1");
    // The message names the material, "tiles", although the pixels are asked of the texture
    // "output100".
    EXPECT_TRUE(output.Contains("The isReadable property of Substance tiles should be set to true")) << output.Text();
}
