// A community "12" with a chart of accounts open I-O, the frame of a bank set-up run over it
// and the chart working data that the procedures share.
#pragma once

#include "bank/chart/chart_files.hpp"
#include "tests/bank/file_records.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <optional>
#include <string>
#include <vector>

namespace vuro::bank::chart::testing {

using bank::testing::records_of;
using bank::testing::write_records;

// A chart record: number, description, the four codes and a distinctive amounts area.
std::string chart_record(std::string_view gl_account, std::string_view description,
                         std::string_view codes = "BAC1", char amounts = '7');

class ChartTest : public frame::testing::FrameFixture {
  protected:
    ChartTest();

    // Fills the chart and opens it I-O.
    void chart(const std::vector<std::string>& records);
    void set_host_flag(const records::Field& field, char value);

    frame::Frame frame;
    std::optional<files::File> coafil;
    std::string coafil_record;
    std::string default_account{k_initial_default_account};
    std::optional<ChartFiles> files;
};

} // namespace vuro::bank::chart::testing
