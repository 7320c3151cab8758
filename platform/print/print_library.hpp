// The print library: a program calls it with a function code and a parameter block (the
// layouts of blocks.hpp). It keeps one job at a time on the forms of a form file, renders
// each page into the job's PDF, and writes the job's PDF when the job ends.
//
// The calls of a job:
//   4 start the job on the form file the job block names (in the installation folder)
//   5, 0, 8, 36, 7, 87   set the image fields of a form (signature images, their shift)
//   6 choose the printer (the choice of PrintOptions; 8 = abandoned, which ends the job)
//   1 print a page, any number of times
//   3 a part of the job: reserve its file, save the pages so far into it, or drop them
//   5, 15, 12, 87        put the forms back as the form file has them
//   2 end the job: the pages not saved in a part are written as its last PDF and, for a
//     print queue, handed to lp
// A call out of this order returns a status and changes nothing. Results go into the status
// word of blocks that have one; the empty block and the release item are never written.
#pragma once

#include "platform/print/blocks.hpp"
#include "platform/print/print_options.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace vuro::print {

class PrintJob;

class PrintLibrary {
  public:
    explicit PrintLibrary(PrintOptions options);
    ~PrintLibrary(); // a job that was not ended is dropped: it writes no file
    PrintLibrary(const PrintLibrary&) = delete;
    PrintLibrary& operator=(const PrintLibrary&) = delete;

    // One call. Returns the call's result, a CallStatus value; a code the library does not
    // have gives unknown_function.
    int call(std::uint16_t function_code, std::span<char> block);
    int call(FunctionCode code, std::span<char> block) {
        return call(static_cast<std::uint16_t>(code), block);
    }

    // The PDF files written so far (the parts of jobs and their last files), in order.
    const std::vector<std::filesystem::path>& outputs() const { return m_outputs; }

  private:
    CallStatus dispatch(std::uint16_t code, std::span<char> block);
    CallStatus start_job(std::span<char> block);
    CallStatus choose_printer(std::span<char> block);
    CallStatus print_page(std::span<char> block);
    CallStatus end_job();
    CallStatus job_part(std::span<char> block);
    CallStatus load_form(std::span<char> block);
    CallStatus field_call(FunctionCode code, std::span<char> block);
    CallStatus release_form(std::span<char> block);
    void log(std::uint16_t code, int result, std::string block_before);

    PrintOptions m_options;
    std::unique_ptr<PrintJob> m_job;
    std::vector<std::filesystem::path> m_outputs;
    bool m_log_failed = false;
};

} // namespace vuro::print
