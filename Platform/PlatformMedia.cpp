/*
 * Decodes the video track of a container into BGRA frames, and encodes BGRA frames into a new
 * file, calling FFmpeg through a table of function pointers. Opening a reader or writer fills that
 * table before a State is created, so code holding a State uses gMedia unchecked. Both ways of
 * opening a reader set up a byte source, pass it to OpenContainer and end in Finish; ReadNextFrame
 * then pulls frames until the state is marked ended. A writer goes through Open, WriteFrame for
 * each picture, and Close, which flushes and writes the trailer. A failed open drops its State,
 * whose destructor frees whatever was allocated so far.
 */
#include "Platform/PlatformMedia.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/version.h>
#include <libswscale/swscale.h>
}

#include "Platform/LazyLibrary.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The decoding libraries are loaded when the first video is opened or written, not at the start:
// they and what they bring take the dynamic loader tens of milliseconds to bind.
#define VEZER_MEDIA_FUNCTIONS(X) \
    X(avutil, av_dict_free) \
    X(avutil, av_dict_set) \
    X(avformat, av_find_best_stream) \
    X(avutil, av_frame_alloc) \
    X(avutil, av_frame_free) \
    X(avutil, av_frame_get_buffer) \
    X(avutil, av_frame_make_writable) \
    X(avutil, av_frame_unref) \
    X(avutil, av_free) \
    X(avutil, av_freep) \
    X(avformat, av_interleaved_write_frame) \
    X(avutil, av_log_set_level) \
    X(avutil, av_malloc) \
    X(avcodec, av_packet_alloc) \
    X(avcodec, av_packet_free) \
    X(avcodec, av_packet_rescale_ts) \
    X(avcodec, av_packet_unref) \
    X(avformat, av_read_frame) \
    X(avutil, av_strerror) \
    X(avformat, av_write_trailer) \
    X(avcodec, avcodec_alloc_context3) \
    X(avcodec, avcodec_find_encoder) \
    X(avcodec, avcodec_free_context) \
    X(avcodec, avcodec_open2) \
    X(avcodec, avcodec_parameters_from_context) \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_receive_frame) \
    X(avcodec, avcodec_receive_packet) \
    X(avcodec, avcodec_send_frame) \
    X(avcodec, avcodec_send_packet) \
    X(avformat, avformat_alloc_context) \
    X(avformat, avformat_alloc_output_context2) \
    X(avformat, avformat_close_input) \
    X(avformat, avformat_find_stream_info) \
    X(avformat, avformat_free_context) \
    X(avformat, avformat_new_stream) \
    X(avformat, avformat_open_input) \
    X(avformat, avformat_write_header) \
    X(avformat, avio_alloc_context) \
    X(avformat, avio_closep) \
    X(avformat, avio_context_free) \
    X(avformat, avio_open) \
    X(avformat, avio_open2) \
    X(swscale, sws_freeContext) \
    X(swscale, sws_getCachedContext) \
    X(swscale, sws_getContext) \
    X(swscale, sws_scale)

struct MediaLibrary
{
// The pointer type comes from the library's own header, so calls through the table are
// type-checked; decltype does not evaluate the name and so creates no link dependency.
#define VEZER_MEDIA_POINTER(library, name) decltype(&::name) name = nullptr;
    VEZER_MEDIA_FUNCTIONS(VEZER_MEDIA_POINTER)
#undef VEZER_MEDIA_POINTER
};

// Null until loading succeeds. It is written once, inside call_once, so a thread that has passed
// MediaLibraryReady can read it without a lock.
const MediaLibrary* gMedia = nullptr;

// The libraries this file was compiled against, by their major versions.
enum MediaLibraryFile
{
    // These values index kMediaLibraryFiles, so both lists must keep the same order. The names are
    // pasted together as k##file from the first column of the function list.
    kavutil,
    kswscale,
    kavcodec,
    kavformat
};
constexpr const char* kMediaLibraryFiles[] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

const MediaLibrary* LoadMediaLibrary()
{
    // Static, because gMedia points to it for the rest of the run and the binder writes the
    // addresses straight into its members.
    static MediaLibrary library;
    const LazyLibraryFunction functions[] = {
#define VEZER_MEDIA_FUNCTION(file, name) {#name, reinterpret_cast<void**>(&library.name), k##file},
        VEZER_MEDIA_FUNCTIONS(VEZER_MEDIA_FUNCTION)
#undef VEZER_MEDIA_FUNCTION
    };
    if (!BindLazyLibrary("videos", kMediaLibraryFiles, int(std::size(kMediaLibraryFiles)), functions, int(std::size(functions))))
        return nullptr;
    library.av_log_set_level(AV_LOG_QUIET);
    return &library;
}

