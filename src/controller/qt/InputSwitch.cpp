#include "controller/qt/InputSwitch.h"

#include <QMouseEvent>
#include <QPainter>

namespace vx::controller {
namespace {

// The light of either kind: up, disabled, pressed and down side by side; the
// bottom-left pixel's colour is the transparent one.
QImage LightGlyph(InputKind kind) {
    constexpr int kSize = 12;
    QImage image(4 * kSize, kSize, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor faces[4] = {QColor(48, 48, 48), QColor(150, 150, 150), QColor(48, 48, 48),
                             QColor(0, 224, 0)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::black);
        p.setBrush(faces[i]);
        const QRectF light(i * kSize + 1.5, 0.5, kSize - 3, kSize - 3);
        if (kind == InputKind::Switch)
            p.drawEllipse(light);
        else
            p.drawRoundedRect(light, 1.5, 1.5);
    }
    return image;
}

}  // namespace

TInputSwitch::TInputSwitch(int group, bool chinese, QWidget* parent)
    : TSpeedButton(parent), chinese_(chinese) {
    SetNumGlyphs(4);
    // A group of its own that may be all up: the switch's click turns it
    // on, the next off; a push button is set down and up by hand.
    SetGroupIndex(group);
    SetAllowAllUp(true);
    ShowKind();
}

void TInputSwitch::SetKind(InputKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    held_ = false;
    ShowKind();
    if (kind == InputKind::PushButton && On()) Change(false);
}

void TInputSwitch::ShowKind() {
    static const QImage round = LightGlyph(InputKind::Switch);
    static const QImage square = LightGlyph(InputKind::PushButton);
    const bool button = kind_ == InputKind::PushButton;
    SetGlyph(button ? square : round);
    const char* hint =
        chinese_ ? (button ? "按钮：按住时接通，松开断开。右键改为开关。"
                           : "开关：点击接通，再点击断开。右键改为按钮。")
                 : (button ? "Push button: on while held down, off at release. Right click: "
                             "make it a switch."
                           : "Switch: a click turns it on, the next off. Right click: make it a "
                             "push button.");
    setToolTip(QString::fromUtf8(hint));
}

void TInputSwitch::Change(bool on) {
    SetDown(on);
    if (OnChange) OnChange(on);
}

void TInputSwitch::Click() {
    // A switch's click: its state is already the new one.
    if (kind_ == InputKind::Switch && OnChange) OnChange(On());
    TSpeedButton::Click();
}

void TInputSwitch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && isEnabled()) {
        SetKind(kind_ == InputKind::Switch ? InputKind::PushButton : InputKind::Switch);
        if (OnKindChange) OnKindChange(kind_);
        return;
    }
    if (kind_ == InputKind::PushButton) {
        if (event->button() == Qt::LeftButton && isEnabled() && !held_) {
            held_ = true;
            Change(true);
        }
        return;
    }
    TSpeedButton::mousePressEvent(event);
}

void TInputSwitch::mouseMoveEvent(QMouseEvent* event) {
    // A push button stays on while held, wherever the mouse goes.
    if (kind_ == InputKind::Switch) TSpeedButton::mouseMoveEvent(event);
}

void TInputSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (kind_ == InputKind::PushButton) {
        if (event->button() == Qt::LeftButton && held_) {
            held_ = false;
            Change(false);
        }
        return;
    }
    TSpeedButton::mouseReleaseEvent(event);
}

}  // namespace vx::controller
