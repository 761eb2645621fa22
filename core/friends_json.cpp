// The circle on disk: its JSON form, and saving and restoring a scene's friendship state.
// Restoring keeps every friend that reads, so one damaged entry never costs the others (the
// next autosave would otherwise overwrite the whole circle with an empty one).
#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <set>
#include <span>

#include "core/friends.hpp"
#include "core/json_text.hpp"

namespace kumiro {

OrderedJson met_json(const Met& met) {
    OrderedJson out = OrderedJson::object();
    out["day"] = met.day;
    out["weekday"] = met.weekday;
    out["hour"] = met.hour;
    return out;
}

namespace {

std::string compact(const OrderedJson& value) {
    // A name cut from bad bytes must not stop the save: such bytes are written as U+FFFD.
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string friend_text(const Friend& friend_) {
    OrderedJson out = OrderedJson::object();
    out["id"] = friend_.id;
    out["name"] = friend_.name;
    out["what"] = friend_.what;
    out["met"] = met_json(friend_.met);
    out["closeness"] = friend_.closeness;
    out["facts"] = friend_.facts;
    if (friend_.kept_look.empty()) {
        out["look"] = friend_.look;
        return compact(out);
    }
    std::string text = compact(out);
    text.pop_back();  // the closing brace: the look goes last, as it was stored
    text += R"(,"look":)";
    text += friend_.kept_look;
    text += '}';
    return text;
}

}  // namespace

std::string circle_text(const Circle& circle) {
    std::string out = R"({"friends":[)";
    for (std::size_t i = 0; i < circle.friends.size(); ++i) {
        if (i > 0) out += ',';
        out += friend_text(circle.friends[i]);
    }
    out += R"(],"next_id":)";
    out += std::to_string(circle.next_id);
    out += '}';
    return out;
}

Checked read_value(const Json& v, Met& out) {
    return read_record(v, "struct Met", required("day", out.day), required("weekday", out.weekday),
                       required("hour", out.hour));
}

Checked read_value(const Json& v, Friend& out) {
    const Checked ok =
        read_record(v, "struct Friend", required("id", out.id), required("name", out.name),
                    required("what", out.what), required("met", out.met),
                    required("closeness", out.closeness), required("facts", out.facts));
    if (!ok) return ok;
    const auto look = v.find("look");
    if (look == v.end()) return std::unexpected(FieldError{"missing field `look`", &v});
    out.look = OrderedJson(*look);
    return {};
}

Checked read_value(const Json& v, Circle& out) {
    return read_record(v, "struct Circle", required("friends", out.friends),
                       required("next_id", out.next_id));
}

// ---- saving --------------------------------------------------------------------------------

std::string save(const Friendly& scene) {
    OrderedJson more = OrderedJson::object();
    scene.save_more(more);
    std::string out = R"({"circle":)" + circle_text(scene.bonds().circle);
    for (auto it = more.begin(); it != more.end(); ++it) {
        if (it.key() == "circle") continue;  // the circle is written once, first
        out += ',';
        out += compact(OrderedJson(it.key()));
        out += ':';
        out += compact(it.value());
    }
    out += '}';
    return out;
}

// ---- restoring -----------------------------------------------------------------------------

namespace {

// Parses the saved text keeping the key order (the scenes' looks are written in an order of
// their own, and are kept untouched). An object with a repeated key cannot be trusted. Inside
// the document it reads as null: a friend whose own record repeats a key is dropped and the
// rest still reads (a look that repeats one is kept as text instead, see `kept_look_text`).
// Among the document's own keys only the repeated key is left out, so a scene's own value
// written twice costs no friend.
std::optional<OrderedJson> parse_saved(std::string_view text, std::vector<std::string>& problems) {
    if (text.size() > max_json_bytes) {
        problems.emplace_back("the saved text is too large");
        return std::nullopt;
    }
    struct Open {
        std::set<std::string> keys;
        std::vector<std::string> repeated;
    };
    std::vector<Open> open;
    bool too_deep = false;
    const auto callback = [&](int depth, OrderedJson::parse_event_t event, OrderedJson& parsed) {
        using Event = OrderedJson::parse_event_t;
        switch (event) {
            case Event::object_start:
                open.emplace_back();
                [[fallthrough]];
            case Event::array_start:
                if (static_cast<std::size_t>(depth) >= max_json_depth) too_deep = true;
                return !too_deep;
            case Event::key:
                if (!open.empty() && !open.back().keys.insert(parsed.get<std::string>()).second) {
                    open.back().repeated.push_back(parsed.get<std::string>());
                    problems.push_back(
                        fmt::format("duplicate field `{}`", parsed.get<std::string>()));
                }
                return true;
            case Event::object_end:
                if (!open.empty()) {
                    const std::vector<std::string>& repeated = open.back().repeated;
                    if (open.size() == 1) {
                        for (const std::string& key : repeated) parsed.erase(key);
                    } else if (!repeated.empty()) {
                        parsed = nullptr;
                    }
                    open.pop_back();
                }
                return true;
            default:
                return true;
        }
    };
    try {
        OrderedJson doc = OrderedJson::parse(text.begin(), text.end(), callback, false);
        if (too_deep) {
            problems.emplace_back("recursion limit exceeded");
            return std::nullopt;
        }
        if (doc.is_discarded()) {
            auto strict = parse_json(text);
            problems.push_back(strict ? std::string("the saved text is not JSON")
                                      : std::move(strict.error()));
            return std::nullopt;
        }
        return doc;
    } catch (const std::exception& ex) {
        problems.emplace_back(ex.what());
        return std::nullopt;
    }
}

// The stored text of each friend's record in the saved text, in order (as far as it can be
// found).
std::vector<std::string_view> friend_texts(std::string_view text) {
    const auto circle = member_text(text, "circle");
    if (!circle) return {};
    const auto friends = member_text(*circle, "friends");
    if (!friends) return {};
    return element_texts(*friends);
}

// The look of a friend's stored record, when it cannot be read: an object in it repeats a
// key, so its parsed form has lost something.
std::optional<std::string> kept_look_text(std::string_view friend_text) {
    const auto look = member_text(friend_text, "look");
    if (!look) return std::nullopt;
    std::vector<std::string> problems;
    parse_saved(*look, problems);
    if (problems.empty()) return std::nullopt;
    return std::string(*look);
}

// The friends that read, in their order; nothing when there is no circle to speak of.
// `stored` holds each friend's record as the saved text has it.
std::optional<Circle> read_saved_circle(const OrderedJson& saved,
                                        std::span<const std::string_view> stored,
                                        RestoreReport& report) {
    const auto complain = [&](std::string text) { report.problems.push_back(std::move(text)); };
    if (!saved.is_object()) {
        complain(fmt::format("circle: {}", invalid_type(Json(saved), "struct Circle").message));
        return std::nullopt;
    }
    const auto friends = saved.find("friends");
    if (friends == saved.end()) {
        complain("circle: missing field `friends`");
        return std::nullopt;
    }
    if (!friends->is_array()) {
        complain(
            fmt::format("circle: friends: {}", invalid_type(Json(*friends), "a sequence").message));
        return std::nullopt;
    }

    Circle circle;
    if (const auto next = saved.find("next_id"); next == saved.end()) {
        complain("circle: missing field `next_id`");
    } else if (auto ok = read_value(Json(*next), circle.next_id); !ok) {
        complain(fmt::format("circle: next_id: {}", ok.error().message));
    }

    for (std::size_t i = 0; i < friends->size(); ++i) {
        const OrderedJson& entry = (*friends)[i];
        const Json plain(entry);
        Friend f;
        auto ok = read_value(plain, f);
        if (!ok) {
            complain(fmt::format("friend {}: {}", i, ok.error().message));
            ++report.dropped;
            // The id of a friend that could not be kept is still never handed out again.
            std::uint64_t id = 0;
            if (plain.is_object())
                if (const auto at = plain.find("id"); at != plain.end() && read_value(*at, id))
                    circle.next_id = std::max(circle.next_id, id);
            continue;
        }
        if (find_friend(circle, f.id) != nullptr) {
            complain(fmt::format("friend {}: the id {} is already taken", i, f.id));
            ++report.dropped;
            continue;
        }
        if (circle.friends.size() >= max_friends) {
            complain(fmt::format("friend {}: a circle holds at most {}", i, max_friends));
            ++report.dropped;
            circle.next_id = std::max(circle.next_id, f.id);
            continue;
        }
        f.look = entry.at("look");
        if (i < stored.size()) {
            if (auto kept = kept_look_text(stored[i])) {
                // The friend stays, and so does the look, untouched, until it is mended.
                f.look = nullptr;
                f.kept_look = std::move(*kept);
                complain(fmt::format("friend {}: the look does not read; it is kept as it was", i));
            }
        }
        circle.friends.push_back(std::move(f));
    }
    return circle;
}

}  // namespace

RestoreReport restore(Friendly& scene, std::string_view text) {
    RestoreReport report;
    const std::optional<OrderedJson> saved = parse_saved(text, report.problems);
    report.parsed = saved.has_value();
    // A text that is not JSON still lets the scene settle its characters with the circle as
    // it is (the scene's keys simply read as absent).
    Json plain = saved ? Json(*saved) : Json(nullptr);

    std::optional<Circle> circle;
    if (!saved) {
        // Already described by the parser.
    } else if (!saved->is_object()) {
        report.problems.push_back(
            fmt::format("the saved text is {}, not a map", unexpected_kind(plain)));
    } else if (const auto it = saved->find("circle"); it == saved->end()) {
        report.problems.emplace_back("missing field `circle`");
    } else {
        circle = read_saved_circle(*it, friend_texts(text), report);
    }

    if (circle) {
        Bonds& bonds = scene.bonds();
        for (const Presence& p : scene.present())
            if (find_friend(*circle, p.friend_id) == nullptr) scene.unlink(p.who);
        bonds.circle = std::move(*circle);
        std::erase_if(bonds.greeted, [&](const auto& entry) {
            return find_friend(bonds.circle, entry.first) == nullptr;
        });
        if (bonds.last_friend && find_friend(bonds.circle, *bonds.last_friend) == nullptr)
            bonds.last_friend.reset();
        report.circle_read = true;
    }
    scene.restored(plain);
    return report;
}

}  // namespace kumiro
