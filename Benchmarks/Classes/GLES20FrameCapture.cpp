/*
 * Records one frame's GL calls by swapping the entries of a function table for recorders, then
 * plays them again without the engine. A recorder usually stores a closure holding the real entry
 * and its own copy of any pointed-to memory, updates the summary and forwards the call, so the
 * frame still renders. Watch keeps index uploads until Begin, which reads the starting state from
 * GL and installs the recorders; End restores the table, and Replay runs the closures in order.
 * The recorders share one global capture and file-level maps that shadow GL state, so one capture
 * is active at a time.
 */
#include "GLES20FrameCapture.h"

#include "GLES20ArrayBytes.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>

namespace
{
// Set by Watch and cleared by End. The recorders are plain function pointers without a user
// argument, so this is how they find their capture.
GLES20FrameCapture* gCapture = nullptr;

// The table as it was before Watch changed it. Calling through the live table instead would lead a
// recorder back into itself.
const GLES20EntryPoints& Real() { return gCapture->Real(); }

// Bytes kept for a pointer argument: the recording's own copy, alive as long as the replay.
template<class T>
std::shared_ptr<std::vector<T>> Keep(const T* data, size_t count)
{
    // The vector starts zero-filled, so null data with a count above 0 gives zeros rather than an
    // empty copy.
    auto copy = std::make_shared<std::vector<T>>(count);
    if (data != nullptr && count > 0)
        std::memcpy(copy->data(), data, count * sizeof(T));
    return copy;
}

// An entry whose arguments are all values: recorded as they are.
template<auto Member, class R, class... A>
R RecordValues(A... args)
{
    // A pointer captured by value could refer to memory that the engine has changed or freed by
    // the time of the replay.
    static_assert((!std::is_pointer_v<A> && ...), "an entry with a pointer argument needs its own recorder");
    // The closure holds the real function pointer itself, not the capture or the table, so it
    // still works after End has cleared gCapture.
    auto real = Real().*Member;
    gCapture->Add([real, args...] { real(args...); });
    ++gCapture->EditSummary().calls;
    return real(args...);
}

// The member may be one of the table's own or one it shares with the 1.1 table (class C).
template<auto Member, class C, class R, class... A>
void InstallValues(GLES20EntryPoints& gl, R (*C::*)(A...))
{
    // A null entry stays null, so code that tests an optional entry before calling it sees the
    // same answer while recording.
    if (gl.*Member != nullptr)
        gl.*Member = &RecordValues<Member, R, A...>;
}
// The member is named twice: as a template argument it selects the entry, and as a function
// argument it lets R, C and A be deduced. The macro expects a table called gl in scope.
#define RECORD_VALUES(name) InstallValues<&GLES20EntryPoints::name>(gl, &GLES20EntryPoints::name)

// Raises the given counter and the total together. A recorder that uses this must not raise calls
// itself, or the call is counted twice.
void Count(int GLES20FrameCapture::Summary::*counter)
{
    ++(gCapture->EditSummary().*counter);
    ++gCapture->EditSummary().calls;
}

// Entries a steady frame does not call: making GL objects (a replay would make other names),
// uploading textures and building programs. The recording names the first one called.
template<auto Member, const char* Name, class R, class... A>
R RecordRefused(A... args)
{
    // Nothing is added to the recording here, but the real entry still runs below, so the engine
    // gets its result and the frame goes on.
    gCapture->Fail(std::string("the frame called gl") + Name + ", which its replay would not repeat as the same work");
    return (Real().*Member)(args...);
}
template<auto Member, const char* Name, class C, class R, class... A>
void InstallRefused(GLES20EntryPoints& gl, R (*C::*)(A...))
{
    if (gl.*Member != nullptr)
        gl.*Member = &RecordRefused<Member, Name, R, A...>;
}
// The name is a static array because a string literal cannot be a template argument. The do block
// gives each use a scope of its own, so kName can be declared again and again in one function.
#define REFUSE(name)                                                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        static constexpr char kName[] = #name;                                                                         \
        InstallRefused<&GLES20EntryPoints::name, kName>(gl, &GLES20EntryPoints::name);                                 \
    } while (false)

template<auto Member>
void RecordDelete(GLsizei count, const GLuint* names)
{
    auto real = Real().*Member;
    // The names are copied because the caller's array need only live for this call. On replay, GL
    // silently ignores names that no longer exist.
    auto copy = Keep(names, size_t(count));
    gCapture->Add([real, count, copy] { real(count, copy->data()); });
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(count, names);
}

// Entries that write into the caller's memory: the replay writes into memory of its own.
template <auto entry, typename T>
void RecordGet(GLenum name, T* out)
{
    auto real = Real().*entry;
    gCapture->Add([real, name] {
        T scratch[16];
        real(name, scratch);
    });
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(name, out);
}