// Loads the libraries once (any thread); false, logged once, when they cannot be loaded.
bool MediaLibraryReady()
{
    static std::once_flag once;
    // A failed load is remembered too: the lambda returns normally, so it is not run again and
    // later opens fail at once.
    std::call_once(once, [] { gMedia = LoadMediaLibrary(); });
    return gMedia != nullptr;
}

std::string MediaError(int code)
{
    // av_strerror writes a generic text for a code it does not know, so the result is usable for
    // any error.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    gMedia->av_strerror(code, text, sizeof(text));
    return text;
}

// Bytes in memory read through the library's I/O callbacks.
struct MemorySource
{
    // Borrowed from the caller of OpenMemory and not freed here.
    const uint8_t* data = nullptr;
    size_t size = 0;
    // Stays within 0 to size; the unsigned subtraction in ReadMemory depends on that.
    size_t position = 0;
};

// Copies what is left, up to the buffer's size. With 10000 bytes, position 8192 and a 4096-byte
// buffer it copies 1808, and the next call reports the end.
int ReadMemory(void* opaque, uint8_t* buffer, int bufferSize)
{
    MemorySource& source = *static_cast<MemorySource*>(opaque);
    const size_t left = source.size - source.position;
    // The library expects this code at the end of the data, not a count of zero.
    if (left == 0)
        return AVERROR_EOF;
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned count.
    const size_t count = std::min(left, size_t(std::max(bufferSize, 0)));
    std::memcpy(buffer, source.data + source.position, count);
    source.position += count;
    return int(count);
}

// Returns the new position, or -1 with the position unchanged.
int64_t SeekMemory(void* opaque, int64_t offset, int whence)
{
    MemorySource& source = *static_cast<MemorySource*>(opaque);
    // AVSEEK_FORCE is a flag that may be or-ed into whence; the comparisons below only match
    // without it.
    whence &= ~AVSEEK_FORCE;
    // A question about the size, not a move: the position stays where it is.
    if (whence == AVSEEK_SIZE)
        return int64_t(source.size);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = int64_t(source.position);
    else if (whence == SEEK_END)
        base = int64_t(source.size);
    else if (whence != SEEK_SET)
        return -1;
    // Bounding the offset first keeps the addition below from overflowing, since base already lies
    // within 0 to size. For 1000 bytes, SEEK_END with -100 gives 900, while SEEK_END with 1 gives
    // 1001 and is refused.
    if (offset > int64_t(source.size) || offset < -int64_t(source.size))
        return -1;
    const int64_t target = base + offset;
    // A target equal to the size is allowed; the next read then reports the end.
    if (target < 0 || target > int64_t(source.size))
        return -1;
    source.position = size_t(target);
    return target;
}
} // namespace

// Owns every library object of one open reader. The address of its memory member is handed to the
// I/O context, so a State must stay where it was allocated, and the table must be loaded before
// one exists because the destructor calls through it.
struct PlatformMediaReader::State
{
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;     // the memory source's
    AVIOContext* fileIo = nullptr; // a file's
    MemorySource memory;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    int stream = -1;
    // Seconds per timestamp unit of the chosen track.
    double timeBase = 0.0;
    int64_t startTime = 0;
    double duration = -1.0;
    // Set once the flush packet has been sent; no further packets are read after that.
    bool draining = false;
    bool ended = false;

    ~State()
    {
        gMedia->sws_freeContext(scaler);
        gMedia->av_frame_free(&decoded);
        gMedia->av_packet_free(&packet);
        gMedia->avcodec_free_context(&codec);
        // The format context goes before the byte sources it reads from. It was opened with the
        // custom I/O flag, so closing it leaves those sources for the lines below.
        gMedia->avformat_close_input(&format);
        gMedia->avio_closep(&fileIo);
        if (io != nullptr)
        {
            // Freed through the context, because the library may have replaced the buffer that
            // OpenMemory allocated, and freeing the context does not free it.
            gMedia->av_freep(&io->buffer);
            gMedia->avio_context_free(&io);
        }
    }
};

