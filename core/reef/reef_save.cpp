// The reef's saved file: its circle of friends and how fond the octopus is of the user.
//   {"circle": {"friends": [...], "next_id": 0}, "octopus_fondness": 12.5}
// A file that does not read leaves the reef as it is: a fresh start, never a crash.
#include <cmath>

#include "core/json.hpp"
#include "core/reef/reef.hpp"

namespace kumiro::reef {

std::optional<std::string> Reef::save() const {
    OrderedJson out = OrderedJson::object();
    out["circle"] = circle_json(m_bonds.circle);
    if (std::isfinite(m_octopus.fondness)) out["octopus_fondness"] = m_octopus.fondness;
    else out["octopus_fondness"] = nullptr;
    return out.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool Reef::restore(std::string_view text) {
    const auto parsed = parse_json(text);
    if (!parsed || !parsed->is_object()) return true;
    bool damaged = false;

    if (const auto circle = parsed->find("circle"); circle == parsed->end()) {
        damaged = true;
    } else {
        Circle read;
        if (read_value(*circle, read)) m_bonds.circle = std::move(read);
        else damaged = true;
    }

    // Fondness only ever grows from 0: anything else in the file is not hers.
    if (const auto fondness = parsed->find("octopus_fondness"); fondness != parsed->end()) {
        if (fondness->is_number() && std::isfinite(fondness->get<double>()) &&
            fondness->get<double>() >= 0)
            m_octopus.fondness = fondness->get<double>();
        else if (!fondness->is_null())  // null is how a fondness that was not a number is kept
            damaged = true;
    }
    return damaged;
}

}  // namespace kumiro::reef
