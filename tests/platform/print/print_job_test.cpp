// Whole jobs: the PDF that readers accept, the pages and their text, the MICR line, the
// printer choices, the signature images and the adjustments.
#include "platform/print/job_output.hpp"
#include "platform/print/pdf_document.hpp"
#include "platform/print/print_library.hpp"
#include "print_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>

namespace vuro::print {
namespace {

using namespace testing;

// One page's variable texts for print_job. An empty micr prints the page without a MICR line.
struct PageTexts {
    std::string payee;
    std::string micr;
};

// One job of the check run's calls on a form; returns the library's file.
std::filesystem::path print_job(PrintLibrary& library, std::string_view form_id,
                                const std::vector<PageTexts>& pages, int vertical_offset = 325,
                                const std::vector<std::pair<int, std::string>>& images = {},
                                int shift = 0) {
    // The calls run in a fixed order: start, signatures if there are any, printer choice, pages,
    // end. With no images the signature step is left out altogether.
    std::vector<char> job = make_job_block(), printer = make_printer_block(vertical_offset);
    // EXPECT and not ASSERT, because a fatal assertion compiles only in a function returning void.
    // A failed step is recorded and the later calls still run.
    EXPECT_EQ(library.call(FunctionCode::start_job, job), 0);
    if (!images.empty())
        place_signatures(library, form_id, images, shift);
    EXPECT_EQ(library.call(FunctionCode::choose_printer, printer), 0);
    for (const PageTexts& texts : pages) {
        // The payee goes into two fields, so a text search on the page can hit either of them. The
        // check number is the same on each page.
        std::vector<char> page = make_page_block(form_id, {{"face.payee_name", texts.payee},
                                                           {"face.check_number", "000123"},
                                                           {"stub1.payee_name", texts.payee},
                                                           {"micr", texts.micr}});
        EXPECT_EQ(library.call(FunctionCode::print_page, page), 0);
    }
    std::vector<char> empty = make_empty_block();
    EXPECT_EQ(library.call(FunctionCode::end_job, empty), 0);
    // outputs() grows over all jobs of one library, so the last entry belongs to the job just
    // ended. The empty path comes back only while the library has saved nothing, which is why
    // callers test for it before using the file.
    return library.outputs().empty() ? std::filesystem::path{} : library.outputs().back();
}

// The page number counts from 1, as the tool counts. The same number as first and last page limits
// the output to that page, "-" sends it to standard output, and -layout keeps words that stand
// side by side on one line, which the MICR check relies on.
std::string text_of_page(const std::filesystem::path& pdf, int page) {
    return run_tool({"pdftotext", "-layout", "-f", std::to_string(page), "-l", std::to_string(page),
                     pdf.string(), "-"})
        .out;
}

// The top of the first word that pdftotext finds with this text, in points from the top.
std::optional<double> word_top(const std::filesystem::path& pdf, const std::string& word) {
    // Kept in a named string because the match below holds iterators into it; searching a
    // temporary would leave them dangling.
    const std::string html = run_tool({"pdftotext", "-bbox", pdf.string(), "-"}).out;
    std::smatch match;
    // Matches an element such as yMin="100.8" xMax="90" yMax="110">WORD<, giving 100.8. The word
    // must fill the whole element, and it enters the pattern unescaped, so it must hold no regex
    // characters.
    const std::regex pattern("yMin=\"([0-9.]+)\"[^>]*>" + word + "<");
    if (!std::regex_search(html, match, pattern))
        return std::nullopt;
    return std::stod(match[1]);
}

// A pattern for a text whose runs of blanks may come out as any run of blanks.
std::string gaps_as_blanks(std::string_view text) {
    // "A1A    B2B" becomes "A1A +B2B": the first blank of a run adds " +" and the others find it
    // already there. Leading blanks still demand at least one blank in the page text. Other
    // characters are copied unescaped, so the texts must be free of regex characters. An empty
    // text gives an empty pattern, which matches anything.
    std::string pattern;
    for (char c : text) {
        if (c != ' ')
            pattern += c;
        else if (!pattern.ends_with(" +"))
            pattern += " +";
    }
    return pattern;
}

// Runs the same three pages, two with a MICR line and one without, through each form, and reads
// the result back with independent PDF tools.
TEST(PrintJob, EachCheckFormGivesAPdfThatReadersAccept) {
    for (const char* form : {"MCRVSN", "MCRVN2", "BLNCHK3"}) {
        SCOPED_TRACE(form);
        Installation installation;
        PrintLibrary library(installation.options("pdf"));
        const std::vector<PageTexts> pages = {
            {"ALPHA PLUMBING", "        C001234C    A123456789A  000123C"},
            {"BETA ROOFING", "A987654321A 12D34B"},
            {"GAMMA PAINT", ""}};
        const std::filesystem::path pdf = print_job(library, form, pages);
        ASSERT_FALSE(pdf.empty());
        // The choice "pdf" with no folder after it saves to PRINTS in the working folder.
        EXPECT_EQ(pdf.parent_path(), installation.work / "PRINTS");
        EXPECT_TRUE(pdf.filename().string().starts_with("A-P-Checks-")) << pdf;

        // qpdf also exits with a nonzero code for mere warnings, so 0 demands a file it can read
        // without any repair.
        EXPECT_EQ(run_tool({"qpdf", "--check", pdf.string()}).exit_code, 0);
        // The newline in the pattern ends the number; without it 30 pages would match as well.
        EXPECT_TRUE(
            std::regex_search(run_tool({"pdfinfo", pdf.string()}).out, std::regex("Pages: +3\n")));
        for (int n = 1; n <= 3; ++n) {
            const std::string text = text_of_page(pdf, n);
            // The tools count pages from 1 and the vector from 0, so page 3 is compared with
            // pages[2].
            const PageTexts& expected = pages[static_cast<std::size_t>(n - 1)];
            EXPECT_NE(text.find(expected.payee), std::string::npos) << text;
            EXPECT_NE(text.find("000123"), std::string::npos);
            // The MICR line reads back on one line as the page image holds it; runs of
            // blanks come out as gaps.
            EXPECT_TRUE(std::regex_search(text, std::regex(gaps_as_blanks(expected.micr)))) << text;
        }
        // Wrapped in a string_view because == between two const char pointers would compare
        // addresses, not letters.
        if (std::string_view(form) == "BLNCHK3") {
            // Blank stock carries its own captions.
            EXPECT_NE(text_of_page(pdf, 1).find("AUTHORIZED SIGNATURE"), std::string::npos);
            EXPECT_NE(text_of_page(pdf, 1).find("ORDER OF"), std::string::npos);
        } else {
            // The captions are drawn for blank stock only; on the other two forms this one must be
            // absent from the page.
            EXPECT_EQ(text_of_page(pdf, 1).find("AUTHORIZED SIGNATURE"), std::string::npos);
        }
    }
}

// The gray picture of one page of a PDF at 60 dots an inch.
std::string picture_of_page(const std::filesystem::path& pdf, int page) {
    // With -singlefile the tool adds just ".pgm" to the stem and no page number. The returned
    // bytes include the PGM header, so comparing two results compares their width and height too.
    TempFolder folder;
    const std::string stem = (folder.path() / "page").string();
    EXPECT_EQ(run_tool({"pdftoppm", "-gray", "-r", "60", "-f", std::to_string(page), "-l",
                        std::to_string(page), "-singlefile", pdf.string(), stem})
                  .exit_code,
              0);
    return read_file(stem + ".pgm");
}

TEST(PrintJob, EveryPageOfAJobLooksAsItDoesPrintedAlone) {
    // What pages share (static print, the bank's part of the MICR line) is drawn once per
    // document; each page must still show exactly its own line, its own text and the stock.
    const std::vector<PageTexts> pages = {
        {"ALPHA PLUMBING", "C001001C A071000013A 1234567C"},
        {"BETA ROOFING", "C001002C A071000013A 1234567C"},
        {"GAMMA PAINT", ""}, // a continuation page
        {"DELTA GLASS", "C001010C A071000013A 1234567C"},
        {"EPSILON TILE", "A987654321A 12D34B"}, // another bank's line
        {"ZETA LAWN", "C001011C A071000013A 1234567C"},
        {"ETA POOLS", "C001012C A071000013A 1234567C"}};
    for (const char* form : {"MCRVSN", "BLNCHK3"}) {
        SCOPED_TRACE(form);
        Installation installation;
        PrintLibrary library(installation.options("pdf"));
        // Pages 1, 2, 4, 6 and 7 end in the same "A071000013A 1234567C", page 3 has no line and
        // page 5 another one. Shared drawing therefore has to stop and resume within one document.
        const std::filesystem::path job = print_job(library, form, pages);
        ASSERT_FALSE(job.empty());
        EXPECT_EQ(run_tool({"qpdf", "--check", job.string()}).exit_code, 0);
        for (std::size_t n = 0; n < pages.size(); ++n) {
            SCOPED_TRACE(pages[n].payee);
            // The reference is a one-page job on the same library, run after the long one. It also
            // shows that nothing of an earlier job carries over into a later one.
            const std::filesystem::path alone = print_job(library, form, {pages[n]});
            ASSERT_FALSE(alone.empty());
            const std::string picture = picture_of_page(job, static_cast<int>(n + 1));
            // Two empty results would compare equal, so the picture must hold something before the
            // comparison means anything.
            EXPECT_FALSE(picture.empty());
            // A plain bool keeps a mismatch from dumping two binary pictures into the test log.
            EXPECT_TRUE(picture == picture_of_page(alone, 1));
            if (std::string_view(form) == "BLNCHK3") {
                EXPECT_NE(text_of_page(job, static_cast<int>(n + 1)).find("AUTHORIZED SIGNATURE"),
                          std::string::npos);
            }
        }
    }
}

// After a choice that does not succeed, the job is over: no page can follow, nothing is written,
// and the library is ready for a new start.
TEST(PrintJob, AbandonedOrFailedChoiceEndsTheJobWithoutAFile) {
    struct Case {
        const char* printer;
        int status;
    };
    // Status 8 stands for an abandoned choice and 1 for one that failed: a failure asked for, a
    // queue name with a blank, "pdf:" with nothing after the colon, and a kind of printer that is
    // not known.
    for (const Case& c : {Case{"abandon", 8}, Case{"fail", 1}, Case{"cups:bad queue", 1},
                          Case{"pdf:", 1}, Case{"laser", 1}}) {
        SCOPED_TRACE(c.printer);
        Installation installation;
        PrintLibrary library(installation.options(c.printer));
        std::vector<char> job = make_job_block(), printer = make_printer_block();
        ASSERT_EQ(library.call(FunctionCode::start_job, job), 0);
        EXPECT_EQ(library.call(FunctionCode::choose_printer, printer), c.status);
        // The library also leaves the status in the block's first two bytes, low byte first, so 8
        // reads back as 08 00. The list of characters keeps the zero byte, which a plain literal
        // would end at.
        EXPECT_EQ(bytes_at(printer, 0), std::string({static_cast<char>(c.status), '\0'}));
        std::vector<char> page = make_page_block("MCRVSN", {{"face.payee_name", "X"}});
        // With no job open, both the page and the end of the job answer 5.
        EXPECT_EQ(library.call(FunctionCode::print_page, page), 5);
        std::vector<char> empty = make_empty_block();
        EXPECT_EQ(library.call(FunctionCode::end_job, empty), 5);
        EXPECT_TRUE(library.outputs().empty());
        // The folder itself is missing too: it is not made when the job starts or the printer is
        // chosen.
        EXPECT_FALSE(std::filesystem::exists(installation.work / "PRINTS"));
        // A new job can start after it.
        EXPECT_EQ(library.call(FunctionCode::start_job, job), 0);
    }
}

TEST(PrintJob, JobsNeverReplaceEarlierFiles) {
    Installation installation;
    // The folder after "pdf:" is taken from the working folder, and both of its levels are created
    // as needed.
    PrintLibrary library(installation.options("pdf:out/checks"));
    const std::filesystem::path first = print_job(library, "MCRVSN", {{"FIRST", ""}});
    // Read before the second job runs, so the comparison below would notice if that job wrote into
    // the first file.
    const std::string first_bytes = read_file(first);
    const std::filesystem::path second = print_job(library, "MCRVSN", {{"SECOND", ""}, {"", ""}});
    EXPECT_EQ(first.parent_path(), installation.work / "out" / "checks");
    EXPECT_NE(first, second);
    EXPECT_EQ(read_file(first), first_bytes);
    EXPECT_NE(text_of_page(second, 1).find("SECOND"), std::string::npos);
    // Only the two files: no temporary is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(first.parent_path()),
                            std::filesystem::directory_iterator{}),
              2);
}

