/*
 * Keeps pictures, video frames, render targets and glyph sheets in GPU textures, and spreads large
 * uploads over several frames. A picture read asynchronously is decoded on a worker, waits in a
 * shared queue, and reaches its callback once its rows are uploaded within the frame's byte
 * budget. Binding a texture first uploads whatever still waits in it. Storage for very large
 * pictures is made ahead on a worker or taken over from destroyed textures, through a shared store
 * of spares.
 */
#include "engine/render/texture.h"

#include <bit>
#include <deque>
#include <mutex>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/singleton.h"
#include "engine/base/tasks.h"
#include "engine/base/time.h"
#include "engine/host/host.h"
#include "engine/host/window.h"
#include "engine/render/frame.h"
#include "engine/render/storage.h"

namespace engine {
namespace {

/// Larger pictures are panoramas, which are seen at about their own resolution.
constexpr int largest_mipmapped_side = 2047;
// 32 MiB: a picture of 8192 x 4096 takes 128 MiB and so four frames.
constexpr std::size_t upload_bytes_per_frame = 32 << 20;

int live_textures = 0;

/// Textures of panoramas that are no longer shown, for the next picture of the same size. The driver clears new
/// storage, which at this size takes longer than a frame, so a new size is made ahead on a worker, in a context that
/// shares the window's textures. One that is not wanted again soon is given back.
struct SpareTextures {
    // 16 MiB is reached by 2048 x 2048. Any size that reaches it has a side above
    // `largest_mipmapped_side`, so the pictures kept here have no mipmaps.
    static constexpr std::size_t least_bytes = 16 << 20;
    static constexpr std::size_t most_kept = 2;
    // About ten seconds at 60 frames a second.
    static constexpr std::int64_t frames_kept = 600;

    struct Spare {
        gl::Name texture;
        Size size;
        GLenum format;
        bool mipmaps;
        std::int64_t since_frame;
    };
    std::deque<Spare> spares;
    /// For making storage on a worker, one at a time; null when the platform gives no shared context.
    std::unique_ptr<SharedContext> shared_context;
    // A context can be current on only one thread at a time, so workers take turns.
    std::mutex using_shared_context;
    bool tried_to_share = false;
    // Sizes under way on a worker, so that asking again does not start a second one.
    std::vector<Size> being_made;

    static bool worth_keeping(Size size) {
        return static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4 >= least_bytes;
    }

    // The newest goes to the back, so the front is the oldest: the first to go when there are too
    // many, and the one to check for age.
    void keep(Spare spare) {
        if (!spare.texture.is_live() || !worth_keeping(spare.size)) return;
        spares.push_back(std::move(spare));
        if (spares.size() > most_kept) spares.pop_front();
    }

    // Storage made by glTexStorage2D cannot be resized or change format, so a spare must match in
    // everything.
    std::optional<gl::Name> take(Size size, GLenum format, bool mipmaps) {
        const auto found = std::ranges::find_if(spares, [&](const Spare& spare) {
            return spare.size == size && spare.format == format && spare.mipmaps == mipmaps && spare.texture.is_live();
        });
        if (found == spares.end()) return std::nullopt;
        gl::Name texture = std::move(found->texture);
        spares.erase(found);
        return texture;
    }

    void give_back_unwanted() {
        while (!spares.empty() && time::frame() - spares.front().since_frame > frames_kept) spares.pop_front();
    }

    /// True while an RGBA texture of that size is being made ahead, to be kept here; false once there is one, or when
    /// none can be made off the frame.
    bool awaits(Size size) {
        const auto is_there = [&](const Spare& spare) { return spare.size == size && !spare.mipmaps; };
        if (std::ranges::any_of(spares, is_there)) return false;
        if (std::ranges::find(being_made, size) != being_made.end()) return true;
        // The flag is set whatever comes of it, so a shared context is asked for at most once.
        if (!std::exchange(tried_to_share, true) && Window::current())
            shared_context = Window::current()->share_context();
        if (!shared_context) return false;
        being_made.push_back(size);
        // The worker only makes the texture. The lists of spares and sizes are left to the second
        // function, which runs with the result.
        tasks::run([this, size] { return make(size); },
                   [this, size](GLuint made) {
                       std::erase(being_made, size);
                       // The texture has a single level and the format that pictures use, so a
                       // later `take` for this size matches it.
                       if (made) keep({gl::Name(made, glDeleteTextures), size, GL_RGBA8, false, time::frame()});
                   });
        return true;
    }

