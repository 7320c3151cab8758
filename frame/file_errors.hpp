// The file-error box and the bank set-up's check of the status of an operation on one of
// its shared data files (COMPFI, HDXACT, GLTRXS, COAFIL, CHTRNG).
#pragma once

#include "frame/frame.hpp"
#include "platform/files/status.hpp"

#include <string>
#include <string_view>

namespace vuro::frame {

inline constexpr std::string_view k_file_error_title{"[SY - FILE OPERATION ERROR!]"};

// The status as the box shows it: two characters, or for a status of class "9" the "9", a
// backslash and the second byte's value in three digits ("9D" is "9\068").
std::string status_display(std::string_view status);

// Shows the box from file_error (program, file and status fields); leaves the reply in
// return_code and blanks the status field.
void show_file_error(Frame& frame);

// Shows the box for the file (`short_name`, e.g. "CSHKRN") and the status; the run goes on.
void show_file_error(Frame& frame, std::string_view short_name, files::FileStatus status);

// True when the status lets the program go on: any "0x"; "9A" and "9D"; "35" when a
// missing file is allowed; every status below "24" but "21".
bool file_status_passes(files::FileStatus status, bool missing_file_allowed);

// Returns when the status passes; otherwise shows the file-error box for the file
// (`short_name`, e.g. "COAFIL") and ends the run with the box's reply as the exit code.
void check_file_status(Frame& frame, files::FileStatus status, std::string_view short_name);

} // namespace vuro::frame
