#pragma once

// The OpenGL ES 1.1 capability detection: resets the global capability record, runs the shared
// start (strings, console lines, video memory), loads the extension entry points of the table and
// fills the fields a fixed-function device answers, probing three 16-bit render-texture formats.
// Fields it does not write keep their reset defaults. Main thread with the 1.1 context current.

class GLCapsSource;
struct GLESEntryPoints;
struct GraphicsCaps;

void DetectGLESCaps(GraphicsCaps& caps, GLCapsSource& source, GLESEntryPoints& gl);
