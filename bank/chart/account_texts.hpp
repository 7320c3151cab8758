// The four choices of a chart account as the add-account window shows them: a text per
// stored code. Texts are compared over the whole field, case as written; any other text
// stores the table's other code, and any other code shows the table's other text.
#pragma once

#include <span>
#include <string_view>

namespace vuro::bank::chart {

struct TextCode {
    std::string_view text;
    char code;
};

struct CodeTable {
    std::span<const TextCode> entries;
    char other_code;             // stored for a text not in the entries
    std::string_view other_text; // shown for a code not in the entries

    // `text` is the field as shown, padded with spaces.
    char code_of(std::string_view text) const;
    std::string_view text_of(char code) const;
};

inline constexpr TextCode k_account_type_entries[] = {
    {"Asset", 'A'}, {"Liability", 'L'}, {"Income", 'I'}, {"Expense", 'X'}};
inline constexpr TextCode k_statement_entries[] = {{"Balance sheet", 'B'}};
inline constexpr TextCode k_normal_balance_entries[] = {{"Enclose when credit", 'C'}};
inline constexpr TextCode k_fund_entries[] = {{"Operating", '1'}, {"Reserves", '2'}};

inline constexpr CodeTable k_account_types{k_account_type_entries, 'E', "Equity"};
inline constexpr CodeTable k_statements{k_statement_entries, 'P', "Profit and loss"};
inline constexpr CodeTable k_normal_balances{k_normal_balance_entries, 'D', "Enclose when debit"};
inline constexpr CodeTable k_funds{k_fund_entries, '3', "Other"};

} // namespace vuro::bank::chart
