// The blocks as bytes: the page block's head, and the statuses the library writes back in
// the byte order and at the offset of each block.
#include "platform/print/blocks.hpp"
#include "platform/print/print_library.hpp"
#include "print_fixture.hpp"
#include "records/codec.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace vuro::print {
namespace {

using namespace testing;

// Takes int values so that bytes above 127, such as 0xEF, can be listed without a cast. Appending
// one by one keeps zero bytes, at which a string built from a plain literal would end.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

TEST(PageBlock, HeadIsBigEndianAndResetKeepsIt) {
    std::vector<char> block = page_block::make({2963, 171}, "BLNCHK3");
    // 174 bytes come before the 2963 image characters, and 342, twice 171, come after them: 174 +
    // 2963 + 342 = 3479.
    ASSERT_EQ(block.size(), 3479u);
    // Eight words with the high byte first: 0x0B, 0x93 is 11 * 256 + 147 = 2963, the length passed
    // to make. The first word, 20, counts the bytes from offset 2 up to the status at 22.
    EXPECT_EQ(bytes_at(block, 2, 16),
              bytes({0, 20, 0, 40, 0, 104, 0, 6, 0, 2, 0x0B, 0x93, 0, 171, 0, 171}));
    // The name has 7 characters and its field 8, so one space pads it.
    EXPECT_EQ(bytes_at(block, 62, 8), "BLNCHK3 ");
    EXPECT_EQ(bytes_at(block, 174, 2963), std::string(2963, ' '));

    // A status left by the library and a used page are cleared; the head stays.
    const std::string head = bytes_at(block, 0, 22);
    // Everything behind the head is spoiled, so whatever reset fails to restore shows up as an x.
    std::fill(block.begin() + 22, block.end(), 'x');
    page_block::reset(block, "BLNCHK3");
    EXPECT_EQ(bytes_at(block, 0, 22), head);
    // The library's status lies in the first two of these 40 bytes.
    EXPECT_EQ(bytes_at(block, 22, 40), std::string(40, '\0'));
    EXPECT_EQ(bytes_at(block, 62, 8), "BLNCHK3 ");
    EXPECT_EQ(bytes_at(block, 70, 104), std::string(104, '\0'));
    EXPECT_EQ(bytes_at(block, 174, 2963), std::string(2963, ' '));
    // The areas checked here join without a gap (22 + 40 = 62, 62 + 8 = 70, 70 + 104 = 174), so
    // every byte of the block is covered.
    EXPECT_EQ(bytes_at(block, 174 + 2963, 342), std::string(342, '\0'));
}

TEST(Words, SignedInTheFieldsByteOrder) {
    std::vector<char> block(4, '\0');
    const Field le{"LE", 0, 2, FieldKind::binary_le};
    const Field be{"BE", 2, 2, FieldKind::binary_be};
    put_word(block, le, -17);
    put_word(block, be, -30);
    // As 16 bits, -17 is 0xFFEF and gives EF FF with the low byte first; -30 is 0xFFE2 and gives
    // FF E2 with the high byte first.
    EXPECT_EQ(bytes_at(block, 0, 4), bytes({0xEF, 0xFF, 0xFF, 0xE2}));
    // The sign must survive the way back: read as unsigned, the same two bytes would be 65519.
    EXPECT_EQ(get_word({block.data(), 4}, le), -17);
    EXPECT_EQ(get_word({block.data(), 4}, be), -30);
}

// What the library has been through before the call of a case.
enum class Before { nothing, job_started, printer_chosen, form_loaded };

// One call and what it must leave behind. The block is made by a function, so each case gets its
// own. The code is a plain number because one case passes a code the library does not know. The
// status lies at offset 22 in a page block and at 0 in the other blocks of the table.
struct StatusCase {
    const char* id;
    Before before;
    std::function<std::vector<char>()> block;
    std::uint16_t code;
    int result;
    std::size_t status_offset;
    std::string status_bytes; // as the block holds them after the call
};

// Starts from a valid page block and lets the case spoil one thing, so that the error can be put
// down to that change.
std::vector<char> page_with(std::function<void(std::vector<char>&)> change) {
    std::vector<char> block = make_page_block("MCRVSN", {});
    change(block);
    return block;
}

const std::string k_ok = bytes({0, 0});

// Negative results are stored in two bytes with the low byte first: -18 is 0xFFEE and gives EE FF,
// -17 gives EF FF. This holds for page blocks too, although their head has the high byte first. In
// the last case the unknown code is told by the result 11 alone, and the status in the block stays
// 0.
TEST(Statuses, WrittenWhereAndAsTheBlocksSay) {
    const StatusCase cases[] = {
        {"job 1.1 started", Before::nothing, [] { return make_job_block(); }, 4, 0, 0, k_ok},
        {"job 1.2 form file missing", Before::nothing, [] { return make_job_block("NONE.PAN"); }, 4,
         2, 0, bytes({2, 0})},
        {"job 1.3 form file not a plain name", Before::nothing,
         [] { return make_job_block("..\\PRINT.PAN"); }, 4, 2, 0, bytes({2, 0})},
        {"job 1.4 block too short", Before::nothing,
         [] {
             auto b = make_job_block();
             // One byte too few is enough for result 9, and the status is still written, as the
             // block has room for it.
             b.pop_back();
             return b;
         },
         4, 9, 0, bytes({9, 0})},
        {"job 1.5 second start", Before::job_started, [] { return make_job_block(); }, 4, 4, 0,
         bytes({4, 0})},
        {"printer 2.1 chosen", Before::job_started, [] { return make_printer_block(); }, 6, 0, 0,
         k_ok},
        {"printer 2.2 no job", Before::nothing, [] { return make_printer_block(); }, 6, 5, 0,
         bytes({5, 0})},
        {"page 3.1 printed", Before::printer_chosen, [] { return make_page_block("MCRVSN", {}); },
         1, 0, 22, k_ok},
        {"page 3.2 before the printer", Before::job_started,
         [] { return make_page_block("MCRVSN", {}); }, 1, 5, 22, bytes({5, 0})},
        {"page 3.3 form not in the form file", Before::printer_chosen,
         [] {
             // The block keeps the lengths of the MCRVSN form and only its form name changes, so
             // the missing form is reported and not a wrong length.
             return page_with([](auto& b) { records::put_text(b, page_block::form_id, "APCK1"); });
         },
         1, -18, 22, bytes({0xEE, 0xFF})},
        {"page 3.4 list length not 20", Before::printer_chosen,
         [] { return page_with([](auto& b) { b[3] = 21; }); }, 1, -17, 22, bytes({0xEF, 0xFF})},
        {"page 3.5 image length not the form's", Before::printer_chosen,
         [] {
             // The block is consistent in itself, but its lengths are not those of the form it
             // names.
             std::vector<char> b = page_block::make({2768, 179}, "MCRVSN");
             return b;
         },
         1, -17, 22, bytes({0xEF, 0xFF})},
        {"page 3.6 block shorter than its list", Before::printer_chosen,
         [] { return page_with([](auto& b) { b.resize(b.size() - 1); }); }, 1, -17, 22,
         bytes({0xEF, 0xFF})},
        {"form 4.1 loaded", Before::job_started, [] { return make_form_block("MCRVN2"); }, 0, 0, 0,
         k_ok},
        {"form 4.2 not in the form file", Before::job_started,
         [] { return make_form_block("MCRSGN"); }, 0, 6, 0, bytes({6, 0})},
        {"form 4.3 no job", Before::nothing, [] { return make_form_block("MCRVSN"); }, 0, 5, 0,
         bytes({5, 0})},
        {"field 5.1 read", Before::form_loaded, [] { return make_field_block(78); }, 8, 0, 0, k_ok},
        {"field 5.2 not in the form", Before::form_loaded, [] { return make_field_block(83); }, 8,
         7, 0, bytes({7, 0})},
        {"field 5.3 no form loaded", Before::job_started, [] { return make_field_block(77); }, 8, 7,
         0, bytes({7, 0})},
        {"field 5.4 written", Before::form_loaded, [] { return make_field_block(77); }, 7, 0, 0,
         k_ok},
        {"field 5.5 position read", Before::form_loaded, [] { return make_field_block(77); }, 36, 0,
         0, k_ok},
        {"part 6.1 no job", Before::nothing, [] { return make_part_block('r'); }, 3, 5, 0,
         bytes({5, 0})},
        {"part 6.2 before the printer", Before::job_started, [] { return make_part_block('r'); }, 3,
         5, 0, bytes({5, 0})},
        {"part 6.3 action unknown", Before::printer_chosen, [] { return make_part_block('x'); }, 3,
         9, 0, bytes({9, 0})},
        {"part 6.4 save without a path", Before::printer_chosen,
         [] { return make_part_block('s'); }, 3, 9, 0, bytes({9, 0})},
        {"code 7.1 unknown", Before::job_started, [] { return make_job_block(); }, 9, 11, 0,
         bytes({0, 0})},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.id);
        // A new installation and library for each case, so no job, printer or form carries over
        // from the case before.
        Installation installation;
        PrintLibrary library(installation.options("pdf"));
        std::vector<char> job = make_job_block(), printer = make_printer_block(),
                          form = make_form_block("MCRVSN");
        // Both later states need a job, so it is started for each state but nothing.
        if (c.before != Before::nothing) {
            ASSERT_EQ(library.call(FunctionCode::start_job, job), 0);
        }
        if (c.before == Before::printer_chosen) {
            ASSERT_EQ(library.call(FunctionCode::choose_printer, printer), 0);
        }
        // Loading a form needs the job but no printer, so the field cases run without one.
        if (c.before == Before::form_loaded) {
            ASSERT_EQ(library.call(FunctionCode::load_form, form), 0);
        }
        std::vector<char> block = c.block();
        // Kept from before the call, to show afterwards which bytes the library touched.
        const std::vector<char> before = block;
        EXPECT_EQ(library.call(c.code, block), c.result);
        EXPECT_EQ(bytes_at(block, c.status_offset), c.status_bytes);
        if (c.result != 0) {
            // A failed call writes its status and nothing else.
            std::vector<char> expected = before;
            // Only the two status bytes are taken over from the result, and then the whole blocks
            // are compared. For the short job block, bytes 0 and 1 become 9 and 0, and a change in
            // any other byte fails the test. Successful calls are left out, since a read fills in
            // the block.
            std::copy(block.begin() + static_cast<std::ptrdiff_t>(c.status_offset),
                      block.begin() + static_cast<std::ptrdiff_t>(c.status_offset + 2),
                      expected.begin() + static_cast<std::ptrdiff_t>(c.status_offset));
            EXPECT_EQ(block, expected);
        }
    }
}