PlatformMediaReader::PlatformMediaReader() = default;
// Defined here, where State is complete, as the unique_ptr needs to delete it.
PlatformMediaReader::~PlatformMediaReader() = default;

void PlatformMediaReader::Close() { m_State.reset(); }
bool PlatformMediaReader::IsOpen() const { return m_State != nullptr; }
// A State survives opening only if Finish succeeded, so codec is set whenever m_State is.
int PlatformMediaReader::GetWidth() const { return m_State ? m_State->codec->width : 0; }
int PlatformMediaReader::GetHeight() const { return m_State ? m_State->codec->height : 0; }
double PlatformMediaReader::GetDuration() const { return m_State ? m_State->duration : -1.0; }

namespace
{
// Plain containers only: no playlist or script demuxer that would read other files or URLs.
constexpr const char* kDemuxers = "mov,mp4,m4a,3gp,3g2,mj2,avi,matroska,webm";

// A media file never opens another resource (references, playlists, external tracks).
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

// Opens the container on an opened byte source; on failure the format context is gone.
int OpenContainer(AVFormatContext*& format, AVIOContext* io)
{
    // Allocated by hand so that the byte source, the flag and the open hook are in place before
    // the library reads the first byte.
    format = gMedia->avformat_alloc_context();
    if (format == nullptr)
        return AVERROR(ENOMEM);
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = &RefuseNestedOpen;
    AVDictionary* options = nullptr;
    // Probing may recognise other formats, but opening one whose demuxer is not on this list
    // fails.
    gMedia->av_dict_set(&options, "format_whitelist", kDemuxers, 0);
    const int result = gMedia->avformat_open_input(&format, nullptr, nullptr, &options);
    // The library leaves unused options in the dictionary, so it is freed whatever the result.
    gMedia->av_dict_free(&options);
    // The failed open has already freed the context; a null pointer keeps the State destructor
    // from closing it again.
    if (result < 0)
        format = nullptr;
    return result;
}
} // namespace

bool PlatformMediaReader::OpenFile(const std::string& path)
{
    // The previous video is closed even when the new one then fails to open.
    Close();
    if (!MediaLibraryReady())
    {
        ConsolePrintfError("Cannot open the video file %s: no video libraries\n", path.c_str());
        return false;
    }
    m_State = std::make_unique<State>();
    State& state = *m_State;
    // Only local files: the "file" protocol, whatever the path looks like.
    AVDictionary* options = nullptr;
    gMedia->av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The prefix makes the rest a plain file name: "a:b.mp4" becomes "file:a:b.mp4", so "a" is not
    // taken for a protocol.
    int result = gMedia->avio_open2(&state.fileIo, ("file:" + path).c_str(), AVIO_FLAG_READ, nullptr, &options);
    gMedia->av_dict_free(&options);
    if (result >= 0)
        result = OpenContainer(state.format, state.fileIo);
    if (result < 0)
    {
        ConsolePrintfError("Cannot open the video file %s: %s\n", path.c_str(), MediaError(result).c_str());
        m_State.reset();
        return false;
    }
    return Finish(path.c_str());
}

bool PlatformMediaReader::OpenMemory(const uint8_t* data, size_t size, const char* name)
{
    Close();
    if (!MediaLibraryReady())
    {
        ConsolePrintfError("Cannot open the video %s: no video libraries\n", name);
        return false;
    }
    m_State = std::make_unique<State>();
    State& state = *m_State;
    state.memory.data = data;
    // Null data counts as empty, so ReadMemory reports the end instead of copying from a null
    // pointer.
    state.memory.size = data != nullptr ? size : 0;
    constexpr int kBufferSize = 4096;
    // It must come from the library's allocator, since the library may reallocate or free it.
    uint8_t* buffer = static_cast<uint8_t*>(gMedia->av_malloc(kBufferSize));
    // The zero makes the context read-only, which is why there is no write callback.
    state.io = buffer != nullptr ? gMedia->avio_alloc_context(buffer, kBufferSize, 0, &state.memory, &ReadMemory, nullptr, &SeekMemory) : nullptr;
    if (state.io == nullptr)
    {
        // Without a context nothing else owns the buffer; av_free accepts null when the allocation
        // itself failed.
        gMedia->av_free(buffer);
        ConsolePrintfError("Cannot open the video %s: out of memory\n", name);
        m_State.reset();
        return false;
    }
    const int result = OpenContainer(state.format, state.io);
    if (result < 0)
    {
        ConsolePrintfError("Cannot open the video %s: %s\n", name, MediaError(result).c_str());
        m_State.reset();
        return false;
    }
    return Finish(name);
}

