// One print job: the forms of its form file (with the image fields as the program set them),
// the printer chosen for it and the PDF document of its pages.
#pragma once

#include "platform/print/blocks.hpp"
#include "platform/print/form_file.hpp"
#include "platform/print/pdf_document.hpp"
#include "platform/print/print_options.hpp"
#include "platform/print/render_page.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vuro::print {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// A part's file name and the identifier that its PDF carries.
struct PartName {
    std::filesystem::path path;
    std::string identifier;
};

class PrintJob {
  public:
    // `signature_folder`: host path of the folder of the image files, ending in a separator.
    // Finds the form file's fonts; throws FormFileError when one is missing.
    PrintJob(FormFile forms, std::string signature_folder);

    // Form set-up: the loaded form is the one whose image fields the field calls read and
    // set. Loading a form gives it the form file's definition again, so that a shift applied
    // to a field is not applied twice.
    CallStatus load_form(std::string_view id);
    void release_form(std::string_view id); // empty: the loaded form
    void restore_forms();
    const ImageField* field(int number) const;
    CallStatus set_field(const ImageField& field);

    // The printer: the job's PDF goes into `folder` (created here), and to the queue of a
    // "cups" choice; every page is moved down by vertical_offset - the form's own offset.
    // Throws OutputError when the folder cannot be made or lp is missing.
    void choose_printer(const PrinterChoice& choice, std::filesystem::path folder,
                        Mils vertical_offset, std::string job_text);
    bool printer_chosen() const { return m_printer.has_value(); }

    // One page on the form `form_id`: 0, or the page status -18 (no such form) or -17 (the
    // block's shape is not the form's).
    CallStatus print_page(std::string_view form_id, page_block::Shape shape,
                          std::string_view image);
    // The pages printed since the last part of the job was saved or dropped.
    std::size_t page_count() const { return m_doc->page_count(); }

    // The name of the next part's file in the printer's folder, free now (nothing is
    // created yet), and a new identifier for it. Throws OutputError.
    PartName reserve_part();
    // Saves the pages since the last part as `part.path` (a name of reserve_part) with its
    // identifier (none when blank), and hands the file to the print queue of a "cups"
    // choice; the next pages start a new part. When another file took the name meanwhile,
    // throws NameTaken and keeps the pages for a save under another name. A part that cannot
    // be saved or handed over otherwise is dropped with its file; throws OutputError.
    void save_part(const PartName& part);
    // Drops the pages since the last part.
    void drop_part();

    // Writes the pages not yet saved as the job's last PDF; returns its path, empty when there
    // are none. Throws OutputError.
    std::filesystem::path finish();
    // The print queue of a "cups" choice, to which the PDF goes after finish().
    std::optional<std::string> queue() const;

  private:
    struct Printer {
        PrinterChoice choice;
        std::filesystem::path folder;
        Mils vertical_offset;
        std::string job_text;
    };

    Form* working_form(std::string_view id);
    void draw_images(const Form& form, Mils shift);
    bool image_ready(const std::string& name);

    FormFile m_file;      // as read
    FormFile m_forms;     // as the program set them
    std::string m_loaded; // the loaded form's id
    std::string m_signature_folder;
    std::optional<Printer> m_printer;
    FontFiles m_fonts;
    std::unique_ptr<PdfDocument> m_doc;
    SharedPrint m_shared;       // of m_doc
    bool m_part_failed = false; // a page of the part was refused: the document is not usable
    std::map<std::string, PixelSize, std::less<>> m_images; // in the document
    std::set<std::string, std::less<>> m_unreadable_images;
};

} // namespace vuro::print