// A temporary's name carries the id of the process that writes it. A save removes those whose
// process has ended and leaves those whose process still runs.
TEST(PrintJob, TemporariesThatEndedProcessesLeftGoWithTheNextSave) {
    Installation installation;
    const std::filesystem::path folder = installation.work / "PRINTS";
    std::filesystem::create_directories(folder);
    const std::filesystem::path dead =
        folder / (".print-" + std::to_string(vuro::test::ended_process_id()) + "-0");
    // The parent process is sure to be another process and is normally alive while the test runs,
    // so its file has to survive.
    const std::filesystem::path live = folder / (".print-" + std::to_string(::getppid()) + "-0");
    write_file(dead, "half a document");
    write_file(live, "a document being saved");
    PrintLibrary library(installation.options("pdf"));
    // The job has to save into the same folder, since it is this save that clears the old
    // temporaries away.
    ASSERT_FALSE(print_job(library, "MCRVSN", {{"PAYEE", ""}}).empty());
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live));
}

TEST(PrintJob, VerticalOffsetMovesEveryPageInThousandthsOfAnInch) {
    Installation installation;
    PrintLibrary library(installation.options("pdf"));
    // Each call prints a whole one-page job that differs only in the offset. The payee stands on
    // the page more than once, but word_top takes the first one found each time.
    const auto top = [&](int offset) {
        return word_top(print_job(library, "MCRVN2", {{"OFFSETCHECK", "A1A"}}, offset),
                        "OFFSETCHECK");
    };
    const std::optional<double> as_laid_out = top(325), lower = top(525), higher = top(125);
    // Stops here when a word was not found, because reading an empty optional is undefined.
    ASSERT_TRUE(as_laid_out && lower && higher);
    // A larger offset moves the print down: 525 - 325 = 200 thousandths, 0.2 inch, times 72 points
    // an inch is 14.4.
    EXPECT_NEAR(*lower - *as_laid_out, 14.4, 0.05); // 0.2 inch
    EXPECT_NEAR(*as_laid_out - *higher, 14.4, 0.05);
}

