// The bank set-up's windows played by a script on community "12": AP.PAN open, the chart and
// the MICR file open as at start, and the run's context over a frame on the scripted back end.
#pragma once

#include "bank/bank_context.hpp"
#include "tests/bank/file_records.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vuro::bank::testing {

// Bank account 01 on G/L 10100000, "First Community Bank".
std::string bank_account();
// A chart account with the codes "BAC 1" and zero amounts.
std::string chart_account(std::string_view gl_account, std::string_view description);

struct RunOptions {
    bool sub_accounts = false;
    bool access_denied = false;
    bool signature_setup = true;
};

class WindowTest : public frame::testing::FrameFixture {
  protected:
    WindowTest();

    void put_file(const records::Layout& layout, std::string_view file_name,
                  const std::vector<std::string>& records) const {
        write_records("12\\" + std::string(file_name), layout, records);
    }
    std::vector<std::string> file_records(const records::Layout& layout,
                                          std::string_view file_name) const {
        return records_of("12\\" + std::string(file_name), layout);
    }

    // A run whose windows the script plays (on the scripted back end unless a toolkit is
    // given); the chart and the MICR file opened I-O.
    BankContext& start(const std::string& script, RunOptions options = {},
                       std::shared_ptr<ui::Toolkit> toolkit = nullptr);

    // What the script found wrong (empty when every step was played as written).
    std::string script_errors() const { return m_errors.str(); }
    std::vector<nlohmann::json> transcript() const;

  private:
    std::ostringstream m_errors;
    std::optional<frame::Frame> m_frame;
    std::optional<BankContext> m_ctx;
};

} // namespace vuro::bank::testing
