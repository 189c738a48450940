// The controller's 4 x 20 text display, as the program's TXT, REG and CLR
// instructions write it: one byte per character cell, a Chinese character
// (GBK) taking two.
#pragma once

#include <string>
#include <vector>

#include "platform/qt/CustomControl.h"

namespace vx::controller {

class TTextDisplay : public TCustomControl {
    Q_OBJECT
  public:
    explicit TTextDisplay(QWidget* parent = nullptr);

    // The lines as the program's display memory holds them (GBK bytes);
    // none: a blank display.
    void SetLines(const std::vector<std::string>& lines);
    // The lines as shown, in UTF-8.
    const std::vector<std::string>& Shown() const { return shown_; }

    QSize sizeHint() const override;

  protected:
    void Paint(Canvas& canvas) override;

  private:
    std::vector<std::string> raw_;
    std::vector<std::string> shown_;
};

}  // namespace vx::controller
