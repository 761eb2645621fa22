#pragma once
// A scene that does nothing and shows nothing, for tests of what hosts a scene: a test's
// own scene overrides only what it records or answers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene.hpp"

namespace kumiro::support {

class InertScene : public Scene {
public:
    std::vector<std::string> images() const override { return {}; }
    Size size() const override { return {}; }
    void set_device_pixels(double) override {}
    void set_hour(double) override {}
    void set_density(std::uint32_t) override {}
    void input(const Input&) override {}
    void update(double) override {}
    void draw(DrawList& list) override { list.clear(); }
    std::string status() const override { return {}; }
    bool has_character(double, double) const override { return false; }
    bool wants_full_frame_rate() const override { return false; }
    std::vector<Action> actions() const override { return {}; }
    void act(std::string_view) override {}
    std::optional<IconRequest> icon() const override { return std::nullopt; }
    std::string guide() const override { return {}; }
};

}  // namespace kumiro::support
