/*
 * Builds the paths of one request's data files from its folder field and a fixed short name, and
 * pairs the files with blank record areas. The constructor opens nothing, so a caller opens what
 * it needs, works through the shared record areas, then calls sync_books to learn whether the
 * books reached the disk, and close_all at the end.
 */
#include "checks/run/data/data_files.hpp"

#include "records/layouts/apchkf.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/coafil.hpp"
#include "records/layouts/compfi.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshkrn.hpp"
#include "records/layouts/gltrxs.hpp"
#include "records/layouts/syctlf.hpp"
#include "records/layouts/venact.hpp"
#include "records/layouts/vendor.hpp"

namespace vuro::checks {

std::string_view data_folder_path(std::string_view data_folder) {
    // Without a blank, find gives npos and the whole text is kept; a field that starts with a
    // blank gives an empty path.
    return data_folder.substr(0, data_folder.find(' '));
}

namespace {

namespace rec = records;

files::File data_file(std::string_view folder, std::string_view short_name,
                      const rec::Layout& layout) {
    // No separator is put between folder and name, so the folder must bring its own trailing
    // backslash.
    std::string path(data_folder_path(folder));
    path += short_name;
    return files::File(std::move(path), files::FileSpec::of(layout));
}

} // namespace

DataFiles::DataFiles(std::string_view data_folder)
    : compfi(data_file(data_folder, rec::compfi::k_file_name, rec::compfi::k_layout)),
      syctlf(data_file(data_folder, rec::syctlf::k_file_name, rec::syctlf::k_layout)),
      vendor(data_file(data_folder, rec::vendor::k_file_name, rec::vendor::k_layout)),
      coafil(data_file(data_folder, rec::coafil::k_file_name, rec::coafil::k_layout)),
      venact(data_file(data_folder, rec::venact::k_file_name, rec::venact::k_layout)),
      apopen(data_file(data_folder, rec::apopen::k_file_name, rec::apopen::k_layout)),
      apchkf(data_file(data_folder, rec::apchkf::k_file_name, rec::apchkf::k_layout)),
      cshact(data_file(data_folder, rec::cshact::k_file_name, rec::cshact::k_layout)),
      cshkrn(data_file(data_folder, rec::cshkrn::k_file_name, rec::cshkrn::k_layout)),
      gltrxs(data_file(data_folder, rec::gltrxs::k_file_name, rec::gltrxs::k_layout)),
      compfi_record(rec::compfi::k_length, ' '), syctlf_record(rec::syctlf::k_length, ' '),
      vendor_record(rec::vendor::k_length, ' '), venact_record(rec::venact::k_length, ' '),
      apopen_record(rec::apopen::k_length, ' '), apchkf_record(rec::apchkf::k_length, ' '),
      cshact_record(rec::cshact::k_length, ' '), cshkrn_record(rec::cshkrn::k_length, ' '),
      gltrxs_record(rec::gltrxs::k_length, ' ') {}

void DataFiles::close_all() {
    // The list's order is the order of closing; files that were never opened are passed over.
    for (files::File* file :
         {&apopen, &compfi, &syctlf, &coafil, &vendor, &venact, &apchkf, &cshact, &cshkrn, &gltrxs})
        if (file->is_open())
            file->close();
}

bool DataFiles::sync_books() {
    bool synced = true;
    // The sync stands before "&& synced", so a failure on one file does not keep the later ones
    // from being synced.
    for (files::File* file : {&apopen, &apchkf, &cshact})
        synced = file->sync() == files::status::ok && synced;
    return synced;
}

} // namespace vuro::checks
