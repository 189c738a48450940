// A lamp of the virtual controller's front: a round light with its caption
// (Caption) beside it (RUN, ERR, COM, the outputs Y0...), lit or dark.
#pragma once

#include <string>

#include "platform/qt/CustomControl.h"

namespace vx::controller {

class TLamp : public TCustomControl {
    Q_OBJECT
  public:
    explicit TLamp(QWidget* parent = nullptr);

    bool Lit() const { return lit_; }
    void SetLit(bool lit) { SetPublished(lit_, lit); }
    TColor LitColor() const { return litColor_; }
    void SetLitColor(TColor color) { SetPublished(litColor_, color); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void Paint(Canvas& canvas) override;
    void TextChanged() override;

  private:
    bool lit_ = false;
    TColor litColor_ = 0x00FF00;  // $00BBGGRR: green
};

}  // namespace vx::controller