void RecordGetFramebufferAttachmentParameteriv(GLenum target, GLenum attachment, GLenum name, GLint* out)
{
    auto real = Real().GetFramebufferAttachmentParameteriv;
    gCapture->Add([=] {
        GLint scratch = 0;
        real(target, attachment, name, &scratch);
    });
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(target, attachment, name, out);
}

void RecordReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* out)
{
    auto real = Real().ReadPixels;
    // Four bytes per pixel covers every readable format of the device; rows padded to 8 bytes.
    const size_t bytes = (size_t(width) * 4 + 8) * size_t(height);
    // The buffer is made inside the closure, so its allocation is part of the replay's work. For 3
    // x 2 pixels it has (3 * 4 + 8) * 2 = 40 bytes, where rows of 12 bytes padded to 16 need 32.
    gCapture->Add([real, x, y, width, height, format, type, bytes] {
        std::vector<unsigned char> scratch(bytes);
        real(x, y, width, height, format, type, scratch.data());
    });
    Count(&GLES20FrameCapture::Summary::reads);
    real(x, y, width, height, format, type, out);
}

GLint UniformLocationByName(GLuint program, const GLchar* name)
{
    auto real = Real().GetUniformLocation;
    auto copy = std::make_shared<std::string>(name);
    // The replay repeats the lookup for its cost and drops the result. Recorded uniform calls use
    // the locations the engine passed during the frame.
    gCapture->Add([real, program, copy] { real(program, copy->c_str()); });
    Count(&GLES20FrameCapture::Summary::stateCalls);
    return real(program, name);
}

template<auto Member, int Floats>
void RecordUniformArray(GLint location, GLsizei count, const GLfloat* values)
{
    auto real = Real().*Member;
    // count is in array elements, not floats: two elements of Uniform4fv keep 2 * 4 = 8 floats.
    auto copy = Keep(values, size_t(count) * Floats);
    gCapture->Add([real, location, count, copy] { real(location, count, copy->data()); });
    Count(&GLES20FrameCapture::Summary::uniformCalls);
    real(location, count, values);
}

template<auto Member, int Floats>
void RecordUniformMatrix(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values)
{
    auto real = Real().*Member;
    // Floats is the size of one whole matrix, so three 4 x 4 matrices keep 3 * 16 = 48 floats.
    auto copy = Keep(values, size_t(count) * Floats);
    gCapture->Add([real, location, count, transpose, copy] { real(location, count, transpose, copy->data()); });
    Count(&GLES20FrameCapture::Summary::uniformCalls);
    real(location, count, transpose, values);
}

void RecordUniform1i(GLint location, GLint value)
{
    auto real = Real().Uniform1i;
    gCapture->Add([real, location, value] { real(location, value); });
    Count(&GLES20FrameCapture::Summary::uniformCalls);
    real(location, value);
}

// The engine's index buffers' contents, kept from their uploads, for the vertex count of a draw
// from client arrays.
std::map<GLuint, std::vector<unsigned char>> gIndexBuffers;

// Must run while the upload's buffer is bound, since the upload names only the target and the
// buffer's name is asked of GL. The query goes straight to GL rather than through the table, so it
// is neither recorded nor counted.
void KeepIndexBytes(GLenum target, size_t offset, size_t size, const void* data, bool whole)
{
    if (target != GL_ELEMENT_ARRAY_BUFFER)
        return;
    GLint bound = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    KeepBufferBytes(gIndexBuffers[GLuint(bound)], offset, size, data, whole);
}

// Between watching and recording only the index uploads are kept.
void WatchBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    KeepIndexBytes(target, 0, size_t(size), data, true);
    Real().BufferData(target, size, data, usage);
}

void WatchBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    KeepIndexBytes(target, size_t(offset), size_t(size), data, false);
    Real().BufferSubData(target, offset, size, data);
}

void RecordBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    KeepIndexBytes(target, 0, size_t(size), data, true);
    auto real = Real().BufferData;
    // Null data only reserves a store. The copy then stays null, so the replay also passes null
    // and no uploaded bytes are counted.
    auto copy = data != nullptr ? Keep(static_cast<const unsigned char*>(data), size_t(size)) : nullptr;
    gCapture->Add([real, target, size, copy, usage] { real(target, size, copy ? copy->data() : nullptr, usage); });
    gCapture->EditSummary().uploadedBytes += data != nullptr ? size_t(size) : 0;
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(target, size, data, usage);
}

void RecordBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    KeepIndexBytes(target, size_t(offset), size_t(size), data, false);
    auto real = Real().BufferSubData;
    auto copy = Keep(static_cast<const unsigned char*>(data), size_t(size));
    gCapture->Add([real, target, offset, size, copy] { real(target, offset, size, copy->data()); });
    gCapture->EditSummary().uploadedBytes += size_t(size);
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(target, offset, size, data);
}