// The rows of a gray page rendered at 100 dots an inch that hold dark pixels between two
// columns (inches).
std::vector<int> dark_rows(const std::filesystem::path& pdf, double left, double right) {
    // At 100 dots an inch a column is its inches times 100. The picture covers the first page
    // only. GrayPicture::dark does not check its arguments, so both columns must lie within the
    // page.
    TempFolder folder;
    const std::string stem = (folder.path() / "page").string();
    EXPECT_EQ(
        run_tool({"pdftoppm", "-gray", "-r", "100", "-singlefile", pdf.string(), stem}).exit_code,
        0);
    const GrayPicture picture = read_gray_picture(stem + ".pgm");
    std::vector<int> rows;
    for (int y = 0; y < picture.height; ++y)
        for (int x = static_cast<int>(left * 100); x < static_cast<int>(right * 100); ++x)
            if (picture.dark(x, y)) {
                // A row is listed once, at its first dark pixel. Rows come in order from the top,
                // so front() is the upper edge of what was drawn and, for a solid image, size() is
                // its height in pixels.
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST(PrintJob, SignatureImagesAreDrawnFromTheSignatureFolderAndShifted) {
    Installation installation;
    write_file(installation.install / "MSIGNED" / "SIG1.BMP", bmp_file(40, 10, 0, 0, 0));
    write_file(installation.install / "MSIGNED" / "EMPTY.BMP", "");
    write_file(installation.folder.path() / "OUTSIDE.BMP", bmp_file(4, 4, 0, 0, 0));
    PrintLibrary library(installation.options("pdf"));
    const ImageField& field = shipped_forms().find("MCRVSN")->images[0];
    // Field positions are in thousandths of an inch. The strip begins 0.05 inch inside the field
    // and is half an inch wide, which keeps the field's left edge out of the measurement.
    const double left = field.at.x / 1000.0 + 0.05, right = left + 0.5;

    // The name is found whatever its letter case; "(blank).bmp" prints nothing.
    const std::filesystem::path drawn =
        print_job(library, "MCRVSN", {{"PAYEE", ""}}, 325, {{77, "sig1.bmp"}, {78, "(blank).bmp"}});
    const std::string images = run_tool({"pdfimages", "-list", drawn.string()}).out;
    // One line follows the two head lines, so just one image is in the file and "(blank).bmp"
    // added none.
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 3) << images; // 2 head lines
    const std::vector<int> rows = dark_rows(drawn, left, right);
    ASSERT_FALSE(rows.empty());
    // 40 by 10 pixels scaled to fit the field, centred from top to bottom.
    const double height = std::min(field.height, field.width / 4) / 1000.0;
    // The space left over is split evenly above and below, so the image starts half of it below
    // the field's top. The tolerance takes up rounding to whole pixels.
    EXPECT_NEAR(rows.front(), (field.at.y / 1000.0 + (field.height / 1000.0 - height) / 2) * 100,
                1.5);
    EXPECT_NEAR(static_cast<double>(rows.size()), height * 100, 2);

    // A shift of 300 moves the image 0.3 inch down.
    const std::filesystem::path shifted =
        print_job(library, "MCRVSN", {{"PAYEE", ""}}, 325, {{77, "SIG1.BMP"}, {78, ""}}, 300);
    const std::vector<int> moved = dark_rows(shifted, left, right);
    ASSERT_FALSE(moved.empty());
    // 300 thousandths of an inch at 100 dots an inch is 30 rows.
    EXPECT_NEAR(moved.front() - rows.front(), 30, 1);

    // Empty, missing, and names that would lead out of the folder print blank.
    for (const char* name : {"EMPTY.BMP", "NONE.BMP", "..\\OUTSIDE.BMP", "../OUTSIDE.BMP"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path blank =
            print_job(library, "MCRVSN", {{"PAYEE", ""}}, 325, {{77, name}, {78, name}});
        // A name that yields no picture does not fail the job: print_job has already checked each
        // status, and the PDF must still be well formed.
        EXPECT_EQ(run_tool({"qpdf", "--check", blank.string()}).exit_code, 0);
        const std::string none = run_tool({"pdfimages", "-list", blank.string()}).out;
        // Only the two head lines remain, so neither of the two fields put an image into the file.
        EXPECT_EQ(std::count(none.begin(), none.end(), '\n'), 2) << none;
    }
}

TEST(PrintJob, CupsChoiceHandsTheFinishedPdfToLp) {
    Installation installation;
    const std::string record = (installation.folder.path() / "lp-args").string();
    const ScopedEnv path("PATH", std::string(VURO_FAKE_LP_DIR) + ":" + std::getenv("PATH"));
    const ScopedEnv record_to("FAKE_LP_RECORD", record);
    PrintLibrary library(installation.options("cups:Office_Laser"));
    const std::filesystem::path pdf = print_job(library, "BLNCHK3", {{"PAYEE", ""}});
    EXPECT_EQ(read_file(record), "-d\nOffice_Laser\n--\n" + pdf.string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(pdf));

    // lp that fails makes the end of the job fail; the PDF stays for a later print.
    const ScopedEnv failing("FAKE_LP_EXIT", "1");
    std::vector<char> job = make_job_block(), printer = make_printer_block(),
                      empty = make_empty_block();
    std::vector<char> page = make_page_block("BLNCHK3", {});
    // These results are not looked at, as only the end of the job matters here.
    library.call(FunctionCode::start_job, job);
    library.call(FunctionCode::choose_printer, printer);
    library.call(FunctionCode::print_page, page);
    // The exit status of lp comes back through this call, so the library waits for lp to end
    // before it answers.
    EXPECT_EQ(library.call(FunctionCode::end_job, empty), 10);
    // The PDF of the failed hand-over is listed along with that of the first job.
    EXPECT_EQ(library.outputs().size(), 2u);
}

// Gives a field's text without the blanks and zero bytes that fill it up: "ab", two blanks and a
// zero byte give "ab". The explicit length 2 makes the zero byte part of the set. For a field of
// filler alone the search returns npos, and npos + 1 wraps to 0, which gives an empty text.
std::string block_text(const std::vector<char>& block, const records::Field& field) {
    const std::string text(block.begin() + field.offset, block.begin() + field.end());
    return text.substr(0, text.find_last_not_of(std::string(" \0", 2)) + 1);
}
std::string part_path(const std::vector<char>& block) {
    return block_text(block, part_block::path);
}
std::string part_identifier(const std::vector<char>& block) {
    return block_text(block, part_block::identifier);
}

// The save block of a reserved part: its path and identifier as the reserve gave them.
std::vector<char> save_block(const std::vector<char>& reserve) {
    // Takes the reserve block after its call, once the library has filled in path and identifier.
    // The identifier is copied as raw bytes, so its padding stays as it was.
    std::vector<char> save = make_part_block('s', part_path(reserve));
    std::copy(reserve.begin() + part_block::identifier.offset,
              reserve.begin() + part_block::identifier.end(),
              save.begin() + part_block::identifier.offset);
    return save;
}

int pages_of(const std::filesystem::path& pdf) {
    std::smatch match;
    // Named so that the match's iterators stay valid. When pdfinfo prints no page count the result
    // is -1, which no real count equals.
    const std::string info = run_tool({"pdfinfo", pdf.string()}).out;
    return std::regex_search(info, match, std::regex("Pages: +([0-9]+)")) ? std::stoi(match[1])
                                                                          : -1;
}

// Pages gather until a part is saved or dropped, or the job ends. Here FIRST and SECOND make the
// first part, DROPPED is thrown away, THIRD makes the second part, and LAST goes into the file
// that the end of the job writes.
TEST(PrintJob, PartsAreWholeOwnerOnlyPdfsOfThePagesSinceTheLastPart) {
    Installation installation;
    PrintLibrary library(installation.options("pdf"));
    std::vector<char> job = make_job_block(), printer = make_printer_block(),
                      empty = make_empty_block();
    ASSERT_EQ(library.call(FunctionCode::start_job, job), 0);
    ASSERT_EQ(library.call(FunctionCode::choose_printer, printer), 0);
    const auto print = [&](std::string_view payee) {
        std::vector<char> page =
            make_page_block("MCRVSN", {{"face.payee_name", std::string(payee)}});
        EXPECT_EQ(library.call(FunctionCode::print_page, page), 0);
    };
    // Saving takes two calls: 'r' hands out a path and an identifier without touching the disk,
    // and 's' writes the gathered pages under them.
    const auto save_part = [&]() {
        std::vector<char> reserve = make_part_block('r');
        EXPECT_EQ(library.call(FunctionCode::job_part, reserve), 0);
        const std::filesystem::path path = part_path(reserve);
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is made before the save";
        std::vector<char> save = save_block(reserve);
        EXPECT_EQ(library.call(FunctionCode::job_part, save), 0);
        // The part's PDF carries the identifier that its reserve gave.
        EXPECT_EQ(part_identifier(reserve).size(), 32u);
        EXPECT_EQ(whole_pdf_identifier(path), part_identifier(reserve));
        return path;
    };
    print("FIRST");
    print("SECOND");
    const std::filesystem::path first = save_part();
    print("DROPPED");
    // A drop needs no reserved path; it discards the pages since the last part and leaves the job
    // open.
    std::vector<char> drop = make_part_block('d');
    EXPECT_EQ(library.call(FunctionCode::job_part, drop), 0);
    print("THIRD");
    const std::filesystem::path second = save_part();
    print("LAST");
    EXPECT_EQ(library.call(FunctionCode::end_job, empty), 0);

    // Must hold before the entries are indexed below. Parts are listed in the order they were
    // saved, with the file of the job's end last.
    ASSERT_EQ(library.outputs().size(), 3u);
    EXPECT_EQ(library.outputs()[0], first);
    EXPECT_EQ(library.outputs()[1], second);
    EXPECT_EQ(pages_of(first), 2);
    EXPECT_NE(text_of_page(first, 2).find("SECOND"), std::string::npos);
    EXPECT_EQ(pages_of(second), 1);
    EXPECT_NE(text_of_page(second, 1).find("THIRD"), std::string::npos);
    EXPECT_EQ(pages_of(library.outputs()[2]), 1);
    EXPECT_NE(text_of_page(library.outputs()[2], 1).find("LAST"), std::string::npos);
    // Each file must have exactly read and write for its owner. The mask leaves only the ordinary
    // permission bits to compare.
    for (const std::filesystem::path& pdf : library.outputs())
        EXPECT_EQ(std::filesystem::status(pdf).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << pdf;
    // Nothing else in the folder: no temporary file, no dropped page.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(first.parent_path()),
                            std::filesystem::directory_iterator{}),
              3);
}

// A reserved name is not held on disk, so another file can take it before the save. The save then
// fails with 12, but the pages stay with the job and can go under a new name.
TEST(PrintJob, APartWhoseNameWasTakenKeepsItsPagesForANameReservedAnew) {
    Installation installation;
    PrintLibrary library(installation.options("pdf:out"));
    std::vector<char> job = make_job_block(), printer = make_printer_block(),
                      empty = make_empty_block();
    ASSERT_EQ(library.call(FunctionCode::start_job, job), 0);
    ASSERT_EQ(library.call(FunctionCode::choose_printer, printer), 0);
    std::vector<char> page = make_page_block("BLNCHK3", {});
    ASSERT_EQ(library.call(FunctionCode::print_page, page), 0);
    std::vector<char> reserve = make_part_block('r');
    ASSERT_EQ(library.call(FunctionCode::job_part, reserve), 0);
    // Another file takes the name before the part is saved: it is never written over.
    write_file(part_path(reserve), "OTHER");
    std::vector<char> save = save_block(reserve);
    EXPECT_EQ(library.call(FunctionCode::job_part, save), 12);
    EXPECT_EQ(bytes_at(save, 0), std::string("\x0c\0", 2));
    EXPECT_TRUE(library.outputs().empty());
    EXPECT_EQ(read_file(part_path(reserve)), "OTHER");
    // The pages are saved under the next name reserved, with its own identifier.
    std::vector<char> again = make_part_block('r');
    ASSERT_EQ(library.call(FunctionCode::job_part, again), 0);
    EXPECT_NE(part_path(again), part_path(reserve));
    EXPECT_NE(part_identifier(again), part_identifier(reserve));
    std::vector<char> second_save = save_block(again);
    ASSERT_EQ(library.call(FunctionCode::job_part, second_save), 0);
    EXPECT_EQ(pages_of(part_path(again)), 1);
    EXPECT_EQ(whole_pdf_identifier(part_path(again)), part_identifier(again));
    // The part took the only page, so the end of the job succeeds without writing another file and
    // outputs() stays at one.
    EXPECT_EQ(library.call(FunctionCode::end_job, empty), 0);
    EXPECT_EQ(library.outputs().size(), 1u);
    // The two files are the foreign one and the saved part; the refused save left nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(installation.work / "out"),
                            std::filesystem::directory_iterator{}),
              2);
}

