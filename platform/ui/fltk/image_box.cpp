#include "platform/ui/fltk/image_box.hpp"

#include <algorithm>

namespace vuro::ui::fltk {

namespace {
constexpr int k_frame = 2;
}

std::unique_ptr<Fl_RGB_Image> fl_image(const Image& picture) {
    Fl_RGB_Image borrowed(picture.rgb.data(), picture.width, picture.height, 3);
    return std::unique_ptr<Fl_RGB_Image>(static_cast<Fl_RGB_Image*>(borrowed.copy()));
}

ImageBox::ImageBox(const Rect& at) : Fl_Box(at.x, at.y, at.w, at.h) {
    box(FL_DOWN_BOX);
    color(FL_WHITE);
}

void ImageBox::set(std::optional<Image> picture) {
    if (picture &&
        (picture->width <= 0 || picture->height <= 0 ||
         picture->rgb.size() < static_cast<std::size_t>(picture->width) * picture->height * 3))
        picture.reset();
    m_picture = std::move(picture);
    scale();
    redraw();
}

void ImageBox::resize(int x, int y, int w, int h) {
    Fl_Box::resize(x, y, w, h);
    scale();
}

void ImageBox::scale() {
    m_shown.reset();
    if (!m_picture)
        return;
    const int room_w = std::max(1, w() - 2 * k_frame);
    const int room_h = std::max(1, h() - 2 * k_frame);
    const double factor = std::min({1.0, static_cast<double>(room_w) / m_picture->width,
                                    static_cast<double>(room_h) / m_picture->height});
    const int shown_w = std::max(1, static_cast<int>(m_picture->width * factor));
    const int shown_h = std::max(1, static_cast<int>(m_picture->height * factor));
    Fl_RGB_Image borrowed(m_picture->rgb.data(), m_picture->width, m_picture->height, 3);
    m_shown.reset(borrowed.copy(shown_w, shown_h));
}

void ImageBox::draw() {
    draw_box();
    if (!m_shown)
        return;
    const int left = x() + (w() - m_shown->w()) / 2;
    const int top = y() + (h() - m_shown->h()) / 2;
    m_shown->draw(left, top);
}

} // namespace vuro::ui::fltk
