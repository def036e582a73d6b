// Reading and writing the picture formats.

#include <png.h>
#include <stb_image.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
// After <cstdio>, which it needs.
#include <jpeglib.h>
// After <jpeglib.h>, which it needs.
#include <jerror.h>

#include "engine/assets/bitmap.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

/// A header can claim any size; more than this is not allocated on its word.
constexpr std::int64_t max_pixels = std::int64_t{1} << 29;
const Error too_large{"the picture is too large"};

bool is_too_large(std::int64_t width, std::int64_t height) {
    // Both factors are 64-bit, so the product of two 31-bit sides cannot overflow. At four bytes a
    // pixel, the limit comes to 2 GiB.
    return width * height > max_pixels;
}

/// What a decoded picture of that size becomes.
Size fitted(Size size, int max_side) {
    // The longer side becomes exactly `max_side` and the other follows in 64-bit whole numbers,
    // rounded down: 4000 by 3000 with a limit of 1000 gives 1000 by 750. A very thin picture would
    // round to 0, hence the minimum of 1.
    const int side = std::max(size.x, size.y);
    if (side <= max_side) return size;
    return glm::max(Size(glm::i64vec2(size) * std::int64_t{max_side} / std::int64_t{side}), 1);
}

using SizeKnown = std::function<void(Size)>;

const unsigned char* data_of(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

/// libjpeg reports a failure by a long jump, so whatever has a destructor lives outside `read`.
class JpegReader {
public:
    // `jpeg_std_error` fills in every handler, so ours are set after it. `jpeg_create_decompress`
    // keeps `err` and `client_data` but clears the rest of the struct, so other settings must wait
    // until after it.
    JpegReader() {
        info_.err = jpeg_std_error(&errors_);
        info_.client_data = this;
        // The default prints to stderr.
        errors_.output_message = [](j_common_ptr) {};
        // libjpeg requires that this never returns. The message is stored in the object because
        // nothing on the stack of `read` outlives the jump.
        errors_.error_exit = [](j_common_ptr info) {
            auto& self = *static_cast<JpegReader*>(info->client_data);
            info->err->format_message(info, self.message_);
            std::longjmp(self.failed_, 1);
        };
        // libjpeg shows a picture that is cut short with grey in place of the rest; that is no picture either.
        errors_.emit_message = [](j_common_ptr info, int level) {
            // A negative level is a warning. Other warnings are passed over, so a picture with
            // small damage still decodes.
            if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) info->err->error_exit(info);
        };
        jpeg_create_decompress(&info_);
    }
    // Also the clean-up after a failure, at whatever point the jump left decompression.
    ~JpegReader() { jpeg_destroy_decompress(&info_); }

    Result<Bitmap> decode(std::string_view bytes, int max_side, const SizeKnown& on_size) {
        // `setjmp` answers 0 at first; a failure in `read` comes back here with 1 and `message_`
        // filled in. The jump is valid only while this call is running.
        if (setjmp(failed_)) return Error{message_};
        if (!read(bytes, max_side, on_size)) return too_large;
        return std::move(bitmap_);
    }

private:
    // Answers false only for a picture that is too large; libjpeg's own failures jump to `decode`
    // instead.
    bool read(std::string_view bytes, unsigned max_side, const SizeKnown& on_size) {
        // libjpeg reads from `bytes` in place, so they must outlive the decoding.
        jpeg_mem_src(&info_, data_of(bytes), bytes.size());
        jpeg_read_header(&info_, TRUE);
        // Lets libjpeg shrink by 2, 4 or 8 while decoding, which saves time and memory, but never
        // below `max_side`. With a side of 8000 and a limit of 1500, the denominator stops at 4,
        // because 8000 / 8 is under 1500; `Bitmap::decode` then takes the 2000 down to 1500.
        const unsigned side = std::max(info_.image_width, info_.image_height);
        while (info_.scale_denom < 8 && side / (info_.scale_denom * 2) >= max_side) info_.scale_denom *= 2;
        info_.out_color_space = JCS_EXT_RGBA;
        // Fills in the output size before anything is allocated, so the limit applies to the
        // picture after scaling.
        jpeg_calc_output_dimensions(&info_);
        if (is_too_large(info_.output_width, info_.output_height)) return false;
        if (on_size) on_size(fitted(Size(info_.output_width, info_.output_height), static_cast<int>(max_side)));

        jpeg_start_decompress(&info_);
        // The temporary is gone before the next libjpeg call, so no jump can skip its destructor.
        bitmap_ = Bitmap(Size(info_.output_width, info_.output_height));
        while (info_.output_scanline < info_.output_height) {
            // libjpeg delivers the top row first, and that is the last one in a bitmap.
            // `output_scanline` moves on with each row read.
            JSAMPROW row = bitmap_.row(bitmap_.height() - 1 - static_cast<int>(info_.output_scanline));
            jpeg_read_scanlines(&info_, &row, 1);
        }
        return true;
    }

    // Points to `errors_` and to this object, so a reader must not be copied or moved.
    jpeg_decompress_struct info_{};
    jpeg_error_mgr errors_{};
    std::jmp_buf failed_;
    char message_[JMSG_LENGTH_MAX] = {};
    // A member rather than a local, so that a half-filled picture is freed after a jump.
    Bitmap bitmap_;
};

