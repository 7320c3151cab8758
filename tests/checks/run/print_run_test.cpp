// The printing of tavrel end to end: the print library's calls of each layout as the call log
// decodes them, the signature images that a run prepares, the PDF of a check run read back
// with the PDF tools, the sample check of each layout and where the printer choice comes from.
#include "checks/pages/forms.hpp"
#include "checks/pages/sample_check.hpp"
#include "platform/print/blocks.hpp"
#include "platform/print/form_file.hpp"
#include "records/codec.hpp"
#include "tests/checks/run/check_run_fixture.hpp"
#include "tests/platform/print/print_fixture.hpp"

#include <array>
#include <fstream>
#include <sstream>

namespace vuro::checks::testing {
namespace {

namespace fs = std::filesystem;
using print::LoggedCall;
using print::testing::bmp_file;
using print::testing::run_tool;

// Twelve characters with the trailing blank, the same width as the name part that field_writes
// cuts from a call, so the two compare equal without trimming.
const std::string k_blank = "(blank).bmp ";

// Takes the option text of print_options and overwrites positions 2 and 3, the signature switch
// and the signature shift. The form choices '0', '1' and '2' give layouts 6, 8 and 9 in the cases
// below; a blank adjustment or shift means none.
std::string options_of(char page_adjustment, char form_choice, char signatures, char shift) {
    std::string options = print_options(form_choice, "250131", ' ', page_adjustment);
    options[2] = signatures;
    options[3] = shift;
    return options;
}

// What a code 7 call carried: the field's number, the image name and the field's top edge.
struct FieldWrite {
    int number = 0;
    std::string image;
    int y = 0;

