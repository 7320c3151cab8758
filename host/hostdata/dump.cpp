#include "host/hostdata/dump.hpp"

#include "host/hostdata/error.hpp"
#include "host/hostdata/record_json.hpp"
#include "host/hostdata/status_text.hpp"
#include "platform/files/file.hpp"

#include <string>

namespace vuro::hostdata {

void dump(std::string_view host_path, const records::Layout& layout, std::ostream& out) {
    files::File file(std::string(host_path), files::FileSpec::of(layout));
    const files::FileStatus opened = file.open(files::OpenMode::input);
    if (!opened.successful())
        throw Error("cannot open " + std::string(host_path) + " as " + std::string(layout.name) +
                    " (status " + status_text(opened) + ")");
    const bool relative = layout.organisation == records::Organisation::relative;
    std::string record(layout.length, ' ');
    std::uint64_t next_number = 1;
    for (;;) {
        const files::FileStatus status = file.read_next(record, files::Lock::none);
        if (status == files::status::end_of_file)
            break;
        if (!status.successful())
            throw Error("cannot read " + std::string(host_path) + " (status " +
                        status_text(status) + ")");
        if (relative) {
            for (const std::uint64_t number = file.last_record_number(); next_number < number;
                 ++next_number)
                out << '\n';
            ++next_number;
        }
        out << record_to_json(layout, record).dump(-1, ' ', true) << '\n';
    }
    if (!out)
        throw Error("cannot write the output");
}

} // namespace vuro::hostdata
