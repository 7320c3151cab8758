// The parameter blocks of the print library: what a program passes with each function code.
// The program builds them byte for byte from these layouts; the library decodes them.
//
// Byte orders differ by field and are part of each field's kind: the length lists of the block
// heads, the field number and the field positions are big-endian; the status words that the
// library returns and the vertical offset of the printer block are little-endian. The status
// words are signed where a negative value is defined (the page status).
//
// Job block (code 4, start a job), 202 bytes, binary zeros where nothing is set:
//   OFFSET  SIZE  FIELD
//        0     2  JOB_STATUS          returned: 0 = job started (CallStatus)
//        2     1  JOB_FILLER_2        binary zero
//        3     1  JOB_OPTION          "n"
//        4    80  FORM_FILE_NAME      "PRINT.PAN" and spaces: the form file of the job
//       84   118  JOB_FILLER_84       binary zeros
//
// Printer block (code 6, choose the printer), 1,003 bytes:
//        0     2  PRINTER_STATUS      returned: 0 chosen, 8 abandoned, anything else failed
//        2     1  PRINTER_DIALOG      "y"
//        3    30  JOB_TEXT            name of the job ("A/P Checks"); names the output file
//       33     1  PRINTER_OPTION      "p"; the library leaves it as it is
//       34   869  PRINTER_FILLER_34   binary zeros
//      903     1  PRINTER_OPTION_2    "n"
//      904     2  PRINTER_FILLER_904  binary zeros
//      906     2  VERTICAL_OFFSET     thousandths of an inch; the form's own vertical offset
//                                     (325 for the check forms) prints it as laid out, more
//                                     moves every page down, less moves it up
//      908    95  PRINTER_FILLER_908  binary zeros
//
// Page block (code 1, print one page), 174 + L + 2N bytes for a page image of L bytes:
//        0     2  PAGE_HEAD           not read
//        2     2  LIST_LENGTH         20: the length list runs from offset 2 to 21
//        4     2  NUMERIC_LENGTH      40
//        6     2  TEXT_LENGTH         104
//        8     2  NUMERIC_2_LENGTH    6
//       10     2  TEXT_2_LENGTH       2
//       12     2  IMAGE_LENGTH        L, the page image's length
//       14     2  ARRAY_LENGTH        N, the length of each trailing array
//       16     2  ARRAY_2_LENGTH      N
//       18     4  LIST_FILLER         binary zeros
//       22     2  PAGE_STATUS         returned, signed: 0 printed; -18 the form id is not in
//                                     the form file; -17 the block does not fit the form
//       24    38  NUMERIC_REST        binary zeros
//       62     8  PAGE_FORM_ID        the form of the page, space padded
//       70    96  TEXT_REST           binary zeros
//      166     6  NUMERIC_2           binary zeros
//      172     2  TEXT_2              binary zeros
//      174     L  page image          the page's text fields as the form file places them
//    174+L     N  first trailing array, binary zeros
//  174+L+N     N  second trailing array, binary zeros
//
// Form block (code 0, load a form), 168 bytes:
//        0     2  FORM_STATUS         returned: 0 loaded, 6 no such form
//        2    10  five words 10, 38, 38, 80, 80 (FORM_LIST_LENGTH .. FORM_VALUE_SIZE)
//       12    38  FORM_NUMERIC_AREA   binary zeros
//       50     8  FORM_TEXT_HEAD      binary zeros
//       58     8  FORM_ID             the form to load, space padded
//       66    13  FORM_TEXT_MID       binary zeros
//       79     1  FORM_LOAD_OPTION    "y" when loaded to set its fields; read as any other
//       80     8  FORM_TEXT_REST      binary zeros
//       88    80  FORM_VALUE_AREA     binary zeros
//
// Field block (codes 8 read, 36 read position, 7 write), 2,146 bytes; one numbered image
// field of the loaded form. Positions and sizes are thousandths of an inch, from the page's
// top left corner, before the printer's vertical offset.
//        0     2  FIELD_STATUS        returned: 0 done, 7 no such field or no form loaded
//        2     2  FIELD_LIST_LENGTH   26
//        4     2  FIELD_NUMERIC_LENGTH 44
//        6     2  FIELD_TEXT_LENGTH   74
//        8     2  FIELD_VALUE_LENGTH  2,000: the value area runs from 146 to 2,145
//       10    18  FIELD_HEAD_REST     nine zero words
//       28     2  FIELD_NUMBER        the field's number in the form
//       30     2  FIELD_KIND          filled on a read: 1 = image field
//       32     4  FIELD_RESERVED_32   binary zeros
//       36     2  FIELD_X             left edge, signed
//       38     2  FIELD_Y             top edge, signed; the signature shift is added here
//       40     2  FIELD_WIDTH
//       42     2  FIELD_HEIGHT
//       44    28  FIELD_NUMERIC_REST  binary zeros
//       72    74  FIELD_TEXT_AREA     binary zeros
//      146     8  FIELD_VALUE_HEAD    binary zeros
//      154  1992  FIELD_VALUE         the image file name in "MSIGNED\", space padded;
//                                     "(blank).bmp" prints nothing
//
// Empty block (codes 2, 5, 12, 87): 8 spaces. The release item of code 15: 16 bytes, the form
// id in the first 8 (spaces: the loaded form). The library writes nothing into either.
//
// The layouts below are parameter blocks, not files: their organisation is not used.
#pragma once

