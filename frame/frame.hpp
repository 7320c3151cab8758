// The frame's working data: one object per program run, shared by the frame's procedures
// and by the program's own code, with the platform layers the frame talks to.
#pragma once

#include "frame/fixed_text.hpp"
#include "frame/host_parameter_block.hpp"
#include "frame/program_config.hpp"
#include "platform/msgbox/message_boxes.hpp"
#include "platform/panels/blocks.hpp"
#include "platform/panels/library.hpp"
#include "platform/runtime/arguments.hpp"
#include "platform/runtime/clock.hpp"
#include "platform/runtime/process_starter.hpp"
#include "platform/settings/store.hpp"
#include "platform/ui/toolkit.hpp"
#include "records/codec.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace vuro::frame {

inline constexpr std::size_t k_message_width = 80;
inline constexpr std::size_t k_folder_width = 50;
// The installation folder holds a whole "Install" value: the 100-byte read less its NUL.
inline constexpr std::size_t k_install_folder_width = 99;

// A folder item, of 50 characters unless made wider. `cut` marks a value that did not fit: a
// path built from a cut folder would name another file, so it names none (paths.hpp).
struct FolderItem {
    std::string text = std::string(k_folder_width, ' ');
    bool cut = false;

    std::string_view value() const { return records::trimmed(text); }
};

// The platform layers of a run.
struct Platform {
    settings::Store settings;
    runtime::Arguments arguments;
    runtime::Clock clock;
    msgbox::MessageBoxes message_boxes;
    panels::Library panels;
    runtime::ProcessStarter processes;
    // The window toolkit that the boxes and the panels share.
    std::shared_ptr<ui::Toolkit> ui;

    // As the environment of a run sets them up (VURO_SETTINGS, VURO_NOW,
    // VURO_MSGBOX_ANSWERS, VURO_UI...) with the program's command line.
    static Platform from_environment(int argc, const char* const* argv);
};

// The fields of the file-error box that its callers fill.
struct FileErrorFields {
    std::string program = std::string(9, ' '); // the program id, set at start
    std::string file = std::string(9, ' ');    // short name of the file
    std::string status = std::string(5, ' ');  // the status and blanks
};

// One read of a value of the host's settings section.
struct RegistryRead {
    std::string value_name;
    std::array<char, 100> data{};
    std::uint32_t data_size = 0; // bytes of the value, its terminating NUL included
};

// The command line of a host utility and the results of its start.
struct ProcessCommand {
    std::string command;
    std::int32_t start_result = 0;
    std::int32_t kept_result = 0; // the start result when the start succeeded, else 0
};

struct Frame {
    // Fills the block with its initial value and the file-error box's program field, and
    // points the panel library at the installation folder.
    Frame(const ProgramConfig& program, Platform platform_layers);

    ProgramConfig config;
    Platform platform;

    host_block::Block block = host_block::initial();
    // Every call of a host program, the panel library and the message-box program leaves its
    // result here; the program's exit code is its value at the end.
    std::int32_t return_code = 0;

    // The two lines of the next message box; every box blanks the second after it.
    std::string message_text = std::string(k_message_width, ' ');
    std::string message_text_2 = std::string(k_message_width, ' ');
    FileErrorFields file_error;
    // "Y" in the original: set by the bank set-up around operations on which a missing file
    // is acceptable.
    bool missing_file_allowed = false;

    RegistryRead registry;
    FolderItem install_folder{std::string(k_install_folder_width, ' ')};
    FolderItem data_path;            // the bank set-up's database folder
    bool signature_setup_on = false; // the bank set-up's signature set-up ("DIGSIGN")

    ProcessCommand process;
    std::string window_handle_text = "00000";

    // The panel-library blocks that every dialog shares.
    std::array<char, panels::file_block::k_length> sp2_file_block = panels::file_block::initial();
    std::array<char, panels::null_block::k_length> sp2_null_block = panels::null_block::initial();
    std::array<char, panels::window_block::k_length> sp2_window_block =
        panels::window_block::initial();
    std::array<char, panels::field_block::k_length> sp2_field_block =
        panels::field_block::initial();
    std::array<char, panels::activex_block::k_length> activex_call_block =
        panels::activex_block::initial();
};

} // namespace vuro::frame
