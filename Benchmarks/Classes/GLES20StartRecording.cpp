/*
 * Records the GL calls made through a GLES20EntryPoints table into one byte stream, saves it, and
 * replays such a file with GL objects of the replay's own. Begin sets the real entries aside and
 * puts recorders in the filled ones; a recorder writes its slot and arguments and forwards to the
 * real entry. ReplayGLES20StartRecording reads slot after slot and hands each to the Replay
 * function paired with the recorder, which has to read exactly what the recorder wrote, in the
 * same order. The recorders share file-level state that Begin resets, so one recording runs at a
 * time, between Begin and End.
 */
#include "GLES20StartRecording.h"

#include "GLES20ArrayBytes.h"

#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

// The stream: a header (magic, the surface's width, height, colour and depth formats), then one
// record per call: the entry's slot in the table (or kNoteClientArray) and its arguments, values
// as their bytes, memory as a blob (a 32-bit size, then the bytes, padded to 16 bytes so that the
// replay hands GL aligned arrays).

namespace
{
using Entry = void (*)();
// The table is handled as a plain array of function pointers: slots, the comparisons in Prologue
// and the replay array all count in units of Entry. Adding a member that is not a pointer of this
// size would shift the slots after it; the assert below catches only sizes that do not divide
// evenly.
constexpr size_t kSlots = sizeof(GLES20EntryPoints) / sizeof(Entry);
static_assert(sizeof(GLES20EntryPoints) % sizeof(Entry) == 0);
// Has to lie outside the range of slots, because it is written in the same 16 bits where a
// record's slot stands; the replay loop tests for it before it indexes by slot.
constexpr uint16_t kNoteClientArray = 0xFFFF; // a client vertex array's bytes, read by the next draw
constexpr uint32_t kMagic = 0x31535447;       // "GTS1"

// The kinds of GL object name an argument may carry; the replay maps each kind on its own.
enum NameKind : int
{
    // Zero has to stay the kind of plain values: KindAt answers 0 for an entry that lists no
    // kinds, and Map returns such an argument unchanged.
    kValue = 0,
    kTexture,
    kBuffer,
    kFramebuffer,
    kRenderbuffer,
    kObject, // shaders and programs share their names
    kVertexArray,
    kNameKinds
};

// The recorders are plain functions without a context argument, so they find their recording here.
// It is set by Begin and null again after End, and the recorders use it without a check.
GLES20StartRecording* gRecording = nullptr;

// Turns a member of the table into its index by measuring the member's distance from the start of
// a table; with 8-byte pointers, a member 24 bytes in has slot 3. Slots go into the file, so
// reordering or inserting members of GLES20EntryPoints changes what an existing recording means.
template<auto Member>
uint16_t SlotOf()
{
    static const uint16_t slot = [] {
        static GLES20EntryPoints table = {};
        return uint16_t(size_t(reinterpret_cast<const char*>(&(table.*Member)) - reinterpret_cast<const char*>(&table)) / sizeof(Entry));
    }();
    return slot;
}

// Writing.
template<class T>
void Put(const T& value)
{
    // Values are stored as their bytes in memory, with no conversion of size or byte order.
    // GLsizeiptr and uintptr_t arguments therefore take the pointer width of the recording build,
    // and the replaying build has to agree with it.
    static_assert(std::is_trivially_copyable_v<T>);
    std::vector<unsigned char>& out = gRecording->Out();
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Reader::Blob repeats this layout step by step, so the two change together. A null pointer with a
// size leaves zeros in the stream, and an empty blob still writes its size and the padding.
void PutBlob(const void* data, size_t bytes)
{
    Put(uint32_t(bytes));
    std::vector<unsigned char>& out = gRecording->Out();
    // Rounds up to the next multiple of 16 counted from the stream's start: a size field that ends
    // at byte 6 puts the data at 16, and 5 bytes of data end the blob at 21. Nothing pads the end,
    // so the next record may start at an odd offset, which is why values are read by memcpy.
    const size_t start = (out.size() + 15) & ~size_t(15);
    out.resize(start + bytes, 0);
    if (bytes > 0 && data != nullptr)
        std::memcpy(out.data() + start, data, bytes);
}

template<class... T>
void PutAll(const T&... values)
{
    (Put(values), ...);
}

// The terminator is stored too, so the replay can pass the blob directly as a C string. An empty
// text takes one byte and stays distinct from null, which takes none and reads back as null.
void PutString(const char* text) { PutBlob(text, text != nullptr ? std::strlen(text) + 1 : 0); }

// Going through the recording on each use matters, because Prologue may have just replaced an
// entry there.
const GLES20EntryPoints& Real() { return gRecording->Real(); }

// The state a draw's generated code depends on in a software driver, as far as the calls show it:
// the program; blending, depth, colour mask and culling; the format, size class, levels and
// sampling of each texture on a unit the program samples; the formats of the enabled vertex
// arrays; the target drawn into. Tracked from the calls; each draw's combination is one string.
struct DrawStates
{
    // A capability that no call has touched is absent, and Draw counts it as off.
    std::map<GLenum, bool> caps;
    // In the order of glBlendFuncSeparate's arguments (source and destination for colour, then for
    // alpha), followed by the colour and alpha equations. These and the values below start as GL's
    // initial state, so a draw made before any state call is described correctly.
    int64_t blend[6] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO, GL_FUNC_ADD, GL_FUNC_ADD};
    int64_t depthFunc = GL_LESS, depthMask = 1, colorMask[4] = {1, 1, 1, 1};
    GLuint program = 0, framebuffer = 0;
    GLenum unit = GL_TEXTURE0;
    std::map<GLenum, GLuint> bound; // the 2D texture on each unit
    std::map<GLuint, std::string> textureFormats;
    // Keyed by texture and parameter name, since in GL these parameters belong to the texture and
    // follow it from unit to unit.
    std::map<std::pair<GLuint, GLenum>, int64_t> textureParameters;
    std::map<GLuint, std::set<int64_t>> programUnits; // the units set as the program's samplers
    std::map<GLuint, std::string> attributeFormats;
    std::set<GLuint> enabledAttributes;
    std::set<std::string> combinations;
    std::set<GLuint> programsDrawn;
    std::map<GLuint, std::string> shaderSources;
    std::map<GLuint, std::vector<GLuint>> programShaders;
    // In link order, with a program that is linked twice listed twice.
    std::vector<GLuint> programsLinked;
    std::string list; // each draw's combination, a line each, "+ " before the first of each

    // Takes a call's arguments widened to 64 bits, in the order of the GL function. Values::Record
    // calls it for each entry it records, and slots it does not know change nothing.
    void Observe(uint16_t slot, const std::vector<int64_t>& a);
    void Draw();
};
// Lives outside the recording object, so the combination getters still answer after End, until the
// next Begin clears it.
DrawStates gDrawStates;

// Begins a record: wraps entries the detection filled since, counts the call, writes the slot.
template<auto Member>
auto Start()
{
    // Has to come before the slot is written and before the entry is fetched: it may exchange the
    // real entry that is returned below. Whatever the caller puts after Start belongs to this
    // record, so notes for the replay have to be written before it.
    gRecording->Prologue();
    ++gRecording->EditSummary().calls;
    Put(SlotOf<Member>());
    return Real().*Member;
}

// Reading.
struct Reader
{
    // Reads the stream through one moving position. Once a read would pass the end, failed stays
    // set and values come back as zero, so a Replay function needs no checks of its own and the
    // replay loop stops after the current record.
    const unsigned char* base = nullptr;
    size_t at = 0, size = 0;
    bool failed = false;

