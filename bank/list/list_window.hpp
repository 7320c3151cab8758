// What the bank list window shows and what its procedures set: the state area of BANKBRW
// (600 row states, then the states of its buttons 351, 352, 353 and 355), the key and the
// two row numbers of the last converse, and the close flag. The rows are the run's bank_list.
#pragma once

#include <cstddef>
#include <string>

namespace vuro::bank {

struct ListWindow {
    static constexpr std::size_t k_states = 604;
    static constexpr std::size_t k_states_per_row = 6; // a state per column of a row
    static constexpr std::size_t k_dash_column = 3;
    static constexpr std::size_t k_sub_account_column = 4;
    static constexpr std::size_t k_balance_column = 5;
    static constexpr std::size_t k_button_states = 600; // offset of the four button states

    std::string colours = std::string(k_states, '\0');
    std::string states = std::string(k_states, '\0');
    int key = 0;
    int cursor_row = 0;   // the row Enter took, 0 for none; the row the list opens on
    int selected_row = 0; // the row button 351 took, 0 for none
    bool close = false;

    // The four button states, in the order 351, 352, 353, 355.
    void set_button_states(const char letters[4]) {
        states.replace(k_button_states, 4, letters, 4);
    }
};

} // namespace vuro::bank