    friend bool operator==(const FieldWrite&, const FieldWrite&) = default;
    // The bars around the name make its trailing blanks visible when a comparison of whole vectors
    // fails.
    friend std::ostream& operator<<(std::ostream& out, const FieldWrite& w) {
        return out << w.number << " |" << w.image << "| " << w.y;
    }
};

// Keeps the order of the log, so a comparison with an expected vector also checks the order in
// which the fields were written.
std::vector<FieldWrite> field_writes(const std::vector<LoggedCall>& calls) {
    namespace fl = print::field_block;
    std::vector<FieldWrite> writes;
    for (const LoggedCall& call : calls) {
        if (call.code != static_cast<int>(print::FunctionCode::write_field))
            continue;
        const std::string_view value = records::get_text(call.block, fl::value);
        // Anything left over behind the twelve characters of the name would go unnoticed in
        // FieldWrite, so it is checked here. The check is non-fatal, and the write is still
        // recorded.
        EXPECT_TRUE(records::is_blank(value.substr(12))) << "the value area after the name";
        writes.push_back({static_cast<int>(records::get_binary(call.block, fl::number)),
                          std::string(value.substr(0, 12)), print::get_word(call.block, fl::y)});
    }
    return writes;
}

// The result points into the given vector, which therefore has to outlive it; callers keep the
// calls in a local variable and not in a temporary. It is null when the code was never logged, so
// test it before use.
const LoggedCall* first_call(const std::vector<LoggedCall>& calls, print::FunctionCode code) {
    for (const LoggedCall& call : calls)
        if (call.code == static_cast<int>(code))
            return &call;
    return nullptr;
}

// The top edge of an image field as the shipped form file has it.
int form_file_y(const fs::path& form_file, std::string_view form_id, int number) {
    const print::FormFile forms = print::read_form_file(form_file);
    // The form has to be in the file, since the result of find is used directly. Only an unknown
    // field number gets a message of its own, at the end.
    for (const print::ImageField& image : forms.find(form_id)->images)
        if (image.number == number)
            return image.at.y;
    // Marks the test as failed but does not stop it; the 0 only gives the caller a value to go on
    // with.
    ADD_FAILURE() << "no image field " << number << " in " << form_id;
    return 0;
}

int pdf_pages(const fs::path& pdf) {
    const std::string info = run_tool({"pdfinfo", pdf.string()}).out;
    // "Pages:" has six characters, so the number is read from just behind it, and stoi skips the
    // blanks in between. Without the line the result is -1, which matches no expected page count.
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The images drawn on the pages of a PDF: the lines of pdfimages' list after its two heads.
std::size_t pdf_images(const fs::path& pdf) {
    std::istringstream lines(run_tool({"pdfimages", "-list", pdf.string()}).out);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);)
        count += !line.empty();
    // With two signatures on each of four pages the list has 10 lines, which gives 8. Fewer than
    // two lines, as when the tool wrote nothing, count as 0, because the unsigned subtraction
    // would wrap to a huge number.
    return count < 2 ? 0 : count - 2;
}

// The text of each page, as pdftotext separates them.
std::vector<std::string> pdf_page_texts(const fs::path& pdf) {
    const std::string text = run_tool({"pdftotext", pdf.string(), "-"}).out;
    std::vector<std::string> pages;
    std::istringstream in(text);
    // A form feed ends each page, including the last, so nothing follows the final one and no
    // empty page is added: five form feeds give five entries.
    for (std::string page; std::getline(in, page, '\f');)
        pages.push_back(page);
    return pages;
}

std::vector<std::string> words_of(std::string_view text) {
    // The braces matter: with round brackets this line would declare a function and not a stream.
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

class PrintRun : public CheckRunTest {
  protected:
    // Runs anew for each test, so a test that changes the signature files or the bank's images
    // does not affect the next one. The two images have different names and contents, so a swap of
    // first and second signature shows in the calls.
    PrintRun() {
        put_signature_file("SIGA.BMP", bmp_file(120, 40, 20, 20, 120));
        put_signature_file("SIGB.BMP", bmp_file(120, 40, 120, 20, 20));
        put_signature_file("ACTLIST.DAT", "10100000 FIRST COMMUNITY BANK\r\n");
        set_bank_images("SIGA.BMP", "SIGB.BMP");
    }

    // A fresh request on the community as loaded, without the calls and PDFs of earlier runs.
    void start_over() {
        // The bank's images, the signature folder and the settings file are left alone, so a case
        // may set these before it calls start_over.
        for (const char* name : {"APOPEN", "APCHKF", "CSHACT"})
            load_community_file(name);
        write_requests({RequestLine{}});
        // Neither removal fails when there is nothing to remove, which is the situation in the
        // first case of a test.
        fs::remove(root() / "print.log");
        fs::remove_all(root() / "prints");
        // The paths are gathered first and removed afterwards, because whether a directory
        // iterator notices entries removed during the walk is unspecified.
        std::vector<fs::path> work_files;
        for (const fs::directory_entry& entry : fs::directory_iterator(work() / "12"))
            if (entry.path().filename().string().starts_with("ZK"))
                work_files.push_back(entry.path());
        for (const fs::path& path : work_files)
            fs::remove(path);
    }
};

TEST_F(PrintRun, EachLayoutMakesTheCallsOfItsSignatureFields) {
    const struct Case {
        const char* id;
        std::string options;
        std::vector<int> signature_step; // empty: none, nor a closing step
        std::string_view form_id;
        std::array<int, 2> fields;
        // Tells which image names the calls must carry and whether the PDF holds images. It is
        // false for layout 9 even with the switch at 'Y', since that layout has no signature
        // fields.
        bool signatures_shown;
        // Expected move of a field's top edge: -30 for option '1' and 30 for '6'. It is 0 where
        // signatures are off, because the shift option then has no effect.
        int shift;
        // Expected value in the printer call: 325 with a blank page adjustment, 525 with '8' and
        // 125 with '4'. It does not depend on the signature shift.
        int vertical_offset;
    } cases[] = {
        {"6", options_of(' ', '0', 'N', ' '), k_signature_step, "MCRVSN", {77, 78}, false, 0, 325},
        {"6 signatures, shift up, page down",
         options_of('8', '0', 'Y', '1'),
         k_shifted_signature_step,
         "MCRVSN",
         {77, 78},
         true,
         -30,
         525},
        {"8 shift without signatures, page up",
         options_of('4', '1', 'N', '6'),
         k_signature_step,
         "MCRVN2",
         {83, 84},
         false,
         0,
         125},
        {"8 signatures, shift down",
         options_of(' ', '1', 'Y', '6'),
         k_shifted_signature_step,
         "MCRVN2",
         {83, 84},
         true,
         30,
         325},
        {"9 signatures, shift", options_of(' ', '2', 'Y', '1'), {}, "BLNCHK3", {}, false, 0, 325},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        start_over();
        const Outcome out = run("5 ", c.options);
        ASSERT_EQ(out.exit_code, 0) << out.err;

        const std::vector<LoggedCall> calls = print_calls();
        // Layout 9 loads no form, so the checks of form and fields apply only to the other branch;
        // the printer and PDF checks further down cover all layouts.
        if (c.signature_step.empty()) {
            EXPECT_EQ(print_codes(), joined({{4, 6}, page_calls(4), k_saved_part, {2}}));
        } else {
            EXPECT_EQ(print_codes(), joined({{4},
                                             c.signature_step,
                                             {6},
                                             page_calls(4),
                                             k_saved_part,
                                             k_closing_step,
                                             {2}}));
            const LoggedCall* load = first_call(calls, print::FunctionCode::load_form);
            ASSERT_NE(load, nullptr);
            namespace fb = print::form_block;
            // The block holds the form's name padded with blanks, hence the trimming before the
            // comparison.
            EXPECT_EQ(records::trimmed(records::get_text(load->block, fb::form_id)), c.form_id);
            EXPECT_EQ(records::get_text(load->block, fb::load_option), "y");
            EXPECT_EQ(records::get_binary(load->block, fb::list_length), 10u);
            EXPECT_EQ(records::get_binary(load->block, fb::value_size), 80u);

            std::vector<FieldWrite> expected;
            for (std::size_t i = 0; i < 2; ++i) {
                const std::string image =
                    c.signatures_shown ? (i == 0 ? "SIGA.BMP    " : "SIGB.BMP    ") : k_blank;
                // The edge is read from the installed form file rather than written here as a
                // number, so the expectation follows the form if its fields are moved.
                const int y = form_file_y(install() / "PRINT.PAN", c.form_id, c.fields[i]);
                expected.push_back({c.fields[i], image, y});
                // A shift adds a second write of the same field and does not replace the first.
                // With an edge of 900 and a shift of -30, field 77 is written at 900 and then at
                // 870, before field 78 gets its turn.
                if (c.shift != 0)
                    expected.push_back({c.fields[i], image, y + c.shift});
            }
            EXPECT_EQ(field_writes(calls), expected);
            const LoggedCall* release = first_call(calls, print::FunctionCode::release_form);
            ASSERT_NE(release, nullptr);
            EXPECT_EQ(release->block, std::string(16, ' '));
        }
        const LoggedCall* printer = first_call(calls, print::FunctionCode::choose_printer);
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(records::get_binary(printer->block, print::printer_block::vertical_offset),
                  static_cast<std::uint64_t>(c.vertical_offset));

        const std::vector<fs::path> pdfs = printed_pdfs();
        ASSERT_EQ(pdfs.size(), 1u);
        // Four pages with two signatures each make 8. The count is the same for shifted runs, so
        // the second write of a field must not leave a second image on the page.
        EXPECT_EQ(pdf_images(pdfs[0]), c.signatures_shown ? 8u : 0u);
    }
}

TEST_F(PrintRun, AnAbsoluteInstallOfNinetyNineCharactersFindsSignaturesAndHostPrograms) {
    // A name for the installation folder whose absolute path, with its final "/", is 99
    // characters long.
    const std::size_t room = 99 - root().string().size() - 2;
    ASSERT_GT(room, 0u);
    const fs::path wide = root() / std::string(room, 'w');
    // A link gives the same installation a longer path, so its files need not be copied.
    fs::create_directory_symlink(install(), wide);
    const std::string install_value = wide.string() + "/";
    ASSERT_EQ(install_value.size(), 99u);
    // Replaces the whole settings file. The stream is a temporary that closes at the end of this
    // statement, so the text is on disk before the run reads it.
    std::ofstream(root() / "settings" / "HKCU.reg")
        << "[Software\\VB and VBA Program Settings\\VURO\\SERVER INFO]\n\"Install\"=\""
        << install_value << "\"\n";
    start_over();

    const Outcome out = run("5 ", options_of(' ', '0', 'Y', ' '));
    ASSERT_EQ(out.exit_code, 0) << out.err;
    const std::vector<FieldWrite> writes = field_writes(print_calls());
    // Without a shift each field is written once, so the two entries are the first and the second
    // signature.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].image, "SIGA.BMP    ");
    EXPECT_EQ(writes[1].image, "SIGB.BMP    ");
    const std::vector<fs::path> pdfs = printed_pdfs();
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdf_images(pdfs[0]), 8u);

    // Runs on the state the print run left behind. The recorded call shows that a host program is
    // also found through the long path.
    ASSERT_EQ(run("6 ", options_of(' ', '0', 'N', ' ')).exit_code, 0);
    EXPECT_EQ(register_program_calls(), std::vector<std::string>{"6  REQ.TXT"});
}

TEST_F(PrintRun, SignatureImagesThatCannotBeUsedPrintBlank) {
    // These files exist on purpose: a blank for one of their names then comes from its content or
    // its form, and not from a missing file. OUT.BMP lies one level above the signature folder,
    // where "..\\OUT.BMP" leads.
    put_signature_file("EMPTY.BMP", "");
    put_signature_file("SUB/S.BMP", bmp_file(10, 10, 0, 0, 0));
    put_signature_file("C:SIGA.BMP", bmp_file(10, 10, 0, 0, 0));
    std::ofstream(install() / "OUT.BMP") << bmp_file(10, 10, 0, 0, 0);
    // The table below keeps pointers into this string, so it has to live as long as the cases and
    // stay unchanged.
    const std::string list = "10100000 FIRST COMMUNITY BANK\r\n";
    const struct Case {
        const char* id;
        std::string first, second;
        const char* signature_list; // nullptr: none
        // Depends on the signature list alone. Where both images are unusable but the list is
        // good, it stays true and the shifted step is still expected.
        bool signatures_on;
        std::string shown_first, shown_second;
    } cases[] = {
        {"both usable", "SIGA.BMP", "SIGB.BMP", list.c_str(), true, "SIGA.BMP    ", "SIGB.BMP    "},
        {"first blank", "", "SIGB.BMP", list.c_str(), true, k_blank, "SIGB.BMP    "},
        {"empty file", "EMPTY.BMP", "SIGA.BMP", list.c_str(), true, k_blank, "SIGA.BMP    "},
        {"missing file", "SIGA.BMP", "NONE.BMP", list.c_str(), true, "SIGA.BMP    ", k_blank},
        {"outside the folder", "..\\OUT.BMP", "SUB/S.BMP", list.c_str(), true, k_blank, k_blank},
        {"drive letter", "C:SIGA.BMP", "SIGB.BMP", list.c_str(), true, k_blank, "SIGB.BMP    "},
        {"no signature list", "SIGA.BMP", "SIGB.BMP", nullptr, false, k_blank, k_blank},
        {"first line blank", "SIGA.BMP", "SIGB.BMP", "   \r\n10100000\r\n", false, k_blank,
         k_blank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Takes away the list of the constructor or the previous case, so that a null entry really
        // runs without one.
        fs::remove(install() / "MSIGNED" / "ACTLIST.DAT");
        if (c.signature_list)
            put_signature_file("ACTLIST.DAT", c.signature_list);
        set_bank_images(c.first, c.second);
        start_over();
        ASSERT_EQ(run("5 ", options_of(' ', '0', 'Y', '3')).exit_code, 0);

        // A list that turns signatures off takes the signature shift with it.
        const bool shifted = c.signatures_on;
        EXPECT_EQ(print_codes(), joined({{4},
                                         shifted ? k_shifted_signature_step : k_signature_step,
                                         {6},
                                         page_calls(4),
                                         k_saved_part,
                                         k_closing_step,
                                         {2}}));
        const std::vector<FieldWrite> writes = field_writes(print_calls());
        // With the shift the order is first, first, second, second, and without it first, second.
        // Either way the front entry belongs to the first signature and the back entry to the
        // second.
        ASSERT_EQ(writes.size(), shifted ? 4u : 2u);
        EXPECT_EQ(writes.front().image, c.shown_first);
        EXPECT_EQ(writes.back().image, c.shown_second);
    }
}

TEST_F(PrintRun, ThePdfOfACheckRunShowsEveryCheck) {
    // Payee 000100 has 14 invoices, more than one stub holds: continuation pages first.
    std::vector<Voucher> vouchers;
    // The extra zero below 10 keeps the numbers six digits long, from 000101 to 000114; the
    // amounts run from 101.25 to 114.25.
    for (int n = 1; n <= 14; ++n)
        vouchers.push_back({"000100", "0001" + std::string(n < 10 ? "0" : "") + std::to_string(n),
                            std::to_string(100 + n) + ".25"});
    vouchers.push_back({"000200", "000200", "480.00"});
    vouchers.push_back({"000200", "000201", "95.00"});
    vouchers.push_back({"000300", "000300", "2104.17"});
    const struct Case {
        char form_choice;
        char layout;
        // Four of the pages are checks, so layouts 6 and 9 need one continuation page and layout 8
        // needs two. The last check number is 001004 in all three cases, so the additional page
        // must not use up a number.
        std::size_t pages; // continuation pages of payee 000100, then its check and 3 more
        const char* last_check;
    } cases[] = {{'0', '6', 5, "001004"}, {'1', '8', 6, "001004"}, {'2', '9', 5, "001004"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("layout ") + c.layout);
        start_over();
        // Has to follow start_over, which loads the community files afresh.
        load_vouchers(vouchers);
        const Outcome out = run("5 ", options_of(' ', c.form_choice, 'N', ' '));
        ASSERT_EQ(out.exit_code, 0) << out.err;

        const std::vector<std::string> pages = printed_pages();
        ASSERT_EQ(pages.size(), c.pages);
        // The same page count is expected in the print calls, in the work file and in the PDF, so
        // a page lost between two of these stages shows up.
        EXPECT_EQ(work_file_pages("12\\ZK301542.DAT").size(), c.pages);
        const std::vector<fs::path> pdfs = printed_pdfs();
        ASSERT_EQ(pdfs.size(), 1u);
        EXPECT_EQ(pdf_pages(pdfs[0]), static_cast<int>(c.pages));
        EXPECT_EQ(run_tool({"qpdf", "--check", pdfs[0].string()}).exit_code, 0);

        const std::vector<std::string> texts = pdf_page_texts(pdfs[0]);
        // Guards the indexing of texts below; a short result stops the test here instead of
        // reading past the end.
        ASSERT_GE(texts.size(), c.pages);
        for (std::size_t n = 0; n < c.pages; ++n) {
            SCOPED_TRACE("page " + std::to_string(n + 1));
            // The expected text comes from the page bytes sent to the printer. It is compared word
            // by word because pdftotext may space the words differently from the fixed columns of
            // the page; a blank field yields no words and so checks nothing.
            for (const char* field :
                 {"check_number", "payee_name", "amount", "words_1", "micr_line"})
                for (const std::string& word :
                     words_of(page_field(pages[n], c.layout, "face", field)))
                    EXPECT_NE(texts[n].find(word), std::string::npos) << field << ": " << word;
        }
        // The last check, read from the PDF alone.
        const std::string& last = texts[c.pages - 1];
        // Fixed texts, so an error shared by the printed page and the field reader cannot hide
        // here. The voucher of 2104.17 has to appear with its comma and spelled out in words.
        for (const std::string& shown :
             {std::string("City Water Department"), std::string("2,104.17"),
              std::string("TWO THOUSAND ONE HUNDRED FOUR AND 17/100 DOLLARS"),
              std::string(c.last_check), std::string("A071000013A")})
            EXPECT_NE(last.find(shown), std::string::npos) << shown << " in\n" << last;
    }
}

TEST_F(PrintRun, ASampleCheckPrintsOnePageOfEachLayout) {
    const struct Case {
        char form_choice;
        char layout;
        std::vector<int> codes;
    } cases[] = {
        {'0', '6', joined({{4}, k_shifted_signature_step, {6, 1}, k_closing_step, {2}})},
        {'1', '8', joined({{4}, k_shifted_signature_step, {6, 1}, k_closing_step, {2}})},
        {'2', '9', {4, 6, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("layout ") + c.layout);
        start_over();
        // Kept for the comparison after the run: a sample must leave the request file as it was.
        const std::vector<std::string> requests_before = requests();
        // Signatures asked for and a bank with images: a sample still shows none.
        const Outcome out = run("0 ", options_of(' ', c.form_choice, 'Y', '2'));
        ASSERT_EQ(out.exit_code, 0) << out.err;

        EXPECT_EQ(print_codes(), c.codes);
        const std::vector<std::string> pages = printed_pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0], format_sample_check(form_for_layout(c.layout)).bytes());
        // Layout 9 writes no fields, so the loop has nothing to check there; its exact list of
        // codes already covers that.
        for (const FieldWrite& write : field_writes(print_calls()))
            EXPECT_EQ(write.image, k_blank);
        EXPECT_EQ(requests(), requests_before);

        const std::vector<fs::path> pdfs = printed_pdfs();
        ASSERT_EQ(pdfs.size(), 1u);
        EXPECT_EQ(pdf_pages(pdfs[0]), 1);
        EXPECT_EQ(pdf_images(pdfs[0]), 0u);
        EXPECT_EQ(run_tool({"qpdf", "--check", pdfs[0].string()}).exit_code, 0);
        const std::string text = pdf_page_texts(pdfs[0]).at(0);
        for (const char* shown : {"*** VOID VOID ***", "99/99/99", "999999"})
            EXPECT_NE(text.find(shown), std::string::npos) << shown;
    }
}

TEST_F(PrintRun, ASampleStopsAtAnAbandonedOrFailedPrinterChoice) {
    const struct Case {
        const char* printer;
        int exit_code; // a failure ends the run with the message box's reply
        const char* message;
    } cases[] = {{"abandon", 0, nullptr}, {"fail", 1, "Error selecting printer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        start_over();
        const Outcome out =
            run("0 ", options_of(' ', '0', 'N', ' '), {std::string("VURO_PRINTER=") + c.printer});
        EXPECT_EQ(out.exit_code, c.exit_code) << out.err;
        if (c.message) {
            EXPECT_NE(out.err.find(c.message), std::string::npos) << out.err;
        }
        // Both cases end at the same call: no page, no closing step and no final 2 follow, and no
        // PDF appears. Only the exit code and the message tell them apart.
        EXPECT_EQ(print_codes(), joined({{4}, k_signature_step, {6}}));
        EXPECT_TRUE(printed_pdfs().empty());
    }
}

TEST_F(PrintRun, ARunEndedByABadReprintRangeEndsItsJobFirst) {
    start_over();
    // This first run prints the checks that the second one reprints. Its log and PDFs are removed
    // further down, so the final counts cover the reprint alone.
    ASSERT_EQ(run("5 ", options_of(' ', '0', 'N', ' ')).exit_code, 0);
    RequestLine printed = RequestLine{};
    printed.first_check = "001001";
    printed.last_check = "001005";
    // A range that ends at 000000, before its start. It stands second, so the usable request has
    // already been printed when the run meets it.
    const RequestLine unusable{.first_check = "001004", .last_check = "000000"};
    write_requests({printed, unusable});
    fs::remove(root() / "print.log");
    fs::remove_all(root() / "prints");

    std::string reprint = options_of(' ', '0', 'N', ' ');
    reprint[4] = '1'; // new check numbers
    const Outcome out = run("7 ", reprint, {"VURO_NOW=25013109311000"});
    ASSERT_EQ(out.exit_code, 0) << out.err;
    // The first request is marked as done while the second keeps its text unchanged.
    EXPECT_EQ(requests()[0].substr(119, 10), "REPRINTED ");
    EXPECT_EQ(requests()[1], unusable.text());
    // The full sequence is expected, closing step and final 2 included: the bad range ends the
    // run, but the job already started is finished and yields its one PDF.
    EXPECT_EQ(
        print_codes(),
        joined({{4}, k_signature_step, {6}, page_calls(4), k_saved_part, k_closing_step, {2}}));
    EXPECT_EQ(printed_pdfs().size(), 1u);
}

TEST_F(PrintRun, ThePrinterSettingChoosesWithoutTheEnvironment) {
    const struct Case {
        const char* id;
        const char* setting; // nullptr: no value
        // Relative to the work folder: "pdf:OUT" leads to OUT there, and with no setting the PDF
        // goes to PRINTS.
        fs::path folder;
    } cases[] = {
        {"setting", "pdf:OUT", "OUT"},
        {"neither", nullptr, "PRINTS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The file is written whole for each case, so the installation path has to be repeated
        // along with the printer value.
        std::string settings = "[Software\\VB and VBA Program Settings\\VURO\\SERVER INFO]\n"
                               "\"Install\"=\"../install/\"\n";
        if (c.setting)
            settings += "\"Printer\"=\"" + std::string(c.setting) + "\"\n";
        std::ofstream(root() / "settings" / "HKCU.reg") << settings;
        start_over();
        // The empty variable leaves the choice to the setting. A sample is enough here, as it
        // prints one page.
        ASSERT_EQ(run("0 ", options_of(' ', '2', 'N', ' '), {"VURO_PRINTER="}).exit_code, 0);
        std::size_t pdfs = 0;
        // Throws when the folder does not exist, so a PDF sent elsewhere fails the test here or at
        // the count.
        for (const fs::directory_entry& entry : fs::directory_iterator(work() / c.folder))
            pdfs += entry.path().extension() == ".pdf";
        EXPECT_EQ(pdfs, 1u);
        // start_over clears only the prints folder under root, so the case removes its own folder.
        fs::remove_all(work() / c.folder);
    }
}

} // namespace
} // namespace vuro::checks::testing
