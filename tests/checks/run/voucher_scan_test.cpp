// The scan of the voucher file while another station changes it between the summing of a
// payee's vouchers and the marks of its check: the check marks the vouchers it summed, as
// the file holds them then, and nothing the other station wrote is lost.
#include "tests/checks/run/check_run_fixture.hpp"

#include "checks/run/voucher_scan.hpp"
#include "platform/files/file.hpp"
#include "records/codec.hpp"
#include "records/layouts/apopen.hpp"

#include <functional>

namespace vuro::checks::testing {
namespace {

namespace ap = records::apopen;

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

    void open_both() {
        ASSERT_EQ(scanned.open(files::OpenMode::io), files::status::ok);
        ASSERT_EQ(other.open(files::OpenMode::io), files::status::ok);
    }

    // The other station's READ and REWRITE of a voucher of payee 000100, changed by `change`.
    void change_voucher(std::string_view number, const std::function<void(std::string&)>& change) {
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
        EXPECT_EQ(other.read(record, 0, files::Lock::none), files::status::ok) << number;
        return record;
    }

    files::File scanned;
    files::File other;
    std::string area = std::string(ap::k_length, ' ');
};

std::string_view number_of(std::string_view voucher) {
    return records::get_text(voucher, ap::voucher_number);
}

TEST_F(VoucherScanTest, ACheckMarksTheVouchersItSummedAsTheFileHoldsThem) {
    struct Case {
        const char* id;
        std::function<void(VoucherScanTest&)> meanwhile;
        bool check_begins;
        std::vector<std::string> marked;
        std::function<void(VoucherScanTest&)> afterwards = [](VoucherScanTest&) {};
    };
    auto description_of = [](VoucherScanTest& t, std::string_view number) {
        return std::string(
            records::trimmed(records::get_text(t.stored(number), ap::voucher_description)));
    };
    const Case cases[] = {
        {"nobody changes anything", [](VoucherScanTest&) {}, true, {"000001", "000003"}},
        {"the second voucher's description changes",
         [](VoucherScanTest& t) {
             t.change_voucher("000003", [](std::string& r) {
                 records::put_text(r, ap::voucher_description, "CHANGED ELSEWHERE");
             });
         },
         true,
         {"000001", "000003"},
         [&](VoucherScanTest& t) {
             EXPECT_EQ(description_of(t, "000003"), "CHANGED ELSEWHERE")
                 << "the other station's change is kept";
         }},
        {"the second voucher is no longer selected",
         [](VoucherScanTest& t) {
             t.change_voucher("000003", [](std::string& r) { r[ap::voucher_status.offset] = '2'; });
         },
         true,
         {"000001"}},
        {"the second voucher is deleted",
         [](VoucherScanTest& t) {
             std::string record = t.stored("000003");
             ASSERT_EQ(t.other.read(record), files::status::ok);
             ASSERT_EQ(t.other.erase(record), files::status::ok);
         },
         true,
         {"000001"}},
        {"a voucher of the payee is added",
         [](VoucherScanTest& t) {
             std::string record = t.stored("000003");
             records::put_text(record, ap::voucher_number, "000002");
             ASSERT_EQ(t.other.write(record), files::status::ok);
         },
         true,
         {"000001", "000003"},
         [](VoucherScanTest& t) {
             EXPECT_EQ(records::get_text(t.stored("000002"), ap::paid_mark), " ")
                 << "a voucher that was not summed is not paid";
         }},
        {"the first voucher changes",
         [](VoucherScanTest& t) {
             t.change_voucher("000001", [](std::string& r) {
                 records::put_text(r, ap::voucher_description, "CHANGED ELSEWHERE");
             });
         },
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        load_vouchers({{"000100", "000001", "10.00"},
                       {"000100", "000003", "20.00"},
                       {"000200", "000005", "30.00"}});
        open_both();
        VoucherScan scan(scanned, area, "01", "01");
        ASSERT_TRUE(scan.start());
        scan.begin_payee();
        ASSERT_EQ(number_of(*scan.current()), "000001");
        scan.read_next();
        ASSERT_EQ(number_of(*scan.current()), "000003");
        scan.read_next();
        ASSERT_EQ(number_of(*scan.current()), "000005");

        c.meanwhile(*this);
        ASSERT_EQ(scan.begin_check(2), c.check_begins);
        std::vector<std::string> marked;
        if (c.check_begins) {
            while (scan.current() &&
                   records::get_text(*scan.current(), ap::voucher_vendor_number) == "000100") {
                marked.emplace_back(number_of(*scan.current()));
                scan.mark_paid("001001", "250131");
                scan.read_next();
            }
            EXPECT_FALSE(scan.mark_failed());
            ASSERT_TRUE(scan.current());
            EXPECT_EQ(number_of(*scan.current()), "000005") << "the next payee follows";
        } else {
            // The payee is summed again from the voucher as it is now.
            ASSERT_TRUE(scan.current());
            EXPECT_EQ(records::trimmed(records::get_text(*scan.current(), ap::voucher_description)),
                      "CHANGED ELSEWHERE");
        }
        EXPECT_EQ(marked, c.marked);
        for (const std::string& number : marked)
            EXPECT_EQ(records::get_text(stored(number), ap::paid_check_number), "001001");
        c.afterwards(*this);
        scanned.close();
        other.close();
    }
}

} // namespace
} // namespace vuro::checks::testing
