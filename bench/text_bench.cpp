/*
 * Times the text code: drawing and measuring a 40-character ASCII line with a font generated in
 * code, parsing the shipped font's JSON, and drawing and measuring both a kana line and the ASCII
 * line with the shipped font. The draw benchmarks reuse one reserved DrawList, cleared each pass,
 * and ClobberMemory keeps the pushed entries from being dropped as unused. A font that fails to
 * load aborts the run, since none of the figures mean anything without it.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/text.hpp"

namespace {

// A font of printable ASCII, 5 pixels wide and 9 high, built here so the figure does not
// depend on the art.
kumiro::Font ascii_font() {
    std::string json = R"({"height": 9, "glyphs": {)";
    for (char c = ' '; c <= '~'; ++c) {
        // A comma goes before every entry but the first, which is the space.
        if (c != ' ') json += ',';
        std::string key(1, c);
        if (c == '"' || c == '\\') key = std::string("\\") + c;
        // Each printable character gets [x, 0, 5] with x stepping 6 per character from the space,
        // so '!' is at 6 and '~' at 564; the quote and backslash keys are escaped to stay valid
        // JSON.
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
    // line.size() counts bytes, which here equals characters because the line is plain ASCII.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(line.size()));
}
BENCHMARK(Font_draw_line)->Name("Font::draw/40 characters");

void Font_width_line(benchmark::State& state) {
    const kumiro::Font font = ascii_font();
    const std::string line = "Here comes Mochi! She brought a leaf. :)";
    for (auto _ : state) benchmark::DoNotOptimize(font.width(line));
}
BENCHMARK(Font_width_line)->Name("Font::width/40 characters");

// The font artgen ships: ASCII, accents, Greek, Cyrillic, kana and some six thousand kanji.
std::string shipped_font_json() {
    // The stream is not checked: a file that will not open just gives an empty string to parse.
    std::ifstream in(std::string(KUMIRO_ASSETS) + "/sprites/font.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

kumiro::Font shipped_font() {
    auto font = kumiro::Font::from_json(shipped_font_json(), 3);
    if (!font) {
        std::fprintf(stderr, "the shipped font: %s\n", font.error().c_str());
        std::abort();
    }
    return std::move(*font);
}

// Forty characters of kana, as a friend's name and a note about her might run.
const std::string kana_line =
    "\u3086\u306a\u3068\u3055\u304f\u3089\u3068\u3053\u306f\u308b\u306f\u306d\u3053\u304c"
    "\u3059\u304d\u3067\u3059\u3002\u3042\u3057\u305f\u3082\u307e\u305f\u3042\u3048\u308b"
    "\u304b\u306a\u30e6\u30ca\u30b5\u30af\u30e9\u30b3\u30cf\u30eb\u30cd\u30b3";

void Font_shipped_construction(benchmark::State& state) {
    // Read once, outside the loop, so only parsing is timed; bytes per second come from the JSON's
    // size.
    const std::string json = shipped_font_json();
    for (auto _ : state) {
        auto font = kumiro::Font::from_json(json, 3);
        benchmark::DoNotOptimize(font);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(json.size()));
}
BENCHMARK(Font_shipped_construction)->Name("Font::from_json/shipped font")->Unit(benchmark::kMillisecond);

void Font_draw_kana(benchmark::State& state) {
    const kumiro::Font font = shipped_font();
    kumiro::DrawList list;
    list.reserve(64);
    for (auto _ : state) {
        list.clear();
        benchmark::DoNotOptimize(
            font.draw(list, kana_line, kumiro::rgb(255, 246, 226), 255, 10.5, 4));
        benchmark::ClobberMemory();
    }
    // Forty is written out because each kana here takes three UTF-8 bytes, so size() would report
    // 120.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 40);
}
BENCHMARK(Font_draw_kana)->Name("Font::draw/40 kana (shipped font)");

void Font_width_kana(benchmark::State& state) {
    const kumiro::Font font = shipped_font();
    for (auto _ : state) benchmark::DoNotOptimize(font.width(kana_line));
}
BENCHMARK(Font_width_kana)->Name("Font::width/40 kana (shipped font)");

void Font_draw_ascii_shipped(benchmark::State& state) {
    const kumiro::Font font = shipped_font();
    const std::string line = "Here comes Mochi! She brought a leaf. :)";
    kumiro::DrawList list;
    list.reserve(64);
    for (auto _ : state) {
        list.clear();
        benchmark::DoNotOptimize(font.draw(list, line, kumiro::rgb(255, 246, 226), 255, 10.5, 4));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Font_draw_ascii_shipped)->Name("Font::draw/40 characters (shipped font)");

}  // namespace
