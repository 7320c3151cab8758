// The add-account window's work on one G/L account: its data block and states, the exits of
// the number and type fields, the proposals for a new number and the save into the chart of
// accounts and the browse file. The window itself only converses and dispatches keys.
#pragma once

#include "bank/chart/addact_panel_data.hpp"
#include "bank/chart/chart_files.hpp"
#include "bank/chart/chart_ranges.hpp"

#include <cstdint>
#include <string>

namespace vuro::bank::chart {

// The chart record of a new account before anything is entered.
std::string initial_chart_record();

// "  5" -> "005": blanks become zeros; anything that is then not three digits is "000".
std::string normalise_sub_account(std::string_view sub_account);

enum class SaveOutcome : std::uint8_t {
    saved, // chart and browse record written: the window closes
    stays, // refused or not stored, with a message: the window stays open
};

class AddAccount {
  public:
    AddAccount(ChartFiles& chart, const ChartRanges& ranges);

    // The first-time step: the chart record area becomes the initial record, the data block
    // and the states those of an empty window, the cursor in the main account.
    void start();
    // Before and after each converse: the main account and description travel between the
    // chart record area and the data block.
    void fields_to_panel();
    void panel_to_fields();

    // The exit of the field the cursor left, after a converse that ended with `key`.
    void field_exit(int field_left, int key);
    SaveOutcome save();

    std::string panel = std::string(addact::k_length, ' ');
    std::string states = std::string(addact::k_state_entries, '\0');
    std::int16_t next_field = 0;

  private:
    void check_account_number_field(int key);
    void check_sub_account_number_field(int key);
    void check_account_type_field();
    void propose_account_defaults();
    void propose_balance_and_fund();
    void show_account_codes();
    bool read_account();
    bool store_account();
    // Whether the account on file under that record's number may take the window's entries:
    // the user is shown its description and choices and asked (No unless Yes).
    bool confirm_replace(std::string on_file);

    std::string_view panel_text(const records::Field& field) const;
    void set_panel_text(const records::Field& field, std::string_view text);
    void clear_texts();

    ChartFiles& m_chart;
    const ChartRanges& m_ranges;
};

} // namespace vuro::bank::chart
