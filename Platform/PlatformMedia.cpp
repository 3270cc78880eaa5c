#include "Platform/PlatformMedia.h"

#include <algorithm>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "Runtime/Utilities/LogAssert.h"

namespace
{
void QuietMediaLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string MediaError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// Bytes in memory read through the library's I/O callbacks.
struct MemorySource
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

int ReadMemory(void* opaque, uint8_t* buffer, int bufferSize)
{
    MemorySource& source = *static_cast<MemorySource*>(opaque);
    const size_t left = source.size - source.position;
    if (left == 0)
        return AVERROR_EOF;
    const size_t count = std::min(left, size_t(std::max(bufferSize, 0)));
    std::memcpy(buffer, source.data + source.position, count);
    source.position += count;
    return int(count);
}

int64_t SeekMemory(void* opaque, int64_t offset, int whence)
{
    MemorySource& source = *static_cast<MemorySource*>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE)
        return int64_t(source.size);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = int64_t(source.position);
    else if (whence == SEEK_END)
        base = int64_t(source.size);
    else if (whence != SEEK_SET)
        return -1;
    if (offset > int64_t(source.size) || offset < -int64_t(source.size))
        return -1;
    const int64_t target = base + offset;
    if (target < 0 || target > int64_t(source.size))
        return -1;
    source.position = size_t(target);
    return target;
}
} // namespace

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
    double timeBase = 0.0;
    int64_t startTime = 0;
    double duration = -1.0;
    bool draining = false;
    bool ended = false;

    ~State()
    {
        sws_freeContext(scaler);
        av_frame_free(&decoded);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        avio_closep(&fileIo);
        if (io != nullptr)
        {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

PlatformMediaReader::PlatformMediaReader() = default;
PlatformMediaReader::~PlatformMediaReader() = default;

void PlatformMediaReader::Close() { m_State.reset(); }
bool PlatformMediaReader::IsOpen() const { return m_State != nullptr; }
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
    format = avformat_alloc_context();
    if (format == nullptr)
        return AVERROR(ENOMEM);
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = &RefuseNestedOpen;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kDemuxers, 0);
    const int result = avformat_open_input(&format, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (result < 0)
        format = nullptr;
    return result;
}
} // namespace