    template<class T>
    T Get()
    {
        T value{};
        // The position is left where it is on failure; only the flag tells a missing value from a
        // recorded zero.
        if (at + sizeof(T) > size)
        {
            failed = true;
            return value;
        }
        std::memcpy(&value, base + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    // In order: a braced list evaluates left to right.
    template<class... T>
    std::tuple<T...> GetAll()
    {
        return std::tuple<T...>{Get<T>()...};
    }
    // Answers a pointer into the stream itself, not a copy, so it is valid as long as the stream's
    // memory is. The size is handed out only on success, hence the callers that start their byte
    // count at 0. An empty blob answers null.
    const void* Blob(size_t* bytes = nullptr)
    {
        const uint32_t count = Get<uint32_t>();
        // The same rounding as in PutBlob, relative to the stream's first byte; it works only
        // because the file's header has been cut off before the stream is read.
        const size_t start = (at + 15) & ~size_t(15);
        if (failed || start + count > size)
        {
            failed = true;
            return nullptr;
        }
        at = start + count;
        if (bytes != nullptr)
            *bytes = count;
        return count > 0 ? base + start : nullptr;
    }
};

// The state of one replay: the entries it calls, its place in the stream, and a table per kind
// from recorded names to the names this context gave out.
struct Replayer
{
    GLES20EntryPoints gl = {};
    Reader in;
    std::unordered_map<GLuint, GLuint> names[kNameKinds];
    GLuint surfaceFramebuffer = 0, surfaceColor = 0;
    GLES20StartReplayResult* result = nullptr;

    GLuint Map(int kind, GLuint name)
    {
        // Name 0 means no object, or the default one, in GL and is never generated, so it passes
        // through for each kind.
        if (name == 0 || kind == kValue)
            return name;
        auto found = names[kind].find(name);
        if (found != names[kind].end())
            return found->second;
        // The shell's own surface, made outside the table.
        if (kind == kFramebuffer)
            return surfaceFramebuffer;
        // A renderbuffer the table's calls did not make is taken as the surface's colour buffer,
        // as a framebuffer is taken as the surface's framebuffer just above. For example, a
        // recorded bind of framebuffer 1 that no recorded GenFramebuffers made binds
        // surfaceFramebuffer.
        if (kind == kRenderbuffer)
            return surfaceColor;
        // The call is still issued with the recorded number, and the count tells the caller how
        // often that happened.
        ++result->unknownNames;
        return name;
    }
    // Overwrites an earlier entry, so when GL hands out a deleted name a second time, later
    // records find the newest object.
    void Made(int kind, GLuint recorded, GLuint made) { names[kind][recorded] = made; }
};

using ReplayEntry = void (*)(Replayer&);

// The entries whose arguments are all values; Kinds gives the name kind of each argument (none:
// all plain values).
template<auto Member, class Signature, int... Kinds>
struct Values;
// Takes the argument types apart from the table member's own type, so an entry's recorder and
// replay cannot disagree on the number, order or size of the arguments.
template<auto Member, class C, class R, class... A, int... Kinds>
struct Values<Member, R (*C::*)(A...), Kinds...>
{
    // Storing a pointer would keep an address that means nothing in the replaying process.
    static_assert((!std::is_pointer_v<A> && ...), "an entry with a pointer argument needs its own recorder");
    static_assert(sizeof...(Kinds) == 0 || sizeof...(Kinds) == sizeof...(A));
    // Has the entry's own signature, which lets it be stored in the table in the entry's place.
    // The arguments are also shown to gDrawStates, before the real call. The result goes back to
    // the engine and is not recorded.
    static R Record(A... args)
    {
        auto real = Start<Member>();
        (Put(args), ...);
        gDrawStates.Observe(SlotOf<Member>(), {int64_t(args)...});
        return real(args...);
    }
    static constexpr int KindAt(size_t i)
    {
        // The extra 0 keeps the array from being empty when an entry lists no kinds, which C++
        // does not allow.
        constexpr int kinds[] = {Kinds..., 0};
        return i < sizeof...(Kinds) ? kinds[i] : 0;
    }
    template<size_t... I>
    static void Call(Replayer& r, std::tuple<A...>& args, std::index_sequence<I...>)
    {
        (r.gl.*Member)(A(r.Map(KindAt(I), GLuint(std::get<I>(args))))...);
    }
    static void Replay(Replayer& r)
    {
        // The braces matter: they fix the order of the reads to left to right, the order Record
        // wrote the arguments in. As arguments of a function call, the reads could run in any
        // order.
        std::tuple<A...> args{r.in.Get<A>()...};
        if constexpr (sizeof...(Kinds) == 0)
            std::apply(r.gl.*Member, args);
        else
            Call(r, args, std::index_sequence_for<A...>{});
    }
};

// Makers of names: the replay maps the recorded names to the ones its own calls make.
template<auto Member, int Kind>
struct Gen
{
    // The names exist only after the real call, so unlike most recorders this one forwards first
    // and writes afterwards. No separate count is stored; the replay derives it from the blob's
    // size, 12 bytes being three names.
    static void Record(GLsizei count, GLuint* names)
    {
        auto real = Start<Member>();
        real(count, names);
        PutBlob(names, size_t(std::max(count, 0)) * sizeof(GLuint));
    }
    static void Replay(Replayer& r)
    {
        size_t bytes = 0;
        const auto* recorded = static_cast<const GLuint*>(r.in.Blob(&bytes));
        std::vector<GLuint> made(bytes / sizeof(GLuint));
        (r.gl.*Member)(GLsizei(made.size()), made.data());
        // Pairs the names by position. The replay's own names may differ from the recorded ones,
        // and later records reach them through Map.
        for (size_t i = 0; i < made.size(); ++i)
            r.Made(Kind, recorded[i], made[i]);
    }
};

template<auto Member, int Kind>
struct Delete
{
    static void Record(GLsizei count, const GLuint* names)
    {
        // A negative count, which GL rejects as an error, is stored as an empty blob so that the
        // size does not wrap around to a huge number.
        auto real = Start<Member>();
        PutBlob(names, size_t(std::max(count, 0)) * sizeof(GLuint));
        real(count, names);
    }
    static void Replay(Replayer& r)
    {
        size_t bytes = 0;
        const auto* recorded = static_cast<const GLuint*>(r.in.Blob(&bytes));
        std::vector<GLuint> names(bytes / sizeof(GLuint));
        for (size_t i = 0; i < names.size(); ++i)
        {
            // The lookup has to come before the erase, which drops the pairing it needs. After it,
            // the recorded name is free to be paired with a new object by a later Gen record.
            names[i] = r.Map(Kind, recorded[i]);
            r.names[Kind].erase(recorded[i]);
        }
        (r.gl.*Member)(GLsizei(names.size()), names.data());
    }
};

GLuint RecordCreateProgram()
{
    auto real = Start<&GLES20EntryPoints::CreateProgram>();
    // The made name is the record's whole content; the replay makes its own program and pairs the
    // two. Shaders go into the same kObject table, since GL gives both from one set of names.
    const GLuint made = real();
    Put(made);
    return made;
}
void ReplayCreateProgram(Replayer& r) { r.Made(kObject, r.in.Get<GLuint>(), r.gl.CreateProgram()); }

GLuint RecordCreateShader(GLenum type)
{
    auto real = Start<&GLES20EntryPoints::CreateShader>();
    const GLuint made = real(type);
    Put(type);
    Put(made);
    return made;
}
void ReplayCreateShader(Replayer& r)
{
    const GLenum type = r.in.Get<GLenum>();
    r.Made(kObject, r.in.Get<GLuint>(), r.gl.CreateShader(type));
}

// Entries that write into the caller's memory: the replay writes into memory of its own.
template<auto Member, class T>
struct GetValues
{
    // Only the question is recorded, not the answer: the replay repeats the query for the work it
    // costs the driver and discards what it gets.
    static void Record(GLenum name, T* out)
    {
        auto real = Start<Member>();
        Put(name);
        real(name, out);
    }
    static void Replay(Replayer& r)
    {
        T scratch[512] = {}; // room for the longest list (the compressed formats)
        (r.gl.*Member)(r.in.Get<GLenum>(), scratch);
    }
};

void RecordGetFramebufferAttachmentParameteriv(GLenum target, GLenum attachment, GLenum name, GLint* out)
{
    auto real = Start<&GLES20EntryPoints::GetFramebufferAttachmentParameteriv>();
    Put(target);
    Put(attachment);
    Put(name);
    real(target, attachment, name, out);
}
void ReplayGetFramebufferAttachmentParameteriv(Replayer& r)
{
    const GLenum target = r.in.Get<GLenum>(), attachment = r.in.Get<GLenum>(), name = r.in.Get<GLenum>();
    GLint scratch[4] = {};
    r.gl.GetFramebufferAttachmentParameteriv(target, attachment, name, scratch);
}

template<auto Member>
struct GetObjectValue
{
    static void Record(GLuint object, GLenum name, GLint* out)
    {
        auto real = Start<Member>();
        Put(object);
        Put(name);
        real(object, name, out);
    }
    static void Replay(Replayer& r)
    {
        const GLuint object = r.Map(kObject, r.in.Get<GLuint>());
        const GLenum name = r.in.Get<GLenum>();
        GLint scratch[4] = {};
        (r.gl.*Member)(object, name, scratch);
    }
};

template<auto Member>
struct GetObjectText
{
    static void Record(GLuint object, GLsizei size, GLsizei* length, GLchar* text)
    {
        auto real = Start<Member>();
        Put(object);
        Put(size);
        real(object, size, length, text);
    }
    static void Replay(Replayer& r)
    {
        const GLuint object = r.Map(kObject, r.in.Get<GLuint>());
        // At least one character, so that a recorded size of 0 or less still gives GL a real
        // buffer to write to.
        std::vector<GLchar> scratch(size_t(std::max(r.in.Get<GLsizei>(), 1)));
        GLsizei length = 0;
        (r.gl.*Member)(object, GLsizei(scratch.size()), &length, scratch.data());
    }
};

template<auto Member>
struct GetActive
{
    static void Record(GLuint program, GLuint index, GLsizei size, GLsizei* length, GLint* count, GLenum* type, GLchar* name)
    {
        auto real = Start<Member>();
        Put(program);
        Put(index);
        Put(size);
        real(program, index, size, length, count, type, name);
    }
    static void Replay(Replayer& r)
    {
        const GLuint program = r.Map(kObject, r.in.Get<GLuint>());
        const GLuint index = r.in.Get<GLuint>();
        std::vector<GLchar> scratch(size_t(std::max(r.in.Get<GLsizei>(), 1)));
        GLsizei length = 0;
        GLint count = 0;
        GLenum type = 0;
        (r.gl.*Member)(program, index, GLsizei(scratch.size()), &length, &count, &type, scratch.data());
    }
};

// Used for attributes and uniforms. The location GL answers is not recorded and has no name kind,
// so the uniform records carry the recorded location as it is; the replay relies on its own linked
// programs having the same locations.
template<auto Member>
struct LocationByName
{
    static GLint Record(GLuint program, const GLchar* name)
    {
        auto real = Start<Member>();
        Put(program);
        PutString(name);
        return real(program, name);
    }
    static void Replay(Replayer& r)
    {
        const GLuint program = r.Map(kObject, r.in.Get<GLuint>());
        (r.gl.*Member)(program, static_cast<const GLchar*>(r.in.Blob()));
    }
};

void RecordBindAttribLocation(GLuint program, GLuint index, const GLchar* name)
{
    auto real = Start<&GLES20EntryPoints::BindAttribLocation>();
    Put(program);
    Put(index);
    PutString(name);
    real(program, index, name);
}
void ReplayBindAttribLocation(Replayer& r)
{
    const GLuint program = r.Map(kObject, r.in.Get<GLuint>());
    const GLuint index = r.in.Get<GLuint>();
    r.gl.BindAttribLocation(program, index, static_cast<const GLchar*>(r.in.Blob()));
}

void RecordShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths)
{
    auto real = Start<&GLES20EntryPoints::ShaderSource>();
    // The pieces are joined into one text. As GL defines it, a missing or negative length means
    // the piece ends at its terminator, so each piece is measured on its own.
    std::string text;
    for (GLsizei i = 0; i < count; ++i)
    {
        if (lengths != nullptr && lengths[i] >= 0)
            text.append(strings[i], size_t(lengths[i]));
        else
            text.append(strings[i]);
    }
    Put(shader);
    PutBlob(text.data(), text.size());
    // Kept for GetProgramsNotDrawn, which prints the sources of programs that were linked but
    // never drawn with.
    gDrawStates.shaderSources[shader] = text;
    real(shader, count, strings, lengths);
}
void ReplayShaderSource(Replayer& r)
{
    const GLuint shader = r.Map(kObject, r.in.Get<GLuint>());
    size_t bytes = 0;
    const auto* text = static_cast<const GLchar*>(r.in.Blob(&bytes));
    const GLint length = GLint(bytes);
    // The length is passed explicitly because the blob was stored without a terminator.
    r.gl.ShaderSource(shader, 1, &text, &length);
}

void RecordCompileShader(GLuint shader)
{
    // Goes through the general recorder, so the record has the plain layout that UseEveryEntry
    // pairs with Values' Replay, and adds only the count.
    Values<&GLES20EntryPoints::CompileShader, decltype(&GLES20EntryPoints::CompileShader), kObject>::Record(shader);
    ++gRecording->EditSummary().shadersCompiled;
}
void RecordLinkProgram(GLuint program)
{
    Values<&GLES20EntryPoints::LinkProgram, decltype(&GLES20EntryPoints::LinkProgram), kObject>::Record(program);
    ++gRecording->EditSummary().programsLinked;
}

template<auto Member, int Floats>
struct UniformArray
{
    static void Record(GLint location, GLsizei count, const GLfloat* values)
    {
        auto real = Start<Member>();
        Put(location);
        // The count is not stored on its own. Two values for Uniform3fv make 2 * 3 * 4 = 24 bytes,
        // and the replay gets 24 / (3 * 4) = 2 back.
        PutBlob(values, size_t(std::max(count, 0)) * Floats * sizeof(GLfloat));
        real(location, count, values);
    }
    static void Replay(Replayer& r)
    {
        const GLint location = r.in.Get<GLint>();
        size_t bytes = 0;
        const auto* values = static_cast<const GLfloat*>(r.in.Blob(&bytes));
        (r.gl.*Member)(location, GLsizei(bytes / (Floats * sizeof(GLfloat))), values);
    }
};

template<auto Member, int Floats>
struct UniformMatrix
{
    static void Record(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values)
    {
        auto real = Start<Member>();
        Put(location);
        Put(transpose);
        // Floats is the size of a whole matrix, 9 or 16, so count stays a number of matrices: one
        // 4x4 matrix is 64 bytes.
        PutBlob(values, size_t(std::max(count, 0)) * Floats * sizeof(GLfloat));
        real(location, count, transpose, values);
    }
    static void Replay(Replayer& r)
    {
        const GLint location = r.in.Get<GLint>();
        const GLboolean transpose = r.in.Get<GLboolean>();
        size_t bytes = 0;
        const auto* values = static_cast<const GLfloat*>(r.in.Blob(&bytes));
        (r.gl.*Member)(location, GLsizei(bytes / (Floats * sizeof(GLfloat))), transpose, values);
    }
};

// Texture uploads: the bytes a rectangle of pixels takes in client memory under the unpack
// alignment the recording has seen set.
GLint gUnpackAlignment = 4;

// The packed types hold a whole pixel in one value, so they decide the size alone and return
// first. For the others it is components times component size: GL_RGBA with GL_HALF_FLOAT_OES
// gives 4 * 2 = 8, GL_RGB with GL_UNSIGNED_BYTE gives 3 * 1 = 3. A format not listed counts as
// four components and a type not listed as one byte.
size_t PixelBytes(GLenum format, GLenum type)
{
    switch (type)
    {
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_5_5_5_1:
        return 2;
    case GL_UNSIGNED_INT_24_8_OES:
        return 4;
    default:
        break;
    }
    size_t components = 4;
    switch (format)
    {
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_DEPTH_COMPONENT:
        components = 1;
        break;
    case GL_LUMINANCE_ALPHA:
    case GL_DEPTH_STENCIL_OES:
        components = 2;
        break;
    case GL_RGB:
        components = 3;
        break;
    default:
        break;
    }
    size_t component = 1;
    switch (type)
    {
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
    case GL_HALF_FLOAT_OES:
        component = 2;
        break;
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT:
        component = 4;
        break;
    default:
        break;
    }
    return components * component;
}

// GL starts each row at a multiple of the unpack alignment but reads no padding after the last
// row. Counting that padding would copy past the end of a tightly sized array. Example: 5 x 3
// pixels of 3 bytes at alignment 4 have rows of 15 bytes, padded to 16, so 16 * 2 + 15 = 47 bytes.
size_t ImageBytes(GLsizei width, GLsizei height, GLenum format, GLenum type)
{
    if (width <= 0 || height <= 0)
        return 0;
    const size_t alignment = size_t(std::max(gUnpackAlignment, 1));
    const size_t row = size_t(width) * PixelBytes(format, type);
    const size_t paddedRow = (row + alignment - 1) / alignment * alignment;
    return paddedRow * size_t(height - 1) + row;
}

// Counts a TexImage2D without data as an upload of 0 bytes, so textureUploads can grow while
// uploadedBytes stands still.
void NoteUpload(size_t bytes)
{
    GLES20StartRecording::Summary& summary = gRecording->EditSummary();
    ++summary.textureUploads;
    summary.uploadedBytes += bytes;
}

// A texture's format, whether its size is a power of two and whether it has levels below the
// first, for the draw-state combinations.
void NoteTextureFormat(GLint level, const std::string& format, GLsizei width, GLsizei height)
{
    // Upload calls name no texture, so it is looked up as the one bound on the active unit.
    const GLuint texture = gDrawStates.bound[gDrawStates.unit];
    std::string& known = gDrawStates.textureFormats[texture];
    // A level above 0 only adds the word once. Level 0 rewrites the whole description, so a
    // texture given a new first level loses the note about levels until another one is uploaded.
    if (level > 0)
    {
        if (known.find(" levels") == std::string::npos)
            known += " levels";
        return;
    }
    // A power of two has a single bit set, so clearing the lowest one leaves nothing: 64 & 63 is
    // 0, 48 & 47 is 32.
    auto pot = [](GLsizei n) { return n > 0 && (n & (n - 1)) == 0; };
    known = format + (pot(width) && pot(height) ? " pot" : " npot");
}

void RecordPixelStorei(GLenum name, GLint value)
{
    Values<&GLES20EntryPoints::PixelStorei, decltype(&GLES20EntryPoints::PixelStorei)>::Record(name, value);
    // The value is followed because the size of each later upload in client memory depends on it;
    // with a stale value the recorders would copy too many bytes or too few.
    if (name == GL_UNPACK_ALIGNMENT)
        gUnpackAlignment = value;
}

void RecordTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format,
                      GLenum type, const void* data)
{
    auto real = Start<&GLES20EntryPoints::TexImage2D>();
    PutAll(target, level, internalFormat, width, height, border, format, type);
    // A null pointer only reserves storage, so nothing may be read from it. The flag that follows
    // lets the replay pass null again.
    const size_t bytes = data != nullptr ? ImageBytes(width, height, format, type) : 0;
    Put(uint8_t(data != nullptr));
    PutBlob(data, bytes);
    NoteUpload(bytes);
    NoteTextureFormat(level, std::to_string(internalFormat) + "/" + std::to_string(type), width, height);
    real(target, level, internalFormat, width, height, border, format, type, data);
}
void ReplayTexImage2D(Replayer& r)
{
    const auto [target, level, internalFormat, width, height, border, format, type] =
        r.in.GetAll<GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum>();
    const bool withData = r.in.Get<uint8_t>() != 0;
    // The blob is read even when the flag says there was no data, because the position has to move
    // past its size and padding to reach the next record.
    const void* data = r.in.Blob();
    r.gl.TexImage2D(target, level, internalFormat, width, height, border, format, type, withData ? data : nullptr);
}

void RecordTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                         const void* data)
{
    auto real = Start<&GLES20EntryPoints::TexSubImage2D>();
    PutAll(target, level, x, y, width, height, format, type);
    const size_t bytes = ImageBytes(width, height, format, type);
    PutBlob(data, bytes);
    NoteUpload(bytes);
    real(target, level, x, y, width, height, format, type, data);
}
void ReplayTexSubImage2D(Replayer& r)
{
    const auto [target, level, x, y, width, height, format, type] =
        r.in.GetAll<GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum>();
    r.gl.TexSubImage2D(target, level, x, y, width, height, format, type, r.in.Blob());
}

