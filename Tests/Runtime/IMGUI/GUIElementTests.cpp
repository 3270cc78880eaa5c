// The retained GUI elements through a camera's GUI layer on the OpenGL ES 2.0 device, read back in
// pixels: requests that wait for the next draw, the order by local z, the culling layers and the
// never-hit layer 2, the screen rectangles of textures and texts, the nine cells of a bordered
// texture, and the font and material a text falls back to.
#include "Common/ConsoleOutput.h"
#include "GUIDrawTestSupport.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/GUILayerRenderer.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Draws GUI elements into a 16 x 16 surface and compares rows of pixels, written as letters, with
// expected strings. The fixture makes a camera with a GUI layer, and its helpers build textures
// and elements that it tracks and destroys at the end of the test. Draw renders the layer directly
// and applies waiting enable and disable requests, while HitAt asks the same layer which element
// is under a point. The element set, the window rectangle and the text cache are shared by the
// process, so tests clear or set them. The log lines kept here serve the fallback test, which
// counts a message.
std::vector<std::string>& Logged()
{
    static std::vector<std::string> lines;
    return lines;
}

// The log handler is passed as a plain function, which cannot capture anything, so the lines go to
// a static list.
void RecordLog(const char* message, const char*, int) { Logged().push_back(message); }

class GUIElementGLES20Test : public GUIDrawTest
{
protected:
    void SetUp() override
    {
        GUIDrawTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code below would run with no usable device.
        if (HasFatalFailure())
            return;
        // The window matches the surface, so a normalised position maps straight to its pixels:
        // 0.25 is pixel 4.
        GetCameraManager().SetWindowRect(Rectf(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize));
        GetGUIElementSet().Clear();
        m_Camera = &MakeCamera();
    }
    void TearDown() override
    {
        // Game objects go before the textures, fonts and materials that their components use, and
        // the base class, which deals with the device, comes last.
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectChecked(gameObject);
        m_GameObjects.clear();
        // Assets are kept by ID, not by pointer, so one that is already gone is skipped.
        for (int id : m_Assets)
            if (Object* asset = FindObjectByInstanceID(id))
                DestroyObjectNow(asset);
        m_Assets.clear();
        GetGUIElementSet().Clear();
        GUIDrawTest::TearDown();
    }

    // Hands the object over to TearDown, which destroys it by pointer; a test must not destroy a
    // tracked object itself.
    GameObject& Track(GameObject& gameObject)
    {
        m_GameObjects.push_back(&gameObject);
        return gameObject;
    }

    Camera& MakeCamera()
    {
        GameObject& gameObject = Track(CreateGameObjectWithComponents("Camera", "Transform", "Camera", "GUILayer", nullptr));
        return *GetComponent<Camera>(gameObject);
    }
    GUILayer& Layer() { return *GetComponent<GUILayer>(m_Camera->GetGameObject()); }

