// The OpenGL ES 2.0 capability detection on a real headless context: the record this driver gives,
// every GL call through the device's table, bindings restored after the probes; and the renderer,
// device and missing-extension branches from faked strings and limits.
#include "Common/ConsoleOutput.h"
#include "Platform/EglContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20Caps.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"

#include <gtest/gtest.h>

#include <GLES2/gl2ext.h>

#include <map>
#include <string>

namespace
{
// The context's answers, with any string or limit replaced.
class FakedCapsSource : public GLContextCapsSource
{
public:
    // Queries without a replacement fall through to the base class, which is built on the same
    // table the detection gets.
    explicit FakedCapsSource(GLES20EntryPoints& gl) : GLContextCapsSource(gl) {}

    std::map<GLenum, const char*> strings; // null value: the query gives nothing
    // Integer answers by query name. A name missing here gets the context's own value.
    std::map<GLenum, int> limits;
    // The lookup counts keys and ignores the bool, so an entry set to false still makes the query
    // fail.
    std::map<GLenum, bool> failing;
    // Memory, model and version have fixed defaults, so rules that depend on the device give the
    // same result on every machine.
    int memoryMB = 1024;
    std::string model = "iPhone5,1";
    std::string version = "6.0";

    // Uses find and not operator[], because a stored null and a missing entry mean different
    // things: null is handed on as the driver's answer, while a missing entry asks the context.
    const char* GetString(GLenum name) override
    {
        auto found = strings.find(name);
        return found != strings.end() ? found->second : GLContextCapsSource::GetString(name);
    }
    // A failing name wins over a replaced limit, and value stays untouched on failure, so a
    // caller's preset fallback survives.
    bool GetInteger(GLenum name, int& value) override
    {
        if (failing.count(name))
            return false;
        auto found = limits.find(name);
        if (found == limits.end())
            return GLContextCapsSource::GetInteger(name, value);
        value = found->second;
        return true;
    }
    int GetPhysicalMemoryMB() override { return memoryMB; }
    std::string GetDeviceModel() override { return model; }
    std::string GetSystemVersion() override { return version; }
};

// Counts the framebuffer checks while forwarding them.
int gStatusChecks = 0;
// Has the signature of the table entry it replaces and forwards to the driver, so the probes still
// get true answers while they are counted.
GLenum CountingCheckFramebufferStatus(GLenum target)
{
    ++gStatusChecks;
    return glCheckFramebufferStatus(target);
}

// Each test gets its own context and its own copy of the table, so a test may overwrite entries of
// m_GL without affecting the next one.
class GLES20Caps : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body, which would otherwise make GL calls without a
        // current context.
        ASSERT_TRUE(EglDisplayAvailable());
        ASSERT_TRUE(m_Context.Create(kGlesApi20, 0, 0));
        ASSERT_TRUE(m_Context.MakeCurrent());
        m_GL = MakeCoreGLES20EntryPoints();
    }
    void TearDown() override
    {
        EglContext::ReleaseCurrent();
        // RealContextRecord detects into the global record, so it is reset here to keep its values
        // out of later tests.
        GetGraphicsCaps().Reset();
    }

    // A detection from the real strings with these extensions in place of the context's.
    GraphicsCaps DetectWith(FakedCapsSource& source)
    {
        GraphicsCaps caps;
        // Stands before the detection so that it captures what the detection prints. m_Log is
        // replaced by each call and holds the latest detection's output alone.
        ConsoleOutput console;
        DetectGLES20Caps(caps, source, m_GL);
        m_Log = console.Text();
        return caps;
    }

    EglContext m_Context;
    GLES20EntryPoints m_GL = {};
    std::string m_Log;
};
} // namespace

