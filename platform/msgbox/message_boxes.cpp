/*
 * Answers message boxes from a prepared list first and otherwise through the window toolkit. Both
 * ways use the same converted specification, so a scripted box is written with the texts a window
 * would get. The position in the list only moves forward, so answers depend on the order of calls.
 */
#include "platform/msgbox/message_boxes.hpp"

#include "platform/ui/none/toolkit.hpp"
#include "platform/ui/text.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace vuro::msgbox {

namespace {

// Drops outer spaces and the carriage return of a Windows line end; the whole rest must then be
// one number. " 2 " gives 2, while "2x", "+1" and a value beyond 32 bits give no answer.
std::optional<std::int32_t> parse_answer(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (line.empty() || error != std::errc() || end != line.data() + line.size())
        return std::nullopt;
    return value;
}

} // namespace

MessageBoxes::MessageBoxes(std::shared_ptr<ui::Toolkit> toolkit, std::ostream& display,
                           std::vector<std::optional<std::int32_t>> answers)
    : m_toolkit(std::move(toolkit)), m_display(&display), m_answers(std::move(answers)) {}

MessageBoxes::MessageBoxes(std::ostream& display, std::vector<std::optional<std::int32_t>> answers)
    : MessageBoxes(ui::make_none_toolkit(display), display, std::move(answers)) {}

MessageBoxes MessageBoxes::from_environment(std::shared_ptr<ui::Toolkit> toolkit) {
    const char* file = std::getenv("VURO_MSGBOX_ANSWERS");
    return MessageBoxes(std::move(toolkit), std::cerr,
                        file && *file ? read_answers(file)
                                      : std::vector<std::optional<std::int32_t>>{});
}

ui::BoxSpec MessageBoxes::box_spec(const Box& box) {
    ui::BoxSpec spec;
    spec.title = ui::utf8_from_1252(box.title);
    spec.lines = {ui::utf8_from_1252(box.line_1), ui::utf8_from_1252(box.line_2)};
    // Unknown codes are no error: they fall back to an OK button and, below, the information icon.
    spec.buttons = box.buttons == k_yes_no_buttons ? ui::BoxButtons::yes_no : ui::BoxButtons::ok;
    spec.icon = box.icon == k_question_icon     ? ui::BoxIcon::question
                : box.icon == k_file_error_icon ? ui::BoxIcon::error
                                                : ui::BoxIcon::information;
    return spec;
}

std::vector<std::optional<std::int32_t>>
MessageBoxes::read_answers(const std::filesystem::path& path) {
    std::vector<std::optional<std::int32_t>> answers;
    std::ifstream in(path);
    // A line without a number still takes a place, which keeps later answers matched to their
    // boxes.
    for (std::string line; std::getline(in, line);)
        answers.push_back(parse_answer(line));
    return answers;
}

std::int32_t MessageBoxes::show(const Box& box) {
    ui::BoxSpec spec = box_spec(box);
    if (m_next < m_answers.size()) {
        // The position advances even past an empty entry: with 1, none, 2, the first box returns
        // 1, the second goes to the toolkit and the third returns 2.
        std::optional<std::int32_t> answer = m_answers[m_next++];
        if (answer) {
            ui::write_box(*m_display, spec, *answer);
            return *answer;
        }
    }
    return m_toolkit->show_box(spec);
}

} // namespace vuro::msgbox
