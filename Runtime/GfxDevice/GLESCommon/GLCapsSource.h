#pragma once

// Where the OpenGL ES capability detections read their strings, limits and device facts, and the
// parts of the detection both OpenGL ES devices share: the four strings, the driver library text,
// the console lines, the video memory estimate and the texture capabilities read alike. A device's context source asks the current
// context through that device's entry-point table; tests derive from one to give other strings
// or limits. Main thread, with the context current.

#include <string>

struct GLESCommonEntryPoints;
struct GraphicsCaps;

class GLCapsSource
{
public:
    virtual ~GLCapsSource() = default;
    // glGetString (name a GLenum); null when the query gives nothing.
    virtual const char* GetString(unsigned int name) = 0;
    // glGetIntegerv of one value; false (value untouched) when GL reports an error.
    virtual bool GetInteger(unsigned int name, int& value) = 0;
    // The platform's answers: the physical memory in MB (0 when unknown), the machine identifier
    // ("iPad2,1") and the system version text ("5.1").
    virtual int GetPhysicalMemoryMB();
    virtual std::string GetDeviceModel();
    virtual std::string GetSystemVersion();
};

// The part of a GL version text after "OpenGL", "ES" and a version token starting with a digit
// (each ended by a blank); "n/a" when the text has another shape ("OpenGL ES-CM 1.1 ..." too).
std::string GetDriverLibraryString(const char* version);
// The next power of two of the physical memory in MB, divided by 4.
float VideoMemoryFromPhysicalMB(int physicalMB);

// The extension string as a detection read it once, and the test of one name in it.
struct GLCapsExtensions
{
    std::string text;
    bool present = false;
    // Null when the context gave no string.
    const char* Get() const { return present ? text.c_str() : nullptr; }
    bool Has(const char* name) const;
};

// The shared start of a detection: the record reset to the start-up defaults, vendor and renderer
// identifiers 0, the four strings ("<unknown>" when empty), driverLibraryString, videoMemoryMB, and
// the console lines "Renderer: ", "Vendor:   ", "Version:  " and the extension string (or
// "glGetString(GL_EXTENSIONS) - failure"). Answers the extension string as read.
GLCapsExtensions DetectGLCapsStrings(GraphicsCaps& caps, GLCapsSource& source);

// The renderer families whose drivers need their own handling, by name in the renderer string.
struct GLRendererFamily
{
    bool powerVR;
    bool mali;
    bool adreno;
};
GLRendererFamily GetGLRendererFamily(const std::string& renderer);

// Vertex-array objects: the extension named and its three entry points loaded; with tryOne, one
// object also made and bound without a GL error (some 1.1 drivers name the extension while its
// entry points only raise GL_INVALID_OPERATION). The errors are drained before and after.
bool DetectVertexArrayObjects(GLESCommonEntryPoints& gl, const GLCapsExtensions& extensions, bool tryOne);

// The texture capabilities both detections read alike from the extensions (null: none) and
// limits: anisotropic filtering (maxAnisoLevel 1 without it), mip-level bias and maximum level,
// and the formats both APIs take from the same extensions (DXT1, DXT3 and DXT5 from S3TC, PVRTC,
// ETC, ATC; ARGB32 and formats 8 and 9 are never uploaded directly).
void DetectGLTextureCaps(GraphicsCaps& caps, GLCapsSource& source, const char* extensions);
