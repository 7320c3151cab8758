/*
 * Stands in for a window system where there is none: an open yields a null window and a message
 * naming it, while a box gets its answer from unattended_answer without waiting for anyone.
 */
#include "platform/ui/none/toolkit.hpp"

#include <ostream>

namespace vuro::ui {

namespace {

class NoneToolkit final : public Toolkit {
  public:
    explicit NoneToolkit(std::ostream& display) : m_display(&display) {}

    std::string_view name() const override { return "none"; }
    OpenResult open(const WindowSpec& spec) override {
        return {nullptr, "no window back end: window " + spec.name + " cannot be shown"};
    }
    int show_box(const BoxSpec& box) override {
        int answer = unattended_answer(box);
        write_box(*m_display, box, answer);
        return answer;
    }

  private:
    // Not owned: the stream must outlive the toolkit, which writes to it at each box.
    std::ostream* m_display;
};

} // namespace

void write_box(std::ostream& display, const BoxSpec& box, int answer) {
    display << box.title << '\n';
    for (const std::string& line : box.lines)
        display << line << '\n';
    display << "answer " << answer << '\n';
    display.flush();
}

std::unique_ptr<Toolkit> make_none_toolkit(std::ostream& display) {
    return std::make_unique<NoneToolkit>(display);
}

} // namespace vuro::ui
