// Turns Unicode's UnicodeData.txt into the compact table of letters, marks and digits that
// the core looks characters up in (core/unicode.cpp includes the output).
//   kumiro-letter-table <UnicodeData.txt> <output.inc>
// Adjacent code points of the same kind become one range; code points that are not assigned
// stay out, so a character Unicode has not given out yet is never a letter.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Kind { Other, Letter, Mark, Digit };

Kind kind_of(const std::string& category) {
    if (category.empty()) return Kind::Other;
    if (category[0] == 'L') return Kind::Letter;
    if (category[0] == 'M') return Kind::Mark;
    if (category == "Nd") return Kind::Digit;
    return Kind::Other;
}

const char* name_of(Kind k) {
    switch (k) {
        case Kind::Letter: return "CharKind::Letter";
        case Kind::Mark: return "CharKind::Mark";
        case Kind::Digit: return "CharKind::Digit";
        case Kind::Other: break;
    }
    return "CharKind::Other";
}

struct Range {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    Kind kind = Kind::Other;
};

void add(std::vector<Range>& ranges, std::uint32_t first, std::uint32_t last, Kind kind) {
    if (kind == Kind::Other) return;
    if (!ranges.empty() && ranges.back().kind == kind && ranges.back().last + 1 == first)
        ranges.back().last = last;
    else
        ranges.push_back(Range{first, last, kind});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kumiro-letter-table UnicodeData.txt output.inc\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "kumiro-letter-table: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<Range> ranges;
    std::string line;
    std::uint32_t range_start = 0;
    bool in_range = false;
    std::size_t lines = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream ss(line);
        for (std::string f; std::getline(ss, f, ';');) fields.push_back(f);
        if (fields.size() < 3) continue;
        const auto code = std::uint32_t(std::stoul(fields[0], nullptr, 16));
        const std::string& name = fields[1];
        const Kind kind = kind_of(fields[2]);
        ++lines;
        // Large blocks (ideographs, syllables) are given as a first and a last line.
        if (name.ends_with(", First>")) {
            range_start = code;
            in_range = true;
            continue;
        }
        if (in_range && name.ends_with(", Last>")) {
            add(ranges, range_start, code, kind);
            in_range = false;
            continue;
        }
        add(ranges, code, code, kind);
    }
    if (lines < 1000) {
        std::cerr << "kumiro-letter-table: " << argv[1] << " does not look like UnicodeData.txt\n";
        return 1;
    }
    std::ofstream out(argv[2]);
    out << "// Made by kumiro-letter-table from UnicodeData.txt; do not edit.\n";
    for (const Range& r : ranges) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "{0x%05X, 0x%05X, %s},\n", unsigned(r.first),
                      unsigned(r.last), name_of(r.kind));
        out << buffer;
    }
    if (!out) {
        std::cerr << "kumiro-letter-table: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