TEST_F(GLES20Caps, RealContextRecord)
{
    // The entry must be replaced before the detection runs, and the counter zeroed because it is a
    // global that outlives a test.
    m_GL.CheckFramebufferStatus = &CountingCheckFramebufferStatus;
    gStatusChecks = 0;
    GLuint framebuffer = 0, renderbuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &renderbuffer);
    // Objects with nonzero names are bound on purpose. With 0 bound, a probe that merely unbinds
    // its own objects would look the same as one that restores the earlier binding.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);

    GLContextCapsSource source(m_GL);
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.maxMRTs = 77; // detection starts from the defaults
    ConsoleOutput console;
    DetectGLES20Caps(caps, source, m_GL);
    const std::string log = console.Text();

    EXPECT_NE(std::string::npos, caps.rendererString.find("llvmpipe")) << caps.rendererString;
    // rfind with position 0 can match at the start alone, so these two lines are prefix tests that
    // leave the driver's release number open.
    EXPECT_EQ(0u, caps.driverVersionString.rfind("OpenGL ES 3.2 Mesa", 0)) << caps.driverVersionString;
    EXPECT_EQ(0u, caps.driverLibraryString.rfind("Mesa ", 0)) << caps.driverLibraryString;
    EXPECT_EQ(caps.driverVersionString, caps.fixedVersionString);
    EXPECT_NE(std::string::npos, log.find("Renderer: " + caps.rendererString + "\n"));
    EXPECT_NE(std::string::npos, log.find("Vendor:   " + caps.vendorString + "\n"));
    EXPECT_NE(std::string::npos, log.find("Version:  " + caps.driverVersionString + "\n"));
    EXPECT_NE(std::string::npos, log.find("GL_OES_packed_depth_stencil"));

    EXPECT_EQ(30, caps.shaderCaps);
    EXPECT_EQ(4, caps.maxLights);
    EXPECT_EQ(8, caps.maxTexUnits) << "the driver's many combined units clamp to 8";
    EXPECT_EQ(8, caps.maxTexImageUnits);
    EXPECT_EQ(8, caps.maxTexCoords);
    EXPECT_GE(caps.maxTextureSize, 2048);
    EXPECT_GE(caps.maxRenderTextureSize, 2048);
    EXPECT_EQ(4, caps.maxMRTs);
    EXPECT_TRUE(caps.hasNVDrawBuffers);
    EXPECT_TRUE(caps.hasMipMaxLevel);
    EXPECT_TRUE(caps.hasNativeDepthTexture);
    EXPECT_TRUE(caps.hasStencil);
    EXPECT_TRUE(caps.hasRenderTargetStencil);
    EXPECT_TRUE(caps.hasOES24BitDepth);
    EXPECT_TRUE(caps.hasVertexArrayObjects);
    EXPECT_TRUE(caps.hasMapBuffer);
    EXPECT_TRUE(caps.hasDiscardFramebuffer);
    EXPECT_EQ(kNPOTFull, caps.npotSupport);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[2]) << "half float";
    EXPECT_TRUE(caps.supportsTextureFormat[10]) << "DXT1";
    EXPECT_TRUE(caps.supportsTextureFormat[34]) << "ETC1";
    EXPECT_TRUE(caps.supportsTextureFormat[37]) << "BGRA, by the EXT extension's name";
    EXPECT_FALSE(caps.hasAppleMSAA);
    EXPECT_FALSE(caps.hasImgMSAA);
    EXPECT_FALSE(caps.hasMultiSample);
    EXPECT_FALSE(caps.supportsTextureFormat[30]) << "PVRTC";
    EXPECT_FALSE(caps.supportsTextureFormat[35]) << "ATC";
    EXPECT_FALSE(caps.hasQcomAlphaTest);
    EXPECT_FALSE(caps.hasSRGBReadWrite);
    EXPECT_FALSE(caps.hasShadowCompare);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[3]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[11]) << "the float probe fails here";
    EXPECT_FALSE(caps.supportsRenderTextureFormat[8]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[10]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[4]) << "RGB 565 renders";
    EXPECT_TRUE(caps.supportsRenderTextureFormat[5]) << "RGBA 4444 renders";
    EXPECT_TRUE(caps.supportsRenderTextureFormat[6]) << "RGBA 5551 renders";
    EXPECT_FALSE(caps.clearBuffersAtFrameStart);
    EXPECT_TRUE(caps.useClientMemoryForCustomIndices);
    EXPECT_GE(caps.maxVertexAttribs, 16);
    EXPECT_GT(caps.maxVaryingVectors, 0);
    EXPECT_EQ(0, caps.maxSamples);
    // The detection also works on the table it is given: after it, entry points of an extension
    // the context lacks are null, and those of a present one, such as vertex array objects, are
    // set.
    EXPECT_EQ(nullptr, m_GL.RenderbufferStorageMultisampleIMG) << "an absent extension's entry points stay null";
    EXPECT_EQ(nullptr, m_GL.AlphaFuncQCOM);
    EXPECT_NE(nullptr, m_GL.GenVertexArraysOES);

    // A probe that called glCheckFramebufferStatus directly would not raise the counter, so this
    // fails if the probes bypass the table.
    EXPECT_GE(gStatusChecks, 3) << "the probes go through the table";
    // The lambda starts from 0, so a query that wrote nothing would also fail against the nonzero
    // name.
    EXPECT_EQ(GLint(framebuffer), [] { GLint v = 0; glGetIntegerv(GL_FRAMEBUFFER_BINDING, &v); return v; }());
    EXPECT_EQ(GLint(renderbuffer), [] { GLint v = 0; glGetIntegerv(GL_RENDERBUFFER_BINDING, &v); return v; }());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    // Deferred lighting is decided in this second step, which takes the memory size in MB and
    // builds on the fields the detection has filled.
    caps.FinishDetection(1024);
    EXPECT_TRUE(caps.supportsDeferredLighting);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
}