// The shared second half of both opens: picks the track, opens its decoder and works out the
// times. It needs an opened format context, and on failure leaves the reader closed.
bool PlatformMediaReader::Finish(const char* name)
{
    State& state = *m_State;
    // Resetting m_State destroys what the state reference names, so callers must return right
    // after this.
    auto fail = [&](const char* reason) {
        ConsolePrintfError("Cannot open the video %s: %s\n", name, reason);
        m_State.reset();
        return false;
    };
    // Some containers do not describe their tracks fully in the header; this reads ahead into the
    // packets to fill in the parameters.
    int result = gMedia->avformat_find_stream_info(state.format, nullptr);
    if (result < 0)
        return fail(MediaError(result).c_str());
    const AVCodec* decoder = nullptr;
    state.stream = gMedia->av_find_best_stream(state.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state.stream < 0 || decoder == nullptr)
        return fail("no video track");
    AVStream* stream = state.format->streams[state.stream];
    const AVCodecParameters* parameters = stream->codecpar;
    // Checked before the decoder is set up. At the limit a frame takes 8192 * 8192 * 4 = 268435456
    // bytes and a row 32768, so the int strides cannot overflow.
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxFrameSide || parameters->height > kMaxFrameSide)
        return fail("unsupported frame size");
    state.codec = gMedia->avcodec_alloc_context3(decoder);
    if (state.codec == nullptr || gMedia->avcodec_parameters_to_context(state.codec, parameters) < 0)
        return fail("cannot set up the decoder");
    state.codec->thread_count = 1;
    result = gMedia->avcodec_open2(state.codec, decoder, nullptr);
    if (result < 0)
        return fail(MediaError(result).c_str());
    state.packet = gMedia->av_packet_alloc();
    state.decoded = gMedia->av_frame_alloc();
    if (state.packet == nullptr || state.decoded == nullptr)
        return fail("out of memory");

    state.timeBase = av_q2d(stream->time_base);
    state.startTime = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // The container counts in AV_TIME_BASE units, millionths of a second, so 2500000 is 2.5
    // seconds. The track counts in its own units: 1500 at a time base of 1/600 is also 2.5. If
    // neither is known, the duration stays -1.
    if (state.format->duration != AV_NOPTS_VALUE && state.format->duration > 0)
        state.duration = double(state.format->duration) / AV_TIME_BASE;
    else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        state.duration = double(stream->duration) * state.timeBase;
    return true;
}

