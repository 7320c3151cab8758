#include "frame/program_start.hpp"

#include "frame/host_programs.hpp"
#include "frame/panel_calls.hpp"
#include "frame/panel_files.hpp"
#include "platform/runtime/stop_run.hpp"
#include "records/codec.hpp"

namespace vuro::frame {

namespace {

// Spelled-out ranges keep the test to ASCII whatever the locale, and a negative char simply fails.
bool is_letter_or_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string data_folder_for(std::string_view community_code) {
    std::string_view code = community_code.substr(0, 3);
    // "AB 1" is cut to "AB " and then to "AB", giving "AB\". A code that starts with a blank
    // leaves only "\".
    code = code.substr(0, code.find(' '));
    return fixed_text(std::string(code) + "\\", host_block::data_folder.width);
}

bool is_valid_community_code(std::string_view community_code) {
    std::string_view code = records::trimmed(community_code);
    if (code.empty())
        return false;
    for (char c : code)
        if (!is_letter_or_digit(c))
            return false;
    return true;
}

void build_title_line(Frame& frame) {
    records::put_text(frame.block, host_block::title_prefix, frame.config.system_prefix);
    records::put_text(frame.block, host_block::title_dash_1, " - ");
    records::put_text(frame.block, host_block::program_title, frame.config.title);
    records::put_text(frame.block, host_block::title_dash_2, " - ");
}

void start_program(Frame& frame) {
    using namespace host_block;
    open_vuro_pan(frame);
    // Blanks the whole line first, because build_title_line writes only some of its parts.
    records::put_text(frame.block, title_line, "");

    runtime::Arguments& arguments = frame.platform.arguments;
    records::put_text(frame.block, community_code, arguments.next(community_code.width));
    arguments.next(data_folder.width); // the host's folder value: the code's folder replaces it
    // The code is read back from the block, so it must be stored before this step.
    records::put_text(frame.block, data_folder,
                      data_folder_for(records::get_text({frame.block.data(), frame.block.size()},
                                                        community_code)));
    records::put_text(frame.block, argument_3_value, arguments.next(argument_3_value.width));
    records::put_text(frame.block, screen_height, arguments.next(screen_height.width));
    records::put_text(frame.block, screen_width, arguments.next(screen_width.width));
    records::put_text(frame.block, community_name, arguments.next(community_name.width));
    records::put_text(frame.block, access_denied_flag, arguments.next(access_denied_flag.width));

    records::put_text(frame.block, run_date, frame.platform.clock.date());
    build_title_line(frame);
    call_host_program(frame, k_common_data_program);
}

void close_down_program(Frame& frame) {
    use_vuro_pan(frame);
    end_panel_library(frame);
    stop_run(frame);
}

void stop_run(Frame& frame) {
    runtime::stop_run(frame.return_code);
}

int run_program(Frame& frame, const std::function<void(Frame&)>& body) {
    int status = 0;
    try {
        body(frame);
        status = runtime::exit_status(frame.return_code);
    } catch (const runtime::StopRun& end) {
        status = runtime::exit_status(end.return_code());
    }
    // A run whose script of user steps failed has not done what the script says.
    if (status == 0 && frame.platform.ui && frame.platform.ui->script_failed())
        status = k_script_failed_status;
    return status;
}

} // namespace vuro::frame
