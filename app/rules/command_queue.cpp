/*
 * Turns menu entry codes into commands and carries them to the main loop. A click is decoded by
 * command_for_code against the current scale steps and, when it names a command, appended under
 * the queue's mutex; the loop later takes the whole batch at once. Both process-wide objects are
 * function-local statics, created on first use.
 */
#include "app/rules/command_queue.hpp"

#include <utility>

#include "app/rules/menu_codes.hpp"

namespace kumiro {

void CommandQueue::push(const Command& command) {
    const std::lock_guard lock(m_mutex);
    m_commands.push_back(command);
}

std::vector<Command> CommandQueue::take() {
    const std::lock_guard lock(m_mutex);
    // Swapping in an empty vector hands back the batch and empties the queue in one step under the
    // lock, so a push that races with take lands in either this batch or the next one.
    return std::exchange(m_commands, {});
}

void ScaleList::set(std::vector<float> steps) {
    const std::lock_guard lock(m_mutex);
    m_steps = std::move(steps);
}

std::optional<float> ScaleList::at(std::size_t index) const {
    const std::lock_guard lock(m_mutex);
    // An index past the list gives none, so a size entry from a menu built with more steps than
    // are now stored produces no command.
    if (index >= m_steps.size()) return std::nullopt;
    return m_steps[index];
}

std::vector<float> ScaleList::steps() const {
    const std::lock_guard lock(m_mutex);
    // Returns a copy, so the caller reads the steps without holding the lock.
    return m_steps;
}

CommandQueue& menu_commands() {
    static CommandQueue queue;
    return queue;
}

ScaleList& menu_scales() {
    static ScaleList scales;
    return scales;
}

std::optional<Command> command_for_code(std::uint32_t code, const ScaleList& scales) {
    switch (code) {
        case code::PANNING:
            return plain(CommandKind::Panning);
        case code::PAUSE:
            return plain(CommandKind::Pause);
        case code::STATUS:
            return plain(CommandKind::Status);
        case code::QUIT:
            return plain(CommandKind::Quit);
        case code::CHEAT_SHEET:
            return plain(CommandKind::CheatSheet);
        case code::ALBUM:
            return plain(CommandKind::Album);
        case code::CALL_FRIEND:
            return plain(CommandKind::CallFriend);
        case code::NEXT_SCENE:
            return plain(CommandKind::NextScene);
        default:
            break;
    }
    // Codes without a fixed meaning split into their hundreds and the remainder: 105 gives base
    // 100 and index 5, the sixth scale step. An index can therefore never exceed 99.
    const std::uint32_t base = code / 100 * 100;
    const std::uint32_t index = code % 100;
    switch (base) {
        case code::SCALE: {
            const auto scale = scales.at(index);
            if (!scale) return std::nullopt;
            return scale_command(*scale);
        }
        case code::TIME:
            return indexed(CommandKind::Time, index);
        case code::PEOPLE:
            return indexed(CommandKind::People, index);
        case code::ACTION:
            return indexed(CommandKind::Action, index);
        case code::SCENE:
            return indexed(CommandKind::Scene, index);
        case code::ROTATE:
            return indexed(CommandKind::Rotate, index);
        default:
            return std::nullopt;
    }
}

void on_click(std::uint32_t code, const ScaleList& scales, CommandQueue& queue) {
    if (const auto command = command_for_code(code, scales)) queue.push(*command);
}

void on_click(std::uint32_t code) {
    on_click(code, menu_scales(), menu_commands());
}

}  // namespace kumiro
