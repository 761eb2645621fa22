/*
 * Hands out the welcome notes one per call to next, each held back until the notes have been quiet
 * for m_wait seconds.
 */
#include "app/rules/welcome.hpp"

namespace kumiro {

Welcome::Welcome(bool first_start, double now)
    : m_next(first_start ? 0 : WELCOME_NOTES.size()), m_quiet_since(now) {}

std::optional<std::string_view> Welcome::next(double now, std::string_view scene, bool quiet) {
    if (done()) return std::nullopt;
    if (!quiet) {
        m_quiet_since.reset();
        return std::nullopt;
    }
    // A quiet call after a noisy one restarts the clock; the first note waits 2.5 s, later ones 1
    // s.
    if (!m_quiet_since) m_quiet_since = now;
    if (now - *m_quiet_since < m_wait) return std::nullopt;
    while (!done()) {
        const WelcomeNote& note = WELCOME_NOTES[m_next++];
        if (note.scene.empty() || note.scene == scene) {
            m_quiet_since.reset();
            m_wait = WELCOME_PAUSE;
            return note.text;
        }
    }
    return std::nullopt;
}

}  // namespace kumiro