void RecordCompressedTexImage2D(GLenum target, GLint level, GLenum internalFormat, GLsizei width, GLsizei height, GLint border,
                                GLsizei size, const void* data)
{
    auto real = Start<&GLES20EntryPoints::CompressedTexImage2D>();
    PutAll(target, level, internalFormat, width, height, border);
    PutBlob(data, size_t(std::max(size, 0)));
    // GL is told the size of compressed data directly, so neither the format nor the unpack
    // alignment enters into it.
    NoteUpload(size_t(std::max(size, 0)));
    NoteTextureFormat(level, std::to_string(internalFormat), width, height);
    real(target, level, internalFormat, width, height, border, size, data);
}
void ReplayCompressedTexImage2D(Replayer& r)
{
    const auto [target, level, internalFormat, width, height, border] = r.in.GetAll<GLenum, GLint, GLenum, GLsizei, GLsizei, GLint>();
    size_t bytes = 0;
    const void* data = r.in.Blob(&bytes);
    r.gl.CompressedTexImage2D(target, level, internalFormat, width, height, border, GLsizei(bytes), data);
}

void RecordReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* out)
{
    auto real = Start<&GLES20EntryPoints::ReadPixels>();
    // The pixels read are not stored. The replay makes the same read into memory of its own, so
    // the driver still has to finish the drawing the read depends on.
    PutAll(x, y, width, height, format, type);
    real(x, y, width, height, format, type, out);
}
void ReplayReadPixels(Replayer& r)
{
    const auto [x, y, width, height, format, type] = r.in.GetAll<GLint, GLint, GLsizei, GLsizei, GLenum, GLenum>();
    // Four bytes per pixel covers every readable format of the device; rows padded to 8 bytes.
    std::vector<unsigned char> scratch((size_t(std::max(width, 0)) * 4 + 8) * size_t(std::max(height, 0)));
    r.gl.ReadPixels(x, y, width, height, format, type, scratch.data());
}

