/*
 * Runs a print job: it edits working copies of the forms, renders pages and their signature images
 * into one PDF document, and writes that document out in parts or as a whole. The forms as read
 * stay untouched beside the working copies, so that edits can be undone. A printer must be chosen
 * before pages are printed or files named, because those steps read its settings. Once the PDF
 * writer refuses a page, the current part accepts no more pages until it is dropped and a new
 * document begun.
 */
#include "platform/print/print_job.hpp"

#include "platform/files/file.hpp"
#include "platform/print/bmp_image.hpp"
#include "platform/print/fonts.hpp"
#include "platform/print/job_output.hpp"
#include "platform/print/render_page.hpp"
#include "records/letter_case.hpp"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace vuro::print {

namespace {

constexpr std::string_view k_blank_image = "(blank).bmp";

FontFiles font_files(const FormFile& forms) {
    FontFiles files;
    for (const auto& [name, pattern] : forms.fonts)
        files.emplace(name, find_font_file(pattern));
    return files;
}

// The image scaled to fit the field, keeping its proportions: at the field's left edge,
// centred from top to bottom.
MilsRect fitted(const PixelSize& image, const ImageField& field, Mils shift) {
    // The smaller ratio wins, so neither side overflows. An image of 400 by 100 pixels in a field
    // of 2000 by 1000 mils gets min(5, 10) = 5, becomes 2000 by 500 and sits 250 mils below the
    // field's top. The image's width and height must not be zero.
    const double scale = std::min(static_cast<double>(field.width) / image.width,
                                  static_cast<double>(field.height) / image.height);
    const Mils width = static_cast<Mils>(image.width * scale);
    const Mils height = static_cast<Mils>(image.height * scale);
    return {{field.at.x, field.at.y + shift + (field.height - height) / 2}, width, height};
}

} // namespace

PrintJob::PrintJob(FormFile forms, std::string signature_folder)
    : m_file(forms), m_forms(std::move(forms)), m_signature_folder(std::move(signature_folder)),
      m_fonts(font_files(m_file)), m_doc(std::make_unique<PdfDocument>(m_fonts)) {}

Form* PrintJob::working_form(std::string_view id) {
    auto it = m_forms.forms.find(id);
    return it == m_forms.forms.end() ? nullptr : &it->second;
}

// Loading a form again discards the edits made to it. Its working copy is sure to exist, because
// m_forms holds the same ids as m_file.
CallStatus PrintJob::load_form(std::string_view id) {
    const Form* original = m_file.find(id);
    if (!original)
        return CallStatus::no_form;
    *working_form(id) = *original;
    m_loaded = id;
    return CallStatus::ok;
}

// An empty id releases whichever form is loaded; the id of another form changes nothing. Edits
// stay in the working copy and still show on printed pages.
void PrintJob::release_form(std::string_view id) {
    if (id.empty() || id == m_loaded)
        m_loaded.clear();
}

void PrintJob::restore_forms() {
    m_forms.forms = m_file.forms;
}

// The pointer leads into the working copy, so it must not be kept across restore_forms, which
// replaces the forms.
const ImageField* PrintJob::field(int number) const {
    const Form* form = m_loaded.empty() ? nullptr : m_forms.find(m_loaded);
    if (!form)
        return nullptr;
    for (const ImageField& image : form->images)
        if (image.number == number)
            return &image;
    return nullptr;
}

CallStatus PrintJob::set_field(const ImageField& field) {
    Form* form = m_loaded.empty() ? nullptr : working_form(m_loaded);
    ImageField* target = form ? form->image(field.number) : nullptr;
    if (!target)
        return CallStatus::no_field;
    *target = field;
    return CallStatus::ok;
}

void PrintJob::choose_printer(const PrinterChoice& choice, std::filesystem::path folder,
                              Mils vertical_offset, std::string job_text) {
    // The checks that can throw come before the assignment, so after a failure the earlier choice
    // still holds.
    make_folder(folder);
    if (choice.kind == PrinterKind::cups && lp_program().empty())
        throw OutputError("lp is not on PATH");
    m_printer = Printer{choice, std::move(folder), vertical_offset, std::move(job_text)};
}