// Each row replaces the whole extension string, so a capability can come only from the names
// listed in it, while renderer and version stay those of the context. The checks are lambdas
// without captures, which convert to the plain function pointer in Case.
TEST_F(GLES20Caps, FakedExtensionStrings)
{
    struct Case
    {
        const char* what;
        const char* extensions;
        void (*check)(const GraphicsCaps&);
    };
    const Case cases[] = {
        {"npot only as a word's start", "GL_OES_texture_npot_ext GL_OES_depth24",
         [](const GraphicsCaps& c) {
             // GL_OES_texture_npot_ext begins with GL_OES_texture_npot but is a different name, so
             // support stays restricted. GL_OES_depth24 is the last word, with no space after it,
             // and must still be found.
             EXPECT_EQ(kNPOTRestricted, c.npotSupport);
             EXPECT_EQ(kNPOTRestricted, c.npotRenderTextureSupport);
             EXPECT_TRUE(c.hasOES24BitDepth);
         }},
        {"npot from the other name", "GL_ARB_texture_non_power_of_two",
         [](const GraphicsCaps& c) { EXPECT_EQ(kNPOTFull, c.npotSupport); }},
        {"packed depth-stencil", "GL_OES_packed_depth_stencil GL_OES_depth_texture",
         [](const GraphicsCaps& c) {
             EXPECT_TRUE(c.hasStencil);
             EXPECT_TRUE(c.hasRenderTargetStencil);
             EXPECT_TRUE(c.hasTwoSidedStencil);
             EXPECT_TRUE(c.hasStencilInDepthTexture);
             EXPECT_TRUE(c.supportsRenderTextureFormat[1]);
         }},
        {"sRGB needs both names", "GL_EXT_sRGB", [](const GraphicsCaps& c) { EXPECT_FALSE(c.hasSRGBReadWrite); }},
        {"sRGB", "GL_EXT_sRGB GL_NV_sRGB_formats", [](const GraphicsCaps& c) { EXPECT_TRUE(c.hasSRGBReadWrite); }},
        {"compressed formats", "GL_IMG_texture_compression_pvrtc GL_ATI_texture_compression_atitc "
                               "GL_EXT_texture_compression_dxt1 GL_APPLE_texture_format_BGRA8888",
         [](const GraphicsCaps& c) {
             // The one PVRTC name switches on four neighbouring formats, 30 to 33.
             for (int f = 30; f <= 33; ++f)
                 EXPECT_TRUE(c.supportsTextureFormat[f]) << f;
             EXPECT_TRUE(c.supportsTextureFormat[35]);
             EXPECT_TRUE(c.supportsTextureFormat[36]);
             EXPECT_TRUE(c.supportsTextureFormat[10]);
             EXPECT_FALSE(c.supportsTextureFormat[11]) << "DXT3 needs s3tc or its own name";
             EXPECT_TRUE(c.supportsTextureFormat[37]);
             // ETC1 and format 5 have no name in this row. The real context does report ETC1, so a
             // true value here would mean its own extensions leaked in.
             EXPECT_FALSE(c.supportsTextureFormat[34]);
             EXPECT_FALSE(c.supportsTextureFormat[5]);
             EXPECT_TRUE(c.supportsTextureFormat[4]) << "defaults stay";
         }},
        {"BGRA by its other name", "GL_EXT_texture_format_BGRA8888",
         [](const GraphicsCaps& c) { EXPECT_TRUE(c.supportsTextureFormat[37]); }},
        {"multisampling by name", "GL_APPLE_framebuffer_multisample GL_IMG_multisampled_render_to_texture",
         [](const GraphicsCaps& c) {
             EXPECT_TRUE(c.hasAppleMSAA);
             EXPECT_TRUE(c.hasImgMSAA);
             EXPECT_TRUE(c.hasMultiSample);
             EXPECT_TRUE(c.hasMultiSampleAutoResolve);
             EXPECT_EQ(6, c.maxSamples) << "the IMG limit is read last";
         }},
        {"half float and rg", "GL_EXT_color_buffer_half_float GL_OES_texture_half_float GL_EXT_texture_rg",
         [](const GraphicsCaps& c) {
             EXPECT_TRUE(c.supportsRenderTextureFormat[2]);
             EXPECT_TRUE(c.supportsRenderTextureFormat[13]);
             EXPECT_TRUE(c.supportsRenderTextureFormat[15]);
             EXPECT_TRUE(c.supportsRenderTextureFormat[16]);
             EXPECT_FALSE(c.supportsRenderTextureFormat[11]) << "no float extension: no float probe";
         }},
        {"draw buffers need both names", "GL_NV_draw_buffers",
         [](const GraphicsCaps& c) {
             EXPECT_FALSE(c.hasNVDrawBuffers);
             // The faked limit of 8 is set for this row too, but with one of the two names absent
             // it has no effect and the count stays 1.
             EXPECT_EQ(1, c.maxMRTs);
         }},
        {"draw buffers clamp", "GL_NV_draw_buffers GL_NV_fbo_color_attachments",
         [](const GraphicsCaps& c) {
             EXPECT_TRUE(c.hasNVDrawBuffers);
             EXPECT_EQ(4, c.maxMRTs) << "8 draw buffers clamp to 4";
         }},
        {"entry points count only with their name", "GL_OES_vertex_array_object_x GL_OES_mapbufferx",
         [](const GraphicsCaps& c) {
             // Both names extend a real one by a few characters. A plain substring search would
             // accept them and report entry points the context never promised.
             EXPECT_FALSE(c.hasVertexArrayObjects);
             EXPECT_FALSE(c.hasMapBuffer);
             EXPECT_FALSE(c.hasDebugMarkers);
             EXPECT_FALSE(c.hasDiscardFramebuffer);
         }},
    };
    for (const Case& c : cases)
    {
        // Adds the row's description to any failure inside the lambda, whose own line number would
        // not tell which row was running.
        SCOPED_TRACE(c.what);
        FakedCapsSource source(m_GL);
        source.strings[GL_EXTENSIONS] = c.extensions;
        // The limits are the same for all rows. They matter where the row's extensions make the
        // detection use them: 8 draw buffers become 4 targets, and of the sample limits 4 and 6
        // the latter remains.
        source.limits[GL_MAX_DRAW_BUFFERS_NV] = 8;
        source.limits[GL_MAX_SAMPLES_APPLE] = 4;
        source.limits[GL_MAX_SAMPLES_IMG] = 6;
        c.check(DetectWith(source));
        // Checked for every row, so an error left behind by one detection is reported under that
        // row's trace and not in a later one.
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }
}

