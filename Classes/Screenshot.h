#pragma once

// Screenshots: a script's request is stored; the next presented frame of the main surface is read
// back (optionally super-sampled) and a worker thread writes it as a PNG file (8-bit RGB, top row
// first) in the user's documents folder. One file is written at a time.

#include <string>

// Stores the request: the documents folder joined with the file name, and the super-size clamped
// to 0..16. A new request replaces a pending one. The name must be a plain file name: an empty
// one, one with a '/' or '\', one containing "..", or one that resolves outside the documents
// folder (through a link already there) is refused with a logged error and changes nothing.
// Returns whether the request was stored.
bool RequestScreenshot(const char* fileName, int superSize);
bool IsScreenshotPending();
// The pending file's path, empty when none.
std::string GetPendingScreenshotPath();
int GetScreenshotSuperSize();
// Reads the bound framebuffer over the camera manager's window rectangle into an image (a grid of
// jittered tiles when super-sampling), hands it to the writer thread and drops the request.
// "Failed to capture screen shot" when nothing could be read.
void CaptureScreenshotNow();
// Waits for the writer (engine clean-up, and tests).
void WaitForScreenshotWriter();