    // A 4 x 4 texture of one colour, point sampled.
    Texture2D& Solid(uint8_t r, uint8_t g, uint8_t b)
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        m_Assets.push_back(texture->GetInstanceID());
        texture->Reset();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a reference.
        EXPECT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
        uint8_t* texels = texture->GetRawImageData();
        for (int i = 0; i < 16; ++i)
        {
            texels[i * 4 + 0] = r;
            texels[i * 4 + 1] = g;
            texels[i * 4 + 2] = b;
            texels[i * 4 + 3] = 255;
        }
        texture->SetFilterMode(kTexFilterNearest);
        // The upload follows the writes, since they change only the copy in memory.
        texture->UploadImageData();
        return *texture;
    }

    // A texture element of no scale at (x, y, z) whose pixel inset is the rectangle (y up).
    GUITexture& Element(Texture2D& texture, const Rectf& inset, float z = 0.0f, uint32_t layer = 0, Vector3f position = Vector3f(0, 0, 0))
    {
        GameObject& gameObject = Track(CreateGameObjectWithComponents("Element", "Transform", nullptr));
        gameObject.SetLayer(layer);
        Transform* transform = GetTransformOf(gameObject);
        // The depth comes from the z parameter; the z of the position argument is not used.
        transform->SetLocalPosition(Vector3f(position.x, position.y, z));
        // With no scale in x and y the element has no size of its own, so the pixel inset alone
        // gives its rectangle.
        transform->SetLocalScale(Vector3f(0, 0, 1));
        auto* element = static_cast<GUITexture*>(CreateObjectOfClass(kClassGUITexture, 0, kMemBaseObject, kCreateObjectDefault));
        element->Reset();
        element->m_PixelInset = inset;
        element->SetColor(ColorRGBAf(1, 1, 1, 1));
        element->SetTexture(&texture);
        // Attached last, when the inset, colour and texture are already in place.
        AttachComponent(gameObject, *element);
        return *element;
    }

    // 'R', 'G', 'B' or '.' (black) at screen pixel (x, y) from the bottom left.
    char At(int x, int y) const
    {
        // The pixel is packed with red in the top byte, then green and blue; the lowest byte is
        // not looked at.
        const uint32_t p = m_Surface.Pixel(x, y);
        const int r = int(p >> 24), g = int((p >> 16) & 0xFF), b = int((p >> 8) & 0xFF);
        if (r > 200 && g < 50 && b < 50)
            return 'R';
        if (g > 200 && r < 50 && b < 50)
            return 'G';
        if (b > 200 && r < 50 && g < 50)
            return 'B';
        if (r < 50 && g < 50 && b < 50)
            return '.';
        // A blended or dim colour gives a character that no expected row contains, so the
        // comparison fails visibly.
        return '?';
    }
    std::string Row(int y) const
    {
        std::string row;
        for (int x = 0; x < GLES20TestSurface::kSize; ++x)
            row += At(x, y);
        return row;
    }
    GUIElement* HitAt(float x, float y) { return GUILayerHitTest(Layer(), Vector2f(x, y)); }
    void Draw()
    {
        ClearScreen();
        GUILayerRender(Layer());
    }

    Camera* m_Camera = nullptr;
    std::vector<GameObject*> m_GameObjects;
    std::vector<int> m_Assets;
};
} // namespace

TEST_F(GUIElementGLES20Test, RequestsWaitForTheNextDraw)
{
    GUITexture& flicker = Element(Solid(255, 0, 0), Rectf(0, 0, 8, 8));
    flicker.SetEnabled(false);
    EXPECT_EQ(nullptr, HitAt(2, 2)) << "nothing applied yet";
    Draw();
    EXPECT_EQ(Row(2), "................") << "enabled and disabled within one frame: never drawn";
    EXPECT_EQ(nullptr, HitAt(2, 2));

    GUITexture& shown = Element(Solid(0, 255, 0), Rectf(8, 0, 8, 8));
    Draw();
    EXPECT_EQ(Row(2), "........GGGGGGGG");
    EXPECT_EQ(&shown, HitAt(10, 2));
    shown.SetEnabled(false);
    EXPECT_EQ(&shown, HitAt(10, 2)) << "disabled after the last draw: hit until the next one";
    Draw();
    EXPECT_EQ(Row(2), "................");
    EXPECT_EQ(nullptr, HitAt(10, 2));

    // A camera whose GUI layer is off draws no elements; the installed renderer draws the enabled one.
    GUILayerRenderer* previous = GetGUILayerRenderer();
    // The renderer is global, so the previous one is put back at the end of the test.
    SetGUILayerRenderer(&GetGUIElementLayerRenderer());
    shown.SetEnabled(true);
    Layer().SetEnabled(false);
    // Draw would call the layer directly and pass by the camera, whose check of the enabled layer
    // is what matters here.
    ClearScreen();
    m_Camera->RenderGUILayer();
    EXPECT_EQ(Row(2), "................");
    Layer().SetEnabled(true);
    m_Camera->RenderGUILayer();
    EXPECT_EQ(Row(2), "........GGGGGGGG");
    SetGUILayerRenderer(previous);
}