// Covers the numeric limits first, in range, out of range and unavailable, and then a driver that
// returns no strings at all.
TEST_F(GLES20Caps, LimitsAndMissingStrings)
{
    struct Case
    {
        int units;
        int expectedUnits;
    };
    // The unit count is held between 1 and 8: 16 comes down to 8, 0 goes up to 1, and 3 passes
    // unchanged.
    for (const Case& c : {Case{16, 8}, Case{0, 1}, Case{3, 3}})
    {
        FakedCapsSource source(m_GL);
        source.limits[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS] = c.units;
        EXPECT_EQ(c.expectedUnits, DetectWith(source).maxTexUnits) << c.units;
    }
    FakedCapsSource failing(m_GL);
    // Unlike a limit of 0, which is an answer and ends as 1 unit, a failed query gives no answer
    // and leads to the fallback value.
    failing.failing[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS] = true;
    failing.failing[GL_MAX_VERTEX_ATTRIBS] = true;
    const GraphicsCaps fallback = DetectWith(failing);
    EXPECT_EQ(8, fallback.maxTexUnits) << "a failed query keeps 8";
    EXPECT_EQ(16, fallback.maxVertexAttribs) << "a failed query keeps 16";

    // Null entries stand for a glGetString that returns nothing. The record must then hold
    // readable placeholders, as a std::string cannot be built from a null pointer.
    FakedCapsSource missing(m_GL);
    missing.strings[GL_RENDERER] = nullptr;
    missing.strings[GL_VENDOR] = nullptr;
    missing.strings[GL_VERSION] = nullptr;
    missing.strings[GL_EXTENSIONS] = nullptr;
    const GraphicsCaps none = DetectWith(missing);
    EXPECT_EQ("<unknown>", none.rendererString);
    EXPECT_EQ("<unknown>", none.vendorString);
    EXPECT_EQ("<unknown>", none.driverVersionString);
    EXPECT_EQ("n/a", none.driverLibraryString);
    // m_Log belongs to the detection just above, so this check has to come before any further
    // DetectWith call.
    EXPECT_NE(std::string::npos, m_Log.find("glGetString(GL_EXTENSIONS) - failure\n"));
    EXPECT_FALSE(none.hasNativeDepthTexture);
    EXPECT_FALSE(none.hasStencil);
    EXPECT_FALSE(none.hasVertexArrayObjects);
    EXPECT_EQ(kNPOTRestricted, none.npotSupport);
    EXPECT_TRUE(none.supportsRenderTextureFormat[4]) << "the probes still run";
}

