// What the library keeps per loaded panel and per open window (library.hpp).
#pragma once

#include "platform/panels/embedded.hpp"
#include "platform/panels/library.hpp"

#include <map>
#include <memory>
#include <string>

namespace vuro::panels {

struct Library::Loaded {
    Panel panel;
    int id = 0; // 1-based index in its file
    // The areas' first content (codes 13, 42, 43), shown when the window opens.
    std::string data;
    std::string colours;
    std::string states;
    std::map<int, std::string> images;         // image field -> the file name it shows (code 7)
    std::unique_ptr<EmbeddedControl> embedded; // for a panel with an embedded control
};

struct Library::OpenWindow {
    Loaded* panel = nullptr;
    int handle = 0;
    std::unique_ptr<ui::Window> window;
};

} // namespace vuro::panels
