#pragma once

// Where the OpenGL ES capability detections read their strings, limits and device facts, and the
// parts of the detection both OpenGL ES devices share: the four strings, the driver library text,
// the console lines, the video memory estimate and the texture capabilities read alike. A device's context source asks the current
// context through that device's entry-point table; tests derive from one to give other strings
// or limits. Main thread, with the context current.

#include <string>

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

// The shared start of a detection on a reset record: vendor and renderer identifiers 0, the four
// strings ("<unknown>" when empty), driverLibraryString, videoMemoryMB, and the console lines
// "Renderer: ", "Vendor:   ", "Version:  " and the extension string (or "glGetString(GL_EXTENSIONS)
// - failure"). Answers the extension string as read once; hasExtensions tells whether there was one.
std::string DetectGLCapsStrings(GraphicsCaps& caps, GLCapsSource& source, bool& hasExtensions);

// The texture capabilities both detections read alike from the extensions (null: none) and
// limits: anisotropic filtering (maxAnisoLevel 1 without it), mip-level bias and maximum level,
// and the formats both APIs take from the same extensions (DXT1, DXT3 and DXT5 from S3TC, PVRTC,
// ETC, ATC; ARGB32 and formats 8 and 9 are never uploaded directly).
void DetectGLTextureCaps(GraphicsCaps& caps, GLCapsSource& source, const char* extensions);