// The index buffers' contents, kept from their uploads, for the vertex count of a draw from client
// arrays through an index buffer.
std::map<GLuint, std::vector<unsigned char>> gIndexBuffers;

GLint Bound(GLenum binding)
{
    // Asks GL directly rather than through the table, so the recorder's own queries do not end up
    // in the recording.
    GLint value = 0;
    glGetIntegerv(binding, &value);
    return value;
}

void KeepIndexBytes(GLenum target, size_t offset, size_t size, const void* data, bool whole)
{
    if (target != GL_ELEMENT_ARRAY_BUFFER)
        return;
    // The binding is asked for at each upload instead of being followed from BindBuffer, since the
    // index buffer binding belongs to the vertex-array object and changes when another one is
    // bound.
    KeepBufferBytes(gIndexBuffers[GLuint(Bound(GL_ELEMENT_ARRAY_BUFFER_BINDING))], offset, size, data, whole);
}

void RecordBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    auto real = Start<&GLES20EntryPoints::BufferData>();
    // Has to run while data is still the caller's valid memory, and it keeps a copy apart from the
    // stream because draws look the contents up by buffer name.
    KeepIndexBytes(target, 0, size_t(size), data, true);
    Put(target);
    Put(size);
    Put(usage);
    // Tells reserving storage without contents from uploading; in the first case the size still
    // has to reach the replay, which is why it is stored separately from the blob.
    Put(uint8_t(data != nullptr));
    PutBlob(data, data != nullptr ? size_t(size) : 0);
    gRecording->EditSummary().uploadedBytes += data != nullptr ? size_t(size) : 0;
    real(target, size, data, usage);
}
void ReplayBufferData(Replayer& r)
{
    const GLenum target = r.in.Get<GLenum>();
    const GLsizeiptr size = r.in.Get<GLsizeiptr>();
    const GLenum usage = r.in.Get<GLenum>();
    const bool withData = r.in.Get<uint8_t>() != 0;
    const void* data = r.in.Blob();
    r.gl.BufferData(target, size, withData ? data : nullptr, usage);
}

void RecordBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    auto real = Start<&GLES20EntryPoints::BufferSubData>();
    KeepIndexBytes(target, size_t(offset), size_t(size), data, false);
    Put(target);
    // Only the offset is stored here; the size comes back as the blob's length.
    Put(offset);
    PutBlob(data, size_t(size));
    gRecording->EditSummary().uploadedBytes += size_t(size);
    real(target, offset, size, data);
}
void ReplayBufferSubData(Replayer& r)
{
    const GLenum target = r.in.Get<GLenum>();
    const GLintptr offset = r.in.Get<GLintptr>();
    size_t bytes = 0;
    const void* data = r.in.Blob(&bytes);
    r.gl.BufferSubData(target, offset, GLsizeiptr(bytes), data);
}

// A mapped buffer's bytes are known when it is unmapped: the replay maps, writes them and unmaps.
struct Mapping
{
    // One mapping is kept at a time, so a buffer has to be unmapped before another one is mapped.
    unsigned char* memory = nullptr;
    size_t bytes = 0;
};
Mapping gMapping;

// Writes no record and counts no call, as the bytes the engine is about to write are not known
// yet. It remembers the memory and the buffer's full size, and RecordUnmapBuffer records the whole
// step.
void* RecordMapBuffer(GLenum target, GLenum access)
{
    gRecording->Prologue();
    void* memory = Real().MapBufferOES(target, access);
    GLint size = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    gMapping = {static_cast<unsigned char*>(memory), size_t(std::max(size, 0))};
    return memory;
}

GLboolean RecordUnmapBuffer(GLenum target)
{
    auto real = Start<&GLES20EntryPoints::UnmapBufferOES>();
    Put(target);
    // The mapped memory is valid only until the real unmap, so both copies are taken before it.
    // The whole buffer is stored, whichever part of it the engine wrote.
    KeepIndexBytes(target, 0, gMapping.bytes, gMapping.memory, true);
    PutBlob(gMapping.memory, gMapping.memory != nullptr ? gMapping.bytes : 0);
    gRecording->EditSummary().uploadedBytes += gMapping.bytes;
    gMapping = {};
    return real(target);
}
void ReplayUnmapBuffer(Replayer& r)
{
    const GLenum target = r.in.Get<GLenum>();
    size_t bytes = 0;
    const void* data = r.in.Blob(&bytes);
    // Where the map fails, the bytes are skipped and the unmap is still issued.
    if (void* memory = r.gl.MapBufferOES(target, GL_WRITE_ONLY_OES))
        std::memcpy(memory, data, bytes);
    r.gl.UnmapBufferOES(target);
}

// Vertex arrays in the engine's memory are read at the draw: each draw's range is written before
// it, and the replay points the array at that copy. Only the default vertex-array object has them.
struct ClientArray
{
    GLint size = 0;
    GLenum type = 0;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
    // Belongs to the engine and is read at each draw, not when it is set, so the engine may
    // rewrite the memory between draws.
    const unsigned char* pointer = nullptr;
};
std::map<GLuint, ClientArray> gClientArrays;
// Covers the default vertex-array object only, as does gClientArrays; both keep their contents
// while another object is bound.
std::set<GLuint> gEnabledArrays;
GLuint gVertexArray = 0;

void RecordVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer)
{
    auto real = Start<&GLES20EntryPoints::VertexAttribPointer>();
    // In GL the same argument is an address when no array buffer is bound and an offset into the
    // buffer otherwise, so the binding has to be asked for at this moment.
    const bool client = Bound(GL_ARRAY_BUFFER_BINDING) == 0 && pointer != nullptr;
    if (client && gVertexArray != 0)
        gRecording->Fail("a vertex array in the engine's memory was set inside a vertex-array object");
    // An array that now reads from a buffer has to leave the map; otherwise NoteClientArrays would
    // still copy the old memory and the replay would point the array away from its buffer.
    if (client)
        gClientArrays[index] = ClientArray{size, type, normalized, stride, static_cast<const unsigned char*>(pointer)};
    else if (gVertexArray == 0)
        gClientArrays.erase(index);
    // An address in the engine's memory is written as null, since it means nothing to the replay;
    // the array gets its true pointer from the kNoteClientArray record ahead of the draw. A buffer
    // offset is kept as it is.
    PutAll(index, size, type, normalized, stride, reinterpret_cast<uintptr_t>(client ? nullptr : pointer));
    gDrawStates.attributeFormats[index] = std::to_string(size) + "x" + std::to_string(type) + (normalized ? "n" : "");
    real(index, size, type, normalized, stride, pointer);
}
void ReplayVertexAttribPointer(Replayer& r)
{
    const auto [index, size, type, normalized, stride, offset] = r.in.GetAll<GLuint, GLint, GLenum, GLboolean, GLsizei, uintptr_t>();
    r.gl.VertexAttribPointer(index, size, type, normalized, stride, reinterpret_cast<const void*>(offset));
}