// The two rectangles overlap on x 4 to 11. At z 2 blue covers red there; at z 0.5 red covers blue,
// which keeps only x 12 to 15.
TEST_F(GUIElementGLES20Test, TheElementFurthestForwardIsDrawnLastAndHit)
{
    GUITexture& back = Element(Solid(255, 0, 0), Rectf(0, 0, 12, 4), 1.0f);
    GUITexture& front = Element(Solid(0, 0, 255), Rectf(4, 0, 12, 4), 2.0f);
    Draw();
    EXPECT_EQ(Row(1), "RRRRBBBBBBBBBBBB");
    EXPECT_EQ(&front, HitAt(6, 1));
    EXPECT_EQ(&back, HitAt(2, 1));
    GetTransformOf(front.GetGameObject())->SetLocalPosition(Vector3f(0, 0, 0.5f));
    Draw();
    EXPECT_EQ(Row(1), "RRRRRRRRRRRRBBBB");
    EXPECT_EQ(&back, HitAt(6, 1));
    // Of equal depths the first of the set (the lower instance ID) is hit.
    GetTransformOf(front.GetGameObject())->SetLocalPosition(Vector3f(0, 0, 1.0f));
    EXPECT_EQ(back.GetInstanceID() < front.GetInstanceID() ? &back : &front, HitAt(6, 1));
}

TEST_F(GUIElementGLES20Test, CullingLayersChooseWhatIsDrawnAndLayerTwoIsNeverHit)
{
    // The mask holds every layer but 5. Layer 2 stays in it, so its element is drawn and misses
    // the hit test for another reason.
    m_Camera->SetCullingMask(~(1u << 5));
    GUITexture& culled = Element(Solid(255, 0, 0), Rectf(0, 0, 4, 4), 0.0f, 5);
    GUITexture& ignored = Element(Solid(0, 255, 0), Rectf(4, 0, 4, 4), 0.0f, 2);
    Draw();
    EXPECT_EQ(Row(1), "....GGGG........") << "layer 5 is culled, layer 2 drawn";
    EXPECT_EQ(nullptr, HitAt(1, 1));
    EXPECT_EQ(nullptr, HitAt(5, 1)) << "layer 2 never hit";
    ignored.GetGameObject().SetLayer(0);
    // No draw lies between the change of layer and this hit, so a new layer counts at once, unlike
    // a change of the enabled state.
    EXPECT_EQ(&ignored, HitAt(5, 1));
    culled.GetGameObject().SetLayer(0);
    EXPECT_EQ(&culled, HitAt(1, 1));
    // A point outside the camera's viewport hits nothing, though an element covers it.
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    EXPECT_EQ(nullptr, HitAt(12, 1));
    EXPECT_EQ(nullptr, HitAt(-1, 1));
}