#include "records/field.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vuro::print {

using records::Field;
using records::FieldKind;

// The function codes.
enum class FunctionCode : std::uint16_t {
    load_form = 0,            // form block: the form whose fields the next codes read and set
    print_page = 1,           // page block
    end_job = 2,              // empty block: the output is finished and handed on
    job_part = 3,             // part block: the pages so far saved as one part of the job
    start_job = 4,            // job block
    begin_form_setup = 5,     // empty block
    choose_printer = 6,       // printer block
    write_field = 7,          // field block
    read_field = 8,           // field block
    restore_forms = 12,       // empty block: every form of the job as the form file has it
    release_form = 15,        // release item
    read_field_position = 36, // field block: the position words only
    end_form_setup = 87,      // empty block
};

// The statuses the library returns, in the blocks' status words and as the call's result.
enum class CallStatus : std::int16_t {
    ok = 0,
    printer_failed = 1,    // the printer choice failed
    no_form_file = 2,      // the job's form file is missing or not a plain file name
    bad_form_file = 3,     // the form file is not valid
    job_open = 4,          // a job is already open
    no_job = 5,            // no job open, or its printer not chosen yet (pages)
    no_form = 6,           // the form id is not in the form file
    no_field = 7,          // no form loaded, or it has no image field of that number
    abandoned = 8,         // the printer choice was abandoned
    bad_block = 9,         // the block is shorter than its layout
    output_failed = 10,    // the job's output could not be written or handed to the printer
    unknown_function = 11, // a function code the library does not have
    name_taken = 12,       // a part's name was taken by another file before it was saved
    page_bad_block = -17,  // page status: the page block does not fit its form
    page_no_form = -18,    // page status: the form id is not in the form file
};

namespace job_block {
inline constexpr std::size_t k_length = 202;
inline constexpr Field status{"JOB_STATUS", 0, 2, FieldKind::binary_le};
inline constexpr Field filler_2{"JOB_FILLER_2", 2, 1};
inline constexpr Field option{"JOB_OPTION", 3, 1};
inline constexpr Field form_file_name{"FORM_FILE_NAME", 4, 80};
inline constexpr Field filler_84{"JOB_FILLER_84", 84, 118};
inline constexpr Field k_fields[] = {status, filler_2, option, form_file_name, filler_84};
inline constexpr records::Layout k_layout{
    "QPR_JOB_BLOCK", k_length, records::Organisation::line_sequential, {}, k_fields};
static_assert(records::tiles_record(k_layout));
} // namespace job_block

namespace printer_block {
inline constexpr std::size_t k_length = 1003;
inline constexpr Field status{"PRINTER_STATUS", 0, 2, FieldKind::binary_le};
inline constexpr Field dialog{"PRINTER_DIALOG", 2, 1};
inline constexpr Field job_text{"JOB_TEXT", 3, 30};
inline constexpr Field option{"PRINTER_OPTION", 33, 1};
inline constexpr Field filler_34{"PRINTER_FILLER_34", 34, 869};
inline constexpr Field option_2{"PRINTER_OPTION_2", 903, 1};
inline constexpr Field filler_904{"PRINTER_FILLER_904", 904, 2};
inline constexpr Field vertical_offset{"VERTICAL_OFFSET", 906, 2, FieldKind::binary_le};
inline constexpr Field filler_908{"PRINTER_FILLER_908", 908, 95};
inline constexpr Field k_fields[] = {status,   dialog,     job_text,        option,    filler_34,
                                     option_2, filler_904, vertical_offset, filler_908};
inline constexpr records::Layout k_layout{
    "QPR_PRINTER_BLOCK", k_length, records::Organisation::line_sequential, {}, k_fields};
static_assert(records::tiles_record(k_layout));
} // namespace printer_block