template<auto Member, bool Enable>
void RecordVertexAttribArray(GLuint index)
{
    Values<Member, decltype(Member)>::Record(index);
    // Which arrays are enabled is part of the bound vertex-array object, so calls made while
    // another object is bound must not change the default one's set.
    if (gVertexArray != 0)
        return;
    if (Enable)
        gEnabledArrays.insert(index);
    else
        gEnabledArrays.erase(index);
}

void RecordBindVertexArray(GLuint vertexArray)
{
    Values<&GLES20EntryPoints::BindVertexArrayOES, decltype(&GLES20EntryPoints::BindVertexArrayOES), kVertexArray>::Record(vertexArray);
    // Updated after the record is written; 0 is the default object, the one case in which the
    // client arrays are looked at.
    gVertexArray = vertexArray;
}

void ReplayClientArray(Replayer& r)
{
    const auto [index, size, type, normalized, stride] = r.in.GetAll<GLuint, GLint, GLenum, GLboolean, GLsizei>();
    // GL keeps this pointer and reads through it at the draw that follows, so it has to point into
    // the stream, which lives for the whole replay, and not into a temporary copy.
    r.gl.VertexAttribPointer(index, size, type, normalized, stride, r.in.Blob());
}

// Writes the client arrays' bytes the next draw reads (vertices 0 to vertexCount - 1).
void NoteClientArrays(size_t vertexCount)
{
    // The count of 0 has to leave here, because vertexCount - 1 below would wrap around.
    if (gVertexArray != 0 || vertexCount == 0)
        return;
    for (GLuint index : gEnabledArrays)
    {
        auto found = gClientArrays.find(index);
        if (found == gClientArrays.end())
            continue;
        const ClientArray& array = found->second;
        const size_t element = size_t(array.size) * TypeBytes(array.type);
        // A stride of 0 means tightly packed in GL, so the distance between vertices is the size
        // of one element.
        const size_t stride = array.stride != 0 ? size_t(array.stride) : element;
        // The last vertex takes only its element, not a full stride, so nothing past the engine's
        // array is read. Four vertices with elements of 12 bytes and a stride of 16 take 3 * 16 +
        // 12 = 60 bytes.
        const size_t bytes = (vertexCount - 1) * stride + element;
        Put(kNoteClientArray);
        // The recorded stride is the engine's own value, 0 included, because the copied bytes keep
        // the original spacing.
        PutAll(index, array.size, array.type, array.normalized, array.stride);
        PutBlob(array.pointer, bytes);
        gRecording->EditSummary().clientArrayBytes += bytes;
    }
}

// Tells whether a draw now would read the engine's memory through an enabled array, which is when
// the index contents matter.
bool ClientArraysDrawn()
{
    if (gVertexArray != 0)
        return false;
    for (GLuint index : gEnabledArrays)
        if (gClientArrays.count(index) != 0)
            return true;
    return false;
}

// The framebuffer the table last bound; the shell binds its surface's outside the table, which the
// next draw or clear notes as a binding of its own.
GLuint gFramebuffer = 0;

void RecordBindFramebuffer(GLenum target, GLuint framebuffer)
{
    Values<&GLES20EntryPoints::BindFramebuffer, decltype(&GLES20EntryPoints::BindFramebuffer), kValue, kFramebuffer>::Record(target,
                                                                                                                            framebuffer);
    gFramebuffer = framebuffer;
}

void NoteFramebuffer()
{
    // Compares GL's actual binding with the one the table last saw. When they differ, the binding
    // was made past the table and has to be written out, or the replay would draw into the
    // framebuffer of the previous record.
    const GLuint bound = GLuint(Bound(GL_FRAMEBUFFER_BINDING));
    if (bound == gFramebuffer)
        return;
    // Has the layout of a recorded BindFramebuffer, so the ordinary replay reads it. As the
    // table's calls never made the shell's name, Map turns it into the replay's own surface.
    Put(SlotOf<&GLES20EntryPoints::BindFramebuffer>());
    Put(GLenum(GL_FRAMEBUFFER));
    Put(bound);
    gFramebuffer = bound;
    // Counted here and not among calls, whereas the replay counts these binds like any other
    // record.
    ++gRecording->EditSummary().framebufferBindsNoted;
}

void RecordDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    // Called ahead of Start because the two notes below write to the stream first. They have to
    // form complete records before the draw's slot is written, so that the replay has the
    // framebuffer and the arrays in place when it reaches the draw.
    gRecording->Prologue();
    NoteFramebuffer();
    // Copies from vertex 0 even when first is larger, so the draw's own first stays valid in the
    // replay: first 2 with count 3 needs vertices 0 to 4, that is 5.
    NoteClientArrays(size_t(std::max(first, 0)) + size_t(std::max(count, 0)));
    auto real = Start<&GLES20EntryPoints::DrawArrays>();
    PutAll(mode, first, count);
    ++gRecording->EditSummary().draws;
    gDrawStates.Draw();
    real(mode, first, count);
}
void ReplayDrawArrays(Replayer& r)
{
    const auto [mode, first, count] = r.in.GetAll<GLenum, GLint, GLsizei>();
    r.gl.DrawArrays(mode, first, count);
    ++r.result->draws;
}

void RecordDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    gRecording->Prologue();
    NoteFramebuffer();
    // With client indices this is the amount copied into the record; with an index buffer it
    // checks that the kept contents reach far enough.
    const size_t indexBytes = size_t(std::max(count, 0)) * TypeBytes(type);
    const GLuint bound = GLuint(Bound(GL_ELEMENT_ARRAY_BUFFER_BINDING));
    const unsigned char* indexData = nullptr;
    if (bound == 0)
        indexData = static_cast<const unsigned char*>(indices);
    else
    {
        auto known = gIndexBuffers.find(bound);
        const size_t offset = reinterpret_cast<uintptr_t>(indices);
        // With a buffer bound, indices is an offset into it. Six 2-byte indices from offset 24
        // need at least 24 + 12 = 36 kept bytes. Unknown contents are a problem only when client
        // arrays are drawn, since nothing else here looks at the indices.
        if (known != gIndexBuffers.end() && known->second.size() >= offset + indexBytes)
            indexData = known->second.data() + offset;
        else if (ClientArraysDrawn())
            gRecording->Fail("client vertex arrays were drawn with an index buffer of unknown contents");
    }
    if (ClientArraysDrawn() && indexData != nullptr)
        NoteClientArrays(VertexCountOfIndices(indexData, count, type));
    auto real = Start<&GLES20EntryPoints::DrawElements>();
    // The last byte tells the replay what follows: 1 for a blob of indices from the engine's
    // memory, 0 for an offset into the bound index buffer.
    PutAll(mode, count, type, uint8_t(bound == 0));
    if (bound == 0)
        PutBlob(indices, indexBytes);
    else
        Put(reinterpret_cast<uintptr_t>(indices));
    ++gRecording->EditSummary().draws;
    gDrawStates.Draw();
    real(mode, count, type, indices);
}
void ReplayDrawElements(Replayer& r)
{
    const auto [mode, count, type, client] = r.in.GetAll<GLenum, GLsizei, GLenum, uint8_t>();
    const void* indices = client != 0 ? r.in.Blob() : reinterpret_cast<const void*>(r.in.Get<uintptr_t>());
    r.gl.DrawElements(mode, count, type, indices);
    ++r.result->draws;
}

void RecordClear(GLbitfield mask)
{
    // A clear acts on the bound framebuffer just as a draw does, so a binding made outside the
    // table has to be written before it.
    gRecording->Prologue();
    NoteFramebuffer();
    Values<&GLES20EntryPoints::Clear, decltype(&GLES20EntryPoints::Clear)>::Record(mask);
    ++gRecording->EditSummary().clears;
}

template<auto Member>
struct ValueArray
{
    static void Record(GLsizei count, const GLenum* values)
    {
        auto real = Start<Member>();
        // The replay gets the count back as the blob's size divided by that of a GLenum.
        PutBlob(values, size_t(std::max(count, 0)) * sizeof(GLenum));
        real(count, values);
    }
    static void Replay(Replayer& r)
    {
        size_t bytes = 0;
        const auto* values = static_cast<const GLenum*>(r.in.Blob(&bytes));
        (r.gl.*Member)(GLsizei(bytes / sizeof(GLenum)), values);
    }
};

void RecordDiscardFramebuffer(GLenum target, GLsizei count, const GLenum* attachments)
{
    auto real = Start<&GLES20EntryPoints::DiscardFramebufferEXT>();
    Put(target);
    PutBlob(attachments, size_t(std::max(count, 0)) * sizeof(GLenum));
    real(target, count, attachments);
}
void ReplayDiscardFramebuffer(Replayer& r)
{
    const GLenum target = r.in.Get<GLenum>();
    size_t bytes = 0;
    const auto* attachments = static_cast<const GLenum*>(r.in.Blob(&bytes));
    r.gl.DiscardFramebufferEXT(target, GLsizei(bytes / sizeof(GLenum)), attachments);
}

