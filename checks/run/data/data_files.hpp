// The data files of one request: the community's ten host files in its data folder, each
// with its record area, and the file operations that wait for a record locked at another
// station.
#pragma once

#include "frame/record_locks.hpp"
#include "platform/files/file.hpp"

#include <string>
#include <string_view>

namespace vuro::checks {

// The folder's path in the host's data-folder field, without the blanks that pad it ("12\").
std::string_view data_folder_path(std::string_view data_folder);

struct DataFiles {
    // The files of the folder ("12\"), not yet open; every record area blank.
    explicit DataFiles(std::string_view data_folder);

    files::File compfi, syctlf, vendor, coafil, venact, apopen, apchkf, cshact, cshkrn, gltrxs;
    std::string compfi_record, syctlf_record, vendor_record, venact_record, apopen_record,
        apchkf_record, cshact_record, cshkrn_record, gltrxs_record;

    // Closes every open file, in the host's order of closing.
    void close_all();
    // Puts the changes of the books that a check run changes (APOPEN, APCHKF, CSHACT) on the
    // disk; false when one did not sync.
    bool sync_books();
};

using frame::retry_while_locked;

} // namespace vuro::checks
