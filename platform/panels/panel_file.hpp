// A panel file ("VURO.PAN", "AP.PAN"): the panels that dialogs load by name. Our own format,
// a JSON object:
//
//   {"panel_file": "AP",
//    "panels": [
//      {"name": "MCRSGN", "height": 380, "width": 560, "row": 20, "column": 10,
//       "title": "MICR and signature set-up",
//       "controls": [
//         {"id": "bank_code", "kind": "display", "data": [0, 2], "state": 1,
//          "x": 130, "y": 12, "w": 30, "h": 22},
//         {"id": "ok", "kind": "button", "key": 352, "text": "OK",
//          "x": 380, "y": 350, "w": 80, "h": 26}]}]}
//
// A panel: "name" (at most 8 characters), "height" and "width" (pixels, required), "row",
// "column" (its own position, default 0), "title", "controls". A control: "id" (unique in
// the panel), "kind", "x", "y", "w", "h" (pixels inside the panel), and optionally "text",
// "field" (the number the converse reports, unique in the panel), "data" ([offset, width]
// in the field-data area), "state" (1-based position in the state area), "in" (the group it
// sits in). Kinds and their own keys:
//   label; group (its state letter applies to its members);
//   edit: "mono" (fixed-width font), "digits" (takes digits only), "choices" (an editable
//   drop-down list);
//   display (read-only, never written back);
//   check: "on", "off" (one character each, default "Y", "N");
//   button: "key" (351-358);
//   grid: "rows", "row_width", "states_per_row", "columns" [{"title", "at", "width", "w",
//         "amount"}] ("at", "width" inside a row; "w" pixels; "amount": digits with two
//         implied decimals);
//   image: "folder" (relative to the installation folder, "MSIGNED\\");
//   embedded: "class" ("account_browser" or "signature_file_chooser").
#pragma once

#include "platform/ui/toolkit.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vuro::panels {

struct DataRange {
    std::size_t offset = 0;
    std::size_t width = 0;
};

struct GridColumn {
    std::string title;
    std::size_t at = 0;
    std::size_t width = 0;
    int pixels = 0;
    bool amount = false;
};

enum class EmbeddedClass : std::uint8_t { account_browser, signature_file_chooser };

struct PanelControl {
    std::string id;
    ui::ControlKind kind = ui::ControlKind::label;
    ui::Rect at;
    std::string text;
    int field = 0; // 0: none
    std::optional<DataRange> data;
    std::size_t state = 0; // 1-based; 0: none
    std::string in;
    bool mono = false;
    bool digits = false; // edit: takes only the digits 0-9
    std::vector<std::string> choices;
    char on = 'Y';
    char off = 'N';
    int key = 0;
    std::size_t rows = 0;
    std::size_t row_width = 0;
    std::size_t states_per_row = 0;
    std::vector<GridColumn> columns;
    std::string folder;
    EmbeddedClass embedded_class = EmbeddedClass::account_browser;
};

struct Panel {
    std::string name;
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t row = 0;
    std::int16_t column = 0;
    std::string title;
    std::vector<PanelControl> controls;
};

struct PanelFile {
    std::string name; // the file name it was opened by ("VURO.PAN")
    std::vector<Panel> panels;
};

struct PanelFileResult {
    std::optional<PanelFile> file;
    std::string error; // why the file was refused: the panel and the control, when it is one
};

// The file at that path; refused whole when it cannot be read or is not a panel file.
PanelFileResult read_panel_file(const std::filesystem::path& path, std::string name);

} // namespace vuro::panels
