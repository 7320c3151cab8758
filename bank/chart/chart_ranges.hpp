// The chart ranges: record 1 of CHTRNG.DAT, which says of which kind a main account is. The
// file is open from load() to close(), inside one run of the account chooser.
#pragma once

#include "frame/frame.hpp"
#include "platform/files/file.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vuro::bank::chart {

class ChartRanges {
  public:
    // Opens CHTRNG.DAT in the data folder and reads record 1. A missing file passes the file's
    // status check (only this open is allowed to miss its file); a missing or locked record 1
    // closes the file again. Either way the ranges are then unavailable. A status that the
    // check does not let pass ends the run. Nothing when the ranges are loaded already.
    void load(frame::Frame& frame, const frame::FolderItem& data_folder);
    void close(frame::Frame& frame);

    bool available() const { return m_available; }
    // The record; only meaningful while available().
    std::string_view record() const { return m_record; }

  private:
    std::optional<files::File> m_file;
    std::string m_record;
    bool m_available = false;
};

// The account type code of a main account (5 characters) by the ranges: the position of the
// first class entry that holds it ("A" 1, "L" 2, "I" 5, "E" 3, 4, 6, 7), else "X" for an
// expense entry that holds it, else a space. Ranges compare as text, both ends included.
char classify_by_chart_ranges(std::string_view chtrng_record, std::string_view main_account);

} // namespace vuro::bank::chart