    /// On a worker. Zero when the context cannot be made current there.
    GLuint make(Size size) {
        const std::lock_guard lock(using_shared_context);
        if (!shared_context->make_current()) return 0;
        GLuint made = 0;
        glGenTextures(1, &made);
        glBindTexture(GL_TEXTURE_2D, made);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
        // Whoever takes a spare skips the set-up in `allocate`, so the filter has to be set here.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // Done before the main context may use it.
        glFinish();
        shared_context->release();
        return made;
    }
};

// Decoded pictures in order of arrival, each with the callback that is owed once it is on the GPU.
struct Uploads {
    struct Waiting {
        std::shared_ptr<Texture> texture;
        Texture::Loaded done;
    };
    std::deque<Waiting> queue;
};

void decode_on_worker(std::function<Result<std::string>()> read, Texture::Loaded done) {
    // Asked before the task starts, because the query needs a GL context and the worker has none.
    const int max_side = gl::integer(GL_MAX_TEXTURE_SIZE);
    // The storage of a new panorama is made while its pixels are decoded.
    const auto make_ahead = [](Size size) {
        // Called on the worker in the middle of decoding, so it posts the request and does not
        // touch the spares, which have no lock.
        if (SpareTextures::worth_keeping(size)) tasks::post([size] { singleton<SpareTextures>().awaits(size); });
    };
    tasks::run(
        [read = std::move(read), max_side, make_ahead]() -> Result<Bitmap> {
            const auto bytes = read();
            return bytes ? Bitmap::decode(*bytes, max_side, make_ahead) : Error{bytes.error()};
        },
        [done = std::move(done)](Result<Bitmap> bitmap) {
            // A failure is reported at once, while a success joins the queue and its callback
            // waits for the upload.
            if (!bitmap) return done(Error{bitmap.error()});
            singleton<Uploads>().queue.push_back({Texture::create(std::move(*bitmap)), done});
        });
}

/// Each smaller level from the one before it, by the processor: a software renderer builds them by drawing, and the
/// shaders that it compiles for that the first time cost more than the whole first frame.
void upload_mipmaps(const Bitmap& picture) {
    // The caller must have storage down to 1 x 1 and a picture larger than that. From 8 x 4 come
    // levels of 4 x 2, 2 x 1 and 1 x 1.
    Bitmap level = picture.halved();
    for (int index = 1;; ++index) {
        glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, level.width(), level.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        level.row(0));
        if (level.size() == Size(1)) return;
        level = level.halved();
    }
}

Mat4 yuv_matrix(const VideoFrame& frame) {
    // The weights of red, green and blue in the brightness, which add up to 1.
    const float kr = frame.bt709 ? 0.2126f : 0.299f, kb = frame.bt709 ? 0.0722f : 0.114f, kg = 1 - kr - kb;
    // Written in columns: the first adds the brightness to all three channels, the second holds
    // what U adds and the third what V adds.
    const Mat4 to_rgb{{1, 1, 1, 0},
                      {0, -2 * kb * (1 - kb) / kg, 2 * (1 - kb), 0},
                      {2 * (1 - kr), -2 * kr * (1 - kr) / kg, 0, 0},
                      {0, 0, 0, 1}};
    // Limited range puts brightness in 16 to 235 and colour in 16 to 240, so 219 and 224 steps are
    // stretched to the whole.
    const Vec3 scale = frame.full_range ? Vec3(1) : Vec3(255.0f / 219, 255.0f / 224, 255.0f / 224);
    const Vec3 zero = Vec3(frame.full_range ? 0 : 16, 128, 128) / 255.0f;
    // The scale acts before the move, so the offset is scaled too. A limited brightness of 235
    // becomes 235/219 - 16/219 = 1.
    return to_rgb * trs(-zero * scale, {}, scale);
}

}  // namespace

Texture::Texture() : storage_(std::make_unique<Storage>()) {
    ++live_textures;
}

Texture::~Texture() {
    --live_textures;
}

int Texture::count() {
    return live_textures;
}

std::shared_ptr<Texture> Texture::create(Bitmap bitmap) {
    auto texture = std::make_shared<Texture>();
    texture->set_bitmap(std::move(bitmap));
    return texture;
}

std::shared_ptr<Texture> Texture::solid(Color color) {
    return create(Bitmap({1, 1}, color));
}

std::shared_ptr<Texture> Texture::render_target(Size size) {
    auto texture = std::make_shared<Texture>();
    // At least 1 x 1, as GL makes no storage of size zero. Nothing is allocated until the target
    // is bound or drawn into.
    texture->size_ = glm::max(size, 1);
    texture->storage_->kind = Storage::Kind::Target;
    return texture;
}

