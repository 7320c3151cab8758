// Where a finished job goes: a new PDF file in a folder, and for a print queue a hand-over
// to `lp`.
#pragma once

#include "platform/print/pdf_document.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vuro::print {

class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The name a document was to be saved under is taken by another file; nothing was written.
class NameTaken : public OutputError {
  public:
    using OutputError::OutputError;
};

// The start of a job's file name: the job text with every run of characters other than
// letters and digits as one "-" ("A/P Checks" -> "A-P-Checks"), "print" when that leaves
// nothing, then the local date and time "-YYYYMMDD-hhmmss".
std::string output_stem(std::string_view job_text);

// Creates the folder and those above it when missing. Throws OutputError.
void make_folder(const std::filesystem::path& folder);

// "STEM-N.pdf" in `folder` with the first N from 1 whose name is free now.
std::filesystem::path free_file_name(const std::filesystem::path& folder, std::string_view stem);

// Writes the document as `target`, which must not exist yet: through a temporary file beside
// it that is synced and linked into place, so that the file appears whole or not at all and
// never replaces another. Throws NameTaken when the name was taken meanwhile, OutputError
// otherwise.
void save_as(PdfDocument& doc, const std::filesystem::path& target);

// Writes the document into `folder` (created when missing) as "STEM-N.pdf" with the first N
// from 1 whose name is free, the same way. Returns its path. Throws OutputError.
std::filesystem::path save_new_file(PdfDocument& doc, const std::filesystem::path& folder,
                                    std::string_view stem);

// Removes the temporary files (".print-PID-N") that processes which are gone left in
// `folder` while they saved a document; those of live processes stay.
void remove_abandoned_temporaries(const std::filesystem::path& folder);

// A new identifier for a document: 32 hexadecimal digits of random bytes.
std::string new_document_identifier();

// The file identifier (PdfDocument::set_identifier) of the PDF at `file` when the file is a
// whole PDF as save writes one: it ends in its trailer, whose cross-reference table lies
// where the trailer says and runs up to it. nullopt for a missing, cut or foreign file.
std::optional<std::string> whole_pdf_identifier(const std::filesystem::path& file);

// The lp program on PATH; empty when there is none.
std::filesystem::path lp_program();

// Hands `file` to the queue with "lp -d QUEUE -- FILE" (lp found on PATH) and waits for lp.
// Throws OutputError when lp cannot be started or fails.
void hand_to_queue(std::string_view queue, const std::filesystem::path& file);

} // namespace vuro::print
