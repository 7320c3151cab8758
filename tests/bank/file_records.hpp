// Host files of the bank tests written and read back whole through the file handler.
#pragma once

#include "platform/files/file.hpp"
#include "records/field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vuro::bank::testing {

// All records of an indexed or relative host file, in prime-key (record-number) order; none
// when it does not open.
inline std::vector<std::string> records_of(const std::string& host_path,
                                           const records::Layout& layout) {
    files::File file(host_path, files::FileSpec::of(layout));
    std::vector<std::string> out;
    if (file.open(files::OpenMode::input) != files::status::ok)
        return out;
    std::string record(layout.length, ' ');
    while (file.read_next(record, files::Lock::none) == files::status::ok)
        out.push_back(record);
    return out;
}

// Creates the host file anew with these records (relative files: record n is the nth).
inline void write_records(const std::string& host_path, const records::Layout& layout,
                          const std::vector<std::string>& records) {
    files::File file(host_path, files::FileSpec::of(layout));
    ASSERT_EQ(file.open(files::OpenMode::output), files::status::ok);
    const bool relative = layout.organisation == records::Organisation::relative;
    for (std::size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(file.write(records[i], relative ? i + 1 : 0), files::status::ok);
    file.close();
}

} // namespace vuro::bank::testing