// Takes a finished frame from the decoder, feeding it packets until one is ready, then converts it
// to BGRA. The caller's frame is left untouched when this returns false.
bool PlatformMediaReader::ReadNextFrame(PlatformMediaFrame& frame)
{
    if (!m_State || m_State->ended)
        return false;
    State& state = *m_State;
    for (;;)
    {
        // Asked before any packet is sent, because one packet may yield no frame or several; the
        // decoder is emptied before it gets more input.
        int result = gMedia->avcodec_receive_frame(state.codec, state.decoded);
        if (result == 0)
            break;
        // EAGAIN means more input is needed. While draining there is none left to give, so it ends
        // the track like any other code and the loop cannot spin.
        if (result != AVERROR(EAGAIN) || state.draining)
        {
            state.ended = true;
            return false;
        }
        // The decoder wants input: the next packet of the track, or the flush at the end.
        for (;;)
        {
            result = gMedia->av_read_frame(state.format, state.packet);
            if (result < 0)
            {
                // A read error is handled like the end of the file: the null packet makes the
                // decoder hand out the frames it still holds.
                state.draining = true;
                gMedia->avcodec_send_packet(state.codec, nullptr);
                break;
            }
            // Packets of all tracks arrive interleaved; those of other tracks are released and
            // skipped.
            const bool ours = state.packet->stream_index == state.stream;
            if (ours)
                result = gMedia->avcodec_send_packet(state.codec, state.packet);
            gMedia->av_packet_unref(state.packet);
            if (!ours)
                continue;
            // A packet with damaged data does not end the track; decoding goes on with the next
            // one. Other errors are final.
            if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA)
            {
                state.ended = true;
                return false;
            }
            break;
        }
    }

    AVFrame* decoded = state.decoded;
    const int width = decoded->width;
    const int height = decoded->height;
    // The size can change in mid-stream, so the check made on opening is repeated on each frame
    // before memory is sized from it.
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide)
    {
        gMedia->av_frame_unref(decoded);
        state.ended = true;
        return false;
    }
    // Reuses the scaler while size and pixel format stay the same and replaces it when they
    // change. Input and output sizes are equal, so only the pixel format is converted.
    state.scaler = gMedia->sws_getCachedContext(state.scaler, width, height, AVPixelFormat(decoded->format), width, height, AV_PIX_FMT_BGRA,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (state.scaler == nullptr)
    {
        gMedia->av_frame_unref(decoded);
        state.ended = true;
        return false;
    }
    frame.width = width;
    frame.height = height;
    // A caller that passes the same frame again keeps its capacity, so frames of equal size need
    // no new allocation.
    frame.bgra.resize(size_t(width) * size_t(height) * 4);
    uint8_t* planes[4] = {frame.bgra.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    gMedia->sws_scale(state.scaler, decoded->data, decoded->linesize, 0, height, planes, strides);
    const int64_t stamp = decoded->best_effort_timestamp != AV_NOPTS_VALUE ? decoded->best_effort_timestamp : decoded->pts;
    // With a time base of 1/600 and a start of 600, stamp 1200 gives 1.0 second. A frame without
    // any stamp gets 0.
    frame.time = stamp != AV_NOPTS_VALUE ? double(stamp - state.startTime) * state.timeBase : 0.0;
    gMedia->av_frame_unref(decoded);
    return true;
}

// Opens a full reader, decoder included, so a file without a decodable video track also gives -1.
double PlatformMediaFileDuration(const std::string& path)
{
    PlatformMediaReader reader;
    return reader.OpenFile(path) ? reader.GetDuration() : -1.0;
}

struct PlatformMediaWriter::State
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    // Belongs to format and is freed with it.
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Counts frames: one unit is one tick of the codec's time base.
    int64_t nextPts = 0;
    // The trailer may be written only after a successful header; Close checks this.
    bool headerWritten = false;
    bool failed = false;
    std::string path;

    ~State()
    {
        gMedia->sws_freeContext(scaler);
        gMedia->av_frame_free(&frame);
        gMedia->av_packet_free(&packet);
        gMedia->avcodec_free_context(&codec);
        if (format != nullptr)
        {
            // Formats with AVFMT_NOFILE do their own I/O, so there is no file of ours to close.
            if (format->pb != nullptr && !(format->oformat->flags & AVFMT_NOFILE))
                gMedia->avio_closep(&format->pb);
            gMedia->avformat_free_context(format);
        }
    }

    // Sends a frame (null: the flush) and writes every packet the encoder gives back.
    bool Encode(AVFrame* input)
    {
        if (gMedia->avcodec_send_frame(codec, input) < 0)
            return false;
        for (;;)
        {
            const int result = gMedia->avcodec_receive_packet(codec, packet);
            // Both are normal ends: the encoder wants another frame, or the flush has delivered
            // everything.
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return true;
            if (result < 0)
                return false;
            // Each frame lasts one tick of the rate, so that containers keep the last one too.
            if (packet->duration <= 0)
                packet->duration = 1;
            // Writing the header may have changed the stream's time base. At 25 frames per second
            // and a stream base of 1/12800, frame 3 moves from 3 to 1536.
            gMedia->av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = gMedia->av_interleaved_write_frame(format, packet);
            gMedia->av_packet_unref(packet);
            if (written < 0)
                return false;
        }
    }
};

PlatformMediaWriter::PlatformMediaWriter() = default;
PlatformMediaWriter::~PlatformMediaWriter() = default;

