// The community of the check-run benchmark: the sample community's small files (host/sample/12)
// loaded with hostdata, and payees with their selected vouchers generated through the file
// handler.
#pragma once

#include <cstddef>
#include <filesystem>

namespace vuro::bench {

struct CommunitySize {
    std::size_t payees = 10'000;
    std::size_t vouchers_per_payee = 3; // each payee's check lists them all on one stub
};

// Writes community "12" into `work`/12/ from the files of `sample_folder`, with VENDOR.DAT and
// APOPEN.DAT generated: every voucher selected and drawn on bank "01". Throws on a failure.
void make_community(const std::filesystem::path& work, const std::filesystem::path& sample_folder,
                    CommunitySize size);

} // namespace vuro::bench
