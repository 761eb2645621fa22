#pragma once
// The hand-over between the platform's menu callbacks (which may run on another thread) and
// the main loop: the callbacks append commands and read the current scale steps; the loop
// drains the commands once per pass. Each list has its own mutex.
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "app/rules/command.hpp"

namespace kumiro {

class CommandQueue {
public:
    void push(const Command& command);
    // Everything queued so far, in arrival order; the queue is left empty.
    std::vector<Command> take();

private:
    std::mutex m_mutex;
    std::vector<Command> m_commands;
};

// A copy of the scale steps the menu was last built with: entry code 100 + i means step i.
class ScaleList {
public:
    void set(std::vector<float> steps);
    std::optional<float> at(std::size_t index) const;
    std::vector<float> steps() const;

private:
    mutable std::mutex m_mutex;
    std::vector<float> m_steps;
};

// The process-wide pair the menu callbacks use (they receive only the entry's code).
CommandQueue& menu_commands();
ScaleList& menu_scales();

// What a menu entry's code asks for, or none for a code without a command (a separator's 0,
// or a size entry beyond the current steps).
std::optional<Command> command_for_code(std::uint32_t code, const ScaleList& scales);

// The callback of every menu entry: turn the code into a command and queue it.
void on_click(std::uint32_t code, const ScaleList& scales, CommandQueue& queue);
// The same on the process-wide pair; this is what SDL's tray callback calls.
void on_click(std::uint32_t code);

}  // namespace kumiro
