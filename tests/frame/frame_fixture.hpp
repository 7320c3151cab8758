// A run of the frame in a folder of its own: a settings store, an installation folder and a
// working folder (made the current folder while the test runs), with the message boxes
// written to a buffer that the test reads back.
#pragma once

#include "frame/frame.hpp"
#include "platform/ui/none/toolkit.hpp"
#include "tests/platform/files/files_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vuro::frame::testing {

// One box as the message-box program received it.
struct SeenBox {
    std::string title;
    std::string line_1;
    std::string line_2;
};

using vuro::test::built_program;
using vuro::test::write_file;

class FrameFixture : public ::testing::Test {
  protected:
    FrameFixture() : m_previous(std::filesystem::current_path()) {
        std::filesystem::create_directories(work());
        std::filesystem::create_directories(install());
        std::filesystem::current_path(work());
    }
    ~FrameFixture() override { std::filesystem::current_path(m_previous); }

    std::filesystem::path settings_folder() const { return m_root.path() / "settings"; }
    std::filesystem::path install() const { return m_root.path() / "install"; }
    std::filesystem::path work() const { return m_root.path() / "work"; }
    // The installation folder as the "Install" setting names it: relative to the working
    // folder, so that it fits the 50 characters of the folder item wherever the test runs.
    std::string install_setting() const { return "../install/"; }

    settings::Store store() const { return settings::Store(settings_folder()); }
    void set_setting(const std::string& name, const std::string& value) const {
        store().write(settings::Hive::current_user,
                      "Software\\VB and VBA Program Settings\\VURO\\SERVER INFO", name,
                      settings::Value::of_text(value));
    }
    void use_install_folder() const { set_setting("Install", install_setting()); }

    // Links a built program into the installation folder under a host name ("SYOBJ/CMDATA").
    void install_program(const std::string& built, const std::string& host_name) const {
        std::filesystem::create_directories((install() / host_name).parent_path());
        std::filesystem::create_symlink(built_program(built), install() / host_name);
    }
    void install_panel_files() const {
        for (const char* name : {"VURO.PAN", "AP.PAN"})
            std::filesystem::copy_file(
                std::filesystem::path(VURO_SOURCE_DIR) / "host/standins" / name, install() / name);
    }

    // Without a toolkit: no windows, boxes written to the display buffer.
    Frame make_frame(const ProgramConfig& config, std::vector<std::string> arguments = {},
                     std::vector<std::optional<std::int32_t>> answers = {},
                     std::shared_ptr<ui::Toolkit> toolkit = nullptr) {
        if (!toolkit)
            toolkit = ui::make_none_toolkit(m_display);
        return Frame(config, Platform{store(), runtime::Arguments(std::move(arguments)),
                                      runtime::Clock("25013109301542"),
                                      msgbox::MessageBoxes(toolkit, m_display, std::move(answers)),
                                      panels::Library(toolkit, m_errors), runtime::ProcessStarter(),
                                      toolkit});
    }
    // Boxes without windows answered in turn from `answers`, written where boxes() reads them.
    msgbox::MessageBoxes answered_boxes(std::vector<std::optional<std::int32_t>> answers) {
        return msgbox::MessageBoxes(m_display, std::move(answers));
    }
    // What the panel library and the script player reported.
    std::string errors() const { return m_errors.str(); }

    // The boxes shown so far.
    std::vector<SeenBox> boxes() const {
        std::vector<SeenBox> out;
        std::istringstream in(m_display.str());
        SeenBox box;
        std::string answer;
        while (std::getline(in, box.title) && std::getline(in, box.line_1) &&
               std::getline(in, box.line_2) && std::getline(in, answer))
            out.push_back(box);
        return out;
    }

  private:
    files::test::TempFolder m_root;
    std::filesystem::path m_previous;
    std::ostringstream m_display;
    std::ostringstream m_errors;
};

} // namespace vuro::frame::testing