std::shared_ptr<Texture> Texture::from_file(const std::filesystem::path& file) {
    const auto bytes = files::read(file);
    auto bitmap = bytes ? Bitmap::decode(*bytes) : Error{bytes.error()};
    if (bitmap) return create(std::move(*bitmap));
    log::debug(file, " is no picture: ", bitmap.error());
    return nullptr;
}

void Texture::decode_async(std::string bytes, Loaded done) {
    decode_on_worker([bytes = std::move(bytes)]() mutable { return Result(std::move(bytes)); }, std::move(done));
}

void Texture::load_async(std::filesystem::path file, Loaded done) {
    decode_on_worker([file = std::move(file)] { return files::read(file); }, std::move(done));
}

bool upload_decoded_textures() {
    singleton<SpareTextures>().give_back_unwanted();
    auto& queue = singleton<Uploads>().queue;
    // Works through the queue in order until the budget is spent. A picture that is not finished,
    // or whose storage is still being made, stays in front and holds up those behind it.
    for (std::size_t budget = upload_bytes_per_frame; !queue.empty() && budget > 0;) {
        Texture::Storage& storage = queue.front().texture->storage();
        if (storage.awaits_storage()) break;
        // Measured before the upload, which gives the bitmap away when it finishes, and after the
        // wait check, which may shrink it.
        const std::size_t left = storage.bitmap.row_bytes() * (storage.bitmap.height() - storage.uploaded_rows);
        if (!storage.upload_rows(budget)) break;
        // The last step uploads at least one row, which can exceed the budget; the minimum keeps
        // the unsigned value from wrapping.
        budget -= std::min(budget, left);
        // Taken out of the queue before its callback runs, so the callback may change the queue.
        const Uploads::Waiting arrived = std::move(queue.front());
        queue.pop_front();
        arrived.done(arrived.texture);
    }
    return !queue.empty();
}

void Texture::set_bitmap(Bitmap bitmap) {
    size_ = bitmap.size();
    storage_->kind = Storage::Kind::Picture;
    storage_->bitmap = std::move(bitmap);
    // Starts again from the top row, even if an earlier bitmap was only partly uploaded.
    storage_->uploaded_rows = 0;
    storage_->changed = true;
}

void Texture::set_video_frame(VideoFrame frame) {
    size_ = frame.size;
    storage_->kind = Storage::Kind::Video;
    storage_->yuv_to_rgb = yuv_matrix(frame);
    storage_->frame = std::move(frame);
    storage_->changed = true;
}

Bitmap Texture::read_pixels() {
    // A finished upload empties the bitmap, and then the pixels have to come back from the GPU.
    return storage_->bitmap.empty() ? Frame::get().read_back(*this) : storage_->bitmap;
}

Texture::Storage::~Storage() {
    if (kind == Kind::Picture && planes_[0])
        singleton<SpareTextures>().keep({std::move(planes_[0]), plane_sizes_[0], format_, mipmaps_, time::frame()});
}

// Leaves the plane's texture bound, with storage of that size and format. Storage is immutable, so
// a change of either means another texture: for a picture a spare if one matches, otherwise a new
// one.
void Texture::Storage::allocate(int plane, Size size, GLenum format, bool mipmaps) {
    const bool fits = planes_[plane] && plane_sizes_[plane] == size && format_ == format;
    std::optional<gl::Name> spare;
    if (!fits && kind == Kind::Picture) spare = singleton<SpareTextures>().take(size, format, mipmaps);
    if (!fits) planes_[plane] = spare ? std::move(*spare) : gl::new_texture();
    glBindTexture(GL_TEXTURE_2D, planes_[plane]);
    if (fits) return;
    plane_sizes_[plane] = size;
    format_ = format;
    mipmaps_ = mipmaps;
    // A spare already has its storage and filter.
    if (spare) return;
    // One level for each halving and one for the full size: a longer side of 8 gives 4.
    const auto levels = mipmaps ? std::bit_width(static_cast<unsigned>(std::max(size.x, size.y))) : 1;
    glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels), format, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

bool Texture::Storage::awaits_storage() {
    // Shrinks first, so that the size waited for is the one that is then allocated.
    fit_limit();
    // A picture that already has a texture, or has begun its upload, does not wait.
    const bool is_new = kind == Kind::Picture && uploaded_rows == 0 && !planes_[0];
    return is_new && SpareTextures::worth_keeping(bitmap.size()) && singleton<SpareTextures>().awaits(bitmap.size());
}

