/*
 * Decodes JPEG and PNG bytes into bottom-up images and encodes images as PNG. Each public function
 * owns the buffers and strings and passes a zeroed plain struct to a raw function that calls
 * setjmp; a library error jumps back there, the library state is destroyed and false is returned.
 * Decoding goes into a temporary image that is moved to the caller on success. Both formats store
 * the top row first, so row order is reversed on the way in and out.
 */
#include "Runtime/Graphics/ImageFileCodecs.h"

#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

// libjpeg and libpng report errors by long jumps: the functions that call setjmp hold only plain
// data, and everything with a destructor lives in their callers.

namespace
{
// JPEG ---------------------------------------------------------------------------------------------

// libjpeg's memory cap and the most scans a progressive file may have.
constexpr long kJpegMaxMemory = 256L * 1024 * 1024;
constexpr int kJpegMaxScans = 256;

// pub must stay the first member: libjpeg hands back a pointer to it, which the handlers cast to
// the whole struct.
struct JpegError
{
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    char warning[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler never returns. The text is formatted before the jump, into
// memory that outlives it.
void JpegErrorExit(j_common_ptr cinfo)
{
    JpegError* e = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    longjmp(e->jump, 1);
}

// Warnings are kept for the caller instead of going to standard error.
void JpegOutputMessage(j_common_ptr cinfo)
{
    JpegError* e = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->warning);
}

// Uses the same first-member layout as JpegError. The error pointer gives the monitor a jump
// target.
struct JpegProgress
{
    jpeg_progress_mgr pub;
    JpegError* error;
};

void JpegProgressMonitor(j_common_ptr cinfo)
{
    j_decompress_ptr d = reinterpret_cast<j_decompress_ptr>(cinfo);
    // Each scan of a progressive file can revisit the whole picture, so a small file with very
    // many scans could take very long to decode.
    if (d->input_scan_number > kJpegMaxScans)
    {
        JpegError* e = reinterpret_cast<JpegProgress*>(cinfo->progress)->error;
        std::snprintf(e->message, sizeof(e->message), "JPEG file has more than %d scans", kJpegMaxScans);
        longjmp(e->jump, 1);
    }
}

// The memory source: the data, then a substitute end-of-image marker when it runs out.
struct JpegMemorySource
{
    jpeg_source_mgr pub;
    // Kept in the struct because the decoder goes on reading these bytes after the fill callback
    // has returned.
    JOCTET endMarker[2];
};

// The whole buffer is present from the start, so there is nothing to open or close.
void JpegInitSource(j_decompress_ptr) {}
void JpegTermSource(j_decompress_ptr) {}

// All the data was supplied at once, so a call here means it has run out. The substitute marker
// lets a truncated file finish with the rows it has, and the warning becomes a log message instead
// of a failure.
boolean JpegFillInput(j_decompress_ptr cinfo)
{
    JpegMemorySource* source = reinterpret_cast<JpegMemorySource*>(cinfo->src);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    source->endMarker[0] = 0xFF;
    source->endMarker[1] = JPEG_EOI;
    source->pub.next_input_byte = source->endMarker;
    source->pub.bytes_in_buffer = 2;
    return TRUE;
}

void JpegSkipInput(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* source = cinfo->src;
    // A negative count would turn into a huge unsigned number in the loop's comparison.
    if (count <= 0)
        return;
    // A skip may run past the data. With 10 to skip and 4 left, three refills of 2 bytes each
    // absorb the other 6. A refill resets the read pointer, so it is not advanced inside the loop.
    while (size_t(count) > source->bytes_in_buffer)
    {
        count -= long(source->bytes_in_buffer);
        (*source->fill_input_buffer)(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

void SetJpegMemorySource(j_decompress_ptr cinfo, const uint8_t* data, size_t size)
{
    // Room for the larger struct is needed because the fill callback writes endMarker. The
    // permanent pool is released together with the decompressor.
    if (cinfo->src == nullptr)
        cinfo->src = static_cast<jpeg_source_mgr*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(JpegMemorySource)));
    jpeg_source_mgr* source = cinfo->src;
    source->init_source = JpegInitSource;
    source->fill_input_buffer = JpegFillInput;
    source->skip_input_data = JpegSkipInput;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = JpegTermSource;
    // The bytes are not copied; the caller's data must stay valid until decoding ends.
    source->next_input_byte = data;
    source->bytes_in_buffer = size;
}

// Lives in the caller's frame, so its contents remain defined after a jump back into
// DecodeJPEGRaw.
struct JpegState
{
    jpeg_decompress_struct cinfo;
    JpegError error;
    JpegProgress progress;
};

// Decodes into image (sized here); false with state.error.message on failure.
bool DecodeJPEGRaw(JpegState& state, ImageBuffer* image, const uint8_t* data, size_t size)
{
    jpeg_decompress_struct& cinfo = state.cinfo;
    // The standard handlers come first because this call fills the whole table; the two
    // replacements would otherwise be overwritten.
    cinfo.err = jpeg_std_error(&state.error.pub);
    state.error.pub.error_exit = JpegErrorExit;
    state.error.pub.output_message = JpegOutputMessage;
    state.error.message[0] = 0;
    state.error.warning[0] = 0;
    // Set before the decompressor is created, since creation itself can fail. The zeroed struct
    // then has no memory manager, and destroying it does nothing.
    if (setjmp(state.error.jump))
    {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Creation clears the struct apart from the error manager, so the memory cap, the progress
    // monitor and the source have to follow it.
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kJpegMaxMemory;
    state.progress.pub.progress_monitor = JpegProgressMonitor;
    state.progress.error = &state.error;
    cinfo.progress = &state.progress.pub;
    SetJpegMemorySource(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    // Tested after the header and before decompression starts, which is where the large working
    // buffers are allocated.
    if (cinfo.image_width > unsigned(kMaxDecodedImageSide) || cinfo.image_height > unsigned(kMaxDecodedImageSide))
    {
        std::snprintf(state.error.message, sizeof(state.error.message), "JPEG image of %ux%u is larger than %dx%d",
                      cinfo.image_width, cinfo.image_height, kMaxDecodedImageSide, kMaxDecodedImageSide);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Accepts grey and three-component colour; four-component files such as CMYK stop here.
    if (cinfo.num_components != 1 && cinfo.num_components != 3)
    {
        std::snprintf(state.error.message, sizeof(state.error.message), "JPEG image with %d components is not supported",
                      cinfo.num_components);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = cinfo.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int width = int(cinfo.output_width), height = int(cinfo.output_height), components = cinfo.output_components;
    // The destination is allocated from the decoder's output size and then confirmed, since the
    // loop below writes width x 3 bytes per row without further checks.
    if ((components != 1 && components != 3) || !image->Init(width, height, kTexFormatRGB24) ||
        image->Width() != width || image->Height() != height || image->Format() != kTexFormatRGB24)
    {
        std::snprintf(state.error.message, sizeof(state.error.message), "JPEG image of %dx%d could not be stored", width, height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Comes from libjpeg's image pool, so an error jump in the middle of the picture leaks
    // nothing.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                JDIMENSION(width * components), 1);
    // The file's first row goes to the highest image row: with a height of 4, scanline 0 lands in
    // row 3 and scanline 3 in row 0.
    for (int n = height - 1; cinfo.output_scanline < cinfo.output_height; --n)
    {
        jpeg_read_scanlines(&cinfo, row, 1);
        uint8_t* out = image->Pixels() + size_t(n) * size_t(image->RowBytes());
        const JSAMPLE* in = row[0];
        // A grey sample is repeated into red, green and blue, because the image is always RGB24.
        if (components == 1)
            for (int x = 0; x < width; ++x)
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = in[x];
        else
            std::memcpy(out, in, size_t(width) * 3);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// PNG ----------------------------------------------------------------------------------------------

struct PngReader
{
    // Advances with every read, while remaining shrinks by the same amount.
    const uint8_t* data;
    size_t remaining;
    char message[256];
};

// Must not return to libpng. The message is copied through "%s" so that a percent sign in it is
// not taken as a format.
void PngError(png_structp png, png_const_charp message)
{
    PngReader* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof(reader->message), "%s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t count)
{
    PngReader* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    const size_t n = count < reader->remaining ? count : reader->remaining;
    std::memcpy(out, reader->data, n);
    reader->data += n;
    reader->remaining -= n;
    // Unlike the JPEG source, running out of data is an error here. png_error does not return, so
    // libpng never uses the unfilled part of out.
    if (n < count)
        png_error(png, "PNG data ends early");
}

// Zeroed by DecodePNGBytes. Keeping rows here and not in a local lets the caller free it after
// success and after an error jump alike.
struct PngState
{
    PngReader reader;
    png_structp png;
    png_infop info;
    png_bytep* rows; // allocated here, freed by the caller
};

// Into image (ARGB32), or with grey16 into 16-bit grey samples (any other kind refused).
bool DecodePNGRaw(PngState& state, ImageBuffer* image, std::vector<uint16_t>* grey16 = nullptr, int* width16 = nullptr, int* height16 = nullptr)
{
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state.reader, PngError, PngWarning);
    if (state.png == nullptr)
        return false;
    state.info = png_create_info_struct(state.png);
    if (state.info == nullptr)
    {
        png_destroy_read_struct(&state.png, nullptr, nullptr);
        return false;
    }
    // Every png_error below arrives here, including those this function raises itself.
    if (setjmp(png_jmpbuf(state.png)))
    {
        png_destroy_read_struct(&state.png, &state.info, nullptr);
        return false;
    }
    // Must precede reading the header, so that an oversized image fails before memory is sized
    // from it.
    png_set_user_limits(state.png, kMaxDecodedImageSide, kMaxDecodedImageSide);
    png_set_read_fn(state.png, &state.reader, PngRead);
    png_read_info(state.png, state.info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(state.png, state.info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (grey16 != nullptr)
    {
        if (bitDepth != 16 || colorType != PNG_COLOR_TYPE_GRAY)
            png_error(state.png, "not a 16-bit grey image");
        png_set_swap(state.png); // the file's samples are big-endian
        png_set_interlace_handling(state.png);
        png_read_update_info(state.png, state.info);
        // Checked after the update call, which makes the row size reflect the requested
        // transformations. The row pointers below assume exactly two bytes per sample.
        if (png_get_rowbytes(state.png, state.info) != size_t(width) * 2)
            png_error(state.png, "PNG image could not be stored");
        // This is the caller's vector, so a later failure can leave it resized and partly filled;
        // the width and height are written on success alone.
        grey16->assign(size_t(width) * size_t(height), 0);
        state.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
        if (state.rows == nullptr)
            png_error(state.png, "out of memory for PNG rows");
        // Row pointers run backwards through the buffer, so libpng itself stores the picture
        // bottom row first.
        for (png_uint_32 i = 0; i < height; ++i)
            state.rows[i] = reinterpret_cast<png_bytep>(grey16->data() + size_t(height - 1 - i) * size_t(width));
        png_read_image(state.png, state.rows);
        png_read_end(state.png, nullptr);
        png_destroy_read_struct(&state.png, &state.info, nullptr);
        *width16 = int(width);
        *height16 = int(height);
        return true;
    }
    const bool transparency = png_get_valid(state.png, state.info, PNG_INFO_tRNS) != 0;
    // From here the transformations bring every PNG kind to four bytes per pixel in A, R, G, B
    // order: 16-bit samples lose their low byte, packed samples are unpacked, and palettes and
    // grey become RGB.
    png_set_strip_16(state.png);
    png_set_packing(state.png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(state.png);
    // Scales the values as well as widening them: a 1-bit sample of 1 becomes 255, not 1.
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0 && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(state.png);
    // A transparent colour or palette entry becomes a real alpha channel, which is why the filler
    // below is skipped for such files.
    if (transparency)
        png_set_tRNS_to_alpha(state.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(state.png);
    // Puts alpha in front of the colours, as ARGB32 stores it; the filler is placed before them
    // for the same reason.
    png_set_swap_alpha(state.png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !transparency)
        png_set_filler(state.png, 0xFF, PNG_FILLER_BEFORE);
    double gamma = 0;
    // Files without a gamma chunk are left alone. The two exponents multiply, so a file gamma of
    // 0.5 against 2.0 gives 1 and changes nothing.
    if (png_get_gAMA(state.png, state.info, &gamma))
        png_set_gamma(state.png, 2.0, gamma);
    // Makes png_read_image run all passes of an interlaced file; it must be requested before the
    // info is updated.
    png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);
    // A mismatch would make libpng write past the rows, so the layout is confirmed before any
    // pointer is handed over.
    if (png_get_rowbytes(state.png, state.info) != size_t(width) * 4 || !image->Init(int(width), int(height), kTexFormatARGB32) ||
        image->Width() != int(width) || image->Height() != int(height) || image->Format() != kTexFormatARGB32)
        png_error(state.png, "PNG image could not be stored");
    state.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (state.rows == nullptr)
        png_error(state.png, "out of memory for PNG rows");
    for (png_uint_32 i = 0; i < height; ++i)
        state.rows[i] = image->Pixels() + size_t(height - 1 - i) * size_t(image->RowBytes());
    png_read_image(state.png, state.rows);
    // Reads on to the end chunk, so a file cut off after its pixels still counts as a failure.
    png_read_end(state.png, nullptr);
    png_destroy_read_struct(&state.png, &state.info, nullptr);
    return true;
}

struct PngWriter
{
    dynamic_array<uint8_t>* bytes;
};

// Appends to the caller's array: the new tail is left uninitialised and then filled completely by
// the copy.
void PngWrite(png_structp png, png_bytep data, png_size_t count)
{
    dynamic_array<uint8_t>& bytes = *static_cast<PngWriter*>(png_get_io_ptr(png))->bytes;
    const size_t at = bytes.size();
    if (bytes.capacity() < at + count)
        bytes.reserve(at + count);
    bytes.resize_uninitialized(at + count);
    std::memcpy(bytes.data() + at, data, count);
}

// The output is memory, so nothing needs flushing.
void PngFlush(png_structp) {}

// The text is dropped; the encoder reports failure through its return value alone.
void PngWriteError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Expects tightly described 8-bit RGB or RGBA pixels and one pointer per row, top row first. The
// caller owns the pointers, which keeps destructors out of the function that can be jumped into.
bool EncodePNGRaw(PngWriter& writer, const ImageReference& image, bool rgb, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngWriteError, PngWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // png and info are set before this point and not changed until they are destroyed, so both are
    // still valid after a jump.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &writer, PngWrite, PngFlush);
    // Level 1 favours speed over file size.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The placeholder, top row first: '#' red, '.' white.
const char* const kPlaceholder[8] = {"..####..", ".##..##.", ".##..##.", "....##..",
                                     "...##...", "........", "...##...", "...##..."};
} // namespace

// The caller's image keeps its old contents on failure. Given an error string, the message goes
// there instead of the log; a decoder warning on success is logged either way.
bool DecodeJPEGIntoImage(ImageBuffer& image, const void* data, size_t size, std::string* error)
{
    if (data == nullptr || size == 0)
    {
        if (error != nullptr)
            *error = "no JPEG data";
        return false;
    }
    JpegState state;
    // Must come before decoding: the cleanup path relies on a null memory manager when creation
    // fails early.
    std::memset(&state, 0, sizeof(state));
    ImageBuffer decoded;
    const bool ok = DecodeJPEGRaw(state, &decoded, static_cast<const uint8_t*>(data), size);
    if (ok)
    {
        image = std::move(decoded);
        if (state.error.warning[0] != 0)
            WarningString(Format("JPEG: %s", state.error.warning).c_str());
        return true;
    }
    const std::string message = std::string("Could not decode JPEG: ") + state.error.message;
    if (error != nullptr)
        *error = message;
    else
        ErrorString(message.c_str());
    return false;
}

namespace
{
// Checks the signature, runs decode over the bytes and frees its rows; false with the message.
template<class Decode>
bool DecodePNGBytes(const void* data, size_t size, std::string& message, Decode decode)
{
    const char* refusal = nullptr;
    // The signature takes eight bytes, so the length is tested before they are compared.
    if (data == nullptr || size < 8)
        refusal = "too short for a PNG file";
    else if (png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0)
        refusal = "not a PNG file";
    PngState state;
    // Leaves rows null, so freeing it below is harmless when decoding stopped before the
    // allocation.
    std::memset(&state, 0, sizeof(state));
    bool ok = false;
    if (refusal == nullptr)
    {
        state.reader.data = static_cast<const uint8_t*>(data);
        state.reader.remaining = size;
        // A default text for failures that happen before libpng has reported anything, such as a
        // failed struct creation.
        std::snprintf(state.reader.message, sizeof(state.reader.message), "%s", "the library could not start");
        ok = decode(state);
        std::free(state.rows);
    }
    if (!ok)
        message = std::string("Could not decode PNG: ") + (refusal != nullptr ? refusal : state.reader.message);
    return ok;
}
} // namespace

// Like the JPEG counterpart, it replaces the image on success alone and logs the message when no
// error string is given.
bool DecodePNGIntoImage(ImageBuffer& image, const void* data, size_t size, std::string* error)
{
    ImageBuffer decoded;
    std::string message;
    if (DecodePNGBytes(data, size, message, [&decoded](PngState& state) { return DecodePNGRaw(state, &decoded); }))
    {
        image = std::move(decoded);
        return true;
    }
    if (error != nullptr)
        *error = message;
    else
        ErrorString(message.c_str());
    return false;
}

// Without an error string a failure is silent here. The samples are decoded in place, with no
// temporary copy.
bool DecodeGrey16PNG(std::vector<uint16_t>& samples, int& width, int& height, const void* data, size_t size, std::string* error)
{
    std::string message;
    if (DecodePNGBytes(data, size, message, [&](PngState& state) { return DecodePNGRaw(state, nullptr, &samples, &width, &height); }))
        return true;
    if (error != nullptr)
        *error = message;
    return false;
}

void MakePlaceholderImage(ImageBuffer& image)
{
    image.Init(8, 8, kTexFormatRGB24);
    for (int row = 0; row < 8; ++row)
    {
        // The pattern is written top row first, so text row 0 goes to image row 7.
        uint8_t* out = image.Pixels() + size_t(7 - row) * size_t(image.RowBytes());
        for (int x = 0; x < 8; ++x)
        {
            const bool red = kPlaceholder[row][x] == '#';
            out[3 * x] = 255;
            out[3 * x + 1] = red ? 0 : 255;
            out[3 * x + 2] = red ? 0 : 255;
        }
    }
}

// Tries JPEG first, then PNG, collecting both messages so that a failure logs one line. False
// still leaves something to draw: the placeholder replaces whatever the image held.
bool LoadImageIntoImageBuffer(ImageBuffer& image, const void* data, size_t size)
{
    std::string jpegError, pngError;
    if (DecodeJPEGIntoImage(image, data, size, &jpegError))
        return true;
    if (DecodePNGIntoImage(image, data, size, &pngError))
        return true;
    MakePlaceholderImage(image);
    ErrorString(Format("Image data is neither JPEG nor PNG (%s; %s)", jpegError.c_str(), pngError.c_str()).c_str());
    return false;
}

bool EncodeImageToPNG(const ImageReference& image, dynamic_array<uint8_t>& bytes)
{
    if (image.pixels == nullptr || image.width < 1 || image.height < 1)
        return false;
    // These two formats carry no alpha and are written as RGB; every other format goes out as
    // RGBA.
    const bool rgb = image.format == kTexFormatRGB24 || image.format == kTexFormatRGB565;
    ImageBuffer converted(image.width, image.height, rgb ? kTexFormatRGB24 : kTexFormatRGBA32);
    // Sizes are equal, so mode 0 converts pixel for pixel. Formats the blitter refuses end here,
    // before the output array is touched.
    if (converted.Pixels() == nullptr || !CopyImageConverted(converted.Image(), image, 0))
        return false;
    dynamic_array<png_bytep> rows;
    rows.resize_uninitialized(size_t(image.height));
    // Reverses the row order again: PNG row 0 is the image's last row.
    for (int i = 0; i < image.height; ++i)
        rows[size_t(i)] = converted.Pixels() + size_t(image.height - 1 - i) * size_t(converted.RowBytes());
    bytes.clear();
    bytes.reserve(4096);
    PngWriter writer{&bytes};
    return EncodePNGRaw(writer, converted.Image(), rgb, rows.data()) && bytes.size() > 0;
}

// Encoding is completed in memory first, so an image that cannot be encoded leaves an existing
// file untouched.
bool EncodeImageToPNGFile(const ImageReference& image, const std::string& path)
{
    dynamic_array<uint8_t> bytes;
    if (!EncodeImageToPNG(image, bytes))
        return false;
    // An existing file is emptied and overwritten. The open fails if the last path component is a
    // symbolic link, and the descriptor is not inherited across exec.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t written = 0;
    while (written < bytes.size())
    {
        // A write may accept part of the data, so the loop continues from what was taken. An
        // interrupted call is retried, and any other failure ends the loop.
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += size_t(n);
    }
    // Closes after a failed write too. Some file systems report write errors at this point, so the
    // result counts towards success.
    const bool closed = close(fd) == 0;
    return written == bytes.size() && closed;
}