TEST(PdfDocument, OnlyAWholePdfGivesItsIdentifier) {
    TempFolder folder;
    PdfDocument doc({});
    // The size is in thousandths of an inch, so this is a page of 8.5 by 11 inches.
    doc.begin_page(8500, 11000);
    const std::string identifier = new_document_identifier();
    doc.set_identifier(identifier);
    const std::filesystem::path pdf = folder.path() / "whole.pdf";
    doc.save(pdf);
    // Must hold before the damaged copies are tried: if the whole file gave no identifier either,
    // their empty results would prove nothing.
    ASSERT_EQ(whole_pdf_identifier(pdf), identifier);
    EXPECT_EQ(run_tool({"qpdf", "--check", pdf.string()}).exit_code, 0);
    const std::string whole = read_file(pdf);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The last table is the one that counts. The leading newline keeps "startxref" from matching,
    // and + 1 steps over it to the x of xref.
    const std::size_t xref = whole.rfind("\nxref\n") + 1;
    // Cutting 100 bytes near the front shifts what follows, so the table's offsets no longer fit.
    // Cutting 20 bytes inside the table removes the length of one entry, as a PDF table entry is
    // 20 bytes long.
    for (const Case& c : {
             Case{"cut after its pages", whole.substr(0, whole.size() / 2)},
             Case{"cut at its last line", whole.substr(0, whole.size() - 6)},
             Case{"empty", ""},
             Case{"a line added at its end", whole + "junk\n"},
             Case{"a page lost before the table", whole.substr(0, 100) + whole.substr(200)},
             Case{"an entry lost from the table",
                  whole.substr(0, xref + 30) + whole.substr(xref + 50)},
         }) {
        SCOPED_TRACE(c.what);
        write_file(pdf, c.bytes);
        EXPECT_EQ(whole_pdf_identifier(pdf), std::nullopt);
    }
    // A PDF without an identifier, and no file at all.
    PdfDocument plain({});
    plain.begin_page(8500, 11000);
    plain.save(pdf);
    EXPECT_EQ(whole_pdf_identifier(pdf), std::nullopt);
    EXPECT_EQ(whole_pdf_identifier(folder.path() / "missing.pdf"), std::nullopt);
}