TEST(Statuses, EmptyBlocksAndTheReleaseItemAreNeverWritten) {
    Installation installation;
    PrintLibrary library(installation.options("pdf"));
    std::vector<char> job = make_job_block(), printer = make_printer_block();
    ASSERT_EQ(library.call(FunctionCode::start_job, job), 0);
    std::vector<char> empty = make_empty_block();
    std::vector<char> release(16, ' ');
    for (FunctionCode code : {FunctionCode::begin_form_setup, FunctionCode::restore_forms,
                              FunctionCode::end_form_setup}) {
        EXPECT_EQ(library.call(code, empty), 0);
        // Compared with a newly made block, so a status written by any of the three calls would
        // show.
        EXPECT_EQ(empty, make_empty_block());
    }
    EXPECT_EQ(library.call(FunctionCode::release_form, release), 0);
    EXPECT_EQ(release, std::vector<char>(16, ' '));
    ASSERT_EQ(library.call(FunctionCode::choose_printer, printer), 0);
    // A job that ends without a page succeeds and adds nothing to the outputs.
    EXPECT_EQ(library.call(FunctionCode::end_job, empty), 0); // no page: no file
    EXPECT_EQ(empty, make_empty_block());
    EXPECT_TRUE(library.outputs().empty());
    // The first end_job closed the job, so the second gets the same result 5 as the other calls
    // made without one.
    EXPECT_EQ(library.call(FunctionCode::end_job, empty), 5); // no job any more
}

