// An input X on the controller's desk: a switch a click turns on and off,
// or a push button that is on while the mouse holds it down and off at the
// release. A right click changes its kind. A switch shows a round light, a
// push button a square one, and the hint says how each works.
#pragma once

#include <functional>

#include "platform/qt/SpeedButton.h"

namespace vx::controller {

enum class InputKind { Switch, PushButton };

class TInputSwitch : public TSpeedButton {
    Q_OBJECT
  public:
    // `group`: a speed-button group of its own.
    TInputSwitch(int group, bool chinese, QWidget* parent = nullptr);

    InputKind Kind() const { return kind_; }
    // A push button made of a switch that is on lets go (OnChange tells).
    void SetKind(InputKind kind);
    bool On() const { return Down(); }
    // Shows the state without telling.
    void SetOn(bool on) { SetDown(on); }

    // The user turned it on or off.
    std::function<void(bool on)> OnChange;
    // The user changed its kind.
    std::function<void(InputKind kind)> OnKindChange;

    void Click() override;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Change(bool on);
    void ShowKind();

    bool chinese_;
    InputKind kind_ = InputKind::Switch;
    bool held_ = false;  // a push button the mouse holds down
};

}  // namespace vx::controller
