#pragma once

// The OpenGL ES 2.0 capability detection: fills the global capability record from the context's
// strings, extensions, limits and renderability probes, with the renderer- and device-specific
// rules. Runs once per device, on the main thread with the context current.

class GLCapsSource;
struct GraphicsCaps;
struct GLES20EntryPoints;

// Resets the record, then detects. Loads the extension entry points of the table from the
// source's extension string. Prints the renderer, vendor, version and extension lines.
void DetectGLES20Caps(GraphicsCaps& caps, GLCapsSource& source, GLES20EntryPoints& gl);
