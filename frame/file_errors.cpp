/*
 * Decides whether a file status lets the run go on and, if not, shows an error box and ends it.
 * check_file_status ties the parts together: the pass test, the box built from the frame's
 * file_error fields, then stop_run. The program name in those fields has to be set beforehand, as
 * nothing here fills it.
 */
#include "frame/file_errors.hpp"

#include "frame/program_start.hpp"

#include <cstdio>

namespace vuro::frame {

namespace {

constexpr files::FileStatus k_pass_bound{'2', '4'};

bool below(files::FileStatus a, files::FileStatus b) {
    // Compared as unsigned, since the second byte of a class 9 status is a binary value that may
    // exceed 127, where a plain char can be negative.
    auto byte = [](char c) { return static_cast<unsigned char>(c); };
    return byte(a.first()) != byte(b.first()) ? byte(a.first()) < byte(b.first())
                                              : byte(a.second()) < byte(b.second());
}

} // namespace

std::string status_display(std::string_view status) {
    if (status.size() < 2 || status[0] != '9')
        return std::string(status);
    // Room for the longest result: the "9", the backslash, three digits for at most 255, and the
    // closing null.
    char text[6];
    std::snprintf(text, sizeof text, "9\\%03u",
                  static_cast<unsigned>(static_cast<unsigned char>(status[1])));
    return text;
}

void show_file_error(Frame& frame) {
    FileErrorFields& fields = frame.file_error;
    std::string status = fixed_text(status_display(fields.status), 5);
    std::string line_1 =
        fixed_text(" Program " + fixed_text(fields.program, 9) + "file error.", k_message_width);
    std::string line_2 =
        fixed_text(" File = " + fixed_text(fields.file, 9) + " Error = " + status, k_message_width);
    frame.return_code = frame.platform.message_boxes.show(
        {msgbox::k_two_lines, msgbox::k_information_buttons, msgbox::k_file_error_icon,
         k_file_error_title, line_1, line_2});
    fields.status.assign(5, ' ');
}

void show_file_error(Frame& frame, std::string_view short_name, files::FileStatus status) {
    frame.file_error.file = fixed_text(short_name, 9);
    frame.file_error.status = fixed_text(status.text(), 5);
    show_file_error(frame);
}

bool file_status_passes(files::FileStatus status, bool missing_file_allowed) {
    if (status == files::status::file_missing && missing_file_allowed)
        return true;
    if (status == files::status::record_locked || status == files::status::file_locked)
        return true;
    // This status lies below the bound, so it must be refused before the comparison. With the
    // bound at "24", "10" and "22" pass and "24" itself does not.
    if (status == files::status::sequence_error)
        return false;
    return below(status, k_pass_bound);
}

void check_file_status(Frame& frame, files::FileStatus status, std::string_view short_name) {
    if (file_status_passes(status, frame.missing_file_allowed))
        return;
    show_file_error(frame, short_name, status);
    stop_run(frame);
}

} // namespace vuro::frame
