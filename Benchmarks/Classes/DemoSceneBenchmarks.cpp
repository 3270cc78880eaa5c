// The demo level on the headless 640 x 1136 screen (OpenGL ES 2.0 on the machine's driver), in a
// child process of its own per run (the engine starts once per process):
//
// - the start to the first presented frame, split into the managed runtime with the engine's start
//   (up to the script assemblies' load), the assemblies, the rest of the graphics start, the first
//   level's load and the frames up to the first one presented;
// - the demo's frame without display pacing (scripts, culling, both cameras, the sky, every
//   renderer, presenting, and the driver finishing its work), median of 120 frames after 30 to
//   warm up;
// - the same geometry drawn raw through GL in the same process: the two cameras' targets cleared,
//   a screen-filling sky quad, and every mesh renderer's mesh as one draw per camera with a
//   one-colour program, median of 120 such frames. The raw frame has the engine's draws without
//   the engine: no scripts, culling, materials, lights, lines or trails.
//
// Counters in milliseconds; "frame / raw" is the ratio of the two medians.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Platform/PlatformGLLayer.h"
#include "Classes/VezerAppController.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/Mono/ManagedModules.h"
#include "Common/ThreadTimes.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
struct DemoFigures
{
    double runtime = 0, device = 0, assemblies = 0, level = 0, firstFrame = 0;
    double frameMedian = 0, rawMedian = 0;
    int engineDrawCalls = 0, rawDrawCalls = 0, firstPresentedFrame = 0;
};

// When the start's steps ended, from the player's own lines.
double gDeviceBegin = 0, gAssembliesBegin = 0, gAssembliesEnd = 0, gGraphicsReady = 0, gLevelLoaded = 0;

