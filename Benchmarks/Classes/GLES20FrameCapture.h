#pragma once

// A record of the GL calls the OpenGL ES 2.0 device makes through its entry-point table, and a
// replay of them straight into GL with no engine code between the calls. The replay reuses the
// device's GL objects (programs, buffers, textures, framebuffers), so it does the driver's work of
// the recorded frame: the same draws into the same targets with the same programs, textures,
// uniforms, buffer uploads, state changes, clears and reads. Main thread, with the device's
// context current.

#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

class GLES20FrameCapture
{
public:
    // Keeps the index buffers' contents from now on (a draw from vertex arrays in the engine's
    // memory is recorded with the vertices its indices reach).
    void Watch(GLES20EntryPoints& gl);
    // Replaces the table's entries by recording ones that forward to the entries they replace.
    void Begin(GLES20EntryPoints& gl);
    // Puts the table's entries back. A recording covers the calls between Begin and End.
    void End();

    // Issues the recorded calls into GL, in order. Answers the draw calls issued.
    int Replay() const;
    // After a replay the arrays in the engine's memory point at the recording's copies; the engine
    // keeps track of its own pointers, so before it draws again they point back.
    void PointArraysBackAtEngineMemory() const;

    // Why the recording cannot be replayed as the same work (empty: it can); for example a call
    // that made a GL object, whose name a replay would not have.
    const std::string& GetProblem() const { return m_Problem; }

    struct Summary
    {
        int calls = 0, draws = 0, clears = 0, reads = 0, finishes = 0;
        int programChanges = 0, textureBinds = 0, uniformCalls = 0, stateCalls = 0;
        // Calls the replay makes that the engine did not: pointing a vertex array at the copy of
        // memory the engine rewrote between two draws.
        int addedCalls = 0;
        // Vertex-array object binds; redundant ones bind what is bound, or are bound over again
        // before any draw used them.
        int vertexArrayBinds = 0, redundantVertexArrayBinds = 0;
        // glTexParameteri calls; redundant ones set the value the bound texture already has.
        int textureParameterCalls = 0, redundantTextureParameterCalls = 0;
        // Attachments set on framebuffers, and completeness checks.
        int attachCalls = 0, statusChecks = 0;
        size_t uploadedBytes = 0;
        size_t clientArrayBytes = 0; // vertex arrays in the engine's memory read by the draws
        std::set<unsigned> framebuffers, programs, textures; // those drawn with
    };
    const Summary& GetSummary() const { return m_Summary; }

    // Recording entries: internal.
    void Add(std::function<void()> call) { m_Calls.push_back(std::move(call)); }
    void Fail(const std::string& problem)
    {
        if (m_Problem.find(problem) == std::string::npos)
            m_Problem += (m_Problem.empty() ? "" : "; ") + problem;
    }
    Summary& EditSummary() { return m_Summary; }
    const GLES20EntryPoints& Real() const { return m_Real; }
    unsigned m_Framebuffer = 0, m_Program = 0;

private:
    GLES20EntryPoints* m_Table = nullptr;
    GLES20EntryPoints m_Real = {};
    std::vector<std::function<void()>> m_Calls;
    std::string m_Problem;
    Summary m_Summary;
};