// Uses libpng's simplified interface, which reports errors by return value. `image` holds libpng's
// state from a successful begin until the finish, which releases it whether or not it succeeds.
Result<Bitmap> decode_png(std::string_view bytes, int max_side, const SizeKnown& on_size) {
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return Error{image.message};
    // Leaving between begin and finish is the one case where the state must be freed by hand.
    if (is_too_large(image.width, image.height)) return png_image_free(&image), too_large;
    if (on_size) on_size(fitted(Size(image.width, image.height), max_side));
    image.format = PNG_FORMAT_RGBA;
    // Without this, libpng takes 16-bit samples with no stated gamma as linear, and they would
    // come out with the wrong brightness.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Bitmap bitmap(Size(image.width, image.height));
    // With a negative stride, libpng still wants the lowest address of the buffer, hence `row(0)`,
    // and puts the top row at its end.
    const int bottom_up = -static_cast<int>(bitmap.row_bytes());
    if (!png_image_finish_read(&image, nullptr, bitmap.row(0), bottom_up, nullptr)) return Error{image.message};
    return bitmap;
}

Result<Bitmap> decode_gif_or_bmp(std::string_view bytes) {
    Size size;
    // stb_image takes the length as an int, so longer input is cut off at INT_MAX.
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data_of(bytes), length, &size.x, &size.y, nullptr, 4), stbi_image_free);
    if (!pixels || size.x <= 0 || size.y <= 0) return Error{"the picture is damaged"};
    Bitmap bitmap(size);
    // stb_image gives the top row first, so row 0 is copied to row `size.y - 1`.
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(bitmap.row(size.y - 1 - y), pixels.get() + bitmap.row_bytes() * y, bitmap.row_bytes());
    }
    return bitmap;
}

// Chooses by the first bytes alone; input shorter than a signature matches none of them.
Result<Bitmap> decode_any(std::string_view bytes, int max_side, const SizeKnown& on_size) {
    if (bytes.starts_with("\xFF\xD8")) return JpegReader().decode(bytes, max_side, on_size);
    if (bytes.starts_with("\x89PNG")) return decode_png(bytes, max_side, on_size);
    if (bytes.starts_with("GIF8") || bytes.starts_with("BM")) return decode_gif_or_bmp(bytes);
    return Error{"not a JPEG, PNG, GIF or BMP picture"};
}

}  // namespace

Result<Bitmap> Bitmap::decode(std::string_view bytes, int max_side, const std::function<void(Size)>& on_size) {
    Result<Bitmap> bitmap = decode_any(bytes, max_side, on_size);
    if (!bitmap) return bitmap;
    // Brings the picture to its final size. A JPEG may arrive already partly reduced, and `fitted`
    // gives the same answer that `on_size` was told. A picture within the limit is returned as it
    // is.
    const Size size = fitted(bitmap->size(), max_side);
    if (size == bitmap->size()) return bitmap;
    return bitmap->resized(size);
}

std::string Bitmap::encode_png() const {
    if (empty()) return {};
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width()),
                    .height = static_cast<png_uint_32>(height()),
                    .format = PNG_FORMAT_RGBA};
    // An upper bound for the compressed size, so one write is enough. The write then sets `length`
    // to the bytes really used.
    png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(length, '\0');
    const int bottom_up = -static_cast<int>(row_bytes());
    const bool written = png_image_write_to_memory(&image, bytes.data(), &length, 0, row(0), bottom_up, nullptr);
    // A failure gives an empty string, as an empty bitmap does.
    bytes.resize(written ? length : 0);
    return bytes;
}

std::string Bitmap::encode_jpeg(int quality) const {
    // The standard error handler used below ends the process, so sizes that libjpeg would refuse
    // are turned away first.
    if (empty() || std::max(width(), height()) > JPEG_MAX_DIMENSION) return {};
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Null and 0 make `jpeg_mem_dest` allocate the buffer with malloc and grow it as needed, which
    // is why it is released with `free`.
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = width();
    info.image_height = height();
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // Derives its settings from `in_color_space`, so it comes after that and before the quality,
    // which it would reset. The alpha channel is not stored.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = height() - 1; y >= 0; --y) {
        JSAMPROW line = const_cast<JSAMPROW>(row(y));
        jpeg_write_scanlines(&info, &line, 1);
    }
    // Writes out what is left and sets `buffer` and `length`, so neither may be read earlier.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), length);
    std::free(buffer);
    return bytes;
}

}  // namespace engine