void NoteStartLines(int, const char* format, va_list)
{
    const double now = ThreadTimes::Now().wall;
    if (std::strncmp(format, "Creating OpenGLES2.0 graphics device", 36) == 0)
        gDeviceBegin = now;
    else if (std::strncmp(format, "Begin MonoManager ReloadAssembly", 32) == 0)
        gAssembliesBegin = now;
    else if (std::strncmp(format, "- Completed reload", 18) == 0)
        gAssembliesEnd = now;
    else if (std::strncmp(format, "-> OpenGL ES", 12) == 0)
        gGraphicsReady = now;
    else if (std::strncmp(format, "-> level %d of %d loaded", 24) == 0)
        gLevelLoaded = now;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int PresentCount()
{
    const VezerRenderingSurface* surface = GetMainSurface();
    return surface != nullptr && surface->layer != nullptr ? surface->layer->GetPresentCount() : 0;
}

GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The raw frame's geometry: each mesh renderer's positions and triangles in buffers of their own.
struct RawMesh
{
    GLuint vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    Matrix4x4f localToWorld;
};

struct RawTarget
{
    GLuint framebuffer = 0;
    int width = 0, height = 0;
    Matrix4x4f worldToClip;
};

class RawScene
{
public:
    // From the live level after the engine's frames: the cameras in depth order (the one with a
    // target texture into a framebuffer of that size of its own), the mesh renderers' meshes.
    bool Build(GLint screenFramebuffer, const GLint screenViewport[4])
    {
        static const char* kVertex = "attribute vec4 position; uniform mat4 mvp; void main() { gl_Position = mvp * position; }";
        static const char* kFragment = "precision mediump float; uniform vec4 colour; void main() { gl_FragColor = colour; }";
        m_Program = glCreateProgram();
        glAttachShader(m_Program, Compile(GL_VERTEX_SHADER, kVertex));
        glAttachShader(m_Program, Compile(GL_FRAGMENT_SHADER, kFragment));
        glBindAttribLocation(m_Program, 0, "position");
        glLinkProgram(m_Program);
        m_Mvp = glGetUniformLocation(m_Program, "mvp");
        m_Colour = glGetUniformLocation(m_Program, "colour");

        std::vector<Camera*> cameras;
        for (Object* object : FindObjectsOfClass(kClassCamera))
            if (auto* camera = static_cast<Camera*>(object); camera->GetEnabled() && camera->GetGameObjectPtr() != nullptr)
                cameras.push_back(camera);
        std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->GetDepth() < b->GetDepth(); });
        for (Camera* camera : cameras)
        {
            RawTarget target;
            target.worldToClip = camera->GetWorldToClipMatrix();
            if (RenderTexture* texture = camera->GetTargetTexture())
            {
                target.width = texture->GetWidth();
                target.height = texture->GetHeight();
                GLuint colour = 0, depth = 0;
                glGenTextures(1, &colour);
                glBindTexture(GL_TEXTURE_2D, colour);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                glGenRenderbuffers(1, &depth);
                glBindRenderbuffer(GL_RENDERBUFFER, depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, target.width, target.height);
                glGenFramebuffers(1, &target.framebuffer);
                glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
            }
            else
            {
                target.framebuffer = GLuint(screenFramebuffer);
                target.width = screenViewport[2];
                target.height = screenViewport[3];
            }
            m_Targets.push_back(target);
        }

        for (Object* object : FindObjectsOfClass(kClassMeshRenderer))
        {
            auto* renderer = static_cast<MeshRenderer*>(object);
            GameObject* gameObject = renderer->GetGameObjectPtr();
            MeshFilter* filter = gameObject != nullptr ? GetComponent<MeshFilter>(*gameObject) : nullptr;
            Mesh* mesh = filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
            if (!renderer->GetEnabled() || !renderer->IsActive() || mesh == nullptr || MeshGetVertexCount(*mesh) == 0)
                continue;
            std::vector<Vector3f> positions(MeshGetVertexCount(*mesh));
            MeshGetVertices(*mesh, positions.data());
            dynamic_array<int> triangles(kMemGeometryTemp);
            MeshGetTriangles(*mesh, triangles);
            std::vector<uint16_t> indices(triangles.begin(), triangles.end());
            RawMesh raw;
            raw.indexCount = GLsizei(indices.size());
            raw.localToWorld = GetComponent<Transform>(*gameObject)->GetLocalToWorldMatrix();
            glGenBuffers(1, &raw.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, raw.vertices);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.size() * sizeof(Vector3f)), positions.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &raw.indices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, raw.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
            m_Meshes.push_back(raw);
        }
        const float quad[] = {-1, -1, 0.999f, 1, -1, 0.999f, -1, 1, 0.999f, 1, 1, 0.999f};
        glGenBuffers(1, &m_Quad);
        glBindBuffer(GL_ARRAY_BUFFER, m_Quad);
        glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        return !m_Targets.empty() && !m_Meshes.empty();
    }

    // One frame; answers its draw calls.
    int Draw()
    {
        int draws = 0;
        glUseProgram(m_Program);
        glEnableVertexAttribArray(0);
        for (const RawTarget& target : m_Targets)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            glViewport(0, 0, target.width, target.height);
            glDepthMask(GL_TRUE);
            glClearColor(0.1f, 0.1f, 0.15f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // The sky: the whole target at the far plane, no depth.
            glDisable(GL_DEPTH_TEST);
            const Matrix4x4f identity = Matrix4x4f::identity();
            glUniformMatrix4fv(m_Mvp, 1, GL_FALSE, identity.GetPtr());
            glUniform4f(m_Colour, 0.4f, 0.58f, 0.78f, 1);
            glBindBuffer(GL_ARRAY_BUFFER, m_Quad);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            ++draws;
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glUniform4f(m_Colour, 0.5f, 0.6f, 0.4f, 1);
            for (const RawMesh& mesh : m_Meshes)
            {
                Matrix4x4f mvp;
                Matrix4x4fMultiply(target.worldToClip, mesh.localToWorld, mvp);
                glUniformMatrix4fv(m_Mvp, 1, GL_FALSE, mvp.GetPtr());
                glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
                glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
                ++draws;
            }
        }
        glFinish();
        return draws;
    }

