// What a run does with the journals (run_journal.hpp) that runs which died left in a data
// folder, at its start for the communities of its request file and again before each request:
// a journal whose bank account no live run holds is finished when its pages were saved whole
// in the PDF that it names, the one that carries its identifier (the request is marked as
// printed), and taken back otherwise (take_back.hpp; the request is marked "FAILED" / "9");
// the dead run's temporary files and, for a request taken back, its work file are removed;
// then the journal is deleted. A journal that is there but cannot be read whole is never
// deleted: it stays until a person settles it.
#pragma once

#include "checks/run/journal/station_guard.hpp"

#include <string_view>

namespace vuro::checks {

// Settles the dead runs' journals of the data folder, but that of `except_bank` (the bank that
// the caller settles next with its guard); a journal that cannot be read whole is left as it
// is, and said when a run of its bank is asked for (recover_bank). The request file
// `open_request_file` (the one this run holds open, or empty) is not rewritten: a dead run's
// record in it keeps what it holds.
void recover_data_folder(std::string_view data_folder, std::string_view open_request_file,
                         std::string_view except_bank = {});

// As recover_data_folder for one bank account whose guard the caller holds. False when the
// bank's journal stays unsettled: it cannot be read whole (it is kept for a person to settle,
// and said so on standard error), or its checks could not all be taken back. No run of the
// bank may then begin a journal of its own.
bool recover_bank(std::string_view data_folder, std::string_view bank_code,
                  std::string_view open_request_file);

// Settles the data folders of every community that the request file names, before the run
// opens it.
void recover_request_file_communities(std::string_view request_file);

} // namespace vuro::checks
