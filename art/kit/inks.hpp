#pragma once
// Hands out palette indices as colours are first used, so a drawing in a single palette can
// name its colours directly:
//
//   Inks ink;
//   rect(c, 0, 0, 4, 4, ink(0xe8903a));   // the first use of a colour gives it an index
//   write_sheet(assets, plan, packed, {ink.palette("cat")});
#include <cstdint>
#include <string>
#include <vector>

#include "art/kit/colour.hpp"

namespace kumiro::art {

class Inks {
public:
    Inks() { m_colours.push_back(Rgba{}); }
    std::uint8_t operator()(Rgba c) {
        for (std::size_t i = 1; i < m_colours.size(); ++i) {
            if (m_colours[i] == c) return std::uint8_t(i);
        }
        m_colours.push_back(c);
        return std::uint8_t(m_colours.size() - 1);
    }
    std::uint8_t operator()(std::uint32_t rgb) { return (*this)(hex(rgb)); }
    // The colour an index stands for (transparent for 0 or an unknown index).
    [[nodiscard]] Rgba colour(std::uint8_t index) const {
        return index < m_colours.size() ? m_colours[index] : Rgba{};
    }
    [[nodiscard]] std::size_t size() const { return m_colours.size(); }
    [[nodiscard]] Palette palette(std::string name) const { return {std::move(name), m_colours}; }

private:
    std::vector<Rgba> m_colours;
};

}  // namespace kumiro::art