TEST_F(GLES20Caps, RendererAndDeviceRules)
{
    // The same two names give hasRenderTargetStencil and hasStencilInDepthTexture with the real
    // renderer in FakedExtensionStrings, so the differences below come from the renderer string
    // alone.
    const char* packed = "GL_OES_packed_depth_stencil GL_OES_depth_texture";
    {
        FakedCapsSource source(m_GL);
        source.strings[GL_RENDERER] = "Adreno (TM) 320";
        source.strings[GL_EXTENSIONS] = packed;
        const GraphicsCaps caps = DetectWith(source);
        EXPECT_TRUE(caps.hasStencil);
        EXPECT_FALSE(caps.hasRenderTargetStencil) << "Adreno without depth cube maps";
        EXPECT_FALSE(caps.hasStencilInDepthTexture);
        EXPECT_TRUE(caps.isAdrenoGPU);
        EXPECT_TRUE(caps.skipNearZeroAlphaTest);
        EXPECT_TRUE(caps.clearBuffersAtFrameStart);
        EXPECT_TRUE(caps.useBufferRingsForDynamicGeometry);
        EXPECT_FALSE(caps.isMaliGPU);
    }
    {
        FakedCapsSource source(m_GL);
        source.strings[GL_RENDERER] = "Adreno (TM) 320";
        // The source stores just the pointer, so the joined string needs a named variable that
        // lives until the detection has run.
        const std::string withCube = std::string(packed) + " GL_OES_depth_texture_cube_map";
        source.strings[GL_EXTENSIONS] = withCube.c_str();
        EXPECT_TRUE(DetectWith(source).hasRenderTargetStencil);
    }
    {
        FakedCapsSource source(m_GL);
        // No extensions are replaced here, so the detection sees the real list together with the
        // Mali name.
        source.strings[GL_RENDERER] = "Mali-400 MP";
        const GraphicsCaps caps = DetectWith(source);
        EXPECT_TRUE(caps.isMaliGPU);
        EXPECT_FALSE(caps.skipNearZeroAlphaTest);
        EXPECT_TRUE(caps.clearBuffersAtFrameStart);
    }
    {
        FakedCapsSource source(m_GL);
        source.strings[GL_RENDERER] = "PowerVR SGX 543";
        source.strings[GL_VERSION] = "OpenGL ES 2.0 IMGSGX543-73.7";
        const GraphicsCaps caps = DetectWith(source);
        EXPECT_TRUE(caps.skipNearZeroAlphaTest);
        EXPECT_TRUE(caps.useBufferRingsForDynamicGeometry);
        // The library string is what follows the "OpenGL ES 2.0 " part of the version, just as the
        // real context's string gives one that starts with "Mesa ".
        EXPECT_EQ("IMGSGX543-73.7", caps.driverLibraryString);
    }

    struct Device
    {
        const char* model;
        const char* version;
        bool forced;
    };
    // Model and version must both match. iPad2,1 is forced at 4.3 but not at 4.2.1 or 5.0, while
    // iPad2,5 and iPad3,1 are not forced even at 4.3.
    const Device devices[] = {{"iPad2,1", "4.3", true},   {"iPad2,4", "4.3.5", true}, {"iPad2,1", "5.0", false},
                              {"iPad2,1", "4.2.1", false}, {"iPad2,5", "4.3", false}, {"iPad3,1", "4.3", false}};
    for (const Device& d : devices)
    {
        FakedCapsSource source(m_GL);
        source.model = d.model;
        source.version = d.version;
        EXPECT_EQ(d.forced, DetectWith(source).forceFullColorMaskWhenBlending) << d.model << " " << d.version;
    }
}