bool PlatformMediaReader::OpenFile(const std::string& path)
{
    QuietMediaLibrary();
    Close();
    m_State = std::make_unique<State>();
    State& state = *m_State;
    // Only local files: the "file" protocol, whatever the path looks like.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int result = avio_open2(&state.fileIo, ("file:" + path).c_str(), AVIO_FLAG_READ, nullptr, &options);
    av_dict_free(&options);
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
    QuietMediaLibrary();
    Close();
    m_State = std::make_unique<State>();
    State& state = *m_State;
    state.memory.data = data;
    state.memory.size = data != nullptr ? size : 0;
    constexpr int kBufferSize = 4096;
    uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
    state.io = buffer != nullptr ? avio_alloc_context(buffer, kBufferSize, 0, &state.memory, &ReadMemory, nullptr, &SeekMemory) : nullptr;
    if (state.io == nullptr)
    {
        av_free(buffer);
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

bool PlatformMediaReader::Finish(const char* name)
{
    State& state = *m_State;
    auto fail = [&](const char* reason) {
        ConsolePrintfError("Cannot open the video %s: %s\n", name, reason);
        m_State.reset();
        return false;
    };
    int result = avformat_find_stream_info(state.format, nullptr);
    if (result < 0)
        return fail(MediaError(result).c_str());
    const AVCodec* decoder = nullptr;
    state.stream = av_find_best_stream(state.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state.stream < 0 || decoder == nullptr)
        return fail("no video track");
    AVStream* stream = state.format->streams[state.stream];
    const AVCodecParameters* parameters = stream->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxFrameSide || parameters->height > kMaxFrameSide)
        return fail("unsupported frame size");
    state.codec = avcodec_alloc_context3(decoder);
    if (state.codec == nullptr || avcodec_parameters_to_context(state.codec, parameters) < 0)
        return fail("cannot set up the decoder");
    state.codec->thread_count = 1;
    result = avcodec_open2(state.codec, decoder, nullptr);
    if (result < 0)
        return fail(MediaError(result).c_str());
    state.packet = av_packet_alloc();
    state.decoded = av_frame_alloc();
    if (state.packet == nullptr || state.decoded == nullptr)
        return fail("out of memory");

    state.timeBase = av_q2d(stream->time_base);
    state.startTime = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    if (state.format->duration != AV_NOPTS_VALUE && state.format->duration > 0)
        state.duration = double(state.format->duration) / AV_TIME_BASE;
    else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        state.duration = double(stream->duration) * state.timeBase;
    return true;
}

bool PlatformMediaReader::ReadNextFrame(PlatformMediaFrame& frame)
{
    if (!m_State || m_State->ended)
        return false;
    State& state = *m_State;
    for (;;)
    {
        int result = avcodec_receive_frame(state.codec, state.decoded);
        if (result == 0)
            break;
        if (result != AVERROR(EAGAIN) || state.draining)
        {
            state.ended = true;
            return false;
        }
        // The decoder wants input: the next packet of the track, or the flush at the end.
        for (;;)
        {
            result = av_read_frame(state.format, state.packet);
            if (result < 0)
            {
                state.draining = true;
                avcodec_send_packet(state.codec, nullptr);
                break;
            }
            const bool ours = state.packet->stream_index == state.stream;
            if (ours)
                result = avcodec_send_packet(state.codec, state.packet);
            av_packet_unref(state.packet);
            if (!ours)
                continue;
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
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide)
    {
        av_frame_unref(decoded);
        state.ended = true;
        return false;
    }
    state.scaler = sws_getCachedContext(state.scaler, width, height, AVPixelFormat(decoded->format), width, height, AV_PIX_FMT_BGRA,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (state.scaler == nullptr)
    {
        av_frame_unref(decoded);
        state.ended = true;
        return false;
    }
    frame.width = width;
    frame.height = height;
    frame.bgra.resize(size_t(width) * size_t(height) * 4);
    uint8_t* planes[4] = {frame.bgra.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(state.scaler, decoded->data, decoded->linesize, 0, height, planes, strides);
    const int64_t stamp = decoded->best_effort_timestamp != AV_NOPTS_VALUE ? decoded->best_effort_timestamp : decoded->pts;
    frame.time = stamp != AV_NOPTS_VALUE ? double(stamp - state.startTime) * state.timeBase : 0.0;
    av_frame_unref(decoded);
    return true;
}

double PlatformMediaFileDuration(const std::string& path)
{
    PlatformMediaReader reader;
    return reader.OpenFile(path) ? reader.GetDuration() : -1.0;
}

struct PlatformMediaWriter::State
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int64_t nextPts = 0;
    bool headerWritten = false;
    bool failed = false;
    std::string path;

    ~State()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format != nullptr)
        {
            if (format->pb != nullptr && !(format->oformat->flags & AVFMT_NOFILE))
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Sends a frame (null: the flush) and writes every packet the encoder gives back.
    bool Encode(AVFrame* input)
    {
        if (avcodec_send_frame(codec, input) < 0)
            return false;
        for (;;)
        {
            const int result = avcodec_receive_packet(codec, packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return true;
            if (result < 0)
                return false;
            // Each frame lasts one tick of the rate, so that containers keep the last one too.
            if (packet->duration <= 0)
                packet->duration = 1;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (written < 0)
                return false;
        }
    }
};

PlatformMediaWriter::PlatformMediaWriter() = default;
PlatformMediaWriter::~PlatformMediaWriter() = default;

bool PlatformMediaWriter::Open(const std::string& path, int width, int height, int framesPerSecond)
{
    QuietMediaLibrary();
    m_State = std::make_unique<State>();
    State& state = *m_State;
    state.path = path;
    auto fail = [&](const char* reason) {
        ConsolePrintfError("Cannot write the video file %s: %s\n", path.c_str(), reason);
        m_State.reset();
        return false;
    };
    if (width <= 0 || height <= 0 || (width & 1) || (height & 1) || width > PlatformMediaReader::kMaxFrameSide ||
        height > PlatformMediaReader::kMaxFrameSide || framesPerSecond < 1)
        return fail("bad frame size or rate");
    if (avformat_alloc_output_context2(&state.format, nullptr, nullptr, path.c_str()) < 0 || state.format == nullptr)
        return fail("unknown container");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (encoder == nullptr)
        return fail("no encoder");
    state.stream = avformat_new_stream(state.format, nullptr);
    state.codec = avcodec_alloc_context3(encoder);
    state.frame = av_frame_alloc();
    state.packet = av_packet_alloc();
    if (state.stream == nullptr || state.codec == nullptr || state.frame == nullptr || state.packet == nullptr)
        return fail("out of memory");
    state.codec->width = width;
    state.codec->height = height;
    state.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    state.codec->time_base = AVRational{1, framesPerSecond};
    state.codec->framerate = AVRational{framesPerSecond, 1};
    state.codec->gop_size = 4;
    state.codec->max_b_frames = 0;
    state.codec->bit_rate = 4000000;
    state.codec->thread_count = 1;
    if (state.format->oformat->flags & AVFMT_GLOBALHEADER)
        state.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(state.codec, encoder, nullptr) < 0 || avcodec_parameters_from_context(state.stream->codecpar, state.codec) < 0)
        return fail("cannot set up the encoder");
    state.stream->time_base = state.codec->time_base;
    state.frame->format = state.codec->pix_fmt;
    state.frame->width = width;
    state.frame->height = height;
    if (av_frame_get_buffer(state.frame, 0) < 0)
        return fail("out of memory");
    state.scaler = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (state.scaler == nullptr)
        return fail("no colour conversion");
    if (!(state.format->oformat->flags & AVFMT_NOFILE) && avio_open(&state.format->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE) < 0)
        return fail("cannot create the file");
    if (avformat_write_header(state.format, nullptr) < 0)
        return fail("cannot write the header");
    state.headerWritten = true;
    return true;
}

bool PlatformMediaWriter::WriteFrame(const uint8_t* bgra)
{
    if (!m_State || m_State->failed || bgra == nullptr)
        return false;
    State& state = *m_State;
    if (av_frame_make_writable(state.frame) < 0)
        return !(state.failed = true);
    const uint8_t* planes[4] = {bgra, nullptr, nullptr, nullptr};
    const int strides[4] = {state.codec->width * 4, 0, 0, 0};
    sws_scale(state.scaler, planes, strides, 0, state.codec->height, state.frame->data, state.frame->linesize);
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
    bool ok = !state.failed && state.Encode(nullptr);
    if (state.headerWritten && av_write_trailer(state.format) < 0)
        ok = false;
    if (!ok)
        ConsolePrintfError("Cannot write the video file %s\n", state.path.c_str());
    m_State.reset();
    return ok;
}