TEST_F(GUIElementGLES20Test, TextureRectanglesFollowPositionScaleAndInset)
{
    // In the last row the size is 0.5 x 100 plus the inset's 4 and 6, so 54 by 56. The corner is
    // 25 - 25 + 2 = 2 across and 75 - 25 - 3 = 47 up.
    struct Case
    {
        Vector3f position, scale;
        Rectf inset, expected;
    };
    const Case cases[] = {
        {Vector3f(0.5f, 0.5f, 0), Vector3f(0, 0, 1), Rectf(-32, -32, 64, 64), Rectf(18, 18, 64, 64)},
        {Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf(0, 0, 0, 0), Rectf(0, 0, 100, 100)},
        {Vector3f(0.25f, 0.75f, 0), Vector3f(0.5f, 0.5f, 1), Rectf(2, -3, 4, 6), Rectf(2, 47, 54, 56)},
    };
    GUITexture& element = Element(Solid(255, 0, 0), Rectf(0, 0, 0, 0));
    Transform* transform = GetTransformOf(element.GetGameObject());
    for (const Case& c : cases)
    {
        transform->SetLocalPosition(c.position);
        transform->SetLocalScale(c.scale);
        element.m_PixelInset = c.inset;
        // The viewport starts at (40, 40), yet no expected corner includes it: the result is
        // relative to the viewport.
        const Rectf r = element.GetScreenRect(Rectf(40, 40, 100, 100));
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST_F(GUIElementGLES20Test, BordersStayOneTexelPerPixelAndAResizedTextureGetsANewSheet)
{
    // 4 x 4: a red ring around green.
    Texture2D& ring = Solid(0, 255, 0);
    uint8_t* texels = ring.GetRawImageData();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (x == 0 || y == 0 || x == 3 || y == 3)
            {
                // Red is set and green cleared; blue is already 0 and alpha 255 from Solid.
                texels[(y * 4 + x) * 4 + 0] = 255;
                texels[(y * 4 + x) * 4 + 1] = 0;
            }
    ring.UploadImageData();
    GUITexture& element = Element(ring, Rectf(2, 2, 12, 12));
    // A border of one texel stays one pixel wide at any size, and the 2 x 2 centre stretches over
    // the remaining 10 x 10 pixels.
    element.m_LeftBorder = element.m_RightBorder = element.m_TopBorder = element.m_BottomBorder = 1;
    Draw();
    EXPECT_EQ(Row(2), "..RRRRRRRRRRRR..");
    EXPECT_EQ(Row(3), "..RGGGGGGGGGGR..");
    EXPECT_EQ(Row(12), "..RGGGGGGGGGGR..");
    EXPECT_EQ(Row(13), "..RRRRRRRRRRRR..");
    // No borders: the whole texture stretched, its ring 3 pixels wide.
    element.m_LeftBorder = element.m_RightBorder = element.m_TopBorder = element.m_BottomBorder = 0;
    Draw();
    // The 12 pixels now share 4 texels, 3 pixels to a texel. Row 3 lies in the bottom texel row,
    // which is red, and row 6 in the next one, red only at its ends.
    EXPECT_EQ(Row(3), "..RRRRRRRRRRRR..");
    EXPECT_EQ(Row(6), "..RRRGGGGGGRRR..");

    // Held, so that the new sheet cannot take its address.
    PropertySheet* before = const_cast<PropertySheet*>(element.GetSheet());
    ASSERT_NE(nullptr, before);
    // This reference keeps the old sheet alive for the address comparison below and needs the
    // matching Release.
    before->AddRef();
    Draw();
    EXPECT_EQ(before, element.GetSheet()) << "the same size, the same sheet";
    // The same texture object changes its size, so the element can notice only by comparing sizes
    // when it draws, not by a new pointer.
    ASSERT_TRUE(ring.InitTexture(8, 8, kTexFormatRGBA32, 0, 1));
    ring.UploadImageData();
    Draw();
    EXPECT_NE(before, element.GetSheet()) << "a new size, a new sheet";
    before->Release();

    // Without a texture nothing draws.
    element.SetTexture(nullptr);
    Draw();
    EXPECT_EQ(Row(6), "................");
}

TEST_F(GUIElementGLES20Test, TextRectanglesPlaceTheAnchorPointOnWholePixels)
{
    Font* font = TextTest::MakeBoxFont();
    m_Assets.push_back(font->GetInstanceID());
    // Replaces the fixture's 16 x 16 window, so the position (0.5, 0.5) is now the pixel (240,
    // 160).
    GetCameraManager().SetWindowRect(Rectf(0, 0, 480, 320));
    GameObject& gameObject = Track(CreateGameObjectWithComponents("Text", "Transform", "GUIText", nullptr));
    GetTransformOf(gameObject)->SetLocalPosition(Vector3f(0.5f, 0.5f, 0));
    GUIText& text = *GetComponent<GUIText>(gameObject);
    text.SetFont(font->GetInstanceID());
    EXPECT_EQ(text.GetScreenRect(Rectf()), Rectf(0, 0, 0, 0)) << "an empty text has no rectangle";

    text.m_Text = "AB";
    // A fraction of a pixel that the snapping must drop: 240.4 becomes 240.
    text.m_PixelOffset = Vector2f(0.4f, 0);
    Rectf r = text.GetScreenRect(Rectf());
    EXPECT_EQ(r.x, 240.0f) << "anchor upper left at (240, 160), the text below it";
    EXPECT_EQ(r.y + r.height, 160.0f);
    EXPECT_EQ(r.width, 20.0f);
    // Centred on a text of odd width: the half width moves by whole pixels.
    text.m_Text = "A A";
    text.m_Anchor = 1;
    text.m_Alignment = 1;
    r = text.GetScreenRect(Rectf());
    // Two glyphs of 10 and a space of 5. Half of 25 is 12.5, so the left edge falls at 227.5 and
    // is expected at 228.
    EXPECT_EQ(r.width, 25.0f);
    EXPECT_EQ(r.x, std::floor(240.0f - 12.5f + 0.5f));
    EXPECT_EQ(r.x, std::floor(r.x));
    // Scaled with the transform: k = pixel scale x 0.05 of the window a text pixel.
    text.m_PixelCorrect = false;
    text.m_Anchor = 0;
    text.m_Alignment = 0;
    text.m_Text = "AB";
    GetTransformOf(gameObject)->SetLocalScale(Vector3f(2, 2, 1));
    r = text.GetScreenRect(Rectf());
    // The factor 2 is the transform's scale. With a font pixel scale of 0.1, k would be 0.01 and
    // the width 20 x 0.01 x 480 = 96 pixels.
    const float k = 2.0f * font->m_PixelScale * 0.05f;
    EXPECT_FLOAT_EQ(r.x, 0.5f * 480);
    EXPECT_FLOAT_EQ(r.width, 20.0f * k * 480);
    EXPECT_GT(r.height, 0.0f);
    // Drops the text generators cached for this font before TearDown destroys it.
    ClearTextGeneratorCache();
}

// A text of one box glyph (8 x 10 pixels standing on the baseline, in a font whose lines start at
// the baseline) through the font shader: drawn whole over whatever depth the scene left, its
// origin at the snapped viewport point; an empty text draws nothing.
TEST_F(GUIElementGLES20Test, TextsDrawOverTheSceneAtTheirAnchor)
{
    Shader* fontShader = LoadBuiltinShaderForTests("Font.shader");
    ASSERT_NE(nullptr, fontShader);
    Font* font = TextTest::MakeBoxFont();
    Material* material = Material::CreateMaterial(*fontShader, 0);
    m_Assets.push_back(font->GetInstanceID());
    m_Assets.push_back(material->GetInstanceID());
    m_Assets.push_back(fontShader->GetInstanceID());
    // The text gets no material of its own, so it draws with the one set on the font here.
    font->m_DefaultMaterial = PPtr<Material>(material);
    GameObject& gameObject = Track(CreateGameObjectWithComponents("Text", "Transform", "GUIText", nullptr));
    GetTransformOf(gameObject)->SetLocalPosition(Vector3f(0.25f, 0.25f, 0));
    GUIText& text = *GetComponent<GUIText>(gameObject);
    text.SetFont(font->GetInstanceID());
    text.m_Color = ColorRGBA32(255, 0, 0, 255);
    const Rectf placed = [&] {
        text.m_Text = "A";
        return text.GetScreenRect(Rectf());
    }();
    EXPECT_EQ(placed.x, 4.0f) << "the anchor (upper left) at x 0.25 x 16";

    const float black[4] = {0, 0, 0, 1};
    // Draw cannot be used here, because its ClearScreen sets the depth to 1, which would hide a
    // failing depth test.
    m_Device->Clear(kGfxClearAll, black, 0.0f, 0); // the nearest depth everywhere
    GUILayerRender(Layer());
    // The bounds start inside out, so a picture without any red pixel fails the checks below.
    int red = 0, left = 16, right = -1, bottom = 16, top = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (At(x, y) == 'R')
            {
                ++red;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    // The count and the bounds work together: 80 red pixels within an 8 x 10 box leave no hole in
    // the glyph.
    EXPECT_EQ(red, 8 * 10) << "the whole glyph, though the depth buffer holds the nearest depth";
    EXPECT_EQ(left, 4);
    EXPECT_EQ(right, 11);
    EXPECT_EQ(bottom, 4) << "the baseline at y 0.25 x 16";
    EXPECT_EQ(top, 13);

    text.m_Text.clear();
    Draw();
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(Row(y), "................") << y;
    ClearTextGeneratorCache();
}

TEST_F(GUIElementGLES20Test, TextsFallBackToTheFontMaterialAndTheBuiltInFont)
{
    // The font and its material share one name in the table and differ by class, so they have two
    // rows and two instance IDs.
    const BuiltinResourceTable::Entry* fontEntry = GetBuiltinResourceTable().Find(kClassFont, "Arial.ttf");
    const BuiltinResourceTable::Entry* materialEntry = GetBuiltinResourceTable().Find(kClassMaterial, "Arial.ttf");
    ASSERT_NE(nullptr, fontEntry);
    ASSERT_NE(nullptr, materialEntry);
    GameObject& gameObject = Track(CreateGameObjectWithComponents("Text", "Transform", "GUIText", nullptr));
    GUIText& text = *GetComponent<GUIText>(gameObject);
    Font* font = nullptr;
    Material* material = nullptr;
    // The failure can be seen only while no font exists under that ID; if one is already loaded,
    // this part is skipped.
    if (FindObjectByInstanceID(fontEntry->instanceID) == nullptr)
    {
        Logged().clear();
        {
            ConsoleOutput quiet;
            SetLogHandler(&RecordLog, false);
            text.GetFontAndMaterial(font, material);
            // The handler is removed before the console capture goes out of scope, in the reverse
            // order of their setup.
            SetLogHandler(nullptr, false);
        }
        EXPECT_EQ(nullptr, font);
        EXPECT_EQ(nullptr, material);
        EXPECT_EQ(1, std::count(Logged().begin(), Logged().end(), "Couldn't load default font!"));
    }

    // The built-in font and its material, made under their rows.
    auto* builtin = static_cast<Font*>(CreateObjectOfClass(kClassFont, fontEntry->instanceID, kMemBaseObject, kCreateObjectDefault));
    builtin->Reset();
    auto* builtinMaterial = static_cast<Material*>(CreateObjectOfClass(kClassMaterial, materialEntry->instanceID, kMemBaseObject, kCreateObjectDefault));
    builtinMaterial->Reset();
    m_Assets.push_back(builtin->GetInstanceID());
    m_Assets.push_back(builtinMaterial->GetInstanceID());
    builtin->m_DefaultMaterial = PPtr<Material>(builtinMaterial);
    // After the failed lookup above, this call succeeds, so a missing font is looked for again and
    // not remembered as missing.
    text.GetFontAndMaterial(font, material);
    EXPECT_EQ(builtin, font) << "neither font nor material: the built-in font";
    EXPECT_EQ(builtinMaterial, material);

    Font* own = TextTest::MakeBoxFont();
    auto* ownMaterial = static_cast<Material*>(CreateObjectOfClass(kClassMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    ownMaterial->Reset();
    m_Assets.push_back(own->GetInstanceID());
    m_Assets.push_back(ownMaterial->GetInstanceID());
    own->m_DefaultMaterial = PPtr<Material>(ownMaterial);
    text.SetFont(own->GetInstanceID());
    text.GetFontAndMaterial(font, material);
    EXPECT_EQ(own, font);
    EXPECT_EQ(ownMaterial, material) << "a font without a material of the text's own: the font's";
    // The font now has no material either. The two results are filled separately, so the pair may
    // mix the text's own font with the built-in material.
    own->m_DefaultMaterial = PPtr<Material>();
    text.GetFontAndMaterial(font, material);
    EXPECT_EQ(own, font) << "the text's font stays";
    EXPECT_EQ(builtinMaterial, material) << "only the missing material comes from the built-in font";
}
