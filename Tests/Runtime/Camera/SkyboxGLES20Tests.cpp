// Skies on the real OpenGL ES 2.0 device (headless): a six-sided sky draws each face with its own
// pass, a cube-map sky samples the corner directions, both stay behind the scene and unclipped by
// a far plane, and the immediate-mode clear draws the sky of a camera that clears with a colour.
#include "RenderPathsGLES20TestSupport.h"

#include "Runtime/Camera/Skybox.h"
#include "Runtime/Graphics/Cubemap.h"

#include <cmath>

using namespace RenderPathsTest;

namespace
{
// One pass per face, each its own colour.
const char* kSixSidedShader = "Shader \"Test/Sky Six\" { SubShader { Tags { \"Queue\"=\"Background\" }\n"
                              "Pass { ZWrite Off Cull Off Color (1,0,0,1) } Pass { ZWrite Off Cull Off Color (0,1,0,1) }\n"
                              "Pass { ZWrite Off Cull Off Color (0,0,1,1) } Pass { ZWrite Off Cull Off Color (1,1,0,1) }\n"
                              "Pass { ZWrite Off Cull Off Color (0,1,1,1) } Pass { ZWrite Off Cull Off Color (1,0,1,1) } } }";
const uint32_t kFaceColors[6] = {kRed, kGreen, kBlue, 0xFFFF00FF, 0x00FFFFFF, 0xFF00FFFF};

// The cube texture looked up along the vertex's texture coordinate.
const char* kCubeShader = R"(Shader "Test/Sky Cube" {
Properties { _Tex ("Sky", Cube) = "" {} }
SubShader { Pass { ZWrite Off Cull Off
 Program "vp" { SubProgram "gles " { Keywords { } "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec3 direction;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; direction = _glesMultiTexCoord0.xyz; }
#endif
#ifdef FRAGMENT
uniform lowp samplerCube _Tex;
varying highp vec3 direction;
void main() { gl_FragColor = textureCube(_Tex, direction); }
#endif
" } } } } })";

const char* kOpaqueShader = "Shader \"Test/Sky Opaque\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                            "SubShader { Pass { Cull Off Color [_Color] } } }";

class SkyboxGLES20Test : public RenderPathsGLES20Test
{
protected:
    // A perspective camera of 90 degrees at the origin clearing with the sky (grey without one).
    Camera& MakeSkyCamera()
    {
        Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSkybox, ColorRGBAf(0.5f, 0.5f, 0.5f, 1), false);
        camera.SetFov(90.0f);
        return camera;
    }
    static void Look(Camera& camera, const Vector3f& axis, float angle)
    {
        GetComponent<Transform>(camera.GetGameObject())->SetRotation(AxisAngleToQuaternion(axis, angle));
    }
    uint32_t Center() { return m_Surface.Pixel(8, 8); }
};

const Vector3f kUp(0, 1, 0), kRight(1, 0, 0);
const float kQuarter = float(M_PI) / 2.0f;

// Turns from looking along +z to each face's direction (+z, -z, +x, -x, +y, -y).
const struct
{
    Vector3f axis;
    float angle;
} kToFace[6] = {{kUp, 0.0f}, {kUp, float(M_PI)}, {kUp, kQuarter}, {kUp, -kQuarter}, {kRight, -kQuarter}, {kRight, kQuarter}};
} // namespace

TEST_F(SkyboxGLES20Test, ASixSidedSkyDrawsEachFaceWithItsPassBehindTheScene)
{
    Camera& camera = MakeSkyCamera();
    RenderFrame();
    EXPECT_TRUE(Near(0x808080FF, Center(), 2)) << "no sky: the background colour " << std::hex << Center();

    m_Settings->SetSkyboxMaterial(&m_Scene.objects.MakeMaterial(kSixSidedShader));
    // Far 1000: the sky cube is 10000 across and still not clipped.
    camera.SetFar(1000.0f);
    for (int face = 0; face < 6; ++face)
    {
        Look(camera, kToFace[face].axis, kToFace[face].angle);
        RenderFrame();
        EXPECT_TRUE(Near(kFaceColors[face], Center())) << face << " " << std::hex << Center();
        EXPECT_TRUE(Near(kFaceColors[face], m_Surface.Pixel(1, 14))) << face << " " << std::hex << m_Surface.Pixel(1, 14);
    }

    // A quad of the scene far along +z covers the sky.
    Look(camera, kUp, 0.0f);
    m_Scene.Quad(Rect(0, 0, 400, 400, 900), m_Scene.Make(kOpaqueShader, ColorRGBAf(1, 1, 1, 1)));
    RenderFrame();
    EXPECT_TRUE(Near(kWhite, Center())) << std::hex << Center();
    // The camera's own projection is back on the device.
    const float* projection = m_Device->GetProjectionMatrix();
    EXPECT_NEAR(projection[10], camera.GetProjectionMatrix().GetPtr()[10], 1e-6f);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(SkyboxGLES20Test, ACubeMapSkyLooksUpTheCornerDirectionsAndTheCamerasOwnSkyWins)
{
    auto* cubemap = static_cast<Cubemap*>(CreateObjectOfClass(kClassCubemap, 0, kMemBaseObject, kCreateObjectDefault));
    m_Scene.Keep(*cubemap);
    ASSERT_TRUE(cubemap->InitCubemap(4, 4, kTexFormatRGBA32, false));
    // Faces in cube order: +x, -x, +y, -y, +z, -z.
    const uint8_t faceRGBA[6][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    for (int face = 0; face < 6; ++face)
    {
        uint8_t* texels = cubemap->GetRawImageData(face);
        for (int i = 0; i < 16; ++i)
            std::memcpy(texels + i * 4, faceRGBA[face], 4);
    }
    CubemapApply(*cubemap, false, false);
    Material& sky = m_Scene.objects.MakeMaterial(kCubeShader);
    sky.SetTexture(FastPropertyName("_Tex"), cubemap);
    // The scene's sky is six-sided; the camera's own Skybox draws the cube map.
    m_Settings->SetSkyboxMaterial(&m_Scene.objects.MakeMaterial(kSixSidedShader));
    Camera& camera = MakeSkyCamera();
    Skybox& own = *static_cast<Skybox*>(AddComponentToGameObject(camera.GetGameObject(), kClassSkybox));
    own.SetSkyboxMaterial(&sky);

    const struct
    {
        int direction;  // of kToFace
        uint32_t expected;
    } cases[] = {
        {0, 0x00FFFFFF}, {1, 0xFF00FFFF}, {2, kRed}, {3, kGreen}, {4, kBlue}, {5, 0xFFFF00FF},
    };
    for (const auto& c : cases)
    {
        Look(camera, kToFace[c.direction].axis, kToFace[c.direction].angle);
        RenderFrame();
        EXPECT_TRUE(Near(c.expected, Center())) << c.direction << " " << std::hex << Center();
    }

    // Disabled: the scene's sky again (still looking along -y, its last face).
    own.SetEnabled(false);
    RenderFrame();
    EXPECT_TRUE(Near(kFaceColors[5], Center())) << std::hex << Center();

    // A camera clearing with a colour draws no sky; the immediate-mode clear draws it anyway.
    own.SetEnabled(true);
    camera.SetClearFlags(Camera::kSolidColor);
    RenderFrame();
    EXPECT_TRUE(Near(0x808080FF, Center(), 2)) << std::hex << Center();
    camera.SetupCurrent();
    RenderSkyboxForCamera(1, &camera);
    EXPECT_TRUE(Near(0xFFFF00FF, Center())) << std::hex << Center();
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
