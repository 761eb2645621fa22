/*
 * Turns each frame's draw list into window pixels through SDL's 2D renderer. Frame::render lets
 * the world fill the list, reduces it to a comparable look, and skips the frame when that equals
 * the look last presented. Otherwise Frame::compose draws the scene at its own pixel size into a
 * target texture, reusing a backdrop texture for the leading entries that held still and redrawing
 * only the changed area. The picture is then copied to the window, scaled whole or through an
 * offscreen target and a linear stretch, with pause mark, status band and corner mask added before
 * the present. Textures, Canvases, Corners and Frame own SDL textures, so their clear or release
 * must run before the renderer is destroyed.
 */
#include "app/gfx.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/rules/corners.hpp"
#include "app/rules/image.hpp"
#include "app/rules/pause_mark.hpp"
#include "app/rules/placement.hpp"
#include "app/rules/renderer_choice.hpp"
#include "app/rules/scale.hpp"
#include "app/rules/status_band.hpp"
#include "core/world.hpp"

namespace kumiro {
namespace {


// Every texture here uses the same 4-byte format, which is why each upload passes a pitch of width
// * 4. Returns null when SDL cannot create the texture; scale and blend modes are set only on
// success.
SDL_Texture* make_texture(SDL_Renderer* renderer, SDL_TextureAccess access, int width,
                          int height, SDL_ScaleMode scale) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, access, width, height);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureScaleMode(texture, scale);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The OpenGL renderer string of the context SDL's renderer made current; empty without one.
std::string gl_renderer_string() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int gl_renderer = 0x1F01;  // GL_RENDERER
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get == nullptr || SDL_GL_GetCurrentContext() == nullptr) return {};
    const unsigned char* text = get(gl_renderer);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

}  // namespace

// The first call settles the choice. If it chose software, later calls try the software renderer
// first and fall back to SDL's default pick, which is then judged again.
SDL_Renderer* create_renderer(SDL_Window* window) {
    // Decided once, with the main window: a menu opened later goes straight to the choice.
    static bool software = false;
    SDL_Renderer* renderer =
        software ? SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER) : nullptr;
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, nullptr);
        if (renderer == nullptr) return nullptr;
        const char* name = SDL_GetRendererName(renderer);
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        // The first renderer is destroyed before another is made for the same window.
        if (prefer_software(name != nullptr ? name : "", gl_renderer_string(),
                            asked != nullptr ? asked : "")) {
            SDL_DestroyRenderer(renderer);
            renderer = SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER);
            // Remembered only when the software renderer was really made, so a failed attempt is
            // not repeated for later windows.
            software = renderer != nullptr;
            // Should the software renderer fail, the first choice still draws.
            if (renderer == nullptr) renderer = SDL_CreateRenderer(window, nullptr);
            if (renderer == nullptr) return nullptr;
        }
    }
    // The frame loop keeps its own time; only a display that really refreshes is waited for
    // (the software renderer would spin for its emulated refresh instead).
    const char* name = SDL_GetRendererName(renderer);
    if (name == nullptr || std::string_view(name) != SDL_SOFTWARE_RENDERER)
        SDL_SetRenderVSync(renderer, 1);
    return renderer;
}

// Decodes the file with Image::load, then uploads its rows as tightly packed 4-byte pixels. Either
// failure gives an error and no texture.
std::expected<SDL_Texture*, std::string> load_texture(SDL_Renderer* renderer,
                                                      const std::filesystem::path& path) {
    auto image = Image::load(path);
    if (!image) return std::unexpected(image.error());
    SDL_Texture* texture = make_texture(renderer, SDL_TEXTUREACCESS_STATIC, int(image->width),
                                        int(image->height), SDL_SCALEMODE_NEAREST);
    if (texture == nullptr)
        return std::unexpected("SDL_CreateTexture failed for " + path.string());
    SDL_UpdateTexture(texture, nullptr, image->pixels.data(), int(image->width) * 4);
    return texture;
}

Textures::~Textures() { clear(); }

void Textures::clear() {
    for (SDL_Texture* t : m_textures) SDL_DestroyTexture(t);
    m_textures.clear();
}

// All or nothing: textures go into a fresh list, and the first failure destroys those made so far
// and leaves the current list untouched. Only after every name has loaded are the old textures
// destroyed. Entry i is the texture for names[i]; an empty `names` empties the list.
std::expected<void, std::string> Textures::load(SDL_Renderer* renderer,
                                                const std::filesystem::path& assets,
                                                const std::vector<std::string>& names) {
    std::vector<SDL_Texture*> fresh;
    fresh.reserve(names.size());
    for (const std::string& name : names) {
        auto texture = load_texture(renderer, assets / name);
        if (!texture) {
            for (SDL_Texture* t : fresh) SDL_DestroyTexture(t);
            return std::unexpected(texture.error());
        }
        fresh.push_back(*texture);
    }
    clear();
    m_textures = std::move(fresh);
    return {};
}

Canvases::~Canvases() { clear(); }

void Canvases::clear() {
    for (Slot& slot : m_slots) SDL_DestroyTexture(slot.texture);
    m_slots.clear();
}

// Slots are indexed directly by canvas index, so the vector grows to index + 1. Example: slot at
// version 3 and the same size, canvas at version 3: the texture is returned without upload; at
// version 4 it is uploaded and 4 recorded.
std::expected<SDL_Texture*, std::string> Canvases::prepare(SDL_Renderer* renderer,
                                                           std::uint64_t index,
                                                           const CanvasView& canvas) {
    if (index >= m_slots.size()) m_slots.resize(std::size_t(index) + 1);
    Slot& slot = m_slots[std::size_t(index)];
    const auto upload = [&] {
        // A canvas whose pixels are shorter than its size would read past them.
        if (canvas.pixels.size() >= std::size_t(canvas.width) * canvas.height * 4) {
            SDL_UpdateTexture(slot.texture, nullptr, canvas.pixels.data(), int(canvas.width) * 4);
            ++m_uploads;
        }
        // Recorded even when the pixels were too short, so such a canvas is not retried every
        // frame until its version changes.
        slot.version = canvas.version;
    };
    if (slot.texture != nullptr && slot.width == canvas.width && slot.height == canvas.height) {
        if (slot.version != canvas.version) upload();
        return slot.texture;
    }
    // The new texture is made before the old one is destroyed, so a failed creation leaves the
    // slot as it was.
    SDL_Texture* texture = make_texture(renderer, SDL_TEXTUREACCESS_STREAMING, int(canvas.width),
                                        int(canvas.height), SDL_SCALEMODE_NEAREST);
    if (texture == nullptr) return std::unexpected("SDL_CreateTexture failed for a canvas");
    SDL_DestroyTexture(slot.texture);
    // A fresh slot starts at no_upload, so a canvas whose version is no_upload is never uploaded
    // and any other version is.
    slot = Slot{texture, canvas.width, canvas.height, Canvases::no_upload};
    if (canvas.version != no_upload) upload();
    return slot.texture;
}

// Draws the whole list as one stretch.
std::expected<void, std::string> draw_all(SDL_Renderer* renderer,
                                          std::span<SDL_Texture* const> textures,
                                          Canvases& canvases, const Scene* scene,
                                          const DrawList& list, double scale) {
    return draw_entries(renderer, textures, canvases, scene, list, scale);
}

std::expected<void, std::string> draw_entries(SDL_Renderer* renderer,
                                              std::span<SDL_Texture* const> textures,
                                              Canvases& canvases, const Scene* scene,
                                              std::span<const Draw> entries, double scale) {
    // Set once for all entries; fills rely on it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Draw& d : entries) {
        switch (d.kind) {
            case DrawKind::Fill: {
                SDL_SetRenderDrawColor(renderer, d.red, d.green, d.blue, d.alpha);
                const DeviceRect at = place(d, scale);
                const SDL_FRect rect{at.x, at.y, at.w, at.h};
                SDL_RenderFillRect(renderer, &rect);
                break;
            }
            case DrawKind::Sprite: {
                // Consistent scenes never name a missing image; skip one rather than crash.
                if (d.image >= textures.size() || textures[d.image] == nullptr) break;
                SDL_Texture* texture = textures[d.image];
                // Images are shared between entries, so each draw sets its own tint and alpha
                // instead of inheriting the previous entry's.
                SDL_SetTextureAlphaMod(texture, d.alpha);
                SDL_SetTextureColorMod(texture, d.red, d.green, d.blue);
                const SDL_FRect source{float(d.source.x), float(d.source.y), float(d.source.w),
                                       float(d.source.h)};
                const DeviceRect at = place(d, scale);
                const SDL_FRect dest{at.x, at.y, at.w, at.h};
                SDL_RenderTextureRotated(renderer, texture, &source, &dest, 0.0, nullptr,
                                         static_cast<SDL_FlipMode>(d.flip));
                break;
            }
            case DrawKind::Canvas: {
                // Scene::canvas takes a 32-bit index, so larger indices are skipped rather than
                // truncated onto another canvas.
                if (scene == nullptr || d.canvas > UINT32_MAX) break;
                auto canvas = scene->canvas(static_cast<std::uint32_t>(d.canvas));
                if (!canvas) break;
                auto texture = canvases.prepare(renderer, d.canvas, *canvas);
                // Unlike a missing image or canvas, a canvas whose texture cannot be made stops
                // the whole list with an error.
                if (!texture) return std::unexpected(texture.error());
                // Canvases carry no tint, and the texture may be drawn more than once, so both
                // mods are reset to neutral.
                SDL_SetTextureAlphaMod(*texture, 255);
                SDL_SetTextureColorMod(*texture, 255, 255, 255);
                const DeviceRect at = place(d, scale, canvas->width, canvas->height);
                const SDL_FRect dest{at.x, at.y, at.w, at.h};
                SDL_RenderTexture(renderer, *texture, nullptr, &dest);
                break;
            }
        }
    }
    return {};
}

// The band is filled in device pixels; the render scale is then raised so SDL's small debug font
// reads at the window's size, and text positions are in those scaled units.
void status_overlay(SDL_Renderer* renderer, std::string_view text, int output_width,
                    double scale) {
    const StatusBand band = status_band(text, float(output_width), scale);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, band.alpha);
    const SDL_FRect area{0, 0, band.width, band.height};
    SDL_RenderFillRect(renderer, &area);
    SDL_SetRenderScale(renderer, band.text_scale, band.text_scale);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    for (std::size_t i = 0; i < band.lines.size(); ++i)
        SDL_RenderDebugText(renderer, StatusBand::LEFT, StatusBand::line_top(i),
                            band.lines[i].c_str());
    // Restored so that what follows, the corners, is not drawn scaled.
    SDL_SetRenderScale(renderer, 1, 1);
}

Corners::~Corners() { release(); }

void Corners::release() {
    SDL_DestroyTexture(m_mask);
    m_mask = nullptr;
    m_radius = 0;
}

// Nothing happens for a radius below 1. The mask and points are rebuilt only when the radius
// changes or there is no mask; a failed creation is tried again on the next call.
void Corners::apply(SDL_Renderer* renderer, int radius, int output_width, int output_height) {
    if (radius < 1) return;
    if (m_mask == nullptr || m_radius != radius) {
        SDL_DestroyTexture(m_mask);
        m_mask = make_texture(renderer, SDL_TEXTUREACCESS_STATIC, radius, radius,
                              SDL_SCALEMODE_NEAREST);
        m_radius = radius;
        if (m_mask == nullptr) return;  // the corners stay square; nothing else suffers
        const auto pixels = corner_mask(radius);
        SDL_UpdateTexture(m_mask, nullptr, pixels.data(), radius * 4);
        // Keeps the window's pixels where the disc covers them and clears them elsewhere.
        m_cut_by_points = !SDL_SetTextureBlendMode(
            m_mask, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                               SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                               SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
        m_points.clear();
        if (m_cut_by_points)
            for (const CornerPixel& p : corner_cutouts(radius))
                m_points.push_back(SDL_FPoint{float(p.x), float(p.y)});
    }
    const float r = float(radius);
    if (m_cut_by_points) {
        // Fully transparent, written over whatever is there.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        std::vector<SDL_FPoint> at(m_points.size());
        for (const CornerPlacement& spot : corner_placements(radius, output_width, output_height)) {
            for (std::size_t i = 0; i < m_points.size(); ++i) {
                const float x = m_points[i].x, y = m_points[i].y;
                // Mirroring maps x to r - 1 - x within the corner. Example: radius 8, point x = 0
                // at a mirrored placement lands on spot.x + 7.
                at[i] = SDL_FPoint{float(spot.x) + (spot.mirror_x ? r - 1 - x : x),
                                   float(spot.y) + (spot.mirror_y ? r - 1 - y : y)};
            }
            SDL_RenderPoints(renderer, at.data(), int(at.size()));
        }
        // Puts back the blend mode the rest of this drawing works with.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    for (const CornerPlacement& spot : corner_placements(radius, output_width, output_height)) {
        const SDL_FRect dest{float(spot.x), float(spot.y), r, r};
        // The one top-left mask is flipped to fit each placement.
        const int flip = (spot.mirror_x ? SDL_FLIP_HORIZONTAL : 0) |
                         (spot.mirror_y ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderTextureRotated(renderer, m_mask, nullptr, &dest, 0.0, nullptr,
                                 static_cast<SDL_FlipMode>(flip));
    }
}

Frame::~Frame() { release(); }

// Destroys every texture, then invalidates, so whatever is shown next is drawn whole.
void Frame::release() {
    textures.clear();
    canvases.clear();
    m_corners.release();
    SDL_DestroyTexture(m_scene);
    SDL_DestroyTexture(m_offscreen);
    SDL_DestroyTexture(m_backdrop);
    m_scene = nullptr;
    m_offscreen = nullptr;
    m_backdrop = nullptr;
    invalidate();
}

// Each clear forces one kind of redraw: presenting, composing the full area, and rebuilding the
// backdrop.
void Frame::invalidate() {
    m_shown_valid = false;
    m_backdrop_entries.clear();
    m_composed.clear();
}

namespace {

// A render target of `size`, made again when the size changed.
std::expected<void, std::string> keep_target(SDL_Renderer* renderer, SDL_Texture*& target,
                                             Size& current, Size size) {
    if (target != nullptr && current == size) return {};
    SDL_DestroyTexture(target);
    target = make_texture(renderer, SDL_TEXTUREACCESS_TARGET, int(size.width), int(size.height),
                          SDL_SCALEMODE_NEAREST);
    current = size;
    if (target == nullptr)
        return std::unexpected("SDL_CreateTexture failed for the offscreen target");
    // Copied whole, alpha included, over what is below.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    return {};
}

void fill(SDL_Renderer* renderer, const MarkRect& r) {
    const SDL_FRect rect{float(r.x), float(r.y), float(r.w), float(r.h)};
    SDL_RenderFillRect(renderer, &rect);
}

// The translucent badge goes first, so the near-opaque bars are drawn over it.
void draw_pause_mark(SDL_Renderer* renderer, int width, int height, std::uint32_t pixels) {
    const PauseMark mark = pause_mark(width, height, pixels);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 120);
    for (const MarkRect& r : mark.badge) fill(renderer, r);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 230);
    for (const MarkRect& r : mark.bars) fill(renderer, r);
}

// A backdrop shorter than this is not worth a texture of its own.
constexpr std::size_t least_backdrop = 4;

}  // namespace

// Only SDL's software renderer is counted as keeping its pixels between presents.
bool keeps_pixels(SDL_Renderer* renderer) {
    const char* name = SDL_GetRendererName(renderer);
    return name != nullptr && std::string_view(name) == SDL_SOFTWARE_RENDERER;
}

// Draws at scale 1 into m_scene, with m_look.entries already built from `list` by render; the two
// are read index by index. The backdrop is usable only when it exists at this size and its entries
// begin this frame's entries.
std::expected<PixelArea, std::string> Frame::compose(SDL_Renderer* renderer, World& world,
                                                     const DrawList& list) {
    const Size size = world.scene().size();
    const std::vector<PlacedEntry>& entries = m_look.entries;
    std::size_t kept = m_backdrop_entries.size();
    bool have_backdrop = kept > 0 && m_backdrop != nullptr && m_backdrop_size == size &&
                         entries.size() >= kept &&
                         std::equal(m_backdrop_entries.begin(), m_backdrop_entries.end(),
                                    entries.begin());
    // What held still since the last frame becomes the backdrop when the old one no longer
    // fits, or when clearly more has settled.
    const std::size_t still = shared_prefix(entries, m_composed);
    // Only what changed since the last composed picture is drawn again, while the target still
    // holds that picture and its backdrop stayed.
    const bool target_kept = m_scene != nullptr && m_scene_size == size && !m_composed.empty();
    bool backdrop_redone = false;
    // Example: with kept = 10, still = 15 rebuilds the backdrop from 15 entries, since 15 > 10 +
    // 4, while still = 14 keeps the old one. Fewer than 4 still entries leave no backdrop, and the
    // scene starts from black.
    if (!have_backdrop || still > kept + least_backdrop) {
        m_backdrop_entries.clear();
        kept = 0;
        have_backdrop = false;
        if (still >= least_backdrop) {
            if (auto ok = keep_target(renderer, m_backdrop, m_backdrop_size, size); !ok)
                return std::unexpected(ok.error());
            SDL_SetRenderTarget(renderer, m_backdrop);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            auto drawn = draw_entries(renderer, textures.all(), canvases, &world.scene(),
                                      std::span<const Draw>(list).first(still), 1.0);
            SDL_SetRenderTarget(renderer, nullptr);
            if (!drawn) return std::unexpected(drawn.error());
            // Recorded only after a successful draw, so a failed backdrop is not taken as valid
            // next frame.
            m_backdrop_entries.assign(entries.begin(), entries.begin() + std::ptrdiff_t(still));
            kept = still;
            have_backdrop = true;
            ++m_backdrops;
        }
        backdrop_redone = true;
    }
    const auto width = std::int32_t(size.width), height = std::int32_t(size.height);
    // A new or resized target or a new backdrop means the whole scene is drawn again; otherwise
    // changed_area compares the last composed entries with these.
    const PixelArea area = target_kept && !backdrop_redone
                               ? changed_area(m_composed, entries, width, height)
                               : PixelArea{0, 0, width, height};
    // Cleared first, so an error below makes the next frame redraw the whole scene.
    m_composed.clear();  // until this picture is whole
    if (area.empty()) {
        m_composed = entries;  // the same picture: only what lies over it changed
        return area;
    }

    if (auto ok = keep_target(renderer, m_scene, m_scene_size, size); !ok)
        return std::unexpected(ok.error());
    SDL_SetRenderTarget(renderer, m_scene);
    const SDL_Rect clip{area.x, area.y, area.w, area.h};
    // The clip confines both the backdrop copy and the entries to the changed area.
    SDL_SetRenderClipRect(renderer, &clip);
    if (have_backdrop) {
        // The backdrop's blend mode is none, so the area takes its pixels, alpha included,
        // replacing what was there.
        SDL_RenderTexture(renderer, m_backdrop, nullptr, nullptr);
    } else {
        // Black, alpha included (a clear would ignore the clip).
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        const SDL_FRect fill{float(area.x), float(area.y), float(area.w), float(area.h)};
        SDL_RenderFillRect(renderer, &fill);
    }
    // Entries before `kept` live in the backdrop; everything after is drawn over it, clipped to
    // the area.
    auto drawn = draw_entries(renderer, textures.all(), canvases, &world.scene(),
                              std::span<const Draw>(list).subspan(kept), 1.0);
    // The clip and target are reset before the error is returned, so the renderer targets the
    // window either way.
    SDL_SetRenderClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    if (!drawn) return std::unexpected(drawn.error());
    m_composed = entries;
    return area;
}

std::expected<bool, std::string> Frame::render(SDL_Renderer* renderer,
                                               const FrameRequest& request, World& world,
                                               DrawList& list) {
    // Negative output sizes are treated as zero.
    const int out_w = std::max(request.output_width, 0);
    const int out_h = std::max(request.output_height, 0);
    const Size size = world.scene().size();
    const DevicePixels device = device_pixels(std::uint32_t(out_w), size);
    // Composed at the scene's own size: every position lands on a whole scene pixel.
    world.scene().set_device_pixels(1);
    // Notes start below the status band, never under it.
    world.set_covered_top(request.show_status
                              ? covered_rows(status_band(world.scene().status(), float(out_w),
                                                         device.pixels),
                                             device.pixels)
                              : 0);
    // The world fills `list` for this frame; the look and composition below both read it.
    world.draw(list);

    const Scene& scene = world.scene();
    // Gives the look each canvas's version and size, so changed canvas pixels make a different
    // look without comparing pixels.
    const CanvasStamps stamps = [&scene](std::uint64_t index) -> std::optional<CanvasStamp> {
        if (index > UINT32_MAX) return std::nullopt;
        const auto canvas = scene.canvas(std::uint32_t(index));
        if (!canvas) return std::nullopt;
        return CanvasStamp{canvas->version, canvas->width, canvas->height};
    };
    const Framing framing{out_w, out_h, corner_radius(request.pixel_density), device.pixels,
                          request.show_status, request.paused};
    look_of(m_look, list, 1.0, stamps, request.show_status ? scene.status() : std::string(),
            framing);
    // An identical look is neither drawn nor presented; the caller gets false.
    if (m_shown_valid && m_look == m_shown) return false;

    const auto composed = compose(renderer, world, list);
    if (!composed) return std::unexpected(composed.error());

    // A window that kept the last picture needs only the changed part copied again, when
    // nothing is drawn over the picture and the framing stayed.
    if (request.keeps_pixels && m_shown_valid && !device.offscreen && !request.show_status &&
        !request.paused && m_look.frame == m_shown.frame) {
        if (const PixelArea& a = *composed; !a.empty()) {
            const auto n = float(device.pixels);
            const SDL_FRect from{float(a.x), float(a.y), float(a.w), float(a.h)};
            const SDL_FRect to{float(a.x) * n, float(a.y) * n, float(a.w) * n, float(a.h) * n};
            SDL_SetTextureScaleMode(m_scene, SDL_SCALEMODE_NEAREST);
            SDL_RenderTexture(renderer, m_scene, &from, &to);
        }
        // Presents even when the area is empty, since the look differed in something outside the
        // scene picture.
        return present(renderer, framing);
    }

    // Scaled once to the window; what the picture does not cover is black. (The picture is
    // copied whole, alpha included, so a window it covers needs no clearing first.)
    const bool covered = device.offscreen || (std::int64_t(size.width) * device.pixels >= out_w &&
                                              std::int64_t(size.height) * device.pixels >= out_h);
    if (!covered) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    SDL_Texture* picture = m_scene;
    if (device.offscreen && device.pixels > 1) {
        // Whole scene pixels first, then the one linear stretch to the window.
        if (auto ok = keep_target(renderer, m_offscreen, m_offscreen_size, device.target); !ok)
            return std::unexpected(ok.error());
        SDL_SetRenderTarget(renderer, m_offscreen);
        SDL_RenderTexture(renderer, m_scene, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        picture = m_offscreen;
    } else if (m_offscreen != nullptr) {
        // The offscreen target is freed as soon as a frame does not use it.
        SDL_DestroyTexture(m_offscreen);
        m_offscreen = nullptr;
    }
    SDL_SetTextureScaleMode(picture, device.offscreen ? SDL_SCALEMODE_LINEAR : SDL_SCALEMODE_NEAREST);
    if (request.paused) SDL_SetTextureColorMod(picture, PAUSE_DIM, PAUSE_DIM, PAUSE_DIM);
    if (device.offscreen) {
        SDL_RenderTexture(renderer, picture, nullptr, nullptr);
    } else {
        // At a whole scale the picture is anchored top-left; any uncovered strip was cleared to
        // black above.
        const SDL_FRect whole{0, 0, float(size.width * device.pixels),
                              float(size.height * device.pixels)};
        SDL_RenderTexture(renderer, picture, nullptr, &whole);
    }
    // Restored because m_scene is reused next frame; a leftover dim or linear mode would change
    // later copies.
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureScaleMode(picture, SDL_SCALEMODE_NEAREST);
    // Drawn after the dimmed picture, so the mark itself is not dimmed.
    if (request.paused) draw_pause_mark(renderer, out_w, out_h, device.pixels);

    if (request.show_status) status_overlay(renderer, m_look.status, out_w, device.pixels);
    return present(renderer, framing);
}

// Corners are cut last, over the picture and overlays. The swap makes this look the one shown;
// m_look keeps the older look until the next look_of overwrites it.
bool Frame::present(SDL_Renderer* renderer, const Framing& framing) {
    m_corners.apply(renderer, framing.corner_radius, framing.output_width, framing.output_height);
    SDL_RenderPresent(renderer);
    std::swap(m_look, m_shown);
    m_shown_valid = true;
    ++m_presented;
    return true;
}

std::optional<IconPicture> scene_icon(const Scene& scene, const std::filesystem::path& assets) {
    auto request = scene.icon();
    if (!request) return std::nullopt;
    auto image = Image::load(assets / request->path);
    if (!image) return std::nullopt;
    // A rectangle outside the picture would read past it: such a request gives no icon.
    if (request->width == 0 || request->height == 0 ||
        std::uint64_t(request->x) + request->width > image->width ||
        std::uint64_t(request->y) + request->height > image->height)
        return std::nullopt;
    auto cut = image->crop(request->x, request->y, request->width, request->height);
    if (!cut) return std::nullopt;
    return IconPicture{std::move(cut->pixels), cut->width, cut->height};
}

IconPicture plain_icon() {
    // 16 × 16 pixels of 4 bytes, each 255: 1024 bytes of opaque white.
    return IconPicture{std::vector<std::uint8_t>(16 * 16 * 4, 255), 16, 16};
}

}  // namespace kumiro