private:
    static std::vector<Object*> FindObjectsOfClass(int classID)
    {
        std::vector<Object*> objects;
        FindAllObjectsOfClassAsObjects(classID, &objects, false);
        return objects;
    }

    GLuint m_Program = 0, m_Quad = 0;
    GLint m_Mvp = -1, m_Colour = -1;
    std::vector<RawTarget> m_Targets;
    std::vector<RawMesh> m_Meshes;
};

// The engine's GL draw calls, counted through the device's entry-point table.
void (*gDrawArrays)(GLenum, GLint, GLsizei) = nullptr;
void (*gDrawElements)(GLenum, GLsizei, GLenum, const void*) = nullptr;
int gEngineDraws = 0;
void CountDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++gEngineDraws;
    gDrawArrays(mode, first, count);
}
void CountDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    ++gEngineDraws;
    gDrawElements(mode, count, type, indices);
}

void CountEngineDraws()
{
    auto* device = dynamic_cast<GfxDeviceGLES20*>(GetGfxDevicePtr());
    if (device == nullptr || gDrawArrays != nullptr)
        return;
    GLES20EntryPoints& gl = device->GetGL();
    gDrawArrays = gl.DrawArrays;
    gDrawElements = gl.DrawElements;
    gl.DrawArrays = &CountDrawArrays;
    gl.DrawElements = &CountDrawElements;
}

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120;

// The player's own application controller, timing each engine frame from its start to the
// driver's end of it; after the measured frames it draws the raw frames and reports.
class TimedController : public VezerAppController
{
public:
    TimedController(double start, int output) : m_Start(start), m_Output(output) {}

    bool WillRunEngineFrame(int frameNumber) override
    {
        CountEngineDraws();
        gEngineDraws = 0;
        m_FrameStart = ThreadTimes::Now().wall;
        return VezerAppController::WillRunEngineFrame(frameNumber);
    }

    void DidRunEngineFrame(int frameNumber) override
    {
        glFinish();
        const double now = ThreadTimes::Now().wall;
        VezerAppController::DidRunEngineFrame(frameNumber);
        if (m_Figures.firstPresentedFrame == 0 && PresentCount() > 0)
        {
            m_Figures.firstPresentedFrame = frameNumber;
            m_Figures.runtime = (gDeviceBegin - m_Start) * 1000;
            m_Figures.device = (gAssembliesBegin - gDeviceBegin + gGraphicsReady - gAssembliesEnd) * 1000;
            m_Figures.assemblies = (gAssembliesEnd - gAssembliesBegin) * 1000;
            m_Figures.level = (gLevelLoaded - gGraphicsReady) * 1000;
            m_Figures.firstFrame = (now - gLevelLoaded) * 1000;
        }
        if (m_Figures.firstPresentedFrame == 0 || frameNumber <= m_Figures.firstPresentedFrame + kWarmUpFrames)
            return;
        m_Frames.push_back((now - m_FrameStart) * 1000);
        m_Figures.engineDrawCalls = gEngineDraws;
        if (int(m_Frames.size()) < kMeasuredFrames)
            return;
        m_Figures.frameMedian = Median(m_Frames);
        MeasureRawFrames();
        const bool written = write(m_Output, &m_Figures, sizeof(m_Figures)) == ssize_t(sizeof(m_Figures));
        // No shut-down: the process ends with the measurement.
        _exit(written ? 0 : 1);
    }

private:
    void MeasureRawFrames()
    {
        GLint screenFramebuffer = 0, screenViewport[4] = {};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFramebuffer);
        glGetIntegerv(GL_VIEWPORT, screenViewport);
        RawScene raw;
        if (!raw.Build(screenFramebuffer, screenViewport))
            _exit(1);
        raw.Draw();
        std::vector<double> frames;
        for (int frame = 0; frame < kMeasuredFrames; ++frame)
        {
            const double before = ThreadTimes::Now().wall;
            m_Figures.rawDrawCalls = raw.Draw();
            frames.push_back((ThreadTimes::Now().wall - before) * 1000);
        }
        m_Figures.rawMedian = Median(frames);
    }

    double m_Start;
    int m_Output;
    double m_FrameStart = 0;
    std::vector<double> m_Frames;
    DemoFigures m_Figures;
};