// A mapped buffer's bytes are known when it is unmapped: the replay maps, writes them and unmaps.
struct Mapping
{
    GLenum target = 0;
    unsigned char* memory = nullptr;
    size_t bytes = 0;
};
// The one mapping open at the moment, set by RecordMapBuffer and cleared on unmapping. A second
// map before the unmap would replace it.
Mapping gMapping;

void* RecordMapBuffer(GLenum target, GLenum access)
{
    // Nothing is added to the recording yet, because the engine writes its bytes after this
    // returns. RecordUnmapBuffer adds the map, the copy and the unmap as one closure.
    void* memory = Real().MapBufferOES(target, access);
    GLint size = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    gMapping = {target, static_cast<unsigned char*>(memory), size_t(size)};
    ++gCapture->EditSummary().calls;
    return memory;
}

GLboolean RecordUnmapBuffer(GLenum target)
{
    auto map = Real().MapBufferOES;
    auto unmap = Real().UnmapBufferOES;
    // The bytes must be taken before the real unmap at the end, after which the pointer is no
    // longer valid. A failed map left null memory, which gives an empty copy.
    auto copy = Keep(gMapping.memory, gMapping.memory != nullptr ? gMapping.bytes : 0);
    gCapture->Add([map, unmap, target, copy] {
        // The replay maps for writing whatever access the engine asked for, and skips the copy
        // when mapping fails.
        if (void* memory = map(target, GL_WRITE_ONLY_OES))
            std::memcpy(memory, copy->data(), copy->size());
        unmap(target);
    });
    gCapture->EditSummary().uploadedBytes += copy->size();
    ++gCapture->EditSummary().calls;
    gMapping = {};
    return unmap(target);
}

void RecordTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format,
                      GLenum type, const void* data)
{
    // An allocation without data can be repeated as it is, for example for a render target. With
    // data the recording is marked as failed, and the closure below passes null in place of the
    // pixels.
    if (data != nullptr)
        gCapture->Fail("a texture was uploaded during the frame");
    auto real = Real().TexImage2D;
    gCapture->Add([=] { real(target, level, internalFormat, width, height, border, format, type, nullptr); });
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(target, level, internalFormat, width, height, border, format, type, data);
}

// Vertex arrays in the engine's memory are read at the draw: each draw's range is copied then,
// and the replay points the array at the copy. Only the default vertex-array object has them.
struct ClientArray
{
    GLint size = 0;
    GLenum type = 0;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
    const unsigned char* pointer = nullptr;
    std::shared_ptr<std::vector<unsigned char>> copy;
    bool filled = false;
};
// Keyed by attribute index and kept for the default vertex-array object. An entry with a null
// pointer marks an array that was set before the recording began.
std::map<GLuint, ClientArray> gClientArrays;
std::set<GLuint> gEnabledArrays;
GLuint gVertexArray = 0;
bool gVertexArrayUsed = true; // a draw came since the last bind
// The texture bound on each unit's targets, and the parameter values set on each texture (by
// texture, target and parameter) during the recording.
GLenum gActiveUnit = GL_TEXTURE0;
std::map<std::pair<GLenum, GLenum>, GLuint> gBoundTextures;
std::map<std::tuple<GLuint, GLenum, GLenum>, GLint> gTextureParameters;

void RecordVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer)
{
    auto real = Real().VertexAttribPointer;
    GLint bound = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    // With no array buffer bound the pointer is a real address, so its bytes must be copied. With
    // a buffer bound it is an offset into that buffer and can be recorded as a plain value.
    if (bound == 0 && pointer != nullptr)
    {
        if (gVertexArray != 0)
            gCapture->Fail("a vertex array in the engine's memory was set inside a vertex-array object");
        ClientArray array{size, type, normalized, stride, static_cast<const unsigned char*>(pointer),
                          std::make_shared<std::vector<unsigned char>>(), false};
        // How many bytes are needed is unknown until a draw, so the copy starts empty. The closure
        // shares the vector and asks for data() at replay, so it sees what CopyClientArrays puts
        // there later, even if the vector has been reallocated.
        auto copy = array.copy;
        gCapture->Add([=] { real(index, size, type, normalized, stride, copy->data()); });
        gClientArrays[index] = array;
    }
    else
    {
        // The attribute now reads from a buffer, so draws must stop copying client memory for it.
        // Inside another vertex-array object the default object's arrays are unaffected and stay
        // listed.
        if (gVertexArray == 0)
            gClientArrays.erase(index);
        gCapture->Add([=] { real(index, size, type, normalized, stride, pointer); });
    }
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(index, size, type, normalized, stride, pointer);
}

void RecordEnableVertexAttribArray(GLuint index)
{
    auto real = Real().EnableVertexAttribArray;
    gCapture->Add([=] { real(index); });
    // Enabled flags belong to the bound vertex-array object, so only changes made to the default
    // one are followed here.
    if (gVertexArray == 0)
        gEnabledArrays.insert(index);
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(index);
}

