// A frame whose windows are played by a script on the scripted back end, with the test panel
// file TEST.PAN open and active, and the transcript read back.
#pragma once

#include "frame/dialog.hpp"
#include "frame/panel_calls.hpp"
#include "platform/ui/script/toolkit.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>

namespace vuro::frame::testing {

class DialogFixture : public FrameFixture {
  protected:
    DialogFixture() {
        use_install_folder();
        std::filesystem::copy_file(std::filesystem::path(VURO_SOURCE_DIR) /
                                       "tests/frame/panels/TEST.PAN",
                                   install() / "TEST.PAN");
    }

    // A frame on the script; TEST.PAN open and active.
    Frame& start(const std::string& script, std::vector<std::optional<std::int32_t>> answers = {}) {
        m_frame.reset();
        m_script_errors.str("");
        std::shared_ptr<ui::Toolkit> toolkit =
            ui::make_script_toolkit(ui::parse_script(script), transcript_path(), m_script_errors);
        m_frame.emplace(make_frame(k_bank_setup, {}, std::move(answers), toolkit));
        records::put_text(m_frame->block, host_block::community_code, "12 ");
        records::put_text(m_frame->block, host_block::screen_height, "00768");
        records::put_text(m_frame->block, host_block::screen_width, "01024");
        records::put_text(m_frame->sp2_file_block, panels::file_block::file_name, "TEST.PAN");
        open_panel_file(*m_frame);
        EXPECT_EQ(m_frame->return_code, 0);
        activate_panel_file(*m_frame);
        return *m_frame;
    }

    std::filesystem::path transcript_path() const { return work() / "transcript.jsonl"; }
    std::vector<nlohmann::json> transcript() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(test::read_file(transcript_path()));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The control's record in a wait of the transcript.
    static nlohmann::json control(const nlohmann::json& wait, const std::string& id) {
        for (const nlohmann::json& c : wait["controls"])
            if (c["id"] == id)
                return c;
        return {};
    }
    std::string script_errors() const { return m_script_errors.str(); }

    std::optional<Frame> m_frame;

  private:
    std::ostringstream m_script_errors;
};

} // namespace vuro::frame::testing