// Blank pages are enough, since only the page tree is at stake. Pages lost where the tree branches
// would show in the count, and a badly linked tree in the check.
TEST(PdfDocument, HoldsMorePagesThanOnePageTreeNodeTakes) {
    TempFolder folder;
    PdfDocument doc({});
    constexpr int k_pages = 33'000;
    for (int n = 0; n < k_pages; ++n)
        doc.begin_page(8500, 11000);
    const std::filesystem::path pdf = folder.path() / "many.pdf";
    doc.save(pdf);
    EXPECT_EQ(pages_of(pdf), k_pages);
    EXPECT_EQ(run_tool({"qpdf", "--check", pdf.string()}).exit_code, 0);
}

// PATH names only a folder without lp. The choice itself fails, before any page is printed, unlike
// an lp that runs and fails, which shows at the end of the job.
TEST(PrintJob, CupsChoiceFailsAtOnceWithoutLp) {
    Installation installation;
    const ScopedEnv path("PATH", installation.folder.path().string());
    PrintLibrary library(installation.options("cups:office"));
    std::vector<char> job = make_job_block(), printer = make_printer_block();
    ASSERT_EQ(library.call(FunctionCode::start_job, job), 0);
    EXPECT_EQ(library.call(FunctionCode::choose_printer, printer), 1);
}

