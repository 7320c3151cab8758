// The bank set-up's procedures on a community "12" of their own: a frame whose boxes are
// recorded, data files written through the file handler, and the run's context.
#pragma once

#include "bank/bank_context.hpp"
#include "tests/frame/frame_fixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::bank::testing {

// A bank account record with the fields the tests vary.
std::string account(std::string_view code, std::string_view name = {},
                    std::string_view gl = "10100000", std::string_view last_check = "000120");
// The record that the save of a new account stores when only its name and G/L account were
// entered: zeros at 10-26 and 187-192, "N" at 194, spaces elsewhere.
std::string saved_new_account(std::string_view code, std::string_view name, std::string_view gl);
// A G/L totals record of that account and amount ("-12.50").
std::string gl_total(std::string_view gl_account, std::string_view key_rest,
                     std::string_view amount);
// A chart-of-accounts record.
std::string chart_account(std::string_view gl_account, std::string_view description);

// A process that holds one record of a data file locked until it is dropped.
class LockHolder {
  public:
    LockHolder(const std::string& host_path, const records::Layout& layout, std::string record);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

  private:
    int m_pid = -1;
};

class BankTest : public frame::testing::FrameFixture {
  protected:
    BankTest();

    // Community 12 anew: COMPFI with its record, COAFIL with four accounts, an empty GLTRXS.
    void put_community() const;

    // A new run with these box answers and host flags; the files stay.
    void new_run(std::vector<std::optional<std::int32_t>> answers = {}, bool sub_accounts = true,
                 bool access_denied = false);
    BankContext& ctx() { return *m_ctx; }

    // Writes the file anew with the records (relative files: record n is the nth).
    void put_file(const records::Layout& layout, std::string_view file_name,
                  const std::vector<std::string>& records) const;
    std::vector<std::string> read_file_records(const records::Layout& layout,
                                               std::string_view file_name) const;
    void put_accounts(const std::vector<std::string>& accounts) const;
    // Another station's change to an open file: writes or rewrites the account, or deletes it.
    void store_elsewhere(const std::string& account) const;
    void erase_elsewhere(std::string_view code) const;
    std::vector<std::string> stored_accounts() const;
    std::optional<std::string> stored_account(std::string_view code) const;
    // The codes of the accounts on file, in order.
    std::vector<std::string> stored_codes() const;
    std::string host_path(std::string_view file_name) const {
        return "12\\" + std::string(file_name);
    }

    // Opens the data files as the start does.
    void open_files();

    // The first lines of the boxes shown, without the leading "[" and trailing blanks.
    std::vector<std::string> box_texts() const;

  private:
    std::optional<frame::Frame> m_frame;
    std::optional<BankContext> m_ctx;
};

} // namespace vuro::bank::testing
