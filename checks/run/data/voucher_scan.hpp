// The check run's scan of the voucher file APOPEN.DAT: the selected vouchers of the request's
// bank in the order of the status key (vendor, then voucher number), and the paid marks
// written on them, each under the voucher's lock.
#pragma once

#include "checks/pages/voucher_cursor.hpp"
#include "platform/files/file.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::checks {

// A voucher that the run marked paid: the record as the file held it before, and as the run
// wrote it, so that the mark can be taken back when the run's checks are removed.
struct MarkedVoucher {
    std::string before;
    std::string after;
};

// Each voucher is read from the file once per check. The payee's vouchers are read (without
// locks) and summed; for its check each is then held under its lock, marked and rewritten.
// Holding one costs the lock only while no other station changed the voucher file since it
// was read; otherwise it is read again. A payee whose vouchers may have changed before its
// check begins is summed again; a voucher that can no longer be paid as summed once its check
// has begun makes the check fail, and the run takes its checks back.
class VoucherScan final : public VoucherCursor {
  public:
    // `record` is the voucher record area of the data files. The bank code is the request's
    // and the default the system's, given to a selected voucher without a valid one.
    // `paid_already`, when given, answers for a selected voucher of the bank whether a check
    // that stands has paid it: the scan passes such a voucher over.
    using PaidAlready = std::function<bool(std::string_view voucher)>;
    VoucherScan(files::File& apopen, std::string& record, std::string_view bank_code,
                std::string_view default_bank_code, PaidAlready paid_already = {});

    std::optional<std::string_view> current() const override;
    void mark_paid(std::string_view check_number, std::string_view check_date) override;
    // While a payee is summed: the next selected voucher of the bank, read from the file.
    // While a check is formatted: the check's next voucher, held again; after its last one,
    // the voucher that was read after them.
    void read_next() override;

    // Positions the scan before the first selected voucher and reads the first one of the
    // bank; false when the file cannot be positioned.
    bool start();
    // A payee begins at the voucher held: the vouchers read before it are forgotten.
    void begin_payee();
    // The check of the `count` vouchers read since the payee began: goes back to the first
    // and holds it. False when the vouchers may have changed since they were summed: the scan
    // then holds what the file has at the payee's place now, to sum the payee again (or has
    // ended, when the first voucher stays locked).
    bool begin_check(std::size_t count);
    // The voucher held, as the file holds it (before the bank-code default).
    std::string_view as_read() const { return m_as_read; }
    // A paid mark that the file did not store.
    bool mark_failed() const { return m_mark_failed; }
    // A voucher of the check that could not be held, or not as it was summed.
    bool voucher_changed() const { return m_voucher_changed; }

  private:
    // A voucher read since the payee began, as read, and the file's change stamp before.
    struct ReadVoucher {
        std::string as_read;
        std::uint64_t stamp = 0;
    };
    enum class Hold : std::uint8_t { held, gone, failed };

    bool position_at(std::string_view key);
    void read_from_file();
    Hold hold_again(std::size_t index);
    void end_scan();
    // The bank-code default on the record just read; keeps the record as read first.
    void take_record();
    bool is_selected_of_bank() const;
    bool is_payable() const;

    files::File& m_file;
    std::string& m_record;
    std::string m_as_read;
    std::string m_bank_code;
    std::string m_default_bank_code;
    PaidAlready m_paid_already;
    std::vector<ReadVoucher> m_read; // since the payee began; the last one is held while summing
    std::size_t m_at = 0;            // the voucher held while a check is formatted
    std::size_t m_check_end = 0;     // while a check is formatted: its vouchers end here in m_read
    bool m_found = false;
    bool m_mark_failed = false;
    bool m_voucher_changed = false;
};

// Takes back the paid marks (and a default bank code stored with them), newest first, on
// every voucher that still holds what the run wrote; a voucher changed since is left alone.
// False when a voucher could not be read or rewritten.
bool restore_marked_vouchers(files::File& apopen, std::string& record,
                             const std::vector<MarkedVoucher>& marks);

// The fields that a paid mark writes: the mark itself and the bank code stored with it.
std::span<const records::Field> paid_mark_fields();

// Puts the paid mark of a check on a voucher record: the check's number and date, mark "1"
// and flag "Y".
void put_paid_mark(std::string& voucher, std::string_view check_number,
                   std::string_view check_date);

// When the voucher is selected and its bank code is not two digits or is "00", the code
// becomes `default_bank_code`.
void apply_default_bank_code(std::string& voucher, std::string_view default_bank_code);

} // namespace vuro::checks
