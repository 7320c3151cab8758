// The check run's side of the print library: its parameter blocks, byte for byte as the
// library reads them, and the calls that start a job (form file, printer choice), print a
// page of a check form and end the job. One job serves the whole run.
#pragma once

#include "platform/print/blocks.hpp"
#include "platform/print/print_library.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::checks {

enum class JobStart : std::uint8_t {
    ready = 0,          // the job is started and its printer chosen
    abandoned = 1,      // the printer choice was abandoned
    start_failed = 2,   // the library did not start the job
    printer_failed = 3, // the printer choice failed
};

// A part's file and the identifier written into it.
struct PartName {
    std::string path;
    std::string identifier;
};

enum class PartSave : std::uint8_t { saved, name_taken, failed };

class PrintSession {
  public:
    // Every call's result goes to `return_code`, as every call of the run leaves it there.
    PrintSession(print::PrintLibrary& library, std::int32_t& return_code);

    bool job_open() const { return m_job_open; }

    // Code 4 on "PRINT.PAN", then `after_start` (the forms' own set-up inside the job), the
    // page blocks reset, and code 6 with the vertical offset of the check forms moved by
    // `page_adjustment`. The job counts as open only when ready.
    JobStart open_job(int page_adjustment, const std::function<void()>& after_start);
    // The status word of the failed call of open_job.
    std::int16_t failed_status() const { return m_failed_status; }
    // Code 2; the job is no longer open.
    void end_job();

    // Code 1 with the page block of the form `form_id` holding `image` (its first bytes, as
    // many as the form's page image holds). No call is made while the library has left the
    // page status -18 or -17 in the form's block. A form id of no check form prints nothing.
    // False when the page did not reach the job.
    bool print_page(std::string_view form_id, std::string_view image);

    // Code 3: the file that the pages printed since the last part may be saved as (a name
    // the library chose, free now) and the identifier that its PDF will carry; nullopt when
    // there is none.
    std::optional<PartName> reserve_part();
    // Code 3: the pages since the last part saved whole as that file. `name_taken` when
    // another file took the name first (the pages stay, for a name reserved anew); `failed`
    // when they could not be saved (the library has dropped them and their file).
    PartSave save_part(const PartName& part);
    // Code 3: the pages since the last part dropped.
    void drop_part();
    // Every page block back to its state at the start of a job.
    void reset_page_blocks();

    // One call of the library with `block` (the form set-up of the signature fields).
    std::int32_t call(print::FunctionCode code, std::span<char> block);
    // One call with the empty block: eight spaces that no call changes.
    std::int32_t call_with_empty_block(print::FunctionCode code);

  private:
    // Code 3 with `action` and, when given, the part's path and identifier in a part block
    // otherwise zeroed; its status.
    std::int16_t call_part(char action, const PartName& part = {});

    struct FormBlock {
        std::string_view form_id;
        std::vector<char> block;
    };

    print::PrintLibrary& m_library;
    std::int32_t& m_return_code;
    std::vector<char> m_job_block;
    std::vector<char> m_printer_block;
    std::vector<char> m_part_block;
    std::array<char, print::empty_block::k_length> m_empty_block;
    std::vector<FormBlock> m_page_blocks;
    bool m_job_open = false;
    std::int16_t m_failed_status = 0;
};

} // namespace vuro::checks
