// A picture in a sunken frame, scaled down (never up) to fit and centred; nothing when unset.
#pragma once

#include "platform/ui/image.hpp"
#include "platform/ui/toolkit.hpp"

#include <FL/Fl_Box.H>
#include <FL/Fl_Image.H>

#include <memory>
#include <optional>

namespace vuro::ui::fltk {

class ImageBox : public Fl_Box {
  public:
    explicit ImageBox(const Rect& at);
    void set(std::optional<Image> picture);
    const std::optional<Image>& picture() const { return m_picture; }

  protected:
    void draw() override;
    void resize(int x, int y, int w, int h) override;

  private:
    void scale();

    std::optional<Image> m_picture;
    std::unique_ptr<Fl_Image> m_shown;
};

// The picture as FLTK draws it (a copy of the pixels).
std::unique_ptr<Fl_RGB_Image> fl_image(const Image& picture);

} // namespace vuro::ui::fltk
