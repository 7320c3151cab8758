// Journals that runs left behind: two banks of one community printing into one folder at once,
// a killed request finished only by a PDF that is whole and its own, and a journal that cannot
// be read whole kept, with the bank's runs refused until a person settles it.
#include "tests/checks/run/check_run_fixture.hpp"

#include "checks/run/journal/run_journal.hpp"
#include "platform/files/file.hpp"
#include "records/layouts/apchkf.hpp"
#include "records/layouts/run_journal.hpp"
#include "tests/support/test_support.hpp"

#include <sqlite3.h>

#include <fstream>
#include <set>

namespace vuro::checks::testing {
namespace {

namespace fs = std::filesystem;

const std::string k_check_run = print_options('0', "250131");
const std::string k_journal = "12\\CHKRUN3031.JNL"; // bank "01"

class Journals : public CheckRunTest {
  protected:
    // `each` payees of one voucher each on bank "01" and as many on bank "02", which gets a
    // MICR record like the first bank's.
    void two_banks(int each) {
        for (const char* name : {"APCHKF", "CSHACT", "CSHKRN"})
            load_community_file(name);
        std::vector<Json> micr = dump("12\\CSHKRN.DAT", "CSHKRN");
        Json second = micr.at(0);
        second["GL_ACCOUNT"] = "10200000";
        second["BANK_CODE"] = "02";
        micr.push_back(second);
        load("12\\CSHKRN.DAT", "CSHKRN", micr);
        std::vector<Json> vendors;
        std::vector<Voucher> vouchers;
        for (int n = 0; n < 2 * each; ++n) {
            const std::string number = std::to_string(100'000 + n);
            vendors.push_back({{"VENDOR_NUMBER", number},
                               {"FILLER_18", "P"},
                               {"VENDOR_NAME", "Payee " + number},
                               {"VENDOR_ADDRESS_1", "1 Main St"},
                               {"VENDOR_ADDRESS_2", "Springfield IL 62701"},
                               {"ONE_CHECK_PER_VOUCHER_FLAG", "N"}});
            vouchers.push_back({.vendor = number,
                                .number = std::to_string(200'000 + n),
                                .amount = std::to_string(10 + n) + ".25",
                                .bank = n < each ? "01" : "02"});
        }
        load("12\\VENDOR.DAT", "VENDOR", vendors);
        load_vouchers(vouchers);
        fs::remove_all(root() / "prints");
    }

    // Bank "01" took none of its numbers, or took them back.
    void expect_bank_one_untouched() {
        EXPECT_EQ(last_check_used("01"), "001000");
        for (const Json& r : dump("12\\APCHKF.DAT", "APCHKF"))
            EXPECT_NE(r["REGISTER_GL_ACCOUNT"], "10100000") << r["REGISTER_CHECK_NUMBER"];
        for (const Json& v : dump("12\\APOPEN.DAT", "APOPEN"))
            if (v["VOUCHER_BANK_CODE"] == "01") {
                EXPECT_EQ(v["PAID_CHECK_NUMBER"], "      ") << v["VOUCHER_NUMBER"];
            }
    }

    static std::vector<std::string> numbers_from(int first, int count) {
        std::vector<std::string> numbers;
        for (int n = first; n < first + count; ++n)
            numbers.push_back(std::to_string(1'000'000 + n).substr(1));
        return numbers;
    }
};

TEST_F(Journals, TwoBanksOfOneCommunityStartedTogetherAreBothPrinted) {
    constexpr int k_each = 15;
    for (int attempt = 1; attempt <= 10; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        two_banks(k_each);
        write_requests({RequestLine{}}, "REQ1.TXT");
        write_requests({RequestLine{.bank = "02"}}, "REQ2.TXT");
        const pid_t first = start("5 ", k_check_run, {}, "REQ1.TXT");
        const pid_t second = start("5 ", k_check_run, {}, "REQ2.TXT");
        const Outcome first_out = wait_for(first);
        const Outcome second_out = wait_for(second);
        for (const char* file : {"REQ1.TXT", "REQ2.TXT"})
            EXPECT_EQ(requests(file)[0].substr(119, 11), "PRINTED   7")
                << file << "\n"
                << first_out.err << second_out.err;
        std::set<std::vector<std::string>> pdfs;
        for (const fs::path& pdf : printed_pdfs())
            pdfs.insert(check_numbers_of(pdf));
        EXPECT_EQ(pdfs, (std::set{numbers_from(1001, k_each), numbers_from(501, k_each)}));
    }
}

TEST_F(Journals, AKilledRequestIsMarkedPrintedOnlyWhenItsOwnPdfIsWhole) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    // A whole PDF of another request: bank "02"'s, printed into the same folder.
    two_banks(3);
    write_requests({RequestLine{.bank = "02"}}, "REQ2.TXT");
    ASSERT_EQ(wait_for(start("5 ", k_check_run, {}, "REQ2.TXT")).exit_code, 0);
    ASSERT_EQ(printed_pdfs().size(), 1u);
    const std::string other_pdf = test::read_file(printed_pdfs()[0]);

    struct Case {
        const char* what;
        const char* fault;
        // What happens to the file that the journal names before the next run.
        void (*change)(const fs::path& pdf, const std::string& other);
        bool printed;
        bool other_stays = false; // another request's PDF is under the name: it stays
    };
    const auto same = [](const fs::path&, const std::string&) {};
    const auto removed = [](const fs::path& pdf, const std::string&) { fs::remove(pdf); };
    const auto cut = [](const fs::path& pdf, const std::string&) {
        fs::resize_file(pdf, fs::file_size(pdf) / 2);
    };
    const auto other = [](const fs::path& pdf, const std::string& bytes) {
        std::ofstream(pdf, std::ios::binary | std::ios::trunc) << bytes;
    };
    // The second rename puts the rewritten request file in place, after the pages are saved;
    // the PDF is linked into place when it is saved.
    const char* outcome_lost = "inject=rename:error=EIO:when=2";
    const char* killed_at_save = "inject=link:signal=KILL:when=1";
    for (const Case& c :
         {Case{"its own PDF, whole", outcome_lost, same, true},
          Case{"its PDF gone", outcome_lost, removed, false},
          Case{"its PDF cut", outcome_lost, cut, false},
          Case{"another request's PDF in its place", outcome_lost, other, false, true},
          Case{"killed while it saved, another request's PDF saved under its name", killed_at_save,
               other, false, true}}) {
        SCOPED_TRACE(c.what);
        two_banks(3);
        write_requests({RequestLine{.selected = " "}});
        run_traced({"-e", c.fault}, "5 ", k_check_run);
        const JournalRead left = RunJournal::load(host_file(k_journal).string());
        ASSERT_EQ(left.kind, JournalRead::Kind::whole);
        ASSERT_EQ(left.entry.state, 'P');
        const fs::path pdf = left.entry.pdf_path;
        c.change(pdf, other_pdf);

        const Outcome next = run("8 ", k_check_run);
        EXPECT_FALSE(fs::exists(host_file(k_journal)));
        if (c.printed) {
            EXPECT_NE(next.err.find("marked as printed"), std::string::npos) << next.err;
            EXPECT_EQ(requests()[0].substr(119, 11), "PRINTED   7");
            EXPECT_EQ(check_numbers_of(pdf), numbers_from(1001, 3));
            continue;
        }
        EXPECT_NE(next.err.find("its pages were not found saved whole in " + pdf.string()),
                  std::string::npos)
            << next.err;
        EXPECT_EQ(requests()[0].substr(101, 29), "000000000000000.00FAILED    9");
        expect_bank_one_untouched();
        if (c.other_stays) {
            EXPECT_EQ(test::read_file(pdf), other_pdf);
        }
    }
}

// The journal's pages all in its file, as a checkpoint leaves them.
void checkpoint(const fs::path& journal) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(journal.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// The register records of bank "01".
std::vector<Json> bank_one_register(const std::vector<Json>& records) {
    std::vector<Json> bank_one;
    for (const Json& r : records)
        if (r["REGISTER_GL_ACCOUNT"] == "10100000")
            bank_one.push_back(r);
    return bank_one;
}

TEST_F(Journals, AJournalThatCannotBeReadWholeIsKeptAndItsBankRefused) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    struct Case {
        const char* what;
        void (*damage)(const fs::path& journal);
    };
    for (const Case& c : {
             Case{"truncated", [](const fs::path& j) { fs::resize_file(j, 0); }},
             Case{"cut in half",
                  [](const fs::path& j) { fs::resize_file(j, fs::file_size(j) / 8192 * 4096); }},
             Case{"zeroed",
                  [](const fs::path& j) {
                      const std::uintmax_t size = fs::file_size(j);
                      fs::resize_file(j, 0);
                      fs::resize_file(j, size);
                  }},
             Case{"a page damaged",
                  [](const fs::path& j) {
                      std::fstream out(j, std::ios::binary | std::ios::in | std::ios::out);
                      out.seekp(static_cast<std::streamoff>(fs::file_size(j) / 8192 * 4096));
                      out << std::string(4096, '\xA5');
                  }},
         }) {
        SCOPED_TRACE(c.what);
        remove_file(k_journal); // as the person who settled the case before left it
        two_banks(20);
        write_requests({RequestLine{}});
        // Killed while it saved its pages: its twenty checks stand.
        run_traced({"-e", "inject=link:signal=KILL:when=1"}, "5 ", k_check_run);
        const fs::path journal = host_file(k_journal);
        ASSERT_TRUE(fs::exists(journal));
        checkpoint(journal);
        const std::vector<Json> register_before =
            bank_one_register(dump("12\\APCHKF.DAT", "APCHKF"));
        ASSERT_EQ(register_before.size(), 20u);
        const std::string last_before = last_check_used("01");
        c.damage(journal);
        const std::string damaged = test::read_file(journal);

        for (int rerun = 1; rerun <= 2; ++rerun) {
            write_requests({RequestLine{}, RequestLine{.bank = "02"}});
            const Outcome out = run("5 ", k_check_run);
            EXPECT_EQ(out.exit_code, 0) << out.err;
            EXPECT_NE(out.err.find("the journal " + fs::absolute(journal).string() +
                                   " of bank 01 cannot be read whole"),
                      std::string::npos)
                << out.err;
            EXPECT_EQ(test::read_file(journal), damaged);
            EXPECT_EQ(last_check_used("01"), last_before);
            EXPECT_EQ(bank_one_register(dump("12\\APCHKF.DAT", "APCHKF")), register_before)
                << "no number of bank 01 issued again";
            EXPECT_EQ(requests()[0].substr(119, 11), "FILE ERR  9");
            if (rerun == 1) {
                EXPECT_EQ(requests()[1].substr(119, 11), "PRINTED   7"); // the other bank goes on
            }
        }
    }
}

TEST_F(Journals, AJournalWhoseTakeBackCannotFinishIsKeptAndItsBankRefused) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    two_banks(3);
    write_requests({RequestLine{}});
    run_traced({"-e", "inject=link:signal=KILL:when=1"}, "5 ", k_check_run);
    const fs::path journal = host_file(k_journal);
    ASSERT_EQ(RunJournal::load(journal.string()).entry.checks.size(), 3u);
    {
        // The killed run's first check held at another station: its take-back cannot finish.
        files::File register_file(host_file("12\\APCHKF.DAT").string(),
                                  files::FileSpec::of(records::apchkf::k_layout));
        ASSERT_EQ(register_file.open(files::OpenMode::io), files::status::ok);
        std::string record(records::apchkf::k_length, ' ');
        record.replace(0, 20, "10100000001001000000");
        ASSERT_EQ(register_file.read(record), files::status::ok);
        write_requests({RequestLine{}});
        const Outcome out = run("5 ", k_check_run);
        EXPECT_NE(out.err.find("has the journal of an earlier run that is not settled"),
                  std::string::npos)
            << out.err;
        EXPECT_EQ(requests()[0].substr(101, 29), "000000000000000.00FILE ERR  9");
        const JournalRead kept = RunJournal::load(journal.string());
        ASSERT_EQ(kept.kind, JournalRead::Kind::whole);
        EXPECT_EQ(kept.entry.checks.size(), 3u) << "the unsettled journal is not replaced";
    }
    // Once the record is free, the next run settles the journal and prints the request.
    write_requests({RequestLine{}});
    const Outcome out = run("5 ", k_check_run);
    EXPECT_NE(out.err.find("were taken back"), std::string::npos) << out.err;
    EXPECT_EQ(requests()[0].substr(119, 11), "PRINTED   7") << out.err;
    EXPECT_EQ(last_check_used("01"), "001003");
    EXPECT_EQ(bank_one_register(dump("12\\APCHKF.DAT", "APCHKF")).size(), 3u);
    EXPECT_FALSE(fs::exists(journal));
}

// A power cut may lose the entries of a batch's last checks while their records reached the
// disk: the take-back finds them by the numbers that the batch noted ahead.
TEST_F(Journals, ChecksWhoseEntriesWereLostAreTakenBackByTheirNumbers) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    two_banks(12);
    write_requests({RequestLine{}});
    run_traced({"-e", "inject=link:signal=KILL:when=1"}, "5 ", k_check_run);
    const fs::path journal = host_file(k_journal);
    const JournalRead left = RunJournal::load(journal.string());
    ASSERT_EQ(left.entry.checks.size(), 12u);
    ASSERT_GE(left.entry.checks_ahead, 12);
    ASSERT_EQ(bank_one_register(dump("12\\APCHKF.DAT", "APCHKF")).size(), 12u);
    {
        files::FileSpec spec = files::FileSpec::of(records::run_journal::k_run_layout);
        spec.exclusive = true;
        spec.minimum_length = records::run_journal::k_shortest_length;
        files::File file(journal.string(), spec);
        ASSERT_EQ(file.open(files::OpenMode::io), files::status::ok);
        for (int place = 5; place <= 12; ++place) {
            std::string key = std::to_string(1'000'000 + place).substr(1) + "00";
            key.resize(records::run_journal::k_shortest_length, ' ');
            ASSERT_EQ(file.erase(key), files::status::ok) << place;
        }
    }
    ASSERT_EQ(RunJournal::load(journal.string()).entry.checks.size(), 4u);