void RecordDisableVertexAttribArray(GLuint index)
{
    auto real = Real().DisableVertexAttribArray;
    gCapture->Add([=] { real(index); });
    if (gVertexArray == 0)
        gEnabledArrays.erase(index);
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(index);
}

void RecordBindVertexArray(GLuint vertexArray)
{
    auto real = Real().BindVertexArrayOES;
    gCapture->Add([=] { real(vertexArray); });
    GLES20FrameCapture::Summary& summary = gCapture->EditSummary();
    ++summary.vertexArrayBinds;
    // A bind is redundant when it repeats the current object or when no draw used the previous
    // bind. Starting from object 0, the calls bind 5, draw, bind 5, bind 7, draw count three
    // binds, two of them redundant: the second 5 repeats, and 7 follows it without a draw.
    if (vertexArray == gVertexArray || !gVertexArrayUsed)
        ++summary.redundantVertexArrayBinds;
    gVertexArray = vertexArray;
    gVertexArrayUsed = false;
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(vertexArray);
}

// Copies the client arrays' bytes the draw reads (vertices 0 to vertexCount - 1).
void CopyClientArrays(size_t vertexCount)
{
    // Other vertex-array objects have no client arrays here, and vertexCount - 1 below would wrap
    // around for a count of 0.
    if (gVertexArray != 0 || vertexCount == 0)
        return;
    for (GLuint index : gEnabledArrays)
    {
        auto found = gClientArrays.find(index);
        if (found == gClientArrays.end())
            continue;
        ClientArray& array = found->second;
        // Begin put this entry in for an array whose address it did not keep, so there is nothing
        // to copy from and the recording is marked as failed.
        if (array.pointer == nullptr)
        {
            gCapture->Fail("a vertex array in the engine's memory set before the frame was drawn");
            continue;
        }
        const size_t element = size_t(array.size) * TypeBytes(array.type);
        const size_t stride = array.stride != 0 ? size_t(array.stride) : element;
        // The last vertex needs its element but not the gap after it. Four vertices of three
        // floats with a stride of 20 take 3 * 20 + 12 = 72 bytes; a stride of 0 means tightly
        // packed, which gives 3 * 12 + 12 = 48.
        const size_t bytes = (vertexCount - 1) * stride + element;
        // Counted for every draw that reads the array, including those that find their bytes
        // already copied.
        gCapture->EditSummary().clientArrayBytes += bytes;
        // The first draw after the pointer call fills the vector which that call's closure already
        // shares, so no extra GL call is needed.
        if (!array.filled)
        {
            array.copy->assign(array.pointer, array.pointer + bytes);
            array.filled = true;
            continue;
        }
        // A draw can reuse the copy if its range fits and the bytes still match. After 72 bytes
        // were kept, a two-vertex draw compares 32 bytes, while a ten-vertex draw needs 192 and
        // gets a new copy.
        if (array.copy->size() >= bytes && std::memcmp(array.copy->data(), array.pointer, bytes) == 0)
            continue;
        // The engine drew new contents from the same memory: the replay points at a copy of them.
        auto copy = std::make_shared<std::vector<unsigned char>>(array.pointer, array.pointer + bytes);
        // Later draws compare with the newest copy. Earlier closures hold their own reference to
        // the old one, so the draws before this point still replay with their own contents.
        array.copy = copy;
        auto real = Real().VertexAttribPointer;
        const GLint size = array.size;
        const GLenum type = array.type;
        const GLboolean normalized = array.normalized;
        const GLsizei strideArgument = array.stride;
        // Added ahead of the draw itself, because the draw recorders call this function before
        // they add their own closure. The engine's stride is passed on unchanged, with 0 still
        // meaning packed.
        gCapture->Add([=] { real(index, size, type, normalized, strideArgument, copy->data()); });
        ++gCapture->EditSummary().addedCalls;
    }
}

// Lets an indexed draw skip scanning its indices when its enabled arrays come from buffers. Arrays
// set before the recording count too, so that CopyClientArrays gets to report them.
bool ClientArraysDrawn()
{
    if (gVertexArray != 0)
        return false;
    for (GLuint index : gEnabledArrays)
        if (gClientArrays.count(index) != 0)
            return true;
    return false;
}

void NoteDraw()
{
    GLES20FrameCapture& capture = *gCapture;
    GLES20FrameCapture::Summary& summary = capture.EditSummary();
    // These are sets, so the summary holds the distinct framebuffers and programs drawn with, not
    // the number of switches between them.
    summary.framebuffers.insert(capture.m_Framebuffer);
    summary.programs.insert(capture.m_Program);
    // From here on the current vertex-array bind has served a draw, so the next bind is redundant
    // only if it names the same object.
    gVertexArrayUsed = true;
    Count(&GLES20FrameCapture::Summary::draws);
}

