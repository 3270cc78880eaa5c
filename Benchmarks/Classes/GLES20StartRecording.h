#pragma once

// A record of every GL call the OpenGL ES 2.0 device makes through its entry-point table during a
// start (the capability queries, shader builds, texture and buffer uploads, the frames' state
// changes and draws), kept as a stream of bytes that a process with no engine in it replays into a
// fresh context: the start's GL work done bare. Objects are named by the replay's own context (the
// recording's names are mapped to the ones the replay's calls make). Framebuffer bindings the shell
// makes outside the table are noted at the next draw or clear; the replay's own screen surface
// (a framebuffer of the recorded size, formats and attachments) stands for the shell's surface.
// Recording and replay: one thread, with the context current.

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct GLES20EntryPoints;

class GLES20StartRecording
{
public:
    // Replaces the table's entries by recording ones that forward to the entries they replace. The
    // device's detection fills the extension entries later; they are wrapped at the next call.
    void Begin(GLES20EntryPoints& gl);
    // Puts the table's entries back.
    void End();

    // The screen the shell drew into (pixels and GL formats), kept with the stream.
    void SetSurface(uint32_t width, uint32_t height, uint32_t colorFormat, uint32_t depthFormat);
    // Writes the stream; false when the file cannot be written.
    bool Save(const std::string& path) const;

    // Why the recording would not replay as the same work (empty: it would).
    const std::string& GetProblem() const { return m_Problem; }

    struct Summary
    {
        int calls = 0, draws = 0, clears = 0;
        int shadersCompiled = 0, programsLinked = 0, textureUploads = 0;
        size_t uploadedBytes = 0;     // texture and buffer contents
        size_t clientArrayBytes = 0;  // vertex arrays in the engine's memory read by the draws
        int framebufferBindsNoted = 0; // bindings made outside the table, noted at a draw or clear
    };
    const Summary& GetSummary() const { return m_Summary; }
    // The distinct combinations of the state a draw's code depends on in a software driver (the
    // program, blending, depth, colour mask, culling, the sampled textures' formats and sampling,
    // the vertex arrays' formats, the target), the programs drawn with, and each draw's
    // combination, a line each, in the order drawn ("+ " before the first draw of each).
    int GetDrawCombinations() const;
    int GetProgramsDrawn() const;
    const std::string& GetDrawCombinationList() const;
    // The programs linked and never drawn with, each with its shaders' sources.
    std::string GetProgramsNotDrawn() const;

    // Recording entries: internal.
    void Fail(const std::string& problem);
    void Prologue();
    std::vector<unsigned char>& Out() { return m_Stream; }
    Summary& EditSummary() { return m_Summary; }
    const GLES20EntryPoints& Real() const;

private:
    GLES20EntryPoints* m_Table = nullptr;
    std::vector<unsigned char> m_RealBytes, m_InstalledBytes; // the tables, as bytes
    std::vector<unsigned char> m_Stream;
    std::string m_Problem;
    Summary m_Summary;
    std::thread::id m_Thread;
    uint32_t m_Surface[4] = {};
};

struct GLES20StartReplayResult
{
    int calls = 0, draws = 0;
    int unknownNames = 0; // names the recording used that no recorded call made
    GLuint surfaceFramebuffer = 0; // the replay's screen surface
    GLsizei width = 0, height = 0;
    std::string problem;  // empty when the stream was read whole
};

// Reads the stream saved by a recording, builds its screen surface in the current context and
// replays the calls into it, then finishes GL. False, with the reason in the result's problem, when
// the stream cannot be read.
bool ReplayGLES20StartRecording(const std::string& path, GLES20StartReplayResult& result);