    const Outcome out = run("8 ", k_check_run);
    EXPECT_NE(out.err.find("its checks 001001 to 001004 were taken back"), std::string::npos)
        << out.err;
    EXPECT_FALSE(fs::exists(journal));
    expect_bank_one_untouched();
}

// Pages saved whole while the books lost their checks (as a power cut before the books were
// synced would leave them): paying the vouchers again would put two checks in a payee's hands.
TEST_F(Journals, AJournalWhosePrintedChecksTheBooksLackIsKeptAndItsBankRefused) {
    if (!tracing_works())
        GTEST_SKIP() << "strace cannot trace here";
    two_banks(3);
    write_requests({RequestLine{}});
    run_traced({"-e", "inject=rename:error=EIO:when=2"}, "5 ", k_check_run);
    const fs::path journal = host_file(k_journal);
    ASSERT_EQ(RunJournal::load(journal.string()).entry.state, 'P');
    ASSERT_EQ(printed_pdfs().size(), 1u);
    {
        files::File register_file(host_file("12\\APCHKF.DAT").string(),
                                  files::FileSpec::of(records::apchkf::k_layout));
        ASSERT_EQ(register_file.open(files::OpenMode::io), files::status::ok);
        std::string record(records::apchkf::k_length, ' ');
        record.replace(0, 20, "10100000001002000000");
        ASSERT_EQ(register_file.erase(record), files::status::ok);
    }
    for (int rerun = 1; rerun <= 2; ++rerun) {
        write_requests({RequestLine{}});
        const Outcome out = run("5 ", k_check_run);
        EXPECT_NE(out.err.find("but the check register does not hold them all"), std::string::npos)
            << out.err;
        EXPECT_EQ(requests()[0].substr(119, 11), "FILE ERR  9");
        EXPECT_TRUE(fs::exists(journal));
        EXPECT_EQ(printed_pdfs().size(), 1u) << "no check printed again";
    }
}

TEST_F(Journals, AJournalOfTheBuildBeforeIsSettled) {
    // tests/checks/run/old_journal: what a run of the build before left when it was killed
    // while it saved its four checks' pages (its journal of 1,200-byte records, the data files
    // and the request file as they were then).
    const fs::path old = fs::path(VURO_SOURCE_DIR) / "tests/checks/run/old_journal";
    for (const char* name : {"APCHKF", "APOPEN", "CSHACT"})
        load_file_of(old, name);
    ASSERT_EQ(bank_one_register(dump("12\\APCHKF.DAT", "APCHKF")).size(), 4u);
    ASSERT_EQ(last_check_used("01"), "001004");
    fs::copy_file(old / "REQ.TXT", work() / "REQ.TXT");
    fs::copy_file(old / "CHKRUN3031.JNL", host_file(k_journal));

    const Outcome out = run("8 ", k_check_run);
    EXPECT_NE(out.err.find("its checks 001001 to 001004 were taken back"), std::string::npos)
        << out.err;
    EXPECT_FALSE(fs::exists(host_file(k_journal)));
    EXPECT_EQ(requests()[0].substr(101, 29), "000000000000000.00FAILED    9");
    expect_bank_one_untouched();
    // The bank's next run prints the request from the first number again.
    write_requests({RequestLine{}});
    run("5 ", k_check_run);
    EXPECT_EQ(requests()[0], k_printed.text());
}

} // namespace
} // namespace vuro::checks::testing
