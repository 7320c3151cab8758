/*
 * Gathers the record layouts into one constant table, handed out whole or searched by name; a
 * layout left out of it cannot be found through either function.
 */
#include "records/layouts/registry.hpp"

#include "records/layouts/apchkf.hpp"
#include "records/layouts/apopen.hpp"
#include "records/layouts/brwcoa.hpp"
#include "records/layouts/chtrng.hpp"
#include "records/layouts/coafil.hpp"
#include "records/layouts/compfi.hpp"
#include "records/layouts/cshact.hpp"
#include "records/layouts/cshcid.hpp"
#include "records/layouts/cshkrn.hpp"
#include "records/layouts/gltrxs.hpp"
#include "records/layouts/hdxact.hpp"
#include "records/layouts/syctlf.hpp"
#include "records/layouts/venact.hpp"
#include "records/layouts/vendor.hpp"

#include <algorithm>

namespace vuro::records {

namespace {

constexpr Layout k_all[] = {
    compfi::k_layout, syctlf::k_layout, vendor::k_layout, venact::k_layout, apopen::k_layout,
    apchkf::k_layout, cshact::k_layout, cshkrn::k_layout, cshcid::k_layout, coafil::k_layout,
    brwcoa::k_layout, chtrng::k_layout, gltrxs::k_layout, hdxact::k_layout,
};

// Folds ASCII letters only, whatever the locale; other bytes pass unchanged.
constexpr char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::span<const Layout> all_layouts() {
    return k_all;
}

// Both names are folded to upper case and must agree in full: "apchkf" finds APCHKF, but
// "APCHKF.DAT" does not match it. The result points into the static table, so callers never free
// it.
const Layout* find_layout(std::string_view name) {
    for (const Layout& layout : k_all)
        if (std::ranges::equal(layout.name, name, {}, upper, upper))
            return &layout;
    return nullptr;
}

} // namespace vuro::records
