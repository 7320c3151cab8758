/*
 * Shows the frame's message boxes. The public functions fill the two message lines, or take them
 * as the caller left them, and show_box displays them and stores the reply. The first line stays
 * after a box, so a caller that wants other text must set it again.
 */
#include "frame/messages.hpp"

namespace vuro::frame {

namespace {

void show_box(Frame& frame, char buttons, char icon) {
    std::string line_1 = box_line(frame.message_text);
    std::string line_2 = box_line(frame.message_text_2);
    frame.return_code = frame.platform.message_boxes.show(
        {msgbox::k_two_lines, buttons, icon, k_message_title, line_1, line_2});
    frame.message_text_2.assign(k_message_width, ' ');
}

} // namespace

std::string box_line(std::string_view text) {
    // The bracket takes one of the 80 places, so a full 80-character line loses its last
    // character.
    return "[" + fixed_text(text, k_message_width - 1);
}

void show_message(Frame& frame) {
    show_box(frame, msgbox::k_information_buttons, msgbox::k_information_icon);
}

bool ask_yes_no(Frame& frame) {
    show_box(frame, msgbox::k_yes_no_buttons, msgbox::k_question_icon);
    return frame.return_code == msgbox::k_yes;
}

void show_required_entries_message(Frame& frame) {
    show_message_lines(frame, "You have not completed all required entries");
}

void show_access_right_message(Frame& frame) {
    show_message_lines(frame, "Your user Access Right do not allow this function!");
}

void show_account_not_on_file(Frame& frame) {
    // Sets the first line alone, since show_message_lines would blank the second with its empty
    // default.
    frame.message_text = fixed_text("Account not on file", k_message_width);
    show_message(frame);
}

void show_message_lines(Frame& frame, std::string_view line_1, std::string_view line_2) {
    frame.message_text = fixed_text(line_1, k_message_width);
    frame.message_text_2 = fixed_text(line_2, k_message_width);
    show_message(frame);
}

void show_record_in_use_message(Frame& frame) {
    show_message_lines(frame, "The record is in use at another station.", "Please try again.");
}

} // namespace vuro::frame