void RecordPushGroupMarker(GLsizei length, const GLchar* marker)
{
    auto real = Start<&GLES20EntryPoints::PushGroupMarkerEXT>();
    // A length of 0 means the marker ends at its terminator; the replay always passes the length
    // in bytes.
    PutBlob(marker, length > 0 ? size_t(length) : std::strlen(marker));
    real(length, marker);
}
void ReplayPushGroupMarker(Replayer& r)
{
    size_t bytes = 0;
    const auto* marker = static_cast<const GLchar*>(r.in.Blob(&bytes));
    r.gl.PushGroupMarkerEXT(GLsizei(bytes), marker);
}

// Every entry of the table once: its recorder (installed where the table has the entry) and its
// replay (by slot).
struct Tables
{
    // Either pointer may be null. Begin and Prologue set gl to install recorders, and the replay
    // sets the other to fill its array, so one list in UseEveryEntry serves both.
    GLES20EntryPoints* gl = nullptr;
    ReplayEntry* replay = nullptr;
};

// An entry that is null stays null, so engine code that tests for an extension's entry sees the
// same answer while recording. Running it over a table that already has recorders stores the same
// functions again.
template<auto Member, class F>
void Use(Tables& t, F record, ReplayEntry replay)
{
    if (t.gl != nullptr && t.gl->*Member != nullptr)
        t.gl->*Member = record;
    if (t.replay != nullptr)
        t.replay[SlotOf<Member>()] = replay;
}

template<auto Member, int... Kinds>
void UseValues(Tables& t)
{
    using V = Values<Member, decltype(Member), Kinds...>;
    // Taking both functions from one instance of Values keeps the layout that is written and the
    // layout that is read the same.
    Use<Member>(t, &V::Record, &V::Replay);
}

template<class V, auto Member>
void UseStruct(Tables& t)
{
    Use<Member>(t, &V::Record, &V::Replay);
}

// The one place that pairs recorders with replays. An entry left out here would reach the driver
// without a record; Prologue reports such entries when it scans the table after a change.
void UseEveryEntry(Tables& t)
{
    using GL = GLES20EntryPoints;
    // Queries and state of values only.
    UseValues<&GL::GetString>(t);
    UseValues<&GL::GetError>(t);
    UseValues<&GL::TexParameteri>(t);
    UseValues<&GL::TexParameterf>(t);
    UseValues<&GL::CopyTexSubImage2D>(t);
    // Entries that need extra bookkeeping have a recorder of their own but keep Values' replay,
    // because that recorder writes its record through Values.
    Use<&GL::PixelStorei>(t, &RecordPixelStorei, &Values<&GL::PixelStorei, decltype(&GL::PixelStorei)>::Replay);
    UseValues<&GL::Enable>(t);
    UseValues<&GL::Disable>(t);
    UseValues<&GL::BlendFunc>(t);
    UseValues<&GL::ColorMask>(t);
    UseValues<&GL::DepthFunc>(t);
    UseValues<&GL::DepthMask>(t);
    UseValues<&GL::StencilFunc>(t);
    UseValues<&GL::StencilOp>(t);
    UseValues<&GL::StencilMask>(t);
    UseValues<&GL::CullFace>(t);
    UseValues<&GL::FrontFace>(t);
    UseValues<&GL::PolygonOffset>(t);
    UseValues<&GL::Viewport>(t);
    UseValues<&GL::Scissor>(t);
    UseValues<&GL::ClearColor>(t);
    UseValues<&GL::ClearDepthf>(t);
    UseValues<&GL::ClearStencil>(t);
    UseValues<&GL::Finish>(t);
    UseValues<&GL::Hint>(t);
    UseValues<&GL::ActiveTexture>(t);
    UseValues<&GL::CheckFramebufferStatus>(t);
    UseValues<&GL::RenderbufferStorage>(t);
    UseValues<&GL::GenerateMipmap>(t);
    UseValues<&GL::StencilFuncSeparate>(t);
    UseValues<&GL::StencilOpSeparate>(t);
    UseValues<&GL::BlendFuncSeparate>(t);
    UseValues<&GL::BlendEquationSeparate>(t);
    UseValues<&GL::Uniform1i>(t);
    UseValues<&GL::PopGroupMarkerEXT>(t);
    UseValues<&GL::RenderbufferStorageMultisampleAPPLE>(t);
    UseValues<&GL::ResolveMultisampleFramebufferAPPLE>(t);
    UseValues<&GL::RenderbufferStorageMultisampleIMG>(t);
    UseValues<&GL::AlphaFuncQCOM>(t);
    Use<&GL::Clear>(t, &RecordClear, &Values<&GL::Clear, decltype(&GL::Clear)>::Replay);
    // Values that name objects.
    UseValues<&GL::BindTexture, kValue, kTexture>(t);
    // The kinds stand in the order of the GL arguments and there has to be one for each. A name
    // marked kValue would be replayed as the recorded number, without Map.
    UseValues<&GL::BindBuffer, kValue, kBuffer>(t);
    UseValues<&GL::BindRenderbuffer, kValue, kRenderbuffer>(t);
    UseValues<&GL::FramebufferTexture2D, kValue, kValue, kValue, kTexture, kValue>(t);
    UseValues<&GL::FramebufferRenderbuffer, kValue, kValue, kValue, kRenderbuffer>(t);
    UseValues<&GL::FramebufferTexture2DMultisampleIMG, kValue, kValue, kValue, kTexture, kValue, kValue>(t);
    UseValues<&GL::UseProgram, kObject>(t);
    UseValues<&GL::DeleteProgram, kObject>(t);
    UseValues<&GL::DeleteShader, kObject>(t);
    UseValues<&GL::AttachShader, kObject, kObject>(t);
    Use<&GL::BindFramebuffer>(t, &RecordBindFramebuffer, &Values<&GL::BindFramebuffer, decltype(&GL::BindFramebuffer), kValue, kFramebuffer>::Replay);
    Use<&GL::CompileShader>(t, &RecordCompileShader, &Values<&GL::CompileShader, decltype(&GL::CompileShader), kObject>::Replay);
    Use<&GL::LinkProgram>(t, &RecordLinkProgram, &Values<&GL::LinkProgram, decltype(&GL::LinkProgram), kObject>::Replay);
    Use<&GL::BindVertexArrayOES>(t, &RecordBindVertexArray,
                                 &Values<&GL::BindVertexArrayOES, decltype(&GL::BindVertexArrayOES), kVertexArray>::Replay);
    Use<&GL::EnableVertexAttribArray>(t, &RecordVertexAttribArray<&GL::EnableVertexAttribArray, true>,
                                      &Values<&GL::EnableVertexAttribArray, decltype(&GL::EnableVertexAttribArray)>::Replay);
    Use<&GL::DisableVertexAttribArray>(t, &RecordVertexAttribArray<&GL::DisableVertexAttribArray, false>,
                                       &Values<&GL::DisableVertexAttribArray, decltype(&GL::DisableVertexAttribArray)>::Replay);
    // Makers and deleters of names.
    UseStruct<Gen<&GL::GenTextures, kTexture>, &GL::GenTextures>(t);
    UseStruct<Gen<&GL::GenBuffers, kBuffer>, &GL::GenBuffers>(t);
    UseStruct<Gen<&GL::GenFramebuffers, kFramebuffer>, &GL::GenFramebuffers>(t);
    UseStruct<Gen<&GL::GenRenderbuffers, kRenderbuffer>, &GL::GenRenderbuffers>(t);
    UseStruct<Gen<&GL::GenVertexArraysOES, kVertexArray>, &GL::GenVertexArraysOES>(t);
    UseStruct<Delete<&GL::DeleteTextures, kTexture>, &GL::DeleteTextures>(t);
    UseStruct<Delete<&GL::DeleteBuffers, kBuffer>, &GL::DeleteBuffers>(t);
    UseStruct<Delete<&GL::DeleteFramebuffers, kFramebuffer>, &GL::DeleteFramebuffers>(t);
    UseStruct<Delete<&GL::DeleteRenderbuffers, kRenderbuffer>, &GL::DeleteRenderbuffers>(t);
    UseStruct<Delete<&GL::DeleteVertexArraysOES, kVertexArray>, &GL::DeleteVertexArraysOES>(t);
    Use<&GL::CreateProgram>(t, &RecordCreateProgram, &ReplayCreateProgram);
    Use<&GL::CreateShader>(t, &RecordCreateShader, &ReplayCreateShader);
    // Memory in and out.
    UseStruct<GetValues<&GL::GetIntegerv, GLint>, &GL::GetIntegerv>(t);
    UseStruct<GetValues<&GL::GetFloatv, GLfloat>, &GL::GetFloatv>(t);
    Use<&GL::GetFramebufferAttachmentParameteriv>(t, &RecordGetFramebufferAttachmentParameteriv, &ReplayGetFramebufferAttachmentParameteriv);
    UseStruct<GetObjectValue<&GL::GetShaderiv>, &GL::GetShaderiv>(t);
    UseStruct<GetObjectValue<&GL::GetProgramiv>, &GL::GetProgramiv>(t);
    UseStruct<GetObjectText<&GL::GetShaderInfoLog>, &GL::GetShaderInfoLog>(t);
    UseStruct<GetObjectText<&GL::GetShaderSource>, &GL::GetShaderSource>(t);
    UseStruct<GetObjectText<&GL::GetProgramInfoLog>, &GL::GetProgramInfoLog>(t);
    UseStruct<GetActive<&GL::GetActiveAttrib>, &GL::GetActiveAttrib>(t);
    UseStruct<GetActive<&GL::GetActiveUniform>, &GL::GetActiveUniform>(t);
    UseStruct<LocationByName<&GL::GetAttribLocation>, &GL::GetAttribLocation>(t);
    UseStruct<LocationByName<&GL::GetUniformLocation>, &GL::GetUniformLocation>(t);
    Use<&GL::BindAttribLocation>(t, &RecordBindAttribLocation, &ReplayBindAttribLocation);
    Use<&GL::ShaderSource>(t, &RecordShaderSource, &ReplayShaderSource);
    UseStruct<UniformArray<&GL::Uniform1fv, 1>, &GL::Uniform1fv>(t);
    UseStruct<UniformArray<&GL::Uniform2fv, 2>, &GL::Uniform2fv>(t);
    UseStruct<UniformArray<&GL::Uniform3fv, 3>, &GL::Uniform3fv>(t);
    UseStruct<UniformArray<&GL::Uniform4fv, 4>, &GL::Uniform4fv>(t);
    UseStruct<UniformMatrix<&GL::UniformMatrix3fv, 9>, &GL::UniformMatrix3fv>(t);
    UseStruct<UniformMatrix<&GL::UniformMatrix4fv, 16>, &GL::UniformMatrix4fv>(t);
    Use<&GL::TexImage2D>(t, &RecordTexImage2D, &ReplayTexImage2D);
    Use<&GL::TexSubImage2D>(t, &RecordTexSubImage2D, &ReplayTexSubImage2D);
    Use<&GL::CompressedTexImage2D>(t, &RecordCompressedTexImage2D, &ReplayCompressedTexImage2D);
    Use<&GL::ReadPixels>(t, &RecordReadPixels, &ReplayReadPixels);
    Use<&GL::BufferData>(t, &RecordBufferData, &ReplayBufferData);
    Use<&GL::BufferSubData>(t, &RecordBufferSubData, &ReplayBufferSubData);
    // Has no replay because RecordMapBuffer writes no record; mapping again is part of the replay
    // of UnmapBufferOES.
    Use<&GL::MapBufferOES>(t, &RecordMapBuffer, nullptr);
    Use<&GL::UnmapBufferOES>(t, &RecordUnmapBuffer, &ReplayUnmapBuffer);
    Use<&GL::VertexAttribPointer>(t, &RecordVertexAttribPointer, &ReplayVertexAttribPointer);
    Use<&GL::DrawArrays>(t, &RecordDrawArrays, &ReplayDrawArrays);
    Use<&GL::DrawElements>(t, &RecordDrawElements, &ReplayDrawElements);
    UseStruct<ValueArray<&GL::DrawBuffersNV>, &GL::DrawBuffersNV>(t);
    Use<&GL::DiscardFramebufferEXT>(t, &RecordDiscardFramebuffer, &ReplayDiscardFramebuffer);
    Use<&GL::PushGroupMarkerEXT>(t, &RecordPushGroupMarker, &ReplayPushGroupMarker);
}

