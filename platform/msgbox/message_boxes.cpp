#include "platform/msgbox/message_boxes.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace vuro::msgbox {

namespace {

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

MessageBoxes::MessageBoxes(std::ostream& display, std::vector<std::optional<std::int32_t>> answers)
    : m_display(&display), m_answers(std::move(answers)) {}

MessageBoxes MessageBoxes::from_environment() {
    const char* file = std::getenv("VURO_MSGBOX_ANSWERS");
    return MessageBoxes(std::cerr, file && *file ? read_answers(file)
                                                 : std::vector<std::optional<std::int32_t>>{});
}

std::vector<std::optional<std::int32_t>>
MessageBoxes::read_answers(const std::filesystem::path& path) {
    std::vector<std::optional<std::int32_t>> answers;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        answers.push_back(parse_answer(line));
    return answers;
}

std::int32_t MessageBoxes::show(const Box& box) {
    std::int32_t answer = box.buttons == k_yes_no_buttons ? k_no : k_ok;
    if (m_next < m_answers.size()) {
        if (m_answers[m_next])
            answer = *m_answers[m_next];
        ++m_next;
    }
    *m_display << box.title << '\n'
               << box.line_1 << '\n'
               << box.line_2 << "\nanswer " << answer << '\n';
    m_display->flush();
    return answer;
}

} // namespace vuro::msgbox
