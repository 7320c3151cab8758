// The hostdata binary end to end: arguments, files, stdin, exit codes and messages.
#include "platform/runtime/spawn.hpp"
#include "tests/platform/files/files_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using vuro::files::test::TempFolder;

namespace {

// exit_code stays -1 when no child was started. The tests expect 0, 1 or 2, so a failed spawn
// can't pass for a result.
struct Outcome {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs build/bin/hostdata with `args` in the working folder `folder`, stdin from the file
// `input` (or /dev/null).
Outcome run_hostdata(const TempFolder& folder, const std::vector<std::string>& args,
                     const std::string& input = "/dev/null") {
    const std::filesystem::path program = vuro::test::built_program("hostdata");
    const std::filesystem::path out = folder.path() / "stdout";
    const std::filesystem::path err = folder.path() / "stderr";
    Outcome outcome;
    vuro::runtime::SpawnOptions options;
    // Relative host paths such as 12\APOPEN.DAT are looked up from here, so each test works in its
    // own temporary folder.
    options.working_folder = folder.path();
    options.input = input;
    options.output = out;
    options.error = err;
    const vuro::runtime::Spawned child = vuro::runtime::spawn(program, args, options);
    // The child has to end before its files are read, or the output could still be incomplete.
    // Without a valid pid there is nothing to wait for.
    if (child.pid > 0)
        outcome.exit_code = vuro::runtime::wait_for(child.pid);
    // The text is copied into the Outcome because the next run in this folder uses the same two
    // file names.
    outcome.out = vuro::test::read_file(out);
    outcome.err = vuro::test::read_file(err);
    return outcome;
}

} // namespace

// Amounts may come as strings or numbers, and the layout name in either letter case. The dump
// gives amounts as text with their two decimals, so 5 becomes "5.00".
TEST(HostdataCli, LoadsFromAFileOrStdinAndDumps) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "12");
    const std::string vouchers = "12\\APOPEN.DAT"; // a host path, in the working folder
    vuro::test::write_file(
        folder.path() / "in.jsonl",
        R"({"VOUCHER_STATUS": "1", "VOUCHER_VENDOR_NUMBER": "000200", "VOUCHER_NUMBER": 7, "INVOICE_AMOUNT": "-12.30"})"
        "\n"
        R"({"VOUCHER_STATUS": "1", "VOUCHER_VENDOR_NUMBER": "000100", "VOUCHER_NUMBER": 9, "PAYMENT_AMOUNT": 5})"
        "\n");
    Outcome loaded =
        run_hostdata(folder, {"load", vouchers, "apopen", (folder.path() / "in.jsonl").string()});
    ASSERT_EQ(loaded.exit_code, 0) << loaded.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "12" / "APOPEN.DAT"));

    Outcome dumped = run_hostdata(folder, {"dump", vouchers, "APOPEN"});
    ASSERT_EQ(dumped.exit_code, 0) << dumped.err;
    std::istringstream lines(dumped.out);
    std::string first, second, none;
    std::getline(lines, first);
    std::getline(lines, second);
    // Two records went in, so there must be no third line. Vendor 000100 comes first although it
    // was loaded second, because an indexed file is dumped in prime-key order.
    EXPECT_FALSE(std::getline(lines, none));
    EXPECT_NE(first.find(R"("VOUCHER_VENDOR_NUMBER":"000100")"), std::string::npos) << first;
    EXPECT_NE(first.find(R"("PAYMENT_AMOUNT":"5.00")"), std::string::npos) << first;
    EXPECT_NE(second.find(R"("INVOICE_AMOUNT":"-12.30")"), std::string::npos) << second;

    // The dump loaded from stdin into another file dumps the same.
    vuro::test::write_file(folder.path() / "dump.jsonl", dumped.out);
    const std::string copy = "12\\COPY.DAT";
    // No input file is named in the arguments, so load takes its lines from stdin.
    ASSERT_EQ(
        run_hostdata(folder, {"load", copy, "APOPEN"}, (folder.path() / "dump.jsonl").string())
            .exit_code,
        0);
    EXPECT_EQ(run_hostdata(folder, {"dump", copy, "APOPEN"}).out, dumped.out);
}

// The first line of the bad file is valid on its own. Its voucher 2 must not appear afterwards,
// which shows that a load is applied as a whole or not at all.
TEST(HostdataCli, BadInputIsReportedAndChangesNothing) {
    TempFolder folder;
    const std::string vouchers = (folder.path() / "APOPEN.DAT").string();
    vuro::test::write_file(folder.path() / "good.jsonl", R"({"VOUCHER_NUMBER": 1})"
                                                         "\n");
    ASSERT_EQ(
        run_hostdata(folder, {"load", vouchers, "APOPEN", (folder.path() / "good.jsonl").string()})
            .exit_code,
        0);
    const std::string before = run_hostdata(folder, {"dump", vouchers, "APOPEN"}).out;

    vuro::test::write_file(folder.path() / "bad.jsonl", R"({"VOUCHER_NUMBER": 2})"
                                                        "\n"
                                                        R"({"VOUCHER_NUMBER": "x2"})"
                                                        "\n");
    const Outcome bad =
        run_hostdata(folder, {"load", vouchers, "APOPEN", (folder.path() / "bad.jsonl").string()});
    // Rejected data ends with 1, while wrong arguments end with 2.
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_NE(bad.err.find("line 2, field VOUCHER_NUMBER: not a number"), std::string::npos)
        << bad.err;
    EXPECT_EQ(run_hostdata(folder, {"dump", vouchers, "APOPEN"}).out, before);
}