TEST_F(GLES20Caps, MemoryGivesVideoMemoryAndDeferredLighting)
{
    struct Case
    {
        int memoryMB;
        float videoMB;
        bool deferred;
    };
    // The video memory fits a quarter of the memory with a floor of 128: 1024 gives 256, 512 gives
    // 128, and 300 gives 128 instead of 75. A size of 0 stays 0 and, unlike 300, does not rule out
    // deferred lighting.
    const Case cases[] = {{300, 128.0f, false}, {512, 128.0f, true}, {1024, 256.0f, true}, {0, 0.0f, true}};
    for (const Case& c : cases)
    {
        FakedCapsSource source(m_GL);
        source.memoryMB = c.memoryMB;
        source.strings[GL_EXTENSIONS] = "GL_OES_packed_depth_stencil GL_OES_depth_texture";
        GraphicsCaps caps = DetectWith(source);
        EXPECT_EQ(c.videoMB, caps.videoMemoryMB) << c.memoryMB;
        // Gets the same size as the detection, so both steps judge one device. The record is not
        // const because this call changes it.
        caps.FinishDetection(c.memoryMB);
        EXPECT_EQ(c.deferred, caps.supportsDeferredLighting) << c.memoryMB;
    }
    // Memory stays at the default 1024, which was enough above, so the missing
    // GL_OES_depth_texture is what turns deferred lighting off.
    FakedCapsSource noDepth(m_GL);
    noDepth.strings[GL_EXTENSIONS] = "GL_OES_packed_depth_stencil";
    GraphicsCaps caps = DetectWith(noDepth);
    caps.FinishDetection(1024);
    EXPECT_FALSE(caps.supportsDeferredLighting);
}

namespace
{
// Gives the same nonzero error on each call, so a loop that reads errors until GL_NO_ERROR would
// never end by itself.
GLenum AlwaysContextLost() { return 0x0507; }
} // namespace

TEST_F(GLES20Caps, ErrorsThatNeverClearEndInFailedQueriesNotAHang)
{
    // Only the table's entry is replaced. The context itself keeps working, so the results below
    // come from the reported errors and not from a broken driver.
    m_GL.GetError = &AlwaysContextLost;
    GLContextCapsSource source(m_GL);
    GraphicsCaps caps;
    ConsoleOutput console;
    DetectGLES20Caps(caps, source, m_GL);
    // Getting this far already shows that the detection ended. The values are the fallbacks: 8
    // units and 16 attributes as for a failed query, and the record's defaults for the rest.
    EXPECT_EQ(8, caps.maxTexUnits) << "every query counts as failed";
    EXPECT_EQ(256, caps.maxTextureSize) << "the default stays";
    EXPECT_EQ(16, caps.maxVertexAttribs);
    EXPECT_EQ(0, caps.maxVaryingVectors);
}
