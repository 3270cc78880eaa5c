// GUI texts, textures and layers from scripts: colour bytes, the text's own material instance, the
// hit-test edges with and without a camera, the border copy, and a layer's hit test.
#include "Runtime/ExportGenerated/GUIElementBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
class ScriptGUIElementTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        GetCameraManager().SetWindowRect(Rectf(0, 0, 200, 100));
        GetGUIElementSet().Clear();
    }
    void TearDown() override
    {
        // The cameras and elements made here go with the test: a camera left behind would be one
        // of every later test's cameras.
        for (int id : m_Made)
            if (Object* object = FindObjectByInstanceID(id))
                DestroyObjectChecked(object, true);
        m_Made.clear();
        GetGUIElementSet().Clear();
        ScriptHostTest::TearDown();
    }
    GameObject& MakeObject(const char* name, const char* component)
    {
        GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", component, nullptr);
        m_Made.push_back(gameObject.GetInstanceID());
        return gameObject;
    }
    std::string Call(const char* method, Object* argument, std::string& log)
    {
        void* args[] = {argument != nullptr ? ObjectToManagedWrapper(argument) : nullptr};
        return CallQuietly(std::string("VezerTests.GUIElementCalls:") + method, argument != nullptr ? args : nullptr, log);
    }
    Camera& MakeCamera()
    {
        GameObject& gameObject = MakeObject("Camera", "Camera");
        Camera& camera = *GetComponent<Camera>(gameObject);
        camera.SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
        return camera;
    }

private:
    std::vector<int> m_Made;
};
} // namespace

TEST_F(ScriptGUIElementTest, TextColoursAreBytesAndTextureColoursFloats)
{
    std::string log;
    EXPECT_EQ("255,0,128,0;True;1.2,-0.3,0.5,2", Call("Colours()", nullptr, log)) << log;
}

TEST_F(ScriptGUIElementTest, ATextsMaterialIsItsOwnInstanceOfTheFontMaterial)
{
    Font* font = TextTest::MakeBoxFont();
    auto* material = static_cast<Material*>(CreateObjectOfClass(kClassMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    material->SetName("Box Material");
    font->m_DefaultMaterial = PPtr<Material>(material);
    std::string log;
    // Without a font of its own the text answers a font while the built-in one exists; here there is none.
    EXPECT_EQ("Box Material (Instance);True;True;False", Call("MaterialInstance(VezerEngine.Font)", font, log)) << log;
}

TEST_F(ScriptGUIElementTest, HitTestsTakeLeftAndBottomEdgesInAndMeasureAgainstTheCamera)
{
    Camera& camera = MakeCamera();
    std::string log;
    // Window 200 wide, camera 100: at viewport x 0.5 the rectangle starts at 110 or at 60.
    EXPECT_EQ("True,True,False,False,False;10,20,30,40;110,60;True", Call("HitTestEdges(VezerEngine.Camera)", &camera, log)) << log;
}

TEST_F(ScriptGUIElementTest, TheBorderIsACopyAndAssigningItBackSetsAllFour)
{
    GameObject& gameObject = MakeObject("Bordered", "GUITexture");
    GUITexture& texture = *GetComponent<GUITexture>(gameObject);
    texture.m_LeftBorder = 1;
    texture.m_RightBorder = 2;
    texture.m_TopBorder = 3;
    texture.m_BottomBorder = 4;
    std::string log;
    EXPECT_EQ("copied", Call("GetBorder(VezerEngine.GUITexture)", &texture, log)) << log;
    texture.m_LeftBorder = texture.m_RightBorder = texture.m_TopBorder = texture.m_BottomBorder = 9;
    EXPECT_EQ("NullReferenceException", Call("SetBorder(VezerEngine.GUITexture)", &texture, log)) << log;
    EXPECT_EQ(texture.m_LeftBorder, 1);
    EXPECT_EQ(texture.m_RightBorder, 2);
    EXPECT_EQ(texture.m_TopBorder, 3);
    EXPECT_EQ(texture.m_BottomBorder, 4) << "the null raised before any field changed";
}

TEST_F(ScriptGUIElementTest, ALayerFindsTheFrontElementAndNeverOneOnLayerTwo)
{
    Camera& camera = MakeCamera();
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    std::string log;
    EXPECT_EQ("made", Call("MakeLayerScene(VezerEngine.Camera)", &camera, log)) << log;
    GetGUIElementSet().ApplyPending();
    EXPECT_EQ("True,True,True,True", Call("HitLayer(VezerEngine.Camera)", &camera, log)) << log;
}
