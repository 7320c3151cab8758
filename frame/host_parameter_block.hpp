// The host parameter block: the host's common data, 565 bytes of text, shared by both
// programs and handed whole, by reference, to every host program called by path. The
// offsets are the host's; positions that neither program uses pass through unchanged.
//
//   OFFSET  SIZE  FIELD                  DESCRIPTION
//        0     4  END_REQUEST_MARK       the host's end-request mark; not used
//        4    30  FILLER_4
//       34     2  RUN_MODE               run mode of the check run ("0 ", "5 ", ...)
//       36     6  FILLER_36
//       42    50  REPORT_TITLE           the host's report title; not used
//       92    80  TITLE_LINE             window title line, made of the next eight fields:
//       92     2    TITLE_PREFIX           system prefix: "AP", "SY"
//       94     3    TITLE_DASH_1           " - "
//       97    30    PROGRAM_TITLE          "A/P Checks", "Bank accounts"
//      127     2    TITLE_GAP              blanks
//      129     3    COMMUNITY_CODE         the community whose data is used
//      132     3    TITLE_DASH_2           " - "
//      135    30    TITLE_COMMUNITY_NAME   community name for headings, left-justified
//      165     7    TITLE_END              blanks
//      172    30  COMMUNITY_NAME         community name (bank set-up: sixth argument)
//      202    50  FILLER_202
//      252     5  SCREEN_HEIGHT          vertical screen size, five digits
//      257     5  SCREEN_WIDTH           horizontal screen size, five digits
//      262    12  FILLER_262
//      274     1  ACCOUNT_SUFFIX_FLAG    "Y": G/L accounts carry a 3-digit sub-account (host)
//      275     6  RUN_DATE               system date at start, YYMMDD
//      281    18  FILLER_281
//      299     1  ACCESS_DENIED_FLAG     "Y": no add, change, delete or save
//      300     5  FILLER_300
//      305     1  PROTECTED_CHANGE_FLAG  "Y": a protected field may change (host)
//      306    12  FILLER_306
//      318     1  PERIOD_OVERRIDE_FLAG   the host's period override; not used
//      319     8  PERIOD_OVERRIDE_WORD   the host's override word (a secret); not used
//      327     7  FILLER_327
//      334     1  HELP_MODE              host help mode; not used
//      335    14  FILLER_335
//      349     1  SCREEN_ATTRIBUTE       host screen attribute; not used
//      350     9  FILLER_350
//      359     4  ARGUMENT_3_VALUE       bank set-up's third argument; initial "0000"
//      363    50  DATA_FOLDER            the community code, "\": the data files' folder
//      413     3  HOST_FLAGS             initial "NNY"; not used
//      416    22  FILLER_416
//      438     8  CASH_GL_ACCOUNT        check run: G/L account of the request's bank
//      446     2  HOST_BANK_CODE         check run: bank code of the request
//      448    15  FILLER_448
//      463     1  SMALL_FONT_FLAG        check run: "S" = small-font forms
//      464     1  RUN_FROM_HOST_FLAG     check run: "Y" once started from the host
//      465   100  HOST_REQUEST_PATH      check run: request file path for the register
//
// Initial value: all spaces but "-" at +95 and +133, "0000" at +359 and "NNY" at +413.
#pragma once

#include "records/field.hpp"

#include <array>
#include <cstddef>

