// The host's message-box program: a box with a title and two text lines, answered by the
// user, shown through the run's window toolkit: a modal window, a script's answer, or (no
// windows) written to standard error (title, both lines as passed, the answer) and answered
// as a user would answer it unattended: 1 (OK) for an information box, 2 (No) for a
// question. For tests, VURO_MSGBOX_ANSWERS names a file of answers, one a line, taken by the
// boxes in turn without showing them (they are written as without windows); a line that is
// not a number, or the end of the file, leaves that box to the toolkit.
#pragma once

#include "platform/ui/toolkit.hpp"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vuro::msgbox {

inline constexpr std::int32_t k_ok = 1;
inline constexpr std::int32_t k_yes = 1;
inline constexpr std::int32_t k_no = 2;

// Codes of the first three arguments. A box with any button code but "Y" is an information box.
inline constexpr char k_two_lines = '2';
inline constexpr char k_information_buttons = 'I';
inline constexpr char k_yes_no_buttons = 'Y';
inline constexpr char k_information_icon = 'C';
inline constexpr char k_question_icon = 'Q';
inline constexpr char k_file_error_icon = 'B';

// The six arguments of the host's message-box program.
struct Box {
    char line_count = '2';
    char buttons = 'I';
    char icon = 'C';
    std::string_view title;
    std::string_view line_1;
    std::string_view line_2;
};

class MessageBoxes {
  public:
    // Boxes through the toolkit; boxes answered from `answers` are written to `display`.
    MessageBoxes(std::shared_ptr<ui::Toolkit> toolkit, std::ostream& display,
                 std::vector<std::optional<std::int32_t>> answers);
    // Without windows: every box written to `display`.
    MessageBoxes(std::ostream& display, std::vector<std::optional<std::int32_t>> answers);
    // Through the toolkit, with the answers that VURO_MSGBOX_ANSWERS names.
    static MessageBoxes from_environment(std::shared_ptr<ui::Toolkit> toolkit);
    // The answers of a file (a missing file gives none).
    static std::vector<std::optional<std::int32_t>> read_answers(const std::filesystem::path& path);

    // Shows the box and returns the answer.
    std::int32_t show(const Box& box);

    // The box as the toolkit shows it: its lines as Windows-1252 text.
    static ui::BoxSpec box_spec(const Box& box);

  private:
    std::shared_ptr<ui::Toolkit> m_toolkit;
    std::ostream* m_display;
    std::vector<std::optional<std::int32_t>> m_answers;
    std::size_t m_next = 0;
};

} // namespace vuro::msgbox