namespace page_block {
inline constexpr std::size_t k_head_length = 174; // the page image starts here
inline constexpr Field head{"PAGE_HEAD", 0, 2};
inline constexpr Field list_length{"LIST_LENGTH", 2, 2, FieldKind::binary_be};
inline constexpr Field numeric_length{"NUMERIC_LENGTH", 4, 2, FieldKind::binary_be};
inline constexpr Field text_length{"TEXT_LENGTH", 6, 2, FieldKind::binary_be};
inline constexpr Field numeric_2_length{"NUMERIC_2_LENGTH", 8, 2, FieldKind::binary_be};
inline constexpr Field text_2_length{"TEXT_2_LENGTH", 10, 2, FieldKind::binary_be};
inline constexpr Field image_length{"IMAGE_LENGTH", 12, 2, FieldKind::binary_be};
inline constexpr Field array_length{"ARRAY_LENGTH", 14, 2, FieldKind::binary_be};
inline constexpr Field array_2_length{"ARRAY_2_LENGTH", 16, 2, FieldKind::binary_be};
inline constexpr Field list_filler{"LIST_FILLER", 18, 4};
inline constexpr Field status{"PAGE_STATUS", 22, 2, FieldKind::binary_le};
inline constexpr Field numeric_rest{"NUMERIC_REST", 24, 38};
inline constexpr Field form_id{"PAGE_FORM_ID", 62, 8};
inline constexpr Field text_rest{"TEXT_REST", 70, 96};
inline constexpr Field numeric_2{"NUMERIC_2", 166, 6};
inline constexpr Field text_2{"TEXT_2", 172, 2};
inline constexpr Field k_head_fields[] = {
    head,         list_length,  numeric_length, text_length, numeric_2_length, text_2_length,
    image_length, array_length, array_2_length, list_filler, status,           numeric_rest,
    form_id,      text_rest,    numeric_2,      text_2};
inline constexpr records::Layout k_head_layout{"QPR_PAGE_BLOCK_HEAD",
                                               k_head_length,
                                               records::Organisation::line_sequential,
                                               {},
                                               k_head_fields};
static_assert(records::tiles_record(k_head_layout));

// The constant lengths of the list; the image and array lengths depend on the form.
inline constexpr std::uint16_t k_list_length = 20;
inline constexpr std::uint16_t k_numeric_length = 40;
inline constexpr std::uint16_t k_text_length = 104;
inline constexpr std::uint16_t k_numeric_2_length = 6;
inline constexpr std::uint16_t k_text_2_length = 2;

// The variable part of a form's page block.
struct Shape {
    std::size_t image_length; // L
    std::size_t array_length; // N

    constexpr std::size_t length() const { return k_head_length + image_length + 2 * array_length; }
    constexpr Field image() const { return {"PAGE_IMAGE", k_head_length, image_length}; }
    constexpr Field array_1() const {
        return {"ARRAY_1", k_head_length + image_length, array_length};
    }
    constexpr Field array_2() const {
        return {"ARRAY_2", k_head_length + image_length + array_length, array_length};
    }
};

// A new page block: the length list of the shape, then as reset() leaves it.
std::vector<char> make(Shape shape, std::string_view id);
// Offsets 22 to 173 zeroed, the form id at 62, the page image spaces and both arrays zeroed;
// the length list stays. The shape is read from the block's own list.
void reset(std::span<char> block, std::string_view id);
// The shape that the block's length list gives.
Shape shape_of(std::string_view block);
} // namespace page_block

namespace form_block {
inline constexpr std::size_t k_length = 168;
inline constexpr Field status{"FORM_STATUS", 0, 2, FieldKind::binary_le};
inline constexpr Field list_length{"FORM_LIST_LENGTH", 2, 2, FieldKind::binary_be};
inline constexpr Field numeric_length{"FORM_NUMERIC_LENGTH", 4, 2, FieldKind::binary_be};
inline constexpr Field text_length{"FORM_TEXT_LENGTH", 6, 2, FieldKind::binary_be};
inline constexpr Field value_length{"FORM_VALUE_LENGTH", 8, 2, FieldKind::binary_be};
inline constexpr Field value_size{"FORM_VALUE_SIZE", 10, 2, FieldKind::binary_be};
inline constexpr Field numeric_area{"FORM_NUMERIC_AREA", 12, 38};
inline constexpr Field text_head{"FORM_TEXT_HEAD", 50, 8};
inline constexpr Field form_id{"FORM_ID", 58, 8};
inline constexpr Field text_mid{"FORM_TEXT_MID", 66, 13};
inline constexpr Field load_option{"FORM_LOAD_OPTION", 79, 1};
inline constexpr Field text_rest{"FORM_TEXT_REST", 80, 8};
inline constexpr Field value_area{"FORM_VALUE_AREA", 88, 80};
inline constexpr Field k_fields[] = {
    status,    list_length, numeric_length, text_length, value_length, value_size, numeric_area,
    text_head, form_id,     text_mid,       load_option, text_rest,    value_area};
inline constexpr records::Layout k_layout{
    "QPR_FORM_BLOCK", k_length, records::Organisation::line_sequential, {}, k_fields};
static_assert(records::tiles_record(k_layout));
// The five words of the head, in order.
inline constexpr std::uint16_t k_head_words[] = {10, 38, 38, 80, 80};
} // namespace form_block

