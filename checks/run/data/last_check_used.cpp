/*
 * Changes the last check number in a bank account's CSHACT record by a locked read, a test of the
 * number held and a rewrite, all through the shared cshact_record area.
 */
#include "checks/run/data/last_check_used.hpp"

#include "records/codec.hpp"
#include "records/layouts/cshact.hpp"

#include <algorithm>

namespace vuro::checks {

namespace ca = records::cshact;

bool store_last_check_used(DataFiles& data, std::string_view bank_code, std::string_view number,
                           const std::function<bool(std::string_view held)>& keeps) {
    std::string& record = data.cshact_record;
    records::put_text(record, ca::bank_code, bank_code);
    const files::FileStatus read = frame::retry_while_locked_for(
        frame::k_lock_wait_limit, [&] { return data.cshact.read(record); });
    if (read == files::status::not_found)
        return true;
    if (!read.successful())
        return false;
    if (keeps(records::get_text(record, ca::last_check_used))) {
        // No rewrite follows on this path, so the lock is given up here.
        data.cshact.unlock();
        return true;
    }
    records::put_text(record, ca::last_check_used, number);
    return data.cshact.rewrite(record) == files::status::ok;
}

bool set_last_check_used(DataFiles& data, std::string_view bank_code, std::string_view number,
                         std::span<const std::string> only_from) {
    return store_last_check_used(data, bank_code, number, [&](std::string_view held) {
        // The test is turned round: with only_from holding just "000120", a held "000121" is kept,
        // and an empty list keeps every number.
        return std::ranges::find(only_from, held) == only_from.end();
    });
}

} // namespace vuro::checks