namespace vuro::frame::host_block {

using records::Field;
using records::FieldKind;

inline constexpr std::size_t k_length = 565;

inline constexpr Field end_request_mark{"END_REQUEST_MARK", 0, 4};
inline constexpr Field filler_4{"FILLER_4", 4, 30};
inline constexpr Field run_mode{"RUN_MODE", 34, 2};
inline constexpr Field filler_36{"FILLER_36", 36, 6};
inline constexpr Field report_title{"REPORT_TITLE", 42, 50};
inline constexpr Field title_prefix{"TITLE_PREFIX", 92, 2};
inline constexpr Field title_dash_1{"TITLE_DASH_1", 94, 3};
inline constexpr Field program_title{"PROGRAM_TITLE", 97, 30};
inline constexpr Field title_gap{"TITLE_GAP", 127, 2};
inline constexpr Field community_code{"COMMUNITY_CODE", 129, 3};
inline constexpr Field title_dash_2{"TITLE_DASH_2", 132, 3};
inline constexpr Field title_community_name{"TITLE_COMMUNITY_NAME", 135, 30};
inline constexpr Field title_end{"TITLE_END", 165, 7};
inline constexpr Field community_name{"COMMUNITY_NAME", 172, 30};
inline constexpr Field filler_202{"FILLER_202", 202, 50};
inline constexpr Field screen_height{"SCREEN_HEIGHT", 252, 5, FieldKind::digits};
inline constexpr Field screen_width{"SCREEN_WIDTH", 257, 5, FieldKind::digits};
inline constexpr Field filler_262{"FILLER_262", 262, 12};
inline constexpr Field account_suffix_flag{"ACCOUNT_SUFFIX_FLAG", 274, 1};
inline constexpr Field run_date{"RUN_DATE", 275, 6, FieldKind::digits};
inline constexpr Field filler_281{"FILLER_281", 281, 18};
inline constexpr Field access_denied_flag{"ACCESS_DENIED_FLAG", 299, 1};
inline constexpr Field filler_300{"FILLER_300", 300, 5};
inline constexpr Field protected_change_flag{"PROTECTED_CHANGE_FLAG", 305, 1};
inline constexpr Field filler_306{"FILLER_306", 306, 12};
inline constexpr Field period_override_flag{"PERIOD_OVERRIDE_FLAG", 318, 1};
inline constexpr Field period_override_word{"PERIOD_OVERRIDE_WORD", 319, 8};
inline constexpr Field filler_327{"FILLER_327", 327, 7};
inline constexpr Field help_mode{"HELP_MODE", 334, 1};
inline constexpr Field filler_335{"FILLER_335", 335, 14};
inline constexpr Field screen_attribute{"SCREEN_ATTRIBUTE", 349, 1};
inline constexpr Field filler_350{"FILLER_350", 350, 9};
inline constexpr Field argument_3_value{"ARGUMENT_3_VALUE", 359, 4};
inline constexpr Field data_folder{"DATA_FOLDER", 363, 50};
inline constexpr Field host_flags{"HOST_FLAGS", 413, 3};
inline constexpr Field filler_416{"FILLER_416", 416, 22};
inline constexpr Field cash_gl_account{"CASH_GL_ACCOUNT", 438, 8};
inline constexpr Field host_bank_code{"HOST_BANK_CODE", 446, 2};
inline constexpr Field filler_448{"FILLER_448", 448, 15};
inline constexpr Field small_font_flag{"SMALL_FONT_FLAG", 463, 1};
inline constexpr Field run_from_host_flag{"RUN_FROM_HOST_FLAG", 464, 1};
inline constexpr Field host_request_path{"HOST_REQUEST_PATH", 465, 100};

// The whole title line, over the eight title fields.
inline constexpr Field title_line{"TITLE_LINE", 92, 80};

inline constexpr Field k_fields[] = {
    end_request_mark,
    filler_4,
    run_mode,
    filler_36,
    report_title,
    title_prefix,
    title_dash_1,
    program_title,
    title_gap,
    community_code,
    title_dash_2,
    title_community_name,
    title_end,
    community_name,
    filler_202,
    screen_height,
    screen_width,
    filler_262,
    account_suffix_flag,
    run_date,
    filler_281,
    access_denied_flag,
    filler_300,
    protected_change_flag,
    filler_306,
    period_override_flag,
    period_override_word,
    filler_327,
    help_mode,
    filler_335,
    screen_attribute,
    filler_350,
    argument_3_value,
    data_folder,
    host_flags,
    filler_416,
    cash_gl_account,
    host_bank_code,
    filler_448,
    small_font_flag,
    run_from_host_flag,
    host_request_path,
};

// A parameter block, not a file: the organisation is not used.
inline constexpr records::Layout k_layout{
    "HOST_PARAMETER_BLOCK", k_length, records::Organisation::line_sequential, {}, k_fields};
static_assert(records::tiles_record(k_layout));

using Block = std::array<char, k_length>;

constexpr Block initial() {
    Block block{};
    block.fill(' ');
    block[95] = '-';
    block[133] = '-';
    for (std::size_t i = 0; i < 4; ++i)
        block[argument_3_value.offset + i] = '0';
    block[host_flags.offset] = 'N';
    block[host_flags.offset + 1] = 'N';
    block[host_flags.offset + 2] = 'Y';
    return block;
}

} // namespace vuro::frame::host_block
