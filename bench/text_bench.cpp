#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/text.hpp"

namespace {

// A font of printable ASCII, 5 pixels wide and 9 high, built here so the figure does not
// depend on the art.
kumiro::Font ascii_font() {
    std::string json = R"({"height": 9, "glyphs": {)";
    for (char c = ' '; c <= '~'; ++c) {
        if (c != ' ') json += ',';
        std::string key(1, c);
        if (c == '"' || c == '\\') key = std::string("\\") + c;
        json += "\"" + key + "\": [" + std::to_string((c - ' ') * 6) + ", 0, 5]";
    }
    json += "}}";
    auto font = kumiro::Font::from_json(json, 3);
    if (!font) {
        std::fprintf(stderr, "%s\n", font.error().c_str());
        std::abort();
    }
    return std::move(*font);
}

void Font_draw_line(benchmark::State& state) {
    const kumiro::Font font = ascii_font();
    const std::string line = "Here comes Mochi! She brought a leaf. :)";  // 40 characters
    kumiro::DrawList list;
    list.reserve(64);
    for (auto _ : state) {
        list.clear();
        benchmark::DoNotOptimize(font.draw(list, line, kumiro::rgb(255, 246, 226), 255, 10.5, 4));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(line.size()));
}
BENCHMARK(Font_draw_line)->Name("Font::draw/40 characters");

void Font_width_line(benchmark::State& state) {
    const kumiro::Font font = ascii_font();
    const std::string line = "Here comes Mochi! She brought a leaf. :)";
    for (auto _ : state) benchmark::DoNotOptimize(font.width(line));
}
BENCHMARK(Font_width_line)->Name("Font::width/40 characters");

}  // namespace
