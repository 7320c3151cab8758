// Stands in for the window back end in a build without one.
#include "platform/ui/window_backend.hpp"

namespace vuro::ui {

WindowToolkitResult open_window_toolkit(std::optional<Script>,
                                        const std::optional<std::filesystem::path>&,
                                        std::ostream&) {
    return {nullptr, "this build has no window back end"};
}

} // namespace vuro::ui
