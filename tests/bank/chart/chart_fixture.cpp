/*
 * Builds chart-of-accounts records and the frame, folder and files that the chart tests work on.
 * The constructor prepares folder 12 and the host flags. chart() then writes and opens the chart
 * file and fills `files` with the handle, the record buffer and the default account, so a test
 * calls it before using `files`.
 */
#include "tests/bank/chart/chart_fixture.hpp"

#include "records/layouts/coafil.hpp"

namespace vuro::bank::chart::testing {

namespace ca = records::coafil;
namespace hb = frame::host_block;

std::string chart_record(std::string_view gl_account, std::string_view description,
                         std::string_view codes, char amounts) {
    // Filled with "+" so that a byte no field sets is recognisable after a save.
    std::string record(ca::k_length, '+');
    records::put_text(record, ca::account_description, description);
    records::put_text(record, ca::gl_account, gl_account);
    // `codes` needs at least four characters: statement, type, normal balance, fund.
    record[ca::statement_code.offset] = codes[0];
    record[ca::account_type_code.offset] = codes[1];
    record[ca::normal_balance_code.offset] = codes[2];
    record[ca::fund_code.offset] = codes[3];
    records::put_text(record, ca::account_amounts, std::string(ca::account_amounts.width, amounts));
    return record;
}

ChartTest::ChartTest() : frame(make_frame(frame::k_bank_setup)) {
    std::filesystem::create_directories(work() / "12");
    records::put_text({frame.block.data(), frame.block.size()}, hb::data_folder, "12\\");
    set_host_flag(hb::account_suffix_flag, 'N');
    set_host_flag(hb::access_denied_flag, 'N');
}

void ChartTest::chart(const std::vector<std::string>& records) {
    write_records("12\\COAFIL.DAT", ca::k_layout, records);
    coafil.emplace("12\\COAFIL.DAT", files::FileSpec::of(ca::k_layout));
    // A failed assertion returns from chart() alone and leaves `files` unset or as it was.
    ASSERT_EQ(coafil->open(files::OpenMode::io), files::status::ok);
    coafil_record.assign(ca::k_length, ' ');
    files.emplace(ChartFiles{frame, *coafil, coafil_record, default_account});
}

void ChartTest::set_host_flag(const records::Field& field, char value) {
    frame.block[field.offset] = value;
}

} // namespace vuro::bank::chart::testing