CallStatus PrintJob::print_page(std::string_view form_id, page_block::Shape shape,
                                std::string_view image) {
    // Finds the working copy by id, edits included; the form need not be the loaded one.
    const Form* form = m_forms.find(form_id);
    if (!form)
        return CallStatus::page_no_form;
    if (shape.image_length != form->page_length || shape.array_length != form->field_words ||
        image.size() != form->page_length)
        return CallStatus::page_bad_block;
    // With a printer offset of 250 and a form offset of 100, images move 150 mils down.
    const Mils shift = m_printer->vertical_offset - form->vertical_offset;
    try {
        if (m_part_failed)
            throw PdfError("an earlier page of this part was refused");
        render_page(*m_doc, m_shared, *form, image, shift);
        draw_images(*form, shift);
    } catch (const PdfError&) {
        // A page that failed halfway cannot be taken back out of the document, so the whole part
        // counts as failed.
        m_part_failed = true;
        throw;
    }
    return CallStatus::ok;
}

void PrintJob::draw_images(const Form& form, Mils shift) {
    for (const ImageField& field : form.images) {
        const std::string_view name = field.file;
        // image_ready comes last, so no file is read for a field that would show nothing. Once it
        // returns true, the find below must succeed.
        if (name.empty() || records::same_ignoring_case(name, k_blank_image) || field.width <= 0 ||
            field.height <= 0 || !image_ready(field.file))
            continue;
        m_doc->draw_image(name, fitted(m_images.find(name)->second, field, shift));
    }
}

// A good image is read once per document. A bad name is remembered for the whole job, across
// parts, so its warning appears once.
bool PrintJob::image_ready(const std::string& name) {
    if (m_images.contains(name))
        return true;
    if (m_unreadable_images.contains(name))
        return false;
    std::optional<RgbImage> image;
    // The folder and the name are joined without a separator between them. A name that is not
    // plain is never read and counts as unreadable.
    if (files::plain_file_name(name))
        image = read_bmp(files::os_path(m_signature_folder + name));
    if (!image) {
        std::cerr << "print: the signature image \"" << name << "\" is not a readable BMP file in "
                  << m_signature_folder << "; it prints blank\n";
        m_unreadable_images.insert(name);
        return false;
    }
    m_doc->add_image(name, *image);
    m_images.emplace(name, PixelSize{image->width, image->height});
    return true;
}

PartName PrintJob::reserve_part() {
    // The name is only found free, not claimed: no document is written yet, and save_part can
    // still meet NameTaken.
    make_folder(m_printer->folder);
    return {free_file_name(m_printer->folder, output_stem(m_printer->job_text)),
            new_document_identifier()};
}

// Shared drawing numbers and stored images mean something only in the document that holds them, so
// they go with it.
void PrintJob::drop_part() {
    m_doc = std::make_unique<PdfDocument>(m_fonts);
    m_shared = {};
    m_images.clear();
    m_part_failed = false;
}

void PrintJob::save_part(const PartName& part) {
    const std::filesystem::path& reserved = part.path;
    bool saved = false;
    try {
        if (m_part_failed)
            throw OutputError("a page of this part was refused by the PDF writer");
        try {
            if (!part.identifier.empty())
                m_doc->set_identifier(part.identifier);
        } catch (const PdfError& e) {
            // The handler for OutputError below drops the part; a PdfError would pass it by.
            throw OutputError(e.what());
        }
        save_as(*m_doc, reserved);
        saved = true;
        std::cerr << "print: " << m_doc->page_count() << " page(s) in " << reserved.string()
                  << '\n';
        if (const std::optional<std::string> target = queue())
            hand_to_queue(*target, reserved);
    } catch (const NameTaken&) {
        // The document is kept, so the part can be saved again under another name. This handler
        // must stand before that of the base class OutputError, which would drop the pages.
        throw;
    } catch (const OutputError&) {
        // A part that was saved but not handed to the queue is not printed: it goes.
        if (saved) {
            // With an error code a failed removal does not throw and hide the error being
            // reported.
            std::error_code ignored;
            std::filesystem::remove(reserved, ignored);
        }
        drop_part();
        throw;
    }
    drop_part();
}

// Returns an empty path for a job without pages. The file is not handed to a queue here, and the
// document stays as it is.
std::filesystem::path PrintJob::finish() {
    if (m_doc->page_count() == 0)
        return {};
    if (m_part_failed)
        throw OutputError("a page of this job was refused by the PDF writer");
    std::filesystem::path file =
        save_new_file(*m_doc, m_printer->folder, output_stem(m_printer->job_text));
    std::cerr << "print: " << m_doc->page_count() << " page(s) in " << file.string() << '\n';
    return file;
}

std::optional<std::string> PrintJob::queue() const {
    if (!m_printer || m_printer->choice.kind != PrinterKind::cups)
        return std::nullopt;
    return m_printer->choice.target;
}

} // namespace vuro::print
