// What the bank account window shows and what its procedures set: the field data, colour and
// state areas of BANKM3, the cursor's next field, the key of the last converse and the close
// flag. The window's dialog hands these areas to the panel library at every converse.
#pragma once

#include "bank/windows/bank_panel_data.hpp"
#include "records/codec.hpp"

#include <string>
#include <string_view>

namespace vuro::bank {

struct AccountWindow {
    std::string data = std::string(bank_panel::k_length, '\0');
    std::string colours = std::string(bank_panel::k_states, '\0');
    std::string states = std::string(bank_panel::k_states, '\0');
    int next_field = 0;
    int key = 0;
    bool close = false;

    std::string_view field(const records::Field& f) const { return records::get_text(data, f); }
    void put(const records::Field& f, std::string_view value) { records::put_text(data, f, value); }
    // Position is 1-based: "h" hides, "i" input, "g" shown but not enterable, "y" shown.
    void set_state(std::size_t position, char letter) { states[position - 1] = letter; }
};

} // namespace vuro::bank
