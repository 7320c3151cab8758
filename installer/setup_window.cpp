/*
 * Builds the window's description from the start state and then serves its events until the
 * install ends or the user cancels. setup_window_spec() lays out the controls for both stages,
 * acceptance and install, and run_setup() switches between them by showing and hiding. The two are
 * tied together by the control ids, so an id changed in one must be changed in the other.
 * can_install decides whether an install may start, whichever way the user asks for it.
 */
#include "installer/setup_window.hpp"

#include "platform/ui/colour_button/button.hpp"

namespace vuro::installer {

namespace {

constexpr ui::Colour k_sky_blue{166, 202, 240};
constexpr ui::Colour k_button_face{212, 208, 200};
constexpr int k_banner_top = 0;
constexpr int k_banner_left = 16;
// The banner height the layout is drawn for: the welcome text's 88 is this 80 plus the gap of 8.
constexpr int k_banner_height = 80;
constexpr int k_below_banner = 8; // the gap between the banner and the welcome text

// The limit-of-liability text; the add-on's supplier gives none.
constexpr std::string_view k_liability_text = "";

ui::Font font(int size, bool bold = false) {
    return {ui::Face::sans, size, bold};
}

ui::ControlSpec control(std::string id, ui::ControlKind kind, ui::Rect at, std::string text,
                        ui::Font with) {
    ui::ControlSpec spec;
    spec.id = std::move(id);
    spec.kind = kind;
    spec.at = at;
    spec.text = std::move(text);
    spec.style.font = with;
    return spec;
}

ui::ControlSpec colour_button(std::string id, ui::Rect at, std::string caption,
                              std::string_view glyph, bool is_default, bool cancel) {
    ui::ControlSpec spec = control(std::move(id), ui::ControlKind::colour_button, at,
                                   std::move(caption), font(11, true));
    spec.colour_button.face = {k_sky_blue.red, k_sky_blue.green, k_sky_blue.blue};
    spec.colour_button.glyph = ui::button_glyph(glyph);
    spec.colour_button.num_glyphs = 2;
    spec.colour_button.is_default = is_default;
    spec.colour_button.cancel = cancel;
    return spec;
}

ui::BoxSpec box(std::vector<std::string> lines, ui::BoxIcon icon) {
    // Empty lines are dropped, so an outcome without a second line gives a box with one line and
    // no gap.
    std::erase(lines, std::string());
    return {std::string(k_window_caption), std::move(lines), ui::BoxButtons::ok, icon};
}

} // namespace

ui::WindowSpec setup_window_spec(const StartState& state, const std::optional<ui::Image>& banner) {
    ui::WindowSpec spec;
    spec.name = "setup";
    spec.title = k_window_caption;
    spec.fit_to_controls = true;
    spec.centred = true;
    spec.minimisable = false; // system menu and close only
    spec.background = k_sky_blue;
    spec.font = font(11);
    spec.icon = ui::button_glyph("SETUP_ICON");
    spec.inner = ui::Rect{0, 0, 425, 388};

    // Below the banner, everything moves with the picture's height (up when it is hidden).
    int shift = banner ? banner->height + k_below_banner - (k_banner_height + k_below_banner)
                       : -(k_banner_height + k_below_banner);
    // Takes positions as drawn for a banner 80 high and moves them by the shift. A picture 100
    // high gives 100 + 8 - 88 = 20, so the welcome text drops from 88 to 108; without a picture
    // the shift is -88 and it starts at 0.
    auto at = [shift](int x, int y, int w, int h) { return ui::Rect{x, y + shift, w, h}; };

    // Placed without at(), as the banner itself does not move. The fallback size of 383 by 80 is
    // not seen, since run_setup() hides the control when there is no picture.
    ui::ControlSpec image = control("Image1", ui::ControlKind::image,
                                    {k_banner_left, k_banner_top, banner ? banner->width : 383,
                                     banner ? banner->height : k_banner_height},
                                    "", font(11));
    ui::ControlSpec welcome =
        control("Label1", ui::ControlKind::label, at(8, 88, 409, 97), state.welcome, font(19));
    welcome.wrap = true;
    // The path boxes end where they were designed to, but start to the right of the labels,
    // whose bold sans face is wider here than the one they were designed in.
    ui::ControlSpec install_path = control("Edit1", ui::ControlKind::display, at(130, 192, 279, 28),
                                           state.folders.install_path, font(16));
    ui::ControlSpec server_path = control("Edit2", ui::ControlKind::display, at(130, 224, 279, 28),
                                          state.folders.server_path, font(16));
    install_path.style.background = server_path.style.background = k_button_face;
    // Lies over the welcome text and the path boxes, from 88 to 329, and ends just above the check
    // box at 330. run_setup() hides it once the terms are accepted, which uncovers them.
    ui::ControlSpec memo = control("Memo1", ui::ControlKind::edit, at(0, 88, 417, 241),
                                   std::string(k_liability_text), font(16));
    memo.multiline = true;
    ui::ControlSpec accept =
        control("CheckBox1", ui::ControlKind::check, at(0, 330, 265, 31),
                "I have read, understand and agree with the Limit of Liability.", font(13));
    accept.wrap = true;
    // run_setup() waits for this box's click event to move from acceptance to install.
    accept.reports_clicks = true;

    // The check box and the install button share the lower left corner, so run_setup() shows one
    // or the other.
    spec.controls = {
        image,
        welcome,
        control("Label2", ui::ControlKind::label, at(8, 192, 120, 20),
                "Install Path:", font(16, true)),
        control("Label3", ui::ControlKind::label, at(8, 224, 120, 20),
                "Server Path:", font(16, true)),
        install_path,
        server_path,
        colour_button("bitbtn1", at(0, 336, 129, 25), "&Install Files", "CHECK", true, false),
        colour_button("BitBtnWithColor2", at(288, 336, 129, 25), "&Cancel", "CROSS", false, true),
        memo,
        accept,
    };
    return spec;
}

int run_setup(ui::Toolkit& toolkit, const StartState& state, const InstallServices& services) {
    // A copy, because the start state is const and a picture that cannot be decoded adds a problem
    // of its own.
    std::vector<std::string> problems = state.problems;
    std::optional<ui::Image> banner;
    if (state.banner) {
        banner = ui::read_image(*state.banner);
        // An unreadable picture does not stop setup: the window opens without a banner and the
        // problem is shown in a box.
        if (!banner)
            problems.push_back("The picture " + state.banner->string() + " cannot be shown.");
    }
    ui::OpenResult opened = toolkit.open(setup_window_spec(state, banner));
    if (!opened.window) {
        toolkit.show_box(
            box({"The window cannot be opened: " + opened.reason}, ui::BoxIcon::error));
        return 1;
    }
    ui::Window& window = *opened.window;
    window.set_visible("Image1", banner.has_value());
    window.set_image("Image1", banner);
    window.set_visible("Memo1", state.needs_acceptance);
    window.set_visible("CheckBox1", state.needs_acceptance);
    window.set_visible("bitbtn1", !state.needs_acceptance);
    for (const std::string& problem : problems)
        toolkit.show_box(box({problem}, ui::BoxIcon::error));

    // Hiding the button is not enough, because the Enter key also starts an install; this flag
    // holds back both until the terms are accepted.
    bool can_install = !state.needs_acceptance;
    while (true) {
        ui::Event event = window.wait();
        bool install =
            can_install && ((event.kind == ui::EventKind::button && event.control == "bitbtn1") ||
                            (event.kind == ui::EventKind::key && event.key == ui::Key::enter));
        bool cancel =
            event.kind == ui::EventKind::closed ||
            (event.kind == ui::EventKind::button && event.control == "BitBtnWithColor2") ||
            (event.kind == ui::EventKind::key && event.key == ui::Key::escape);
        if (cancel) {
            window.close();
            return 1;
        }
        // A click that clears the box is ignored. Acceptance cannot be taken back, as the box is
        // hidden once it has been checked.
        if (event.kind == ui::EventKind::check_clicked && event.control == "CheckBox1" &&
            window.checked("CheckBox1")) {
            window.set_visible("bitbtn1", true);
            window.set_visible("Memo1", false);
            window.set_visible("CheckBox1", false);
            can_install = true;
        }
        if (!install)
            continue;

        // The window is drawn once with the busy cursor and not served while archives unpack.
        can_install = false;
        window.set_enabled("bitbtn1", false);
        window.set_busy(true);
        toolkit.process_pending();
        InstallInputs inputs{state.installer_folder, state.folders.install_path,
                             state.folders.server_path, state.title};
        InstallOutcome outcome = install_addon(inputs, services);
        if (outcome.end != InstallEnd::no_install_path)
            window.set_busy(false);
        toolkit.show_box(box({outcome.line_1, outcome.line_2}, outcome.end == InstallEnd::failed
                                                                   ? ui::BoxIcon::error
                                                                   : ui::BoxIcon::information));
        // After a failure the window stays open, but can_install remains false and the button
        // disabled, so closing or cancelling is what is left and the exit status is 1. A missing
        // install path also ends with 1, though its box carries the information icon.
        if (outcome.end != InstallEnd::failed) {
            window.close();
            return outcome.end == InstallEnd::installed ? 0 : 1;
        }
    }
}

} // namespace vuro::installer
