// The start and the end of a program: the bank set-up's start from the host's command line,
// the close-down of both programs' panel use, and the end of a run.
#pragma once

#include "frame/frame.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace vuro::frame {

// The data folder of a community: the code up to its first blank (at most three
// characters) and "\", 50 characters. A blank code gives "\".
std::string data_folder_for(std::string_view community_code);

// True when a community code may become a folder: its first character a letter or a digit,
// then only letters, digits and trailing blanks. No data file is opened for any other code.
bool is_valid_community_code(std::string_view community_code);

// The title line: the system prefix, " - ", the program title and " - " around the
// community code, which stays as it is; the community name part stays blank.
void build_title_line(Frame& frame);

// The bank set-up's start: opens "VURO.PAN", reads its seven arguments (community code,
// folder value, a 4-character value, screen height and width, community name, access flag)
// into the block, builds the data folder from the code, the run date and the title line,
// and calls "SYOBJ\CMDATA" with the block, which may complete any field.
void start_program(Frame& frame);

// Makes "VURO.PAN" active again, ends the panel library and ends the run with its answer as
// the exit code.
[[noreturn]] void close_down_program(Frame& frame);

// Ends the run with return_code as the exit code; open files close as the stack unwinds.
[[noreturn]] void stop_run(Frame& frame);

// The exit status of a run that would end with 0 but whose script of user steps failed.
inline constexpr int k_script_failed_status = 1;

// Runs a program's body and returns its exit status: that of the end of the run, or of
// return_code when the body returns; k_script_failed_status for a 0 when a step of the run's
// script failed.
int run_program(Frame& frame, const std::function<void(Frame&)>& body);

} // namespace vuro::frame