void RecordActiveTexture(GLenum unit)
{
    auto real = Real().ActiveTexture;
    gCapture->Add([=] { real(unit); });
    gActiveUnit = unit;
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(unit);
}

void RecordTexParameteri(GLenum target, GLenum name, GLint value)
{
    auto real = Real().TexParameteri;
    gCapture->Add([=] { real(target, name, value); });
    GLES20FrameCapture::Summary& summary = gCapture->EditSummary();
    ++summary.textureParameterCalls;
    // The value before the first set of the frame is the texture's own (asked of GL, which holds it
    // from earlier frames).
    const auto key = std::make_tuple(gBoundTextures[{gActiveUnit, target}], target, name);
    auto at = gTextureParameters.find(key);
    // GL is asked only once per texture, target and parameter, and before the real call below
    // changes the value.
    if (at == gTextureParameters.end())
    {
        GLint held = 0;
        glGetTexParameteriv(target, name, &held);
        at = gTextureParameters.emplace(key, held).first;
    }
    // If a texture holds GL_LINEAR and the frame sets GL_LINEAR, GL_NEAREST and GL_NEAREST, the
    // first and third calls are counted as redundant.
    if (at->second == value)
        ++summary.redundantTextureParameterCalls;
    at->second = value;
    ++summary.calls;
    real(target, name, value);
}

// The parameter types are spelled out in Begin, and the arguments are plain values such as object
// names and enums, so the closure needs no copies of memory.
template<auto Member, class... A>
void RecordAttach(A... args)
{
    auto real = Real().*Member;
    gCapture->Add([=] { real(args...); });
    ++gCapture->EditSummary().attachCalls;
    ++gCapture->EditSummary().calls;
    real(args...);
}

GLenum RecordCheckFramebufferStatus(GLenum target)
{
    auto real = Real().CheckFramebufferStatus;
    gCapture->Add([=] { real(target); });
    ++gCapture->EditSummary().statusChecks;
    ++gCapture->EditSummary().calls;
    return real(target);
}

void RecordDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    auto real = Real().DrawArrays;
    // The range starts at vertex 0 even when first is larger, so the replay can pass the same
    // first: with first 4 and count 3, seven vertices are copied.
    CopyClientArrays(size_t(first) + size_t(count));
    gCapture->Add([=] { real(mode, first, count); });
    NoteDraw();
    real(mode, first, count);
}

void RecordDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    auto real = Real().DrawElements;
    const size_t indexBytes = size_t(count) * TypeBytes(type);
    GLint bound = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    // Without an index buffer the indices lie in the engine's memory and are copied for the
    // replay. The vertex count is then taken from that copy.
    if (bound == 0)
    {
        auto copy = Keep(static_cast<const unsigned char*>(indices), indexBytes);
        if (ClientArraysDrawn())
            CopyClientArrays(VertexCountOfIndices(copy->data(), count, type));
        gCapture->Add([=] { real(mode, count, type, copy->data()); });
    }
    else
    {
        if (ClientArraysDrawn())
        {
            auto known = gIndexBuffers.find(GLuint(bound));
            // With an index buffer bound, the pointer argument is a byte offset into it.
            const size_t offset = reinterpret_cast<uintptr_t>(indices);
            // Six GL_UNSIGNED_SHORT indices at offset 12 need 12 + 6 * 2 = 24 known bytes. With
            // fewer, the highest index cannot be found, and neither can the size of the client
            // arrays.
            if (known == gIndexBuffers.end() || known->second.size() < offset + indexBytes)
                gCapture->Fail("client vertex arrays were drawn with an index buffer of unknown contents");
            else
                CopyClientArrays(VertexCountOfIndices(known->second.data() + offset, count, type));
        }
        gCapture->Add([=] { real(mode, count, type, indices); });
    }
    NoteDraw();
    real(mode, count, type, indices);
}

void RecordClear(GLbitfield mask)
{
    auto real = Real().Clear;
    gCapture->Add([=] { real(mask); });
    // A clear makes the framebuffer count as used even if nothing is drawn to it. The program is
    // left out, since clearing does not run one.
    gCapture->EditSummary().framebuffers.insert(gCapture->m_Framebuffer);
    Count(&GLES20FrameCapture::Summary::clears);
    real(mask);
}

void RecordFinish()
{
    auto real = Real().Finish;
    gCapture->Add([=] { real(); });
    Count(&GLES20FrameCapture::Summary::finishes);
    real();
}

void RecordBindFramebuffer(GLenum target, GLuint framebuffer)
{
    auto real = Real().BindFramebuffer;
    gCapture->Add([=] { real(target, framebuffer); });
    // Kept so that NoteDraw and RecordClear know their target without asking GL each time; Begin
    // sets the starting value.
    gCapture->m_Framebuffer = framebuffer;
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(target, framebuffer);
}