bool PlatformMediaWriter::Open(const std::string& path, int width, int height, int framesPerSecond)
{
    // A file still being written is dropped without a trailer; call Close first to finish it.
    m_State.reset();
    if (!MediaLibraryReady())
    {
        ConsolePrintfError("Cannot write the video file %s: no video libraries\n", path.c_str());
        return false;
    }
    m_State = std::make_unique<State>();
    State& state = *m_State;
    state.path = path;
    auto fail = [&](const char* reason) {
        ConsolePrintfError("Cannot write the video file %s: %s\n", path.c_str(), reason);
        m_State.reset();
        return false;
    };
    // Width and height must be even because YUV 4:2:0 stores colour at half the size in both
    // directions.
    if (width <= 0 || height <= 0 || (width & 1) || (height & 1) || width > PlatformMediaReader::kMaxFrameSide ||
        height > PlatformMediaReader::kMaxFrameSide || framesPerSecond < 1)
        return fail("bad frame size or rate");
    if (gMedia->avformat_alloc_output_context2(&state.format, nullptr, nullptr, path.c_str()) < 0 || state.format == nullptr)
        return fail("unknown container");
    const AVCodec* encoder = gMedia->avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (encoder == nullptr)
        return fail("no encoder");
    state.stream = gMedia->avformat_new_stream(state.format, nullptr);
    state.codec = gMedia->avcodec_alloc_context3(encoder);
    state.frame = gMedia->av_frame_alloc();
    state.packet = gMedia->av_packet_alloc();
    if (state.stream == nullptr || state.codec == nullptr || state.frame == nullptr || state.packet == nullptr)
        return fail("out of memory");
    state.codec->width = width;
    state.codec->height = height;
    state.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    state.codec->time_base = AVRational{1, framesPerSecond};
    state.codec->framerate = AVRational{framesPerSecond, 1};
    state.codec->gop_size = 4;
    // Without B-frames, packets leave the encoder in display order.
    state.codec->max_b_frames = 0;
    state.codec->bit_rate = 4000000;
    state.codec->thread_count = 1;
    // Such containers keep the codec's setup data in their header instead of in the packets. The
    // flag must be set before the encoder is opened.
    if (state.format->oformat->flags & AVFMT_GLOBALHEADER)
        state.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The parameters are copied after opening, because opening is what produces the setup data the
    // header needs.
    if (gMedia->avcodec_open2(state.codec, encoder, nullptr) < 0 || gMedia->avcodec_parameters_from_context(state.stream->codecpar, state.codec) < 0)
        return fail("cannot set up the encoder");
    state.stream->time_base = state.codec->time_base;
    state.frame->format = state.codec->pix_fmt;
    state.frame->width = width;
    state.frame->height = height;
    // The buffer is sized from the format, width and height set just above.
    if (gMedia->av_frame_get_buffer(state.frame, 0) < 0)
        return fail("out of memory");
    state.scaler = gMedia->sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (state.scaler == nullptr)
        return fail("no colour conversion");
    // The file is created only after the encoder and scaler are ready, so earlier failures leave
    // an existing file at the path untouched.
    if (!(state.format->oformat->flags & AVFMT_NOFILE) && gMedia->avio_open(&state.format->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE) < 0)
        return fail("cannot create the file");
    if (gMedia->avformat_write_header(state.format, nullptr) < 0)
        return fail("cannot write the header");
    state.headerWritten = true;
    return true;
}

bool PlatformMediaWriter::WriteFrame(const uint8_t* bgra)
{
    if (!m_State || m_State->failed || bgra == nullptr)
        return false;
    State& state = *m_State;
    // The encoder may still hold a reference to the previous picture; in that case this gives the
    // frame a fresh buffer instead of overwriting that picture.
    if (gMedia->av_frame_make_writable(state.frame) < 0)
        return !(state.failed = true);
    const uint8_t* planes[4] = {bgra, nullptr, nullptr, nullptr};
    const int strides[4] = {state.codec->width * 4, 0, 0, 0};
    gMedia->sws_scale(state.scaler, planes, strides, 0, state.codec->height, state.frame->data, state.frame->linesize);
    // Frame n is shown at n / framesPerSecond seconds, so at 25 per second frame 50 falls at 2.0.
    state.frame->pts = state.nextPts++;
    if (!state.Encode(state.frame))
        state.failed = true;
    return !state.failed;
}

bool PlatformMediaWriter::Close()
{
    if (!m_State)
        return false;
    State& state = *m_State;
    // The null frame flushes the encoder; after an earlier failure the flush is skipped.
    bool ok = !state.failed && state.Encode(nullptr);
    // Written even after an encoding error, once the header exists, but the result stays false.
    if (state.headerWritten && gMedia->av_write_trailer(state.format) < 0)
        ok = false;
    if (!ok)
        ConsolePrintfError("Cannot write the video file %s\n", state.path.c_str());
    m_State.reset();
    return ok;
}
