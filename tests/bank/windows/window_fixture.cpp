/*
 * Sets up the records, folders and running frame that the bank window tests work on. The
 * constructor lays out the install and work folders, and a test may then add data files before it
 * calls start(). That call plays a script through a toolkit, opens the panel file and hands back a
 * context with its files named and two of them open. The context belongs to the fixture, so a
 * reference to it is good only until the next start(). What the script saw can be read back
 * afterwards from the transcript.
 */
#include "tests/bank/windows/window_fixture.hpp"

#include "frame/panel_calls.hpp"
#include "platform/ui/script/toolkit.hpp"
#include "records/layouts/coafil.hpp"
#include "records/layouts/cshact.hpp"

namespace vuro::bank::testing {

namespace hb = frame::host_block;

std::string bank_account() {
    std::string record(records::cshact::k_length, ' ');
    records::put_text(record, records::cshact::gl_account, "10100000");
    records::put_text(record, records::cshact::bank_code, "01");
    records::put_text(record, records::cshact::bank_name, "First Community Bank");
    return record;
}

std::string chart_account(std::string_view gl_account, std::string_view description) {
    // Fields not set below hold zeros here, where bank_account() leaves them blank.
    std::string record(records::coafil::k_length, '0');
    records::put_text(record, records::coafil::account_description, description);
    records::put_text(record, records::coafil::gl_account, gl_account);
    // Offset 38 comes right after the description of 30 characters and the account number of 8.
    record.replace(38, 5, "BAC 1");
    return record;
}

WindowTest::WindowTest() {
    use_install_folder();
    std::filesystem::copy_file(std::filesystem::path(VURO_SOURCE_DIR) / "host/standins/AP.PAN",
                               install() / "AP.PAN");
    std::filesystem::create_directories(work() / "12");
    // start() expects to open an existing chart, so tests that need no accounts get an empty one.
    // A derived fixture puts its own in place later.
    put_file(records::coafil::k_layout, "COAFIL.DAT", {});
}

BankContext& WindowTest::start(const std::string& script, RunOptions options,
                               std::shared_ptr<ui::Toolkit> toolkit) {
    // The context was built on the frame, so it goes first.
    m_ctx.reset();
    m_frame.reset();
    if (!toolkit)
        toolkit = ui::make_script_toolkit(ui::parse_script(script), work() / "transcript.jsonl",
                                          m_errors);
    m_frame.emplace(make_frame(frame::k_bank_setup, {}, {}, toolkit));
    frame::Frame& frame = *m_frame;
    // The block refers to the frame's own bytes, so the values put in it reach the frame directly.
    records::Bytes block(frame.block.data(), frame.block.size());
    records::put_text(block, hb::title_line, "SY - Bank accounts");
    records::put_text(block, hb::community_code, "12 ");
    records::put_text(block, hb::data_folder, "12\\");
    records::put_text(block, hb::screen_height, "00768");
    records::put_text(block, hb::screen_width, "01024");
    records::put_text(block, hb::account_suffix_flag, options.sub_accounts ? "Y" : "N");
    records::put_text(block, hb::access_denied_flag, options.access_denied ? "Y" : "N");
    frame.signature_setup_on = options.signature_setup;
    frame.install_folder.text =
        frame::fixed_text(install_setting(), frame.install_folder.text.size());
    // The file name must be in the block before the open call, and the panel file is activated
    // only after it has been opened.
    records::put_text(frame.sp2_file_block, panels::file_block::file_name, "AP.PAN");
    frame::open_panel_file(frame);
    EXPECT_EQ(frame.return_code, 0);
    frame::activate_panel_file(frame);

    m_ctx.emplace(frame);
    const frame::FolderItem folder{"12\\", false};
    // The files need their folder before they are opened. The third one is only named here and
    // stays closed.
    for (DataFile* file : {&m_ctx->coafil, &m_ctx->cshkrn, &m_ctx->hdxact})
        file->name_in(folder);
    EXPECT_EQ(m_ctx->coafil.open(files::OpenMode::io), files::status::ok);
    EXPECT_EQ(m_ctx->cshkrn.open_io_creating(), files::status::ok);
    return *m_ctx;
}

std::vector<nlohmann::json> WindowTest::transcript() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(vuro::test::read_file(work() / "transcript.jsonl"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

} // namespace vuro::bank::testing