// An argument may be read only after the slot has matched, since an entry without arguments, such
// as Finish, passes an empty list.
void DrawStates::Observe(uint16_t slot, const std::vector<int64_t>& a)
{
    using GL = GLES20EntryPoints;
    if (slot == SlotOf<&GL::Enable>() || slot == SlotOf<&GL::Disable>())
        caps[GLenum(a[0])] = slot == SlotOf<&GL::Enable>();
    else if (slot == SlotOf<&GL::EnableVertexAttribArray>())
        enabledAttributes.insert(GLuint(a[0]));
    else if (slot == SlotOf<&GL::DisableVertexAttribArray>())
        enabledAttributes.erase(GLuint(a[0]));
    else if (slot == SlotOf<&GL::BlendFunc>())
    {
        // One pair of factors serves colour and alpha alike, so both halves are set:
        // BlendFunc(GL_ONE, GL_ZERO) leaves ONE, ZERO, ONE, ZERO.
        blend[0] = blend[2] = a[0];
        blend[1] = blend[3] = a[1];
    }
    else if (slot == SlotOf<&GL::BlendFuncSeparate>())
        std::copy(a.begin(), a.begin() + 4, blend);
    else if (slot == SlotOf<&GL::BlendEquationSeparate>())
        std::copy(a.begin(), a.begin() + 2, blend + 4);
    else if (slot == SlotOf<&GL::DepthFunc>())
        depthFunc = a[0];
    else if (slot == SlotOf<&GL::DepthMask>())
        depthMask = a[0];
    else if (slot == SlotOf<&GL::ColorMask>())
        std::copy(a.begin(), a.begin() + 4, colorMask);
    else if (slot == SlotOf<&GL::UseProgram>())
        program = GLuint(a[0]);
    else if (slot == SlotOf<&GL::BindFramebuffer>())
        framebuffer = GLuint(a[1]);
    else if (slot == SlotOf<&GL::ActiveTexture>())
        unit = GLenum(a[0]);
    else if (slot == SlotOf<&GL::BindTexture>() && a[0] == GL_TEXTURE_2D)
        bound[unit] = GLuint(a[1]);
    else if (slot == SlotOf<&GL::TexParameteri>() && a[0] == GL_TEXTURE_2D)
        textureParameters[{bound[unit], GLenum(a[1])}] = a[2];
    else if (slot == SlotOf<&GL::Uniform1i>())
        programUnits[program].insert(a[1]);
    else if (slot == SlotOf<&GL::AttachShader>())
        programShaders[GLuint(a[0])].push_back(GLuint(a[1]));
    else if (slot == SlotOf<&GL::LinkProgram>())
        programsLinked.push_back(GLuint(a[0]));
}

// Builds a text from the current state and uses it as the key of the combination. With default
// state, program 3, no samplers and one enabled array of three floats it is "program 3 target 0
// mask 1111 | arrays 0:3x5126". State that is switched off is left out, so draws that differ only
// in unused blend factors count as the same.
void DrawStates::Draw()
{
    programsDrawn.insert(program);
    auto on = [this](GLenum cap) { return caps.count(cap) != 0 && caps[cap]; };
    std::string key = "program " + std::to_string(program) + " target " + std::to_string(framebuffer);
    if (on(GL_BLEND))
        key += " blend " + std::to_string(blend[0]) + "," + std::to_string(blend[1]) + "," + std::to_string(blend[2]) + "," +
               std::to_string(blend[3]) + "," + std::to_string(blend[4]) + "," + std::to_string(blend[5]);
    // Whether depth is written is named only under the test, because GL does not write depth while
    // the test is disabled.
    if (on(GL_DEPTH_TEST))
        key += " depth " + std::to_string(depthFunc) + (depthMask != 0 ? " write" : "");
    if (on(GL_STENCIL_TEST))
        key += " stencil";
    if (on(GL_CULL_FACE))
        key += " cull";
    if (on(GL_SCISSOR_TEST))
        key += " scissor";
    if (on(GL_POLYGON_OFFSET_FILL))
        key += " offset";
    key += " mask " + std::to_string(colorMask[0]) + std::to_string(colorMask[1]) + std::to_string(colorMask[2]) + std::to_string(colorMask[3]);
    for (int64_t sampler : programUnits[program])
    {
        // The sampler's value is a unit number counted from 0, while the textures are kept by GL's
        // unit constants, hence the sum.
        const GLuint texture = bound[GLenum(GL_TEXTURE0 + sampler)];
        key += " | unit " + std::to_string(sampler) + " " + textureFormats[texture];
        for (GLenum name : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        {
            auto found = textureParameters.find({texture, name});
            key += " " + (found != textureParameters.end() ? std::to_string(found->second) : std::string("default"));
        }
    }
    key += " | arrays";
    for (GLuint index : enabledAttributes)
        key += " " + std::to_string(index) + ":" + attributeFormats[index];
    // The insert answers whether the key is new, so the first draw of a combination gets "+ " and
    // each repeat two spaces; the list thus holds the draws in order and marks the new ones.
    list += (combinations.insert(key).second ? "+ " : "  ") + key + "\n";
}

const GLES20EntryPoints& AsTable(const std::vector<unsigned char>& bytes) { return *reinterpret_cast<const GLES20EntryPoints*>(bytes.data()); }
} // namespace

// The entries are kept as raw bytes that Begin fills with a copy of the table, so the reference is
// usable only after Begin.
const GLES20EntryPoints& GLES20StartRecording::Real() const { return AsTable(m_RealBytes); }

void GLES20StartRecording::Fail(const std::string& problem)
{
    // A problem already in the text is not added again, as recorders may report the same one at
    // each draw. Recording goes on after a failure; it is only remembered.
    if (m_Problem.find(problem) == std::string::npos)
        m_Problem += (m_Problem.empty() ? "" : "; ") + problem;
}