TEST(HostdataCli, UsageErrorsAndLayouts) {
    TempFolder folder;
    // A missing command or layout argument is a usage error and gives 2. A complete command that
    // fails, for an unknown layout or a missing file, gives 1.
    EXPECT_EQ(run_hostdata(folder, {}).exit_code, 2);
    EXPECT_EQ(run_hostdata(folder, {"dump", "X.DAT"}).exit_code, 2);
    const Outcome unknown = run_hostdata(folder, {"dump", "X.DAT", "NOSUCH"});
    EXPECT_EQ(unknown.exit_code, 1);
    EXPECT_NE(unknown.err.find("no layout NOSUCH"), std::string::npos) << unknown.err;
    EXPECT_EQ(run_hostdata(folder, {"dump", (folder.path() / "MISSING.DAT").string(), "APOPEN"})
                  .exit_code,
              1);

    // The listing is matched with its exact spacing. 134 is the record length of APOPEN in bytes,
    // and INVOICE_AMOUNT shows its 6 bytes, packed, with 2 decimals.
    const Outcome listed = run_hostdata(folder, {"layouts"});
    EXPECT_EQ(listed.exit_code, 0);
    EXPECT_NE(listed.out.find("APOPEN indexed 134\n  key 0 prime +1 (12)\n"), std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("  INVOICE_AMOUNT                 34    6 packed 2\n"),
              std::string::npos);
    EXPECT_NE(listed.out.find("HDXACT relative 1141\n"), std::string::npos);
}

TEST(HostdataCli, LoadsAndDumpsTheTablesOfTheHostDatabases) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "MASTER");
    const std::string check = "MASTER\\VUROCHK.MDB";
    // The blank line between the rows is skipped. The first row leaves out ENDORSETBLKEY and gets
    // 1, the second brings its own 9. Columns left out and columns given as null are both stored
    // as null.
    vuro::test::write_file(
        folder.path() / "rows.jsonl",
        R"({"COMMID": "101", "STOREID": "123456789", "FRONTENDRMSG": "01", "PRINTDATE": 0})"
        "\n\n"
        R"({"ENDORSETBLKEY": 9, "COMMID": "102", "COMMNAME": null})"
        "\n");
    Outcome loaded = run_hostdata(
        folder, {"dbload", check, "ENDORSETBL", (folder.path() / "rows.jsonl").string()});
    ASSERT_EQ(loaded.exit_code, 0) << loaded.err;
    Outcome dumped = run_hostdata(folder, {"dbdump", check, "ENDORSETBL"});
    ASSERT_EQ(dumped.exit_code, 0) << dumped.err;
    // The file keeps the rollback journal the ODBC driver uses (header bytes 18 and 19 are 1;
    // a WAL file has 2).
    const std::string header = vuro::test::read_file(folder.path() / "MASTER" / "VUROCHK.MDB");
    // substr throws when its start lies past the end, so a file that is too short has to stop the
    // test here.
    ASSERT_GT(header.size(), 19u);
    EXPECT_EQ(header.substr(18, 2), std::string("\x01\x01"));
    // Every column is written, even one that no row gave, and a PRINTDATE of 0 stays distinct from
    // null.
    EXPECT_EQ(dumped.out,
              R"({"ENDORSETBLKEY":1,"COMMID":"101","COMMNAME":null,"STOREID":"123456789",)"
              R"("FRONTENDRMSG":"01","BACKENDRMSG":null,"PRINTDATE":0})"
              "\n"
              R"({"ENDORSETBLKEY":9,"COMMID":"102","COMMNAME":null,"STOREID":null,)"
              R"("FRONTENDRMSG":null,"BACKENDRMSG":null,"PRINTDATE":null})"
              "\n");

    // A bad line replaces nothing: the rows loaded before stay.
    struct Case {
        const char* id;
        std::vector<std::string> args;
        std::string line;
        std::string message;
    };
    // Text columns take strings and number columns take numbers, with no conversion between them:
    // 101 is refused for COMMID and "0" for PRINTDATE.
    const std::vector<Case> cases{
        {"d1 unknown column",
         {"dbload", check, "ENDORSETBL"},
         R"({"COLOUR": "red"})",
         "no column COLOUR"},
        {"d2 number for text",
         {"dbload", check, "ENDORSETBL"},
         R"({"COMMID": 101})",
         "field COMMID"},
        {"d3 text for number",
         {"dbload", check, "ENDORSETBL"},
         R"({"PRINTDATE": "0"})",
         "field PRINTDATE"},
        {"d4 unknown table", {"dbload", check, "VENDORS"}, "{}", "no table VENDORS"},
        {"d5 not JSON", {"dbload", check, "ENDORSETBL"}, "{COMMID", "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        vuro::test::write_file(folder.path() / "bad.jsonl", c.line + "\n");
        // The bad line goes in through stdin, as the arguments name no input file.
        Outcome refused = run_hostdata(folder, c.args, (folder.path() / "bad.jsonl").string());
        EXPECT_EQ(refused.exit_code, 1);
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        // The dump is taken from ENDORSETBL even in the case with the unknown table, so each case
        // proves that the good rows are still there.
        EXPECT_EQ(run_hostdata(folder, {"dbdump", check, "ENDORSETBL"}).out, dumped.out);
    }
}