void RecordUseProgram(GLuint program)
{
    auto real = Real().UseProgram;
    gCapture->Add([=] { real(program); });
    gCapture->m_Program = program;
    Count(&GLES20FrameCapture::Summary::programChanges);
    real(program);
}

void RecordBindTexture(GLenum target, GLuint texture)
{
    auto real = Real().BindTexture;
    gCapture->Add([=] { real(target, texture); });
    // Bindings belong to the active unit as well as the target. RecordTexParameteri looks the
    // texture up here, because its call names only the target.
    gBoundTextures[{gActiveUnit, target}] = texture;
    if (texture != 0)
        gCapture->EditSummary().textures.insert(texture);
    Count(&GLES20FrameCapture::Summary::textureBinds);
    real(target, texture);
}

void RecordDiscardFramebuffer(GLenum target, GLsizei count, const GLenum* attachments)
{
    auto real = Real().DiscardFramebufferEXT;
    auto copy = Keep(attachments, size_t(count));
    gCapture->Add([=] { real(target, count, copy->data()); });
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(target, count, attachments);
}

void RecordDrawBuffers(GLsizei count, const GLenum* buffers)
{
    auto real = Real().DrawBuffersNV;
    auto copy = Keep(buffers, size_t(count));
    gCapture->Add([=] { real(count, copy->data()); });
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(count, buffers);
}

void RecordPushGroupMarker(GLsizei length, const GLchar* marker)
{
    auto real = Real().PushGroupMarkerEXT;
    // A length that is not above 0 means the marker ends at its null character. The replay passes
    // the measured length instead: "Sky" with length 0 is replayed with length 3.
    auto copy = std::make_shared<std::string>(marker, length > 0 ? size_t(length) : std::strlen(marker));
    gCapture->Add([=] { real(GLsizei(copy->size()), copy->c_str()); });
    Count(&GLES20FrameCapture::Summary::stateCalls);
    real(length, marker);
}

} // namespace

namespace
{
void BindVertexArrayOESIfAny(GLES20EntryPoints& gl, GLuint vertexArray)
{
    if (gl.BindVertexArrayOES != nullptr)
        gl.BindVertexArrayOES(vertexArray);
}
} // namespace

void GLES20FrameCapture::Watch(GLES20EntryPoints& gl)
{
    // Begin calls this again, so a second call must change nothing: copying the table then would
    // store the watchers as the real entries.
    if (m_Table != nullptr)
        return;
    m_Table = &gl;
    // The copy has to be made before the two entries below are replaced, since it serves both for
    // forwarding calls and for restoring the table.
    m_Real = gl;
    gCapture = this;
    gl.BufferData = &WatchBufferData;
    gl.BufferSubData = &WatchBufferSubData;
}

