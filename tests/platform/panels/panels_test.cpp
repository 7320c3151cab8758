/*
 * Drives the panel library through its function codes and byte blocks, as a calling program would.
 * Opening a panel file and activating it are two steps: only the second changes what active()
 * gives, and a failed open leaves the active file alone.
 */
#include "platform/panels/library.hpp"
#include "records/codec.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::panels {
namespace {

using vuro::test::write_file;

class PanelLibrary : public frame::testing::FrameFixture {
  protected:
    // Starts from a fresh block, so no status or name of an earlier call remains, and checks that
    // the status written into the block agrees with the returned result.
    std::int32_t open(Library& library, std::string_view name) {
        m_block = file_block::initial();
        records::put_text(m_block, file_block::file_name, name);
        std::int32_t result = library.call(FunctionCode::open_panel_file, m_block);
        EXPECT_EQ(records::get_binary({m_block.data(), m_block.size()}, file_block::status),
                  static_cast<std::uint64_t>(result));
        return result;
    }
    std::int32_t activate(Library& library) {
        return library.call(FunctionCode::activate_panel_file, m_null);
    }

    std::array<char, file_block::k_length> m_block{};
    std::array<char, null_block::k_length> m_null = null_block::initial();
};

TEST_F(PanelLibrary, FindsPanelFilesInTheInstallationFolderThenTheWorkingFolder) {
    install_panel_files();
    write_file(work() / "LOCAL.PAN",
               R"({"panels": [{"name": "OCXFILE", "height": 200, "width": 320, "title": "x"}]})");
    Library library({install_setting()});

    EXPECT_EQ(open(library, "vuro.pan"), k_ok);
    EXPECT_EQ(activate(library), k_ok);
    EXPECT_EQ(library.active()->name, "vuro.pan");

    EXPECT_EQ(open(library, "LOCAL.PAN"), k_ok);
    EXPECT_EQ(activate(library), k_ok);
    ASSERT_EQ(library.active()->panels.size(), 1u);
    EXPECT_EQ(library.active()->panels[0].width, 320);
    // The JSON gives no row, which therefore defaults to 0.
    EXPECT_EQ(library.active()->panels[0].row, 0);

    EXPECT_EQ(library.call(FunctionCode::end, m_null), k_ok);
    EXPECT_EQ(library.active(), nullptr);
}

TEST_F(PanelLibrary, AFileThatDoesNotOpenLeavesNothingToActivate) {
    write_file(work() / "BROKEN.PAN",
               R"({"panels": [{"name": "TOO-LONG-NAME", "height": 1, "width": 1}]})");
    write_file(work() / "TEXT.PAN", "not json");
    // An empty list of panels still makes a valid file.
    write_file(work() / "GOOD.PAN", R"({"panels": []})");
    Library library({install_setting()});

    EXPECT_EQ(open(library, "GOOD.PAN"), k_ok);
    EXPECT_EQ(activate(library), k_ok);
    // This test installs no panel files, so the name is found in neither folder.
    EXPECT_EQ(open(library, "VURO.PAN"), k_file_not_found);
    EXPECT_EQ(open(library, ""), k_file_not_found);
    // This file is valid JSON, but its panel name of 13 characters is refused, with the same
    // result as text that is not JSON.
    EXPECT_EQ(open(library, "BROKEN.PAN"), k_not_a_panel_file);
    EXPECT_EQ(open(library, "TEXT.PAN"), k_not_a_panel_file);
    EXPECT_EQ(activate(library), k_no_file_opened);
    EXPECT_EQ(library.active()->name, "GOOD.PAN"); // still the last one activated
}

} // namespace
} // namespace vuro::panels