// Starts from nothing: the stream, the problems, the summary and the file-level state of an
// earlier recording are dropped. The state starts at GL's defaults, so it matches the calls only
// if they begin with GL in that state.
void GLES20StartRecording::Begin(GLES20EntryPoints& gl)
{
    m_Table = &gl;
    gRecording = this;
    m_Thread = std::this_thread::get_id();
    // The copy has to be made before UseEveryEntry changes the table; afterwards it is the only
    // place that holds the real entries.
    m_RealBytes.assign(sizeof(GLES20EntryPoints), 0);
    std::memcpy(m_RealBytes.data(), &gl, sizeof(gl));
    m_Stream.clear();
    m_Problem.clear();
    m_Summary = {};
    gUnpackAlignment = 4;
    gIndexBuffers.clear();
    gClientArrays.clear();
    gEnabledArrays.clear();
    gVertexArray = 0;
    gFramebuffer = 0;
    gDrawStates = {};
    Tables tables;
    tables.gl = &gl;
    UseEveryEntry(tables);
    m_InstalledBytes.assign(sizeof(GLES20EntryPoints), 0);
    // What the table looks like with the recorders in, so that Prologue can notice an entry
    // someone has set since.
    std::memcpy(m_InstalledBytes.data(), &gl, sizeof(gl));
}

// Runs at the start of each recorded call, which is why the usual case is a single comparison of
// the whole table. When entries have changed, it takes them over as real, puts recorders in their
// place and remembers the new table.
void GLES20StartRecording::Prologue()
{
    if (std::this_thread::get_id() != m_Thread)
        Fail("a GL call through the table came from another thread");
    if (std::memcmp(m_Table, m_InstalledBytes.data(), sizeof(GLES20EntryPoints)) == 0)
        return;
    // The detection filled (or emptied) entries since: they are the real ones now.
    for (size_t slot = 0; slot < kSlots; ++slot)
    {
        const size_t at = slot * sizeof(Entry);
        // Only the changed slots are copied. The others hold recorders, and a recorder stored as
        // the real entry would call itself without end. This also has to happen before
        // UseEveryEntry overwrites the new entries.
        if (std::memcmp(reinterpret_cast<const char*>(m_Table) + at, m_InstalledBytes.data() + at, sizeof(Entry)) != 0)
            std::memcpy(m_RealBytes.data() + at, reinterpret_cast<const char*>(m_Table) + at, sizeof(Entry));
    }
    Tables tables;
    tables.gl = m_Table;
    UseEveryEntry(tables);
    std::memcpy(m_InstalledBytes.data(), m_Table, sizeof(GLES20EntryPoints));
    for (size_t slot = 0; slot < kSlots; ++slot)
    {
        const size_t at = slot * sizeof(Entry);
        Entry now = nullptr;
        std::memcpy(&now, m_InstalledBytes.data() + at, sizeof(Entry));
        // A filled slot that is the same in both tables was not replaced, so its calls would go
        // past the recording. Empty slots are equal too, but cannot be called.
        if (now != nullptr && std::memcmp(m_InstalledBytes.data() + at, m_RealBytes.data() + at, sizeof(Entry)) == 0)
            Fail("entry " + std::to_string(slot) + " of the GL table has no recorder");
    }
}

void GLES20StartRecording::End()
{
    if (m_Table != nullptr)
    {
        // Entries the detection set are the real ones; the others go back to what they were.
        Prologue();
        // Needs the Prologue above: without it, an entry set since the last recorded call would be
        // overwritten by an older one. The stream and the summary are kept, so Save can follow.
        std::memcpy(m_Table, m_RealBytes.data(), sizeof(GLES20EntryPoints));
    }
    m_Table = nullptr;
    gRecording = nullptr;
}

// Begin does not touch these values, so they may be set before or after it, but they have to be in
// place when Save writes the header.
void GLES20StartRecording::SetSurface(uint32_t width, uint32_t height, uint32_t colorFormat, uint32_t depthFormat)
{
    m_Surface[0] = width;
    m_Surface[1] = height;
    m_Surface[2] = colorFormat;
    m_Surface[3] = depthFormat;
}

// These getters read the file-level state, not this object, so they answer for the recording begun
// last.
int GLES20StartRecording::GetDrawCombinations() const { return int(gDrawStates.combinations.size()); }
int GLES20StartRecording::GetProgramsDrawn() const { return int(gDrawStates.programsDrawn.size()); }
const std::string& GLES20StartRecording::GetDrawCombinationList() const { return gDrawStates.list; }

// Walks the programs in link order and prints the sources of the shaders attached to each one that
// no draw used.
std::string GLES20StartRecording::GetProgramsNotDrawn() const
{
    std::string text;
    for (GLuint program : gDrawStates.programsLinked)
    {
        if (gDrawStates.programsDrawn.count(program) != 0)
            continue;
        text += "program " + std::to_string(program) + " linked, not drawn with:\n";
        for (GLuint shader : gDrawStates.programShaders[program])
            text += gDrawStates.shaderSources[shader] + "\n----\n";
    }
    return text;
}

bool GLES20StartRecording::Save(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const uint32_t header[5] = {kMagic, m_Surface[0], m_Surface[1], m_Surface[2], m_Surface[3]};
    // The stream's blobs are aligned to 16 bytes from its start: the header takes 16 + 4 bytes, so
    // 12 bytes of padding follow it.
    const unsigned char padding[12] = {};
    // The header and its padding make 32 bytes, the figure the replay skips as kHeaderBytes; the
    // two have to change together.
    bool written = std::fwrite(header, sizeof(header), 1, file) == 1 && std::fwrite(padding, sizeof(padding), 1, file) == 1;
    written = written && (m_Stream.empty() || std::fwrite(m_Stream.data(), m_Stream.size(), 1, file) == 1);
    // The file is closed first whatever the writes did, and a failed close counts as a failure
    // too, since buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

// Needs a current GL context. It reads the file, builds a stand-alone surface, then issues the
// records in order. It answers false with a problem in the result when the file is no recording or
// a record cannot be read; calls issued up to then have taken effect.
bool ReplayGLES20StartRecording(const std::string& path, GLES20StartReplayResult& result)
{
    result = {};
    std::vector<unsigned char> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb"))
    {
        unsigned char buffer[1 << 16];
        for (size_t count; (count = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + count);
        std::fclose(file);
    }
    constexpr size_t kHeaderBytes = 32;
    uint32_t header[5] = {};
    // The size is tested first, so the header is copied only from a file long enough to hold it.
    if (bytes.size() < kHeaderBytes || (std::memcpy(header, bytes.data(), sizeof(header)), header[0] != kMagic))
    {
        result.problem = "no recording in " + path;
        return false;
    }
    // A copy whose start is aligned as new's blocks are, so that the blobs are aligned to 16.
    std::vector<unsigned char> stream(bytes.begin() + kHeaderBytes, bytes.end());

    Replayer r;
    r.result = &result;
    r.gl = MakeCoreGLES20EntryPoints();
    LoadGLES20ExtensionEntryPoints(r.gl, reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    // Slots that UseEveryEntry does not fill with a replay stay null, and the loop below stops on
    // them.
    ReplayEntry replay[kSlots] = {};
    Tables tables;
    tables.replay = replay;
    UseEveryEntry(tables);

    // The shell's screen surface: a colour renderbuffer and a depth one at the recorded size.
    const GLsizei width = GLsizei(header[1]), height = GLsizei(header[2]);
    GLuint depth = 0;
    glGenFramebuffers(1, &r.surfaceFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, r.surfaceFramebuffer);
    glGenRenderbuffers(1, &r.surfaceColor);
    glBindRenderbuffer(GL_RENDERBUFFER, r.surfaceColor);
    // A recorded colour format of 0 means none was given, and the surface then gets 8 bits per
    // channel.
    glRenderbufferStorage(GL_RENDERBUFFER, header[3] != 0 ? header[3] : GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, r.surfaceColor);
    if (header[4] != 0)
    {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, header[4], width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        // A packed format holds depth and stencil in one renderbuffer, and OpenGL ES 2.0 has no
        // combined attachment point, so the same buffer is attached twice.
        if (header[4] == GL_DEPTH24_STENCIL8_OES)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    glViewport(0, 0, width, height);
    // The surface is not deleted here: the caller gets its name and size and can read the result
    // from it.
    result.surfaceFramebuffer = r.surfaceFramebuffer;
    result.width = width;
    result.height = height;

    r.in.base = stream.data();
    r.in.size = stream.size();
    while (r.in.at < r.in.size && !r.in.failed)
    {
        const uint16_t slot = r.in.Get<uint16_t>();
        // Tested before the range check below, which would take the marker for an unknown entry.
        // It is not counted in calls, since the engine made no such call.
        if (slot == kNoteClientArray)
        {
            ReplayClientArray(r);
            continue;
        }
        // A record carries no length of its own, so an unknown one cannot be skipped, and the
        // replay has to stop here.
        if (slot >= kSlots || replay[slot] == nullptr)
        {
            result.problem = "a record of unknown entry " + std::to_string(slot);
            break;
        }
        replay[slot](r);
        ++result.calls;
    }
    if (r.in.failed)
        result.problem = "the recording ends inside a record";
    // Waits until GL has carried out the calls, so the replay's work is complete when the function
    // returns.
    glFinish();
    return result.problem.empty();
}