namespace field_block {
inline constexpr std::size_t k_length = 2146;
inline constexpr Field status{"FIELD_STATUS", 0, 2, FieldKind::binary_le};
inline constexpr Field list_length{"FIELD_LIST_LENGTH", 2, 2, FieldKind::binary_be};
inline constexpr Field numeric_length{"FIELD_NUMERIC_LENGTH", 4, 2, FieldKind::binary_be};
inline constexpr Field text_length{"FIELD_TEXT_LENGTH", 6, 2, FieldKind::binary_be};
inline constexpr Field value_length{"FIELD_VALUE_LENGTH", 8, 2, FieldKind::binary_be};
inline constexpr Field head_rest{"FIELD_HEAD_REST", 10, 18};
inline constexpr Field number{"FIELD_NUMBER", 28, 2, FieldKind::binary_be};
inline constexpr Field kind{"FIELD_KIND", 30, 2, FieldKind::binary_be};
inline constexpr Field reserved_32{"FIELD_RESERVED_32", 32, 4};
inline constexpr Field x{"FIELD_X", 36, 2, FieldKind::binary_be};
inline constexpr Field y{"FIELD_Y", 38, 2, FieldKind::binary_be};
inline constexpr Field width{"FIELD_WIDTH", 40, 2, FieldKind::binary_be};
inline constexpr Field height{"FIELD_HEIGHT", 42, 2, FieldKind::binary_be};
inline constexpr Field numeric_rest{"FIELD_NUMERIC_REST", 44, 28};
inline constexpr Field text_area{"FIELD_TEXT_AREA", 72, 74};
inline constexpr Field value_head{"FIELD_VALUE_HEAD", 146, 8};
inline constexpr Field value{"FIELD_VALUE", 154, 1992};
inline constexpr Field k_fields[] = {
    status,     list_length, numeric_length, text_length,  value_length,
    head_rest,  number,      kind,           reserved_32,  x,
    y,          width,       height,         numeric_rest, text_area,
    value_head, value};
inline constexpr records::Layout k_layout{
    "QPR_FIELD_BLOCK", k_length, records::Organisation::line_sequential, {}, k_fields};
static_assert(records::tiles_record(k_layout));
// The first four words of the head, in order; nine zero words follow.
inline constexpr std::uint16_t k_head_words[] = {26, 44, 74, 2000};
inline constexpr std::uint16_t k_image_kind = 1;
} // namespace field_block

namespace empty_block {
inline constexpr std::size_t k_length = 8;
}

// The part block of code 3. A job may be saved in parts, each a PDF of its own that is whole
// on disk (and handed to the print queue) before the call returns: "r" puts into the block
// the path that the next part may have (a name free now; nothing is created) and a new
// identifier for it, "s" saves the pages printed since the last part under the path the block
// names, with the block's identifier written into the PDF, never over another file (status 12
// when the name was taken meanwhile: the pages stay for a save under another name), "d" drops
// those pages. Pages left at the end of the job are saved by code 2 as before.
namespace part_block {
inline constexpr std::size_t k_length = 548;
inline constexpr Field status{"PART_STATUS", 0, 2, FieldKind::binary_le};
inline constexpr Field action{"PART_ACTION", 2, 1};
inline constexpr Field filler_3{"PART_FILLER_3", 3, 1};
inline constexpr Field path{"PART_PATH", 4, 512};
inline constexpr Field identifier{"PART_IDENTIFIER", 516, 32};
inline constexpr Field k_fields[] = {status, action, filler_3, path, identifier};
inline constexpr records::Layout k_layout{
    "QPR_PART_BLOCK", k_length, records::Organisation::line_sequential, {}, k_fields};
static_assert(records::tiles_record(k_layout));
inline constexpr char k_reserve = 'r';
inline constexpr char k_save = 's';
inline constexpr char k_drop = 'd';
} // namespace part_block

namespace release_item {
inline constexpr std::size_t k_length = 16;
inline constexpr Field form_id{"RELEASE_FORM_ID", 0, 8};
inline constexpr Field filler_8{"RELEASE_FILLER_8", 8, 8};
inline constexpr Field k_fields[] = {form_id, filler_8};
inline constexpr records::Layout k_layout{
    "QPR_RELEASE_ITEM", k_length, records::Organisation::line_sequential, {}, k_fields};
static_assert(records::tiles_record(k_layout));
} // namespace release_item

// Signed two-byte words (status words, field positions) in the field's byte order.
std::int16_t get_word(std::string_view block, const Field& field);
void put_word(std::span<char> block, const Field& field, std::int16_t value);

} // namespace vuro::print
