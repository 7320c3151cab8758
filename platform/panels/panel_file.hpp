// A panel file ("VURO.PAN", "AP.PAN"): the panels that dialogs load by name. Our own format,
// a JSON object:
//
//   {
//     "panel_file": "AP",
//     "panels": [
//       {"name": "OCXFILE", "height": 200, "width": 320, "row": 4, "column": 8,
//        "title": "Signature image"}
//     ]
//   }
//
// "name" is at most 8 characters; "height" and "width" are required, "row", "column" (the
// panel's own position, default 0) and "title" optional.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vuro::panels {

struct Panel {
    std::string name;
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t row = 0;
    std::int16_t column = 0;
    std::string title;
};

struct PanelFile {
    std::string name; // the file name it was opened by ("VURO.PAN")
    std::vector<Panel> panels;
};

// The file at that path, or nullopt when it cannot be read or is not a panel file.
std::optional<PanelFile> read_panel_file(const std::filesystem::path& path, std::string name);

} // namespace vuro::panels