TEST(PrintJob, UnreadableFormFileFailsTheJobStart) {
    struct Case {
        const char* id;
        std::string text;
    };
    // The second text is valid JSON, but its field starts at 5 and is 6 wide, so it ends at 11 in
    // a page image of length 10.
    for (const Case& c : {Case{"not JSON", "{"}, Case{"field outside the page image",
                                                      R"({"fonts": {"mono": "DejaVu Sans Mono"},
                   "forms": {"F": {"page": {"width": 8.5, "height": 11}, "vertical_offset": 0,
                   "page_length": 10, "field_words": 0, "fields": [{"name": "a", "offset": 5,
                   "width": 6, "x": 1, "y": 1, "font": "mono", "size": 9}]}}})"}}) {
        SCOPED_TRACE(c.id);
        Installation installation;
        // Replaces the shipped form file before the library is created, so the bad text is what it
        // finds whenever it reads the file. The failure is reported by the start of the job, as
        // status 3.
        write_file(installation.install / "PRINT.PAN", c.text);
        PrintLibrary library(installation.options("pdf"));
        std::vector<char> job = make_job_block();
        EXPECT_EQ(library.call(FunctionCode::start_job, job), 3);
        EXPECT_EQ(bytes_at(job, 0), std::string("\x03\0", 2));
    }
}

} // namespace
} // namespace vuro::print
