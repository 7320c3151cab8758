// The scan of the voucher file while another station changes it between the summing of a
// payee's vouchers and the marks of its check: the check marks the vouchers it summed, as
// the file holds them then, and nothing the other station wrote is lost.
#include "tests/checks/run/check_run_fixture.hpp"

#include "checks/run/data/voucher_scan.hpp"
#include "platform/files/file.hpp"
#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"

#include <functional>

namespace vuro::checks::testing {
namespace {

namespace ap = records::apopen;

// Opens the same voucher file twice: `scanned` is the handle given to the scan under test, and
// `other` plays the second station and also reads results back. Both use the same path and layout,
// so a change made through one is what the other finds in the file.
class VoucherScanTest : public CheckRunTest {
  public:
    VoucherScanTest()
        : scanned(host_file("12\\APOPEN.DAT").string(), files::FileSpec::of(ap::k_layout)),
          other(host_file("12\\APOPEN.DAT").string(), files::FileSpec::of(ap::k_layout)) {
        // Payee 000100 with vouchers 000001 and 000003, then payee 000200.
        load_vouchers({{"000100", "000001", "10.00"},
                       {"000100", "000003", "20.00"},
                       {"000200", "000005", "30.00"}});
    }

    // Kept apart from the constructor because the test loads the file anew for each case and opens
    // the two handles only after that load.
    void open_both() {
        ASSERT_EQ(scanned.open(files::OpenMode::io), files::status::ok);
        ASSERT_EQ(other.open(files::OpenMode::io), files::status::ok);
    }

    // The other station's READ and REWRITE of a voucher of payee 000100, changed by `change`.
    void change_voucher(std::string_view number, const std::function<void(std::string&)>& change) {
        // Payee and voucher number are filled in first because the read finds the voucher by them.
        // The read then brings in the whole record, so `change` alters only its own field and the
        // rewrite puts the rest back as it was.
        std::string record(ap::k_length, ' ');
        records::put_text(record, ap::voucher_vendor_number, "000100");
        records::put_text(record, ap::voucher_number, number);
        ASSERT_EQ(other.read(record), files::status::ok);
        change(record);
        ASSERT_EQ(other.rewrite(record), files::status::ok);
    }

    std::string stored(std::string_view number) {
        std::string record(ap::k_length, ' ');
        records::put_text(record, ap::voucher_vendor_number, "000100");
        records::put_text(record, ap::voucher_number, number);
        // Reads with no lock, so that looking at a voucher leaves no hold on it for the scan or
        // for a later step of the test.
        EXPECT_EQ(other.read(record, 0, files::Lock::none), files::status::ok) << number;
        return record;
    }

