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

// Each voucher is read from the file once per check. The scan goes through two steps in turn,
// driven from two places: the check loop sums a payee (begin_payee, then read_next over the
// payee's vouchers, read without locks), and begin_check turns to the check's step, in which
// the check's pages hold each of those vouchers under its lock, mark it and rewrite it (the
// VoucherCursor). After the check's last voucher the scan sums again, from the voucher read
// after them. Holding a voucher costs the lock only while no other station changed the voucher
// file since it was read; otherwise it is read again. A payee whose vouchers may have changed
// before its check begins is summed again; a voucher that can no longer be paid as summed once
// its check has begun makes the check fail, and the run takes its checks back.
class VoucherScan final : public VoucherCursor {
  public:
    // What begin_check found at the payee's first voucher.
    enum class CheckStart : std::uint8_t {
        held,      // held as it was summed: the check's step begins
        sum_again, // it may have changed since: the scan sums what the file has there now
        failed,    // the file failed to give it or to position again: the scan has ended
    };
    // How the marks of the check's vouchers went; the first failure is the one kept.
    enum class CheckMarks : std::uint8_t {
        stored,          // every voucher so far is marked as it was summed
        mark_not_stored, // a paid mark that the file did not store
        voucher_changed, // a voucher that could not be held, or not as it was summed
    };

    // `record` is the voucher record area of the data files. The bank code is the request's
    // and the default the system's, given to a selected voucher without a valid one.
    // `paid_already`, when given, answers for a selected voucher of the bank whether a check
    // that stands has paid it: the scan passes such a voucher over.
    using PaidAlready = std::function<bool(std::string_view voucher)>;
    VoucherScan(files::File& apopen, std::string& record, std::string_view bank_code,
                std::string_view default_bank_code, PaidAlready paid_already = {});

    std::optional<std::string_view> current() const override;
    // While checking: the voucher held is marked paid by that check and rewritten.
    void mark_paid(std::string_view check_number, std::string_view check_date) override;
    // While summing: the next selected voucher of the bank, read from the file. While checking:
    // the check's next voucher, held again; after its last one, the voucher that was read
    // after them, summing again.
    void read_next() override;

    // Positions the scan before the first selected voucher and reads the first one of the
    // bank, summing; false when the file cannot be positioned.
    bool start();
    // While summing, a payee begins at the voucher held: the vouchers read before it are
    // forgotten.
    void begin_payee();
    // While summing, the check of the `count` vouchers read since the payee began: goes back
    // to the first and holds it.
    CheckStart begin_check(std::size_t count);
    // The marks of the check begun last.
    CheckMarks check_marks() const { return m_marks; }
    // The voucher held, as the file holds it (before the bank-code default).
    std::string_view as_read() const { return m_as_read; }

  private:
    enum class Step : std::uint8_t {
        summing,  // a payee's vouchers are read from the file and summed
        checking, // a check's vouchers are held, marked and rewritten
        ended,    // no voucher is held: the file has no more, or the scan failed
    };
    // A voucher read since the payee began, as read, and the file's change stamp before.
    struct ReadVoucher {
        std::string as_read;
        std::uint64_t stamp = 0;
    };
    enum class Hold : std::uint8_t { held, gone, failed };

    // Sums from the first selected voucher at or after `key`; false when the file cannot be
    // positioned there (the scan has then ended).
    bool sum_from(std::string_view key);
    // Reads on to the next payable voucher and holds it, summing; ends the scan at none.
    void read_from_file();
    Hold hold_again(std::size_t index);
    void hold_next_of_check();
    void fail_check(CheckMarks failure);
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
    Step m_step = Step::ended;
    std::vector<ReadVoucher> m_read; // since the payee began; the last one is held while summing
    std::size_t m_at = 0;            // while checking: the voucher held, in m_read
    std::size_t m_check_end = 0;     // while checking: the check's vouchers end here in m_read
    CheckMarks m_marks = CheckMarks::stored;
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
