// The host's message-box program: a box with a title and two text lines, answered by the
// user. Until the panel library brings windows a box is written to standard error (title,
// then both lines exactly as passed, then the answer) and answered as a user would answer it
// unattended: 1 (OK) for an information box, 2 (No) for a question. For tests,
// VURO_MSGBOX_ANSWERS names a file of answers, one a line, taken by the boxes in turn; a
// line that is not a number, or the end of the file, leaves that box its unattended answer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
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
    MessageBoxes(std::ostream& display, std::vector<std::optional<std::int32_t>> answers);
    // Standard error, with the answers that VURO_MSGBOX_ANSWERS names.
    static MessageBoxes from_environment();
    // The answers of a file (a missing file gives none).
    static std::vector<std::optional<std::int32_t>> read_answers(const std::filesystem::path& path);

    // Shows the box and returns the answer.
    std::int32_t show(const Box& box);

  private:
    std::ostream* m_display;
    std::vector<std::optional<std::int32_t>> m_answers;
    std::size_t m_next = 0;
};

} // namespace vuro::msgbox
