// The data files of one request: the community's ten host files in its data folder, each
// with its record area, and the file operations that wait for a record locked at another
// station.
#pragma once

#include "platform/files/file.hpp"

#include <string>
#include <string_view>

namespace vuro::checks {

struct DataFiles {
    // The files of the folder ("12\"), not yet open; every record area blank.
    explicit DataFiles(std::string_view data_folder);

    files::File compfi, syctlf, vendor, coafil, venact, apopen, apchkf, cshact, cshkrn, gltrxs;
    std::string compfi_record, syctlf_record, vendor_record, venact_record, apopen_record,
        apchkf_record, cshact_record, cshkrn_record, gltrxs_record;

    // Closes every open file, in the host's order of closing.
    void close_all();
};

// The moment between two tries on a locked record.
void pause_for_lock();

// Repeats the operation while it reports "9D". Another station's lock lasts as long as that
// station's user keeps the record; the run waits without a message, a moment between tries.
template <class Operation> files::FileStatus retry_while_locked(Operation&& operation) {
    for (;;) {
        const files::FileStatus result = operation();
        if (result != files::status::record_locked)
            return result;
        pause_for_lock();
    }
}

} // namespace vuro::checks