    files::File scanned;
    files::File other;
    // The record area lent to the scan, one voucher long. It is a member, so it outlives each scan
    // built on it.
    std::string area = std::string(ap::k_length, ' ');
};

std::string_view number_of(std::string_view voucher) {
    return records::get_text(voucher, ap::voucher_number);
}

using Change = std::function<void(VoucherScanTest&)>;

// Changes only the text of a voucher. Before the check begins this is enough to have the payee
// summed again, but once marking has started it does not stop the check.
void describe_elsewhere(std::string& record) {
    records::put_text(record, ap::voucher_description, "CHANGED ELSEWHERE");
}

TEST_F(VoucherScanTest, ACheckMarksTheVouchersItSummedAsTheFileHoldsThem) {
    // The two moments differ in outcome: a change before the check sends the payee back to be
    // summed, while one after the first mark can only be accepted or make the check fail.
    enum class When : std::uint8_t { before_the_check, after_the_first_mark };
    struct Case {
        const char* id;
        When when;
        Change change;
        bool check_begins;
        // The vouchers that the loop is expected to mark, in file order. It stays empty when the
        // check does not begin.
        std::vector<std::string> marked;
        bool check_fails = false;
        Change afterwards = [](VoucherScanTest&) {};
    };
    const Change nothing = [](VoucherScanTest&) {};
    const Change describe_second = [](VoucherScanTest& t) {
        t.change_voucher("000003", describe_elsewhere);
    };
    const Change unselect_second = [](VoucherScanTest& t) {
        // Takes the voucher out of the selection while its key and amount stay the same.
        t.change_voucher("000003", [](std::string& r) { r[ap::voucher_status.offset] = '2'; });
    };
    const Change reprice_second = [](VoucherScanTest& t) {
        t.change_voucher("000003",
                         [](std::string& r) { records::put_packed(r, ap::voucher_amount, 2500); });
    };
    const Change delete_second = [](VoucherScanTest& t) {
        // `stored` returns a record with the key already filled in. It is read again with the
        // default lock before the erase, as a station would do it.
        std::string record = t.stored("000003");
        ASSERT_EQ(t.other.read(record), files::status::ok);
        ASSERT_EQ(t.other.erase(record), files::status::ok);
    };
    const Change add_one = [](VoucherScanTest& t) {
        // A copy of a voucher that the scan selects, with only the number changed, so the new one
        // would qualify too. Number 000002 falls between the two summed vouchers, where marking by
        // payee alone would pick it up.
        std::string record = t.stored("000003");
        records::put_text(record, ap::voucher_number, "000002");
        ASSERT_EQ(t.other.write(record), files::status::ok);
    };
    const Change second_keeps_its_change = [](VoucherScanTest& t) {
        EXPECT_EQ(records::trimmed(records::get_text(t.stored("000003"), ap::voucher_description)),
                  "CHANGED ELSEWHERE")
            << "the other station's change is kept";
    };
    const Change added_one_unpaid = [](VoucherScanTest& t) {
        EXPECT_EQ(records::get_text(t.stored("000002"), ap::paid_mark), " ")
            << "a voucher that was not summed is not paid";
    };
    const std::vector<std::string> both{"000001", "000003"};
    const std::vector<std::string> first{"000001"};
    // The added voucher leaves the check free to begin, because neither summed voucher has
    // changed. A change to either of those two, even just the description, makes the scan ask for
    // a new sum.
    const Case cases[] = {
        {"nobody changes anything", When::before_the_check, nothing, true, both},
        {"a voucher of the payee is added", When::before_the_check, add_one, true, both, false,
         added_one_unpaid},
        {"the first voucher changes",
         When::before_the_check,
         [](VoucherScanTest& t) { t.change_voucher("000001", describe_elsewhere); },
         false,
         {}},
        {"the second voucher changes", When::before_the_check, describe_second, false, {}},
        {"its description changes", When::after_the_first_mark, describe_second, true, both, false,
         second_keeps_its_change},
        {"it is no longer selected", When::after_the_first_mark, unselect_second, true, first,
         true},
        {"its amount changes", When::after_the_first_mark, reprice_second, true, first, true},
        {"it is deleted", When::after_the_first_mark, delete_second, true, first, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The case before has left marks and changes in the file, so each one starts again from
        // three unpaid vouchers.
        load_vouchers({{"000100", "000001", "10.00"},
                       {"000100", "000003", "20.00"},
                       {"000200", "000005", "30.00"}});
        open_both();
        VoucherScan scan(scanned, area, "01", "01");
        ASSERT_TRUE(scan.start());
        // Notes where the payee starts. The reads that follow run on to voucher 000005 of payee
        // 000200, since only the next payee's voucher shows that this one is complete.
        scan.begin_payee();
        ASSERT_EQ(number_of(*scan.current()), "000001");
        scan.read_next();
        ASSERT_EQ(number_of(*scan.current()), "000003");
        scan.read_next();
        ASSERT_EQ(number_of(*scan.current()), "000005");

        if (c.when == When::before_the_check)
            c.change(*this);
        // Two vouchers were read for the payee, and 2 is passed even when a third has been added.
        // The answer `held` lets marking start, while `sum_again` means that nothing may be marked
        // yet.
        ASSERT_EQ(scan.begin_check(2), c.check_begins ? VoucherScan::CheckStart::held
                                                      : VoucherScan::CheckStart::sum_again);
        std::vector<std::string> marked;
        if (c.check_begins) {
            // `begin_check` has put the scan back on the payee's first voucher, so the loop meets
            // the summed vouchers a second time. `current` is tested first because it may hold
            // nothing.
            while (scan.current() &&
                   records::get_text(*scan.current(), ap::voucher_vendor_number) == "000100") {
                marked.emplace_back(number_of(*scan.current()));
                scan.mark_paid("001001", "250131");
                // Falls between the first mark and the next read, so the scan meets 000003 only
                // after it has changed.
                if (c.when == When::after_the_first_mark && marked.size() == 1)
                    c.change(*this);
                scan.read_next();
            }
            // Asked once the loop is done, because a changed voucher ends the loop early and looks
            // there just like the end of the payee.
            EXPECT_EQ(scan.check_marks(), c.check_fails ? VoucherScan::CheckMarks::voucher_changed
                                                        : VoucherScan::CheckMarks::stored);
            if (!c.check_fails) {
                ASSERT_TRUE(scan.current());
                EXPECT_EQ(number_of(*scan.current()), "000005") << "the next payee follows";
            }
        } else {
            // The payee is summed again from its first voucher as the file holds it now.
            ASSERT_TRUE(scan.current());
            // When the first voucher was the one changed, this record must carry the new
            // description, which shows that the scan has read it again and not kept its earlier
            // copy.
            EXPECT_EQ(scan.as_read(), stored("000001"));
        }
        EXPECT_EQ(marked, c.marked);
        // Read through the other handle, so the mark is known to be in the file. In the failing
        // cases 000001 still carries the check number: the scan reports the change and leaves that
        // mark in place.
        for (const std::string& number : marked)
            EXPECT_EQ(records::get_text(stored(number), ap::paid_check_number), "001001");
        c.afterwards(*this);
        scanned.close();
        other.close();
    }
}

} // namespace
} // namespace vuro::checks::testing