TEST(FieldBlock, ReadWriteAndReloadOfAnImageField) {
    Installation installation;
    PrintLibrary library(installation.options("pdf"));
    std::vector<char> job = make_job_block(), form = make_form_block("MCRVSN");
    ASSERT_EQ(library.call(FunctionCode::start_job, job), 0);
    ASSERT_EQ(library.call(FunctionCode::load_form, form), 0);
    const ImageField& shipped = shipped_forms().find("MCRVSN")->images[0];
    // The field block below asks for number 77, so the comparison makes sense only if the form's
    // first image has that number.
    ASSERT_EQ(shipped.number, 77);

    std::vector<char> field = make_field_block(77);
    ASSERT_EQ(library.call(FunctionCode::read_field, field), 0);
    // The view looks into the vector's own storage, so the vector must not be resized while the
    // view is in use.
    const std::string_view view(field.data(), field.size());
    EXPECT_EQ(records::get_binary(view, field_block::kind), 1u);
    EXPECT_EQ(get_word(view, field_block::x), shipped.at.x);
    EXPECT_EQ(get_word(view, field_block::y), shipped.at.y);
    // The same y as raw bytes, high byte first. A y of 300 would give 300 >> 8 = 1 and 300 & 0xFF
    // = 44.
    EXPECT_EQ(bytes_at(field, 38), bytes({shipped.at.y >> 8, shipped.at.y & 0xFF}));
    EXPECT_EQ(get_word(view, field_block::width), shipped.width);
    EXPECT_EQ(bytes_at(field, 154, 12), "(blank).bmp ");
    // The name and its padding take the 12 bytes from 154, so the rest of the value, from 166 on,
    // must be spaces and not zeros.
    EXPECT_EQ(bytes_at(field, 166, 1980), std::string(1980, ' '));

    // A shift written back is read back; loading the form again undoes it.
    put_word(field, field_block::y, static_cast<std::int16_t>(shipped.at.y - 30));
    records::put_text(field, field_block::value, "SIG1.BMP");
    ASSERT_EQ(library.call(FunctionCode::write_field, field), 0);
    // A new block, so the shifted y found in it can only have come from the library.
    std::vector<char> again = make_field_block(77);
    ASSERT_EQ(library.call(FunctionCode::read_field_position, again), 0);
    EXPECT_EQ(get_word({again.data(), again.size()}, field_block::y), shipped.at.y - 30);
    EXPECT_EQ(bytes_at(again, 154, 8), std::string(8, '\0')); // 36 reads no name
    ASSERT_EQ(library.call(FunctionCode::read_field, again), 0);
    EXPECT_EQ(bytes_at(again, 154, 9), "SIG1.BMP ");

    // Loading the same form again brings back both the shipped position and the blank image name.
    ASSERT_EQ(library.call(FunctionCode::load_form, form), 0);
    ASSERT_EQ(library.call(FunctionCode::read_field, again), 0);
    EXPECT_EQ(get_word({again.data(), again.size()}, field_block::y), shipped.at.y);
    EXPECT_EQ(bytes_at(again, 154, 12), "(blank).bmp ");
}

} // namespace
} // namespace vuro::print