void GLES20FrameCapture::Begin(GLES20EntryPoints& gl)
{
    Watch(gl);
    // Dropping the earlier recording also releases the memory its closures own.
    m_Calls.clear();
    m_Problem.clear();
    m_Summary = {};
    GLint framebuffer = 0, program = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    m_Framebuffer = unsigned(framebuffer);
    m_Program = unsigned(program);
    GLint vertexArray = 0;
    if (gl.BindVertexArrayOES != nullptr)
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &vertexArray);
    gVertexArray = GLuint(vertexArray);
    // The frame's first bind is therefore not counted as redundant merely because no draw was seen
    // before it.
    gVertexArrayUsed = true;
    // Every unit's textures (the active unit is put back).
    GLint unit = GL_TEXTURE0, units = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    gBoundTextures.clear();
    // The binding queries answer for the active unit, so the loop has to switch units. At most 32
    // are read, even if the driver reports more.
    for (GLint i = 0; i < std::min(units, 32); ++i)
    {
        GLint texture2D = 0, textureCube = 0;
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture2D);
        glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &textureCube);
        gBoundTextures[{GLenum(GL_TEXTURE0 + i), GL_TEXTURE_2D}] = GLuint(texture2D);
        gBoundTextures[{GLenum(GL_TEXTURE0 + i), GL_TEXTURE_CUBE_MAP}] = GLuint(textureCube);
    }
    glActiveTexture(GLenum(unit));
    gActiveUnit = GLenum(unit);
    gTextureParameters.clear();
    // The default vertex-array object's enabled arrays; one in the engine's memory set before the
    // frame would be drawn from memory the recording never saw.
    gEnabledArrays.clear();
    gClientArrays.clear();
    // The queries below answer for the bound vertex-array object, so the default one is bound
    // first and the engine's is put back after the loop. This has to come before the recorders are
    // installed, or both binds would be recorded.
    BindVertexArrayOESIfAny(gl, 0);
    GLint arrays = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &arrays);
    for (GLint index = 0; index < arrays; ++index)
    {
        GLint enabled = 0, buffer = 0;
        glGetVertexAttribiv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        if (enabled == 0)
            continue;
        gEnabledArrays.insert(GLuint(index));
        if (buffer == 0)
        {
            // The null pointer is the mark that CopyClientArrays looks for. An array that is
            // enabled but never drawn from does no harm to the recording.
            gClientArrays[GLuint(index)] = ClientArray{};
        }
    }
    BindVertexArrayOESIfAny(gl, gVertexArray);

    RECORD_VALUES(GetError);
    gl.TexParameteri = &RecordTexParameteri;
    RECORD_VALUES(TexParameterf);
    RECORD_VALUES(BlendFunc);
    RECORD_VALUES(Hint);
    if (gl.GetFloatv != nullptr)
        gl.GetFloatv = &RecordGet<&GLES20EntryPoints::GetFloatv, GLfloat>;
    if (gl.GetFramebufferAttachmentParameteriv != nullptr)
        gl.GetFramebufferAttachmentParameteriv = &RecordGetFramebufferAttachmentParameteriv;
    gl.FramebufferTexture2D = &RecordAttach<&GLES20EntryPoints::FramebufferTexture2D, GLenum, GLenum, GLenum, GLuint, GLint>;
    gl.FramebufferRenderbuffer = &RecordAttach<&GLES20EntryPoints::FramebufferRenderbuffer, GLenum, GLenum, GLenum, GLuint>;
    gl.CheckFramebufferStatus = &RecordCheckFramebufferStatus;
    RECORD_VALUES(BindRenderbuffer);
    RECORD_VALUES(RenderbufferStorage);
    RECORD_VALUES(PixelStorei);
    RECORD_VALUES(CopyTexSubImage2D);
    RECORD_VALUES(GenerateMipmap);
    RECORD_VALUES(Enable);
    RECORD_VALUES(Disable);
    RECORD_VALUES(BlendFuncSeparate);
    RECORD_VALUES(BlendEquationSeparate);
    RECORD_VALUES(ColorMask);
    RECORD_VALUES(DepthFunc);
    RECORD_VALUES(DepthMask);
    RECORD_VALUES(StencilFunc);
    RECORD_VALUES(StencilOp);
    RECORD_VALUES(StencilFuncSeparate);
    RECORD_VALUES(StencilOpSeparate);
    RECORD_VALUES(StencilMask);
    RECORD_VALUES(CullFace);
    RECORD_VALUES(FrontFace);
    RECORD_VALUES(PolygonOffset);
    RECORD_VALUES(Viewport);
    RECORD_VALUES(Scissor);
    RECORD_VALUES(ClearColor);
    RECORD_VALUES(ClearDepthf);
    RECORD_VALUES(ClearStencil);
    gl.ActiveTexture = &RecordActiveTexture;
    RECORD_VALUES(BindBuffer);
    RECORD_VALUES(PopGroupMarkerEXT);
    RECORD_VALUES(ResolveMultisampleFramebufferAPPLE);
    RECORD_VALUES(AlphaFuncQCOM);
    gl.EnableVertexAttribArray = &RecordEnableVertexAttribArray;
    gl.DisableVertexAttribArray = &RecordDisableVertexAttribArray;
    if (gl.BindVertexArrayOES != nullptr)
        gl.BindVertexArrayOES = &RecordBindVertexArray;
    RECORD_VALUES(RenderbufferStorageMultisampleAPPLE);
    RECORD_VALUES(RenderbufferStorageMultisampleIMG);
    RECORD_VALUES(FramebufferTexture2DMultisampleIMG);

    REFUSE(GenTextures);
    REFUSE(GenFramebuffers);
    REFUSE(GenRenderbuffers);
    REFUSE(GenBuffers);
    REFUSE(GenVertexArraysOES);
    REFUSE(CreateProgram);
    REFUSE(CreateShader);

    if (gl.DeleteTextures != nullptr)
        gl.DeleteTextures = &RecordDelete<&GLES20EntryPoints::DeleteTextures>;
    gl.DeleteFramebuffers = &RecordDelete<&GLES20EntryPoints::DeleteFramebuffers>;
    gl.DeleteRenderbuffers = &RecordDelete<&GLES20EntryPoints::DeleteRenderbuffers>;
    gl.DeleteBuffers = &RecordDelete<&GLES20EntryPoints::DeleteBuffers>;
    if (gl.DeleteVertexArraysOES != nullptr)
        gl.DeleteVertexArraysOES = &RecordDelete<&GLES20EntryPoints::DeleteVertexArraysOES>;

    gl.GetIntegerv = &RecordGet<&GLES20EntryPoints::GetIntegerv, GLint>;
    gl.ReadPixels = &RecordReadPixels;
    gl.GetUniformLocation = &UniformLocationByName;
    gl.Uniform1i = &RecordUniform1i;
    gl.Uniform1fv = &RecordUniformArray<&GLES20EntryPoints::Uniform1fv, 1>;
    gl.Uniform2fv = &RecordUniformArray<&GLES20EntryPoints::Uniform2fv, 2>;
    gl.Uniform3fv = &RecordUniformArray<&GLES20EntryPoints::Uniform3fv, 3>;
    gl.Uniform4fv = &RecordUniformArray<&GLES20EntryPoints::Uniform4fv, 4>;
    gl.UniformMatrix3fv = &RecordUniformMatrix<&GLES20EntryPoints::UniformMatrix3fv, 9>;
    gl.UniformMatrix4fv = &RecordUniformMatrix<&GLES20EntryPoints::UniformMatrix4fv, 16>;
    gl.BufferData = &RecordBufferData;
    gl.BufferSubData = &RecordBufferSubData;
    // Replaced as a pair, because the unmap recorder's closure needs both real entries.
    if (gl.MapBufferOES != nullptr && gl.UnmapBufferOES != nullptr)
    {
        gl.MapBufferOES = &RecordMapBuffer;
        gl.UnmapBufferOES = &RecordUnmapBuffer;
    }
    gl.TexImage2D = &RecordTexImage2D;
    gl.VertexAttribPointer = &RecordVertexAttribPointer;
    gl.DrawArrays = &RecordDrawArrays;
    gl.DrawElements = &RecordDrawElements;
    gl.Clear = &RecordClear;
    gl.Finish = &RecordFinish;
    gl.BindFramebuffer = &RecordBindFramebuffer;
    gl.UseProgram = &RecordUseProgram;
    gl.BindTexture = &RecordBindTexture;
    if (gl.DiscardFramebufferEXT != nullptr)
        gl.DiscardFramebufferEXT = &RecordDiscardFramebuffer;
    if (gl.PushGroupMarkerEXT != nullptr)
        gl.PushGroupMarkerEXT = &RecordPushGroupMarker;

    // Uploads and program building belong to loading, not to a steady frame.
    REFUSE(GetString);
    REFUSE(TexSubImage2D);
    REFUSE(CompressedTexImage2D);
    REFUSE(DeleteProgram);
    REFUSE(DeleteShader);
    REFUSE(ShaderSource);
    REFUSE(CompileShader);
    REFUSE(GetShaderiv);
    REFUSE(GetShaderInfoLog);
    REFUSE(GetShaderSource);
    REFUSE(AttachShader);
    REFUSE(LinkProgram);
    REFUSE(GetProgramiv);
    REFUSE(GetProgramInfoLog);
    REFUSE(BindAttribLocation);
    REFUSE(GetActiveAttrib);
    REFUSE(GetAttribLocation);
    REFUSE(GetActiveUniform);
    if (gl.DrawBuffersNV != nullptr)
        gl.DrawBuffersNV = &RecordDrawBuffers;

    // An entry left as it was would bypass the recording.
    using Entry = void (*)();
    // The check below reads the table as a plain row of function pointers, so its size must be a
    // whole number of them.
    static_assert(sizeof(GLES20EntryPoints) % sizeof(Entry) == 0);
    for (size_t slot = 0; slot < sizeof(GLES20EntryPoints) / sizeof(Entry); ++slot)
    {
        Entry now = nullptr, before = nullptr;
        std::memcpy(&now, reinterpret_cast<const char*>(&gl) + slot * sizeof(Entry), sizeof(Entry));
        std::memcpy(&before, reinterpret_cast<const char*>(&m_Real) + slot * sizeof(Entry), sizeof(Entry));
        // Null entries cannot be called and are passed over. An entry newly added to the table
        // shows up here by its slot number until it gets a recorder or is refused above.
        if (now != nullptr && now == before)
            Fail("entry " + std::to_string(slot) + " of the GL table has no recorder");
    }
}

void GLES20FrameCapture::End()
{
    // The table is restored before gCapture is cleared, as the recorders use that pointer without
    // testing it. The calls, the summary and m_Real stay, so Replay works after this.
    if (m_Table != nullptr)
        *m_Table = m_Real;
    m_Table = nullptr;
    gCapture = nullptr;
}

// A replay leaves the default object's arrays pointing at the recording's copies, which go away
// with the recording. This sets the engine's last addresses again and passes over entries that
// never had one. It acts on the vertex-array object and array buffer bound at the time of the
// call.
void GLES20FrameCapture::PointArraysBackAtEngineMemory() const
{
    for (const auto& [index, array] : gClientArrays)
        if (array.pointer != nullptr)
            m_Real.VertexAttribPointer(index, array.size, array.type, array.normalized, array.stride, array.pointer);
}

// Runs the closures in the order they were added, which matters because they depend on GL state
// set by earlier ones. The result is the number of draws counted while recording, and a replay
// changes neither the calls nor the summary, so it can be repeated.
int GLES20FrameCapture::Replay() const
{
    for (const std::function<void()>& call : m_Calls)
        call();
    return m_Summary.draws;
}
