/*
 * Puts the shell's process-wide state back to a known start around tests, and gives them a real
 * EGL context to draw in and read from. ShellTest resets before and after a test; ShellSurfaceTest
 * adds player settings, and MakeMainContext then installs a device and creates the main display's
 * view and context. The drawing and reading helpers work on the current context and its bound
 * framebuffer, so a context must be current first, except for PresentedPixel, which reads the
 * layer's stored copy.
 */
#include "ShellTestSupport.h"

#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/VezerViewController.h"
#include "Classes/Vezer/ShellState.h"
#include "Classes/PlayerWiring.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/GlesFunctions.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformGLLayer.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Camera/CameraManager.h"

#include <GLES/gl.h>
#include <GLES2/gl2.h>

#include <cstdlib>
#include <map>
#include <ostream>

bool operator==(const Rgba8& a, const Rgba8& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

std::ostream& operator<<(std::ostream& out, const Rgba8& c)
{
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Runs from both SetUp and TearDown, so each step has to cope with a shell that never started as
// well as one in mid-run. Displays are destroyed before the context is released and the state they
// relied on is reset.
void ResetShellForTest(const PlatformScreenConfig& mainScreen)
{
    HideActivityIndicator();
    HideSplashScreen();
    DisplayManager::Destroy();
    EglContext::ReleaseCurrent();
    ReleaseScreenManager();
    ResetShellInterfaceState();
    WireApplicationShell();
    SetCameraWindowRect(Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    ResetRenderingSurfaceState();
    ResetOrientationState();
    ResetRotationMethods();
    SetShellEngineStarted(false);
    SetShellPaused(false);
    SetShellRuntimeFlags(ShellRuntimeFlags{true, true, true, true});
    PlatformApplication::Shared().Reset();
    PlatformRunLoop::Main().Reset();
    // Drops a clock set by a test, which may be a local object that does not outlive it.
    PlatformRunLoop::Main().SetClock(nullptr);
    PlatformInfoDictionary::Main().Clear();
    PlatformScreen::ConfigureMainScreen(mainScreen);
}

PlatformScreenConfig ShellTest::SmallScreen()
{
    PlatformScreenConfig config;
    config.pixelWidth = 64;
    config.pixelHeight = 96;
    // At scale 2 the 64 x 96 pixels make 32 x 48 points.
    config.scale = 2.0f;
    return config;
}

void ShellTest::SetUp() { ResetShellForTest(SmallScreen()); }

void ShellTest::TearDown() { ResetShellForTest(SmallScreen()); }

void ShellSurfaceTest::SetUp()
{
    ShellTest::SetUp();
    m_Settings = static_cast<PlayerSettings*>(ProduceObject<PlayerSettings>(kMemDefault, kCreateObjectDefault));
    m_Settings->m_Use32BitDisplayBuffer = true;
    m_Settings->m_Use24BitDepthBuffer = true;
    SetManagerInSlot(kPlayerSettingsSlot, m_Settings);
    ASSERT_TRUE(EglDisplayAvailable()) << "no surfaceless EGL display";
}

void ShellSurfaceTest::TearDown()
{
    // The displays go while the device that made their surface records is still installed.
    ShellTest::TearDown();
    // The global pointer is cleared before the device is freed, and likewise the settings slot
    // before its object is deleted, so neither is left pointing at freed memory.
    SetGfxDevice(nullptr);
    m_Device.reset();
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    DeleteObjectWithLabel(m_Settings);
    m_Settings = nullptr;
}

uint32_t GetShellDefaultFramebuffer()
{
    // The cast gives null both for no device and for a device of another class; either way the
    // answer is 0.
    ShellGfxDevice* device = dynamic_cast<ShellGfxDevice*>(GetGfxDevicePtr());
    return device != nullptr ? device->GetDefaultFramebuffer() : 0;
}

bool ShellSurfaceTest::MakeMainContext(GlesApiVersion api)
{
    // The setting and the device must name the same API: setting 1 goes with device API 2, setting
    // 0 with device API 1.
    m_Settings->m_TargetGlesGraphics = api == kGlesApi20 ? 1 : 0;
    m_Device = std::make_unique<ShellGfxDevice>(api == kGlesApi20 ? 2 : 1);
    // Installed before any display exists, because the device makes the records of the display's
    // surfaces.
    SetGfxDevice(m_Device.get());
    DisplayManager::Initialize();
    DisplayConnection& main = Main();
    main.CreateView(true, false);
    main.CreateContext(nullptr);
    // A context of the other API counts as failure, so a test never runs against a version it did
    // not ask for.
    if (main.GetContext() == nullptr || main.GetContext()->GetApi() != api)
        return false;
    return main.GetContext()->MakeCurrent();
}

namespace
{
GLuint QuadProgram()
{
    // Program names belong to a context, so the cache is keyed by context.
    static std::map<const EglContext*, GLuint> programs;
    const EglContext* context = EglContext::GetCurrent();
    auto it = programs.find(context);
    // A new context may be allocated at the address of a destroyed one and so find its old entry.
    // glIsProgram detects a name the new context doesn't know, and the program is built again.
    if (it != programs.end() && glIsProgram(it->second))
        return it->second;
    const char* vs = "#version 100\nattribute vec3 p; void main() { gl_Position = vec4(p, 1.0); }\n";
    const char* fs = "#version 100\nprecision mediump float; uniform vec4 c; void main() { gl_FragColor = c; }\n";
    auto compile = [](GLenum type, const char* source) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
    // A binding takes effect at the next link, so it comes before glLinkProgram. DrawQuad feeds
    // its vertices to attribute 0.
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    programs[context] = program;
    return program;
}
} // namespace

void ClearColorAndDepth(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
    glClearDepthf(1.0f);
    // glClear leaves depth unchanged while depth writes are masked off. The scissor and colour
    // mask apply as the caller left them.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Corners are in clip space, where -1 to 1 spans the viewport. With the default depth range z = 0
// is stored as 0.5 and z = 0.5 as 0.75, so under GL_LESS the second quad is hidden where the first
// was drawn. Depth testing is off again afterwards.
void DrawQuad(float z, float r, float g, float b, float x0, float y0, float x1, float y1)
{
    // Strip order: two corners at y0, then two at y1, so four vertices give two triangles sharing
    // a diagonal.
    const GLfloat quad[12] = {x0, y0, z, x1, y0, z, x0, y1, z, x1, y1, z};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    EglContext* context = EglContext::GetCurrent();
    if (context != nullptr && context->GetApi() == kGlesApi20)
    {
        GLuint program = QuadProgram();
        glUseProgram(program);
        glUniform4f(glGetUniformLocation(program, "c"), r, g, b, 1.0f);
        // With a buffer bound, the pointer below would be read as an offset into it instead of as
        // the address of quad.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, quad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        glUseProgram(0);
    }
    else
    {
        // Identity matrices make the fixed-function path take the same clip-space corners as the
        // shader path.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        glColor4f(r, g, b, 1.0f);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, quad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    glDisable(GL_DEPTH_TEST);
}

Rgba8 ReadPixel(int x, int y)
{
    // glReadPixels writes nothing when it fails, so an unread pixel shows up as (1, 2, 3, 4). Row
    // 0 is the bottom one.
    Rgba8 pixel{1, 2, 3, 4};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

unsigned AttachmentName(unsigned framebuffer, unsigned attachment, GlesApiVersion api)
{
    const GlesFramebufferFunctions& gl = GetGlesFramebufferFunctions(api);
    // The framebuffer stays bound on return, so callers that need another one must bind it again.
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint type = 0, name = 0;
    // OpenGL ES 1.1 has this query only as an extension, so its entry point is looked up by name
    // at run time.
    auto query = api == kGlesApi20 ? &glGetFramebufferAttachmentParameteriv
                                   : reinterpret_cast<void (*)(GLenum, GLenum, GLenum, GLint*)>(
                                         EglGetProcAddress("glGetFramebufferAttachmentParameterivOES"));
    query(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // Type comes first because asking for the name of an empty attachment is a GL error.
    if (type == GL_NONE)
        return 0;
    query(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return unsigned(name);
}

Rgba8 PresentedPixel(const PlatformGLLayer& layer, int x, int y)
{
    const std::vector<uint8_t>& pixels = layer.GetPresentedPixels();
    // Four bytes a pixel, rows packed: at width 64, pixel (2, 1) starts at (64 + 2) * 4 = 264. x
    // must be below the width, or the offset falls in a later row.
    const size_t at = (size_t(y) * size_t(layer.GetPresentedWidth()) + size_t(x)) * 4u;
    // Also covers an empty buffer, which reads as all zeros.
    if (at + 4 > pixels.size())
        return Rgba8{0, 0, 0, 0};
    return Rgba8{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

std::string MakeTempFolder(const char* tag)
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six trailing X characters in place,
    // so the pattern must end in them and be writable; "app" gives "/tmp/vezer-app-" plus six
    // characters.
    std::string pattern = std::string(base != nullptr && base[0] ? base : "/tmp") + "/vezer-" + tag + "-XXXXXX";
    char* made = mkdtemp(pattern.data());
    return made != nullptr ? std::string(made) : std::string();
}