// The player's process entry in the child, on the build's demo data.
[[noreturn]] void RunDemoInChild(const std::string& folder, int output)
{
    setenv("XDG_DATA_HOME", JoinPath(folder, "xdg").c_str(), 1);
    setenv("VEZER_BUNDLE_PATH", JoinPath(folder, "bundle").c_str(), 1);
    setenv("VEZER_HEADLESS", "1", 1);
    setenv("VEZER_SCREEN_SIZE", "640x1136", 1);
    setenv("VEZER_SCREEN_SCALE", "2", 1);
    unsetenv("DISPLAY");
    unsetenv("VEZER_PREFS_PATH");
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    close(quiet);
    SetConsolePrintHook(&NoteStartLines);

    const double start = ThreadTimes::Now().wall;
    InitShellRuntimeFlags();
    const char* argv[] = {"VezerPlayer", "-frames", "0"};
    if (ParseShellCommandLine(3, argv) != 1)
        _exit(1);
    RegisterManagedModules();
    TimedController controller(start, output);
    PlatformApplication::Shared().Run(controller);
    _exit(1);
}

void BM_DemoSceneStartAndFrame(benchmark::State& state)
{
    const std::string data = JoinPath(VEZER_BUILD_DIR, "Data");
    if (!IsRegularFile(JoinPath(data, "mainData")))
    {
        state.SkipWithError("the build's demo data is missing");
        return;
    }
    const std::string folder = "/tmp/vezer_demo_benchmark_" + std::to_string(getpid());
    DeletePathRecursively(folder);
    MakeDirectories(JoinPath(folder, "bundle"));
    symlink(data.c_str(), JoinPath(folder, "bundle/Data").c_str());

    std::vector<DemoFigures> runs;
    for (auto _ : state)
    {
        DeletePathRecursively(JoinPath(folder, "xdg"));
        int channel[2];
        if (pipe(channel) != 0)
        {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t child = fork();
        if (child == 0)
        {
            close(channel[0]);
            RunDemoInChild(folder, channel[1]);
        }
        close(channel[1]);
        DemoFigures figures;
        const bool read = ::read(channel[0], &figures, sizeof(figures)) == ssize_t(sizeof(figures));
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the demo run in the child process failed");
            break;
        }
        state.SetIterationTime(figures.frameMedian / 1000);
        runs.push_back(figures);
    }
    DeletePathRecursively(folder);
    if (runs.empty())
        return;
    auto median = [&](double DemoFigures::*field) {
        std::vector<double> values;
        for (const DemoFigures& run : runs)
            values.push_back(run.*field);
        return Median(values);
    };
    state.counters["frame ms"] = median(&DemoFigures::frameMedian);
    state.counters["raw GL ms"] = median(&DemoFigures::rawMedian);
    state.counters["frame / raw"] = median(&DemoFigures::frameMedian) / std::max(1e-6, median(&DemoFigures::rawMedian));
    state.counters["draws"] = runs.back().engineDrawCalls;
    state.counters["raw draws"] = runs.back().rawDrawCalls;
    state.counters["start: runtime ms"] = median(&DemoFigures::runtime);
    state.counters["start: assemblies ms"] = median(&DemoFigures::assemblies);
    state.counters["start: device ms"] = median(&DemoFigures::device);
    state.counters["start: level ms"] = median(&DemoFigures::level);
    state.counters["start: first frame ms"] = median(&DemoFigures::firstFrame);
    state.counters["first presented frame"] = runs.back().firstPresentedFrame;
}
BENCHMARK(BM_DemoSceneStartAndFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace
