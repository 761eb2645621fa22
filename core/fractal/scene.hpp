/*
 * Presents the fractal rooms through the `Scene` interface. Almost every override forwards to the
 * one `Fractals` value the scene owns. The remaining overrides, the drawing, canvases, hover test,
 * menu, icon and guide, are defined alongside the font-loading `open`.
 */
#pragma once
// The fractal rooms as a scene: "Fractals", key "fractals".
#include <cstdint>
#include <expected>
#include <memory>
#include <string>

#include "core/fractal/fractal.hpp"
#include "core/scene.hpp"

namespace kumiro {

class FractalsScene final : public Scene {
public:
    // Fails with the loader's or the font parser's message when the font cannot be loaded.
    static std::expected<std::unique_ptr<Scene>, std::string> open(const Loader& loader,
                                                                   std::uint64_t seed);
    explicit FractalsScene(Fractals state) : m_state(std::move(state)) {}

    std::vector<std::string> images() const override;
    Size size() const override { return {screen_width, screen_height}; }
    void set_device_pixels(double pixels) override;
    // The fractal rooms ignore the time of day.
    void set_hour(double) override {}
    void set_density(std::uint32_t level) override { m_state.set_density(level); }
    void input(const Input& event) override { m_state.input(event); }
    void update(double seconds) override { m_state.update(seconds); }
    void draw(DrawList& list) override;
    std::optional<CanvasView> canvas(std::uint32_t index) const override;
    std::string status() const override { return m_state.status(); }
    bool has_character(double x, double y) const override;
    bool wants_full_frame_rate() const override { return m_state.wants_full_frame_rate(); }
    bool calm() const override { return m_state.calm(); }
    // The calm rate is a fixed constant for the fractal rooms rather than read from the state.
    double calm_rate() const override { return fractal_calm_rate; }
    double longest_step() const override { return longest_update; }
    std::vector<Action> actions() const override;
    void act(std::string_view key) override { m_state.act(key); }
    std::optional<IconRequest> icon() const override;
    std::string guide() const override;

    // Gives callers direct access to the state, bypassing the scene interface.
    [[nodiscard]] Fractals& state() { return m_state; }
    [[nodiscard]] const Fractals& state() const { return m_state; }

private:
    Fractals m_state;
};

// The hint shown for a while after the pointer comes in.
std::string_view room_hint(Room room);

}  // namespace kumiro
