// A terrain drawn by its renderer through a camera on the real OpenGL ES 2.0 device (headless), read
// back from a 128 × 128 framebuffer and compared with its reference picture: hills of a 65 × 65
// height map, grass below and rock above by their weights, drawn with the base-map material. And
// the tree renderer's imposter texture after its first render, read back and compared likewise.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <png.h>

#include <cmath>

#include "Common/ReferenceImages.h"
#include "Common/TemporaryFolder.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TreeImposter.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Utilities/File.h"
#include "TerrainTestSupport.h"

namespace
{
constexpr int kFrame = 128;
// The single %s takes the shader name, so one source serves several registrations. The pass
// outputs the texture's colour unlit, which makes the picture depend only on geometry and texels.
const char* kTexturedShader = "Shader \"%s\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                              "SubShader { Tags { \"SplatCount\" = \"4\" } Pass { SetTexture [_MainTex] { combine texture } } } }";

// SetUp gives the device a framebuffer of known size, a fresh renderer scene and a private
// ScriptMapper holding the shaders. Each test then builds its terrain and camera, renders and
// reads the pixels back. Every object a test or helper makes is entered by instance ID in
// m_Objects, which TearDown walks backwards. An object must therefore be entered after the things
// it uses, as ConeTree does with the mesh before the tree.
class TerrainRenderGLES20Test : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        StartTerrainTestEngine();
        GLES20DeviceTest::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function, so the failure
        // has to be checked here before any GL call is made.
        if (HasFatalFailure())
            return;
        // A framebuffer of the frame's size in place of the surface's small one.
        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Color);
        glGenRenderbuffers(1, &m_Depth);
        // glRenderbufferStorage acts on the currently bound renderbuffer, so each bind must
        // directly precede its own storage call.
        glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
        // Core ES 2.0 offers only 16-bit colour formats for renderbuffers. The extension's eight
        // bits per channel keep rounding from swamping a close comparison with the reference.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, kFrame, kFrame);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, kFrame, kFrame);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
        ASSERT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
        // Camera output has to land in m_Framebuffer, because that is the one ReadFrame binds and
        // reads.
        m_Device->SetDefaultFramebuffer(m_Framebuffer);
        SetGfxDevice(m_Device.get());
        CleanupShaders();
        DestroyRendererScene();
        CreateRendererScene();
        CreateIntermediateRendererPool();
        // The window equals the framebuffer, so the camera's picture fills exactly the area that
        // is read back, with an aspect ratio of one.
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, float(kFrame), float(kFrame)));
        m_Mapper = static_cast<ScriptMapper*>(CreateObjectOfClass(kClassScriptMapper, 0, kMemBaseObject, kCreateObjectDefault));
        // The previous manager is fetched before the slot is overwritten, so that TearDown can put
        // it back for later tests.
        m_SavedMapper = GetManagerInSlot(kScriptMapperSlot);
        SetManagerInSlot(kScriptMapperSlot, m_Mapper);
        for (const char* name : {"Diffuse", "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"})
        {
            char text[512];
            // The expanded source is well below the 512 bytes of the buffer even with the longest
            // of the three names. A much longer name would be cut off by snprintf and leave an
            // incomplete shader.
            std::snprintf(text, sizeof(text), kTexturedShader, name);
            Material* material = Material::CreateWithShaderSource(text, 0);
            m_Mapper->AddShader(*material->GetShader(), name);
            // The shader is entered before its material, so the backward walk in TearDown destroys
            // the material first.
            m_Objects.push_back(material->GetShader()->GetInstanceID());
            m_Objects.push_back(material->GetInstanceID());
        }
    }
    void TearDown() override
    {
        // Without a device there is no GL context to clean up in, and only the base TearDown runs.
        if (m_Device != nullptr)
        {
            // The renderers were built on the terrain data, so they go before the loop below
            // destroys it.
            m_Renderer.reset();
            m_Trees.reset();
            // The camera itself is in m_Objects and its intermediate renderers belong to the pool
            // destroyed below, so the list is emptied while both still exist.
            if (m_Camera != nullptr)
                m_Camera->ClearIntermediateRenderers();
            // Looking each ID up again skips an object that has already been destroyed, where a
            // stored pointer would dangle.
            for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
                if (Object* object = FindObjectByInstanceID(*it))
                {
                    if (object->GetClassID() == kClassGameObject)
                        DestroyObjectChecked(object);
                    else
                        DestroyObjectNow(object);
                }
            // The slot is restored before the private mapper is destroyed, so it never refers to a
            // dead object.
            SetManagerInSlot(kScriptMapperSlot, m_SavedMapper);
            DestroyObjectNow(m_Mapper);
            CleanupShaders();
            DestroyIntermediateRendererPool();
            // The GL names are released before the base TearDown. Names still zero after an early
            // stop in SetUp are ignored by the glDelete calls.
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteRenderbuffers(1, &m_Color);
            glDeleteRenderbuffers(1, &m_Depth);
        }
        GLES20DeviceTest::TearDown();
    }
    // An RGBA32 texture of the colour with a little grain, repeated over the terrain.
    Texture2D& SplatTexture(uint8_t r, uint8_t g, uint8_t b)
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
        ResizeTexture2D(*texture, 8, 8, kTexFormatRGBA32, true);
        std::vector<ColorRGBA32> texels(64);
        for (int i = 0; i < 64; ++i)
        {
            // The grain cycles through 0, 12, 24, 6, 18. Five does not divide the row length of
            // eight, so the pattern shifts from row to row: row 0 starts at 0 and row 1, at i = 8,
            // starts at 6.
            const int grain = ((i * 37) % 5) * 6;
            texels[size_t(i)] = ColorRGBA32(uint8_t(std::min(255, r + grain)), uint8_t(std::min(255, g + grain)), uint8_t(std::min(255, b + grain)), 255);
        }
        Texture2DSetPixels32(*texture, 0, texels.data(), 64);
        // The pixels were written to level 0 only, so the smaller levels are rebuilt from them
        // here. The distant terrain samples those levels.
        texture->RebuildMipsAndUpload();
        m_Objects.push_back(texture->GetInstanceID());
        return *texture;
    }
    RgbImage ReadFrame()
    {
        // Rendering may leave another framebuffer bound, and glReadPixels reads whichever is
        // current.
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        std::vector<uint8_t> rgba(size_t(kFrame) * kFrame * 4);
        glReadPixels(0, 0, kFrame, kFrame, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        RgbImage image;
        image.width = image.height = kFrame;
        image.rgb.resize(size_t(kFrame) * kFrame * 3);
        // GL delivers the bottom row first while the picture and the PNG start at the top, so y =
        // 0 goes to row 127 and y = 127 to row 0. Alpha is dropped on the way.
        for (int y = 0; y < kFrame; ++y)
            for (int x = 0; x < kFrame; ++x)
                for (int c = 0; c < 3; ++c)
                    image.rgb[(size_t(kFrame - 1 - y) * kFrame + size_t(x)) * 3 + size_t(c)] = rgba[(size_t(y) * kFrame + size_t(x)) * 4 + size_t(c)];
        return image;
    }

    // A material on the shader of a file of the terrain demo's data, entered in the mapper.
    Material& DemoShaderMaterial(const char* file)
    {
        std::string text;
        // ASSERT_TRUE needs a function returning void, so a missing file is only recorded here and
        // the test carries on with whatever text there is.
        EXPECT_TRUE(ReadTextFile(text, std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/terrain/" + file)) << file;
        Material* material = Material::CreateWithShaderSource(text, 0);
        // The name comes from the shader source itself, unlike in SetUp, where the caller chooses
        // it.
        m_Mapper->AddShader(*material->GetShader(), material->GetShader()->GetName());
        m_Objects.push_back(material->GetShader()->GetInstanceID());
        m_Objects.push_back(material->GetInstanceID());
        return *material;
    }
    // A tree prefab: a cone of the given radius and height on a thin trunk, lit from its normals.
    GameObject& ConeTree(const char* name, float radius, float height, Material& material)
    {
        std::vector<Vector3f> vertices;
        std::vector<int32_t> indices;
        constexpr int kSides = 12;
        // Appends one closed cone of 14 vertices: twelve on the rim at y0, the tip at base + 12
        // and the centre of the bottom at base + 13. With 24 triangles each, the two calls give 28
        // vertices and 144 indices.
        auto ring = [&](float r, float y0, float y1) {
            // Taken before anything is appended, so the second cone's indices start at 14 and do
            // not touch the first.
            const int base = int(vertices.size());
            for (int i = 0; i < kSides; ++i)
            {
                const float a = 6.2831853f * float(i) / float(kSides);
                vertices.push_back(Vector3f(r * std::cos(a), y0, r * std::sin(a)));
            }
            vertices.push_back(Vector3f(0, y1, 0));
            vertices.push_back(Vector3f(0, y0, 0));
            for (int i = 0; i < kSides; ++i)
            {
                // The modulo closes the ring: side 11 joins rim vertex 11 to rim vertex 0.
                const int a = base + i, b = base + (i + 1) % kSides;
                // The first triangle is the sloping side, the second its slice of the bottom. Both
                // are ordered so that their cross product points out of the cone; swapping two
                // indices would turn the face and its computed normal inward.
                indices.insert(indices.end(), {a, base + kSides, b, b, base + kSides + 1, a});
            }
        };
        // The trunk is a thin cone too. It ends at 0.3 of the height while the crown starts at
        // 0.25, so they overlap without a gap: for a tree of height 6 the trunk reaches 1.8 and
        // the crown begins at 1.5.
        ring(0.15f * radius, 0.0f, 0.3f * height);
        ring(radius, 0.25f * height, height);
        auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->Reset();
        mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        MeshSetVertices(*mesh, vertices.data(), uint32_t(vertices.size()));
        MeshSetIndices(*mesh, indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
        // Normals are derived from positions and triangles, so both must be set first.
        MeshRecalculateNormals(*mesh);
        MeshRecalculateBounds(*mesh);
        m_Objects.push_back(mesh->GetInstanceID());
        // The null pointer ends the variable list of component names and must not be left out.
        GameObject& tree = CreateGameObjectWithComponents(name, "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_Objects.push_back(tree.GetInstanceID());
        GetComponent<MeshFilter>(tree)->SetSharedMesh(PPtr<Mesh>(mesh));
        GetComponent<MeshRenderer>(tree)->SetMaterialCount(1);
        GetComponent<MeshRenderer>(tree)->SetMaterialPPtr(0, PPtr<Material>(&material));
        return tree;
    }

    GLuint m_Framebuffer = 0, m_Color = 0, m_Depth = 0;
    ScriptMapper* m_Mapper = nullptr;
    Object* m_SavedMapper = nullptr;
    // Not owned: the camera is a component of the "Eye" object, which is destroyed through
    // m_Objects.
    Camera* m_Camera = nullptr;
    std::unique_ptr<TerrainRenderer> m_Renderer;
    std::unique_ptr<TreeRenderer> m_Trees;
    std::vector<int> m_Objects;
};
} // namespace

TEST_F(TerrainRenderGLES20Test, HillsDrawnThroughTheCameraMatchTheirReferencePicture)
{
    auto* data = static_cast<TerrainData*>(CreateObjectOfClass(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    data->Reset();
    m_Objects.push_back(data->GetInstanceID());
    Heightmap& map = data->GetHeightmap();
    // 65 samples span 64 intervals, so over a 64 unit wide terrain neighbouring samples lie one
    // unit apart.
    map.SetResolution(65);
    map.SetSize(Vector3f(64, 16, 64));
    std::vector<float> hills(65 * 65);
    // Rows run along j. The heights stay between 0.05 and 0.95 of the range, which is 0.8 to 15.2
    // units at a height of 16, so no hill is clipped.
    for (int j = 0; j < 65; ++j)
        for (int i = 0; i < 65; ++i)
            hills[size_t(j * 65 + i)] = 0.5f + 0.45f * std::sin(float(i) * 0.15f) * std::cos(float(j) * 0.11f);
    map.SetHeights(0, 0, 65, 65, hills.data(), false);

    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(64);
    splats.SetBaseMapResolution(64);
    std::vector<SplatPrototype> prototypes(2);
    prototypes[0].texture = &SplatTexture(60, 140, 40);
    prototypes[1].texture = &SplatTexture(120, 110, 100);
    splats.SetSplatPrototypes(prototypes);
    // The splat database makes these weight textures itself, so they are entered here for TearDown
    // to destroy.
    for (const PPtr<Texture2D>& alpha : splats.GetAlphaTextures())
        m_Objects.push_back(alpha.GetInstanceID());
    // Rock above three quarters of the height range, grass below, blended between.
    std::vector<float> weights(64 * 64 * 2);
    // Each texel holds its two weights side by side, and they add up to one. The height is sampled
    // at the texel's centre and divided by 16 to a fraction. Rock is 0 up to a fraction of 0.6,
    // 0.5 at 0.7 and 1 from 0.8 on, so the blend lies between 9.6 and 12.8 units.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float h = map.GetInterpolatedHeight((float(x) + 0.5f) / 64.0f, (float(y) + 0.5f) / 64.0f) / 16.0f;
            const float rock = std::clamp((h - 0.6f) * 5.0f, 0.0f, 1.0f);
            weights[size_t((y * 64 + x) * 2)] = 1.0f - rock;
            weights[size_t((y * 64 + x) * 2 + 1)] = rock;
        }
    splats.SetAlphamaps(0, 0, 64, 64, weights.data());
    // The base map is mixed from the splat textures and their weights, so it is brought up to date
    // only after both are set.
    splats.RecalculateBasemapIfDirty();

    GameObject& eye = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
    m_Objects.push_back(eye.GetInstanceID());
    m_Camera = GetComponent<Camera>(eye);
    m_Camera->SetFov(60.0f);
    m_Camera->SetNear(0.5f);
    m_Camera->SetFar(400.0f);
    m_Camera->SetClearFlags(Camera::kSolidColor);
    m_Camera->SetBackgroundColor(ColorRGBAf(0.45f, 0.65f, 0.9f, 1.0f));
    const Vector3f from(32, 26, -4);
    GetTransformOf(eye)->SetPosition(from);
    Quaternionf look;
    // The view direction is (0, -22, 40), about 29 degrees downward. With a 60 degree field of
    // view the upper edge just clears the horizon and the lower edge meets the terrain, so both
    // sky and ground are in the frame.
    ASSERT_TRUE(LookRotationToQuaternion(Normalize(Vector3f(32, 4, 36) - from), Vector3f(0, 1, 0), &look));
    GetTransformOf(eye)->SetRotation(look);

    m_Renderer = std::make_unique<TerrainRenderer>(data->GetInstanceID(), Vector3f(0, 0, 0), -1);
    // A base-map distance of zero puts the patches beyond it, so they are drawn with the base-map
    // material instead of the splat passes. The three steps must run in this order: patches are
    // chosen first and submitted to the camera last.
    m_Renderer->RenderStep1(*m_Camera, -1, 2.0f, 0.0f);
    m_Renderer->RenderStep2();
    m_Renderer->RenderStep3(*m_Camera, 0, false, nullptr);
    // Without submitted patches the frame would show only the background, so the test stops here
    // with a clearer failure.
    ASSERT_FALSE(m_Camera->GetIntermediateRenderers().empty());
    CameraManager& manager = GetCameraManager();
    manager.RenderOffscreenCameras();
    manager.RenderCameras();

    const RgbImage image = ReadFrame();
    TemporaryFolder folder("terrain_frame_");
    const std::string shot = JoinPath(folder.Path(), "TerrainFrame.png");
    png_image png;
    // libpng's simplified interface requires a zeroed structure with the version set before use.
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = kFrame;
    png.height = kFrame;
    png.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&png, shot.c_str(), 0, image.rgb.data(), 0, nullptr));
    // The sky above, terrain below: the bottom rows are not the background.
    const uint8_t* bottom = &image.rgb[(size_t(kFrame - 4) * kFrame + kFrame / 2) * 3];
    // The sample is in row 124, column 64. The background is about 115 in red and 230 in blue, so
    // exceeding both limits means that sky is showing where terrain belongs.
    EXPECT_FALSE(bottom[0] > 100 && bottom[2] > 200) << int(bottom[0]) << "," << int(bottom[1]) << "," << int(bottom[2]);
    EXPECT_EQ("", ShotAgainstReference(shot, image, std::string(VEZER_SOURCE_DIR) + "/Tests/Runtime/Terrain/data/TerrainFrame.png", 3));
}

TEST_F(TerrainRenderGLES20Test, TheImposterTextureHoldsEachPrototypeSeenFromTheCamera)
{
    // The returned materials of these two calls are not needed; the calls enter the shaders in the
    // mapper under their own names.
    DemoShaderMaterial("BillboardTree.shader");
    DemoShaderMaterial("TreeBillboardRender.shader");
    Material& pine = DemoShaderMaterial("TreeLeaves.shader");
    pine.SetColor(FastPropertyName("_Color"), ColorRGBAf(0.2f, 0.55f, 0.25f, 1.0f));
    // A second call makes a separate material, so the brown set here does not overwrite the pine's
    // green.
    Material& bush = DemoShaderMaterial("TreeLeaves.shader");
    bush.SetColor(FastPropertyName("_Color"), ColorRGBAf(0.6f, 0.45f, 0.15f, 1.0f));
    std::vector<TreePrototype> prototypes(2);
    prototypes[0].prefab = &ConeTree("Pine", 1.5f, 6.0f, pine);
    prototypes[1].prefab = &ConeTree("Bush", 2.5f, 2.0f, bush);

    auto* data = static_cast<TerrainData*>(CreateObjectOfClass(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    data->Reset();
    m_Objects.push_back(data->GetInstanceID());
    data->GetHeightmap().SetResolution(33);
    data->GetHeightmap().SetSize(Vector3f(100, 10, 100));
    data->GetTreeDatabase().SetTreePrototypes(prototypes);
    // Members not set below stay zero. Just one tree is placed, yet the checks further down expect
    // both prototypes in the texture.
    TreeInstance tree = {};
    // The position is a fraction of the terrain's size: 0.5 and 0.9 of 100 units put the tree at x
    // = 50, z = 90, which is 90 units from the camera along z. That is far enough to be drawn as a
    // billboard.
    tree.position = Vector3f(0.5f, 0.0f, 0.9f);
    tree.widthScale = tree.heightScale = 1.0f;
    tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
    data->GetTreeDatabase().GetInstances() = {tree};

    GameObject& eye = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
    m_Objects.push_back(eye.GetInstanceID());
    m_Camera = GetComponent<Camera>(eye);
    GetTransformOf(eye)->SetPosition(Vector3f(50, 5, 0));
    GetTransformOf(eye)->SetRotation(EulerToQuaternion(Vector3f(0.35f, 0.3f, 0.0f)));
    m_Trees = std::make_unique<TreeRenderer>(*data, Vector3f(0, 0, 0), -1);
    TreeImposter& imposter = *m_Trees->GetImposter();
    // The checks below read the imposter texture, so a device that cannot provide it fails here
    // with its reason.
    ASSERT_TRUE(imposter.IsSupported()) << "render textures and vertex programs on this device";
    m_Trees->Render(*m_Camera, nullptr, 0, TreeRenderArguments{20.0f, 200.0f, 5.0f, 50, 0});
    ASSERT_EQ(1u, m_Camera->GetIntermediateRenderers().size()) << "the far leaf's billboard mesh";
    ASSERT_EQ(1u, m_Trees->GetBillboardNodes().size());
    // The one renderer submitted must draw the billboard mesh of the one node, not the tree's own
    // mesh.
    EXPECT_EQ(m_Trees->GetBillboardNodes()[0]->billboardMesh->GetInstanceID(), m_Camera->GetIntermediateRenderers()[0]->GetMeshInstanceID());

    RenderTexture* texture = imposter.GetTexture();
    ASSERT_TRUE(texture->IsCreated());
    const int width = texture->GetDataWidth(), height = texture->GetDataHeight();
    EXPECT_EQ(256, width); // 256 x 0.475 + 1 and 256 + 1 texels: 380, nearer 256 than 512
    EXPECT_EQ(256, height);
    // glReadPixels reads the active target, so the imposter texture stays active until the pixels
    // are copied out and is released right after.
    RenderTexture::SetActive(texture);
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    RenderTexture::SetActive(nullptr);
    RgbImage image;
    image.width = width;
    image.height = height;
    image.rgb.resize(size_t(width) * size_t(height) * 3);
    // The same flip as in ReadFrame, here for the texture's own size, so index 0 of the image is
    // the top left corner.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                image.rgb[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3 + size_t(c)] = rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)];
    // The background outside the trees; each prototype's strip holds its own colour.
    const uint8_t* corner = &image.rgb[0];
    // Red 51 is 0.2 of full scale, with two steps allowed for rounding.
    EXPECT_NEAR(51, corner[0], 2);
    // Finds the largest excess of green over red in columns x0 to x1 - 1. It starts at zero, so a
    // strip where red is never below green gives 0.
    auto greenest = [&](int x0, int x1) {
        int best = 0;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x)
                best = std::max(best, int(image.rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + 1]) - int(image.rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]));
        return best;
    };
    // The pine's colour has 0.35 more green than red, up to about 89 steps in full light, so 30
    // leaves room for shading. The bush has more red than green. Columns 80 to 85 are left out
    // between the two strips.
    EXPECT_GT(greenest(0, 80), 30) << "the pine in the left strip";
    EXPECT_LT(greenest(86, width), 10) << "the bush in the right strip is brown";

    TemporaryFolder folder("tree_imposters_");
    const std::string shot = JoinPath(folder.Path(), "TreeImposters.png");
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = uint32_t(width);
    png.height = uint32_t(height);
    png.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&png, shot.c_str(), 0, image.rgb.data(), 0, nullptr));
    // The strip checks look only at the balance of colours; shape, shading and placement are
    // covered by this comparison.
    EXPECT_EQ("", ShotAgainstReference(shot, image, std::string(VEZER_SOURCE_DIR) + "/Tests/Runtime/Terrain/data/TreeImposters.png", 3));
}