void Texture::Storage::fit_limit() {
    const int side = std::max(bitmap.width(), bitmap.height());
    if (const int limit = gl::integer(GL_MAX_TEXTURE_SIZE); side > limit) {
        // Each side is capped on its own: with a limit of 8192, 10000 x 3000 becomes 8192 x 3000.
        // Texture coordinates still run from 0 to 1, so the picture keeps its place on a mesh.
        bitmap = bitmap.resized(glm::min(bitmap.size(), limit));
    }
}

bool Texture::Storage::upload_rows(std::size_t byte_budget) {
    // Nothing waits, or the upload is finished, so `bind` may call this for each draw.
    if (bitmap.empty()) return true;
    fit_limit();
    const int side = std::max(bitmap.width(), bitmap.height());
    const bool mipmaps = side > 1 && side <= largest_mipmapped_side;
    allocate(0, bitmap.size(), GL_RGBA8, mipmaps);

    const std::size_t left = bitmap.height() - uploaded_rows;
    // At least one row, so that the upload moves on however small the budget. A row 8192 wide
    // takes 32 KiB, so 32 MiB gives 1024 rows.
    const auto rows = static_cast<int>(std::clamp<std::size_t>(byte_budget / bitmap.row_bytes(), 1, left));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, uploaded_rows, bitmap.width(), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    bitmap.row(uploaded_rows));
    uploaded_rows += rows;
    if (uploaded_rows < bitmap.height()) return false;
    // The smaller levels come from the whole bitmap, so they wait for the last row and must be
    // made before it is given away.
    if (mipmaps) upload_mipmaps(bitmap);
    // Giving a panorama's memory back takes long enough to be seen.
    tasks::run([spent = std::make_shared<Bitmap>(std::move(bitmap))] { *spent = {}; });
    return true;
}

void Texture::Storage::upload_frame() {
    for (int plane = 0; plane < 3; ++plane) {
        // The colour planes have half the size, rounded up: a width of 1919 gives 960.
        const Size size = plane == 0 ? frame->size : (frame->size + 1) / 2;
        allocate(plane, size, GL_R8, false);
        // Rows of a plane may be padded. The stride counts bytes, which are pixels here as each
        // has one byte.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, frame->strides[plane]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE, frame->planes[plane]);
    }
    // Put back because the other uploads expect rows without padding.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Lets go of the frame, so the next `bind` does not upload it again.
    frame.reset();
}

void Texture::Storage::write_glyph(Size texture_size, Size corner, Size size, const std::uint8_t* field) {
    // Read before `allocate`, which fills the plane in.
    const bool is_new = !planes_[0];
    kind = Kind::Glyphs;
    allocate(0, texture_size, GL_R8, false);
    // New storage has undefined contents, so the whole texture is first written with zeros. The
    // inner call finds the plane in place and does not recurse again.
    if (is_new)
        write_glyph(texture_size, {}, texture_size, std::vector<std::uint8_t>(texture_size.x * texture_size.y).data());
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE, field);
}

void Texture::Storage::bind(const Texture& texture, int unit) {
    // Set before the uploads, which bind to the active unit and would otherwise replace a texture
    // on another one.
    glActiveTexture(GL_TEXTURE0 + unit);
    // No budget here: a picture that is drawn before its turn uploads all its remaining rows at
    // once.
    if (kind == Kind::Picture) upload_rows(SIZE_MAX);
    if (kind == Kind::Video && frame) upload_frame();
    if (kind == Kind::Target) allocate(0, texture.size(), GL_RGBA8, false);
    // A video takes three units in a row, so the caller must leave the next two free.
    for (int plane = 0; plane < (kind == Kind::Video ? 3 : 1); ++plane) {
        glActiveTexture(GL_TEXTURE0 + unit + plane);
        glBindTexture(GL_TEXTURE_2D, planes_[plane]);
        // Set at each bind, so a change of `repeat` takes effect at the next draw.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, texture.repeat.x ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, texture.repeat.y ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

// Made at the first call and then returned as it is. Only the making leaves it bound, so the
// caller has to bind it.
GLuint Texture::Storage::framebuffer(const Texture& texture) {
    if (framebuffer_) return framebuffer_;
    // The colour texture needs its storage before it is attached, or the framebuffer would not be
    // complete.
    allocate(0, texture.size(), GL_RGBA8, false);
    depth_ = gl::new_renderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width(), texture.height());
    framebuffer_ = gl::new_framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, planes_[0], 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    return framebuffer_;
}

}  // namespace engine
