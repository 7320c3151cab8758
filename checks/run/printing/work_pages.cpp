#include "checks/run/printing/work_pages.hpp"

#include "records/codec.hpp"

#include <iostream>

namespace vuro::checks {

namespace {

// Every page of the open work file into the job; false at a read or page that failed.
bool print_every_page(PrintSession& print, WorkFile& work_file, std::string_view form_id) {
    std::string record;
    for (;;) {
        const files::FileStatus read = work_file.read_page(record);
        if (read.first() == '1')
            return true;
        if (!read.successful())
            return false;
        if (!print.print_page(form_id, record))
            return false;
    }
}

} // namespace

bool print_work_pages(PrintSession& print, WorkFile& work_file, std::string_view form_id,
                      const std::function<bool(const PartName& reserved)>& before_save) {
    if (!print_every_page(print, work_file, form_id)) {
        print.drop_part();
        std::cerr << "tavrel: the pages of " << records::trimmed(work_file.path())
                  << " could not all be printed\n";
        return false;
    }
    for (;;) {
        const std::optional<PartName> part = print.reserve_part();
        if (!part) {
            print.drop_part();
            break;
        }
        if (before_save && !before_save(*part)) {
            print.drop_part();
            return false;
        }
        // Another run may have saved its pages under the name meanwhile: a new name.
        const PartSave saved = print.save_part(*part);
        if (saved == PartSave::saved)
            return true;
        if (saved == PartSave::failed)
            break; // the library has dropped the pages
    }
    std::cerr << "tavrel: the printed pages of " << records::trimmed(work_file.path())
              << " could not be saved\n";
    return false;
}

} // namespace vuro::checks
